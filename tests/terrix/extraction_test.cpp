// Cutting an area out of a binary file: node-aligned cuts, parents, refusals, and results that
// GDAL lists and PROJ transforms with like the source.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "terrix/binary_reader.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;
namespace fs = std::filesystem;

// Fixture: each test starts from a freshly written big-endian copy of nestedGrid() at source, and
// a target path in the same temporary directory that does not exist yet.
class Extraction : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    // Language 2 yields the English messages that the refusal test compares word for word.
    ASSERT_TRUE(setlanguage(2));
    source = dir.file("nested.gsb");
    writeFile(source, toBinary(nestedGrid(), true));
    target = dir.file("cut.gsb");
  }
  TempDir dir;
  std::string source, target;
};

TEST_F(Extraction, CutsEachOverlappingSubGridToTheNodesCoveringTheArea) {
  // Arguments run west, east, south, north, so the area is 9.3..12.2 E by 50.2..52.7 N.
  ASSERT_TRUE(convntvbin2area(source.c_str(), target.c_str(), 9.3, 12.2, 50.2, 52.7)) << lastError();
  terrix::GridStructure g = readBinaryFile(target);
  // The source was written big-endian, and the cut keeps that byte order.
  EXPECT_EQ(g.byteOrder, terrix::ByteOrder::Big);
  ASSERT_EQ(g.subGrids.size(), 2u);  // ISLAND lies outside
  // PARENT at 0.5°: 9.3..12.2 widens to 9.0..12.5, 50.2..52.7 to 50.0..53.0.
  // CHILD at 0.1°: its part of the area is 9.3..10.0, 50.2..51.0, already on nodes.
  const double expected[2][4] = {{50.0, 53.0, 12.5, 9.0}, {50.2, 51.0, 10.0, 9.3}};
  for (int k = 0; k < 2; ++k) {
    // "NTv2:k:path" opens sub-grid k through GDAL's NTv2 driver, and the expected rows list south,
    // north, east and west per sub-grid in file order.
    GdalInfo info = gdalInfo("NTv2:" + std::to_string(k) + ":" + target);
    EXPECT_NEAR(info.south(), expected[k][0], 1e-9) << k;
    EXPECT_NEAR(info.north(), expected[k][1], 1e-9) << k;
    EXPECT_NEAR(info.east(), expected[k][2], 1e-9) << k;
    EXPECT_NEAR(info.west(), expected[k][3], 1e-9) << k;
  }
  EXPECT_EQ(g.subGrids[1].header.parent.trimmed(), "PARENT");
  EXPECT_EQ(g.overview.numFile, 2);
  // Every node keeps its value: the generator made each from its position.
  for (size_t k = 0; k < 2; ++k) {
    const auto& s = g.subGrids[k];
    std::vector<float> nodes(static_cast<size_t>(s.nodes.count()) * 4);
    terrix::FileSource file(target);
    // Reads every node of sub-grid s in one call, starting at index 0.
    terrix::readNodes(file, g, s, 0, s.nodes.count(), nodes.data());
    for (int64_t r = 0; r < s.nodes.rows; ++r) {
      for (int64_t c = 0; c < s.nodes.cols; ++c) {
        double lat = (s.header.sLat + r * s.header.latInc) / 3600;
        // Longitudes are stored positive-west, so the sign is flipped; column 0 lies at the
        // eastern border, and each further column steps one longInc west.
        double lon = -(s.header.eLong + c * s.header.longInc) / 3600;
        auto v = smoothShift(lon, lat);
        // For sub-grid 1 the expectation adds 0.25 and −0.125 to the two shifts that smoothShift
        // gives for that position.
        if (k == 1) v = {v[0] + 0.25f, v[1] - 0.125f};
        // Nodes are stored row-major with four floats each, and only the first two, the shifts,
        // are checked.
        size_t at = static_cast<size_t>(r * s.nodes.cols + c) * 4;
        ASSERT_EQ(nodes[at], v[0]) << k << " " << r << " " << c;
        ASSERT_EQ(nodes[at + 1], v[1]) << k << " " << r << " " << c;
      }
    }
  }
}

// An extent covering the whole source must reproduce it byte for byte; for the real grids every
// byte but the last 8 must match.
TEST_F(Extraction, TheWholeExtentGivesTheSameFile) {
  ASSERT_TRUE(convntvbin2area(source.c_str(), target.c_str(), 5, 22, 47, 55)) << lastError();
  EXPECT_EQ(readFile(target), readFile(source));
  for (const std::string& real : realGrids()) {
    double extent[4], records[6];
    uint16_t n = 0;
    // extent comes back as south, north, east, west, and the call below widens it by one degree on
    // each side.
    ASSERT_TRUE(getntvgridarray(real.c_str(), 0, 0, records, extent, 0, 1, &n));
    ASSERT_TRUE(convntvbin2area(real.c_str(), target.c_str(), extent[3] - 1, extent[2] + 1, extent[0] - 1,
                                extent[1] + 1))
        << lastError();
    std::string a = readFile(real), b = readFile(target);
    ASSERT_EQ(a.size(), b.size()) << real;
    EXPECT_EQ(a.compare(0, a.size() - 8, b, 0, b.size() - 8), 0) << real;
  }
}

// BIG spans 5..10 E at 0.5° and SPILL spans 9..12 E at 0.25°; the area 10.5..11.5 lies east of
// BIG's border at 10, so BIG drops out and SPILL loses its parent.
TEST_F(Extraction, AChildWhoseParentIsCutAwayBecomesTopLevel) {
  TestGrid grid;
  grid.subGrids.push_back(makeSubGrid("BIG", "NONE", 5, 10, 47, 50, 1800, 1800, smoothShift));
  grid.subGrids.push_back(makeSubGrid("SPILL", "BIG", 9, 12, 48, 49, 900, 900, smoothShift));
  writeFile(source, toBinary(grid));
  ASSERT_TRUE(convntvbin2area(source.c_str(), target.c_str(), 10.5, 11.5, 48.2, 48.8)) << lastError();
  terrix::GridStructure g = readBinaryFile(target);
  ASSERT_EQ(g.subGrids.size(), 1u);
  EXPECT_EQ(g.subGrids[0].header.name.trimmed(), "SPILL");
  EXPECT_EQ(g.subGrids[0].header.parent.trimmed(), "NONE");
  EXPECT_EQ(g.subGrids[0].nodes.rows, 5);  // 48.2..48.8 widens to the nodes 48.0, 48.25, …, 49.0
}

// The first four areas only touch the nested grid's outer edges (22 E, 5 E, 55 N) or fall in the
// gap between 15 and 20 E, so touching a border is not overlap; the last two are reversed or have
// zero height.
TEST_F(Extraction, AreasThatDoNotOverlapAreRefusedAndWriteNothing) {
  struct Case {
    double west, east, south, north;
    const char* error;
  };
  const Case cases[] = {
      {22, 30, 47, 55, "The area west 22, east 30, south 47, north 55 covers no sub-grid; no file was written."},
      {0, 5, 47, 55, "The area west 0, east 5, south 47, north 55 covers no sub-grid; no file was written."},
      {5, 15, 55, 60, "The area west 5, east 15, south 55, north 60 covers no sub-grid; no file was written."},
      {16, 19, 40, 60, "The area west 16, east 19, south 40, north 60 covers no sub-grid; no file was written."},
      {10, 5, 47, 55,
       "Invalid area: west 10, east 5, south 47, north 55 (west must be smaller than east, south smaller than north)."},
      {5, 10, 50, 50,
       "Invalid area: west 5, east 10, south 50, north 50 (west must be smaller than east, south smaller than north)."},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(convntvbin2area(source.c_str(), target.c_str(), c.west, c.east, c.south, c.north));
    EXPECT_EQ(lastError(), c.error);
    // A refusal must leave no target file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(target));
  }
  // A NaN border is refused as well, though its message is not checked here.
  EXPECT_FALSE(convntvbin2area(source.c_str(), target.c_str(), NAN, 10, 47, 50));
  // Naming the same path as source and target is refused, and afterwards the directory still holds
  // only the source file.
  EXPECT_FALSE(convntvbin2area(source.c_str(), source.c_str(), 5, 10, 47, 50));
  EXPECT_EQ(lastError(), "Source and target are the same file; the file was left unchanged.");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1);
}

TEST_F(Extraction, ProjTransformsWithTheCutLikeWithTheSource) {
  ASSERT_TRUE(convntvbin2area(source.c_str(), target.c_str(), 7.3, 12.2, 48.1, 52.7)) << lastError();
  std::vector<std::array<double, 2>> points;
  // A 12×12 lattice from 7.35..12.15 E and 48.15..52.65 N, kept just inside the cut area 7.3..12.2
  // by 48.1..52.7; for example, i = 11 gives 7.35 + 4.8 = 12.15.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) points.push_back({7.35 + 4.8 * i / 11, 48.15 + 4.5 * j / 11});
  auto before = cctShift(source, points);
  auto after = cctShift(target, points);
  ASSERT_EQ(before.size(), points.size());
  ASSERT_EQ(after.size(), points.size());
  for (size_t k = 0; k < points.size(); ++k) {
    // A NaN would mean PROJ found no grid for a point that the source covers.
    ASSERT_FALSE(std::isnan(after[k][0])) << k;
    EXPECT_NEAR(after[k][0], before[k][0], 1e-9) << k;
    EXPECT_NEAR(after[k][1], before[k][1], 1e-9) << k;
  }
}

}  // namespace
