/*
 * Checks GETINISTRING and WRITEINISTRING against files whose bytes each test writes with writeFile
 * and compares with readFile. Reading trims blanks, matches section and key in any letter case,
 * and gives an empty string for anything missing. A value longer than the buffer comes back cut.
 * Writing creates a file with its section first and appends a new section after exactly one empty
 * line. A key goes into its own section, also when the caller spells the section in other letters.
 * Lines end in CRLF.
 */
#include "helpers/ini_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

TEST(GetIniString, ReadsTrimmedValuesAndEmptyForWhatIsMissing) {
  TempDir dir;
  std::string f = dir.file("settings.ini");
  // The blanks stand on both sides of "abc" and around "=" only for Back, so the cases show
  // trimming on each side and a key with no blanks at all.
  writeFile(f, "[Colours]\r\nBack =   abc   \r\nFore=1,2,3\r\n");
  struct Case {
    const char* section;
    const char* key;
    std::string file;
    std::string expected;
  } cases[] = {
      {"Colours", "Back", f, "abc"},
      {"colours", "BACK", f, "abc"},
      {"COLOURS", "fore", f, "1,2,3"},
      {"Colours", "Missing", f, ""},
      {"Missing", "Back", f, ""},
      {"Colours", "Back", dir.file("missing.ini"), ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GETINISTRING(c.section, c.key, c.file), c.expected) << c.section << "/" << c.key;
}

TEST(GetIniString, CutsLongValuesToTheBuffer) {
  TempDir dir;
  std::string f = dir.file("long.ini");
  std::string value;
  // The letters a to z repeat across 1500 bytes, so a cut value shows by its length and last
  // letter exactly where it was cut.
  for (int i = 0; i < 1500; ++i) value += static_cast<char>('a' + i % 26);
  writeFile(f, "[S]\r\nText=" + value + "\r\n");
  // With a buffer of 1000 bytes, 999 characters come back: the text gets the buffer size less one.
  EXPECT_EQ(GETINISTRING("S", "Text", f, 1000), value.substr(0, 999));
  EXPECT_EQ(GETINISTRING("S", "Text", f), value.substr(0, 255));  // default buffer: 256 bytes
  // 2000 bytes hold all 1500, so nothing is cut.
  EXPECT_EQ(GETINISTRING("S", "Text", f, 2000), value);
  // A buffer of size zero yields an empty string and does not fail.
  EXPECT_EQ(GETINISTRING("S", "Text", f, 0), "");
}

TEST(WriteIniString, CreatesANewFileWithTheSectionFirst) {
  TempDir dir;
  std::string f = dir.file("new.ini");
  ASSERT_TRUE(WRITEINISTRING("Main", "Version", "1.0", f));
  // The file is created with the section header on its first line, with no empty line before it,
  // and with CRLF line ends.
  EXPECT_EQ(readFile(f), "[Main]\r\nVersion=1.0\r\n");
  EXPECT_EQ(GETINISTRING("Main", "Version", f), "1.0");
}

TEST(WriteIniString, NewSectionStandsAfterExactlyOneEmptyLine) {
  TempDir dir;
  std::string f = dir.file("two.ini");
  writeFile(f, "[A]\r\nk=1\r\n");
  ASSERT_TRUE(WRITEINISTRING("B", "n", "2", f));
  // The new section is appended after one empty line that separates it from the last key of [A].
  EXPECT_EQ(readFile(f), "[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n");
  // The write leaves no text named TempSection in the file.
  EXPECT_EQ(readFile(f).find("TempSection"), std::string::npos);
  // A file that already ends with empty lines (or blanks only) gets exactly one before the section.
  for (const char* ending : {"\r\n", "\r\n\r\n\r\n", "  \r\n\t\r\n"}) {
    // Each loop pass rewrites the whole file, so every ending starts from the same state.
    writeFile(f, std::string("[A]\r\nk=1\r\n") + ending);
    ASSERT_TRUE(WRITEINISTRING("B", "n", "2", f));
    // Trailing empty lines, and lines of only spaces or tabs, are all replaced by the single empty
    // line before [B].
    EXPECT_EQ(readFile(f), "[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n") << ending;
  }
}

TEST(WriteIniString, SecondKeyGoesIntoItsSection) {
  TempDir dir;
  std::string f = dir.file("keys.ini");
  writeFile(f, "[A]\r\nk=1\r\n\r\n[B]\r\nn=2\r\n");
  ASSERT_TRUE(WRITEINISTRING("A", "m", "3", f));
  ASSERT_TRUE(WRITEINISTRING("B", "o", "4", f));
  ASSERT_TRUE(WRITEINISTRING("A", "k", "5", f));
  // k=5 replaces k=1 on its own line, m=3 comes at the end of [A] before the empty line, and o=4
  // comes after n=2 in [B].
  EXPECT_EQ(readFile(f), "[A]\r\nk=5\r\nm=3\r\n\r\n[B]\r\nn=2\r\no=4\r\n");
}

TEST(WriteIniString, SectionNamedInOtherLettersIsNotDuplicated) {
  TempDir dir;
  std::string f = dir.file("case.ini");
  writeFile(f, "[Window]\r\nx=1\r\n");
  ASSERT_TRUE(WRITEINISTRING("WINDOW", "y", "2", f));
  ASSERT_TRUE(WRITEINISTRING("window", "X", "3", f));
  // The header keeps its spelling "[Window]", x=3 replaces x=1 although the key was given as "X",
  // and no second section appears.
  EXPECT_EQ(readFile(f), "[Window]\r\nx=3\r\ny=2\r\n");
}

// Whether a new section stands after an empty line is told by the file's list of section names:
// a name found in it (letter case counting), as "Export" is in "ExportAll", counts as present and
// its section follows the last line directly; any other stands after one empty line.
TEST(WriteIniString, SectionNamePartOfAnotherFollowsWithoutAnEmptyLine) {
  TempDir dir;
  std::string f = dir.file("part.ini");
  struct Case {
    const char* before;
    const char* section;
    const char* gap;
  } cases[] = {
      {"[ExportAll]\r\na=1\r\n", "Export", ""},
      {"[ExportAll]\r\na=1\r\n", "All", ""},
      {"[ExportAll]\r\na=1\r\n\r\n", "Export", ""},  // the file's own empty line stays
      {"[ExportAll]\r\na=1\r\n", "export", "\r\n"},
      {"[ExportAll]\r\na=1\r\n", "Import", "\r\n"},
      {"[ExportAll]\r\na=1\r\n", "ExportAll2", "\r\n"},
  };
  for (const Case& c : cases) {
    writeFile(f, c.before);
    ASSERT_TRUE(WRITEINISTRING(c.section, "b", "2", f)) << c.section;
    // The expected bytes are the old text, then the gap of the case, then the new section. For
    // "Export" the gap is empty, because that name is found inside "ExportAll".
    EXPECT_EQ(readFile(f), std::string(c.before) + c.gap + "[" + c.section + "]\r\nb=2\r\n") << c.section;
    EXPECT_EQ(GETINISTRING(c.section, "b", f), "2");
    // Even without an empty line between them, the new key belongs to the new section and not to
    // [ExportAll].
    EXPECT_EQ(GETINISTRING("ExportAll", "b", f), "");
    EXPECT_EQ(GETINISTRING("ExportAll", "a", f), "1");
  }
}

TEST(WriteIniString, ManySectionsBeyondTwoKilobytesAreFoundAgain) {
  TempDir dir;
  std::string f = dir.file("many.ini");
  // 300 sections of 20-byte names make a section list far beyond 2,048 bytes.
  for (int i = 0; i < 300; ++i) {
    // Names run from 1000 to 1299, so every name differs and all have the same length.
    std::string name = "SectionWithLongName" + std::to_string(1000 + i);
    ASSERT_TRUE(WRITEINISTRING(name, "k", "v", f));
  }
  // The last of the 300 sections is written again. Its name lies at the far end of the section
  // list, past 2,048 bytes, and must be found there.
  ASSERT_TRUE(WRITEINISTRING("SectionWithLongName1299", "k", "changed", f));
  std::string text = readFile(f);
  std::size_t first = text.find("[SectionWithLongName1299]");
  ASSERT_NE(first, std::string::npos);
  // A second search, starting one byte after the first match, finds no other header of the same
  // name. The section was updated and not appended again.
  EXPECT_EQ(text.find("[SectionWithLongName1299]", first + 1), std::string::npos);
  EXPECT_EQ(GETINISTRING("SectionWithLongName1299", "k", f), "changed");
  // The first section is still readable after all the writes that followed it.
  EXPECT_EQ(GETINISTRING("SectionWithLongName1000", "k", f), "v");
}

TEST(WriteIniString, FailsWhereTheFileCannotBeWritten) {
  TempDir dir;
  // The folder does not exist, so the file cannot be created and the write reports false.
  EXPECT_FALSE(WRITEINISTRING("A", "k", "1", dir.file("missing/folder/x.ini")));
}

TEST(WriteIniString, ValuesRoundTripWithBlanksTrimmed) {
  TempDir dir;
  std::string f = dir.file("rt.ini");
  // The values cover blanks at both ends, an empty value, further "=" signs, multi-byte UTF-8 text
  // and brackets.
  const std::string values[] = {"plain", "  padded  ", "", "a=b=c", "Grüße \xE2\x82\xAC", "[x]"};
  for (const std::string& v : values) {
    ASSERT_TRUE(WRITEINISTRING("S", "K", v, f)) << v;
    std::size_t b = v.find_first_not_of(' ');
    // Only spaces are trimmed, from both ends. For example, "  padded  " is expected as "padded",
    // and an empty or all-space value is expected as "".
    std::string expected = b == std::string::npos ? "" : v.substr(b, v.find_last_not_of(' ') - b + 1);
    EXPECT_EQ(GETINISTRING("S", "K", f), expected) << v;
  }
}

}  // namespace
