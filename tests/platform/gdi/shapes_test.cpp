// Arcs, pies and chords turn counterclockwise on the screen; polygons fill ALTERNATE with the
// outline over the interior; Bezier point counts; paths close their figures.
#include "surface.h"

namespace gdi_test {
namespace {

class Shapes : public GdiTest {};

constexpr COLORREF FILL = RGB(0, 160, 0);
constexpr COLORREF LINE = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);

// Which screen quadrants around the centre (50, 50) of a 100 x 100 device box hold fill.
struct Quadrants {
  bool upperRight, upperLeft, lowerLeft, lowerRight;
  bool operator==(const Quadrants&) const = default;
};
Quadrants QuadrantsOf(const Surface& s) {
  return {s.At(70, 30) == FILL, s.At(30, 30) == FILL, s.At(30, 70) == FILL, s.At(70, 70) == FILL};
}

TEST_F(Shapes, PiesRunCounterclockwiseOnTheScreenFromTheFirstRadialPoint) {
  for (bool yUp : {false, true}) {
    // radial points given on the screen: east, north, west, south of the centre
    const POINT E{95, 50}, N{50, 5}, W{5, 50}, S{50, 95};
    struct Case {
      POINT from, to;
      Quadrants q;
    };
    const Case cases[] = {
        {E, N, {true, false, false, false}},
        {N, E, {false, true, true, true}},
        {N, S, {false, true, true, false}},
        {W, E, {false, false, true, true}},
    };
    for (const Case& c : cases) {
      Surface s(100, 100, yUp);
      Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
      Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
      // the box and the radial points in the context's logical coordinates
      POINT pts[4] = {{0, 0}, {100, 100}, c.from, c.to};
      DPtoLP(s.dc, pts, 4);
      Pie(s.dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y);
      EXPECT_EQ(QuadrantsOf(s), c.q) << (yUp ? "y-up " : "") << c.from.x << "," << c.from.y
                                     << " -> " << c.to.x << "," << c.to.y;
    }
  }
}

TEST_F(Shapes, ChordAndArc) {
  Surface s(100, 100);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
  // west to east counterclockwise: the lower half, cut by the chord along the middle row
  Chord(s.dc, 0, 0, 100, 100, 5, 50, 95, 50);
  EXPECT_EQ(s.At(50, 80), FILL);
  EXPECT_EQ(s.At(50, 20), WHITE);
  EXPECT_EQ(s.At(50, 50), LINE) << "the chord";
  Surface a(100, 100);
  Selected<HPEN> pa(a.dc, CreatePen(PS_SOLID, 1, LINE));
  Arc(a.dc, 0, 0, 100, 100, 95, 50, 50, 5);  // the quarter from east to north
  EXPECT_EQ(a.At(99, 50), LINE);
  EXPECT_EQ(a.At(50, 0), LINE);
  EXPECT_EQ(a.At(0, 50), WHITE);
  EXPECT_EQ(a.At(50, 99), WHITE);
  for (auto [x, y] : a.Where(LINE)) EXPECT_TRUE(x >= 49 && y <= 51) << x << "," << y;
}

TEST_F(Shapes, PolygonsFillAlternateWithTheOutlineOverTheInterior) {
  Surface s(100, 100);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
  // a five-pointed star: its centre pentagon is crossed twice and stays empty
  const POINT star[] = {{50, 5}, {78, 90}, {5, 35}, {95, 35}, {22, 90}};
  ASSERT_TRUE(Polygon(s.dc, star, 5));
  EXPECT_EQ(s.At(50, 50), WHITE);
  EXPECT_EQ(s.At(50, 20), FILL);
  EXPECT_EQ(s.At(50, 5), LINE);
  SetPolyFillMode(s.dc, WINDING);
  Polygon(s.dc, star, 5);
  EXPECT_EQ(s.At(50, 50), FILL);
  // the closing edge from the last point to the first is drawn
  Surface t(40, 40);
  Selected<HPEN> tp(t.dc, CreatePen(PS_SOLID, 1, LINE));
  const POINT tri[] = {{5, 5}, {35, 5}, {5, 35}};
  Polygon(t.dc, tri, 3);
  EXPECT_EQ(t.At(5, 20), LINE);
  EXPECT_FALSE(Polygon(t.dc, tri, 1));
}

TEST_F(Shapes, PolyBezierNeedsThreeKPlusOnePoints) {
  Surface s(60, 60);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
  const POINT pts[] = {{5, 50}, {5, 5}, {55, 5}, {55, 50}, {30, 55}, {10, 55}, {5, 50}};
  EXPECT_FALSE(PolyBezier(s.dc, pts, 3));
  EXPECT_FALSE(PolyBezier(s.dc, pts, 5));
  EXPECT_TRUE(s.Where(LINE).empty());
  EXPECT_TRUE(PolyBezier(s.dc, pts, 4));
  EXPECT_TRUE(PolyBezier(s.dc, pts, 7));
  // the curve starts at its first point and passes its mid point (30, 16.25) at t = 1/2
  EXPECT_EQ(s.At(5, 50), LINE);
  EXPECT_EQ(s.At(30, 16), LINE);
}

TEST_F(Shapes, StrokeAndFillPathClosesOpenFigures) {
  Surface s(50, 50);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
  EXPECT_FALSE(StrokeAndFillPath(s.dc)) << "no path yet";
  BeginPath(s.dc);
  MoveToEx(s.dc, 5, 5, nullptr);
  LineTo(s.dc, 45, 5);
  LineTo(s.dc, 45, 45);
  EXPECT_TRUE(s.Where(LINE).empty()) << "a path draws nothing until it is used";
  EndPath(s.dc);
  EXPECT_TRUE(StrokeAndFillPath(s.dc));
  EXPECT_EQ(s.At(35, 15), FILL);
  EXPECT_EQ(s.At(25, 25), LINE) << "the closing line";
  EXPECT_EQ(s.At(15, 35), WHITE);
  EXPECT_FALSE(StrokeAndFillPath(s.dc)) << "the path is used up";
}

TEST_F(Shapes, RectangleRoundRectAndEllipseCoverTheirBox) {
  struct Case {
    const char* name;
    std::function<void(HDC)> draw;
  };
  const Case cases[] = {
      {"Rectangle", [](HDC dc) { Rectangle(dc, 10, 10, 30, 25); }},
      {"RoundRect", [](HDC dc) { RoundRect(dc, 10, 10, 30, 25, 8, 6); }},
      {"Ellipse", [](HDC dc) { Ellipse(dc, 10, 10, 30, 25); }},
  };
  for (const Case& c : cases) {
    Surface s(40, 40);
    Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
    Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
    c.draw(s.dc);
    const auto all = s.NotColour(WHITE);
    const auto box = Surface::Box(10, 10, 30, 25);
    for (auto q : all) EXPECT_TRUE(box.count(q)) << c.name;
    // the outline reaches the middle of each side of the box
    EXPECT_EQ(s.At(20, 10), LINE) << c.name;
    EXPECT_EQ(s.At(20, 24), LINE) << c.name;
    EXPECT_EQ(s.At(10, 17), LINE) << c.name;
    EXPECT_EQ(s.At(29, 17), LINE) << c.name;
    EXPECT_EQ(s.At(20, 17), FILL) << c.name;
  }
  // corners: only the rectangle reaches them
  Surface r(40, 40);
  Selected<HPEN> p(r.dc, CreatePen(PS_SOLID, 1, LINE));
  RoundRect(r.dc, 10, 10, 30, 25, 8, 6);
  EXPECT_EQ(r.At(10, 10), WHITE);
}

TEST_F(Shapes, EmptyBoxesDrawNothing) {
  Surface s(20, 20);
  Rectangle(s.dc, 5, 5, 5, 15);
  Ellipse(s.dc, 5, 5, 15, 5);
  EXPECT_TRUE(s.NotColour(WHITE).empty());
}

TEST_F(Shapes, FarCoordinatesCostNoMoreThanTheImage) {
  Surface s(50, 50);
  Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
  Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
  MoveToEx(s.dc, -2000000000, 25, nullptr);
  LineTo(s.dc, 2000000000, 25);
  const POINT big[] = {{-2000000000, -2000000000}, {2000000000, -2000000000}, {0, 2000000000}};
  Polygon(s.dc, big, 3);
  Ellipse(s.dc, -2000000000, -2000000000, 2000000000, 2000000000);
  EXPECT_EQ(s.At(25, 25), FILL);
}

}  // namespace
}  // namespace gdi_test
