// Markers: the geometry of every kind at several sizes on a 96 dpi surface, sizes given at other
// resolutions, the colour rules of a marker group and its faults, and the two passes of a window.
#include <cmath>

#include "graphics/canvas/graphics.h"
#include "test_surface.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000, RED = 0x0000FF;

int roundHalfAway(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// The arms of a marker as the rule gives them: half the size in points turned into pixels at the
// resolution, the diagonal arm 0.707 of it; the three-ray kinds use the whole size; at least 1.
struct Arms {
  int A, B, C, D;
};
Arms armsFor(double points, int dpiX, int dpiY, bool wholeSize) {
  const double k = wholeSize ? 2.0 : 1.0;
  const double rx = dpiX * points / 2.0 / 72.0, ry = dpiY * points / 2.0 / 72.0;
  return {std::max(roundHalfAway(k * rx), 1), std::max(roundHalfAway(k * ry), 1),
          std::max(roundHalfAway(k * rx * 0.707), 1), std::max(roundHalfAway(k * ry * 0.707), 1)};
}

// The pixels of a one-pixel line along an axis or a diagonal, its end point left out.
void addLine(Pixels& p, int x0, int y0, int x1, int y1) {
  const int dx = x1 - x0, dy = y1 - y0;
  ASSERT_TRUE(dx == 0 || dy == 0 || std::abs(dx) == std::abs(dy));
  const int n = std::max(std::abs(dx), std::abs(dy));
  const int sx = (dx > 0) - (dx < 0), sy = (dy > 0) - (dy < 0);
  for (int k = 0; k < n; ++k) p.insert({x0 + k * sx, y0 + k * sy});
}

// The expected pixels of the line kinds and the square outline, centred on (x, y).
Pixels expectedLines(int kind, int x, int y, const Arms& a) {
  Pixels p;
  auto plus = [&] {
    addLine(p, x - a.A, y, x + a.A, y);
    addLine(p, x, y - a.B, x, y + a.B);
  };
  auto cross = [&] {
    addLine(p, x - a.C, y + a.D, x + a.C, y - a.D);
    addLine(p, x + a.C, y + a.D, x - a.C, y - a.D);
  };
  switch (kind) {
    case 1: p.insert({x, y}); break;
    case 2: plus(); break;
    case 3: cross(); break;
    case 4: plus(); cross(); break;
    case 7:
    case 8:  // outline of columns x - C .. x + C and rows y - D .. y + D
      for (int i = x - a.C; i <= x + a.C; ++i) p.insert({i, y - a.D}), p.insert({i, y + a.D});
      for (int j = y - a.D; j <= y + a.D; ++j) p.insert({x - a.C, j}), p.insert({x + a.C, j});
      break;
    case 9: addLine(p, x - a.A, y, x + a.A, y); break;
    case 10: addLine(p, x, y - a.B, x, y + a.B); break;
    case 11:
      addLine(p, x, y, x - a.C, y + a.D), addLine(p, x, y, x - a.C, y - a.D);
      addLine(p, x, y, x - a.A, y);
      break;
    case 12:
      addLine(p, x, y, x + a.C, y + a.D), addLine(p, x, y, x + a.C, y - a.D);
      addLine(p, x, y, x + a.A, y);
      break;
    case 13:
      addLine(p, x, y, x - a.C, y - a.D), addLine(p, x, y, x + a.C, y - a.D);
      addLine(p, x, y, x, y - a.B);
      break;
    case 14:
      addLine(p, x, y, x - a.C, y + a.D), addLine(p, x, y, x + a.C, y + a.D);
      addLine(p, x, y, x, y + a.B);
      break;
    default: break;
  }
  return p;
}

Pixels pixelsOf(const TESTSURFACE& s, uint32_t colour) {
  Pixels out;
  for (auto [x, y] : PAINTEDPIXELS(s, WHITE))
    if (s.at(x, y) == colour) out.insert({x, y});
  return out;
}

class Markers : public CANVASTEST {};

TEST_F(Markers, GeometryOfEveryKindAndSizeAt96Dpi) {
  const double sizes[] = {5.67, 10.0, 24.0, 0.5, 3.0};
  constexpr int X = 40, Y = 41;
  for (double size : sizes) {
    for (int kind = 0; kind <= 15; ++kind) {
      SCOPED_TRACE(testing::Message() << "size " << size << " kind " << kind);
      TESTSURFACE s(2, 90, 90);
      s.clear(WHITE);
      GRAPHICS g(&s);
      ASSERT_EQ(g._NPIXPROINCHX, 96u);
      g.SETMARKERSIZE(size).SETMARKERSURFACE(kind).SETFILLCOLOR(12);
      g.PAINTMARKER(X, Y);
      const Arms a = armsFor(size, 96, 96, kind >= 11 && kind <= 14);
      const Pixels painted = PAINTEDPIXELS(s, WHITE);
      if (kind == 5 || kind == 6) {
        // the platform ellipse covers [left, right) x [top, bottom) of its device box: in y-up
        // rows that is x - A .. x + A - 1 and y - B + 1 .. y + B
        const gdi::RECT want{X - a.A, Y - a.B + 1, X + a.A, Y + a.B + 1};
        EXPECT_EQ(BOUNDS(painted), want);
        if (a.A >= 3) {
          EXPECT_EQ(s.at(X, Y), kind == 6 ? RED : WHITE) << "filled only as kind 6";
        }
        continue;
      }
      const Pixels want = expectedLines(kind, X, Y, a);
      EXPECT_EQ(pixelsOf(s, BLACK), want);
      if (kind == 8) {
        Pixels inside;
        for (int i = X - a.C + 1; i < X + a.C; ++i)
          for (int j = Y - a.D + 1; j < Y + a.D; ++j) inside.insert({i, j});
        EXPECT_EQ(pixelsOf(s, RED), inside);
      } else {
        EXPECT_EQ(painted, want) << "nothing beside the outline";
      }
    }
  }
}

TEST_F(Markers, SizesFollowTheSurfaceResolution) {
  // 10 points at 72 dpi: a 5-pixel circle, a square of half side whole(3.535), rays of 10 and 7
  struct Case {
    int dpiX, dpiY, kind;
    gdi::RECT box;  // y-up bounds of the painted pixels around (50, 50)
  } cases[] = {
      {72, 72, 5, {45, 46, 55, 56}},
      {72, 72, 7, {46, 46, 55, 55}},
      {72, 72, 12, {50, 44, 60, 57}},
      {144, 72, 2, {40, 45, 60, 55}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpiX << "x" << c.dpiY << " kind " << c.kind);
    TESTSURFACE s(2, 100, 100);
    s.clear(WHITE);
    gdi::DEVICECAPS caps;
    caps.logPixelsX = c.dpiX;
    caps.logPixelsY = c.dpiY;
    gdi::SetDeviceCaps(s.dc, caps);
    GRAPHICS g(&s);
    g.SETMARKERSIZE(10.0).SETMARKERSURFACE(c.kind).PAINTMARKER(50, 50);
    EXPECT_EQ(BOUNDS(PAINTEDPIXELS(s, WHITE)), c.box);
  }
}

TEST_F(Markers, PenWidthColourAndRasterMode) {
  TESTSURFACE s(2, 60, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETMARKERSURFACE(9).SETMARKERSIZE(10.0).SETMARKERLINEWIDTH(3).SETLINECOLOR(2);
  g.PAINTMARKER(30, 30);
  const uint32_t green = g.CHANGENUM2RGB(2);
  EXPECT_EQ(s.at(30, 29), green) << "a 3-pixel pen covers the rows beside the dash";
  EXPECT_EQ(s.at(30, 31), green);
  // XOR twice restores the picture
  g.SETRASTERMODE(gdi::R2_XORPEN).SETMARKERSURFACE(4).PAINTMARKER(20, 20).PAINTMARKER(20, 20);
  g.SETMARKERSURFACE(1).PAINTMARKER(5, 5).PAINTMARKER(5, 5);
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE).count({20, 20}), 0u);
  EXPECT_EQ(s.at(5, 5), WHITE);
}

ARRAY pt(double x, double y) { return ARRAY{x, y}; }
ARRAY pt(double x, double y, USUAL colour) { return ARRAY{x, y, colour}; }

TEST_F(Markers, GroupColoursComeFromThePointsAndTheLineColour) {
  TESTSURFACE s(2, 100, 40);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETMARKERSURFACE(1).SETLINECOLOR(4);
  COLOR blue(0, 0, 255);
  const ARRAY points{pt(10, 10), pt(20, 10), pt(30, 10, 12), pt(40, 10),
                     ARRAY{50.0, 10.0, 9, 99},  // a fourth element: the colour stays
                     pt(60, 10, USUAL(&blue)), pt(70, 10)};
  const ARRAY before = points.clone();
  g.PAINTMARKERGROUP(points);
  const uint32_t line = g.CHANGENUM2RGB(4), red = g.CHANGENUM2RGB(12), b = 0xFF0000;
  const uint32_t want[] = {line, line, red, red, red, b, b};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s.at(10 + 10 * i, 10), want[i]) << "point " << i + 1;
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE).size(), 7u);
  // the caller's list is not changed
  for (std::size_t i = 1; i <= points.size(); ++i)
    EXPECT_EQ(points[i].asArray().size(), before[i].asArray().size());
  EXPECT_EQ(points[1].asArray().size(), 2u);
  EXPECT_EQ(points[3].asArray()[3].asLong(), 12);
}

TEST_F(Markers, GroupShiftKindsAndFilledMarkers) {
  TESTSURFACE s(2, 120, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(10.0, 1.0).SETMARKERSURFACE(8).SETMARKERSIZE(10.0).SETFILLCOLOR(12);
  g.PAINTMARKERGROUP(ARRAY{pt(2, 30), pt(5, 30, 2)}, 1.0, "not a number");
  const Arms a = armsFor(10.0, 96, 96, false);
  // shift 1.0 at x factor 10: 10 pixels to the right; the y shift counts as 0
  Pixels want = expectedLines(8, 30, 30, a);
  const uint32_t green = g.CHANGENUM2RGB(2);
  EXPECT_EQ(pixelsOf(s, BLACK), want);
  EXPECT_EQ(pixelsOf(s, green), expectedLines(8, 60, 30, a));
  EXPECT_EQ(s.at(30, 30), RED) << "every point filled in the fill colour";
  EXPECT_EQ(s.at(60, 30), RED);

  // the three-ray kinds draw nothing in a group, but do as single markers
  s.clear(WHITE);
  g.SETWORLDSYSTEM(1.0, 1.0).SETMARKERSURFACE(13);
  g.PAINTMARKERGROUP(ARRAY{pt(30, 30), pt(60, 30)});
  EXPECT_TRUE(PAINTEDPIXELS(s, WHITE).empty());
  g.PAINTMARKER(30, 30);
  EXPECT_FALSE(PAINTEDPIXELS(s, WHITE).empty());
}

TEST_F(Markers, GroupsDrawEveryPointThatHasAPlace) {
  TESTSURFACE s(2, 60, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETMARKERSURFACE(5);
  g.PAINTMARKERGROUP(ARRAY{});
  EXPECT_TRUE(PAINTEDPIXELS(s, WHITE).empty());
  // a first point of four elements brings no colour: the group starts in the line colour and
  // draws every marker
  g.SETMARKERSURFACE(1).SETLINECOLOR(4);
  g.PAINTMARKERGROUP(ARRAY{ARRAY{10.0, 10.0, 12, 0}, pt(20, 20), pt(40, 40, 2)});
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{10, 10}, {20, 20}, {40, 40}}));
  EXPECT_EQ(s.at(10, 10), g.CHANGENUM2RGB(4));
  EXPECT_EQ(s.at(20, 20), g.CHANGENUM2RGB(4));
  EXPECT_EQ(s.at(40, 40), g.CHANGENUM2RGB(2));
  // points that are no lists of two numbers are passed over, the others drawn
  s.clear(WHITE);
  g.PAINTMARKERGROUP(ARRAY{USUAL("x"), ARRAY{5.0}, ARRAY{"a", 3.0}, pt(30, 30)});
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{30, 30}}));
}

TEST_F(Markers, AWindowGetsTheSamePixelsOnScreenAndInItsBackingBitmap) {
  TESTSURFACE s(0, 120, 90, 12);
  s.clear(WHITE);
  GRAPHICS g(&s);
  for (int kind = 1; kind <= 14; ++kind) {
    g.SETMARKERSURFACE(kind).SETMARKERSIZE(4.0 + kind).SETFILLCOLOR(kind);
    g.PAINTMARKER(8 * kind, 20 + 3 * kind);
  }
  g.SETMARKERSURFACE(6).PAINTMARKERGROUP(ARRAY{pt(10, 60), pt(30, 60, 12), pt(50, 70)});
  EXPECT_TRUE(SAMEASBACKING(s, g));
  EXPECT_GT(PAINTEDPIXELS(s, WHITE).size(), 200u);
}

}  // namespace
