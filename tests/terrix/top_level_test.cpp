// Which sub-grid serves a point when the file has more than one top-level sub-grid: where two of
// them overlap the denser serves, whatever their order in the file; a PARENT field that is empty
// (blanks or NUL bytes) marks a top-level sub-grid as "NONE" does.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

class TopLevelSubGrids : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    ASSERT_TRUE(setntvpolyvalid(1));
  }
  void TearDown() override { setntvbinaryfile(nullptr); }

  // The latitude shift in seconds that serves the point; NaN where the transformation fails.
  static double latitudeShift(double lon, double lat) {
    double lonOut = 0, latOut = 0;
    if (coordtrans4(lon, lat, 6, 208, &lonOut, &latOut, 6, 209, 0) == 0) return NAN;
    return (latOut - lat) * 3600;
  }

  TempDir dir;
};

// The same shift everywhere in a sub-grid, so the result names the sub-grid that served.
ShiftFunction constant(float dLat) {
  return [=](double, double) { return std::array<float, 2>{dLat, 0.0f}; };
}

TEST_F(TopLevelSubGrids, WhereTheyOverlapTheDenserServesWhateverTheirOrder) {
  const TestSubGrid coarse = makeSubGrid("COARSE", "NONE", 5, 15, 47, 55, 1800, 1800, constant(1.0f));
  const TestSubGrid dense = makeSubGrid("DENSE", "NONE", 8, 12, 49, 51, 900, 900, constant(2.0f));
  struct Case {
    double lon, lat, shift;
  };
  const Case cases[] = {{10.0, 50.0, 2.0}, {8.3, 49.2, 2.0}, {11.9, 50.9, 2.0},  // both cover: the denser
                        {6.0, 48.0, 1.0},  {14.0, 54.0, 1.0}, {10.0, 52.0, 1.0}};  // the coarse alone
  for (bool denseFirst : {false, true}) {
    SCOPED_TRACE(denseFirst ? "the dense sub-grid first" : "the coarse sub-grid first");
    TestGrid grid;
    grid.subGrids = denseFirst ? std::vector<TestSubGrid>{dense, coarse} : std::vector<TestSubGrid>{coarse, dense};
    const std::string path = dir.file(denseFirst ? "dense_first.gsb" : "coarse_first.gsb");
    writeFile(path, toBinary(grid));
    ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
    for (const Case& c : cases) EXPECT_NEAR(latitudeShift(c.lon, c.lat), c.shift, 1e-6) << c.lon << " " << c.lat;
  }
}

TEST_F(TopLevelSubGrids, AnEmptyParentFieldMarksATopLevelSubGrid) {
  for (const std::string& empty : {std::string(8, ' '), std::string(8, '\0')}) {
    SCOPED_TRACE(empty[0] == ' ' ? "blanks" : "NUL bytes");
    TestGrid grid;
    grid.subGrids.push_back(makeSubGrid("TOP", empty, 5, 15, 47, 55, 1800, 1800, constant(1.0f)));
    grid.subGrids.push_back(makeSubGrid("CHILD", "TOP", 8, 10, 49, 51, 360, 360, constant(3.0f)));
    grid.subGrids.push_back(makeSubGrid("ISLAND", empty, 20, 22, 47, 48, 900, 900, constant(5.0f)));
    const std::string path = dir.file("empty_parent.gsb");
    writeFile(path, toBinary(grid));
    ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
    EXPECT_NEAR(latitudeShift(6.0, 48.0), 1.0, 1e-6);
    EXPECT_NEAR(latitudeShift(9.0, 50.0), 3.0, 1e-6);  // the child of the top-level sub-grid
    EXPECT_NEAR(latitudeShift(21.0, 47.5), 5.0, 1e-6);
    setntvbinaryfile(nullptr);
  }
}

}  // namespace
