// Transformation through a grid file: the forward shift agrees with PROJ's hgridshift on real and
// synthetic grids, children serve their area, borders count as inside, and points outside fail;
// where top-level sub-grids overlap the denser serves, and an empty PARENT marks a top-level one.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "terrix/grid_file.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

bool transform(double lon, double lat, double& lonOut, double& latOut) {
  return coordtrans4(lon, lat, 6, 208, &lonOut, &latOut, 6, 209, 0) != 0;
}

class Transform : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    ASSERT_TRUE(setntvpolyvalid(1));
  }
  void TearDown() override { setntvbinaryfile(nullptr); }

  // Compares coordtrans4 with cct at the points: the same result to 1e-9 degrees inside, a
  // failure of both outside.
  void compareWithProj(const std::string& grid, const std::vector<std::array<double, 2>>& points) {
    ASSERT_TRUE(setntvbinaryfile(grid.c_str())) << lastError();
    auto proj = cctShift(grid, points);
    ASSERT_EQ(proj.size(), points.size()) << grid;
    int inside = 0;
    for (size_t k = 0; k < points.size(); ++k) {
      double lon = 0, lat = 0;
      bool ok = transform(points[k][0], points[k][1], lon, lat);
      bool projOk = !std::isnan(proj[k][0]);
      ASSERT_EQ(ok, projOk) << grid << " at " << points[k][0] << " " << points[k][1] << ": " << lastError();
      if (!ok) continue;
      ++inside;
      EXPECT_NEAR(lon, proj[k][0], 1e-9) << grid << " at " << points[k][0] << " " << points[k][1];
      EXPECT_NEAR(lat, proj[k][1], 1e-9) << grid << " at " << points[k][0] << " " << points[k][1];
    }
    EXPECT_GT(inside, 0) << grid;
  }

  TempDir dir;
};

// Random points inside the envelope, a ring of points just outside it, and the nodes themselves.
std::vector<std::array<double, 2>> samplePoints(const double extent[4], double step, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.0001, 0.9999);
  const double south = extent[0], north = extent[1], east = extent[2], west = extent[3];
  std::vector<std::array<double, 2>> points;
  for (int i = 0; i < 300; ++i) points.push_back({west + (east - west) * u(rng), south + (north - south) * u(rng)});
  for (int i = 0; i < 20; ++i) {
    double f = u(rng);
    points.push_back({west - step * 0.7, south + (north - south) * f});
    points.push_back({east + step * 0.7, south + (north - south) * f});
    points.push_back({west + (east - west) * f, south - step * 0.7});
    points.push_back({west + (east - west) * f, north + step * 0.7});
  }
  for (int i = 1; i < 10; ++i) points.push_back({west + step * i, south + step * i});
  return points;
}

TEST_F(Transform, RealGridsAgreeWithProj) {
  auto grids = realGrids();
  if (grids.empty()) GTEST_SKIP() << "proj-data is not installed";
  unsigned seed = 7;
  for (const std::string& grid : grids) {
    double records[6], extent[4];
    uint16_t n = 0;
    ASSERT_TRUE(getntvgridarray(grid.c_str(), 0, 0, records, extent, 0, 1, &n));
    compareWithProj(grid, samplePoints(extent, records[5], seed++));
  }
}

TEST_F(Transform, NestedGridsAgreeWithProjInEveryByteOrder) {
  for (bool big : {false, true}) {
    std::string path = dir.file(big ? "be.gsb" : "le.gsb");
    writeFile(path, toBinary(nestedGrid(), big));
    const double envelope[4] = {47, 55, 22, 5};
    auto points = samplePoints(envelope, 0.5, big ? 11 : 12);
    // Inside the child, on its borders, in the gap between PARENT and ISLAND, inside ISLAND.
    for (double lon : {8.0, 8.05, 9.0, 9.95, 10.0}) points.push_back({lon, 50.0});
    for (double lat : {49.0, 49.05, 50.0, 51.0}) points.push_back({9.0, lat});
    points.push_back({17.5, 50});
    points.push_back({21.3, 47.6});
    compareWithProj(path, points);
  }
}

TEST_F(Transform, ChildrenServeTheirAreaAndTheFieldIsReproduced) {
  std::string path = dir.file("nested.gsb");
  writeFile(path, toBinary(nestedGrid()));
  ASSERT_TRUE(setntvbinaryfile(path.c_str()));
  // smoothShift is bilinear in lon and lat, so interpolation gives it back up to the float32
  // rounding of the nodes; the child adds 0.25" in latitude and −0.125" (positive west) in longitude.
  struct Case {
    double lon, lat;
    bool child;
  };
  const Case cases[] = {{9.123, 50.456, true}, {8.0, 49.0, true},   {10.0, 51.0, true},
                        {7.5, 50.0, false},    {12.77, 53.1, false}, {21.0, 47.5, false}};
  for (const Case& c : cases) {
    auto v = smoothShift(c.lon, c.lat);
    double dLat = v[0] + (c.child ? 0.25 : 0), dLonWest = v[1] - (c.child ? 0.125 : 0);
    double lon = 0, lat = 0;
    ASSERT_TRUE(transform(c.lon, c.lat, lon, lat)) << c.lon << " " << c.lat;
    EXPECT_NEAR((lat - c.lat) * 3600, dLat, 2e-5) << c.lon << " " << c.lat;
    EXPECT_NEAR((lon - c.lon) * 3600, -dLonWest, 2e-5) << c.lon << " " << c.lat;
  }
}

TEST_F(Transform, AChildReachingBeyondItsParentServesItsWholeArea) {
  TestGrid grid;
  grid.subGrids.push_back(makeSubGrid("BIG", "NONE", 5, 10, 47, 50, 1800, 1800, smoothShift));
  grid.subGrids.push_back(makeSubGrid("SPILL", "BIG", 9, 12, 48, 49, 900, 900, [](double lon, double lat) {
    auto v = smoothShift(lon, lat);
    return std::array<float, 2>{v[0] + 0.25f, v[1]};
  }));
  std::string path = dir.file("spill.gsb");
  writeFile(path, toBinary(grid));
  ASSERT_TRUE(setntvbinaryfile(path.c_str()));
  struct Case {
    double lon, lat;
    bool valid, child;
  };
  const Case cases[] = {{9.5, 48.5, true, true},  {11.0, 48.5, true, true},  {12.0, 49.0, true, true},
                        {7.0, 48.0, true, false}, {10.0, 47.5, true, false}, {11.0, 47.5, false, false},
                        {12.1, 48.5, false, false}};
  for (const Case& c : cases) {
    double lon = 0, lat = 0;
    ASSERT_EQ(transform(c.lon, c.lat, lon, lat), c.valid) << c.lon << " " << c.lat;
    if (!c.valid) continue;
    auto v = smoothShift(c.lon, c.lat);
    EXPECT_NEAR((lat - c.lat) * 3600, v[0] + (c.child ? 0.25 : 0), 2e-5) << c.lon << " " << c.lat;
    EXPECT_NEAR((lon - c.lon) * 3600, -v[1], 2e-5) << c.lon << " " << c.lat;
  }
}

// Shifts of their own for each sub-grid, so that the result shows which one served a point.
ShiftFunction shiftedBy(float dLat, float dLonWest) {
  return [=](double lon, double lat) {
    auto v = smoothShift(lon, lat);
    return std::array<float, 2>{v[0] + dLat, v[1] + dLonWest};
  };
}

TEST_F(Transform, AtSubGridBordersTheSameSubGridServesAsInProj) {
  // Two children side by side, the second denser, sharing the border at 10 E.
  TestGrid grid;
  grid.subGrids.push_back(makeSubGrid("PARENT", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift));
  grid.subGrids.push_back(makeSubGrid("WEST", "PARENT", 8, 10, 49, 51, 360, 360, shiftedBy(0.25f, -0.125f)));
  grid.subGrids.push_back(makeSubGrid("EAST", "PARENT", 10, 12, 49, 51, 180, 180, shiftedBy(-0.5f, 0.375f)));
  const std::string path = dir.file("borders.gsb");
  writeFile(path, toBinary(grid));
  // Points on each border and at fractions of the sub-grid's widening, (lat inc + lon inc) / 100000,
  // inside and outside it, along the sides and at the corners.
  std::vector<std::array<double, 2>> points;
  for (const TestSubGrid& s : grid.subGrids) {
    const double w = (s.latInc + s.longInc) * 1e-5 / 3600;
    const double south = s.sLat / 3600, north = s.nLat / 3600, east = -s.eLong / 3600, west = -s.wLong / 3600;
    const double midLat = (south + north) / 2 + 0.013, midLon = (east + west) / 2 + 0.017;
    for (double f : {-3.0, -1.01, -0.99, -0.5, 0.0, 0.5, 0.99, 1.01, 3.0}) {
      points.push_back({west - f * w, midLat});
      points.push_back({east + f * w, midLat});
      points.push_back({midLon, south - f * w});
      points.push_back({midLon, north + f * w});
      points.push_back({west - f * w, south - f * w});
      points.push_back({east + f * w, north + f * w});
    }
  }
  compareWithProj(path, points);
  // On the shared border the first child in file order serves, not the denser one.
  terrix::GridFile file(path);
  EXPECT_EQ(file.subGridAt(10.0, 50.0), 1);
  EXPECT_EQ(file.subGridAt(10.0 + 0.9 * 720e-5 / 3600, 50.0), 1);
  EXPECT_EQ(file.subGridAt(10.0 + 1.1 * 720e-5 / 3600, 50.0), 2);
}

TEST_F(Transform, AGridAcrossTheAntimeridianServesPointsGivenOnEitherSide) {
  // One grid stored east of 180 E, one west of 180 W; a point named on the other side of the
  // antimeridian is the same point and takes the shift of the node there.
  struct Case {
    double west, east;   // of the grid, east-positive degrees as stored
    double lon, gridLon;  // the point as given and as the grid counts it
    bool inside;
  };
  const Case cases[] = {{170, 190, -175, 185, true},  {170, 190, 175, 175, true},  {170, 190, -169.9, 190.1, false},
                        {-190, -170, 175, -185, true}, {-190, -170, -175, -175, true}, {-190, -170, 169.9, -190.1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.west) + " " + std::to_string(c.lon));
    TestGrid grid;
    grid.subGrids.push_back(makeSubGrid("WRAP", "NONE", c.west, c.east, -20, -10, 1800, 1800, smoothShift));
    const std::string path = dir.file("wrap.gsb");
    writeFile(path, toBinary(grid));
    ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
    double lon = 0, lat = 0;
    ASSERT_EQ(transform(c.lon, -15.25, lon, lat), c.inside);
    if (!c.inside) continue;
    auto v = smoothShift(c.gridLon, -15.25);
    EXPECT_NEAR((lat + 15.25) * 3600, v[0], 2e-5);
    EXPECT_NEAR((lon - c.lon) * 3600, -v[1], 2e-5);
  }
}

TEST_F(Transform, MinutesAndDegreesGiveTheShiftsOfSeconds) {
  std::string seconds = dir.file("seconds.gsb");
  writeFile(seconds, toBinary(nestedGrid()));
  const double envelope[4] = {47, 55, 22, 5};
  auto points = samplePoints(envelope, 0.5, 5);
  std::vector<std::array<double, 2>> expected;
  std::vector<bool> valid;
  ASSERT_TRUE(setntvbinaryfile(seconds.c_str()));
  for (const auto& p : points) {
    double lon = 0, lat = 0;
    valid.push_back(transform(p[0], p[1], lon, lat));
    expected.push_back({lon, lat});
  }
  for (auto [unit, perSecond] : {std::pair{"MINUTES", 1.0 / 60}, {"DEGREES", 1.0 / 3600}}) {
    TestGrid g = nestedGrid();
    g.gsType = unit;
    for (auto& s : g.subGrids) {
      for (double* v : {&s.sLat, &s.nLat, &s.eLong, &s.wLong, &s.latInc, &s.longInc}) *v *= perSecond;
      for (auto& n : s.nodes)
        for (float& v : n) v = static_cast<float>(v * perSecond);
    }
    std::string path = dir.file(std::string(unit) + ".gsb");
    writeFile(path, toBinary(g, true));
    double records[18], extent[4];
    uint16_t n = 0;
    ASSERT_TRUE(getntvgridarray(path.c_str(), 0, 0, records, extent, 0, 3, &n)) << lastError();
    const double sub[18] = {47, 55, 15, 5, 0.5, 0.5, 49, 51, 10, 8, 0.1, 0.1, 47, 48, 22, 20, 0.25, 0.25};
    for (int i = 0; i < 18; ++i) EXPECT_NEAR(records[i], sub[i], 1e-12) << unit << " " << i;
    ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
    for (size_t k = 0; k < points.size(); ++k) {
      double lon = 0, lat = 0;
      ASSERT_EQ(transform(points[k][0], points[k][1], lon, lat), valid[k]) << unit << " " << k;
      if (!valid[k]) continue;
      // The nodes in the coarser unit carry float32 rounding of their own: 1e-7 of a few seconds.
      EXPECT_NEAR(lon, expected[k][0], 1e-9) << unit << " " << k;
      EXPECT_NEAR(lat, expected[k][1], 1e-9) << unit << " " << k;
    }
  }
}

TEST_F(Transform, BordersAreInsideAndTheRestFailsWithAReason) {
  std::string path = dir.file("nested.gsb");
  writeFile(path, toBinary(nestedGrid()));
  double lon = 0, lat = 0;
  EXPECT_FALSE(transform(9, 50, lon, lat));
  EXPECT_EQ(lastError(), "No binary grid file is selected for the transformation.");
  ASSERT_TRUE(setntvbinaryfile(path.c_str()));
  // A sub-grid reaches a hundred-thousandth of its two increments added up beyond its borders:
  // 1e-5 degrees for PARENT's 0.5-degree cells.
  for (auto [x, y] : {std::pair{5.0, 47.0}, {15.0, 55.0}, {5.0, 55.0}, {15.0, 47.0}, {20.0, 48.0}, {22.0, 47.0},
                      {4.9999901, 50.0}, {15.0000099, 50.0}, {10.0, 55.0000099}})
    EXPECT_TRUE(transform(x, y, lon, lat)) << x << " " << y;
  for (auto [x, y] : {std::pair{4.9999899, 50.0}, {15.0000101, 50.0}, {10.0, 55.0000101}, {NAN, 50.0},
                      {17.5, 50.0}}) {
    EXPECT_FALSE(transform(x, y, lon, lat)) << x << " " << y;
  }
  EXPECT_EQ(lastError(), "The point (longitude 17.5, latitude 50) lies outside every sub-grid of the grid file.");
  EXPECT_FALSE(coordtrans4(9, 50, 6, 209, &lon, &lat, 6, 208, 0));
  EXPECT_EQ(lastError(),
            "The transformation from system 6/209 to 6/208 (extra 0) is not supported; supported is 6/208 to 6/209 with "
            "extra 0.");
  ASSERT_TRUE(setntvbinaryfile(nullptr));
  EXPECT_FALSE(transform(9, 50, lon, lat));
  // A file that cannot be used releases the one selected before.
  ASSERT_TRUE(setntvbinaryfile(path.c_str()));
  EXPECT_FALSE(setntvbinaryfile(dir.file("missing.gsb").c_str()));
  EXPECT_FALSE(transform(9, 50, lon, lat));
  EXPECT_EQ(lastError(), "No binary grid file is selected for the transformation.");
}

TEST_F(Transform, GridsBeyondTheMemoryBudgetAreReadOnDemandWithTheSameResults) {
  std::string path = dir.file("nested.gsb");
  writeFile(path, toBinary(nestedGrid(), true));
  terrix::GridFile loaded(path);
  terrix::GridFile onDemand(path, 0);
  ASSERT_TRUE(loaded.inMemory(0));
  ASSERT_FALSE(onDemand.inMemory(0));
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> lon(4.5, 22.5), lat(46.5, 55.5);
  for (int i = 0; i < 2000; ++i) {
    double x = lon(rng), y = lat(rng);
    double a[2] = {}, b[2] = {};
    bool okA = loaded.shiftAt(x, y, a[0], a[1]);
    bool okB = onDemand.shiftAt(x, y, b[0], b[1]);
    ASSERT_EQ(okA, okB);
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(loaded.subGridAt(x, y), onDemand.subGridAt(x, y));
  }
}

// The same shift everywhere in a sub-grid, so that the latitude shift names the sub-grid that served.
ShiftFunction constant(float dLat) {
  return [=](double, double) { return std::array<float, 2>{dLat, 0.0f}; };
}

// The latitude shift in seconds that serves the point; NaN where the transformation fails.
double latitudeShift(double lon, double lat) {
  double lonOut = 0, latOut = 0;
  return transform(lon, lat, lonOut, latOut) ? (latOut - lat) * 3600 : NAN;
}

TEST_F(Transform, WhereTopLevelSubGridsOverlapTheDenserServesWhateverTheirOrder) {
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

TEST_F(Transform, AnEmptyParentFieldMarksATopLevelSubGrid) {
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
