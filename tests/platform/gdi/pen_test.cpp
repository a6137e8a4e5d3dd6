// Cosmetic and geometric pens: the last pixel of LineTo, dash tables, wide pens, caps, joins.
#include "surface.h"

#include <vector>

namespace gdi_test {
namespace {

class Pens : public GdiTest {};

constexpr COLORREF INK = RGB(0, 0, 255);
constexpr COLORREF BACK = RGB(255, 255, 0);

// Run lengths of colours along row y from x0 to x1 (exclusive): {colour, length} pairs.
std::vector<std::pair<COLORREF, int>> Runs(const Surface& s, int y, int x0, int x1) {
  std::vector<std::pair<COLORREF, int>> r;
  for (int x = x0; x < x1; ++x) {
    const COLORREF c = s.At(x, y);
    if (!r.empty() && r.back().first == c) {
      ++r.back().second;
    } else {
      r.push_back({c, 1});
    }
  }
  return r;
}

TEST_F(Pens, LineToLeavesOutItsLastPixelInEveryDirection) {
  const POINT ends[] = {{30, 20}, {10, 20}, {20, 30}, {20, 10}, {28, 27}, {12, 13}, {29, 23}};
  for (POINT e : ends) {
    Surface s(40, 40);
    Selected<HPEN> pen(s.dc, CreatePen(PS_SOLID, 0, INK));
    MoveToEx(s.dc, 20, 20, nullptr);
    LineTo(s.dc, e.x, e.y);
    const auto ink = s.Where(INK);
    const std::size_t len = std::max(std::abs(e.x - 20), std::abs(e.y - 20));
    EXPECT_EQ(ink.size(), len) << e.x << "," << e.y;
    EXPECT_EQ(ink.count({20, 20}), 1u);
    EXPECT_EQ(ink.count({e.x, e.y}), 0u);
    // every pixel lies within half a pixel of the ideal line along the shorter axis
    for (auto [x, y] : ink) {
      const double dx = e.x - 20, dy = e.y - 20;
      if (std::abs(dx) >= std::abs(dy)) {
        EXPECT_LE(std::abs(20 + dy * (x - 20) / dx - y), 0.5);
      } else {
        EXPECT_LE(std::abs(20 + dx * (y - 20) / dy - x), 0.5);
      }
    }
    POINT cp;
    GetCurrentPositionEx(s.dc, &cp);
    EXPECT_EQ(cp, e);
  }
}

TEST_F(Pens, CosmeticDashTablesAndGapsByBackgroundMode) {
  struct Case {
    int style;
    std::vector<int> runs;  // on, off, on, off ... in pixels
  };
  const Case cases[] = {
      {PS_DASH, {18, 6}},
      {PS_DOT, {3, 3}},
      {PS_DASHDOT, {9, 6, 3, 6}},
      {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}},
  };
  for (const Case& c : cases) {
    for (int mode : {OPAQUE, TRANSPARENT}) {
      Surface s(130, 5);
      SetBkMode(s.dc, mode);
      SetBkColor(s.dc, BACK);
      Selected<HPEN> pen(s.dc, CreatePen(c.style, 1, INK));
      MoveToEx(s.dc, 0, 2, nullptr);
      LineTo(s.dc, 120, 2);
      const auto runs = Runs(s, 2, 0, 120);
      const COLORREF gap = mode == OPAQUE ? BACK : WHITE;
      std::size_t k = 0;
      for (const auto& [colour, len] : runs) {
        if (k + 1 == runs.size()) break;  // the last run is cut by the line's end
        EXPECT_EQ(colour, k % 2 == 0 ? INK : gap) << "style " << c.style << " run " << k;
        EXPECT_EQ(len, c.runs[k % c.runs.size()]) << "style " << c.style << " run " << k;
        ++k;
      }
      EXPECT_GT(k, c.runs.size());
    }
  }
}

TEST_F(Pens, TheDashPatternRunsOnAcrossTheSegmentsOfOneFigure) {
  Surface s(40, 40);
  SetBkMode(s.dc, TRANSPARENT);
  Selected<HPEN> pen(s.dc, CreatePen(PS_DOT, 1, INK));
  const POINT pts[] = {{0, 5}, {4, 5}, {4, 30}};
  Polyline(s.dc, pts, 3);
  // x 0..2 on, x 3 off, then the vertical segment continues the off run: (4,5), (4,6) off
  EXPECT_EQ(Runs(s, 5, 0, 5), (std::vector<std::pair<COLORREF, int>>{{INK, 3}, {WHITE, 2}}));
  EXPECT_EQ(s.At(4, 6), WHITE);
  EXPECT_EQ(s.At(4, 7), INK);
}

TEST_F(Pens, WideCosmeticPensAreSolidWithRoundEnds) {
  Surface s(60, 30);
  SetBkMode(s.dc, OPAQUE);
  SetBkColor(s.dc, BACK);
  Selected<HPEN> pen(s.dc, CreatePen(PS_DASH, 5, INK));
  MoveToEx(s.dc, 10, 15, nullptr);
  LineTo(s.dc, 50, 15);
  // solid along the whole centre row, reaching half the width beyond both end points
  EXPECT_EQ(Runs(s, 15, 0, 60),
            (std::vector<std::pair<COLORREF, int>>{{WHITE, 8}, {INK, 45}, {WHITE, 7}}));
  EXPECT_TRUE(s.Where(BACK).empty());
  // round: the corners of the square cap are not covered
  EXPECT_EQ(s.At(8, 13), WHITE);
  EXPECT_EQ(s.At(8, 15), INK);
  // five rows across the middle
  for (int y = 0; y < 30; ++y) EXPECT_EQ(s.At(30, y) == INK, y >= 13 && y <= 17) << y;
}

TEST_F(Pens, NullPenDrawsNothingAndInsideFrameStaysInTheBox) {
  {
    Surface s(20, 20);
    Selected<HPEN> pen(s.dc, CreatePen(PS_NULL, 3, INK));
    Selected<HBRUSH> brush(s.dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(s.dc, 2, 2, 15, 15);
    MoveToEx(s.dc, 0, 0, nullptr);
    LineTo(s.dc, 19, 19);
    EXPECT_TRUE(s.Where(INK).empty());
  }
  for (int style : {PS_SOLID, PS_INSIDEFRAME}) {
    Surface s(40, 40);
    Selected<HPEN> pen(s.dc, CreatePen(style, 6, INK));
    Selected<HBRUSH> brush(s.dc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)));
    Rectangle(s.dc, 10, 10, 30, 30);
    const auto ink = s.Where(INK);
    const auto box = Surface::Box(10, 10, 30, 30);
    bool inside = true;
    for (auto p : ink) inside = inside && box.count(p);
    if (style == PS_INSIDEFRAME) {
      EXPECT_TRUE(inside);
      // the frame is the pen's width thick along each side
      EXPECT_EQ(Runs(s, 20, 10, 30),
                (std::vector<std::pair<COLORREF, int>>{{INK, 6}, {WHITE, 8}, {INK, 6}}));
    } else {
      EXPECT_FALSE(inside);
    }
  }
}

// Geometric pens: caps and the dash table in multiples of the width; gaps never painted.
TEST_F(Pens, GeometricCapsEndAtReachBeyondOrRoundTheEndPoints) {
  LOGBRUSH lb{BS_SOLID, INK, 0};
  struct Case {
    DWORD cap;
    int left, right;  // first and last column of the centre row
    bool cornerCovered;
  };
  const Case cases[] = {
      {PS_ENDCAP_FLAT, 10, 49, true},    // the band ends at the end points
      {PS_ENDCAP_SQUARE, 8, 51, true},   // w/2 = 2.5 beyond, in whole pixels 2: columns 8 to 51
      {PS_ENDCAP_ROUND, 8, 52, false},   // a disc of radius 2.5 does not reach (8, 13)
  };
  for (const Case& c : cases) {
    Surface s(60, 30);
    Selected<HPEN> pen(s.dc, ExtCreatePen(PS_GEOMETRIC | c.cap | PS_JOIN_BEVEL, 5, &lb, 0, nullptr));
    MoveToEx(s.dc, 10, 15, nullptr);
    LineTo(s.dc, 50, 15);
    const auto runs = Runs(s, 15, 0, 60);
    ASSERT_EQ(runs.size(), 3u) << c.cap;
    EXPECT_EQ(runs[0].second, c.left) << c.cap;
    EXPECT_EQ(runs[0].second + runs[1].second - 1, c.right) << c.cap;
    EXPECT_EQ(s.At(c.left, 13) == INK, c.cornerCovered) << c.cap;
    for (int y = 0; y < 30; ++y) EXPECT_EQ(s.At(30, y) == INK, y >= 13 && y <= 17) << y;
  }
}

TEST_F(Pens, GeometricDashesAreMultiplesOfTheWidth) {
  LOGBRUSH lb{BS_SOLID, INK, 0};
  struct Case {
    int style;
    std::vector<int> units;  // on, off, ... in widths
  };
  const Case cases[] = {
      {PS_DASH, {3, 1}},
      {PS_DOT, {1, 1}},
      {PS_DASHDOT, {3, 1, 1, 1}},
      {PS_DASHDOTDOT, {3, 1, 1, 1, 1, 1}},
  };
  for (int w : {1, 4}) {
    for (DWORD cap : {PS_ENDCAP_FLAT, PS_ENDCAP_SQUARE, PS_ENDCAP_ROUND}) {
      for (const Case& c : cases) {
        Surface s(220, 20);
        SetBkMode(s.dc, OPAQUE);
        SetBkColor(s.dc, BACK);
        Selected<HPEN> pen(
            s.dc, ExtCreatePen(PS_GEOMETRIC | cap | PS_JOIN_BEVEL | c.style, w, &lb, 0, nullptr));
        MoveToEx(s.dc, 20, 10, nullptr);
        LineTo(s.dc, 200, 10);
        EXPECT_TRUE(s.Where(BACK).empty()) << "gaps are never painted";
        // along the centre row the pattern shows at its nominal lengths; a square or round cap
        // gives back the half widths its dash was shortened by
        int first = 0;
        while (first < 220 && s.At(first, 10) != INK) ++first;
        const auto runs = Runs(s, 10, first, 205);
        std::size_t k = 0;
        for (const auto& [colour, len] : runs) {
          if (k + 2 == runs.size()) break;  // the dash cut by the end and the white beyond
          EXPECT_EQ(colour, k % 2 == 0 ? INK : WHITE) << w << " " << cap << " " << c.style;
          EXPECT_EQ(len, c.units[k % c.units.size()] * w) << w << " " << cap << " " << c.style
                                                          << " run " << k;
          ++k;
        }
      }
    }
  }
}

TEST_F(Pens, GeometricJoins) {
  LOGBRUSH lb{BS_SOLID, INK, 0};
  const POINT pts[] = {{10, 30}, {30, 30}, {30, 10}};
  auto draw = [&](DWORD join) {
    auto s = std::make_unique<Surface>(50, 50);
    HPEN p = ExtCreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | join, 8, &lb, 0, nullptr);
    HPEN old = SelectObject(s->dc, p);
    Polyline(s->dc, pts, 3);
    SelectObject(s->dc, old);
    DeleteObject(p);
    return s;
  };
  auto miter = draw(PS_JOIN_MITER), bevel = draw(PS_JOIN_BEVEL), round = draw(PS_JOIN_ROUND);
  // the outer corner of the turn: the miter fills it, the bevel cuts it, the round lies between
  EXPECT_EQ(miter->At(33, 33), INK);
  EXPECT_EQ(bevel->At(33, 33), WHITE);
  EXPECT_EQ(round->At(33, 33), WHITE);
  EXPECT_GT(miter->Where(INK).size(), round->Where(INK).size());
  EXPECT_GT(round->Where(INK).size(), bevel->Where(INK).size());
}

TEST_F(Pens, ExtCreatePenRefusesWhatItCannotDraw) {
  LOGBRUSH hatch{BS_HATCHED, INK, HS_CROSS};
  LOGBRUSH solid{BS_SOLID, INK, 0};
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 3, &hatch, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_COSMETIC, 3, &solid, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 3, &solid, 0, nullptr), nullptr);
  EXPECT_EQ(ExtCreatePen(PS_GEOMETRIC, 3, nullptr, 0, nullptr), nullptr);
}

}  // namespace
}  // namespace gdi_test
