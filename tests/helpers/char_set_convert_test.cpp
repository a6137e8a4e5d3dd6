/*
 * Tests the code page helpers. LANG2LANGID and LANG2CODEPAGE map language codes, in any letter
 * case, to language IDs and ANSI code pages, and the three converters move text between code pages
 * and UTF-16LE. A designator may be a number or a language code; per the cases, 0 is the system
 * ANSI code page (UTF-8 here), 1 is OEM 850 and 2 is UTF-8. Each converter reports the output's
 * byte count through its length argument. It returns false and leaves both outputs untouched when
 * given a value that is no designator.
 */
#include "helpers/char_set_convert.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sys/code_page.h"

namespace {

// UTF-16LE bytes of a UTF-16 string.
std::string le(const std::u16string& s) {
  // Puts the low byte first and then the high byte of each unit. A character outside the BMP is
  // two units, so it takes four bytes.
  std::string out;
  for (char16_t c : s) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(Lang2LangId, MapsCodesOfTheTableAndDefaultsTheRest) {
  struct Case {
    const char* code;
    uint16_t id;
  } cases[] = {
      {"de", 0x0407}, {"DE", 0x0407}, {"De", 0x0407}, {"en", 0x0409}, {"kt", 0x0411},
      {"ja", 0x0411}, {"sr", 0x041A}, {"bs", 0x041A}, {"hr", 0x041A}, {"zh", 0x0404},
      {"af", 0x0436}, {"mn", 0x0450}, {"vi", 0x042A}, {"", 0x0400},   {"xx", 0x0400},
      {"de-AT", 0x0400}, {"de", 0x0407},
  };
  // Only exact codes from the table match: a region suffix such as de-AT, an empty code or an
  // unknown code all give 0x0400. de is asked twice to show that a repeated lookup gives the same
  // answer.
  for (const Case& c : cases) EXPECT_EQ(LANG2LANGID(c.code), c.id) << '"' << c.code << '"';
}

TEST(Lang2CodePage, GivesTheLanguagesAnsiCodePageOrTheSystemOne) {
  struct Case {
    const char* code;
    uint32_t cp;
  } cases[] = {
      {"de", 1252}, {"de", 1252}, {"ru", 1251}, {"PL", 1250}, {"el", 1253}, {"tr", 1254},
      {"he", 1255}, {"ar", 1256}, {"lt", 1257}, {"vi", 1258}, {"th", 874},  {"ja", 932},
      {"ko", 949},  {"zh", 950},  {"hy", 65001}, {"ka", 65001}, {"xx", 65001},
  };
  // Codes without an ANSI code page of their own, such as hy and ka, and unknown codes fall back
  // to the system code page, which is 65001 in this setup.
  for (const Case& c : cases) EXPECT_EQ(LANG2CODEPAGE(c.code), c.cp) << c.code;
}

TEST(ConvMultiByte2MultiByte, EqualDesignatorsCopyTheText) {
  std::string out;
  uint32_t len = 0;
  const std::string utf8 = "Gr\xC3\xBC\xC3\x9F" "e";
  // "de" resolves to 1252: no conversion, the bytes stay as they are (even if they are not 1252).
  EXPECT_TRUE(CONVMULTIBYTE2MULTIBYTE(utf8, "de", out, len, 1252));
  EXPECT_EQ(out, utf8);
  EXPECT_EQ(len, utf8.size());
}

TEST(ConvMultiByte2MultiByte, ConvertsBetweenCodePages) {
  struct Case {
    std::string in;
    USUAL source;
    USUAL target;
    std::string out;
  } cases[] = {
      {"\xC3\xA4", 2, 1252, "\xE4"},           // UTF-8 umlaut to one 1252 byte
      {"\xE4", 1252, 0, "\xC3\xA4"},           // to the system ANSI code page (UTF-8)
      {"\x84", 1, 0, "\xC3\xA4"},              // OEM 850 to ANSI
      {"\xC3\xA4", 0, 1, "\x84"},
      {"\xC3\xA4", 2, 65001, "\xC3\xA4"},      // different numbers: converted, same bytes
      {"\xE4", "de", 2, "\xC3\xA4"},
      {"\xC6", "ru", 0, "\xD0\x96"},
      {"\xC3\xA4", 9999, 1252, "\xE4"},        // an unknown code page is the system ANSI one
      {"\xE4", 9999, 1252, "?"},                // (UTF-8, where a lone 0xE4 is invalid)
  };
  for (const Case& c : cases) {
    // Both outputs are preset to other values, so each case proves that the converter overwrites
    // them.
    std::string out = "untouched";
    uint32_t len = 99;
    EXPECT_TRUE(CONVMULTIBYTE2MULTIBYTE(c.in, c.source, out, len, c.target));
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(len, c.out.size());
  }
}

TEST(ConvMultiByte2MultiByte, RoundTripsThroughEachCodePage) {
  struct Case {
    uint32_t cp;
    const char* text;  // UTF-8
  } cases[] = {
      {1250, "\xC5\x81\xC3\xB3\x64\xC5\xBA"},                          // Łódź
      {1251, "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},      // Привет
      {1252, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC"},                   // Grüße €
      {1253, "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7"},                      // Καλη
      {1254, "\xC4\xB0stanbul \xC4\x9F"},                              // İstanbul ğ
      {1255, "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},                      // שלום
      {1256, "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},              // مرحبا
      {1257, "R\xC4\xAB" "ga \xC5\xB3"},                               // Rīga ų
      {1258, "\xC4\x90\xC3\xA0"},                                      // Đà
      {874, "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1"},                   // สวั
      {932, "\xE6\x97\xA5\xE6\x9C\xAC\xE3\x82\xAB\xE3\x83\x8A"},       // 日本カナ
      {936, "\xE4\xB8\xAD\xE6\x96\x87"},                               // 中文
      {949, "\xED\x95\x9C\xEA\xB5\xAD"},                               // 한국
      {950, "\xE4\xB8\xAD\xE6\x96\x87"},                               // 中文
      {437, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x96\x91"},                    // Grüße ░
      {850, "Gr\xC3\xBC\xC3\x9F" "e \xC3\x98"},                        // Grüße Ø
      {866, "\xD0\x9F\xD1\x80\xD0\xB8"},                               // При
      {20866, "\xD0\x9F\xD1\x80\xD0\xB8"},
      {28591, "Gr\xC3\xBC\xC3\x9F" "e"},
      {28605, "\xE2\x82\xAC" "uro"},
      {54936, "\xE4\xB8\xAD\xF0\x9F\x98\x80"},                         // 中 and an emoji
      {65001, "Gr\xC3\xBC\xC3\x9F" "e \xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    std::string there, back;
    uint32_t thereLen = 0, backLen = 0;
    // Source 0 is the system ANSI code page, which is UTF-8 here, so each text goes from UTF-8 to
    // the target page and back again.
    ASSERT_TRUE(CONVMULTIBYTE2MULTIBYTE(c.text, 0, there, thereLen, static_cast<int>(c.cp))) << c.cp;
    EXPECT_EQ(thereLen, there.size());
    // Only 65001 may give back the same UTF-8 bytes. Every other page must change them, which
    // shows that a real conversion took place.
    if (c.cp != 65001) {
      EXPECT_NE(there, c.text) << c.cp;
    }
    ASSERT_TRUE(CONVMULTIBYTE2MULTIBYTE(there, static_cast<int>(c.cp), back, backLen, 0)) << c.cp;
    EXPECT_EQ(back, c.text) << c.cp;
  }
}

TEST(ConvMultiByte2MultiByte, EmptyTextGivesEmptyOutput) {
  std::string out = "x";
  uint32_t len = 5;
  // All three converters accept empty input: they clear the output and set the length to 0 rather
  // than leaving the old values.
  EXPECT_TRUE(CONVMULTIBYTE2MULTIBYTE("", 1252, out, len, 0));
  EXPECT_EQ(out, "");
  EXPECT_EQ(len, 0u);
  out = "x";
  len = 5;
  EXPECT_TRUE(CONVMULTIBYTE2UNICODE("", 1252, out, len));
  EXPECT_EQ(out, "");
  EXPECT_EQ(len, 0u);
  out = "x";
  len = 5;
  EXPECT_TRUE(CONVUNICODE2MULTIBYTE("", 0, 1252, out, len));
  EXPECT_EQ(out, "");
  EXPECT_EQ(len, 0u);
}

TEST(CodePageConverters, ValuesThatAreNoDesignatorLeaveTheOutputsAlone) {
  // A logical, NIL, an array and a symbol are all refused as designators, even a symbol that
  // spells a known language code.
  const USUAL notDesignators[] = {USUAL(true), USUAL(), USUAL(ARRAY{1}), USUAL(SYMBOL("de"))};
  for (const USUAL& u : notDesignators) {
    std::string out = "keep";
    uint32_t len = 7;
    EXPECT_FALSE(CONVMULTIBYTE2MULTIBYTE("abc", u, out, len, 0));
    EXPECT_FALSE(CONVMULTIBYTE2MULTIBYTE("abc", 0, out, len, u));
    EXPECT_FALSE(CONVMULTIBYTE2UNICODE("abc", u, out, len));
    // 6 is the byte length of the three UTF-16 units.
    EXPECT_FALSE(CONVUNICODE2MULTIBYTE(le(u"abc"), 6, u, out, len));
    EXPECT_EQ(out, "keep");
    EXPECT_EQ(len, 7u);
  }
}

TEST(ConvMultiByte2Unicode, GivesLittleEndianUnitsAndTheirByteCount) {
  std::string out;
  uint32_t len = 0;
  // The three 1252 bytes give three units of 2 bytes each, so the length is 6.
  ASSERT_TRUE(CONVMULTIBYTE2UNICODE("a\xE4\x80", 1252, out, len));
  EXPECT_EQ(out, le(u"a\u00E4\u20AC"));
  EXPECT_EQ(len, 6u);
  // One character outside the BMP becomes a surrogate pair: two units, 4 bytes.
  ASSERT_TRUE(CONVMULTIBYTE2UNICODE("\xF0\x9F\x98\x80", 2, out, len));
  EXPECT_EQ(out, le(u"\U0001F600"));
  EXPECT_EQ(len, 4u);
}

TEST(ConvUnicode2MultiByte, LengthZeroRunsToTheFirstZeroUnitAndNeverPastTheText) {
  struct Case {
    std::string unicode;
    uint32_t byteLen;
    std::string out;
  } cases[] = {
      {le(u"ab") + std::string(2, '\0') + le(u"cd"), 0, std::string("ab\0", 3)},  // zero counted
      {le(u"abc"), 0, "abc"},       // no zero unit: the text's end stops it
      {le(u"abc"), 4, "ab"},
      {le(u"abc"), 5, "ab"},        // an odd byte length is rounded down
      {le(u"abc"), 600, "abc"},     // a length past the text is cut to it
      {le(u"abc") + "\x41", 0, "abc"},
  };
  for (const Case& c : cases) {
    std::string out;
    uint32_t len = 0;
    EXPECT_TRUE(CONVUNICODE2MULTIBYTE(c.unicode, c.byteLen, 1252, out, len));
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(len, c.out.size());
  }
}

TEST(ConvMultiByte2MultiByte, AnotherSystemCodePageIsHonoured) {
  // SetACP changes the code page for the whole process, so it is set back to UTF-8 at the end, the
  // code page the other cases assume.
  sys::SetACP(1252);
  std::string out;
  uint32_t len = 0;
  // 0 and 1252 are different numbers: the text is converted, and comes out the same.
  EXPECT_TRUE(CONVMULTIBYTE2MULTIBYTE("\xE4\x80", 1252, out, len, 0));
  EXPECT_EQ(out, "\xE4\x80");
  sys::SetACP(sys::CP_UTF8);
}

}  // namespace
