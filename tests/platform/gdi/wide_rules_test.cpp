// Rules of wide pens and ellipse parts that GDI keeps in whole pixels: round caps as the pixel
// ellipse of the pen's square, square caps and device widths in whole pixels, dashes cut and
// carried on in whole pixels, inside-frame ellipses and rounded rectangles on the ring of the
// box the pen just fills, pies and chords between the ring pixels within their rays, and
// without a pen only inside their outline. Each expectation is built from the rule with other
// calls (thin rings, filled ellipses), not from the drawing under test.
#include "surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace gdi_test {
namespace {

class WideRules : public GdiTest {};

constexpr COLORREF WIDE_INK = RGB(0, 0, 255);
constexpr COLORREF WIDE_FILL = RGB(250, 230, 40);
constexpr double PI = 3.141592653589793;

using Pixels = std::set<std::pair<int, int>>;

HPEN Geometric(DWORD style, DWORD width) {
  LOGBRUSH lb{BS_SOLID, WIDE_INK, 0};
  return ExtCreatePen(PS_GEOMETRIC | style, width, &lb, 0, nullptr);
}

// The pixels of the thin ring of a device box.
Pixels Ring(const RECT& box) {
  Surface s(128, 128);
  Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, WIDE_INK));
  SelectObject(s.dc, GetStockObject(NULL_BRUSH));
  Ellipse(s.dc, box.left, box.top, box.right, box.bottom);
  SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  return s.Where(WIDE_INK);
}

// The pixel ellipse of a pen w wide about (x, y): the filled ellipse of [x - w/2, x - w/2 + w)
// each way (halves rounded down).
Pixels PenDisc(int x, int y, int w) {
  Surface s(128, 128);
  SelectObject(s.dc, GetStockObject(NULL_PEN));
  Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_INK));
  const int l = 40 - w / 2, t = 40 - w / 2;
  Ellipse(s.dc, l, t, l + w, t + w);
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  Pixels d;
  for (auto [px, py] : s.Where(WIDE_INK)) d.insert({px - 40 + x, py - 40 + y});
  return d;
}

// A round-capped line along an axis is its band between the end points with the pen's pixel
// ellipse about each end.
TEST_F(WideRules, RoundCapsAreThePixelEllipseOfThePensSquare) {
  for (int w : {2, 3, 4, 5, 6, 7}) {
    for (bool across : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "width " << w << (across ? " across" : " down"));
      Surface s(64, 64);
      Selected<HPEN> pen(s.dc, Geometric(PS_ENDCAP_ROUND | PS_JOIN_ROUND, DWORD(w)));
      const POINT a{20, 24}, b = across ? POINT{40, 24} : POINT{20, 44};
      MoveToEx(s.dc, a.x, a.y, nullptr);
      LineTo(s.dc, b.x, b.y);
      // the band along an axis: w pixels across, from half the width before the line
      Pixels expected = across ? Surface::Box(a.x, a.y - w / 2, b.x, a.y - w / 2 + w)
                               : Surface::Box(a.x - w / 2, a.y, a.x - w / 2 + w, b.y);
      for (POINT p : {a, b})
        for (auto q : PenDisc(p.x, p.y, w)) expected.insert(q);
      EXPECT_EQ(s.Where(WIDE_INK), expected);
    }
  }
}

// A square cap reaches half the width past each end in whole pixels (halves towards the end),
// each dash of a capped pattern too; a dash of no length is its two caps back to back (a dotted
// line shows only its first dot: see DottedPensWithCapsShowOneDotASegment).
TEST_F(WideRules, SquareCapsReachHalfTheWidthInWholePixels) {
  struct Case {
    UINT dash;
    int w;
  } cases[] = {{PS_SOLID, 3}, {PS_SOLID, 4}, {PS_SOLID, 5}, {PS_DASH, 2}, {PS_DASH, 3},
               {PS_DASH, 5},  {PS_DOT, 3},   {PS_DOT, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "dash " << c.dash << " width " << c.w);
    Surface s(80, 24);
    Selected<HPEN> pen(s.dc, Geometric(c.dash | PS_ENDCAP_SQUARE, DWORD(c.w)));
    const int x0 = 6, x1 = 70, y = 12, reach = c.w / 2;
    MoveToEx(s.dc, x0, y, nullptr);
    LineTo(s.dc, x1, y);
    // the pattern in widths (dash 3 on 1 off, dot 1 on 1 off), each dash shortened by a width
    // and each gap lengthened by one for the caps
    std::vector<int> runs;
    if (c.dash == PS_DASH) runs = {3 * c.w - c.w, c.w + c.w};
    if (c.dash == PS_DOT) runs = {c.w - c.w, c.w + c.w};
    std::vector<bool> on(80, false);
    auto dash = [&](int from, int to) {
      for (int x = from - reach; x < to + reach; ++x)
        if (x >= 0 && x < 80) on[std::size_t(x)] = true;
    };
    if (runs.empty()) {
      dash(x0, x1);
    } else if (runs[0] == 0) {
      dash(x0, x0);
    } else {
      for (int at = x0; at <= x1; at += runs[0] + runs[1]) dash(at, std::min(at + runs[0], x1));
    }
    for (int x = 0; x < 80; ++x) EXPECT_EQ(s.At(x, y) == WIDE_INK, on[std::size_t(x)]) << "column " << x;
  }
}

// The pattern moves on by a segment's length in whole pixels, rounded down: on the diagonal
// segment after a slanted one the dashes keep the phase the slanted one's whole length leaves,
// cut at the diagonal's own pixels (step floor(u / sqrt 2) for u along it).
TEST_F(WideRules, DashesCarryOnThePhaseOfASegmentsWholeLength) {
  struct Case {
    int dx, dy, w;
  } cases[] = {{20, 10, 2}, {20, 7, 2}, {13, 11, 3}, {17, 3, 2}, {9, 9, 3}, {15, 8, 3}, {11, 4, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy << " width " << c.w);
    Surface s(100, 80);
    Selected<HPEN> pen(s.dc, Geometric(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_BEVEL, DWORD(c.w)));
    const int n = 40;
    const POINT v{4 + c.dx, 6 + c.dy};
    const POINT pts[] = {{4, 6}, v, {v.x + n, v.y + n}};
    Polyline(s.dc, pts, 3);
    const int period = 4 * c.w, phase = int(std::floor(std::hypot(c.dx, c.dy))) % period;
    const double length = n * std::sqrt(2.0);
    auto step = [](double u) { return int(std::floor(u / std::sqrt(2.0) + 1e-9)); };
    std::vector<bool> on(std::size_t(n) + 1, false);
    // the dashes on the diagonal, u along it from the vertex, the first one begun before it
    for (double u0 = -phase; u0 < length; u0 += period) {
      const double u1 = u0 + 3 * c.w;
      if (u1 <= 0) continue;
      const int k0 = u0 <= 0 ? 0 : step(u0), k1 = u1 >= length ? n : step(u1);
      for (int k = k0; k < k1; ++k) on[std::size_t(k)] = true;
    }
    // clear of the vertex's join and of the last pixel
    for (int k = c.w + 1; k < n; ++k)
      EXPECT_EQ(s.At(v.x + k, v.y + k) == WIDE_INK, bool(on[std::size_t(k)])) << "step " << k;
  }
}

// A slanted line is cut into its dashes at its own pixels: a dash that ends u along the line
// ends at the step floor(u * major / length) of its longer axis, so on a diagonal the dashes
// start and end on the line's pixels (the cap through a cut pixel keeps it on the side it
// faces: a dash running right holds its first pixel, one running left its last).
TEST_F(WideRules, DashesOfASlantedLineStartAndEndOnItsPixels) {
  for (int w : {2, 3}) {
    for (POINT dir : {POINT{1, 1}, POINT{-1, 1}, POINT{1, -1}, POINT{-1, -1}}) {
      SCOPED_TRACE(::testing::Message() << "width " << w << " towards " << dir.x << "," << dir.y);
      Surface s(64, 64);
      Selected<HPEN> pen(s.dc, Geometric(PS_DASH | PS_ENDCAP_FLAT, DWORD(w)));
      const int n = 28;
      MoveToEx(s.dc, 32 - dir.x * n / 2, 32 - dir.y * n / 2, nullptr);
      LineTo(s.dc, 32 + dir.x * n / 2, 32 + dir.y * n / 2);
      const double length = n * std::sqrt(2.0);
      std::vector<bool> on(std::size_t(n) + 1, false);
      for (double u0 = 0; u0 < length; u0 += 4 * w) {
        const int k0 = int(std::floor(u0 / std::sqrt(2.0) + 1e-9));
        const int k1 = u0 + 3 * w >= length ? n : int(std::floor((u0 + 3 * w) / std::sqrt(2.0) + 1e-9));
        for (int k = k0; k <= k1; ++k)
          if (dir.x > 0 ? k < k1 : k > k0) on[std::size_t(k)] = true;
      }
      for (int k = 1; k < n; ++k) {
        const int x = 32 - dir.x * n / 2 + dir.x * k, y = 32 - dir.y * n / 2 + dir.y * k;
        EXPECT_EQ(s.At(x, y) == WIDE_INK, bool(on[std::size_t(k)])) << "step " << k;
      }
    }
  }
}

// The band of an axis segment from a to b for a pen w wide: from min to max along it, w pixels
// across from half the width before it.
Pixels AxisBand(POINT a, POINT b, int w) {
  if (a.y == b.y) return Surface::Box(std::min(a.x, b.x), a.y - w / 2, std::max(a.x, b.x), a.y - w / 2 + w);
  return Surface::Box(a.x - w / 2, std::min(a.y, b.y), a.x - w / 2 + w, std::max(a.y, b.y));
}

// A dotted pen with round or square caps: each dash shortened by the width has no length left,
// so only its caps show, a dot every two widths. Of these a figure shows the dot at its start
// and, on each later segment that begins inside a gap, the first dot that comes up (at its end
// too); a segment that begins at a dot shows none.
TEST_F(WideRules, DottedPensWithCapsShowOneDotASegment) {
  struct Case {
    int w;
    UINT cap;
    std::vector<POINT> walk;
  } cases[] = {
      {3, PS_ENDCAP_SQUARE, {{4, 6}, {60, 6}}},
      {3, PS_ENDCAP_SQUARE, {{4, 8}, {11, 8}, {11, 40}}},       // second segment begins in a gap
      {4, PS_ENDCAP_SQUARE, {{6, 8}, {14, 8}, {14, 40}}},       // ... at a dot: none on it
      {4, PS_ENDCAP_SQUARE, {{6, 8}, {15, 8}, {15, 15}, {60, 15}}},  // a dot at a segment's end
      {3, PS_ENDCAP_SQUARE, {{8, 8}, {50, 8}, {50, 40}, {20, 40}, {20, 24}, {58, 24}, {58, 58}}},
      {2, PS_ENDCAP_SQUARE, {{40, 50}, {6, 50}, {6, 10}}},
      {4, PS_ENDCAP_ROUND, {{6, 8}, {19, 8}, {19, 50}, {60, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.w << " cap " << c.cap << " from "
                                      << c.walk[0].x << "," << c.walk[0].y);
    Surface s(64, 64);
    Selected<HPEN> pen(s.dc, Geometric(PS_DOT | c.cap | PS_JOIN_MITER, DWORD(c.w)));
    Polyline(s.dc, c.walk.data(), int(c.walk.size()));
    const int period = 2 * c.w, reach = c.w / 2;
    Pixels expected;
    auto dot = [&](POINT p, bool across) {
      if (c.cap == PS_ENDCAP_ROUND) {
        for (auto q : PenDisc(p.x, p.y, c.w)) expected.insert(q);
        return;
      }
      const Pixels d = across ? Surface::Box(p.x - reach, p.y - c.w / 2, p.x + reach, p.y - c.w / 2 + c.w)
                              : Surface::Box(p.x - c.w / 2, p.y - reach, p.x - c.w / 2 + c.w, p.y + reach);
      expected.insert(d.begin(), d.end());
    };
    int place = 0;  // the pattern's place where the segment begins
    for (std::size_t i = 0; i + 1 < c.walk.size(); ++i) {
      const POINT a = c.walk[i], b = c.walk[i + 1];
      const int len = std::abs(b.x - a.x) + std::abs(b.y - a.y);
      const int sx = b.x > a.x ? 1 : b.x < a.x ? -1 : 0, sy = b.y > a.y ? 1 : b.y < a.y ? -1 : 0;
      if (i == 0) {
        dot(a, a.y == b.y);
      } else if (place != 0 && period - place <= len) {
        const int t = period - place;
        dot(POINT{a.x + sx * t, a.y + sy * t}, a.y == b.y);
      }
      place = (place + len) % period;
    }
    EXPECT_EQ(s.Where(WIDE_INK), expected);
  }
}

// The pixels a polygon with whole-pixel corners fills (no pen), drawn on a surface of its own.
Pixels Filled(const std::vector<POINT>& corners) {
  Surface s(64, 64);
  SelectObject(s.dc, GetStockObject(NULL_PEN));
  Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_INK));
  Polygon(s.dc, corners.data(), int(corners.size()));
  SelectObject(s.dc, GetStockObject(BLACK_PEN));
  return s.Where(WIDE_INK);
}

// Square caps on a slanted line between whole pixels: each dash (one its caps shorten to nothing
// too) keeps the points where it begins and ends u along with each coordinate cut back towards
// the line's start, the last one ending at the end point itself. Its caps reach from the end up
// the screen by half the width along the line rounded to the nearest pixel, from the end down the
// screen by it rounded away from the point, and it has the line's sides: seen running down the
// screen, the right side at the offset rounded to the nearest pixel, the left one rounded away.
TEST_F(WideRules, SquareCappedDashesOfASlantedLineKeepTheirPointsCutBackTowardsTheStart) {
  struct Case {
    DWORD style;
    int w;
    POINT from, to;
  } cases[] = {
      {PS_DASHDOT, 2, {2, 2}, {62, 32}},   // down the screen, mostly sideways
      {PS_DASHDOT, 2, {62, 40}, {2, 10}},  // up the screen
      {PS_DASHDOT, 2, {2, 2}, {62, 17}},
      {PS_DASHDOT, 2, {20, 2}, {5, 62}},   // mostly down, leftwards
      {PS_DASHDOT, 3, {2, 2}, {62, 22}},
      {PS_DASHDOT, 3, {60, 60}, {4, 4}},   // a diagonal, up
      {PS_DASHDOT, 3, {2, 61}, {62, 25}},  // up and right
      {PS_DASHDOT, 4, {3, 3}, {33, 61}},
      {PS_DASH, 3, {2, 2}, {61, 23}},
      {PS_DOT, 3, {30, 30}, {62, 40}},     // dots alone: only the one that begins the line shows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.style << " width " << c.w << " from "
                                      << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                      << c.to.y);
    Surface s(64, 64);
    Selected<HPEN> pen(s.dc, Geometric(c.style | PS_ENDCAP_SQUARE, DWORD(c.w)));
    MoveToEx(s.dc, c.from.x, c.from.y, nullptr);
    LineTo(s.dc, c.to.x, c.to.y);

    const double dx = c.to.x - c.from.x, dy = c.to.y - c.from.y, len = std::hypot(dx, dy);
    const double h = c.w / 2.0;
    auto towardsStart = [](double v) { return v < 0 ? -std::floor(-v + 1e-7) : std::floor(v + 1e-7); };
    auto away = [](double v) { return v > 0 ? std::ceil(v - 1e-9) : std::floor(v + 1e-9); };
    auto pointAt = [&](double u) {
      return POINT{c.from.x + int(towardsStart(dx * u / len)), c.from.y + int(towardsStart(dy * u / len))};
    };
    // the line's direction turned to run down the screen, its normal and its two sides
    const double ux = dy < 0 ? -dx / len : dx / len, uy = dy < 0 ? -dy / len : dy / len;
    const POINT right{int(std::round(-uy * h)), int(std::round(ux * h))};
    const POINT left{int(away(uy * h)), int(away(-ux * h))};
    const POINT up{int(std::round(ux * h)), int(std::round(uy * h))};
    const POINT down{int(away(ux * h)), int(away(uy * h))};
    Pixels expected;
    auto dash = [&](POINT p0, POINT p1) {
      const POINT top = dy < 0 ? p1 : p0, bottom = dy < 0 ? p0 : p1;
      const POINT a{top.x - up.x, top.y - up.y}, b{bottom.x + down.x, bottom.y + down.y};
      const Pixels f = Filled({{a.x + right.x, a.y + right.y}, {b.x + right.x, b.y + right.y},
                               {b.x + left.x, b.y + left.y}, {a.x + left.x, a.y + left.y}});
      expected.insert(f.begin(), f.end());
    };
    // the pattern in widths, each dash shortened and each gap lengthened by the caps
    std::vector<int> pattern = c.style == PS_DASH ? std::vector<int>{3, 1}
                               : c.style == PS_DOT ? std::vector<int>{1, 1}
                                                   : std::vector<int>{3, 1, 1, 1};
    const double run = std::floor(len);  // a slanted line moves the pattern by whole pixels
    if (c.style == PS_DOT) {
      dash(c.from, c.from);
    } else {
      double u = 0;
      for (std::size_t i = 0; u <= run; ++i) {
        const double part = pattern[i % pattern.size()] * c.w + (i % 2 == 0 ? -c.w : c.w);
        if (i % 2 == 0) dash(pointAt(u), u + part >= run ? c.to : pointAt(u + part));
        u += part;
      }
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(s.Where(WIDE_INK), expected);
  }
}

// A dash that begins exactly at a vertex begins on the segment before it: it reaches back half
// the width along that segment and the vertex has its join, so with a miter the pen's square
// about the vertex is whole. A dash that ends exactly at a vertex has no join there.
TEST_F(WideRules, ADashBeginningAtAVertexTakesItsJoin) {
  struct Case {
    int w;
    POINT in, out;  // directions of the two segments
  } cases[] = {{2, {1, 0}, {0, 1}},  {2, {1, 0}, {0, -1}}, {2, {-1, 0}, {0, 1}}, {2, {-1, 0}, {0, -1}},
               {2, {0, 1}, {1, 0}},  {2, {0, 1}, {-1, 0}}, {2, {0, -1}, {1, 0}}, {2, {0, -1}, {-1, 0}},
               {3, {1, 0}, {0, 1}},  {3, {1, 0}, {0, -1}}, {3, {-1, 0}, {0, -1}}, {3, {0, 1}, {1, 0}},
               {3, {0, 1}, {-1, 0}}, {3, {0, -1}, {1, 0}}, {3, {0, -1}, {-1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.w << " in " << c.in.x << "," << c.in.y
                                      << " out " << c.out.x << "," << c.out.y);
    Surface s(80, 80);
    Selected<HPEN> pen(s.dc, Geometric(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, DWORD(c.w)));
    // the first segment one period long (dash 3 widths, gap 1), the second one dash long
    const int period = 4 * c.w, dash = 3 * c.w;
    const POINT v{40, 40};
    const POINT a{v.x - c.in.x * period, v.y - c.in.y * period};
    const POINT b{v.x + c.out.x * dash, v.y + c.out.y * dash};
    const POINT pts[] = {a, v, b};
    Polyline(s.dc, pts, 3);
    Pixels expected = AxisBand(a, POINT{a.x + c.in.x * dash, a.y + c.in.y * dash}, c.w);
    for (auto q : AxisBand(v, b, c.w)) expected.insert(q);
    for (auto q : Surface::Box(v.x - c.w / 2, v.y - c.w / 2, v.x - c.w / 2 + c.w, v.y - c.w / 2 + c.w))
      expected.insert(q);
    EXPECT_EQ(s.Where(WIDE_INK), expected);

    // one pixel shorter, the first dash ends at the vertex and the second begins a pixel on
    Surface t(80, 80);
    Selected<HPEN> pen2(t.dc, Geometric(PS_DASH | PS_ENDCAP_FLAT | PS_JOIN_MITER, DWORD(c.w)));
    const POINT a2{v.x - c.in.x * dash, v.y - c.in.y * dash};
    const POINT pts2[] = {a2, v, b};
    Polyline(t.dc, pts2, 3);
    Pixels expected2 = AxisBand(a2, v, c.w);
    const POINT g{v.x + c.out.x * c.w, v.y + c.out.y * c.w};
    for (auto q : AxisBand(g, b, c.w)) expected2.insert(q);
    EXPECT_EQ(t.Where(WIDE_INK), expected2);
  }
}

// A dash that runs over a vertex onto a slanted segment by less than a step of it keeps that
// short piece: the vertex between its two pieces is joined as a solid line's is.
TEST_F(WideRules, ADashRunningOverAVertexByLessThanAStepIsJoined) {
  struct Case {
    int w;
    UINT join;
    POINT out;  // the slanted segment after the vertex, a step of it longer than a pixel
  } cases[] = {{5, PS_JOIN_BEVEL, {12, -22}}, {5, PS_JOIN_MITER, {12, 22}}, {4, PS_JOIN_BEVEL, {-10, 20}},
               {3, PS_JOIN_MITER, {9, -20}},  {6, PS_JOIN_BEVEL, {-14, -24}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.w << " join " << c.join << " towards "
                                      << c.out.x << "," << c.out.y);
    // the first segment along x one pixel short of a dash: one pixel of it goes on
    const POINT v{32, 32}, a{v.x - (3 * c.w - 1), 32}, b{v.x + c.out.x, v.y + c.out.y};
    auto draw = [&](UINT style, const std::vector<POINT>& pts) {
      Surface s(64, 64);
      Selected<HPEN> pen(s.dc, Geometric(style | PS_ENDCAP_FLAT | c.join, DWORD(c.w)));
      Polyline(s.dc, pts.data(), int(pts.size()));
      return s.Where(WIDE_INK);
    };
    // the pixels only the join gives, from solid lines
    const Pixels whole = draw(PS_SOLID, {a, v, b}), first = draw(PS_SOLID, {a, v}),
                 second = draw(PS_SOLID, {v, b});
    Pixels join;
    for (auto q : whole)
      if (!first.count(q) && !second.count(q)) join.insert(q);
    ASSERT_FALSE(join.empty());
    const Pixels dashed = draw(PS_DASH, {a, v, b});
    for (auto q : join) EXPECT_TRUE(dashed.count(q)) << "join pixel " << q.first << "," << q.second;
  }
}

// The eight turns between segments along the axes: the direction in, the direction out.
const POINT kAxisTurns[][2] = {{{1, 0}, {0, 1}},  {{1, 0}, {0, -1}}, {{-1, 0}, {0, 1}}, {{-1, 0}, {0, -1}},
                               {{0, 1}, {1, 0}},  {{0, 1}, {-1, 0}}, {{0, -1}, {1, 0}}, {{0, -1}, {-1, 0}}};

// Past the vertex along both segments, a miter join of two segments along the axes fills the
// pixels whose steps from the vertex add up to less than half the width rounded to whole pixels:
// rounded up where the next segment runs down, or runs right after a downward one, rounded down
// elsewhere. A next piece shorter than half the width shows it, whether it is the last segment of
// a solid line or the end of a dash that ran over the vertex.
TEST_F(WideRules, AShortPieceAfterATurnShowsTheJoinsTriangle) {
  int checked = 0;
  for (const auto& turn : kAxisTurns) {
    const POINT in = turn[0], out = turn[1];
    const bool down = out.y > 0 || (out.x > 0 && in.y > 0);
    for (bool dashed : {false, true}) {
      for (int w = 3; w <= 7; ++w) {
        for (int k = 1; k <= w / 2 + 1; ++k) {
          SCOPED_TRACE(::testing::Message() << "width " << w << " piece " << k << " in " << in.x << ","
                                            << in.y << " out " << out.x << "," << out.y
                                            << (dashed ? " dashed" : " solid"));
          Surface s(64, 64);
          const UINT style = (dashed ? PS_DASH : PS_SOLID) | PS_ENDCAP_FLAT | PS_JOIN_MITER;
          Selected<HPEN> pen(s.dc, Geometric(style, DWORD(w)));
          // dashed: the first segment a dash less k long, the second ending in the gap after it
          const int first = dashed ? 3 * w - k : 12, second = dashed ? k + w - 1 : k;
          const POINT v{32, 32};
          const POINT a{v.x - in.x * first, v.y - in.y * first};
          const POINT b{v.x + out.x * second, v.y + out.y * second};
          const POINT end{v.x + out.x * k, v.y + out.y * k};
          const POINT pts[] = {a, v, b};
          Polyline(s.dc, pts, 3);
          Pixels expected = AxisBand(a, v, w);
          for (auto q : AxisBand(v, end, w)) expected.insert(q);
          const int reach = down ? (w + 1) / 2 : w / 2;
          for (auto [x, y] : Surface::Box(v.x - w / 2, v.y - w / 2, v.x - w / 2 + w, v.y - w / 2 + w)) {
            const int along = (x - v.x) * in.x + (y - v.y) * in.y;     // past the vertex
            const int across = (x - v.x) * out.x + (y - v.y) * out.y;  // onto the next segment
            if (along >= 0 && across <= 0) expected.insert({x, y});   // the miter's corner
            if (along >= 0 && across >= 0 && along + across < reach) expected.insert({x, y});
          }
          EXPECT_EQ(s.Where(WIDE_INK), expected);
          ++checked;
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// A bevel join of two segments along the axes is the triangle from the vertex to the outer corner
// of the incoming segment's last pixel, one pixel before the vertex, and the outer corner of the
// outgoing segment at the vertex, each corner on the edge of the pixels the pen covers across
// its segment. The same holds where a dash runs over the vertex by at least half the width.
TEST_F(WideRules, ABevelAlongTheAxesCutsFromTheIncomingSegmentsLastPixel) {
  int checked = 0;
  for (const auto& turn : kAxisTurns) {
    const POINT in = turn[0], out = turn[1];
    for (int w : {2, 3, 4, 5, 6, 7, 8, 9, 12, 13}) {
      for (bool dashed : {false, true}) {
        SCOPED_TRACE(::testing::Message() << "width " << w << " in " << in.x << "," << in.y << " out "
                                          << out.x << "," << out.y << (dashed ? " dashed" : " solid"));
        Surface s(64, 64);
        const UINT style = (dashed ? PS_DASH : PS_SOLID) | PS_ENDCAP_FLAT | PS_JOIN_BEVEL;
        Selected<HPEN> pen(s.dc, Geometric(style, DWORD(w)));
        // dashed: the first segment ends a dash less (w + 1) / 2 long, the dash running on that
        // far past the vertex and the second segment ending in the gap after it
        const int over = (w + 1) / 2;
        const int first = dashed ? 3 * w - over : 14, second = dashed ? over + w - 1 : 14;
        const int piece = dashed ? over : second;
        const POINT v{32, 32};
        const POINT a{v.x - in.x * first, v.y - in.y * first};
        const POINT b{v.x + out.x * second, v.y + out.y * second};
        const POINT pts[] = {a, v, b};
        Polyline(s.dc, pts, 3);
        Pixels expected = AxisBand(a, v, w);
        for (auto q : AxisBand(v, POINT{v.x + out.x * piece, v.y + out.y * piece}, w)) expected.insert(q);
        // the edge of the pen's pixels on the side sign of a segment's line
        auto edge = [&](int sign) { return sign < 0 ? -(w / 2) : w - w / 2; };
        // the outer side lies against the outgoing direction across the incoming segment, and
        // along the incoming direction across the outgoing one
        const POINT last{v.x - in.x + (out.x != 0 ? edge(-out.x) : 0), v.y - in.y + (out.y != 0 ? edge(-out.y) : 0)};
        const POINT next{v.x + (in.x != 0 ? edge(in.x) : 0), v.y + (in.y != 0 ? edge(in.y) : 0)};
        for (auto q : Filled({v, last, next})) expected.insert(q);
        EXPECT_EQ(s.Where(WIDE_INK), expected);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// A pen's width goes through the mapping to whole device pixels (halves up); the stock pens are
// zero wide, one pixel under any mapping.
TEST_F(WideRules, PenWidthsThroughAScaledMappingAreWholePixels) {
  struct Case {
    int width;  // -1: the stock black pen
    int window, viewport;
    int rows;   // rows the level line covers
  } cases[] = {{3, 2, 1, 2}, {5, 2, 1, 3}, {1, 1, 2, 2}, {2, 1, 2, 4},
               {-1, 1, 2, 1}, {-1, 1, 3, 1}, {2, 3, 2, 1}, {3, 3, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "width " << c.width << " scale " << c.viewport << "/" << c.window);
    Surface s(64, 64);
    SetMapMode(s.dc, MM_ANISOTROPIC);
    SetWindowExtEx(s.dc, c.window, c.window, nullptr);
    SetViewportExtEx(s.dc, c.viewport, c.viewport, nullptr);
    HPEN pen =
        c.width < 0 ? static_cast<HPEN>(GetStockObject(BLACK_PEN)) : CreatePen(PS_SOLID, c.width, WIDE_INK);
    HPEN old = SelectObject(s.dc, pen);
    POINT p[2] = {{8, 32}, {56, 32}};
    DPtoLP(s.dc, p, 2);
    MoveToEx(s.dc, p[0].x, p[0].y, nullptr);
    LineTo(s.dc, p[1].x, p[1].y);
    SelectObject(s.dc, old);
    DeleteObject(pen);
    int rows = 0;
    for (int y = 0; y < 64; ++y) rows += s.At(32, y) != WHITE;
    EXPECT_EQ(rows, c.rows);
  }
}

// An inside-frame pen w wide runs along the ring of its box shrunk by floor(w/2) at the left and
// top and ceil(w/2) - 1 at the right and bottom: its pixel ellipses about that ring fill the box
// out to every edge and no further.
TEST_F(WideRules, InsideFrameEllipsesRunAlongTheRingOfTheBoxThePenFills) {
  struct Case {
    RECT box;
    int w;
    bool yUp;
  } cases[] = {{{3, 3, 30, 26}, 6, false},   {{34, 2, 62, 30}, 7, false}, {{2, 33, 31, 62}, 7, false},
               {{35, 36, 61, 60}, 6, false}, {{3, 3, 30, 26}, 2, false},  {{34, 2, 62, 30}, 3, false},
               {{2, 33, 31, 62}, 4, true},   {{35, 36, 61, 60}, 5, true}, {{10, 10, 22, 17}, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "box " << c.box.left << "," << c.box.top << " width " << c.w
                                      << (c.yUp ? " y-up" : ""));
    Surface s(64, 64, c.yUp);
    Selected<HPEN> pen(s.dc, CreatePen(PS_INSIDEFRAME, c.w, WIDE_INK));
    Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_FILL));
    const RECT& b = c.box;  // device pixels
    if (c.yUp) {
      Ellipse(s.dc, b.left, 63 - b.bottom, b.right, 63 - b.top);
    } else {
      Ellipse(s.dc, b.left, b.top, b.right, b.bottom);
    }
    const Pixels ink = s.Where(WIDE_INK);
    EXPECT_EQ(Surface::Bounds(ink), b);
    const int lt = c.w / 2, rb = (c.w + 1) / 2 - 1;
    const Pixels ring = Ring(RECT{b.left + lt, b.top + lt, b.right - rb, b.bottom - rb});
    ASSERT_FALSE(ring.empty());
    for (auto [x, y] : ring)
      for (auto q : PenDisc(x, y, c.w)) EXPECT_EQ(ink.count(q), 1u) << "left out " << q.first << "," << q.second;
  }
}

// A rounded rectangle's inside-frame pen runs the same way: it draws what a plain pen of its
// width draws along the outline of the box shrunk as for an ellipse, with corners of the same
// size, and so fills the box out to every edge; that outline's thin pixels are all inked.
TEST_F(WideRules, InsideFrameRoundRectsRunAlongTheOutlineOfTheBoxThePenFills) {
  struct Case {
    RECT box;
    int cw, ch, w;
    bool yUp;
  } cases[] = {{{3, 3, 30, 28}, 12, 12, 3, false}, {{34, 3, 61, 30}, 9, 15, 4, false},
               {{4, 34, 30, 60}, 20, 7, 5, false}, {{36, 36, 60, 61}, 5, 5, 7, false},
               {{3, 3, 30, 28}, 40, 40, 3, false}, {{34, 3, 61, 30}, 9, 15, 2, true},
               {{4, 34, 30, 60}, 20, 7, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "box " << c.box.left << "," << c.box.top << " corners "
                                      << c.cw << "x" << c.ch << " width " << c.w << (c.yUp ? " y-up" : ""));
    Surface s(64, 64, c.yUp);
    Selected<HPEN> pen(s.dc, CreatePen(PS_INSIDEFRAME, c.w, WIDE_INK));
    Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_FILL));
    const RECT& b = c.box;  // device pixels
    if (c.yUp) {
      RoundRect(s.dc, b.left, 63 - b.bottom, b.right, 63 - b.top, c.cw, c.ch);
    } else {
      RoundRect(s.dc, b.left, b.top, b.right, b.bottom, c.cw, c.ch);
    }
    const Pixels ink = s.Where(WIDE_INK);
    EXPECT_EQ(Surface::Bounds(ink), b);
    const int lt = c.w / 2, rb = (c.w + 1) / 2 - 1;
    const RECT inner{b.left + lt, b.top + lt, b.right - rb, b.bottom - rb};
    auto outline = [&](int width) {
      Surface t(64, 64);
      Selected<HPEN> plain(t.dc, CreatePen(PS_SOLID, width, WIDE_INK));
      SelectObject(t.dc, GetStockObject(NULL_BRUSH));
      RoundRect(t.dc, inner.left, inner.top, inner.right, inner.bottom, c.cw, c.ch);
      SelectObject(t.dc, GetStockObject(WHITE_BRUSH));
      return t.Where(WIDE_INK);
    };
    EXPECT_EQ(ink, outline(c.w));
    for (auto q : outline(1)) EXPECT_EQ(ink.count(q), 1u) << "left out " << q.first << "," << q.second;
  }
}

// The ring pixels whose rays lie from the start ray counterclockwise to the end ray, rays and
// pixels in the logical plane: pixel x is [x, x + 1) with its middle at x + 1/2 ([x - 1, x) along
// an axis the mapping turns, where a radial point counts by that middle too), the box's middle
// is halfway between its edges.
Pixels Within(const Pixels& ring, const RECT& box, double fx, double fy, double tx, double ty,
              bool flipY) {
  const double hy = flipY ? -0.5 : 0.5, py = flipY ? hy : 0.0;
  const double mx = (box.left + box.right) / 2.0, my = (box.top + box.bottom - 1) / 2.0 + hy;
  auto angle = [&](double x, double y) { return std::atan2(my - y, x - mx); };
  const double r0 = angle(fx, fy + py);
  double span = std::fmod(angle(tx, ty + py) - r0, 2 * PI);
  if (span <= 0) span += 2 * PI;
  Pixels out;
  for (auto [x, y] : ring) {
    double turn = std::fmod(angle(x + 0.5, y + hy) - r0, 2 * PI);
    if (turn < 0) turn += 2 * PI;
    if (turn <= span) out.insert({x, y});
  }
  return out;
}

struct Part {
  RECT box;           // device pixels
  POINT from, to;     // device pixels
  bool yUp;
};
const Part kParts[] = {
    {{5, 5, 55, 45}, {55, 5}, {5, 5}, false},     {{10, 46, 40, 62}, {10, 62}, {40, 62}, false},
    {{44, 44, 62, 62}, {62, 53}, {53, 44}, false}, {{2, 2, 31, 31}, {31, 16}, {16, 31}, false},
    {{33, 2, 63, 30}, {63, 0}, {33, 0}, false},    {{6, 1, 58, 17}, {6, 13}, {58, 13}, true},
    {{5, 18, 55, 58}, {55, 23}, {5, 53}, true},    {{2, 32, 31, 61}, {31, 47}, {16, 61}, true},
    // rays along the box's middle row, meeting the ring midway between two rows
    {{4, 51, 12, 59}, {12, 55}, {4, 55}, true},    {{4, 4, 12, 12}, {12, 8}, {4, 8}, false},
    {{30, 20, 50, 31}, {50, 25}, {30, 25}, true},
};

// Device (x, y) as the logical point of a y-up surface 64 high.
POINT Logical(POINT d, bool yUp) { return yUp ? POINT{d.x, 63 - d.y} : d; }

void DrawPart(HDC dc, const Part& p, bool chord) {
  // a y-up surface shows the logical box (l, 63 - b, r, 63 - t) as the device box [l, r) x [t, b)
  const RECT& d = p.box;
  const int top = p.yUp ? 63 - d.bottom : d.top, bottom = p.yUp ? 63 - d.top : d.bottom;
  const POINT f = Logical(p.from, p.yUp), t = Logical(p.to, p.yUp);
  if (chord) {
    Chord(dc, d.left, top, d.right, bottom, f.x, f.y, t.x, t.y);
  } else {
    Pie(dc, d.left, top, d.right, bottom, f.x, f.y, t.x, t.y);
  }
}

// The turn from the ray towards from counterclockwise to the ray towards to, about the box's
// middle.
double Sweep(const Part& p) {
  const double mx = (p.box.left + p.box.right - 1) / 2.0, my = (p.box.top + p.box.bottom - 1) / 2.0;
  double s = std::atan2(my - p.to.y, p.to.x - mx) - std::atan2(my - p.from.y, p.from.x - mx);
  while (s <= 0) s += 2 * PI;
  return s;
}

TEST_F(WideRules, PiesRunAlongTheRingPixelsWithinTheirRays) {
  for (const Part& p : kParts) {
    SCOPED_TRACE(::testing::Message() << "box " << p.box.left << "," << p.box.top << (p.yUp ? " y-up" : ""));
    Surface s(64, 64, p.yUp);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, WIDE_INK));
    Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_FILL));
    DrawPart(s.dc, p, false);
    const Pixels ring = Ring(p.box);
    const Pixels within = Within(ring, p.box, p.from.x, p.from.y, p.to.x, p.to.y, p.yUp);
    ASSERT_GE(within.size(), 2u);
    Pixels drawn;
    for (auto q : ring)
      if (s.At(q.first, q.second) == WIDE_INK) drawn.insert(q);
    EXPECT_EQ(drawn, within);
  }
}

// A ray through the box's middle meets the ring midway between two rows; a y-up mapping takes
// the same pixels there as the device mapping does, so the part drawn in the same device box
// looks the same on both.
TEST_F(WideRules, PartsWithRaysThroughTheMiddleLookTheSameOnEitherMapping) {
  const RECT boxes[] = {{4, 40, 12, 48}, {10, 20, 31, 38}, {6, 3, 59, 17}};
  for (const RECT& b : boxes)
    for (bool chord : {false, true})
      for (bool leftFirst : {false, true}) {
        const int mid = (b.top + b.bottom) / 2;
        Part p{b, {b.right, mid}, {b.left, mid}, false};
        if (leftFirst) std::swap(p.from, p.to);
        SCOPED_TRACE(::testing::Message() << (chord ? "chord" : "pie") << " box " << b.left << "," << b.top
                                          << (leftFirst ? " from the left" : ""));
        Pixels drawn[2];
        for (bool yUp : {false, true}) {
          p.yUp = yUp;
          Surface s(64, 64, yUp);
          Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, WIDE_INK));
          Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_FILL));
          DrawPart(s.dc, p, chord);
          drawn[yUp] = s.Where(WIDE_INK);
        }
        ASSERT_FALSE(drawn[0].empty());
        EXPECT_EQ(drawn[1], drawn[0]);
      }
}

// Without a pen a pie or chord fills the inside of the outline it has with a pen: some of the
// outline's pixels (those on its right and lower rim) stay out, every pixel whose four neighbours
// lie in the outline stays in, nothing is filled beyond it. Checked on convex parts (a pie of
// more than half a turn has a corner inwards, whose pixel is inside the outline but not the
// shape).
TEST_F(WideRules, PiesAndChordsWithoutAPenFillOnlyTheInsideOfTheirOutline) {
  for (bool chord : {false, true}) {
    for (const Part& p : kParts) {
      if (!chord && Sweep(p) > PI) continue;
      SCOPED_TRACE(::testing::Message() << (chord ? "chord" : "pie") << " box " << p.box.left << ","
                                        << p.box.top << (p.yUp ? " y-up" : ""));
      Pixels with, without;
      for (bool withPen : {true, false}) {
        Surface s(64, 64, p.yUp);
        Selected<HPEN> pen(s.dc, CreatePen(withPen ? PS_SOLID : PS_NULL, 1, WIDE_INK));
        Selected<HBRUSH> brush(s.dc, CreateSolidBrush(WIDE_INK));
        DrawPart(s.dc, p, chord);
        (withPen ? with : without) = s.Where(WIDE_INK);
      }
      ASSERT_FALSE(with.empty());
      for (auto q : without) EXPECT_EQ(with.count(q), 1u) << "beyond the outline " << q.first << "," << q.second;
      for (auto [x, y] : with) {
        const bool deep = with.count({x + 1, y}) && with.count({x - 1, y}) && with.count({x, y + 1}) &&
                          with.count({x, y - 1});
        if (deep) {
          EXPECT_EQ(without.count({x, y}), 1u) << "an inner pixel left out at " << x << "," << y;
        }
      }
      EXPECT_LT(without.size(), with.size());
    }
  }
}

}  // namespace
}  // namespace gdi_test
