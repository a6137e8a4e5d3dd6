// Conversion between the two forms: exact round trips on real and synthetic grids, and the safety
// of the target file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "support/ntv2_fixture.h"
#include "support/unprivileged_child.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;
namespace fs = std::filesystem;

class Conversion : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
  }
  TempDir dir;
};

// Each grid goes binary to ASCII and back to binary, and the result must match the installed file.
// A missing proj-data skips the test instead of failing it.
TEST_F(Conversion, RealGridsRoundTripBitForBit) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  for (const std::string& path : grids) {
    SCOPED_TRACE(path);
    std::string ascii = dir.file("grid.gsa"), binary = dir.file("grid.gsb");
    ASSERT_TRUE(convntvbin2ascii(path.c_str(), ascii.c_str())) << lastError();
    char* text = nullptr;
    // Reading the header of the written ASCII file checks that the intermediate file parses before
    // it is converted back.
    ASSERT_TRUE(getntvheader(ascii.c_str(), 1, &text)) << lastError();
    ASSERT_TRUE(convntvascii2bin(ascii.c_str(), binary.c_str())) << lastError();
    std::string original = readFile(path), copy = readFile(binary);
    // The sizes must be equal before the compare below, since it uses offsets taken from each
    // file's own size.
    ASSERT_EQ(copy.size(), original.size());
    // Everything but the 8 bytes after END, which some writers fill with leftovers, is the same.
    EXPECT_TRUE(copy.compare(0, copy.size() - 8, original, 0, original.size() - 8) == 0);
    // The 16-byte END record starts 16 bytes before the end. Its name, padded to 8 characters,
    // must match even though its last 8 bytes were left out of the compare above.
    EXPECT_EQ(copy.substr(copy.size() - 16, 8), "END     ");
  }
}

TEST_F(Conversion, AsciiBecomesTheBinaryTheFormatDefines) {
  // The generator writes both forms byte by byte; converting its ASCII must give its binary.
  TestGrid grid = nestedGrid();
  // Both line ends must give the same bytes, so the reader accepts CR LF and bare LF alike.
  for (const std::string eol : {"\r\n", "\n"}) {
    std::string ascii = dir.file("in.gsa"), binary = dir.file("out.gsb");
    writeFile(ascii, toAscii(grid, eol));
    ASSERT_TRUE(convntvascii2bin(ascii.c_str(), binary.c_str())) << lastError();
    EXPECT_EQ(readFile(binary), toBinary(grid));
  }
}

TEST_F(Conversion, BigEndianBinaryBecomesTheSameAsciiAsLittleEndian) {
  TestGrid grid = nestedGrid();
  std::string big = dir.file("big.gsb"), little = dir.file("little.gsb");
  // The second argument true writes the big-endian form. The little-endian file serves as the
  // reference, so byte order must not show in the text.
  writeFile(big, toBinary(grid, true));
  writeFile(little, toBinary(grid));
  std::string fromBig = dir.file("big.gsa"), fromLittle = dir.file("little.gsa");
  ASSERT_TRUE(convntvbin2ascii(big.c_str(), fromBig.c_str())) << lastError();
  ASSERT_TRUE(convntvbin2ascii(little.c_str(), fromLittle.c_str())) << lastError();
  std::string text = readFile(fromBig);
  EXPECT_EQ(text, readFile(fromLittle));
  // The written text uses CR LF, whatever the line ends of the reader's input, and the first five
  // header records open it.
  EXPECT_EQ(text.find("NUM_OREC 11\r\nNUM_SREC 11\r\nNUM_FILE 3\r\nGS_TYPE  SECONDS\r\nVERSION  NTv2.0\r\n"), 0u);
  EXPECT_NE(text.find("\r\nSUB_NAME CHILD\r\nPARENT   PARENT\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\nS_LAT    176400.0\r\n"), std::string::npos);
  // The last 7 characters are the line end before END, END itself and its own line end.
  EXPECT_EQ(text.substr(text.size() - 7), "\r\nEND\r\n");
}

TEST_F(Conversion, ExtremeNodeValuesSurviveBothWays) {
  // Signed zero, the smallest denormal, the extremes, both infinities and values that need every
  // digit the text form gives must all come back bit for bit.
  const float values[] = {-0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          0.1f,
                          1.0f / 3,
                          -123456.789f,
                          1e-30f,
                          16777217.0f};
  TestGrid grid;
  grid.subGrids.push_back(makeSubGrid("X", "NONE", 0, 1, 0, 2, 3600, 3600, smoothShift));  // 3 × 2 nodes
  auto& nodes = grid.subGrids[0].nodes;
  // The loop runs over 6 nodes × 4 fields = 24 slots: i / 4 picks the node and i % 4 the field.
  // The 12 values repeat, so slot 13 takes the value of slot 1.
  for (size_t i = 0; i < nodes.size() * 4; ++i) nodes[i / 4][i % 4] = values[i % std::size(values)];
  std::string binary = dir.file("x.gsb"), ascii = dir.file("x.gsa"), back = dir.file("back.gsb");
  // The source is big-endian, but the expected result below is the default form of toBinary, so
  // the ASCII reader writes that form whatever order the source had.
  writeFile(binary, toBinary(grid, true));
  ASSERT_TRUE(convntvbin2ascii(binary.c_str(), ascii.c_str())) << lastError();
  ASSERT_TRUE(convntvascii2bin(ascii.c_str(), back.c_str())) << lastError();
  EXPECT_EQ(readFile(back), toBinary(grid));
}

TEST_F(Conversion, ASourceIsNeverItsOwnTarget) {
  std::string path = dir.file("grid.gsb");
  std::string bytes = toBinary(nestedGrid());
  writeFile(path, bytes);
  fs::create_hard_link(path, dir.file("hard.gsb"));
  fs::create_symlink(path, dir.file("soft.gsb"));
  // The same file is named four ways: its own path, a hard link, a symlink and a path with "/./".
  // Each must be recognised as the source itself.
  for (const std::string& target : {path, dir.file("hard.gsb"), dir.file("soft.gsb"), dir.path + "/./grid.gsb"}) {
    EXPECT_FALSE(convntvbin2ascii(path.c_str(), target.c_str())) << target;
    EXPECT_EQ(lastError(), "Source and target are the same file; the file was left unchanged.");
    // The ASCII direction is given the binary file too, so the same-file refusal comes before any
    // reading of the content.
    EXPECT_FALSE(convntvascii2bin(path.c_str(), target.c_str())) << target;
    EXPECT_EQ(lastError(), "Source and target are the same file; the file was left unchanged.");
  }
  EXPECT_EQ(readFile(path), bytes);
}

TEST_F(Conversion, AFailedConversionLeavesTheTargetAsItWas) {
  std::string good = toAscii(nestedGrid(), "\n");
  // A fault near the end: the last node line of the last sub-grid has three numbers.
  std::string bad = good;
  // With "\n" line ends the file ends in a blank line and END. This position is the line end of
  // the last node line, and the rfind below finds that line's start.
  size_t end = bad.rfind("\n\nEND");
  size_t lastNode = bad.rfind('\n', end - 1) + 1;
  bad.replace(lastNode, end - lastNode, "1 2 3");
  std::string source = dir.file("bad.gsa"), target = dir.file("target.gsb");
  writeFile(source, bad);
  writeFile(target, "precious");
  EXPECT_FALSE(convntvascii2bin(source.c_str(), target.c_str()));
  EXPECT_EQ(lastError().substr(0, 5), "Line ");
  EXPECT_EQ(readFile(target), "precious");
  // Only the two files remain, so no temporary is left in the folder after the failure.
  EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"bad.gsa", "target.gsb"}));
  // A binary source that is cut short fails the same way.
  std::string cut = dir.file("cut.gsb");
  std::string binary = toBinary(nestedGrid());
  // Dropping the last 100 bytes cuts the file inside its data, so the read fails before a complete
  // text exists.
  writeFile(cut, binary.substr(0, binary.size() - 100));
  EXPECT_FALSE(convntvbin2ascii(cut.c_str(), target.c_str()));
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"bad.gsa", "cut.gsb", "target.gsb"}));
}

TEST_F(Conversion, TargetsAreReplacedWholeKeepingLinksAndPermissions) {
  std::string source = dir.file("grid.gsb");
  writeFile(source, toBinary(nestedGrid()));
  std::string real = dir.file("real.gsa"), link = dir.file("link.gsa");
  writeFile(real, "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, link);
  // The conversion goes through the symlink. The link must stay a link, the real file gets the new
  // text, and its mode 0640 survives the replacement.
  ASSERT_TRUE(convntvbin2ascii(source.c_str(), link.c_str())) << lastError();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(readFile(real).substr(0, 11), "NUM_OREC 11");
  struct stat st {};
  ::stat(real.c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // No temporary or extra file remains beside the target.
  EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"grid.gsb", "link.gsa", "real.gsa"}));
}

TEST_F(Conversion, UnwritableTargetsAreReported) {
  std::string source = dir.file("grid.gsb");
  writeFile(source, toBinary(nestedGrid()));
  std::string noFolder = dir.file("missing/out.gsa");
  EXPECT_FALSE(convntvbin2ascii(source.c_str(), noFolder.c_str()));
  // The text ends in the system's error text in parentheses after the path.
  EXPECT_EQ(lastError(), "The target file cannot be created: " + noFolder + " (No such file or directory).");
  // The folder itself as target fails as well. Only the start of the text is checked, since the
  // system reason may vary.
  EXPECT_FALSE(convntvbin2ascii(source.c_str(), dir.path.c_str()));
  EXPECT_EQ(lastError().substr(0, 35), "The target file cannot be created: ");
  // A folder that takes no new file (for a normal user; root writes anywhere) with a writable
  // target in it and a name that is new: both refused with a text, the old target as it was,
  // nothing left beside it.
  const std::string locked = dir.file("locked");
  fs::create_directory(locked);
  writeFile(dir.file("locked/out.gsa"), "old");
  // The owner can read and enter the folder but not create or rename in it.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  const std::string said = dir.file("said.txt");
  // The lambda's return value becomes the child's exit status: 1 if either conversion unexpectedly
  // succeeds. The texts reach the parent only through the file said.txt.
  const int status = tsmtest::runUnprivileged([&] {
    std::string texts;
    for (const char* name : {"locked/out.gsa", "locked/new.gsa"}) {
      if (convntvbin2ascii(source.c_str(), dir.file(name).c_str())) return 1;
      texts += lastError() + "\n";
    }
    writeFile(said, texts);
    return 0;
  });
  // Write permission is restored before the ASSERT below, which may return early, so that the
  // folder can still be emptied afterwards.
  fs::permissions(locked, fs::perms::owner_all);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "conversions into the locked folder: "
                                                             << tsmtest::describeStatus(status);
  EXPECT_EQ(readFile(dir.file("locked/out.gsa")), "old");
  // The refused new name left no file and the old target kept its bytes, so nothing was created in
  // the locked folder.
  EXPECT_EQ(folderEntries(locked), std::vector<std::string>{"out.gsa"});
  EXPECT_EQ(readFile(said), "The target file cannot be created: " + dir.file("locked/out.gsa") + " (Permission denied).\n" +
                                "The target file cannot be created: " + dir.file("locked/new.gsa") + " (Permission denied).\n");
}

}  // namespace

namespace {

// One text field of nestedGrid() set to an odd value: the conversion to ASCII either gives a file
// that converts back to the same binary, or refuses with a text naming the field and writes nothing.
TEST_F(Conversion, TextFieldsReadBackUnchangedOrTheConversionIsRefused) {
  struct Case {
    const char* what;
    std::function<void(TestGrid&)> set;
    std::string refusal;  // empty: the round trip must give the same file
  };
  const std::string because =
      " cannot be written unchanged in the ASCII form, because it begins with a blank or holds a control "
      "character; no file was written.";
  // The first three cases must round trip: a blank inside a value and bytes above 127 in either
  // encoding pass unchanged. In the refusal texts a control character shows as a blank, as with
  // "\x01" in "IS LAND", while a leading blank is shown as it is.
  const Case cases[] = {
      {"a blank inside a name", [](TestGrid& g) { g.subGrids[1].name = "CH LD"; }, ""},
      {"Windows-1252 letters in a name", [](TestGrid& g) { g.subGrids[2].name = "\xDC" "BERSEE"; }, ""},
      {"UTF-8 letters in a system", [](TestGrid& g) { g.systemF = "D\xC3\x9CN"; }, ""},
      {"a leading blank in a name", [](TestGrid& g) { g.subGrids[1].name = " CHILD"; },
       "Sub-grid 2 ( CHILD): the value of SUB_NAME (\" CHILD\")" + because},
      {"a control character in a name", [](TestGrid& g) { g.subGrids[2].name = "IS\x01LAND"; },
       "Sub-grid 3 (IS LAND): the value of SUB_NAME (\"IS LAND\")" + because},
      {"a DEL byte in SYSTEM_T", [](TestGrid& g) { g.systemT = "ETRS\x7F" "89"; },
       "Overview header: the value of SYSTEM_T (\"ETRS 89\")" + because},
      {"a tab in UPDATED", [](TestGrid& g) { g.subGrids[0].updated = "03\t04-25"; },
       "Sub-grid 1 (PARENT): the value of UPDATED (\"03 04-25\")" + because},
      {"a NUL inside a PARENT", [](TestGrid& g) {
         // The length 7 keeps the NUL; a bare literal would end at it and give "PAR".
         g.subGrids[1].parent = std::string("PAR\0ENT", 7);
         // The added sub-grid carries the same name, so CHILD's PARENT names an existing sub-grid,
         // and the refusal names PARENT of sub-grid 2.
         g.subGrids.push_back(makeSubGrid(std::string("PAR\0ENT", 7), "NONE", 30, 31, 47, 48, 1800, 1800, smoothShift));
       },
       "Sub-grid 2 (CHILD): the value of PARENT (\"PAR ENT\")" + because},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGrid grid = nestedGrid();
    c.set(grid);
    const std::string source = dir.file("odd.gsb"), ascii = dir.file("odd.gsa"), back = dir.file("back.gsb");
    // The old ASCII file is removed first, so the exists check in a refusing case cannot see a
    // file left by an earlier case.
    fs::remove(ascii);
    writeFile(source, toBinary(grid));
    if (c.refusal.empty()) {
      ASSERT_TRUE(convntvbin2ascii(source.c_str(), ascii.c_str())) << lastError();
      ASSERT_TRUE(convntvascii2bin(ascii.c_str(), back.c_str())) << lastError();
      // The round trip must reproduce the source file byte for byte, the odd value included.
      EXPECT_EQ(readFile(back), readFile(source));
    } else {
      EXPECT_FALSE(convntvbin2ascii(source.c_str(), ascii.c_str()));
      EXPECT_EQ(lastError(), c.refusal);
      // A refused conversion must leave no target file at all.
      EXPECT_FALSE(fs::exists(ascii));
    }
  }
}

}  // namespace
