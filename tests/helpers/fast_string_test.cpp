#include "helpers/fast_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// UTF-8 spellings of the letters the cases use.
#define AUML "\xC3\x84"   // Ä (1252: 0xC4)
#define OUML "\xC3\xB6"   // ö (0xF6)
#define UUML "\xC3\xBC"   // ü (0xFC)
#define SZLIG "\xC3\x9F"  // ß (0xDF)
#define TIMES "\xC3\x97"  // × (0xD7)
#define DIVIDE "\xC3\xB7" // ÷ (0xF7)
#define SCARON "\xC5\xA0" // Š (0x8A)
#define OELIG "\xC5\x92"  // Œ (0x8C)
#define YUML "\xC5\xB8"   // Ÿ (0x9F)
#define CENT "\xC2\xA2"   // ¢ (0xA2)
#define EURO "\xE2\x82\xAC"  // € (0x80)
#define ZHE "\xD0\x96"    // Ж (no 1252 value)

TEST(FastAnsiSelect, KeepsTheSelectedClasses) {
  const struct {
    std::string text;
    uint32_t flags;
    std::string out;
  } cases[] = {
      {"Hello World 123 Gr" UUML SZLIG "e", 0x0450, "elloorld123r" UUML SZLIG "e"},
      {"AbC d" AUML, FAS_UPPER | FAS_BLANKFORDROPPED, "A C   "},  // as many characters as came in
      {"a1b2", FAS_DIGIT | FAS_QUESTIONFORDROPPED, "?1?2"},
      {"a1", FAS_DIGIT | FAS_QUESTIONFORDROPPED | FAS_BLANKFORDROPPED, " 1"},  // the blank wins
      {"a_b!", FAS_PUNCT, "_!"},
      {"a_b", FAS_UNDERSCORE, "_"},
      {"_" SCARON, FAS_UNDERSCORE | FAS_SPECIAL, SCARON},  // with specials, nothing after them
      {std::string("a\0\x01 ", 4), FAS_NUL | FAS_CONTROL, std::string("\0\x01", 2)},
      {EURO "a", FAS_HIGH80, EURO},
      {CENT "a", FAS_HIGHA0, CENT},
      {"a" ZHE "b", FAS_LOWER | FAS_BLANKFORDROPPED, "a b"},  // no 1252 value: no class
      {"A" AUML TIMES, FAS_UPPER | FAS_UPPERACCENT | FAS_TOLOWER, "a\xC3\xA4" DIVIDE},
      {"a" OUML DIVIDE, FAS_LOWER | FAS_LOWERACCENT | FAS_TOUPPER, "A\xC3\x96" TIMES},
      {"a" SZLIG, FAS_LOWER | FAS_LOWERACCENT | FAS_TOUPPER, "A" SZLIG},  // ß has no capital
      {"Ab", FAS_UPPER | FAS_TOUPPER, "A"},  // the option needs a small-letter class
      {"", 0x0450, ""},
      {"Unchanged " AUML, 0, "Unchanged " AUML},
  };
  for (const auto& c : cases) EXPECT_EQ(FASTANSISELECT(c.text, c.flags), c.out) << c.text << " " << std::hex << c.flags;
}

TEST(FastAnsiSelect, Transliterates) {
  const struct {
    std::string text;
    uint32_t flags;
    std::string out;
  } cases[] = {
      {AUML OUML SZLIG, 0x0600 | FAS_TRANSLIT, "Aeoess"},
      {AUML OUML SZLIG, 0x0600 | FAS_TRANSLIT | FAS_TOUPPER, "AEOESS"},
      {"\xC3\x98\xC3\x9E\xC3\x90\xC3\x91", 0x0200 | FAS_TRANSLIT, "OeThDhN"},  // ØÞÐÑ
      {"\xC3\xBF", 0x0400 | FAS_TRANSLIT | FAS_TOUPPER, "y"},                // ÿ
      {TIMES, 0x0200 | FAS_TRANSLIT, TIMES},
      {SCARON OELIG "a" YUML CENT, FAS_SPECIAL | FAS_TRANSLIT, "SCyc"},
      {"a" AUML "b", 0x0440 | FAS_TRANSLIT, "ab"},  // Ä not selected: dropped, nothing added
      {"a" AUML "b", 0x0440 | FAS_TRANSLIT | FAS_QUESTIONFORDROPPED, "a?b"},
  };
  for (const auto& c : cases) EXPECT_EQ(FASTANSISELECT(c.text, c.flags), c.out) << c.text << " " << std::hex << c.flags;
}

TEST(FastAnsiSelect, ConvertsTheInputFirstWhenAsked) {
  EXPECT_EQ(FASTANSISELECT("\x81x", FAS_LOWERACCENT | FAS_FROMOEM), UUML);  // 0x81 is ü in 850
  EXPECT_EQ(FASTANSISELECT("a" UUML, FAS_LOWERACCENT | FAS_FROMUTF8), UUML);
  // Flags alternating between calls are decoded anew each time.
  EXPECT_EQ(FASTANSISELECT("aB", FAS_LOWER), "a");
  EXPECT_EQ(FASTANSISELECT("aB", FAS_UPPER), "B");
  EXPECT_EQ(FASTANSISELECT("aB", FAS_LOWER), "a");
}

TEST(FastCharReplace, ReplacesPairsInOnePass) {
  const struct {
    std::string text, search, replace, out;
  } cases[] = {
      {"aabb", "ab", "b", "bbbb"},  // the second character has no partner
      {"aabb", "ab", "ba", "bbaa"},
      {"K" "\xC3\xA4" "se", "\xC3\xA4\xC3\xB6", "ao", "Kase"},
      {"abc", "", "x", "abc"},
      {"", "a", "b", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FASTCHARREPLACE(c.text, c.search, c.replace), c.out) << c.text;
}

TEST(FastTokenWhiteCount3, CountsTokensBetweenRunsOfDelimiters) {
  const std::string text = "  one  two ";
  EXPECT_EQ(FASTTOKENWHITECOUNT3(text, " ", 1), "one");
  EXPECT_EQ(FASTTOKENWHITECOUNT3(text, " ", 2), "two");
  EXPECT_EQ(FASTTOKENWHITECOUNT3(text, " ", 3), "");
  EXPECT_EQ(FASTTOKENWHITECOUNT3(text, " ", 0), "");
  EXPECT_EQ(FASTTOKENWHITECOUNT3("a;b,,c", ";,", 3), "c");
  EXPECT_EQ(FASTTOKENWHITECOUNT3("", " ", 1), "");
}

TEST(FastTokenWhiteCount3, GivesUpTokensBeyondTheBuffer) {
  const std::string full(2048, 'x'), over(2049, 'x');
  EXPECT_EQ(FASTTOKENWHITECOUNT3("a " + full, " ", 2), full);   // exactly full, at the end
  EXPECT_EQ(FASTTOKENWHITECOUNT3("a " + full + " b", " ", 2), "");  // full, then a delimiter
  EXPECT_EQ(FASTTOKENWHITECOUNT3("a " + over, " ", 2), "");
  EXPECT_EQ(FASTTOKENWHITECOUNT3(over + " b", " ", 2), "b");   // a long token not asked for
  // Characters, not bytes: 2,048 umlauts are 4,096 bytes.
  std::string umlauts;
  for (int i = 0; i < 2048; ++i) umlauts += "\xC3\xA4";
  EXPECT_EQ(FASTTOKENWHITECOUNT3(umlauts, " ", 1), umlauts);
}

TEST(FastTokenWhiteArray, SplitsIntoStringsOrNumbers) {
  ARRAY numbers = FASTTOKENWHITEARRAY("1,5 2,25  x", " ", 10, true);
  ASSERT_EQ(numbers.size(), 3u);
  EXPECT_DOUBLE_EQ(numbers[1].asFloat(), 1.5);
  EXPECT_DOUBLE_EQ(numbers[2].asFloat(), 2.25);
  EXPECT_DOUBLE_EQ(numbers[3].asFloat(), 0.0);
  ARRAY words = FASTTOKENWHITEARRAY("\r\nalpha beta\r\ngamma", " \r\n", 2, false);
  ASSERT_EQ(words.size(), 2u);
  EXPECT_EQ(words[1].asString(), "alpha");
  EXPECT_EQ(words[2].asString(), "beta");
  EXPECT_EQ(FASTTOKENWHITEARRAY("a b", " ", 0, false).size(), 0u);
  ARRAY cut = FASTTOKENWHITEARRAY("a " + std::string(2049, 'x') + " b", " ", 10, false);
  ASSERT_EQ(cut.size(), 1u);  // the over-long token ends the tokenising
  EXPECT_EQ(cut[1].asString(), "a");
}

// Every line of wrapped text: visible length below the width, or a single over-long word.
void expectLinesFit(const std::string& wrapped, std::size_t width) {
  std::size_t start = 0;
  for (;;) {
    std::size_t end = wrapped.find("\r\n", start);
    std::string line = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
    EXPECT_FALSE(line.empty()) << "empty line in: " << wrapped;
    if (line.size() > width - 1) {
      EXPECT_EQ(line.find(' ', line.find_first_not_of(' ')), std::string::npos) << line;
    }
    if (end == std::string::npos) break;
    start = end + 2;
  }
}

TEST(FastMakeLines, WrapsWordsToTheWidth) {
  const struct {
    std::string text;
    uint16_t width;
    std::string indent;
    std::string out;
  } cases[] = {
      {"abc def ghi", 10, "", "abc def\r\nghi"},  // with ghi the line would need 8 + 1 + 3
      {"abc def ghi jkl", 10, "  ", "abc def\r\n  ghi jkl"},
      {"ab\r\ncd  ef", 80, "", "ab cd ef"},
      {"\xC3\xA4\xC3\xA4" "a \xC3\xB6\xC3\xB6" "b \xC3\xBC\xC3\xBC" "c", 10, "",
       "\xC3\xA4\xC3\xA4" "a \xC3\xB6\xC3\xB6" "b\r\n\xC3\xBC\xC3\xBC" "c"},  // characters count
      {"", 10, "", ""},
      {"   ", 10, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FASTMAKELINES(c.text, c.width, c.indent), c.out) << c.text;
}

TEST(FastMakeLines, OverLongWordStandsAlone) {
  const std::string longWord(60, 'w');
  std::string text = "The word " + longWord + " is longer than a line of fifty characters, and so on.";
  std::string wrapped = FASTMAKELINES(text, 50, "");
  EXPECT_EQ(wrapped.substr(0, 10), "The word\r\n");
  EXPECT_NE(wrapped.find("\r\n" + longWord + "\r\n"), std::string::npos);
  expectLinesFit(wrapped, 50);
  // As the very first word it opens the first line, with no empty line before it.
  std::string first = FASTMAKELINES(longWord + " end", 50, "");
  EXPECT_EQ(first, longWord + "\r\nend");
}

TEST(FastMakeLines, KeepsTheFirstThousandWords) {
  std::string text;
  for (int i = 1; i <= 1001; ++i) text += "w" + std::to_string(i) + " ";
  std::string wrapped = FASTMAKELINES(text, 50, "");
  EXPECT_NE(wrapped.find("w1000"), std::string::npos);
  EXPECT_EQ(wrapped.find("w1001"), std::string::npos);
  expectLinesFit(wrapped, 50);
}

}  // namespace

#undef AUML
#undef OUML
#undef UUML
#undef SZLIG
#undef TIMES
#undef DIVIDE
#undef SCARON
#undef OELIG
#undef YUML
#undef CENT
#undef EURO
#undef ZHE
