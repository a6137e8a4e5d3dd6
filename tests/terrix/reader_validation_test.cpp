// Both readers on good grids, on grids in the wrong form, and on every kind of malformed grid:
// each fault is reported with its own message, never a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "terrix/ascii_reader.h"
#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "support/ntv2_fixture.h"

namespace {

using namespace ntv2test;
using terrix::Msg;

terrix::GridStructure readBinary(const std::string& bytes) {
  terrix::MemorySource source(bytes.data(), bytes.size());
  return terrix::readBinaryStructure(source);
}

terrix::GridStructure readAscii(const std::string& bytes) {
  terrix::MemorySource source(bytes.data(), bytes.size());
  return terrix::readAsciiStructure(source);
}

template <typename Read>
std::optional<Msg> failureOf(Read read, const std::string& bytes) {
  try {
    read(bytes);
  } catch (const terrix::Error& e) {
    return e.id();
  }
  return std::nullopt;
}

void expectNested(const terrix::GridStructure& g) {
  ASSERT_EQ(g.subGrids.size(), 3u);
  EXPECT_EQ(g.subGrids[0].header.name.trimmed(), "PARENT");
  EXPECT_EQ(g.subGrids[1].parent, 0);
  EXPECT_EQ(g.subGrids[0].children, std::vector<int>{1});
  EXPECT_EQ(g.subGrids[2].parent, -1);
  EXPECT_EQ(g.subGrids[0].nodes.rows, 17);  // 47..55 N at 0.5°
  EXPECT_EQ(g.subGrids[0].nodes.cols, 21);  // 5..15 E at 0.5°
  EXPECT_EQ(g.subGrids[1].nodes.count(), 21 * 21);
  terrix::Extent e = g.extent(1);
  EXPECT_DOUBLE_EQ(e.south, 49);
  EXPECT_DOUBLE_EQ(e.north, 51);
  EXPECT_DOUBLE_EQ(e.east, 10);
  EXPECT_DOUBLE_EQ(e.west, 8);
  terrix::Extent env = g.envelope();
  EXPECT_DOUBLE_EQ(env.south, 47);
  EXPECT_DOUBLE_EQ(env.north, 55);
  EXPECT_DOUBLE_EQ(env.east, 22);
  EXPECT_DOUBLE_EQ(env.west, 5);
  EXPECT_DOUBLE_EQ(g.overview.majorF, 6377397.155);
  EXPECT_EQ(g.overview.systemT.trimmed(), "ETRS89");
}

TEST(ReaderValidation, ReadsNestedGridInEveryForm) {
  TestGrid grid = nestedGrid();
  auto little = readBinary(toBinary(grid));
  EXPECT_EQ(little.byteOrder, terrix::ByteOrder::Little);
  expectNested(little);
  auto big = readBinary(toBinary(grid, true));
  EXPECT_EQ(big.byteOrder, terrix::ByteOrder::Big);
  expectNested(big);
  expectNested(readAscii(toAscii(grid)));
  expectNested(readAscii(toAscii(grid, "\n")));
}

TEST(ReaderValidation, EachFormFailsWhenReadAsTheOther) {
  TestGrid grid = nestedGrid();
  EXPECT_EQ(failureOf(readBinary, toAscii(grid)), Msg::BinaryLooksAscii);
  EXPECT_EQ(failureOf(readBinary, toAscii(grid, "\n")), Msg::BinaryLooksAscii);
  EXPECT_EQ(failureOf(readAscii, toBinary(grid)), Msg::AsciiBinaryData);
  EXPECT_EQ(failureOf(readAscii, toBinary(grid, true)), Msg::AsciiBinaryData);
}

TEST(ReaderValidation, AcceptsOlderVariantsOfRealFiles) {
  TestGrid grid = nestedGrid();
  // Files without the END record, and files that name SYSTEM_F/SYSTEM_T DATUM_F/DATUM_T.
  grid.withEnd = false;
  EXPECT_EQ(readBinary(toBinary(grid)).subGrids.size(), 3u);
  EXPECT_EQ(readAscii(toAscii(grid)).subGrids.size(), 3u);
  std::string bytes = toBinary(nestedGrid());
  bytes.replace(5 * 16, 8, "DATUM_F ");
  bytes.replace(6 * 16, 8, "DATUM_T ");
  auto g = readBinary(bytes);
  EXPECT_TRUE(g.overview.datumLabels);
  EXPECT_EQ(g.overview.systemF.trimmed(), "DHDN90");
  // Other GS_TYPE units scale bounds and increments.
  TestGrid minutes = nestedGrid();
  minutes.gsType = "MINUTES";
  for (auto& s : minutes.subGrids)
    for (double* v : {&s.sLat, &s.nLat, &s.eLong, &s.wLong, &s.latInc, &s.longInc}) *v /= 60;
  auto m = readBinary(toBinary(minutes));
  EXPECT_DOUBLE_EQ(m.unitsPerDegree, 60);
  EXPECT_DOUBLE_EQ(m.extent(1).east, 10);
}

struct HeaderFault {
  const char* what;
  std::function<void(TestGrid&)> mutate;
  Msg expected;
};

// Faults of the header values, the same in both forms.
TEST(ReaderValidation, HeaderFaultsAreReportedInBothForms) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const HeaderFault faults[] = {
      {"NUM_OREC not 11", [](TestGrid& g) { g.numOrec = 12; }, Msg::NumOrecInvalid},
      {"NUM_SREC not 11", [](TestGrid& g) { g.numSrec = 10; }, Msg::NumSrecInvalid},
      {"NUM_FILE zero", [](TestGrid& g) { g.numFile = 0; }, Msg::NumFileInvalid},
      {"unsupported GS_TYPE", [](TestGrid& g) { g.gsType = "RADIANS"; }, Msg::UnsupportedGsType},
      {"S_LAT not below N_LAT", [](TestGrid& g) { std::swap(g.subGrids[1].sLat, g.subGrids[1].nLat); }, Msg::LatOrder},
      {"E_LONG not below W_LONG", [](TestGrid& g) { g.subGrids[0].eLong = g.subGrids[0].wLong; }, Msg::LongOrder},
      {"LAT_INC zero", [](TestGrid& g) { g.subGrids[2].latInc = 0; }, Msg::IncrementNotPositive},
      {"LONG_INC negative", [](TestGrid& g) { g.subGrids[2].longInc = -900; }, Msg::IncrementNotPositive},
      {"bound not a number", [nan](TestGrid& g) { g.subGrids[1].nLat = nan; }, Msg::NotFinite},
      {"span not a multiple", [](TestGrid& g) { g.subGrids[0].nLat += 700; }, Msg::SpanNotMultiple},
      {"GS_COUNT off by one", [](TestGrid& g) { g.subGrids[1].gsCount = 440; }, Msg::GsCountMismatch},
      {"PARENT names nothing", [](TestGrid& g) { g.subGrids[1].parent = "NOBODY"; }, Msg::ParentMissing},
      {"PARENT loop",
       [](TestGrid& g) {
         g.subGrids[0].parent = "CHILD";
       },
       Msg::ParentLoop},
      {"PARENT is itself", [](TestGrid& g) { g.subGrids[2].parent = "ISLAND"; }, Msg::ParentLoop},
  };
  for (const HeaderFault& f : faults) {
    TestGrid grid = nestedGrid();
    f.mutate(grid);
    EXPECT_EQ(failureOf(readBinary, toBinary(grid)), f.expected) << "binary: " << f.what;
    EXPECT_EQ(failureOf(readBinary, toBinary(grid, true)), f.expected) << "big-endian: " << f.what;
    EXPECT_EQ(failureOf(readAscii, toAscii(grid)), f.expected) << "ASCII: " << f.what;
  }
}

// Faults of the binary layout: sizes, record names, the END record.
TEST(ReaderValidation, BinaryLayoutFaults) {
  const std::string good = toBinary(nestedGrid());
  const size_t firstSub = 11 * 16;
  const size_t firstNodes = firstSub + 11 * 16;
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<Msg> expected;
  };
  auto with = [&](size_t at, const std::string& text) {
    std::string b = good;
    b.replace(at, text.size(), text);
    return b;
  };
  TestGrid fewer = nestedGrid();
  fewer.numFile = 4;
  TestGrid more = nestedGrid();
  more.numFile = 2;
  const Case cases[] = {
      {"empty file", "", Msg::FileEmpty},
      {"not NTv2 at all", "GIF89a" + std::string(400, 'x'), Msg::NotNtv2},
      {"cut after the first record's name", good.substr(0, 8), Msg::TruncatedOverview},
      {"cut inside the first record's count", good.substr(0, 10), Msg::TruncatedOverview},
      {"a text after the first record's name", "NUM_OREC 1", Msg::NotNtv2},
      {"cut after the first record's count", good.substr(0, 12), Msg::TruncatedOverview},
      {"cut inside the overview", good.substr(0, 100), Msg::TruncatedOverview},
      {"cut inside a sub-grid header", good.substr(0, firstSub + 50), Msg::TruncatedSubGridHeader},
      {"cut inside the nodes", good.substr(0, firstNodes + 1000), Msg::TruncatedNodes},
      {"cut before END", good.substr(0, good.size() - 16), std::nullopt},
      {"cut inside END's name", good.substr(0, good.size() - 15), Msg::TruncatedEnd},
      {"cut inside END", good.substr(0, good.size() - 5), Msg::TruncatedEnd},
      {"cut inside a misnamed END", with(good.size() - 16, "FIN     ").substr(0, good.size() - 14), Msg::EndMissing},
      {"overview record misnamed", with(3 * 16, "GS_TYPO "), Msg::OverviewRecordName},
      {"sub-grid record misnamed", with(firstSub + 4 * 16, "SOUTH   "), Msg::SubGridRecordName},
      {"NUM_FILE larger than the sub-grids", toBinary(fewer), Msg::FewerSubGrids},
      {"NUM_FILE smaller than the sub-grids", toBinary(more), Msg::EndMissing},
      {"END replaced", with(good.size() - 16, "FIN     "), Msg::EndMissing},
      {"data after END", good + std::string(32, '\0'), Msg::DataAfterEnd},
      {"NUM_OREC neither order", with(8, std::string("\x07\x00\x00\x01", 4)), Msg::NumOrecInvalid},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(readBinary, c.bytes), c.expected) << c.what;
}

// Faults of the ASCII text: every line says where it went wrong.
TEST(ReaderValidation, AsciiTextFaults) {
  const std::string good = toAscii(nestedGrid(), "\n");
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string b = good;
    auto at = b.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    b.replace(at, from.size(), to);
    return b;
  };
  // The first node line of the first sub-grid follows "GS_COUNT 357".
  auto firstNode = good.find('\n', good.find("GS_COUNT 357")) + 1;
  auto firstNodeEnd = good.find('\n', firstNode);
  std::string nodeLine = good.substr(firstNode, firstNodeEnd - firstNode);
  struct Case {
    const char* what;
    std::string bytes;
    std::optional<Msg> expected;
  };
  const Case cases[] = {
      {"record missing", replaced("VERSION  NTv2.0\n", ""), Msg::AsciiExpectedRecord},
      {"record misspelt", replaced("MAJOR_F", "MAJORF "), Msg::AsciiExpectedRecord},
      {"count not a number", replaced("NUM_FILE 3", "NUM_FILE three"), Msg::AsciiBadNumber},
      {"count with decimals", replaced("NUM_FILE 3", "NUM_FILE 3.0"), Msg::AsciiBadNumber},
      {"bound not a number", replaced("S_LAT    169200", "S_LAT    16x9200"), Msg::AsciiBadNumber},
      {"text longer than 8", replaced("SUB_NAME PARENT", "SUB_NAME PARENTGRID"), Msg::AsciiTextTooLong},
      {"node line with three numbers", replaced(nodeLine + "\n", nodeLine.substr(0, nodeLine.rfind(' ')) + "\n"),
       Msg::AsciiNodeLine},
      {"node line with five numbers", replaced(nodeLine + "\n", nodeLine + " 1\n"), Msg::AsciiNodeLine},
      {"node with a comma", replaced(nodeLine + "\n", "0,5 1 2 3\n"), Msg::AsciiNodeLine},
      {"file ends in the nodes", good.substr(0, firstNodeEnd + 1), Msg::AsciiEndOfFile},
      {"file ends in a header", good.substr(0, good.find("LAT_INC")), Msg::AsciiEndOfFile},
      {"data after END", good + "SUB_NAME EXTRA\n", Msg::AsciiDataAfterEnd},
      {"more sub-grids than NUM_FILE", replaced("NUM_FILE 3", "NUM_FILE 2"), Msg::AsciiExtraSubGrid},
      {"fewer sub-grids than NUM_FILE", replaced("NUM_FILE 3", "NUM_FILE 4"), Msg::AsciiSubGridCount},
      {"binary bytes in a record", replaced("VERSION  NTv2.0", std::string("VERSION  NT\0v2", 14)),
       Msg::AsciiBinaryData},
      {"a line without end", std::string(10000, 'N'), Msg::AsciiLineTooLong},
      {"tabs, blanks and blank lines",
       replaced("NUM_SREC 11\n", "\n\n   NUM_SREC\t \t11   \n\n") + "\n\n", std::nullopt},
      {"a leading plus", replaced("NUM_SREC 11", "NUM_SREC +11"), std::nullopt},
      {"a UTF-8 byte order mark", "\xEF\xBB\xBF" + good, std::nullopt},
      {"a byte order mark later on", replaced("NUM_SREC", "\xEF\xBB\xBFNUM_SREC"), Msg::AsciiExpectedRecord},
  };
  for (const Case& c : cases) EXPECT_EQ(failureOf(readAscii, c.bytes), c.expected) << c.what;
}

TEST(ReaderValidation, ErrorTextsNameTheLine) {
  std::string bytes = toAscii(nestedGrid(), "\n");
  bytes.replace(bytes.find("NUM_FILE 3"), 10, "NUM_FILE x");
  try {
    readAscii(bytes);
    FAIL() << "accepted a bad count";
  } catch (const terrix::Error& e) {
    EXPECT_EQ(terrix::messageText(e.id(), e.args(), terrix::Language::English),
              "Line 3: the value of NUM_FILE (\"x\") is not a valid number.");
    EXPECT_EQ(terrix::messageText(e.id(), e.args(), terrix::Language::German),
              "Zeile 3: der Wert von NUM_FILE (\"x\") ist keine gültige Zahl.");
  }
}

}  // namespace
