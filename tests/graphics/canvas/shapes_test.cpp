// Area shapes: rectangles by corner and size or by two corners, rounded rectangles, ellipses and
// their parts, polygons, and the pen and fill rules they share (fill codes, hatch and pattern
// tiles, the background behind hatch lines and pen gaps).
#include "graphics/canvas/object_polygon.h"
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class AreaShapes : public CANVASTEST {};

// The device columns and rows a rectangle covers: both corners converted as points.
struct Corners {
  int x1, y1, x2, y2;
};
Corners CornersOf(double fx, double fy, int ox, int oy, double x, double y, double w, double h,
                  int anchor) {
  double dx, dy;
  AnchorOffset(anchor, w, h, dx, dy);
  const double l = x - dx, b = y - dy;
  return {Whole(l * fx) + ox, Whole(b * fy) + oy, Whole((l + w) * fx) + ox,
          Whole((b + h) * fy) + oy};
}

TEST_F(AreaShapes, RectanglesCoverTheColumnsAndRowsOfBothCorners) {
  struct Case {
    double fx, fy;
    int ox, oy;
    double x, y, w, h;
    int anchor;
  } cases[] = {
      {1, 1, 0, 0, 10, 10, 5, 5, 0},        // the platform gets (10, 9, 16, 15)
      {2, 3, 5, 7, 4, 2, 6, 5, 0},          // scaled and moved
      {0.5, 0.5, 3, 3, 3, 5, 7, 9, 0},      // halves round away from zero
      {1, 1, 0, 0, 30, 30, 6, 4, 1},  {1, 1, 0, 0, 30, 30, 6, 4, 2},  {1, 1, 0, 0, 30, 30, 6, 4, 3},
      {1, 1, 0, 0, 30, 30, 6, 4, 4},  {1, 1, 0, 0, 30, 30, 6, 4, 5},  {1, 1, 0, 0, 30, 30, 6, 4, 6},
      {1, 1, 0, 0, 30, 30, 7, 5, 7},  {1, 1, 0, 0, 30, 30, 6, 4, 8},  {1, 1, 0, 0, 30, 30, 6, 4, 9},
      {1, 1, 0, 0, 30, 30, 7, 5, 10}, {1, 1, 0, 0, 30, 30, 6, 4, 99},
      {2, 2, 1, 1, 15, 15, 3, 2, 10},       // anchored in world units before the transform
  };
  for (const Case& c : cases) {
    for (int fill = 0; fill <= 1; ++fill) {
      SCOPED_TRACE(testing::Message() << "rectangle " << c.x << "," << c.y << " " << c.w << "x"
                                      << c.h << " factors " << c.fx << "," << c.fy << " anchor "
                                      << c.anchor << " fill " << fill);
      TESTSURFACE s(2, 60, 60);
      s.clear(UNDER);
      GRAPHICS g(&s);
      g.SETWORLDSYSTEM(c.fx, c.fy).SETWORLDORIGIN(c.ox, c.oy).SETFILLCOLOR(12);
      PAINTS(s, g, [&] { g.PAINTRECTANGLE(c.x, c.y, c.w, c.h, fill, c.anchor); });
      const Corners k = CornersOf(c.fx, c.fy, c.ox, c.oy, c.x, c.y, c.w, c.h, c.anchor);
      EXPECT_EQ(PixelsOf(s, BLACK, 60, 60), Outline(k.x1, k.y1, k.x2, k.y2));
      const Pixels inside = Block(k.x1 + 1, k.y1 + 1, k.x2 - 1, k.y2 - 1);
      EXPECT_EQ(PixelsOf(s, RED, 60, 60), fill == 1 ? inside : Pixels{});
      EXPECT_EQ(PAINTEDPIXELS(s, UNDER),
                fill == 1 ? Block(k.x1, k.y1, k.x2, k.y2) : Outline(k.x1, k.y1, k.x2, k.y2));
    }
  }
}

TEST_F(AreaShapes, ARectangleWhoseCornersMeetIsOnePixelInTheLineColour) {
  for (int type : {2, 0}) {
    for (int fill = 0; fill <= 1; ++fill) {
      SCOPED_TRACE(testing::Message() << "device type " << type << " fill " << fill);
      TESTSURFACE s(type, 30, 30);
      s.clear(WHITE);
      GRAPHICS g(&s);
      g.SETLINECOLOR(12).SETFILLCOLOR(10).SETLINEWIDTH(5);
      PAINTS(s, g, [&] { g.PAINTRECTANGLE(10, 10, 0, 0, fill); });
      PAINTS(s, g, [&] { g.PAINTRECTANGLE(20, 20, 0.3, -0.2, fill); });  // rounds to one pixel
      EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{10, 10}, {20, 20}}));
      EXPECT_EQ(s.at(10, 10), RED);
      if (type == 0) {
        EXPECT_TRUE(SAMEASBACKING(s, g)) << "pass 2 sets the pixel too";
      }
      // the pixel is mixed by the raster mode: XOR with red on white, once in each context
      g.SETRASTERMODE(gdi::R2_XORPEN);
      PAINTS(s, g, [&] { g.PAINTRECTANGLE(5, 5, 0, 0, fill); });
      EXPECT_EQ(s.at(5, 5), WHITE ^ RED);
      if (type == 0) {
        EXPECT_TRUE(SAMEASBACKING(s, g));
      }
    }
  }
}

TEST_F(AreaShapes, AlignedRectanglesTakeTwoOppositeCornersInAnyOrder) {
  const double ax = 22, ay = 18, bx = 40, by = 30;
  const double corners[4][4] = {{ax, ay, bx, by}, {bx, by, ax, ay}, {ax, by, bx, ay},
                                {bx, ay, ax, by}};
  for (int anchor : {0, 4, 10}) {
    TESTSURFACE want(2, 60, 50);
    want.clear(UNDER);
    GRAPHICS w(&want);
    w.SETFILLCOLOR(12).PAINTRECTANGLE(ax, ay, bx - ax, by - ay, 1, anchor);
    const Corners k = CornersOf(1, 1, 0, 0, ax, ay, bx - ax, by - ay, anchor);
    ASSERT_EQ(PAINTEDPIXELS(want, UNDER), Block(k.x1, k.y1, k.x2, k.y2));
    for (const auto& c : corners) {
      SCOPED_TRACE(testing::Message() << "corners (" << c[0] << ", " << c[1] << ") and (" << c[2]
                                      << ", " << c[3] << "), anchor " << anchor);
      TESTSURFACE s(2, 60, 50);
      s.clear(UNDER);
      GRAPHICS g(&s);
      g.SETFILLCOLOR(12);
      PAINTS(s, g, [&] { g.PAINTRECTANGLEALIGNED(c[0], c[1], c[2], c[3], 1, anchor); });
      for (int x = 0; x < 60; ++x)
        for (int y = 0; y < 50; ++y) ASSERT_EQ(s.at(x, y), want.at(x, y)) << x << ", " << y;
    }
  }
  // the example of the painting methods: (5, 5) and (1, 1) as (1, 1) and (5, 5)
  TESTSURFACE a(2, 10, 10), b(2, 10, 10);
  a.clear(UNDER);
  b.clear(UNDER);
  GRAPHICS ga(&a), gb(&b);
  ga.PAINTRECTANGLEALIGNED(5, 5, 1, 1);
  gb.PAINTRECTANGLEALIGNED(1, 1, 5, 5);
  EXPECT_EQ(PAINTEDPIXELS(a, UNDER), Outline(1, 1, 5, 5));
  EXPECT_EQ(PAINTEDPIXELS(b, UNDER), Outline(1, 1, 5, 5));
}

TEST_F(AreaShapes, RoundedRectanglesCoverTheSameBoxWithRoundCorners) {
  TESTSURFACE s(2, 60, 60);
  s.clear(UNDER);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(2, 2).SETFILLCOLOR(12);
  // anchored at the centre in world units: lower-left (5, 6), size 20 x 16, 40 x 32 pixels
  PAINTS(s, g, [&] { g.PAINTRECTANGLEROUNDED(15, 14, 20, 16, 4, 4, 1, 10); });
  const Pixels painted = PAINTEDPIXELS(s, UNDER);
  EXPECT_EQ(BOUNDS(painted), (gdi::RECT{10, 12, 51, 45})) << "columns 10-50, rows 12-44";
  for (auto [x, y] : std::set<std::pair<int, int>>{{10, 12}, {50, 12}, {10, 44}, {50, 44}})
    EXPECT_EQ(s.at(x, y), UNDER) << "corner " << x << ", " << y << " is rounded off";
  EXPECT_EQ(s.at(10, 28), BLACK) << "the left edge";
  EXPECT_EQ(s.at(30, 44), BLACK) << "the top edge";
  EXPECT_EQ(s.at(30, 28), RED);
}

TEST_F(AreaShapes, EllipsesArePlacedByTheirAnchorInDevicePixels) {
  struct Case {
    double x, y, rx, ry;
    int anchor;  // -1: not given (the centre)
    double fx;
    gdi::RECT box;  // the platform box (left, low, right, high); the pixels are columns
                    // left..right-1 and rows low+1..high
  } cases[] = {
      {50, 50, 10, 5, -1, 1, {40, 45, 60, 55}},
      {50, 50, 10, 5, 10, 1, {40, 45, 60, 55}},
      {50, 50, 10, 5, 0, 1, {50, 50, 70, 60}},
      {50, 50, 10, 5, 4, 1, {30, 40, 50, 50}},
      {50, 50, 10, 5, 7, 1, {40, 50, 60, 60}},
      {25, 50, 10, 5, -1, 2, {30, 45, 70, 55}},  // radius x 20 pixels, centre x 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "ellipse at " << c.x << ", " << c.y << " anchor " << c.anchor);
    TESTSURFACE s(2, 100, 100);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETWORLDSYSTEM(c.fx, 1);
    PAINTS(s, g, [&] {
      if (c.anchor < 0) {
        g.PAINTELLIPSE(c.x, c.y, c.rx, c.ry);
      } else {
        g.PAINTELLIPSE(c.x, c.y, c.rx, c.ry, 0, c.anchor);
      }
    });
    EXPECT_EQ(BOUNDS(PAINTEDPIXELS(s, UNDER)),
              (gdi::RECT{c.box.left, c.box.top + 1, c.box.right, c.box.bottom + 1}));
    const int cx = (c.box.left + c.box.right) / 2, cy = (c.box.top + c.box.bottom) / 2;
    EXPECT_EQ(s.at(cx, cy), UNDER) << "an outline";
  }
}

// A point at an angle (degrees, clockwise from the top) and a distance from a centre, y up.
std::pair<int, int> AtAngle(int cx, int cy, double degrees, double distance) {
  const double r = degrees * 3.141592653589793 / 180.0;
  return {Whole(cx + distance * std::sin(r)), Whole(cy + distance * std::cos(r))};
}

TEST_F(AreaShapes, EllipsePartsRunClockwiseFromTheStartAngleToTheEndAngle) {
  struct Case {
    double start, end;
    std::set<int> inside;  // of the sample directions 45, 135, 225, 315 and 0, 90, 180, 270
  } sectors[] = {
      {0, 90, {45}},
      {90, 0, {135, 225, 315, 180, 270}},
      {270, 90, {315, 45, 0}},
      {45, 135, {90}},
      {180, 360, {225, 315, 270}},
  };
  const double samples[] = {0, 45, 90, 135, 180, 225, 270, 315};
  for (const Case& c : sectors) {
    SCOPED_TRACE(testing::Message() << "sector " << c.start << " to " << c.end);
    TESTSURFACE s(2, 100, 100);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETFILLCOLOR(12);
    PAINTS(s, g, [&] { g.PAINTELLIPSESECTOR(50, 50, 30, 30, c.start, c.end, 1); });
    for (double a : samples) {
      // the two radii are the outline
      if (std::fmod(a - c.start + 360, 360) == 0 || std::fmod(a - c.end + 360, 360) == 0) continue;
      const auto [x, y] = AtAngle(50, 50, a, 18);
      EXPECT_EQ(s.at(x, y), c.inside.count(int(a)) ? RED : UNDER) << "direction " << a;
    }
  }
  // a segment is cut off by the chord: 0 to 180 is the right half
  TESTSURFACE s(2, 100, 100);
  s.clear(UNDER);
  GRAPHICS g(&s);
  g.SETFILLCOLOR(12);
  PAINTS(s, g, [&] { g.PAINTELLIPSESEGMENT(50, 50, 30, 30, 0, 180, 1); });
  EXPECT_EQ(s.at(65, 50), RED);
  EXPECT_EQ(s.at(35, 50), UNDER);
  EXPECT_TRUE(s.at(49, 70) == BLACK || s.at(50, 70) == BLACK) << "the chord runs through the centre";
  // a segment of the quarter 0 to 90: the corner at the centre lies outside it
  s.clear(UNDER);
  PAINTS(s, g, [&] { g.PAINTELLIPSESEGMENT(50, 50, 30, 30, 0, 90, 1); });
  const auto [qx, qy] = AtAngle(50, 50, 45, 26);
  EXPECT_EQ(s.at(qx, qy), RED);
  EXPECT_EQ(s.at(55, 55), UNDER);
}

TEST_F(AreaShapes, ACurveIsNeverFilledAndPartsFillOnlyWithFillFlagOne) {
  for (int fill : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "fill flag " << fill);
    TESTSURFACE s(2, 100, 100);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETFILLCOLOR(12).SETFILLHATCH(32);
    PAINTS(s, g, [&] { g.PAINTELLIPSECURVE(50, 50, 30, 30, 0, 90); });
    const Pixels curve = PAINTEDPIXELS(s, UNDER);
    EXPECT_EQ(ColoursOf(s, curve), (std::set<uint32_t>{BLACK}));
    // the quarter from the top (row 80) to the right (column 79) of the box (20, 20, 80, 80)
    const gdi::RECT b = BOUNDS(curve);
    EXPECT_GE(b.left, 49);
    EXPECT_GE(b.top, 49);
    EXPECT_EQ(b.right, 80);
    EXPECT_EQ(b.bottom, 81);

    s.clear(UNDER);
    PAINTS(s, g, [&] { g.PAINTELLIPSESECTOR(50, 50, 30, 30, 0, 90, fill); });
    PAINTS(s, g, [&] { g.PAINTELLIPSESEGMENT(50, 50, 30, 30, 180, 270, fill); });
    EXPECT_EQ(s.at(60, 60), fill == 1 ? RED : UNDER);
    const auto [x, y] = AtAngle(50, 50, 225, 25);
    EXPECT_EQ(s.at(x, y), fill == 1 ? RED : UNDER);
  }
}

// The colour number of cell (row, column) of the test pattern, both counted from 0, the rows
// from the top: no two rows alike, and no row reads the same backwards.
int PatternNumber(int row, int column) {
  if (row == column) return 12;
  if (column == 0) return 10;
  if (row == 5) return 9;
  return 15;
}

// The colour an interior pixel shows for a fill code (fill flag 1), at logical (x, y) on a
// surface of height h: hatch lines in blue over red fill, the pattern tiled from device (0, 0).
uint32_t FillAt(const GRAPHICS& g, int code, int x, int y, int h) {
  const int dx = x, dy = h - 1 - y;
  const bool transparent = code >= 128;
  const int style = transparent ? code - 128 : code;
  if (code == 160) return UNDER;
  if (style == 32) return RED;
  if (style == 64) return g.CHANGENUM2RGB(PatternNumber(dy % 8, dx % 8));
  if (style < 0 || style > 5) return UNDER;  // a hatch the platform does not know: no fill
  if (HatchBit(style, dx, dy)) return BLUE;
  return transparent ? UNDER : RED;
}

TEST_F(AreaShapes, FillCodesPaintSolidPatternOrHatchOverTheFillColourOrTransparent) {
  ARRAY pattern;
  for (int i = 0; i < 8; ++i) {
    ARRAY row;
    for (int j = 0; j < 8; ++j) row.add(PatternNumber(i, j));
    pattern.add(row);
  }
  using Paint = std::function<void(GRAPHICS&)>;
  struct Shape {
    const char* name;
    Paint paint;
    int x1, y1, x2, y2;  // a block well inside the figure
    bool polygon;
  } shapes[] = {
      {"rectangle", [](GRAPHICS& g) { g.PAINTRECTANGLE(10, 10, 40, 40, 1); }, 20, 20, 39, 39, false},
      {"rounded", [](GRAPHICS& g) { g.PAINTRECTANGLEROUNDED(10, 10, 40, 40, 8, 8, 1); }, 20, 20, 39, 39, false},
      {"ellipse", [](GRAPHICS& g) { g.PAINTELLIPSE(30, 30, 20, 20, 1); }, 24, 24, 36, 36, false},
      {"sector", [](GRAPHICS& g) { g.PAINTELLIPSESECTOR(30, 30, 20, 20, 0, 180, 1); }, 35, 26, 42, 33, false},
      {"segment", [](GRAPHICS& g) { g.PAINTELLIPSESEGMENT(30, 30, 20, 20, 0, 180, 1); }, 35, 26, 42, 33, false},
      {"polygon", [](GRAPHICS& g) { g.PAINTPOLYGON(ARRAY{pt(10, 10), pt(50, 10), pt(50, 50), pt(10, 50)}, 1); }, 20, 20, 39, 39, true},
  };
  for (const Shape& shape : shapes) {
    for (int code : {32, 64, 0, 1, 2, 3, 4, 5, 130, 132, 160, 192, 7, 135, -3}) {
      SCOPED_TRACE(testing::Message() << shape.name << " fill code " << code);
      TESTSURFACE s(2, 60, 60);
      s.clear(UNDER);
      GRAPHICS g(&s);
      g.SETFILLCOLOR(12).SETFILLHATCHCOLOR(9).SETFILLPATTERN(pattern).SETFILLHATCH(code);
      PAINTS(s, g, [&] { shape.paint(g); });
      for (int x = shape.x1; x <= shape.x2; ++x)
        for (int y = shape.y1; y <= shape.y2; ++y) {
          // a polygon takes 160 as a solid fill on a transparent background
          const uint32_t want = shape.polygon && code == 160 ? RED : FillAt(g, code, x, y, 60);
          ASSERT_EQ(s.at(x, y), want) << "at " << x << ", " << y;
        }
      // with fill flag 0 the fill code plays no part
      s.clear(UNDER);
      g.PAINTRECTANGLE(10, 10, 40, 40, 0);
      EXPECT_EQ(ColoursOf(s, Block(11, 11, 49, 49)), (std::set<uint32_t>{UNDER}));
    }
  }
}

TEST_F(AreaShapes, PenGapsShowTheFillColourOnlyOverAnOpaqueFill) {
  struct Case {
    const char* name;
    int code, fill;
    bool polygon;
    std::set<uint32_t> outline;  // colours along the dashed outline
    uint32_t inside;
  } cases[] = {
      {"outline", 32, 0, false, {BLACK, UNDER}, UNDER},
      {"solid fill", 32, 1, false, {BLACK, RED}, RED},
      {"transparent hatch", 130, 1, false, {BLACK, UNDER}, 0},
      {"opaque hatch", 2, 1, false, {BLACK, RED}, 0},
      {"160 outline", 160, 1, false, {BLACK, UNDER}, UNDER},
      {"polygon 160", 160, 1, true, {BLACK, UNDER}, RED},
      {"polygon solid", 32, 1, true, {BLACK, RED}, RED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(2, 80, 80);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETLINEPATTERN(gdi::PS_DASH).SETFILLCOLOR(12).SETFILLHATCHCOLOR(9).SETFILLHATCH(c.code);
    PAINTS(s, g, [&] {
      if (c.polygon) {
        g.PAINTPOLYGON(ARRAY{pt(10, 10), pt(70, 10), pt(70, 70), pt(10, 70)}, c.fill);
      } else {
        g.PAINTRECTANGLE(10, 10, 60, 60, c.fill);
      }
    });
    EXPECT_EQ(ColoursOf(s, Outline(10, 10, 70, 70)), c.outline);
    // the cosmetic dash: 18 pixels on, 6 off along the edge
    int on = 0;
    for (int x = 10; x <= 70; ++x) on += s.at(x, 10) == BLACK;
    EXPECT_GT(on, 40);
    EXPECT_LT(on, 61);
    if (c.inside != 0) {
      EXPECT_EQ(s.at(40, 40), c.inside);
    }
  }
}

TEST_F(AreaShapes, PenStyleWidthAndRasterModeOfTheOutline) {
  TESTSURFACE s(2, 60, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  // a wide plain pen is centred on the outline; the line ends play no part in it
  g.SETLINEWIDTH(3).SETLINECOLOR(2).SETLINECAP(2);
  PAINTS(s, g, [&] { g.PAINTRECTANGLE(10, 10, 30, 30); });
  const uint32_t green = g.CHANGENUM2RGB(2);
  for (int x : {9, 10, 11}) EXPECT_EQ(s.at(x, 25), green) << x;
  EXPECT_EQ(s.at(8, 25), WHITE);
  EXPECT_EQ(s.at(12, 25), WHITE);
  // the null pen draws no outline, and the platform's brush then leaves out one more column on
  // the right and one more row at the bottom; XOR mixes the fill with what lies beneath
  s.clear(WHITE);
  g.SETLINEWIDTH(1).SETLINEPATTERN(gdi::PS_NULL).SETFILLCOLOR(12).SETRASTERMODE(gdi::R2_XORPEN);
  PAINTS(s, g, [&] { g.PAINTRECTANGLE(10, 10, 30, 30, 1); });
  EXPECT_EQ(ColoursOf(s, Block(10, 11, 39, 40)), (std::set<uint32_t>{WHITE ^ RED}));
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), Block(10, 11, 39, 40));
  // a pen style the platform does not know draws no outline, the fill still shows (without a
  // pen, one column and one row less)
  s.clear(WHITE);
  g.SETLINEPATTERN(99).SETRASTERMODE(gdi::R2_COPYPEN);
  PAINTS(s, g, [&] { g.PAINTRECTANGLE(10, 10, 30, 30, 1); });
  EXPECT_EQ(ColoursOf(s, Block(10, 11, 39, 40)), (std::set<uint32_t>{RED}));
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), Block(10, 11, 39, 40));
}

TEST_F(AreaShapes, PolygonsAreClosedAndFilledAlternate) {
  TESTSURFACE open(2, 60, 60), closed(2, 60, 60);
  open.clear(UNDER);
  closed.clear(UNDER);
  GRAPHICS a(&open), b(&closed);
  const ARRAY triangle{pt(10, 10), pt(50, 10), pt(30, 45)};
  const ARRAY again{pt(10, 10), pt(50, 10), pt(30, 45), pt(10, 10)};
  PAINTS(open, a, [&] { a.PAINTPOLYGON(triangle); });
  PAINTS(closed, b, [&] { b.PAINTPOLYGON(again); });
  EXPECT_EQ(PAINTEDPIXELS(open, UNDER), PAINTEDPIXELS(closed, UNDER));
  // the points the platform gets: n + 1 when the last differs from the first, n otherwise
  OBJECTPOLYGON o;
  o.INIT(&a, triangle);
  EXPECT_EQ(o.DEVICEPOINTS().size(), 4u);
  o.INIT(&a, again);
  EXPECT_EQ(o.DEVICEPOINTS().size(), 4u);
  EXPECT_EQ(o.DEVICEPOINTS().back(), (gdi::POINT{10, 10}));
  o.DESTROY();

  // an open figure is closed by its last edge back to the first point
  TESTSURFACE u(2, 60, 60);
  u.clear(UNDER);
  GRAPHICS gu(&u);
  PAINTS(u, gu, [&] { gu.PAINTPOLYGON(ARRAY{pt(10, 10), pt(50, 10), pt(50, 40), pt(10, 40)}); });
  EXPECT_EQ(PAINTEDPIXELS(u, UNDER), Outline(10, 10, 50, 40));

  // a five-pointed star drawn in one run: alternate fill leaves its centre open
  TESTSURFACE s(2, 100, 100);
  s.clear(UNDER);
  GRAPHICS g(&s);
  g.SETFILLCOLOR(12);
  ARRAY star;
  for (int k = 0; k < 5; ++k) {
    const auto [x, y] = AtAngle(50, 50, k * 144.0, 40);
    star.add(pt(x, y));
  }
  PAINTS(s, g, [&] { g.PAINTPOLYGON(star, 1); });
  EXPECT_EQ(s.at(50, 50), UNDER) << "the centre is crossed twice";
  const auto [tx, ty] = AtAngle(50, 50, 0, 30);
  EXPECT_EQ(s.at(tx, ty), RED) << "a point of the star";
}

TEST_F(AreaShapes, PolygonsWithoutPointsOrWithForeignElements) {
  TESTSURFACE s(2, 40, 40);
  s.clear(UNDER);
  GRAPHICS g(&s);
  PAINTS(s, g, [&] { g.PAINTPOLYGON(ARRAY{}, 1); });
  PAINTS(s, g, [&] { g.PAINTPOLYGON(ARRAY{USUAL("x"), ARRAY{1.0}}, 1); });
  EXPECT_TRUE(PAINTEDPIXELS(s, UNDER).empty());
  // elements that are no points are passed over, the rest drawn; further values are ignored
  PAINTS(s, g, [&] {
    g.PAINTPOLYGON(ARRAY{pt(5, 5), USUAL(7), ARRAY{"a", 1.0}, ARRAY{25.0, 5.0, 3, 4}, pt(25, 25),
                         pt(5, 25)});
  });
  EXPECT_EQ(PAINTEDPIXELS(s, UNDER), Outline(5, 5, 25, 25));
}

TEST_F(AreaShapes, EveryPaintingMethodReturnsTheCanvas) {
  TESTSURFACE s(2, 40, 40);
  GRAPHICS g(&s);
  const ARRAY p{pt(1, 1), pt(5, 1), pt(5, 5), pt(1, 5)};
  EXPECT_EQ(&g.PAINTLINE(0, 0, 5, 5).PAINTRECTANGLE(1, 1, 3, 3), &g);
  EXPECT_EQ(&g.PAINTLINEGROUP(p).PAINTPOINT(1, 1).PAINTPOINTGROUP(p), &g);
  EXPECT_EQ(&g.PAINTRECTANGLEALIGNED(1, 1, 3, 3).PAINTRECTANGLEROUNDED(1, 1, 9, 9, 2, 2), &g);
  EXPECT_EQ(&g.PAINTELLIPSE(9, 9, 3, 3).PAINTELLIPSECURVE(9, 9, 3, 3, 0, 90), &g);
  EXPECT_EQ(&g.PAINTELLIPSESEGMENT(9, 9, 3, 3, 0, 90).PAINTELLIPSESECTOR(9, 9, 3, 3, 0, 90), &g);
  EXPECT_EQ(&g.PAINTPOLYGON(p).PAINTFLOODFILL(30, 30).PAINTBEZIER(p), &g);
}

}  // namespace
