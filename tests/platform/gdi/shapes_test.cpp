// Arcs, pies and chords turn counterclockwise on the screen; polygons fill ALTERNATE with the
// outline over the interior; Bezier point counts; paths close their figures.
#include "surface.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace gdi_test {
namespace {

class Shapes : public GdiTest {};

constexpr COLORREF FILL = RGB(0, 160, 0);
constexpr COLORREF LINE = RGB(0, 0, 0);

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
  // the ray through (50, 5) passes just right of the pixel (50, 0): the quarter ends at (51, 0),
  // which is left out as a line's end pixel is
  EXPECT_EQ(a.At(52, 0), LINE);
  EXPECT_EQ(a.At(51, 0), WHITE);
  EXPECT_EQ(a.At(50, 0), WHITE);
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

// The pixels of small ellipses as GDI sets them (o pen, f brush), seen in the reference GDI.
TEST_F(Shapes, SmallEllipsesHaveGdisShapes) {
  struct Case {
    RECT box;
    std::vector<const char*> rows;
  } cases[] = {
      {{10, 10, 13, 13}, {".o.", "ofo", ".o."}},
      {{20, 20, 22, 22}, {"oo", "oo"}},
      {{30, 30, 34, 33}, {".oo.", "offo", ".oo."}},
      {{40, 40, 41, 45}, {"o", "o", "o", "o", "o"}},
      {{50, 50, 55, 51}, {"ooooo"}},
      {{4, 40, 9, 46}, {".ooo.", "offfo", "offfo", "offfo", "offfo", ".ooo."}},
      {{50, 4, 56, 10}, {"..oo..", ".offo.", "offffo", "offffo", ".offo.", "..oo.."}},
      // boxes where the ring steps sideways and down in separate pixels, not diagonally
      {{2, 20, 9, 25}, {"..ooo..", "oofffoo", "offfffo", "oofffoo", "..ooo.."}},
      {{12, 20, 21, 29},
       {"...ooo...", ".oofffoo.", ".offfffo.", "offfffffo", "offfffffo", "offfffffo", ".offfffo.",
        ".oofffoo.", "...ooo..."}},
      {{24, 20, 32, 31},
       {"...oo...", ".ooffoo.", ".offffo.", "offffffo", "offffffo", "offffffo", "offffffo",
        "offffffo", ".offffo.", ".ooffoo.", "...oo..."}},
      {{36, 20, 51, 27},
       {"....ooooooo....", "..oofffffffoo..", "oofffffffffffoo", "offfffffffffffo",
        "oofffffffffffoo", "..oofffffffoo..", "....ooooooo...."}},
  };
  for (const Case& c : cases) {
    for (bool reversed : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.box.left << "," << c.box.top << "," << c.box.right
                                        << "," << c.box.bottom << (reversed ? " reversed" : ""));
      Surface s(64, 64);
      Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
      Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
      if (reversed) {
        Ellipse(s.dc, c.box.right, c.box.bottom, c.box.left, c.box.top);
      } else {
        Ellipse(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
      }
      std::set<std::pair<int, int>> pen, brush;
      for (std::size_t j = 0; j < c.rows.size(); ++j)
        for (int i = 0; c.rows[j][i] != 0; ++i) {
          const std::pair<int, int> at{c.box.left + i, c.box.top + int(j)};
          if (c.rows[j][i] == 'o') pen.insert(at);
          if (c.rows[j][i] == 'f') brush.insert(at);
        }
      EXPECT_EQ(s.Where(LINE), pen);
      EXPECT_EQ(s.Where(FILL), brush);
    }
  }
}

// A rounded rectangle's corners are the quarters of the pixel ellipse Ellipse sets in a box of the
// corner's size (limited to the box, signs dropped), each moved into its corner: the rows of the
// upper ceil(h / 2) and lower floor(h / 2) of that ellipse span as far in from the box's sides as
// they do in the ellipse's box, the rows between span the whole box. The pen runs along the
// outer pixels of that area and the brush covers the rest; without a pen the brush covers it all.
// Corners two pixels or less across round nothing: the shape is the box's rectangle.
TEST_F(Shapes, RoundRectCornersAreTheQuartersOfTheCornerEllipse) {
  using Pixels = std::set<std::pair<int, int>>;
  struct Case {
    RECT r;  // logical
    int w, h;
    int scale;  // device pixels per logical unit
    bool yUp;
  } cases[] = {
      {{4, 4, 40, 30}, 12, 12, 1, false},  {{4, 4, 40, 30}, 13, 7, 1, false},
      {{2, 2, 62, 20}, 9, 16, 1, false},   {{30, 24, 62, 62}, 20, 8, 1, false},
      {{10, 10, 50, 50}, 60, 60, 1, false}, {{10, 10, 50, 40}, -8, -10, 1, false},
      {{40, 40, 20, 10}, 7, 5, 1, false},  {{4, 4, 20, 20}, 3, 3, 1, false},
      {{4, 4, 40, 30}, 2, 2, 1, false},    {{4, 4, 40, 30}, 2, 10, 1, false},
      {{4, 4, 40, 30}, 10, 1, 1, false},   {{4, 4, 40, 30}, 0, 0, 1, false},
      {{5, 5, 30, 7}, 10, 10, 1, false},   {{4, 10, 40, 40}, 12, 12, 1, true},
      {{3, 16, 28, 29}, 6, 6, 2, false},   {{3, 2, 28, 29}, 5, 7, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << ","
                                      << c.r.bottom << " corners " << c.w << "x" << c.h << " scale "
                                      << c.scale << (c.yUp ? " y-up" : ""));
    auto map = [&](Surface& s) {
      if (c.yUp) s.MapYUp();
      if (c.scale != 1) {
        SetMapMode(s.dc, MM_ANISOTROPIC);
        SetViewportExtEx(s.dc, c.scale, c.scale, nullptr);
      }
    };
    int t = c.r.top * c.scale, b = c.r.bottom * c.scale;
    if (c.yUp) t = 63 - t, b = 63 - b;
    const RECT box{std::min(c.r.left, c.r.right) * c.scale, std::min(t, b),
                   std::max(c.r.left, c.r.right) * c.scale, std::max(t, b)};
    const int W = box.right - box.left, H = box.bottom - box.top;
    const int cw = std::min(std::abs(c.w) * c.scale, W), ch = std::min(std::abs(c.h) * c.scale, H);

    // the expected area, the pen's outer pixels of it, and what the brush leaves without a pen
    Pixels area, ring, inside;
    if (cw <= 2 || ch <= 2) {
      area = Surface::Box(box.left, box.top, box.right, box.bottom);
      inside = Surface::Box(box.left, box.top, box.right - 1, box.bottom - 1);
    } else {
      Surface e(64, 64);
      {
        Selected<HBRUSH> brush(e.dc, CreateSolidBrush(FILL));
        Ellipse(e.dc, 0, 0, cw, ch);
      }
      const Pixels ellipse = e.NotColour(WHITE);
      for (int y = box.top; y < box.bottom; ++y) {
        const int j = y - box.top;
        const int ej = j < (ch + 1) / 2 ? j : y >= box.bottom - ch / 2 ? j - (H - ch) : -1;
        int l = 0, r = W - 1;
        if (ej >= 0) {
          l = INT32_MAX, r = INT32_MIN;
          for (auto [x, yy] : ellipse)
            if (yy == ej) l = std::min(l, x), r = std::max(r, x + W - cw);
        }
        for (int x = l; x <= r; ++x) area.insert({box.left + x, y});
      }
      inside = area;
    }
    for (auto [x, y] : area) {
      if (!area.count({x - 1, y}) || !area.count({x + 1, y}) || !area.count({x, y - 1}) ||
          !area.count({x, y + 1}))
        ring.insert({x, y});
    }
    Pixels brush;
    for (auto q : area)
      if (!ring.count(q)) brush.insert(q);

    Surface s(64, 64);
    map(s);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 0, LINE));  // one pixel at any scale
    Selected<HBRUSH> fill(s.dc, CreateSolidBrush(FILL));
    RoundRect(s.dc, c.r.left, c.r.top, c.r.right, c.r.bottom, c.w, c.h);
    EXPECT_EQ(s.Where(LINE), ring);
    EXPECT_EQ(s.Where(FILL), brush);

    Surface n(64, 64);
    map(n);
    Selected<HBRUSH> nfill(n.dc, CreateSolidBrush(FILL));
    SelectObject(n.dc, GetStockObject(NULL_PEN));
    RoundRect(n.dc, c.r.left, c.r.top, c.r.right, c.r.bottom, c.w, c.h);
    EXPECT_EQ(n.NotColour(WHITE), inside) << "without a pen";
    SelectObject(n.dc, GetStockObject(BLACK_PEN));
  }
}

// Larger ellipses: one closed 8-connected ring, symmetric in both axes of its box, touching all
// four sides, each pixel of the ring as near the ellipse (x - cx)^2 / rx^2 + (y - cy)^2 / ry^2 = 1
// of the inclusive box as one pixel step allows, and the brush exactly inside it.
TEST_F(Shapes, EllipseRingsAreSymmetricConnectedAndHugTheCurve) {
  const RECT boxes[] = {{3, 4, 60, 30}, {10, 2, 31, 62}, {5, 5, 58, 58}, {2, 30, 62, 38}, {20, 1, 26, 63}};
  for (const RECT& box : boxes) {
    SCOPED_TRACE(::testing::Message() << box.left << "," << box.top << "," << box.right << "," << box.bottom);
    Surface s(64, 64);
    Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
    Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
    Ellipse(s.dc, box.left, box.top, box.right, box.bottom);
    const auto ring = s.Where(LINE);
    ASSERT_FALSE(ring.empty());
    EXPECT_EQ(Surface::Bounds(ring), box);
    const double cx = (box.left + box.right - 1) / 2.0, cy = (box.top + box.bottom - 1) / 2.0;
    const double rx = (box.right - box.left - 1) / 2.0, ry = (box.bottom - box.top - 1) / 2.0;
    for (auto [x, y] : ring) {
      EXPECT_EQ(ring.count({int(2 * cx) - x, y}), 1u) << x << "," << y;
      EXPECT_EQ(ring.count({x, int(2 * cy) - y}), 1u) << x << "," << y;
      int neighbours = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) neighbours += (dx || dy) && ring.count({x + dx, y + dy});
      EXPECT_GE(neighbours, 2) << x << "," << y;
      // the curve passes within a pixel: the implicit function changes sign within one step
      auto f = [&](double px, double py) {
        return (px - cx) * (px - cx) / (rx * rx) + (py - cy) * (py - cy) / (ry * ry) - 1;
      };
      bool crosses = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) crosses = crosses || (f(x, y) <= 0) != (f(x + dx, y + dy) <= 0);
      EXPECT_TRUE(crosses) << x << "," << y;
    }
    // the brush fills every pixel between the ring's ends on each row
    for (int y = box.top; y < box.bottom; ++y) {
      int l = INT32_MAX, r = INT32_MIN;
      for (auto [x, yy] : ring)
        if (yy == y) l = std::min(l, x), r = std::max(r, x);
      for (int x = l; x <= r; ++x)
        EXPECT_TRUE(s.At(x, y) == LINE || s.At(x, y) == FILL) << x << "," << y;
      EXPECT_EQ(s.At(l - 1, y), WHITE);
      EXPECT_EQ(s.At(r + 1, y), WHITE);
    }
  }
}

// A thin arc is the stretch of its ellipse's ring between the rays from the centre through its
// two points, counterclockwise on the screen: the pixels whose own rays lie at or past the start
// ray and short of the end ray (the same two points: a whole turn from the start ray). It is
// walked like a line, so its last pixel is left out.
TEST_F(Shapes, ThinArcsAreTheRingBetweenTheirRaysWithoutTheLastPixel) {
  constexpr double PI = 3.141592653589793;
  struct Case {
    RECT box;
    POINT from, to;  // on the screen
    bool yUp;
    int left = -1;  // how many of the ring's pixels are left out, where the case is about that
  } cases[] = {
      {{4, 6, 57, 41}, {60, 23}, {30, 0}, false},    // the upper right quarter: both rays hit pixels
      {{4, 6, 57, 41}, {30, 60}, {60, 23}, false},   // the lower right quarter, ending on +x
      {{4, 6, 57, 41}, {0, 6}, {60, 40}, false},     // more than half, off the axes
      {{10, 12, 51, 49}, {0, 20}, {64, 40}, false},  // an odd box
      {{5, 30, 59, 38}, {40, 0}, {0, 40}, false},    // a flat ellipse
      {{4, 6, 57, 41}, {60, 23}, {30, 0}, true},     // under the y-up mapping, the same on the screen
      {{10, 12, 51, 49}, {0, 20}, {64, 40}, true},
      // rays so near that no pixel lies between them, the long way round: all pixels but one
      {{8, 8, 56, 56}, {231, 29}, {231, 30}, false, 1},
      {{8, 8, 56, 56}, {231, 30}, {231, 29}, false},  // ... the short way: nothing
      {{8, 8, 56, 56}, {232, 32}, {231, 27}, false},  // a single pixel between them: nothing
      // the same points: the whole ring but the pixel short of the start ray
      {{8, 8, 56, 56}, {125, -145}, {125, -145}, false, 1},
      {{10, 12, 51, 49}, {0, 20}, {0, 20}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "box " << c.box.left << "," << c.box.top << " from "
                                      << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                      << c.to.y << (c.yUp ? " y-up" : ""));
    Surface whole(64, 64, c.yUp), s(64, 64, c.yUp);
    // the box and the points in the context's logical coordinates
    POINT pts[4] = {{c.box.left, c.box.top}, {c.box.right, c.box.bottom}, c.from, c.to};
    DPtoLP(s.dc, pts, 4);
    {
      Selected<HPEN> p(whole.dc, CreatePen(PS_SOLID, 1, LINE));
      SelectObject(whole.dc, GetStockObject(NULL_BRUSH));
      Ellipse(whole.dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y);
      SelectObject(whole.dc, GetStockObject(WHITE_BRUSH));
    }
    const auto ring = whole.Where(LINE);
    ASSERT_FALSE(ring.empty());
    Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
    Arc(s.dc, pts[0].x, pts[0].y, pts[1].x, pts[1].y, pts[2].x, pts[2].y, pts[3].x, pts[3].y);
    const auto drawn = s.Where(LINE);
    if (c.left >= 0) {
      EXPECT_EQ(drawn.size() + c.left, ring.size());
    }
    // the ring's pixels by their turn from the start ray, counterclockwise on the screen
    const double cx = (c.box.left + c.box.right - 1) / 2.0, cy = (c.box.top + c.box.bottom - 1) / 2.0;
    auto angle = [&](double x, double y) { return std::atan2(cy - y, x - cx); };
    auto turn = [&](double a) { return std::fmod(std::fmod(a, 2 * PI) + 2 * PI, 2 * PI); };
    const double start = angle(c.from.x, c.from.y);
    const bool samePoints = c.from.x == c.to.x && c.from.y == c.to.y;
    const double span = samePoints ? 2 * PI : turn(angle(c.to.x, c.to.y) - start);
    std::vector<std::pair<double, std::pair<int, int>>> stretch;
    for (auto q : ring) {
      const double t = turn(angle(q.first, q.second) - start);
      if (t < span) stretch.push_back({t, q});
    }
    std::sort(stretch.begin(), stretch.end());
    std::set<std::pair<int, int>> expected;
    for (std::size_t i = 0; i + 1 < stretch.size(); ++i) expected.insert(stretch[i].second);
    EXPECT_EQ(drawn, expected);
    EXPECT_EQ(drawn.empty(), stretch.size() < 2);
  }
}

// A wide pen runs along the arc's stretch of the ring: the ring's pixels from the ray through
// the start point counterclockwise up to, not including, the ray through the end point, joined
// in turn and capped round. What it draws lies about half its width from that polyline (its
// slanted sides sit on whole pixels, so up to a pixel more) and covers everything nearer; past
// the rays there is only the round cap of the stretch's end pixel, never a pixel more. A stretch
// of a single pixel has no step to run along and draws nothing.
TEST_F(Shapes, WideArcsRunAlongTheRingBetweenTheirRays) {
  constexpr double PI = 3.141592653589793;
  struct Case {
    RECT box;
    POINT from, to;
    int width;
    bool yUp;
  } cases[] = {
      {{5, 5, 55, 45}, {60, 25}, {30, 0}, 3, false},     // a quarter, from the right upwards
      {{8, 46, 40, 62}, {8, 54}, {40, 54}, 3, false},    // the lower half of a flat ellipse
      {{44, 46, 62, 62}, {62, 62}, {44, 62}, 3, false},  // three quarters of a small one
      {{8, 8, 56, 56}, {60, 0}, {0, 60}, 2, false},      // half a circle between diagonals
      {{8, 8, 56, 56}, {60, 0}, {0, 60}, 5, false},
      {{10, 12, 51, 49}, {0, 20}, {64, 40}, 8, false},   // odd box, rays off the axes
      {{5, 5, 55, 45}, {60, 25}, {30, 0}, 4, true},      // the same under the y-up mapping
      {{8, 8, 56, 56}, {60, 0}, {0, 60}, 5, true},
      {{8, 8, 56, 56}, {60, 31}, {60, 30}, 5, false},    // one pixel between the rays: no step
      {{8, 8, 56, 56}, {60, 30}, {60, 31}, 5, false},    // all but that pixel
      {{8, 8, 56, 56}, {231, 29}, {231, 30}, 5, false},  // no pixel between: all the ring
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "box " << c.box.left << "," << c.box.top << " width "
                                      << c.width << (c.yUp ? " y-up" : ""));
    Surface ringSurface(64, 64, c.yUp);
    {
      Selected<HPEN> p(ringSurface.dc, CreatePen(PS_SOLID, 1, LINE));
      SelectObject(ringSurface.dc, GetStockObject(NULL_BRUSH));
      Ellipse(ringSurface.dc, c.box.left, c.box.top, c.box.right, c.box.bottom);
      SelectObject(ringSurface.dc, GetStockObject(WHITE_BRUSH));
    }
    const auto ring = ringSurface.Where(LINE);
    ASSERT_FALSE(ring.empty());
    const RECT bounds = Surface::Bounds(ring);
    const double cx = (bounds.left + bounds.right - 1) / 2.0, cy = (bounds.top + bounds.bottom - 1) / 2.0;
    // the rays in device pixels, angles counterclockwise on the screen
    auto device = [&](POINT p) { return c.yUp ? POINT{p.x, 63 - p.y} : p; };
    const POINT f = device(c.from), t = device(c.to);
    const double a0 = std::atan2(cy - f.y, f.x - cx);
    double span = std::atan2(cy - t.y, t.x - cx) - a0;
    while (span <= 0) span += 2 * PI;
    std::vector<std::pair<double, std::pair<int, int>>> stretch;  // turn past the start ray, pixel
    for (auto q : ring) {
      double turn = std::atan2(cy - q.second, q.first - cx) - a0;
      while (turn < 0) turn += 2 * PI;
      while (turn >= 2 * PI) turn -= 2 * PI;
      if (turn < span) stretch.push_back({turn, q});
    }
    std::sort(stretch.begin(), stretch.end());
    Surface s(64, 64, c.yUp);
    Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, c.width, LINE));
    ASSERT_TRUE(Arc(s.dc, c.box.left, c.box.top, c.box.right, c.box.bottom, c.from.x, c.from.y,
                    c.to.x, c.to.y));
    if (stretch.size() < 2) {
      EXPECT_TRUE(s.Where(LINE).empty());
      continue;
    }
    auto fromPolyline = [&](double x, double y) {
      double best = 1e9;
      for (std::size_t i = 0; i + 1 < stretch.size(); ++i) {
        const double ax = stretch[i].second.first, ay = stretch[i].second.second;
        const double dx = stretch[i + 1].second.first - ax, dy = stretch[i + 1].second.second - ay;
        const double u = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(x - ax - u * dx, y - ay - u * dy));
      }
      return best;
    };
    const double half = c.width / 2.0;
    // an even pen's pixels about a pixel of the ring lie half a pixel up and left ([x - w/2,
    // x + w/2)), so on its lower right it may leave out a pixel one step nearer
    const double reach = c.width % 2 == 0 ? half - 1 : half - 0.5;
    const auto ends = {stretch.front().second, stretch.back().second};
    int drawn = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const double d = fromPolyline(x, y);
        if (s.At(x, y) != LINE) {
          EXPECT_GT(d, reach) << "left out within the stretch at " << x << "," << y;
          continue;
        }
        ++drawn;
        EXPECT_LE(d, half + 1) << "drawn off the stretch at " << x << "," << y;
        double turn = std::atan2(cy - y, x - cx) - a0;
        while (turn < 0) turn += 2 * PI;
        while (turn >= 2 * PI) turn -= 2 * PI;
        if (turn < span) continue;
        double cap = 1e9;
        for (auto e : ends) cap = std::min(cap, std::hypot(x - e.first, y - e.second));
        EXPECT_LE(cap, half + 0.5) << "past a ray beyond the cap at " << x << "," << y;
      }
    EXPECT_GE(drawn, int(stretch.size()) * (c.width - 1));
  }
}

// A Bezier curve is drawn as straight runs between points of the curve: every pixel lies within
// a pixel and a half of the curve, and the curve never strays more than that from the pixels.
TEST_F(Shapes, BezierCurvesStayWithinAPixelOfTheirCurve) {
  struct Case {
    std::vector<POINT> pts;
  } cases[] = {
      {{{4, 60}, {10, 0}, {30, 0}, {34, 30}, {38, 60}, {60, 60}, {60, 4}}},
      {{{4, 10}, {20, 30}, {40, -10}, {58, 12}}},
      {{{5, 60}, {60, 35}, {5, 35}, {60, 60}}},  // a loop
      {{{2, 30}, {2, 2}, {60, 2}, {60, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pts.size() << " points from " << c.pts[0].x << "," << c.pts[0].y);
    Surface s(64, 64);
    Selected<HPEN> p(s.dc, CreatePen(PS_SOLID, 1, LINE));
    ASSERT_TRUE(PolyBezier(s.dc, c.pts.data(), DWORD(c.pts.size())));
    std::vector<std::pair<double, double>> curve;
    for (std::size_t k = 0; k + 3 < c.pts.size(); k += 3)
      for (int i = 0; i <= 2000; ++i) {
        const double t = i / 2000.0, u = 1 - t;
        const double b[4] = {u * u * u, 3 * u * u * t, 3 * u * t * t, t * t * t};
        double x = 0, y = 0;
        for (int j = 0; j < 4; ++j) x += b[j] * c.pts[k + j].x, y += b[j] * c.pts[k + j].y;
        curve.push_back({x, y});
      }
    const auto drawn = s.Where(LINE);
    auto nearest = [](double x, double y, const auto& set) {
      double best = 1e9;
      for (const auto& q : set) best = std::min(best, std::hypot(q.first - x, q.second - y));
      return best;
    };
    for (auto [x, y] : drawn) EXPECT_LE(nearest(x, y, curve), 1.5) << x << "," << y;
    for (std::size_t i = 0; i < curve.size(); i += 25) {
      const auto [x, y] = curve[i];
      if (x < 0 || y < 0 || x > 63 || y > 63) continue;
      EXPECT_LE(nearest(x, y, drawn), 1.5) << x << "," << y;
    }
  }
}

// A wide pen strokes the line through the middle of its width; the brush fills only inside that
// line, so beyond the round corners of the pen nothing is painted at all.
TEST_F(Shapes, AWidePensBrushStaysInsideTheLineThePenRunsAlong) {
  struct Case {
    int style, width;
    double inset;  // where the pen's middle line lies inside the box
  } cases[] = {{PS_INSIDEFRAME, 5, 2}, {PS_INSIDEFRAME, 4, 1.5}, {PS_SOLID, 5, 0}, {PS_SOLID, 6, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << (c.style == PS_INSIDEFRAME ? " inside frame" : ""));
    Surface s(64, 64);
    Selected<HPEN> p(s.dc, CreatePen(c.style, c.width, LINE));
    Selected<HBRUSH> b(s.dc, CreateSolidBrush(FILL));
    const RECT box{10, 8, 50, 30};
    Rectangle(s.dc, box.left, box.top, box.right, box.bottom);
    const double l = box.left + c.inset, t = box.top + c.inset;
    const double r = box.right - 1 - c.inset, bt = box.bottom - 1 - c.inset;
    for (auto [x, y] : s.Where(FILL)) EXPECT_TRUE(x > l && x < r && y > t && y < bt) << x << "," << y;
    // the corners of the outer edge: farther than half the width from the middle line's corner
    const double h = c.width / 2.0;
    for (auto [x, y, cx, cy] : {std::tuple{l - h, t - h, l, t}, {r + h, t - h, r, t}, {l - h, bt + h, l, bt},
                                 {r + h, bt + h, r, bt}}) {
      const int px = int(std::lround(x)), py = int(std::lround(y));
      if (std::hypot(px - cx, py - cy) > h + 0.5) {
        EXPECT_EQ(s.At(px, py), WHITE) << px << "," << py;
      }
    }
    EXPECT_FALSE(s.Where(FILL).empty());
  }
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
