#pragma once
// Shared by the drawing, colour, query and registry tests: a white memory canvas, a shapefile
// written into a test folder, the pixel a world point lands on by the painting's rule, and the
// eight canvas values a painting must leave as it found them.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/shapes_fixture.h"
#include "graphics/canvas/test_surface.h"
#include "graphics/shapefile/shape_handle.h"
#include "shp_writer.h"
#include "support/temp_dir.h"

namespace maptest {

using shapetest::PAINTS;
using shapetest::Pixels;
using shapetest::Whole;
using shapetest::WHITE;

// The canvas values a painting saves, sets and restores.
struct Saved {
  double fx, fy;
  int32_t ox, oy, rx, ry;
  uint32_t fill, line;
  explicit Saved(const GRAPHICS& g)
      : fx(g._FFACTORX), fy(g._FFACTORY), ox(g._NOFFSETX), oy(g._NOFFSETY), rx(g._NORIGINX),
        ry(g._NORIGINY), fill(g._NFILLCOLOR), line(g._NLINECOLOR) {}
  bool operator==(const Saved& o) const {
    return fx == o.fx && fy == o.fy && ox == o.ox && oy == o.oy && rx == o.rx && ry == o.ry &&
           fill == o.fill && line == o.line;
  }
};

// The pixel column of world x in an area of width w at ax fitted to [xmin, xmax] (and the same
// for rows): whole(x * f) - whole(xmin * f) + ax with f = (w - 1) / (xmax - xmin).
inline int Column(double x, double xmin, double xmax, int w, int ax = 0) {
  const double f = (w - 1.0) / (xmax - xmin);
  return Whole(x * f) - Whole(xmin * f) + ax;
}

// A memory canvas cleared to white, with the file written as `name`.shp in a test folder.
struct Map {
  explicit Map(const shptest::File& file, int w = 101, int h = 101, const std::string& name = "map")
      : surface(2, w, h), canvas(&surface) {
    surface.clear(WHITE);
    path = dir.file(name + ".shp");
    shptest::write(path, file);
  }
  SHAPEFILE* file(const std::string& name) {
    return canvas._OSHAPEHANDLE == nullptr
               ? nullptr
               : static_cast<SHAPEHANDLE*>(canvas._OSHAPEHANDLE)->FIND(name);
  }
  // Paints under the name and checks that the eight canvas values are back afterwards.
  bool paint(const std::string& name = "MAP") {
    const Saved before(canvas);
    canvas.PAINTSHAPEFIGURES(name);
    EXPECT_TRUE(Saved(canvas) == before) << "the painting changed the canvas's values";
    return canvas._LSHAPEPAINTED;
  }
  Pixels painted() const { return PAINTEDPIXELS(surface, WHITE); }

  tsmtest::TempDir dir;
  std::string path;
  TESTSURFACE surface;
  GRAPHICS canvas;
};

inline std::vector<shptest::XY> Square(double x, double y, double s) {
  return {{x, y}, {x, y + s}, {x + s, y + s}, {x + s, y}, {x, y}};
}

}  // namespace maptest
