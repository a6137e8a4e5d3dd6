#include "platform/sys/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::u16string toWide(uint32_t cp, const std::string& bytes) {
  int n = sys::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::u16string out(static_cast<std::size_t>(n), u'\0');
  EXPECT_EQ(sys::MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), out.data(), n), n);
  return out;
}

std::string toBytes(uint32_t cp, const std::u16string& wide, bool* usedDefault = nullptr) {
  int n = sys::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0);
  std::string out(static_cast<std::size_t>(n), '\0');
  EXPECT_EQ(sys::WideCharToMultiByte(cp, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n,
                                     nullptr, usedDefault),
            n);
  return out;
}

TEST(CodePage, SystemCodePagesAreUtf8AndOem850) {
  EXPECT_EQ(sys::GetACP(), 65001u);
  EXPECT_EQ(sys::GetOEMCP(), 850u);
}

TEST(CodePage, KnownCharactersMapToTheirBytes) {
  struct Case {
    uint32_t cp;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {1252, u"\u00FC\u20AC", "\xFC\x80"},
      {850, u"\u00FC\u00C4", "\x81\x8E"},
      {1, u"\u00FC", "\x81"},  // the OEM code page
      {437, u"\u00FC\u2591", "\x81\xB0"},
      {1251, u"\u0416", "\xC6"},
      {866, u"\u0416", "\x86"},
      {20866, u"\u0416", "\xF6"},
      {1250, u"\u0141", "\xA3"},
      {932, u"\u65E5", "\x93\xFA"},
      {65001, u"\u00FC\u20AC", "\xC3\xBC\xE2\x82\xAC"},
      {0, u"\u00FC", "\xC3\xBC"},  // the system ANSI code page
  };
  for (const Case& c : cases) {
    EXPECT_EQ(toBytes(c.cp, c.text), c.bytes) << c.cp;
    EXPECT_EQ(toWide(c.cp, c.bytes), c.text) << c.cp;
  }
}

TEST(CodePage, UnmappableAndInvalidInputIsReplacedNotRefused) {
  bool usedDefault = false;
  EXPECT_EQ(toBytes(850, u"a\u20ACb", &usedDefault), "a?b");
  EXPECT_TRUE(usedDefault);
  EXPECT_EQ(toBytes(1252, u"\U0001F600x"), "?x");  // a surrogate pair is one character
  EXPECT_EQ(toBytes(65001, std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
  // Invalid UTF-8: a stray continuation byte, an overlong form, a cut-off sequence.
  EXPECT_EQ(toWide(65001, "a\x80" "b"), u"a\uFFFDb");
  EXPECT_EQ(toWide(65001, "\xC0\xAF"), u"\uFFFD\uFFFD");
  EXPECT_EQ(toWide(65001, "x\xE2\x82"), u"x\uFFFD\uFFFD");
  EXPECT_EQ(toWide(65001, "\xF0\x9F\x98\x80"), u"\U0001F600");
}

TEST(CodePage, SizesBuffersAndTerminators) {
  char16_t small[1];
  EXPECT_EQ(sys::MultiByteToWideChar(1252, 0, "ab", 2, small, 1), 0);  // too small
  char16_t buf[8];
  EXPECT_EQ(sys::MultiByteToWideChar(1252, 0, "ab", -1, buf, 8), 3);  // the NUL counts
  EXPECT_EQ(buf[2], u'\0');
  char out[8];
  EXPECT_EQ(sys::WideCharToMultiByte(1252, 0, u"ab", -1, out, 8), 3);
  EXPECT_EQ(sys::MultiByteToWideChar(12345, 0, "ab", 2, buf, 8), 0);  // no such code page
  EXPECT_FALSE(sys::IsValidCodePage(12345));
  EXPECT_FALSE(sys::IsValidCodePage(0));
  EXPECT_TRUE(sys::IsValidCodePage(1252));
  EXPECT_TRUE(sys::IsValidCodePage(65001));
}

TEST(CodePage, LocaleGivesTheLegacyAnsiCodePage) {
  struct Case {
    uint32_t lcid;
    std::string expected;
  } cases[] = {
      {0x0407, "1252"}, {0x0419, "1251"}, {0x0411, "932"}, {0x0404, "950"}, {0x0804, "936"},
      {0x042B, "0"},    {0x0437, "0"},    {0x0400, "65001"},
  };
  for (const Case& c : cases) {
    char buf[10];
    int n = sys::GetLocaleInfo(c.lcid, sys::LOCALE_IDEFAULTANSICODEPAGE, buf, sizeof buf);
    ASSERT_EQ(n, static_cast<int>(c.expected.size()) + 1) << std::hex << c.lcid;
    EXPECT_EQ(std::string(buf), c.expected);
  }
  char buf[10];
  EXPECT_EQ(sys::GetLocaleInfo(0x0477, sys::LOCALE_IDEFAULTANSICODEPAGE, buf, sizeof buf), 0);
  EXPECT_EQ(sys::GetLocaleInfo(0x0407, sys::LOCALE_IDEFAULTANSICODEPAGE, buf, 4), 0);  // too small
}

TEST(CodePage, Cp1252TableCoversTheHighControlRange) {
  EXPECT_EQ(sys::Cp1252Byte(U'\u20AC'), 0x80);
  EXPECT_EQ(sys::Cp1252Byte(U'\u0178'), 0x9F);
  EXPECT_EQ(sys::Cp1252Byte(U'\u00E4'), 0xE4);
  EXPECT_EQ(sys::Cp1252Byte(U'\u0416'), -1);
  EXPECT_EQ(sys::Cp1252Byte(U'\u0080'), -1);  // U+0080 is not 1252's 0x80 (that is the euro)
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(sys::Cp1252Byte(sys::Cp1252Char(static_cast<unsigned char>(b))), b) << b;
}

}  // namespace

// Every code page the platform offers: each character it can show comes back from a round trip
// unchanged, every single byte it defines stands for one character, and a lone byte (a lead byte
// cut off at the end of the text) is read without looking past the text.
TEST(CodePage, EveryOfferedCodePageRoundTrips) {
  const std::u16string sample =
      u"Az09 ~!#$%&*+,-./:;<=>?@[\\]^_`{|}"
      u"\u00C4\u00D6\u00DC\u00DF\u00E4\u00F6\u00FC\u00E9\u00E8\u00F1\u00E7\u00D8\u00E5\u00C6"  // Latin-1
      u"\u20AC\u0152\u0160\u017D\u0178\u2018\u201C\u2026\u2122"                                 // 1252 extras
      u"\u0141\u0105\u010D\u0159\u0151\u0130\u011F\u0101\u012B\u0173\u0110\u01B0"               // Latin ext.
      u"\u0391\u03B1\u03A9\u03C9\u0416\u0436\u0404\u0491\u05D0\u05E9\u0627\u0645\u06AF"        // Gr Cy He Ar
      u"\u0E01\u0E2A\u65E5\u672C\u4E2D\u6587\u30AB\u30CA\uFF76\uD55C\uAD6D"                     // Th CJK Hangul
      u"\u2591\u2554\u00B0\u00B1\u00BD\u00A7\u00A3\u00A5"                                       // box, symbols
      u"\U0001F600";
  int offered = 0;
  for (uint32_t cp = 2; cp <= 65535; ++cp) {
    if (!sys::IsValidCodePage(cp)) continue;
    ++offered;
    SCOPED_TRACE(cp);
    // Character by character: what the code page can show survives the round trip.
    std::u16string shown;
    for (std::size_t i = 0; i < sample.size(); ++i) {
      std::size_t len = (sample[i] >= 0xD800 && sample[i] <= 0xDBFF) ? 2 : 1;
      std::u16string one = sample.substr(i, len);
      i += len - 1;
      bool usedDefault = false;
      std::string bytes = toBytes(cp, one, &usedDefault);
      if (usedDefault) continue;
      std::u16string back = toWide(cp, bytes);
      // A character the code page lacks may come back as its nearest one (Japanese code pages
      // show the yen sign as the backslash byte), as the platform's best fit does; that nearest
      // character then maps to the same bytes again.
      if (back != one) {
        EXPECT_EQ(toBytes(cp, back), bytes) << "U+" << std::hex << static_cast<unsigned>(one[0]);
        continue;
      }
      shown += one;
    }
    EXPECT_GE(shown.size(), 26u) << "the ASCII letters and digits at least";
    EXPECT_EQ(toWide(cp, toBytes(cp, shown)), shown);
    // Byte by byte, in a buffer of exactly that size. Stateful encodings (UTF-7, ISO-2022-JP)
    // write some characters as escape sequences: there a lone byte is only read.
    const bool stateful = cp == 65000 || cp == 50220;
    for (int b = 0; b < 256; ++b) {
      std::vector<char> lone(1, static_cast<char>(b));
      int n = sys::MultiByteToWideChar(cp, 0, lone.data(), 1, nullptr, 0);
      ASSERT_GE(n, 1) << b;
      std::vector<char16_t> wide(static_cast<std::size_t>(n));
      ASSERT_EQ(sys::MultiByteToWideChar(cp, 0, lone.data(), 1, wide.data(), n), n);
      std::u16string w(wide.begin(), wide.end());
      if (w == u"\uFFFD" || stateful) continue;  // no character of its own
      EXPECT_EQ(toBytes(cp, w), std::string(1, static_cast<char>(b))) << "byte " << b;
    }
  }
  // The code pages of Windows' language table and the usual DOS, ISO and Asian ones.
  EXPECT_GE(offered, 40);
}
