/*
 * Filters and rewrites 8-bit text class by class, replaces characters, splits text into tokens and
 * wraps it into lines. FASTANSISELECT reads byte classes from the low bits of its flags and
 * switches from the high 16 bits. It can convert the input to the system ANSI code page first,
 * then works on characters that map to single code page 1252 bytes. The token functions share
 * tokenize, and FASTMAKELINES builds on FASTTOKENWHITEARRAY.
 */
#include "helpers/fast_string.h"

#include <optional>
#include <string_view>

#include "helpers/char_set_convert.h"
#include "platform/sys/code_page.h"
#include "platform/sys/numbers.h"

namespace {

constexpr std::size_t kTokenBuffer = 2048;

struct SWITCHES {
  bool fromOem = false, fromUtf8 = false, toUpper = false, toLower = false, translit = false,
       blank = false, question = false;
};

SWITCHES decodeSwitches(uint32_t flags) {
  uint32_t hi = flags >> 16;
  SWITCHES s;
  s.fromOem = hi & 0x0001;
  // OEM beats UTF-8 when both are set; each case switch applies only when the class it changes is
  // kept.
  s.fromUtf8 = (hi & 0x0002) && !s.fromOem;
  s.toUpper = (hi & 0x0004) && (flags & (FAS_LOWER | FAS_LOWERACCENT));
  s.toLower = (hi & 0x0008) && (flags & (FAS_UPPER | FAS_UPPERACCENT));
  s.translit = (hi & 0x0010) && (flags & (FAS_UPPERACCENT | FAS_LOWERACCENT | FAS_SPECIAL));
  s.blank = hi & 0x0020;
  // A blank replacement beats a question mark.
  s.question = (hi & 0x0040) && !s.blank;
  return s;
}

// Two characters per code 0xC0..0xFF: the letter a transliteration puts first and the one it
// appends (a blank: none).
const std::string& pairTable() {
  static const std::string table = std::string("A A A A AeA AeC E E E E I I I I DhN O O O O Oe") +
                                   '\xD7' + " OeU U U UeY Thss" +
                                   "a a a a aea aec e e e e i i i i dhn o o o o oe" + '\xF7' +
                                   " oeu u u uey thy ";
  return table;
}
constexpr unsigned char kSpecials[] = {0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xA2};
constexpr char kSpecialLetters[] = "SCZsozyc";

bool isPunct(int c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) || (c >= 0x5B && c <= 0x60) ||
         (c >= 0x7B && c <= 0x7F);
}

int specialIndex(int c) {
  for (int i = 0; i < 8; ++i)
    if (kSpecials[i] == c) return i;
  return -1;
}

// The byte kept for c under the classes and switches, or -1 when c is dropped.
int keep(int c, uint32_t f, const SWITCHES& s) {
  if ((f & FAS_NUL) && c == 0x00) return c;
  if ((f & FAS_CONTROL) && c >= 0x01 && c <= 0x1F) return c;
  if ((f & FAS_BLANK) && c == 0x20) return c;
  // The first class that accepts c decides; 0x5F is punctuation too, so FAS_PUNCT keeps it before
  // FAS_UNDERSCORE is asked.
  if ((f & FAS_PUNCT) && isPunct(c)) return c;
  if ((f & FAS_DIGIT) && c >= 0x30 && c <= 0x39) return c;
  if ((f & FAS_UPPER) && c >= 0x41 && c <= 0x5A) return s.toLower ? c + 0x20 : c;
  if ((f & FAS_LOWER) && c >= 0x61 && c <= 0x7A) return s.toUpper ? c - 0x20 : c;
  if ((f & FAS_HIGH80) && c >= 0x80 && c <= 0x9F) return c;
  if ((f & FAS_HIGHA0) && c >= 0xA0 && c <= 0xBF) return c;
  if ((f & FAS_UPPERACCENT) && c >= 0xC0 && c <= 0xDE) return s.toLower ? c + 0x20 : c;
  if ((f & FAS_LOWERACCENT) && c >= 0xE0 && c <= 0xFE) return s.toUpper ? c - 0x20 : c;
  // These two are kept under FAS_LOWERACCENT, unchanged by either case switch.
  if ((f & FAS_LOWERACCENT) && (c == 0xDF || c == 0xFF)) return c;
  if (f & FAS_SPECIAL) return specialIndex(c) >= 0 ? c : -1;  // no later class is tried
  if ((f & FAS_UNDERSCORE) && c == 0x5F) return c;
  return -1;
}

char32_t upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - 0x20 : c; }

// Splits into tokens; calls take(token) for each and stops when it returns false. Tokens from
// number `collectFrom` (1-based) on are collected in the buffer; when one outgrows it, tokenising
// stops there and the result is false.
template <class Take>
bool tokenize(const std::u32string& text, const std::u32string& white, std::size_t collectFrom,
              Take take) {
  std::u32string token;
  bool inToken = false;
  std::size_t number = 0;
  for (char32_t c : text) {
    // Checked before each further character, so a collected token of 2,048 characters ends
    // tokenising unless the text ends right after it.
    if (inToken && number >= collectFrom && token.size() >= kTokenBuffer) return false;
    if (white.find(c) != std::u32string::npos) {
      // A stop requested by take counts as complete; only overflow returns false.
      if (inToken && !take(token)) return true;
      inToken = false;
      token.clear();
    } else {
      if (!inToken) ++number;
      inToken = true;
      // Tokens before collectFrom are counted but passed to take empty.
      if (number >= collectFrom) token += c;
    }
  }
  if (inToken) take(token);
  return true;
}

}  // namespace

std::string FASTANSISELECT(const std::string& cText, uint32_t dwFlags) {
  if (cText.empty()) return {};
  if (dwFlags == 0) return cText;
  static std::optional<uint32_t> lastFlags;
  static SWITCHES sw;
  // The decoded switches are cached per flag word and reused while the same flags come in.
  if (!lastFlags || *lastFlags != dwFlags) {
    sw = decodeSwitches(dwFlags);
    lastFlags = dwFlags;
  }
  std::string text = cText;
  if (sw.fromOem || sw.fromUtf8) {
    std::string converted;
    uint32_t len = 0;
    // A failed conversion leaves the original text in place.
    if (CONVMULTIBYTE2MULTIBYTE(cText, sw.fromOem ? 1 : 2, converted, len, 0)) text = converted;
  }
  const std::string& pairs = pairTable();
  std::u32string out;
  std::u32string chars = sys::AnsiToChars(text);
  out.reserve(chars.size() * 2);
  for (char32_t ch : chars) {
    int c = sys::Cp1252Byte(ch);
    std::size_t before = out.size();
    // c < 0 marks a character with no single byte; it is dropped like a rejected byte.
    int k = c < 0 ? -1 : keep(c, dwFlags, sw);
    if (k >= 0) {
      char32_t first = sys::Cp1252Char(static_cast<unsigned char>(k));
      char32_t second = 0;
      if (sw.translit && c >= 0xC0) {
        // The pair is looked up for the kept byte k, so after a case switch the pair of the
        // shifted byte is used.
        std::size_t at = 2 * static_cast<std::size_t>(k - 0xC0);
        first = sys::Cp1252Char(static_cast<unsigned char>(pairs[at]));
        second = static_cast<unsigned char>(pairs[at + 1]);
        if (second == U' ') second = 0;
        // Under upper-casing the appended letter becomes a capital, and for 0xDF the first one
        // does too.
        if (sw.toUpper) {
          second = upper(second);
          if (c == 0xDF) first = upper(first);
        }
      } else if (sw.translit && (dwFlags & FAS_SPECIAL) && specialIndex(c) >= 0) {
        // Each of the eight special bytes becomes the letter at the same index in kSpecialLetters.
        first = static_cast<char32_t>(kSpecialLetters[specialIndex(c)]);
      }
      out += first;
      if (second) out += second;
    }
    // When nothing was appended for this character, a rejected or unmappable one becomes one blank
    // or one question mark if those switches are on.
    if (out.size() == before && (sw.blank || sw.question)) out += sw.blank ? U' ' : U'?';
  }
  return sys::CharsToAnsi(out);
}

std::string FASTCHARREPLACE(const std::string& cText, const std::string& cSearch,
                            const std::string& cReplace) {
  if (cText.empty()) return {};
  std::u32string search = sys::AnsiToChars(cSearch), replace = sys::AnsiToChars(cReplace);
  // Characters pair by position; extra ones in the longer string are ignored.
  std::size_t pairs = std::min(search.size(), replace.size());
  if (pairs == 0) return cText;
  std::u32string text = sys::AnsiToChars(cText);
  for (char32_t& c : text) {
    std::size_t at = std::u32string_view(search.data(), pairs).find(c);
    // The first match in search wins and each character is replaced once: search "ab" with replace
    // "bc" turns "a" into "b", not "c".
    if (at != std::u32string_view::npos) c = replace[at];
  }
  return sys::CharsToAnsi(text);
}

ARRAY FASTTOKENWHITEARRAY(const std::string& cText, const std::string& cWhite, uint16_t wMax,
                          bool lNumbers) {
  ARRAY tokens;
  if (wMax == 0) return tokens;
  tokenize(sys::AnsiToChars(cText), sys::AnsiToChars(cWhite), 1, [&](const std::u32string& t) {
    std::string token = sys::CharsToAnsi(t);
    if (lNumbers) {
      std::string::size_type comma = token.find(',');
      // Only the first comma becomes a decimal point: "3,5" gives 3.5.
      if (comma != std::string::npos) token[comma] = '.';
      tokens.add(sys::Val(token));
    } else {
      tokens.add(token);
    }
    // Stops once wMax tokens are held; on overflow the tokens found so far are returned.
    return tokens.size() < wMax;
  });
  return tokens;
}

std::string FASTTOKENWHITECOUNT3(const std::string& cText, const std::string& cDelimiters,
                                 uint16_t wToken) {
  if (wToken == 0) return {};
  std::size_t count = 0;
  std::optional<std::u32string> wanted;
  bool complete = tokenize(sys::AnsiToChars(cText), sys::AnsiToChars(cDelimiters), wToken,
                           [&](const std::u32string& t) {
                             // Example: "a;b;c" with ";" and wToken 2 gives "b"; fewer tokens, or
                             // an overflow, give "".
                             if (++count < wToken) return true;
                             wanted = t;
                             return false;
                           });
  if (!complete || !wanted) return {};
  return sys::CharsToAnsi(*wanted);
}

std::string FASTMAKELINES(const std::string& cText, uint16_t wWidth, const std::string& cIndent) {
  // Words past the thousandth are dropped.
  ARRAY words = FASTTOKENWHITEARRAY(cText, " \r\n", 1000, false);
  const std::u32string indent = sys::AnsiToChars(cIndent);
  std::u32string result, line;
  for (const USUAL& w : words.items()) {
    std::u32string word = sys::AnsiToChars(w.asString());
    // The count includes the line's trailing blank and any indent: at width 10 the line "abc def "
    // is 8, and 8 + 1 + 4 = 13 sends "ghij" to a new line.
    if (line.empty() || line.size() + 1 + word.size() <= wWidth) {
      // An over-long first word stands on the first line; no empty line comes before it.
      line += word;
      line += U' ';
    } else {
      line.pop_back();
      result += line;
      result += U"\r\n";
      line = indent + word + U' ';
    }
  }
  if (!line.empty()) line.pop_back();
  result += line;
  return sys::CharsToAnsi(result);
}
