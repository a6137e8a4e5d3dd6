#include "platform/sys/code_page.h"

#include <gtest/gtest.h>

#include <string>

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
