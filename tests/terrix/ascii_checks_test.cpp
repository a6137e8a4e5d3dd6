// What reading an ASCII file checks, and where: its header text needs only the overview header,
// while the sub-grid calls and the conversion check every line with the same texts; and a text
// field the ASCII form cannot carry unchanged is refused when read, as when written, so every
// file the engine writes converts back.
#include <gtest/gtest.h>

#include <functional>

#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

class AsciiChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
  }
  TempDir dir;
};

// The line of the first occurrence of `text`, counted from 1.
int64_t lineOf(const std::string& file, const std::string& text) {
  const size_t at = file.find(text);
  EXPECT_NE(at, std::string::npos) << text;
  return std::count(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
}

TEST_F(AsciiChecks, TheHeaderTextReadsNoNodesAndEveryOtherCallRefusesAFaultWithOneText) {
  const std::string good = toAscii(nestedGrid(), "\n");
  const size_t firstNode = good.find('\n', good.find("GS_COUNT")) + 1;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string b = good;
    b.replace(b.find(from), from.size(), to);
    return b;
  };
  struct Case {
    const char* what;
    std::string text;
    bool headerReads;  // the fault lies after the overview header
  };
  const Case cases[] = {
      {"a node line of three numbers", std::string(good).replace(firstNode, good.find('\n', firstNode) - firstNode, "1 2 3"),
       true},
      {"the file ends in the nodes", good.substr(0, firstNode + 10), true},
      {"a PARENT that names nothing", replaced("PARENT   PARENT", "PARENT   NOBODY"), true},
      {"more sub-grids than NUM_FILE", replaced("NUM_FILE 3", "NUM_FILE 2"), true},
      {"a count that is no number", replaced("NUM_FILE 3", "NUM_FILE x"), false},
      {"a unit of its own", replaced("GS_TYPE  SECONDS", "GS_TYPE  RADIANS"), false},
      {"an empty file", "", false},
      {"a binary file", toBinary(nestedGrid()), false},
  };
  const std::string target = dir.file("target.gsb");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string source = dir.file("source.gsa");
    writeFile(source, c.text);
    writeFile(target, "precious");
    char* text = nullptr;
    EXPECT_FALSE(convntvascii2bin(source.c_str(), target.c_str()));
    const std::string refused = lastError();
    EXPECT_EQ(readFile(target), "precious");
    uint16_t count = 0;
    EXPECT_FALSE(getntvgridcount(source.c_str(), 1, &count));
    EXPECT_EQ(lastError(), refused);
    EXPECT_FALSE(getntvgridheader(source.c_str(), 1, 0, &text));
    EXPECT_EQ(lastError(), refused);
    EXPECT_EQ(getntvheader(source.c_str(), 1, &text) != 0, c.headerReads);
    if (!c.headerReads) {
      EXPECT_EQ(lastError(), refused);
    }
  }
  EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"source.gsa", "target.gsb"}));
}

TEST_F(AsciiChecks, TextFieldsWithControlCharactersAreRefusedInBothDirections) {
  struct Field {
    const char* name;  // as the error names it
    std::function<void(TestGrid&, const std::string&)> set;
    const char* line;  // the start of the line that holds it
    bool binaryReads;  // the binary form takes it (a unit or a PARENT of no sub-grid it does not)
  };
  const Field fields[] = {
      {"GS_TYPE", [](TestGrid& g, const std::string& v) { g.gsType = v; }, "GS_TYPE", false},
      {"VERSION", [](TestGrid& g, const std::string& v) { g.version = v; }, "VERSION", true},
      {"SYSTEM_F", [](TestGrid& g, const std::string& v) { g.systemF = v; }, "SYSTEM_F", true},
      {"SYSTEM_T", [](TestGrid& g, const std::string& v) { g.systemT = v; }, "SYSTEM_T", true},
      // a sub-grid's name and the PARENT of its child that names it: the name comes first
      {"SUB_NAME",
       [](TestGrid& g, const std::string& v) {
         g.subGrids[0].name = v;
         g.subGrids[1].parent = v;
       },
       "SUB_NAME", true},
      {"PARENT", [](TestGrid& g, const std::string& v) { g.subGrids[2].parent = v; }, "PARENT   X", false},
      {"CREATED", [](TestGrid& g, const std::string& v) { g.subGrids[1].created = v; }, "CREATED  X", true},
      {"UPDATED", [](TestGrid& g, const std::string& v) { g.subGrids[2].updated = v; }, "UPDATED  X", true},
  };
  const std::string ascii = dir.file("in.gsa"), binary = dir.file("in.gsb"), back = dir.file("back.gsa");
  int cases = 0;
  for (const Field& f : fields) {
    for (char control : {'\t', '\f', '\v', '\r'}) {
      SCOPED_TRACE(std::string(f.name) + " with control character " + std::to_string(int(control)));
      const std::string value = std::string("X") + control + "Y";
      TestGrid grid = nestedGrid();
      f.set(grid, value);
      const std::string text = toAscii(grid);
      writeFile(ascii, text);
      // Read from ASCII: refused where the field stands, the control character shown as a blank.
      EXPECT_FALSE(convntvascii2bin(ascii.c_str(), binary.c_str()));
      EXPECT_EQ(lastError(), "Line " + std::to_string(lineOf(text, f.line)) + ": the value of " + f.name +
                                 " (\"X Y\") holds a control character (tab, form feed, vertical tab or carriage "
                                 "return), which the ASCII form cannot give back unchanged.");
      // Whatever the reader accepts, the writer can write again.
      if (convntvascii2bin(ascii.c_str(), binary.c_str())) {
        EXPECT_TRUE(convntvbin2ascii(binary.c_str(), back.c_str())) << lastError();
      }
      // Written from binary: refused as before, naming the field.
      writeFile(binary, toBinary(grid));
      EXPECT_FALSE(convntvbin2ascii(binary.c_str(), back.c_str()));
      if (f.binaryReads) {
        EXPECT_NE(lastError().find(std::string("the value of ") + f.name + " (\"X Y\") cannot be written unchanged"),
                  std::string::npos)
            << lastError();
      }
      ++cases;
    }
  }
  EXPECT_EQ(cases, 32);
  // A blank inside a value is no separator: it goes both ways unchanged.
  TestGrid grid = nestedGrid();
  grid.subGrids[2].name = "IS LAND";
  grid.version = "NTv2 .0";
  writeFile(ascii, toAscii(grid));
  ASSERT_TRUE(convntvascii2bin(ascii.c_str(), binary.c_str())) << lastError();
  EXPECT_EQ(readFile(binary), toBinary(grid));
  ASSERT_TRUE(convntvbin2ascii(binary.c_str(), back.c_str())) << lastError();
  ASSERT_TRUE(convntvascii2bin(back.c_str(), binary.c_str())) << lastError();
  EXPECT_EQ(readFile(binary), toBinary(grid));
}

}  // namespace
