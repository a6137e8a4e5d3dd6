/*
 * Tests the private-profile (INI) engine against small files, each written into its own TempDir.
 * The tests cover case-insensitive lookups, section and key lists, and values cut to the buffer
 * without splitting a UTF-8 character. They also cover in-place writes and deletes that keep line
 * ends, a BOM, file mode and symlinks, refused writes that leave the file byte for byte as it was,
 * and names in another code page that stay apart. Results are checked through the get helper or
 * through the raw bytes the file holds afterwards.
 */
#include "platform/sys/profile.h"
#include "platform/sys/text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

// The result is the count of bytes the engine reported, so a list keeps its embedded NULs, for
// example "One\0Two\0" as 8 bytes.
std::string get(const char* section, const char* key, const std::string& file, uint32_t size = 256,
                const char* def = "") {
  // One guard byte 'X' sits behind the size bytes handed to the engine; it must still be 'X'
  // afterwards.
  std::vector<char> buf(size + 1, 'X');
  uint32_t n = sys::GetPrivateProfileString(section, key, def, buf.data(), size, file);
  // With size 0 the engine may write nothing at all, not even a NUL, so the NUL check is skipped.
  if (size > 0) {
    EXPECT_EQ(buf[n], '\0');
  }
  EXPECT_EQ(buf[size], 'X') << "wrote past the buffer";
  return std::string(buf.data(), n);
}

TEST(Profile, ReadsValuesWithoutRegardToCaseFirstMatchWinning) {
  TempDir dir;
  std::string f = dir.file("a.ini");
  writeFile(f,
            "; comment=not a key\r\n"
            "[Main]\r\n"
            "  Key One  =   value one  \r\n"
            "key one=second\r\n"
            "Empty=\r\n"
            "[Other]\r\n"
            "x=1\r\n"
            "[main]\r\n"
            "Late=found in the second section of the name\r\n");
  // The cases show that blanks around keys and values are dropped, an empty value wins over the
  // default, the default itself is trimmed, and a comment line never yields a key.
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string expected;
  } cases[] = {
      {"Main", "Key One", "", "value one"},
      {"MAIN", "KEY ONE", "", "value one"},  // first match wins
      {"main", "empty", "dflt", ""},         // present but empty: no default
      {"Main", "late", "", "found in the second section of the name"},
      {"Main", "missing", "  dflt  ", "dflt"},
      {"Nope", "x", "d", "d"},
      {"Main", "; comment", "", ""},
      {"Other", "X", "", "1"},
  };
  // "late" is found in the second [main] section, so a lookup goes on through later sections of
  // the same name.
  for (const Case& c : cases)
    EXPECT_EQ(get(c.section, c.key, f, 256, c.def), c.expected) << c.section << "/" << c.key;
}

TEST(Profile, NamesWithBlanksAreLookedUpAsTheyAreStored) {
  // A write stores names without their outer blanks; a read with the same names finds them.
  TempDir dir;
  std::string f = dir.file("blanks.ini");
  // The first two pairs trim to the same [Sec] and Key, so they share one section in the file.
  const struct {
    const char* section;
    const char* key;
  } names[] = {{" Sec ", " Key "}, {"Sec\t", "\tKey"}, {"es; ", "es; "}, {"  x  y ", " a b "}};
  for (const auto& n : names) {
    ASSERT_TRUE(sys::WritePrivateProfileString(n.section, n.key, "value", f)) << n.section;
    EXPECT_EQ(get(n.section, n.key, f), "value") << "[" << n.section << "] " << n.key;
    EXPECT_EQ(get(n.section, nullptr, f).empty(), false) << "[" << n.section << "]";
    ASSERT_TRUE(sys::WritePrivateProfileString(n.section, n.key, nullptr, f));
    EXPECT_EQ(get(n.section, n.key, f, 256, "gone"), "gone") << "[" << n.section << "] " << n.key;
  }
  // Deleting a key keeps its section header, and each appended section follows a blank line; this
  // leaves three sections for four name pairs.
  EXPECT_EQ(readFile(f), "[Sec]\r\n\r\n[es;]\r\n\r\n[x  y]\r\n");
}

TEST(Profile, MissingFileGivesTheDefault) {
  TempDir dir;
  EXPECT_EQ(get("S", "k", dir.file("none.ini"), 256, "dflt"), "dflt");
  // A folder path reads like a missing file and gives the default.
  EXPECT_EQ(get("S", "k", dir.path().string(), 256, "dflt"), "dflt");  // a folder is no INI file
}

TEST(Profile, ValuesAreCutToTheBufferWithoutSplittingACharacter) {
  TempDir dir;
  std::string f = dir.file("cut.ini");
  writeFile(f, "[S]\nascii=abcdef\nutf8=\xC3\xA4\xC3\xB6\xC3\xBC\n");  // äöü: two bytes each
  EXPECT_EQ(get("S", "ascii", f, 4), "abc");
  EXPECT_EQ(get("S", "ascii", f, 1), "");
  EXPECT_EQ(get("S", "utf8", f, 5), "\xC3\xA4\xC3\xB6");  // 4 bytes fit, the 5th would split ü
  EXPECT_EQ(get("S", "utf8", f, 4), "\xC3\xA4");          // 3 bytes allowed: only ä is whole
  EXPECT_EQ(get("S", "utf8", f, 7), "\xC3\xA4\xC3\xB6\xC3\xBC");
  // A zero-size buffer returns 0 and leaves the byte untouched.
  char none = 'X';
  EXPECT_EQ(sys::GetPrivateProfileString("S", "ascii", "", &none, 0, f), 0u);
  EXPECT_EQ(none, 'X');
}

TEST(Profile, ListsSectionsAndKeysAndCutsLongLists) {
  TempDir dir;
  std::string f = dir.file("list.ini");
  // The leading UTF-8 BOM must not become part of the first section name.
  writeFile(f, "\xEF\xBB\xBF[One]\r\na=1\r\nb=2\r\n\r\n[Two]\r\nc=3\r\n");
  EXPECT_EQ(get(nullptr, nullptr, f), std::string("One\0Two\0", 8));
  EXPECT_EQ(get("one", nullptr, f), std::string("a\0b\0", 4));
  // "One\0Two\0" needs 9 bytes with its final NUL; 6 bytes hold a cut list of 4 and two NULs.
  std::vector<char> buf(6, 'X');
  EXPECT_EQ(sys::GetPrivateProfileString(nullptr, nullptr, nullptr, buf.data(), 6, f), 4u);
  EXPECT_EQ(std::string(buf.data(), 6), std::string("One\0\0\0", 6));
}

TEST(Profile, WritesReplaceAddAndAppendInPlace) {
  TempDir dir;
  std::string f = dir.file("w.ini");
  writeFile(f, "[A]\r\nKey=old\r\nk2=v2\r\n\r\n[B]\r\nx=1\r\n");
  // Replacing keeps the stored spelling "Key" although the write used "KEY".
  ASSERT_TRUE(sys::WritePrivateProfileString("a", "KEY", "new", f));
  // A new key goes after the last key of [A], before the blank line that separates it from [B].
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "k3", "v3", f));
  ASSERT_TRUE(sys::WritePrivateProfileString("C", "y", "2", f));
  EXPECT_EQ(readFile(f), "[A]\r\nKey=new\r\nk2=v2\r\nk3=v3\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\ny=2\r\n");
}

TEST(Profile, DeletesKeysAndSections) {
  TempDir dir;
  std::string f = dir.file("d.ini");
  writeFile(f, "[A]\r\na=1\r\nb=2\r\n\r\n[B]\r\nx=1\r\n\r\n[C]\r\nz=3\r\n");
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "A", nullptr, f));
  // The whole of [B] goes, together with the blank line that follows it.
  ASSERT_TRUE(sys::WritePrivateProfileString("b", nullptr, nullptr, f));
  EXPECT_EQ(readFile(f), "[A]\r\nb=2\r\n\r\n[C]\r\nz=3\r\n");
  // Deleting a section that does not exist succeeds and leaves the bytes unchanged.
  ASSERT_TRUE(sys::WritePrivateProfileString("Missing", nullptr, nullptr, f));
  EXPECT_EQ(readFile(f), "[A]\r\nb=2\r\n\r\n[C]\r\nz=3\r\n");
}

TEST(Profile, KeepsTheFileLineEndsAndAnUnterminatedLastLine) {
  TempDir dir;
  std::string f = dir.file("lf.ini");
  // The file uses bare LF and has no final line end; the write terminates a=1 and ends b=2 with LF
  // too.
  writeFile(f, "[A]\na=1");
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "b", "2", f));
  EXPECT_EQ(readFile(f), "[A]\na=1\nb=2\n");
  std::string g = dir.file("bom.ini");
  writeFile(g, "\xEF\xBB\xBF[A]\r\na=1\r\n");
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "a", "2", g));
  EXPECT_EQ(readFile(g), "\xEF\xBB\xBF[A]\r\na=2\r\n");
}

TEST(Profile, RefusesWhatWouldBreakTheFileAndWritesNothing) {
  TempDir dir;
  std::string f = dir.file("safe.ini");
  const std::string before = "[A]\r\na=1\r\n";
  writeFile(f, before);
  // A line break in the value would start a new section, and the names below contain a line break,
  // a bracket or '=', or are empty or null; each write is refused.
  EXPECT_FALSE(sys::WritePrivateProfileString("A", "a", "x\r\n[B]\r\nb=2", f));
  EXPECT_FALSE(sys::WritePrivateProfileString("A\n[B", "a", "x", f));
  EXPECT_FALSE(sys::WritePrivateProfileString("A]x", "a", "x", f));
  EXPECT_FALSE(sys::WritePrivateProfileString("A", "a=b", "x", f));
  EXPECT_FALSE(sys::WritePrivateProfileString("A", "", "x", f));
  EXPECT_FALSE(sys::WritePrivateProfileString(nullptr, "a", "x", f));
  // None of the refused writes may have touched the file.
  EXPECT_EQ(readFile(f), before);
}

TEST(Profile, WriteFailsForMissingFoldersAndFolders) {
  TempDir dir;
  EXPECT_FALSE(sys::WritePrivateProfileString("A", "a", "1", dir.file("no/such/folder.ini")));
  EXPECT_FALSE(sys::WritePrivateProfileString("A", "a", "1", dir.path().string()));
}

TEST(Profile, ReadOnlyFileIsNotChanged) {
  TempDir dir;
  std::string f = dir.file("ro.ini");
  writeFile(f, "[A]\r\na=1\r\n");
  ::chmod(f.c_str(), 0444);
  // With a normal user's rights, also when the tests run as root.
  int status = tsmtest::runUnprivileged([&] { return sys::WritePrivateProfileString("A", "a", "2", f) ? 1 : 0; });
  // Exit status 0 means the write reported failure in the child.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tsmtest::describeStatus(status);
  EXPECT_EQ(readFile(f), "[A]\r\na=1\r\n");
}

TEST(Profile, RewriteKeepsModeAndLinks) {
  TempDir dir;
  std::string f = dir.file("real.ini");
  std::string link = dir.file("link.ini");
  writeFile(f, "[A]\r\na=1\r\n");
  ::chmod(f.c_str(), 0640);
  ASSERT_EQ(::symlink(f.c_str(), link.c_str()), 0);
  // The write goes through the symlink: the link stays a link, and the target keeps mode 0640 and
  // gets the new value.
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "a", "2", link));
  struct stat st {};
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(::stat(f.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(readFile(f), "[A]\r\na=2\r\n");
}

// Names compare without regard to case where they are ASCII or UTF-8; bytes that are not UTF-8
// (a name in another code page) compare as they are, so two such names are never one.
TEST(Names, BytesThatAreNotUtf8CompareAsBytes) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  } cases[] = {
      {"H\xF6he", "H\xE4he", false},            // Höhe, Hähe in Windows-1252
      {"H\xF6HE", "h\xF6he", true},             // the ASCII letters around them still fold
      {"H\xD6he", "H\xF6he", false},            // Ö and ö of Windows-1252 are not UTF-8
      {"\xFF", "\xFE", false},
      {"\xC3\x84rger", "\xC3\xA4RGER", true},   // Ärger, äRGER in UTF-8
      {"\xC3\x84\xFF", "\xC3\xA4\xFF", true},   // a UTF-8 letter beside a stray byte
      {"\xC3\x84\xFF", "\xC3\xA4\xFE", false},
      {"\xC3", "\xC3\x84", false},              // a character cut short
      {"\xED\xA0\x80", "\xED\xA0\x81", false},  // encoded surrogates are no characters
      {"\xE0\x80\xAF", "\xE0\x80\xB0", false},  // nor are overlong forms
      {"Stra\xC3\x9F" "e", "STRA\xC3\x9F" "E", true},
  };
  // Folding and comparing must agree: FoldCase equality has to give the same answer as EqualNoCase
  // for every pair.
  for (const Case& c : cases) {
    EXPECT_EQ(sys::EqualNoCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    EXPECT_EQ(sys::FoldCase(c.a) == sys::FoldCase(c.b), c.equal) << c.a << " / " << c.b;
  }
}

// In a Windows-1252 file, deleting or writing [Hähe] leaves [Höhe] byte for byte as it was.
TEST(Profile, SectionsNamedInAnotherCodePageStayApart) {
  TempDir dir;
  const std::string f = dir.file("cp1252.ini");
  const std::string hoehe = "[H\xF6he]\r\nA=1\r\n\r\n", haehe = "[H\xE4he]\r\nB=2\r\n";
  writeFile(f, hoehe + haehe);
  // B lives only in [Hähe], so reading it from [Höhe] gives the default.
  EXPECT_EQ(get("H\xF6he", "B", f, 256, "none"), "none");
  EXPECT_EQ(get("H\xE4he", "B", f), "2");
  ASSERT_TRUE(sys::WritePrivateProfileString("H\xE4he", "B", "3", f));
  EXPECT_EQ(readFile(f), hoehe + "[H\xE4he]\r\nB=3\r\n");
  ASSERT_TRUE(sys::WritePrivateProfileString("H\xE4he", "C", "4", f));
  EXPECT_EQ(readFile(f), hoehe + "[H\xE4he]\r\nB=3\r\nC=4\r\n");
  // Deleting the last section removes only [Hähe]; the blank line before it belongs to hoehe and
  // stays.
  ASSERT_TRUE(sys::WritePrivateProfileString("H\xE4he", nullptr, nullptr, f));
  EXPECT_EQ(readFile(f), hoehe);
  EXPECT_EQ(get("H\xF6he", "A", f), "1");
}

}  // namespace
