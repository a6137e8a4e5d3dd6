/*
 * Converts text between code pages through UTF-16, which is held as little-endian byte pairs in a
 * std::string. A code page designator is either a number or a language code, and a language code
 * is turned into that language's default ANSI code page. LANG2LANGID and LANG2CODEPAGE each keep a
 * one-entry cache of their last argument and result in function-local statics. A conversion
 * between two code pages goes to UTF-16 and back out.
 */
#include "helpers/char_set_convert.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sys/code_page.h"

namespace {

constexpr uint16_t kSubLangDefault = 1;
constexpr uint16_t kLangUserDefault = 0x0400;

// A designator as a code-page number; nullopt when the value is no designator.
std::optional<int64_t> designator(const USUAL& u) {
  if (u.isNumeric()) return u.asLong();
  // A string designator is taken as a language code and replaced by its default ANSI code page.
  if (u.isString()) return static_cast<int64_t>(LANG2CODEPAGE(u.asString()));
  return std::nullopt;
}

// The code page handed to the platform: 0 and 1 stay, 2 means UTF-8, unknown ones the system ANSI.
uint32_t platformCodePage(int64_t cp) {
  if (cp == 0 || cp == 1) return static_cast<uint32_t>(cp);
  if (cp == 2) return sys::CP_UTF8;
  // Code pages outside 1..65535, or ones the system does not know, fall back to CP_ACP.
  if (cp > 0 && cp <= 0xFFFF && sys::IsValidCodePage(static_cast<uint32_t>(cp)))
    return static_cast<uint32_t>(cp);
  return sys::CP_ACP;
}

bool toUnicode(const std::string& text, uint32_t cp, std::string& out, uint32_t& outLen) {
  out.clear();
  outLen = 0;
  if (text.empty()) return true;
  if (text.size() > 0x7FFFFFFF) return false;
  // The first call only measures the number of UTF-16 units, and the second call fills the buffer.
  int n = sys::MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return false;
  std::vector<char16_t> units(static_cast<std::size_t>(n));
  n = sys::MultiByteToWideChar(cp, 0, text.data(), static_cast<int>(text.size()), units.data(), n);
  if (n <= 0) return false;
  // Each unit is stored low byte first.
  out.resize(static_cast<std::size_t>(n) * 2);
  for (int i = 0; i < n; ++i) {
    out[2 * static_cast<std::size_t>(i)] = static_cast<char>(units[static_cast<std::size_t>(i)] & 0xFF);
    out[2 * static_cast<std::size_t>(i) + 1] = static_cast<char>(units[static_cast<std::size_t>(i)] >> 8);
  }
  outLen = static_cast<uint32_t>(out.size());
  return true;
}

bool fromUnicode(const std::string& text, uint32_t byteLen, uint32_t cp, std::string& out,
                 uint32_t& outLen) {
  out.clear();
  outLen = 0;
  // Never read beyond the text: a length past its end is cut to it, and a length of 0 runs to the
  // first zero unit or, without one, to the end of the text.
  std::size_t units = std::min<std::size_t>(byteLen, text.size()) / 2;
  std::vector<char16_t> wide(text.size() / 2);
  for (std::size_t i = 0; i < wide.size(); ++i)
    wide[i] = static_cast<char16_t>(static_cast<unsigned char>(text[2 * i]) |
                                    (static_cast<unsigned char>(text[2 * i + 1]) << 8));
  if (byteLen == 0) {
    units = wide.size();
    for (std::size_t i = 0; i < wide.size(); ++i)
      if (wide[i] == 0) {
        // The count includes the zero unit, so the zero is converted as well.
        units = i + 1;
        break;
      }
  }
  if (units == 0) return true;
  if (units > 0x7FFFFFFF) return false;
  int n = sys::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(units), nullptr, 0);
  if (n <= 0) return true;
  std::string buffer(static_cast<std::size_t>(n), '\0');
  n = sys::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(units), buffer.data(), n);
  if (n <= 0) return false;
  buffer.resize(static_cast<std::size_t>(n));
  out = std::move(buffer);
  outLen = static_cast<uint32_t>(n);
  return true;
}

}  // namespace

uint16_t LANG2LANGID(const std::string& cLang) {
  static std::optional<std::string> lastArg;
  static uint16_t lastId = 0;
  // A repeated argument returns the cached id without asking the system.
  if (lastArg && *lastArg == cLang) return lastId;
  uint16_t id = kLangUserDefault;
  if (uint16_t primary = sys::PrimaryLangIdOfCode(cLang))
    id = static_cast<uint16_t>(primary + kSubLangDefault * 1024);
  lastArg = cLang;
  lastId = id;
  return id;
}

uint32_t LANG2CODEPAGE(const std::string& cLang) {
  static std::optional<std::string> lastArg;
  static uint32_t lastCodePage = 0;
  if (lastArg && *lastArg == cLang) return lastCodePage;
  // The locale identifier of the language with the default sort order equals its language id.
  uint32_t lcid = LANG2LANGID(cLang);
  char buf[10] = {};
  int count = sys::GetLocaleInfo(lcid, sys::LOCALE_IDEFAULTANSICODEPAGE, buf, sizeof buf);
  uint32_t cp = 0;
  // The count includes the terminating zero, so only the digits before it are read. For example,
  // "1252" with count 5 gives 1252.
  if (count > 0)
    for (int i = 0; i < count - 1 && std::isdigit(static_cast<unsigned char>(buf[i])); ++i)
      cp = cp * 10 + static_cast<uint32_t>(buf[i] - '0');
  // With no digits, or a code page of 0, the system ANSI code page is used.
  if (cp == 0) cp = sys::GetACP();
  lastArg = cLang;
  lastCodePage = cp;
  return cp;
}

bool CONVMULTIBYTE2UNICODE(const std::string& cText, const USUAL& uCodePage, std::string& cOut,
                           uint32_t& nOutLen) {
  // A designator that is neither a number nor a string fails without touching the outputs.
  std::optional<int64_t> cp = designator(uCodePage);
  if (!cp) return false;
  return toUnicode(cText, platformCodePage(*cp), cOut, nOutLen);
}

bool CONVUNICODE2MULTIBYTE(const std::string& cUnicode, uint32_t nByteLen, const USUAL& uCodePage,
                           std::string& cOut, uint32_t& nOutLen) {
  std::optional<int64_t> cp = designator(uCodePage);
  if (!cp) return false;
  return fromUnicode(cUnicode, nByteLen, platformCodePage(*cp), cOut, nOutLen);
}

bool CONVMULTIBYTE2MULTIBYTE(const std::string& cText, const USUAL& uSource, std::string& cOut,
                             uint32_t& nOutLen, const USUAL& uTarget) {
  std::optional<int64_t> source = designator(uSource);
  if (!source) return false;
  std::optional<int64_t> target = designator(uTarget);
  if (!target) return false;
  // Compared before 2 is mapped to UTF-8, so 2 and 65001 count as different.
  if (*source == *target) {
    cOut = cText;
    nOutLen = static_cast<uint32_t>(cText.size());
    return true;
  }
  std::string unicode, result;
  uint32_t unicodeLen = 0, resultLen = 0;
  if (toUnicode(cText, platformCodePage(*source), unicode, unicodeLen) &&
      fromUnicode(unicode, unicodeLen, platformCodePage(*target), result, resultLen)) {
    cOut = std::move(result);
    nOutLen = resultLen;
    return true;
  }
  // If either step fails, the output is the unconverted input and the result is false.
  cOut = cText;
  nOutLen = static_cast<uint32_t>(cText.size());
  return false;
}
