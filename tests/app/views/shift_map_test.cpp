// The lattice of the shift map, read from the picture drawn on a memory picture: over a small grid
// of two sub-grids with a gap between them and known shifts, every lattice point inside the grid
// has its marker and a vector in the direction input minus output, as long against a lattice step
// as its shift against the file's largest; a file without any shift gets markers only; a lattice
// point where the transformation fails (in the gap, the margin or beside the smaller sub-grid)
// gets neither.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "map_view_fixture.h"

namespace tsmtest {
namespace {

using ShiftMap = MapViews;

constexpr uint32_t kInk = 0x000000;  // markers and vectors; cells, outlines and ground are coloured
constexpr int kSize = 1000;          // the memory picture, square

// Where the map puts a point on the memory picture, by the rule of the drawing frame: the grid's
// extent widened by 1.5 % of each span, the bottom band (the close button's 20 pixels + 4 and
// the legend strip, 5 % of the height) below it, independent factors for the two axes.
struct MapPixels {
  MapPixels(double w, double e, double s, double n) {
    const double dx = (e - w) * 0.015, dy = (n - s) * 0.015;
    west = w - dx, east = e + dx, south = s - dy, north = n + dy;
    fx = kSize / (east - west);
    fy = (kSize - band) / (north - south);
  }
  double x(double lon) const { return (lon - west) * fx; }
  double y(double lat) const { return kSize - 1 - ((lat - south) * fy + band); }
  double west, east, south, north, fx, fy;
  int band = 24 + int(kSize * 0.05);
};

// Whether a pixel of the ink lies within r pixels (a square) of the point.
bool inkNear(const Picture& p, double x, double y, int r) {
  for (int j = int(std::lround(y)) - r; j <= int(std::lround(y)) + r; ++j)
    for (int i = int(std::lround(x)) - r; i <= int(std::lround(x)) + r; ++i)
      if (i >= 0 && j >= 0 && i < p.width && j < p.height && p.at(i, j) == kInk) return true;
  return false;
}

// Whether a pixel of the ink lies on the ring between two distances (in pixels) from the point.
bool inkAround(const Picture& p, double x, double y, double from, double to) {
  for (int j = int(y - to); j <= int(y + to) + 1; ++j)
    for (int i = int(x - to); i <= int(x + to) + 1; ++i) {
      const double d = std::hypot(i - x, j - y);
      if (d >= from && d <= to && i >= 0 && j >= 0 && i < p.width && j < p.height && p.at(i, j) == kInk) return true;
    }
  return false;
}

// Two sub-grids side by side with a gap of 2 degrees, the eastern one shorter: "WEST" 5-10 E,
// 47-55 N and "EAST" 12-15 E, 47-50 N. Each shifts every point by the same amount: north by
// dLat and east by dEast seconds.
struct Shifts {
  double dLat, dEast;
};
ntv2test::TestGrid twoSubGrids(Shifts west, Shifts east) {
  auto constant = [](Shifts s) {
    return [s](double, double) { return std::array<float, 2>{float(s.dLat), float(-s.dEast)}; };
  };
  ntv2test::TestGrid g;
  g.subGrids.push_back(ntv2test::makeSubGrid("WEST", "NONE", 5, 10, 47, 55, 1800, 1800, constant(west)));
  g.subGrids.push_back(ntv2test::makeSubGrid("EAST", "NONE", 12, 15, 47, 50, 1800, 1800, constant(east)));
  return g;
}

// The shifts that serve a lattice point; none outside both sub-grids.
std::optional<Shifts> servedBy(double lon, double lat, Shifts west, Shifts east) {
  if (lon >= 5 && lon <= 10 && lat >= 47 && lat <= 55) return west;
  if (lon >= 12 && lon <= 15 && lat >= 47 && lat <= 50) return east;
  return std::nullopt;
}

// The marker, a hollow circle of 6 points (8 pixels across on the memory picture), lies within this
// many pixels of its lattice point.
constexpr int kMarker = 6;

TEST_F(ShiftMap, VectorsRunFromEachPointAgainstItsShiftScaledToTheLargest) {
  // the western shifts half as large as the eastern ones, which are the file's largest; north twice
  // as much as east, so that no vector runs on along the line of another
  const Shifts west{1.0, 0.5}, east{2.0, 1.0};
  const double largest = std::hypot(east.dLat, east.dEast);
  CAWVIEW* v = start("SHIFT", write("two.gsb", twoSubGrids(west, east)));
  ASSERT_NE(v, nullptr);
  Picture p(*v, kSize, kSize);
  const MapPixels map(5, 15, 47, 55);
  const double stepX = (map.east - map.west) / 12, stepY = (map.north - map.south) / 12;
  int inside = 0, outside = 0;
  for (int a = 1; a <= 12; ++a) {
    for (int b = 1; b <= 12; ++b) {
      const double lon = map.west + (a - 0.5) * stepX, lat = map.south + (b - 0.5) * stepY;
      SCOPED_TRACE(::testing::Message() << "lattice point " << a << "/" << b << " at " << lon << " " << lat);
      const std::optional<Shifts> s = servedBy(lon, lat, west, east);
      if (!s) {
        ++outside;
        EXPECT_FALSE(inkNear(p, map.x(lon), map.y(lat), kMarker)) << "a marker or vector where the point fails";
        continue;
      }
      ++inside;
      // input minus output, one lattice step for a component as large as the largest shift
      const double lonEnd = lon - s->dEast / largest * stepX, latEnd = lat - s->dLat / largest * stepY;
      const double x0 = map.x(lon), y0 = map.y(lat), dx = map.x(lonEnd) - x0, dy = map.y(latEnd) - y0;
      ASSERT_GT(std::hypot(dx, dy), 2 * kMarker) << "the vectors must reach past the marker";
      EXPECT_TRUE(inkAround(p, x0, y0, 2.5, kMarker)) << "no marker";
      for (double f : {0.6, 0.8, 0.95}) EXPECT_TRUE(inkNear(p, x0 + f * dx, y0 + f * dy, 1)) << "the vector at " << f;
      EXPECT_FALSE(inkNear(p, x0 + 1.15 * dx, y0 + 1.15 * dy, 1)) << "the vector runs on past its end";
      for (double f : {0.6, 0.95})
        EXPECT_FALSE(inkNear(p, x0 - f * dx, y0 - f * dy, 1)) << "a vector the other way round, at " << f;
    }
  }
  EXPECT_EQ(inside, 6 * 12 + 4 * 5);
  EXPECT_EQ(outside, 144 - inside);
}

TEST_F(ShiftMap, AFileWithoutShiftsGetsMarkersOnly) {
  const Shifts none{0.0, 0.0};
  CAWVIEW* v = start("SHIFT", write("zero.gsb", twoSubGrids(none, none)));
  ASSERT_NE(v, nullptr);
  Picture p(*v, kSize, kSize);
  const MapPixels map(5, 15, 47, 55);
  const double stepX = (map.east - map.west) / 12, stepY = (map.north - map.south) / 12;
  int markers = 0;
  for (int a = 1; a <= 12; ++a) {
    for (int b = 1; b <= 12; ++b) {
      const double lon = map.west + (a - 0.5) * stepX, lat = map.south + (b - 0.5) * stepY;
      SCOPED_TRACE(::testing::Message() << "lattice point " << a << "/" << b << " at " << lon << " " << lat);
      const double x = map.x(lon), y = map.y(lat);
      const bool served = servedBy(lon, lat, none, none).has_value();
      EXPECT_EQ(inkAround(p, x, y, 2.5, kMarker), served) << "a marker only where the point is served";
      markers += served;
    }
  }
  EXPECT_EQ(markers, 6 * 12 + 4 * 5);
  // nothing black on the map but the markers
  int strays = 0;
  for (int y = 0; y < kSize - map.band; ++y) {
    for (int x = 0; x < kSize; ++x) {
      if (p.at(x, y) != kInk) continue;
      const double a = std::round((x / map.fx) / stepX + 0.5), b = std::round(((kSize - 1 - y - map.band) / map.fy) / stepY + 0.5);
      const double cx = map.x(map.west + (a - 0.5) * stepX), cy = map.y(map.south + (b - 0.5) * stepY);
      strays += std::hypot(x - cx, y - cy) > kMarker + 1.0;
    }
  }
  EXPECT_EQ(strays, 0) << "black pixels away from every marker: a vector drawn without a scale";
}

}  // namespace
}  // namespace tsmtest
