// The header and sub-grid header texts: readable lines in both languages, and border values that
// a caller reading them back by their labels gets exactly.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

// Form 0 reads a binary file and form 1 an ASCII file; grid 0 gives a border table with the file
// row plus every sub-grid, grid n the file row plus sub-grid n. Returns an empty string when no
// text comes back.
std::string gridHeader(const std::string& path, int form, uint16_t grid) {
  char* text = nullptr;
  EXPECT_TRUE(getntvgridheader(path.c_str(), form, grid, &text));
  return text ? text : "";
}

// Writes one nested grid in both forms, binary big-endian and ASCII; TearDown restores language 1
// so a test's choice of language does not carry over.
class HeaderText : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    path = dir.file("nested.gsb");
    writeFile(path, toBinary(nestedGrid(), true));
    asciiPath = dir.file("nested.gsa");
    writeFile(asciiPath, toAscii(nestedGrid()));
  }
  void TearDown() override { setlanguage(1); }
  TempDir dir;
  std::string path, asciiPath;
};

TEST_F(HeaderText, BordersReadBackByTheirLabelsInBothLanguages) {
  // Language 1 gives German labels and 2 gives English, so borderTable is told which labels to
  // look for.
  for (uint16_t language : {1, 2}) {
    ASSERT_TRUE(setlanguage(language));
    for (int full = 0; full < 2; ++full) {
      auto rows = borderTable(gridHeader(path, 0, 0), full != 0, language == 1);
      ASSERT_EQ(rows.size(), 4u) << language;
      // south, north, east (the larger longitude), west; then spacing and node count
      std::vector<double> expected[] = {{47, 55, 22, 5},
                                        {47, 55, 15, 5, 0.5, 0.5, 357},
                                        {49, 51, 10, 8, 0.1, 0.1, 441},
                                        {47, 48, 22, 20, 0.25, 0.25, 45}};
      for (size_t r = 0; r < 4; ++r) {
        // The file row has only its four borders, and sub-grid rows add spacing and node count in
        // the full form; for example, the parent has (55−47)/0.5+1 = 17 rows × (15−5)/0.5+1 = 21
        // columns = 357 nodes.
        size_t n = r == 0 ? 4 : (full ? 7 : 4);
        ASSERT_EQ(rows[r].size(), n);
        for (size_t c = 0; c < n; ++c) EXPECT_DOUBLE_EQ(rows[r][c], expected[r][c]) << r << "/" << c;
      }
    }
  }
}

TEST_F(HeaderText, OneSubGridAndBadNumbers) {
  ASSERT_TRUE(setlanguage(2));
  auto rows = borderTable(gridHeader(path, 0, 2), false, false);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], (std::vector<double>{49, 51, 10, 8}));
  // The ASCII form must give the same text as the binary form.
  EXPECT_EQ(gridHeader(asciiPath, 1, 2), gridHeader(path, 0, 2));
  char* text = nullptr;
  // Three sub-grids make 4 out of range, and the error text names both the requested number and
  // the count.
  EXPECT_FALSE(getntvgridheader(path.c_str(), 0, 4, &text));
  char* error = nullptr;
  geterrorcode(&error);
  EXPECT_STREQ(error, "The file has no sub-grid number 4; it has 3 sub-grids.");
}

TEST_F(HeaderText, BordersKeepEveryDigitOfOddValues) {
  // Borders that are no round number of degrees (1/3600 steps, longitudes west of Greenwich).
  TestGrid g;
  g.subGrids.push_back(makeSubGrid("ODD", "NONE", -123.458333333333, -122.0, -33.3333333333333, -32.0, 30, 30,
                                   smoothShift));
  std::string odd = dir.file("odd.gsb");
  writeFile(odd, toBinary(g));
  ASSERT_TRUE(setlanguage(2));
  auto rows = borderTable(gridHeader(odd, 0, 0), false, false);
  ASSERT_EQ(rows.size(), 2u);
  // EXPECT_EQ rather than a tolerance: the text must carry enough digits to give back seconds/3600
  // bit for bit, with east and west negated from the positive-west storage.
  EXPECT_EQ(rows[1][0], g.subGrids[0].sLat / 3600);
  EXPECT_EQ(rows[1][1], g.subGrids[0].nLat / 3600);
  EXPECT_EQ(rows[1][2], -g.subGrids[0].eLong / 3600);
  EXPECT_EQ(rows[1][3], -g.subGrids[0].wLong / 3600);
}

TEST_F(HeaderText, ZeroBordersShowNoSign) {
  // A file of positive-west longitudes stores 0 E as -0, and a writer may store the equator so: the
  // texts show a plain 0 for both, in degrees and in the file's unit.
  TestGrid g;
  g.subGrids.push_back(makeSubGrid("ZERO", "NONE", 0, 2, 0, 1, 1800, 1800, smoothShift));
  g.subGrids[0].sLat = -0.0;
  // makeSubGrid stores a west border of 0 as −0, which is the case the test covers.
  ASSERT_TRUE(std::signbit(g.subGrids[0].wLong));
  const std::string zero = dir.file("zero.gsb");
  writeFile(zero, toBinary(g));
  ASSERT_TRUE(setlanguage(2));
  const std::string text = gridHeader(zero, 0, 1);
  std::map<std::string, std::string> lines;  // the value part of each line, after its label
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Lines end in CRLF, so the CR is stripped before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t colon = line.find(": ");
    // The key is the line's first word, its label, and the value is everything after the first ":
    // ".
    if (colon != std::string::npos) lines[line.substr(0, line.find(' '))] = line.substr(colon + 2);
  }
  EXPECT_EQ(lines["S_LAT"], "0 (0 SECONDS)") << text;
  EXPECT_EQ(lines["W_LONG"].substr(0, 12), "0 (0 SECONDS") << text;
  // The east border of 2° is stored positive-west as −7200 seconds; only the start of each value
  // is compared.
  EXPECT_EQ(lines["E_LONG"].substr(0, 16), "2 (-7200 SECONDS") << text;
}

TEST_F(HeaderText, LinesAreCrLfSeparatedWithoutTrailingLineEnd) {
  for (uint16_t language : {1, 2}) {
    ASSERT_TRUE(setlanguage(language));
    char* text = nullptr;
    ASSERT_TRUE(getntvheader(path.c_str(), 0, &text));
    std::string header = text;
    for (const std::string& t : {header, gridHeader(path, 0, 0)}) {
      EXPECT_EQ(t.find('\n', 0) != std::string::npos, true);
      // Each LF must be preceded by a CR.
      for (size_t at = 0; (at = t.find('\n', at)) != std::string::npos; ++at) EXPECT_EQ(t[at - 1], '\r');
      // The text ends without a final CRLF.
      EXPECT_NE(t.substr(t.size() - 2), "\r\n");
    }
  }
}

TEST_F(HeaderText, HeaderNamesTheValuesOfTheFile) {
  ASSERT_TRUE(setlanguage(2));
  char* text = nullptr;
  ASSERT_TRUE(getntvheader(path.c_str(), 0, &text));
  std::string t = text;
  for (const char* part : {"NTv2 binary, byte order big-endian", "NUM_FILE  number of sub-grids: 3",
                           "GS_TYPE   unit of the values: SECONDS", "SYSTEM_F  source system: DHDN90",
                           "MAJOR_F   semi-major axis of the source ellipsoid [m]: 6377397.155",
                           "MINOR_T   semi-minor axis of the target ellipsoid [m]: 6356752.314"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
  // Switches to German and reads the ASCII file, checking both the language and the form named in
  // the header.
  ASSERT_TRUE(setlanguage(1));
  ASSERT_TRUE(getntvheader(asciiPath.c_str(), 1, &text));
  t = text;
  for (const char* part : {"Dateiform: NTv2 ASCII", "NUM_FILE  Anzahl der Teilgitter: 3", "Zielsystem: ETRS89"})
    EXPECT_NE(t.find(part), std::string::npos) << part << "\n" << t;
}

}  // namespace
