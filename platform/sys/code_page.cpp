/*
 * Converts between byte code pages and UTF-16 or Unicode characters. UTF-8 is decoded and encoded
 * by hand; every other code page goes through iconv, with UTF-16LE as the middle format. CP_ACP
 * and CP_OEMCP resolve to the process-wide systemAnsi and systemOem values, which SetACP and
 * SetOEMCP change without any lock. MultiByteToWideChar and WideCharToMultiByte check their
 * arguments, convert into a temporary string, and copy to the caller only when the whole result
 * fits. The rest answers the default-ANSI-code-page locale query, maps two-letter language codes
 * to primary language identifiers, and translates single Windows-1252 characters.
 */
#include "platform/sys/code_page.h"

#include <cctype>

#include <errno.h>
#include <iconv.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace sys {

namespace {

// Defaults until SetACP or SetOEMCP; read directly by the helpers below, with no synchronization.
uint32_t systemAnsi = CP_UTF8;
uint32_t systemOem = 850;

// iconv's names of the code pages the platform offers.
const char* iconvName(uint32_t cp) {
  // Built once on first use. A code page missing here is unknown to every conversion, since
  // iconvName returns nullptr and callers fail; 20932 and 51932 share one iconv name.
  static const std::map<uint32_t, const char*> names = {
      {437, "CP437"},       {737, "CP737"},        {775, "CP775"},       {850, "CP850"},
      {852, "CP852"},       {855, "CP855"},        {857, "CP857"},       {858, "CP858"},
      {860, "CP860"},       {861, "CP861"},        {862, "CP862"},       {863, "CP863"},
      {864, "CP864"},       {865, "CP865"},        {866, "CP866"},       {869, "CP869"},
      {874, "CP874"},       {932, "CP932"},        {936, "CP936"},       {949, "CP949"},
      {950, "CP950"},       {1250, "CP1250"},      {1251, "CP1251"},     {1252, "CP1252"},
      {1253, "CP1253"},     {1254, "CP1254"},      {1255, "CP1255"},     {1256, "CP1256"},
      {1257, "CP1257"},     {1258, "CP1258"},      {10000, "MACINTOSH"}, {20127, "ASCII"},
      {20866, "KOI8-R"},    {20932, "EUC-JP"},     {21866, "KOI8-U"},    {28591, "ISO-8859-1"},
      {28592, "ISO-8859-2"}, {28593, "ISO-8859-3"}, {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
      {28596, "ISO-8859-6"}, {28597, "ISO-8859-7"}, {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
      {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"}, {50220, "ISO-2022-JP"}, {51932, "EUC-JP"},
      {51949, "EUC-KR"},    {54936, "GB18030"},    {65000, "UTF-7"},
  };
  auto it = names.find(cp);
  return it == names.end() ? nullptr : it->second;
}

// Only the two pseudo values are replaced; any other number passes through and is checked later by
// IsValidCodePage.
uint32_t resolve(uint32_t cp) {
  if (cp == CP_ACP) return systemAnsi;
  if (cp == CP_OEMCP) return systemOem;
  return cp;
}

// ---- UTF-8, by hand: the common case, and exact about what counts as invalid ----

std::u32string decodeUtf8(std::string_view s) {
  // Each bad lead or broken sequence emits one U+FFFD and advances a single byte, so decoding
  // resynchronizes on the next byte. A three-byte lead followed by one continuation at the end of
  // the text gives two U+FFFD: one for the lead and one for the stray continuation.
  std::u32string out;
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    unsigned char b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      out += b;
      ++i;
      continue;
    }
    // n is the number of continuation bytes. Leads C0, C1 and F5-FF, and continuation bytes seen
    // as leads, get -1, which also rules out overlong two-byte forms.
    int n = b >= 0xF0 && b <= 0xF4 ? 3 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xC2 && b <= 0xDF ? 1 : -1;
    char32_t c = n == 3 ? (b & 0x07) : n == 2 ? (b & 0x0F) : (b & 0x1F);
    bool ok = n > 0;
    for (int k = 1; ok && k <= n; ++k) {
      // Stops before reading past the end of the text.
      if (i + static_cast<std::size_t>(k) >= s.size()) {
        ok = false;
        break;
      }
      unsigned char t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      // The shift continues after a bad byte, but ok is already false and the value is thrown
      // away.
      if ((t & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are invalid too.
    if (ok && ((n == 2 && c < 0x800) || (n == 3 && (c < 0x10000 || c > 0x10FFFF)) ||
               (c >= 0xD800 && c <= 0xDFFF)))
      ok = false;
    // On success the lead and its n continuations are consumed; on failure only the lead.
    if (ok) {
      out += c;
      i += static_cast<std::size_t>(n) + 1;
    } else {
      out += U'\uFFFD';
      ++i;
    }
  }
  return out;
}

}  // namespace

// Worked example: U+00E9 is below 0x800, so the bytes are 0xC0|(0xE9>>6) = 0xC3 and
// 0x80|(0xE9&0x3F) = 0xA9.
void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

namespace {

// Characters from U+10000 become a surrogate pair. For U+1F600, c - 0x10000 = 0xF600, giving
// 0xD800+0x3D = 0xD83D and 0xDC00+0x200 = 0xDE00.
std::u16string toUtf16(const std::u32string& chars) {
  std::u16string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

// Unicode characters of UTF-16 units; a lone surrogate becomes U+FFFD.
std::u32string fromUtf16(std::u16string_view u) {
  std::u32string out;
  out.reserve(u.size());
  for (std::size_t i = 0; i < u.size(); ++i) {
    char16_t c = u[i];
    // A pair is combined only when a high surrogate is directly followed by a low one; otherwise
    // the branch below yields U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      out += static_cast<char32_t>(0x10000 + ((c - 0xD800) << 10) + (u[i + 1] - 0xDC00));
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      out += U'\uFFFD';
    } else {
      out += c;
    }
  }
  return out;
}

// ---- other code pages through iconv ----

class Iconv {
 public:
  // iconv_open reports failure as (iconv_t)-1; ok() tests for it, and the destructor closes only a
  // descriptor that opened.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) iconv_close(cd_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  iconv_t get() const { return cd_; }

 private:
  iconv_t cd_;
};

// Converts; at an invalid or unmappable sequence, appends `replacement` and skips `skip(in, left)`
// bytes of the input.
template <class Skip>
bool runIconv(const char* to, const char* from, std::string_view in, const std::string& replacement,
              Skip skip, std::string& out, bool* replaced = nullptr) {
  // A fresh descriptor per call, so no shift state carries over between conversions.
  Iconv cd(to, from);
  if (!cd.ok()) return false;
  char* src = const_cast<char*>(in.data());
  std::size_t left = in.size();
  // Output goes through a 4096-byte buffer. Each chunk is appended before errors are looked at, so
  // E2BIG just loops to convert the rest.
  char buf[4096];
  while (left > 0) {
    char* dst = buf;
    std::size_t room = sizeof buf;
    std::size_t r = iconv(cd.get(), &src, &left, &dst, &room);
    out.append(buf, static_cast<std::size_t>(dst - buf));
    // A result other than -1 means the input was used up, so left is 0 and the loop ends.
    if (r != static_cast<std::size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // EILSEQ (invalid or unmappable) or EINVAL (cut off at the end).
    out += replacement;
    if (replaced) *replaced = true;
    // min keeps a skip from passing the end; with one byte left and a skip of 2, only 1 is
    // skipped.
    std::size_t n = std::min(left, skip(src, left));
    src += n;
    left -= n;
    // Resets the shift state so the bytes after the skipped ones are read from the initial state.
    iconv(cd.get(), nullptr, nullptr, nullptr, nullptr);
  }
  // Flush the shift state of stateful encodings (ISO-2022-JP, UTF-7).
  char* dst = buf;
  std::size_t room = sizeof buf;
  iconv(cd.get(), nullptr, nullptr, &dst, &room);
  out.append(buf, static_cast<std::size_t>(dst - buf));
  return true;
}

// UTF-8 goes by hand; for the rest, each byte iconv cannot convert becomes one U+FFFD.
bool decode(uint32_t cp, std::string_view bytes, std::u16string& out) {
  if (cp == CP_UTF8) {
    out = toUtf16(decodeUtf8(bytes));
    return true;
  }
  const char* name = iconvName(cp);
  if (!name) return false;
  std::string wide;
  const std::string fffd("\xFD\xFF", 2);  // U+FFFD, little-endian
  if (!runIconv("UTF-16LE", name, bytes, fffd, [](const char*, std::size_t) -> std::size_t { return 1; }, wide))
    return false;
  // Reassembles the little-endian iconv output two bytes per UTF-16 unit.
  out.assign(wide.size() / 2, u'\0');
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<char16_t>(static_cast<unsigned char>(wide[2 * i]) |
                                   (static_cast<unsigned char>(wide[2 * i + 1]) << 8));
  return true;
}

bool encode(uint32_t cp, std::u16string_view units, const char* defaultChar, std::string& out,
            bool* usedDefault) {
  if (cp == CP_UTF8) {
    // Lone surrogates become U+FFFD by way of fromUtf16.
    for (char32_t c : fromUtf16(units)) AppendUtf8(out, c);
    return true;
  }
  const char* name = iconvName(cp);
  if (!name) return false;
  // The units are serialized little-endian to match the "UTF-16LE" source name given to iconv.
  std::string wide(units.size() * 2, '\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    wide[2 * i] = static_cast<char>(units[i] & 0xFF);
    wide[2 * i + 1] = static_cast<char>(units[i] >> 8);
  }
  // An unmappable surrogate pair is skipped whole.
  auto skip = [](const char* p, std::size_t left) -> std::size_t {
    // p[1] is the high byte of the unit at p. A high surrogate followed by a low one is skipped as
    // four bytes, so a pair gets one default character, not two.
    unsigned hi = static_cast<unsigned char>(p[1]);
    if (left >= 4 && hi >= 0xD8 && hi <= 0xDB) {
      unsigned lo = static_cast<unsigned char>(p[3]);
      if (lo >= 0xDC && lo <= 0xDF) return 4;
    }
    return 2;
  };
  // Only the first byte of defaultChar is used; without it the replacement is "?".
  return runIconv(name, "UTF-16LE", wide, defaultChar ? std::string(1, *defaultChar) : "?", skip,
                  out, usedDefault);
}

// The low 10 bits; 0x0407 gives 0x07.
int primaryLanguage(uint32_t lcid) { return static_cast<int>(lcid & 0x3FF); }

}  // namespace

uint32_t GetACP() { return systemAnsi; }
uint32_t GetOEMCP() { return systemOem; }
void SetACP(uint32_t cp) { systemAnsi = cp; }
void SetOEMCP(uint32_t cp) { systemOem = cp; }

// The iconv check is cached per code page under the mutex, so each code page opens its two
// descriptors only once.
bool IsValidCodePage(uint32_t cp) {
  if (cp == CP_UTF8) return true;
  const char* name = iconvName(cp);
  if (!name) return false;
  static std::mutex m;
  static std::map<uint32_t, bool> known;
  std::lock_guard<std::mutex> lock(m);
  auto it = known.find(cp);
  if (it != known.end()) return it->second;
  Iconv a("UTF-16LE", name), b(name, "UTF-16LE");
  return known[cp] = a.ok() && b.ok();
}

int MultiByteToWideChar(uint32_t cp, uint32_t, const char* src, int srcLen, char16_t* dst,
                        int dstLen) {
  cp = resolve(cp);
  // The flags argument is ignored. srcLen 0 returns 0, the same as a failure.
  if (!src || srcLen == 0 || srcLen < -1 || dstLen < 0 || !IsValidCodePage(cp)) return 0;
  // With -1 the NUL is counted, so the result ends with a zero unit too.
  std::size_t n = srcLen == -1 ? std::strlen(src) + 1 : static_cast<std::size_t>(srcLen);
  std::u16string out;
  if (!decode(cp, std::string_view(src, n), out)) return 0;
  if (dstLen == 0) return static_cast<int>(out.size());
  // A destination too small gets nothing written, not a partial result.
  if (!dst || out.size() > static_cast<std::size_t>(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size() * sizeof(char16_t));
  return static_cast<int>(out.size());
}

int WideCharToMultiByte(uint32_t cp, uint32_t, const char16_t* src, int srcLen, char* dst,
                        int dstLen, const char* defaultChar, bool* usedDefault) {
  cp = resolve(cp);
  // Cleared first, so it reads false after any early failure too.
  if (usedDefault) *usedDefault = false;
  if (!src || srcLen == 0 || srcLen < -1 || dstLen < 0 || !IsValidCodePage(cp)) return 0;
  std::size_t n = 0;
  if (srcLen == -1) {
    while (src[n] != 0) ++n;
    ++n;  // the terminating zero is converted too
  } else {
    n = static_cast<std::size_t>(srcLen);
  }
  std::string out;
  if (!encode(cp, std::u16string_view(src, n), defaultChar, out, usedDefault)) return 0;
  if (dstLen == 0) return static_cast<int>(out.size());
  if (!dst || out.size() > static_cast<std::size_t>(dstLen)) return 0;
  std::memcpy(dst, out.data(), out.size());
  return static_cast<int>(out.size());
}

int GetLocaleInfo(uint32_t lcid, uint32_t item, char* buf, int size) {
  if (item != LOCALE_IDEFAULTANSICODEPAGE) return 0;
  uint32_t cp;
  if (lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT) {
    cp = systemAnsi;
  } else if ((lcid & 0xFFFF) == 0x0804) {
    cp = 936;  // Chinese (PRC)
  } else {
    // The legacy ANSI code page of each language; 0 for languages written in Unicode only.
    static const std::map<int, uint32_t> byLanguage = {
        {0x01, 1256}, {0x02, 1251}, {0x03, 1252}, {0x04, 950},  {0x05, 1250}, {0x06, 1252},
        {0x07, 1252}, {0x08, 1253}, {0x09, 1252}, {0x0A, 1252}, {0x0B, 1252}, {0x0C, 1252},
        {0x0D, 1255}, {0x0E, 1250}, {0x0F, 1252}, {0x10, 1252}, {0x11, 932},  {0x12, 949},
        {0x13, 1252}, {0x14, 1252}, {0x15, 1250}, {0x16, 1252}, {0x18, 1250}, {0x19, 1251},
        {0x1A, 1250}, {0x1B, 1250}, {0x1C, 1250}, {0x1D, 1252}, {0x1E, 874},  {0x1F, 1254},
        {0x21, 1252}, {0x22, 1251}, {0x23, 1251}, {0x24, 1250}, {0x25, 1257}, {0x26, 1257},
        {0x27, 1257}, {0x2A, 1258}, {0x2B, 0},    {0x2C, 1254}, {0x2F, 1251}, {0x36, 1252},
        {0x37, 0},    {0x3A, 0},    {0x3E, 1252}, {0x50, 1251},
    };
    auto it = byLanguage.find(primaryLanguage(lcid));
    if (it == byLanguage.end()) return 0;
    cp = it->second;
  }
  // For 1252 the text is "1252", so size must be at least 5 and the result is 5; a value of 0
  // gives "0" and returns 2.
  std::string text = std::to_string(cp);
  if (!buf || size < static_cast<int>(text.size()) + 1) return 0;
  std::memcpy(buf, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size()) + 1;
}

uint16_t PrimaryLangIdOfCode(std::string_view code) {
  struct LANGENTRY {
    const char* code;
    uint16_t primary;
  };
  // Several codes share an identifier (the Serbo-Croatian languages); "kt" is the program's own
  // alias of Japanese.
  static constexpr LANGENTRY kLanguages[] = {
      {"af", 0x36}, {"ar", 0x01}, {"az", 0x2C}, {"be", 0x23}, {"bs", 0x1A}, {"bg", 0x02},
      {"ca", 0x03}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07}, {"el", 0x08}, {"en", 0x09},
      {"es", 0x0A}, {"et", 0x25}, {"fr", 0x0C}, {"fi", 0x0B}, {"he", 0x0D}, {"hr", 0x1A},
      {"hu", 0x0E}, {"hy", 0x2B}, {"id", 0x21}, {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11},
      {"ka", 0x37}, {"ko", 0x12}, {"kt", 0x11}, {"lv", 0x26}, {"lt", 0x27}, {"mk", 0x2F},
      {"mn", 0x50}, {"ms", 0x3E}, {"mt", 0x3A}, {"nl", 0x13}, {"no", 0x14}, {"pl", 0x15},
      {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"sk", 0x1B}, {"sl", 0x24}, {"sq", 0x1C},
      {"sr", 0x1A}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"uk", 0x22}, {"vi", 0x2A},
      {"zh", 0x04},
  };
  // Only exactly two characters are looked up; they are lowered with std::tolower, and the table
  // is searched linearly.
  if (code.size() != 2) return 0;
  char lower[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(code[0]))),
                   static_cast<char>(std::tolower(static_cast<unsigned char>(code[1]))), 0};
  for (const LANGENTRY& e : kLanguages)
    if (std::string_view(e.code) == lower) return e.primary;
  return 0;
}

std::u32string AnsiToChars(std::string_view text) {
  // An ANSI code page that iconv cannot handle falls back to reading the text as UTF-8.
  if (systemAnsi == CP_UTF8) return decodeUtf8(text);
  std::u16string units;
  if (!decode(systemAnsi, text, units)) return decodeUtf8(text);
  return fromUtf16(units);
}

std::string CharsToAnsi(std::u32string_view chars) {
  std::string out;
  if (systemAnsi == CP_UTF8) {
    out.reserve(chars.size());
    for (char32_t c : chars) AppendUtf8(out, c);
    return out;
  }
  // Characters the code page lacks become "?"; if the code page cannot be used at all, the output
  // is rebuilt as UTF-8.
  if (!encode(systemAnsi, toUtf16(std::u32string(chars)), nullptr, out, nullptr)) {
    out.clear();
    for (char32_t c : chars) AppendUtf8(out, c);
  }
  return out;
}

namespace {
// Windows-1252 bytes 0x80 to 0x9F; the five bytes it leaves unassigned stand for the C1 controls
// of the same number, as the platform's own table has them.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}  // namespace

int Cp1252Byte(char32_t c) {
  // ASCII and 0xA0-0xFF map to the byte of the same value. The rest is a linear search of the 32
  // table entries, and anything not listed gives -1.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
  for (int i = 0; i < 32; ++i)
    if (kCp1252High[i] == c) return 0x80 + i;
  return -1;
}

char32_t Cp1252Char(unsigned char b) {
  // Bytes outside 0x80-0x9F map to the character of the same value.
  return b >= 0x80 && b < 0xA0 ? static_cast<char32_t>(kCp1252High[b - 0x80]) : b;
}

}  // namespace sys
