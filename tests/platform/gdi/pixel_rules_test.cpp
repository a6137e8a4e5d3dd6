// Pixel rules where GDI's behaviour is specific: the brush of a shape without a pen, ties of
// one-pixel lines, hatch gaps in pattern fills, where a styled rectangle outline starts,
// segments mixed one by one, cosmetic widths under a mapping, what SetPixel returns, and the
// blocks of copies and fills with negative extents. Each expectation is computed from the rule.
#include "surface.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <vector>

namespace gdi_test {
namespace {

class PixelRules : public GdiTest {};

using Pixels = std::set<std::pair<int, int>>;

constexpr COLORREF RULE_INK = RGB(0, 0, 255);
constexpr COLORREF RULE_FILL = RGB(0, 160, 0);
constexpr COLORREF RULE_BACK = RGB(255, 255, 0);
constexpr COLORREF BLACK = RGB(0, 0, 0);

// The device box of a logical rectangle on a 64 x 64 surface, y-up or not, ordered.
RECT DeviceBox(bool yUp, int l, int t, int r, int b) {
  if (yUp) t = 63 - t, b = 63 - b;
  return RECT{std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

TEST_F(PixelRules, WithoutAPenTheBrushFillsOnlyTheInsideOfTheOutline) {
  struct Case {
    RECT r;
  } cases[] = {{{5, 7, 30, 22}}, {{40, 50, 10, 30}}, {{48, 30, 50, 32}}, {{44, 30, 45, 31}}, {{58, 30, 58, 40}}};
  for (bool yUp : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.r.left << "," << c.r.top << "," << c.r.right << ","
                                        << c.r.bottom << (yUp ? " y-up" : ""));
      Surface s(64, 64, yUp);
      Selected<HBRUSH> brush(s.dc, CreateSolidBrush(RULE_FILL));
      SelectObject(s.dc, GetStockObject(NULL_PEN));
      Rectangle(s.dc, c.r.left, c.r.top, c.r.right, c.r.bottom);
      // the device box leaves out its right column and lowest row; without a pen one more of each
      const RECT d = DeviceBox(yUp, c.r.left, c.r.top, c.r.right, c.r.bottom);
      EXPECT_EQ(s.Where(RULE_FILL), Surface::Box(d.left, d.top, d.right - 1, d.bottom - 1));
      SelectObject(s.dc, GetStockObject(BLACK_PEN));
    }
  }
  // Polygons: the pixels whose sample points lie inside, a point on a left or top edge inside,
  // one on a right or bottom edge outside; with a pen the outline's pixels are the pen's.
  struct Poly {
    std::vector<POINT> p;
    Pixels inside;
  };
  Pixels l;
  for (int y = 10; y < 30; ++y)
    for (int x = 10; x < (y < 20 ? 30 : 20); ++x) l.insert({x, y});
  const Poly polys[] = {{{{10, 10}, {20, 10}, {20, 20}, {10, 20}}, Surface::Box(10, 10, 20, 20)},
                        {{{10, 10}, {30, 10}, {30, 20}, {20, 20}, {20, 30}, {10, 30}}, l}};
  for (const Poly& p : polys) {
    Surface s(64, 64);
    Selected<HBRUSH> brush(s.dc, CreateSolidBrush(RULE_FILL));
    SelectObject(s.dc, GetStockObject(NULL_PEN));
    Polygon(s.dc, p.p.data(), int(p.p.size()));
    EXPECT_EQ(s.Where(RULE_FILL), p.inside);
    SelectObject(s.dc, GetStockObject(BLACK_PEN));
  }
}

// A one-pixel solid pen and the brush of a rectangle each mix with the surface by the raster
// operation: the pen on the device box's edge pixels, the brush inside them (without a pen, on
// the box less its right column and lowest row); a clip of several pieces cuts both.
TEST_F(PixelRules, ABoxMixesItsPenAndBrushByTheRasterOperationThroughAnyClip) {
  auto mix = [](int rop, COLORREF p, COLORREF d) -> COLORREF {
    switch (rop) {
      case R2_COPYPEN: return p;
      case R2_NOTCOPYPEN: return ~p & 0xFFFFFF;
      case R2_BLACK: return 0;
      case R2_WHITE: return 0xFFFFFF;
      case R2_XORPEN: return (p ^ d) & 0xFFFFFF;
      case R2_MASKPEN: return p & d;
    }
    return CLR_INVALID;
  };
  const RECT boxes[] = {{5, 7, 30, 22}, {40, 50, 42, 52}, {33, 3, 36, 60}, {10, 40, 11, 60}};
  const std::vector<RECT> clips[] = {{}, {{0, 0, 20, 64}, {35, 0, 64, 64}}, {{0, 0, 64, 12}, {8, 30, 64, 55}}};
  int checked = 0;
  for (bool yUp : {false, true})
    for (const RECT& r : boxes)
      for (std::size_t c = 0; c < std::size(clips); ++c)
        for (int rop : {R2_COPYPEN, R2_NOTCOPYPEN, R2_BLACK, R2_WHITE, R2_XORPEN, R2_MASKPEN})
          for (bool pen : {false, true})
            for (bool brush : {false, true}) {
              const RECT d = DeviceBox(yUp, r.left, r.top, r.right, r.bottom);
              // the outline of a box narrower than two pixels follows rules of its own
              if (pen && (d.right - d.left < 2 || d.bottom - d.top < 2)) continue;
              SCOPED_TRACE(::testing::Message() << r.left << "," << r.top << "," << r.right << "," << r.bottom
                                                << " clip " << c << " rop " << rop << " pen " << pen << " brush "
                                                << brush << (yUp ? " y-up" : ""));
              Surface s(64, 64, yUp, RULE_BACK);
              HRGN clip = nullptr;
              for (const RECT& piece : clips[c]) {
                HRGN p = CreateRectRgn(piece.left, piece.top, piece.right, piece.bottom);
                if (clip == nullptr) {
                  clip = p;
                } else {
                  CombineRgn(clip, clip, p, RGN_OR);
                  DeleteObject(p);
                }
              }
              SelectClipRgn(s.dc, clip);
              if (clip != nullptr) DeleteObject(clip);
              Selected<HPEN> p(s.dc, pen ? CreatePen(PS_SOLID, 1, RULE_INK) : CreatePen(PS_NULL, 0, 0));
              const LOGBRUSH hollow{BS_NULL, 0, 0};
              Selected<HBRUSH> b(s.dc, brush ? CreateSolidBrush(RULE_FILL) : CreateBrushIndirect(&hollow));
              SetROP2(s.dc, rop);
              Rectangle(s.dc, r.left, r.top, r.right, r.bottom);
              for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                  bool inClip = clips[c].empty();
                  for (const RECT& piece : clips[c])
                    inClip |= x >= piece.left && x < piece.right && y >= piece.top && y < piece.bottom;
                  COLORREF want = RULE_BACK;
                  const bool inBox = x >= d.left && x < d.right && y >= d.top && y < d.bottom;
                  const bool edge = inBox && (x == d.left || x == d.right - 1 || y == d.top || y == d.bottom - 1);
                  if (inClip && pen && edge) want = mix(rop, RULE_INK, RULE_BACK);
                  else if (inClip && pen && inBox && brush) want = mix(rop, RULE_FILL, RULE_BACK);
                  else if (inClip && !pen && brush && x >= d.left && x < d.right - 1 && y >= d.top && y < d.bottom - 1)
                    want = mix(rop, RULE_FILL, RULE_BACK);
                  if (s.At(x, y) != want) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << s.At(x, y) << ", the rule gives "
                                  << want;
                    x = y = 64;
                  }
                }
              ++checked;
            }
  EXPECT_GT(checked, 300);
}

TEST_F(PixelRules, ABoxOnePixelSmallHasNoOutline) {
  Surface s(20, 20);
  Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 1, RULE_INK));
  Selected<HBRUSH> brush(s.dc, CreateSolidBrush(RULE_FILL));
  Rectangle(s.dc, 5, 5, 6, 6);
  EXPECT_TRUE(s.NotColour(WHITE).empty());
  Rectangle(s.dc, 10, 10, 12, 12);  // 2 x 2: four outline pixels
  EXPECT_EQ(s.Where(RULE_INK), Surface::Box(10, 10, 12, 12));
}

// A one-pixel line steps along its longer axis and rounds the shorter coordinate to the nearest
// pixel; exactly midway it keeps the pixel on its start's side, except in octants 3, 5, 6 and 8
// (numbered clockwise on the screen from +x), where it steps towards the end.
Pixels LineByTheRule(int x0, int y0, int x1, int y1) {
  const int dx = x1 - x0, dy = y1 - y0;
  const bool xMajor = std::abs(dx) >= std::abs(dy);
  int octant;
  if (dx > 0 && dy >= 0) octant = xMajor ? 1 : 2;
  else if (dx <= 0 && dy > 0) octant = xMajor ? 4 : 3;
  else if (dx < 0 && dy <= 0) octant = xMajor ? 5 : 6;
  else octant = xMajor ? 8 : 7;
  const bool towardsEnd = octant == 3 || octant == 5 || octant == 6 || octant == 8;
  const int major = xMajor ? std::abs(dx) : std::abs(dy);
  Pixels out;
  for (int i = 0; i < major; ++i) {
    // the exact minor offset is i * minor / major, in halves: compare 2 i minor with odd multiples
    const double exact = double(i) * (xMajor ? dy : dx) / major;
    double r = std::floor(exact + 0.5);
    if (std::abs(exact - std::floor(exact) - 0.5) < 1e-12) {
      // a tie between floor and ceil: towards the end means the side the minor axis moves to
      const bool up = (xMajor ? dy : dx) > 0;
      r = towardsEnd == up ? std::ceil(exact) : std::floor(exact);
    }
    const int mj = (xMajor ? x0 : y0) + i * ((xMajor ? dx : dy) > 0 ? 1 : -1);
    const int mn = (xMajor ? y0 : x0) + int(r);
    out.insert(xMajor ? std::pair{mj, mn} : std::pair{mn, mj});
  }
  return out;
}

TEST_F(PixelRules, LinesMidwayBetweenTwoPixelsKeepTheirSideByOctant) {
  // lines from the centre with ties (a shorter extent of 10 against 24 gives halves at every
  // twelfth step), one per octant, and the documented example
  const POINT ends[] = {{24, 10}, {10, 24}, {-10, 24}, {-24, 10}, {-24, -10}, {-10, -24}, {10, -24}, {24, -10},
                        {6, 1}, {-6, -1}, {1, -6}, {-1, 6}};
  for (const POINT& e : ends) {
    SCOPED_TRACE(::testing::Message() << e.x << "," << e.y);
    Surface s(64, 64);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 0, RULE_INK));
    MoveToEx(s.dc, 32, 32, nullptr);
    LineTo(s.dc, 32 + e.x, 32 + e.y);
    EXPECT_EQ(s.Where(RULE_INK), LineByTheRule(32, 32, 32 + e.x, 32 + e.y));
  }
  Surface s(64, 64);
  Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 0, RULE_INK));
  MoveToEx(s.dc, 26, 34, nullptr);
  LineTo(s.dc, 2, 44);
  const Pixels ink = s.Where(RULE_INK);
  EXPECT_EQ(ink.count({20, 36}), 1u);
  EXPECT_EQ(ink.count({8, 41}), 1u);
  EXPECT_EQ(ink.count({20, 37}), 0u);
  EXPECT_EQ(ink.count({8, 42}), 0u);
}

// A source whose every pixel has its own colour.
struct Source {
  HDC dc;
  HBITMAP bmp;
  HGDIOBJ old;
  int w, h;
  Source(int w, int h, bool yUp = false) : w(w), h(h) {
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) SetPixelV(dc, x, y, Colour(x, y));
    if (yUp) {
      SetMapMode(dc, MM_ANISOTROPIC);
      SetWindowExtEx(dc, w, -h, nullptr);
      SetViewportExtEx(dc, w, h, nullptr);
      SetViewportOrgEx(dc, 0, h - 1, nullptr);
    }
  }
  ~Source() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  static COLORREF Colour(int x, int y) { return RGB(40 + x * 3, 30 + y * 3, 7); }
};

// Stretched copies pick their source pixels by GDI's stepping, j counted from the start pixel of
// the destination and the result from the start of the source: growing S to D, pixel j takes
// (2 j S + S - 1) / (2 D); shrinking, a row takes (2 j S + D) / (2 D) and a column
// (2 j S + 2 S - D) / (2 D), rounded down; one column shrunk with both blocks running forwards
// takes the last but one.
int Step(int j, int S, int D, bool column, bool forwards = true) {
  if (S <= D) return (2 * j * S + S - 1) / (2 * D);
  if (column && D == 1 && forwards) return S - 2;
  return column ? (2 * j * S + 2 * S - D) / (2 * D) : (2 * j * S + D) / (2 * D);
}

TEST_F(PixelRules, StretchedCopiesStepThroughTheSource) {
  // the documented examples
  std::vector<int> cols, rows;
  for (int j = 0; j < 13; ++j) cols.push_back(Step(j, 20, 13, true));
  for (int j = 0; j < 7; ++j) rows.push_back(Step(j, 16, 7, false));
  EXPECT_EQ(cols, (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19}));
  EXPECT_EQ(rows, (std::vector<int>{0, 2, 5, 7, 9, 11, 14}));
  struct Case {
    int sw, sh, dw, dh;
    bool mirrored;  // the destination runs leftwards from its start column
  } cases[] = {{20, 16, 13, 7, false}, {20, 16, 7, 13, false}, {7, 5, 16, 13, false},
               {13, 9, 20, 30, false}, {5, 3, 3, 2, false},    {20, 16, 20, 16, false},
               {20, 16, 1, 1, false},  {20, 16, 1, 1, true},   {20, 16, 13, 7, true},
               {7, 5, 16, 13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh
                                      << (c.mirrored ? " mirrored" : ""));
    Surface s(64, 64);
    Source src(c.sw, c.sh);
    SetStretchBltMode(s.dc, COLORONCOLOR);
    // a block given with a negative width covers [x + w + 1, x + 1) and runs from its start x
    const int x0 = c.mirrored ? 2 + c.dw - 1 : 2;
    StretchBlt(s.dc, x0, 3, c.mirrored ? -c.dw : c.dw, c.dh, src.dc, 0, 0, c.sw, c.sh, SRCCOPY);
    for (int j = 0; j < c.dh; ++j)
      for (int i = 0; i < c.dw; ++i)
        ASSERT_EQ(s.At(c.mirrored ? x0 - i : x0 + i, 3 + j),
                  Source::Colour(Step(i, c.sw, c.dw, true, !c.mirrored), Step(j, c.sh, c.dh, false)))
            << i << "," << j;
  }
}

// One axis of a copy: a block x .. x + w covers [x, x + w) for w > 0 and [x + w + 1, x + 1) for
// w < 0; its k-th pixel, counted from the start x in the block's direction, is x + k (w > 0) or
// x - k (w < 0).
int BlockPixel(int x, int w, int k) { return w > 0 ? x + k : x - k; }

TEST_F(PixelRules, CopiesWithANegativeExtentIncludeTheirStartPixel) {
  struct Case {
    const char* name;
    int x, y, w, h, xs, ys, ws, hs;
  } cases[] = {
      {"mirrored destination", 45, 5, -20, 16, 0, 0, 20, 16},   // columns 26 to 45
      {"mirrored source", 5, 30, 20, 16, 19, 0, -20, 16},
      {"destination upside down", 5, 40, 20, -16, 0, 0, 20, 16},  // rows 25 to 40
      {"source upside down", 30, 40, 20, 16, 0, 15, 20, -16},
      {"both mirrored both ways", 24, 20, -20, -16, 19, 15, -20, -16},
  };
  for (const Case& c : cases) {
    for (bool stretch : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.name << (stretch ? " StretchBlt" : " BitBlt"));
      Surface s(64, 64);
      Source src(20, 16);
      if (stretch) {
        StretchBlt(s.dc, c.x, c.y, c.w, c.h, src.dc, c.xs, c.ys, c.ws, c.hs, SRCCOPY);
      } else if (c.ws == c.w && c.hs == c.h) {
        BitBlt(s.dc, c.x, c.y, c.w, c.h, src.dc, c.xs, c.ys, SRCCOPY);
      } else {
        continue;  // BitBlt takes the destination's extents for the source
      }
      Pixels painted, expected;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
          if (s.At(x, y) != WHITE) painted.insert({x, y});
      for (int j = 0; j < std::abs(c.h); ++j)
        for (int i = 0; i < std::abs(c.w); ++i) {
          const int dx = BlockPixel(c.x, c.w, i), dy = BlockPixel(c.y, c.h, j);
          expected.insert({dx, dy});
          ASSERT_EQ(s.At(dx, dy), Source::Colour(BlockPixel(c.xs, c.ws, i), BlockPixel(c.ys, c.hs, j)))
              << i << "," << j;
        }
      EXPECT_EQ(painted, expected);
    }
  }
}

TEST_F(PixelRules, PatternFillsWithANegativeExtentKeepTheirHalfOpenBox) {
  // a fill that reads no source covers [x + w, x) for w < 0, whether PatBlt or a copy's call
  for (bool patBlt : {true, false}) {
    SCOPED_TRACE(patBlt ? "PatBlt" : "BitBlt without a source");
    Surface s(32, 32);
    if (patBlt) {
      Selected<HBRUSH> b(s.dc, CreateSolidBrush(BLACK));
      PatBlt(s.dc, 20, 15, -10, -6, PATCOPY);
    } else {
      BitBlt(s.dc, 20, 15, -10, -6, nullptr, 0, 0, BLACKNESS);
    }
    EXPECT_EQ(s.Where(BLACK), Surface::Box(10, 9, 20, 15));
  }
}

TEST_F(PixelRules, CopiesBetweenYUpSurfacesKeepTheirRows) {
  // on a y-up surface a block at logical y of height h runs from device row H - 1 - y upwards
  // and includes it: the logical rows y to y + h - 1, on both sides of the copy
  Surface s(64, 64, true);
  Source src(20, 16, true);
  BitBlt(s.dc, 7, 30, 12, 9, src.dc, 3, 4, SRCCOPY);
  Pixels expected;
  for (int ly = 30; ly < 39; ++ly)
    for (int lx = 7; lx < 19; ++lx) {
      expected.insert({lx, 63 - ly});
      // the source's logical row ly - 26 is its device row 15 - (ly - 26)
      ASSERT_EQ(s.At(lx, 63 - ly), Source::Colour(lx - 4, 15 - (ly - 26))) << lx << "," << ly;
    }
  EXPECT_EQ(s.NotColour(WHITE), expected);
}

// A wide slanted segment between whole pixels: seen running down the screen from P to Q, the
// side to its right lies at P + o1 with o1 the offset n h rounded to the nearest pixel (n the unit
// normal (-dy, dx), h half the width), the side to its left at P + o2 with o2 = -n h rounded away
// from the line. A row takes the pixels from the left side up to, not including, the right one.
TEST_F(PixelRules, WideSlantedSegmentsHaveTheirSidesOnWholePixels) {
  struct Case {
    POINT from, to;
    int width;
  } cases[] = {{{6, 52}, {16, 10}, 3}, {{16, 10}, {6, 52}, 3}, {{6, 52}, {16, 10}, 4},
               {{30, 5}, {60, 20}, 5}, {{60, 20}, {30, 5}, 3}, {{10, 60}, {50, 5}, 6},
               {{60, 45}, {5, 20}, 7}, {{20, 4}, {40, 60}, 2}, {{3, 30}, {62, 36}, 9}};
  auto away = [](double v) { return v > 0 ? std::ceil(v) : std::floor(v); };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                      << c.to.y << " width " << c.width);
    Surface s(64, 64);
    LOGBRUSH lb{BS_SOLID, RULE_INK, 0};
    Selected<HPEN> pen(s.dc, ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_JOIN_MITER, c.width, &lb, 0, nullptr));
    MoveToEx(s.dc, c.from.x, c.from.y, nullptr);
    LineTo(s.dc, c.to.x, c.to.y);
    POINT p = c.from, q = c.to;
    if (q.y < p.y) std::swap(p, q);
    const double dx = q.x - p.x, dy = q.y - p.y, len = std::hypot(dx, dy), h = c.width / 2.0;
    const double nx = -dy / len, ny = dx / len;
    const double o1x = std::round(nx * h), o1y = std::round(ny * h);
    const double o2x = away(-nx * h), o2y = away(-ny * h);
    int checked = 0;
    for (int y = 0; y < 64; ++y) {
      const double a = p.x + o1x + (y - p.y - o1y) * dx / dy, b = p.x + o2x + (y - p.y - o2y) * dx / dy;
      const double lo = std::min(a, b), hi = std::max(a, b);
      for (int x = 0; x < 64; ++x) {
        // only along the middle of the segment, away from its flat ends
        const double t = ((x - p.x) * dx + (y - p.y) * dy) / (len * len);
        if (t < 0.15 || t > 0.85) continue;
        const bool lit = std::ceil(lo) <= x && x < std::ceil(hi);
        ASSERT_EQ(s.At(x, y) == RULE_INK, lit) << x << "," << y;
        ++checked;
      }
    }
    EXPECT_GT(checked, 100);
  }
}

// A wide polyline covers every pixel well inside its width: along each segment, and round each
// vertex as far as the join reaches whatever its kind (a bevel cuts the corner at h cos(a / 2)
// from the vertex, a the angle between the segments' normals), whatever the rounding of the
// sides; with bevel or round joins nothing far outside it is painted.
TEST_F(PixelRules, WidePolylinesLeaveNoHolesAtTheirJoins) {
  const POINT zig[] = {{6, 52}, {16, 10}, {28, 50}, {44, 20}, {58, 46}, {40, 60}};
  constexpr int n = 6;
  for (DWORD join : {PS_JOIN_MITER, PS_JOIN_BEVEL, PS_JOIN_ROUND}) {
    for (int width : {4, 5, 7}) {
      SCOPED_TRACE(::testing::Message() << "join " << join << ", width " << width);
      Surface s(64, 64);
      LOGBRUSH lb{BS_SOLID, RULE_INK, 0};
      Selected<HPEN> pen(s.dc, ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | join, width, &lb, 0, nullptr));
      Polyline(s.dc, zig, n);
      const double h = width / 2.0;
      for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
          bool inside = false;
          double nearest = 1e9;
          for (int i = 0; i + 1 < n; ++i) {
            const double ax = zig[i].x, ay = zig[i].y, dx = zig[i + 1].x - ax, dy = zig[i + 1].y - ay;
            const double l = std::hypot(dx, dy);
            const double u = ((x - ax) * dx + (y - ay) * dy) / (l * l);
            const double across = std::abs((x - ax) * dy - (y - ay) * dx) / l;
            const bool pastEnd = (i == 0 && u * l < 1.5) || (i == n - 2 && (1 - u) * l < 1.5);
            if (u >= 0 && u <= 1 && across <= h - 1 && !pastEnd) inside = true;
            const double t = std::clamp(u, 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(x - ax - t * dx, y - ay - t * dy));
          }
          for (int i = 1; i + 1 < n; ++i) {
            const double d1x = zig[i].x - zig[i - 1].x, d1y = zig[i].y - zig[i - 1].y;
            const double d2x = zig[i + 1].x - zig[i].x, d2y = zig[i + 1].y - zig[i].y;
            const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
            const double cosHalf = std::hypot(d1x / l1 + d2x / l2, d1y / l1 + d2y / l2) / 2;
            if (std::hypot(x - zig[i].x, y - zig[i].y) <= h * cosHalf - 1) inside = true;
          }
          if (inside) {
            EXPECT_EQ(s.At(x, y), RULE_INK) << x << "," << y;
          }
          if (join != PS_JOIN_MITER && nearest > h + 1.5) {
            EXPECT_EQ(s.At(x, y), WHITE) << x << "," << y;
          }
        }
    }
  }
}

TEST_F(PixelRules, HatchGapsInPatternFillsFollowTheBackgroundMode) {
  for (int mode : {TRANSPARENT, OPAQUE}) {
    for (bool patBlt : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (mode == OPAQUE ? "opaque" : "transparent")
                                        << (patBlt ? " PatBlt" : " FillRect"));
      Surface s(32, 32, false, BLACK);
      HBRUSH hatch = CreateHatchBrush(HS_HORIZONTAL, RULE_INK);
      SetBkMode(s.dc, mode);
      SetBkColor(s.dc, RULE_BACK);
      const RECT r{4, 4, 20, 20};
      if (patBlt) {
        HGDIOBJ old = SelectObject(s.dc, hatch);
        PatBlt(s.dc, 4, 4, 16, 16, PATCOPY);
        SelectObject(s.dc, old);
      } else {
        FillRect(s.dc, &r, hatch);
      }
      DeleteObject(hatch);
      // a horizontal hatch: its line on row 3 of every eight device rows
      for (int y = 4; y < 20; ++y) {
        const bool line = y % 8 == 3;
        const COLORREF want = line ? RULE_INK : (mode == OPAQUE ? RULE_BACK : BLACK);
        for (int x = 4; x < 20; ++x) ASSERT_EQ(s.At(x, y), want) << x << "," << y;
      }
    }
  }
}

TEST_F(PixelRules, AStyledRectangleOutlineStartsAtItsTopRightCorner) {
  // the outline runs (r-1, t) -> (l, t) -> (l, b-1) -> (r-1, b-1) -> back, a dot pattern of 3 on,
  // 3 off running on around the corners
  for (bool yUp : {false, true}) {
    SCOPED_TRACE(yUp ? "y-up" : "");
    Surface s(64, 64, yUp);
    Selected<HPEN> pen(s.dc, CreatePen(PS_DOT, 1, RULE_INK));
    SelectObject(s.dc, GetStockObject(NULL_BRUSH));
    SetBkMode(s.dc, TRANSPARENT);
    Rectangle(s.dc, 10, 12, 27, 41);
    const RECT d = DeviceBox(yUp, 10, 12, 27, 41);
    const int l = d.left, t = d.top, r = d.right - 1, b = d.bottom - 1;
    std::vector<std::pair<int, int>> walk;
    for (int x = r; x > l; --x) walk.push_back({x, t});
    for (int y = t; y < b; ++y) walk.push_back({l, y});
    for (int x = l; x < r; ++x) walk.push_back({x, b});
    for (int y = b; y > t; --y) walk.push_back({r, y});
    Pixels on;
    for (std::size_t i = 0; i < walk.size(); ++i)
      if (i % 6 < 3) on.insert(walk[i]);
    EXPECT_EQ(s.Where(RULE_INK), on);
    SelectObject(s.dc, GetStockObject(WHITE_BRUSH));
  }
}

TEST_F(PixelRules, PolylineSegmentsMixOneByOne) {
  // under XOR a pixel crossed by two segments is mixed twice and shows the background again
  Surface s(40, 40);
  Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 0, WHITE));
  SetROP2(s.dc, R2_XORPEN);
  const POINT p[] = {{10, 10}, {30, 30}, {30, 10}, {10, 30}};
  Polyline(s.dc, p, 4);
  Pixels once;
  const Pixels a = LineByTheRule(10, 10, 30, 30), c = LineByTheRule(30, 10, 10, 30);
  // the middle segment runs from (30, 30) up to (30, 10), which it leaves out
  Pixels mid;
  for (int y = 30; y > 10; --y) mid.insert({30, y});
  std::map<std::pair<int, int>, int> count;
  for (const Pixels* set : {&a, static_cast<const Pixels*>(&mid), &c})
    for (auto q : *set) ++count[q];
  for (auto [q, n] : count)
    if (n % 2 == 1) once.insert(q);
  EXPECT_EQ(s.Where(BLACK), once);
  EXPECT_EQ(s.At(20, 20), WHITE);  // both diagonals cross there
}

TEST_F(PixelRules, CosmeticWidthsCountInLogicalUnits) {
  for (int width : {0, 1}) {
    SCOPED_TRACE(width);
    Surface s(64, 64);
    SetMapMode(s.dc, MM_ANISOTROPIC);
    SetWindowExtEx(s.dc, 1, 1, nullptr);
    SetViewportExtEx(s.dc, 2, 2, nullptr);
    Selected<HPEN> pen(s.dc, CreatePen(PS_DOT, width, RULE_INK));
    SetBkMode(s.dc, TRANSPARENT);
    MoveToEx(s.dc, 5, 10, nullptr);
    LineTo(s.dc, 25, 10);  // device (10, 20) to (50, 20)
    if (width == 0) {
      // one pixel wide whatever the mapping, dotted 3 on, 3 off
      Pixels dots;
      for (int x = 10; x < 50; ++x)
        if ((x - 10) % 6 < 3) dots.insert({x, 20});
      EXPECT_EQ(s.Where(RULE_INK), dots);
    } else {
      // two pixels wide, and wider than one pixel a cosmetic pen draws solid: rows 19 and 20
      for (int x = 12; x < 48; ++x) {
        EXPECT_EQ(s.At(x, 19), RULE_INK) << x;
        EXPECT_EQ(s.At(x, 20), RULE_INK) << x;
        EXPECT_EQ(s.At(x, 18), WHITE) << x;
        EXPECT_EQ(s.At(x, 21), WHITE) << x;
      }
    }
  }
}

TEST_F(PixelRules, SetPixelReturnsTheColourAskedFor) {
  for (int rop : {R2_COPYPEN, R2_XORPEN, R2_NOT, R2_BLACK, R2_MERGEPEN}) {
    SCOPED_TRACE(rop);
    Surface s(8, 8, false, RGB(10, 20, 30));
    SetROP2(s.dc, rop);
    EXPECT_EQ(SetPixel(s.dc, 2, 3, RGB(200, 100, 50)), RGB(200, 100, 50));
  }
}

}  // namespace
}  // namespace gdi_test
