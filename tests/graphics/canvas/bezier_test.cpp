// Bezier curves: how many points a chain uses, the smoothing of its joints in device pixels, and
// the filled chain closed by a straight line. The expected pixels come from the platform's own
// PolyBezier drawn with the device points the rule gives.
#include "graphics/canvas/object_bezier.h"
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class Bezier : public CANVASTEST {};

using Points = std::vector<gdi::POINT>;

// The pixels the platform draws through device points with a one-pixel black pen, unfilled, or
// filled as a closed path in red with an opaque background.
Pixels Direct(const Points& p, bool filled = false) {
  TESTSURFACE s(2, 100, 100);
  s.clear(UNDER);
  const gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, 1, BLACK);
  const gdi::HBRUSH brush = filled ? gdi::CreateSolidBrush(RED)
                                   : static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH));
  const gdi::HPEN oldPen = gdi::SelectObject(s.dc, pen);
  const gdi::HBRUSH oldBrush = gdi::SelectObject(s.dc, brush);
  if (filled) {
    gdi::BeginPath(s.dc);
    gdi::PolyBezier(s.dc, p.data(), gdi::DWORD(p.size()));
    gdi::EndPath(s.dc);
    gdi::StrokeAndFillPath(s.dc);
  } else {
    gdi::PolyBezier(s.dc, p.data(), gdi::DWORD(p.size()));
  }
  gdi::SelectObject(s.dc, oldPen);
  gdi::SelectObject(s.dc, oldBrush);
  gdi::DeleteObject(pen);
  if (filled) gdi::DeleteObject(brush);
  Pixels out = PAINTEDPIXELS(s, UNDER);
  if (filled) {
    for (auto [x, y] : PixelsOf(s, RED, 100, 100)) out.insert({x + 1000, y});  // red apart
  }
  return out;
}

// The same picture from the canvas.
Pixels Painted(const TESTSURFACE& s, bool filled = false) {
  Pixels out = PAINTEDPIXELS(s, UNDER);
  if (filled) {
    for (auto [x, y] : PixelsOf(s, RED, 100, 100)) out.insert({x + 1000, y});
  }
  return out;
}

// World points and the device points of the transform x 2 + (3, 1).
const double WX[] = {2, 5.25, 18, 25, 30, 40, 45, 30, 20, 8};
const double WY[] = {5, 40, 44.75, 20, 3, 10, 30, 46, 40, 30};
ARRAY World(int n) {
  ARRAY a;
  for (int i = 0; i < n; ++i) a.add(pt(WX[i], WY[i]));
  return a;
}
Points Device(int n) {
  Points p;
  for (int i = 0; i < n; ++i) p.push_back({Whole(WX[i] * 2) + 3, Whole(WY[i] * 2) + 1});
  return p;
}

TEST_F(Bezier, AChainUsesItsWholeSegmentsOnly) {
  // points used for a list of n: none below 4, otherwise 3k + 1
  const int used[] = {0, 0, 0, 0, 4, 4, 4, 7, 7, 7, 10};
  for (int n = 0; n <= 10; ++n) {
    SCOPED_TRACE(testing::Message() << n << " points");
    TESTSURFACE s(2, 100, 100);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETWORLDSYSTEM(2, 2).SETWORLDORIGIN(3, 1);
    PAINTS(s, g, [&] { g.PAINTBEZIER(World(n)); });
    EXPECT_EQ(Painted(s), used[n] == 0 ? Pixels{} : Direct(Device(used[n])));
    OBJECTBEZIER o;
    o.INIT(&g, World(n));
    EXPECT_EQ(o.DEVICEPOINTS(), used[n] == 0 ? Points{} : Device(used[n]));
    o.DESTROY();
  }
}

TEST_F(Bezier, SmoothJointsMirrorTheControlPointsInDevicePixels) {
  auto mirror = [](gdi::POINT about, gdi::POINT p) {
    return gdi::POINT{2 * about.x - p.x, 2 * about.y - p.y};
  };
  struct Case {
    const char* name;
    ARRAY points;
    USUAL smooth;
    Points want;
  };
  // 7 points: point 5 becomes 2 x point 4 - point 3
  Points seven = Device(7);
  seven[4] = mirror(seven[3], seven[2]);
  // 10 points: points 5 and 8
  Points ten = Device(10);
  ten[4] = mirror(ten[3], ten[2]);
  ten[7] = mirror(ten[6], ten[5]);
  // 7 points, the last equal to the first: also point 2 = 2 x point 1 - point 6
  ARRAY closedWorld = World(6);
  closedWorld.add(pt(WX[0], WY[0]));
  Points closed = Device(6);
  closed.push_back(closed[0]);
  closed[4] = mirror(closed[3], closed[2]);
  closed[1] = mirror(closed[0], closed[5]);
  const Case cases[] = {
      {"seven points", World(7), true, seven},
      {"seven points, smooth flag FALSE", World(7), false, Device(7)},
      {"a smooth flag that is no logical counts as FALSE", World(7), 1, Device(7)},
      {"ten points", World(10), true, ten},
      {"four points: no joint", World(4), true, Device(4)},
      {"a closed chain", closedWorld, true, closed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(2, 100, 100);
    s.clear(UNDER);
    GRAPHICS g(&s);
    g.SETWORLDSYSTEM(2, 2).SETWORLDORIGIN(3, 1);
    OBJECTBEZIER o;
    o.INIT(&g, c.points, c.smooth);
    EXPECT_EQ(o.DEVICEPOINTS(), c.want);
    o.DESTROY();
    PAINTS(s, g, [&] { g.PAINTBEZIER(c.points, c.smooth); });
    EXPECT_EQ(Painted(s), Direct(c.want));
  }
  // the caller's list keeps its points
  const ARRAY points = World(7);
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  g.PAINTBEZIER(points, true);
  EXPECT_EQ(points[5].asArray()[1].asFloat(), WX[4]);
}

TEST_F(Bezier, AFilledChainIsClosedByAStraightLine) {
  // an arch from (10, 10) up and back down to (50, 10): the fill closes it along row 10
  const ARRAY arch{pt(10, 10), pt(10, 60), pt(50, 60), pt(50, 10)};
  const Points device{{10, 10}, {10, 60}, {50, 60}, {50, 10}};
  TESTSURFACE s(2, 100, 100);
  s.clear(UNDER);
  GRAPHICS g(&s);
  g.SETFILLCOLOR(12);
  PAINTS(s, g, [&] { g.PAINTBEZIER(arch, NIL, 1); });
  EXPECT_EQ(Painted(s, true), Direct(device, true));
  for (int x = 12; x <= 48; ++x) ASSERT_EQ(s.at(x, 10), BLACK) << "the closing line at " << x;
  EXPECT_EQ(s.at(30, 20), RED);
  // the fill code 160 draws the curve alone: no path, no closing line, no fill
  s.clear(UNDER);
  g.SETFILLHATCH(160);
  PAINTS(s, g, [&] { g.PAINTBEZIER(arch, false, 1); });
  EXPECT_EQ(Painted(s, true), Direct(device));
  EXPECT_EQ(s.at(30, 10), UNDER);
  // any other fill flag than 1 draws the outline only
  s.clear(UNDER);
  g.SETFILLHATCH(32);
  PAINTS(s, g, [&] { g.PAINTBEZIER(arch, false, 2); });
  EXPECT_EQ(Painted(s, true), Direct(device));
}

TEST_F(Bezier, ForeignElementsArePassedOver) {
  TESTSURFACE s(2, 100, 100);
  s.clear(UNDER);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(2, 2).SETWORLDORIGIN(3, 1);
  ARRAY points{USUAL("x"), ARRAY{1.0}};
  for (std::size_t i = 1; i <= 4; ++i) points.add(World(4)[i]);
  points.add(ARRAY{"a", 1.0});
  PAINTS(s, g, [&] { g.PAINTBEZIER(points); });
  EXPECT_EQ(Painted(s), Direct(Device(4)));
}

}  // namespace
