// The plane windows a canvas keeps between fractal drawings: the last window, the zoom target
// found by the detail search, the zoom modes that use them, and the dotted frame of the next zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "tests/graphics/charts/fractal_picture_fixture.h"

namespace {

struct WINDOWF {
  float top, bottom, left, right;
};

WINDOWF lastWindow(GRAPHICS& g) { return {g._R4TOPV, g._R4BOTTOMV, g._R4LEFTV, g._R4RIGHTV}; }
WINDOWF target(GRAPHICS& g) { return {g._R4TOP, g._R4BOTTOM, g._R4LEFT, g._R4RIGHT}; }

// The zoom target of the rules for a centre (cx, cy) and block width bw on a w x h rectangle.
WINDOWF targetFor(WINDOWF v, float cx, float cy, int bw, int w, int h) {
  const int bh = ref::W(float(bw) * (float(h) / float(w)));
  const float px = v.left + ((v.right - v.left) * (cx - 1.0f)) / float(w - 1);
  const float py = v.bottom + ((v.top - v.bottom) * (cy - 1.0f)) / float(h - 1);
  const float hx = (v.right - v.left) * (float(bw) / float(w)) / 2.0f;
  const float hy = (v.top - v.bottom) * (float(bh) / float(h)) / 2.0f;
  if (double((v.top - v.bottom) - 2.0f * hy) < 0.00001) return {0.0f, v.bottom, v.left, v.right};
  return {py + hy, py - hy, px - hx, px + hx};
}

TEST(FractalZoom, ModeOneWithRandomOrderZoomsOnTheMiddle) {
  FRACTALPICTURE pic;
  ARRAY slots = SLOTS({{17, 4}, {18, 1}});
  pic.DRAW(slots);
  // no centre is recorded with order 4: half the width around the middle, aspect kept
  const WINDOWF t = target(pic.canvas());
  const WINDOWF want = targetFor({1.1f, -1.1f, -1.5f, 0.5f}, 100.0f, 75.0f, 100, 200, 150);
  EXPECT_EQ(t.top, want.top);
  EXPECT_EQ(t.bottom, want.bottom);
  EXPECT_EQ(t.left, want.left);
  EXPECT_EQ(t.right, want.right);
  EXPECT_NEAR(t.top, 0.5426175, 1e-6);
  EXPECT_NEAR(t.bottom, -0.5573825, 1e-6);
  EXPECT_NEAR(t.left, -1.0050251, 1e-6);
  EXPECT_NEAR(t.right, -0.0050251, 1e-6);
  // the last window is the one drawn
  const WINDOWF v = lastWindow(pic.canvas());
  EXPECT_EQ(v.top, 1.1f);
  EXPECT_EQ(v.bottom, -1.1f);
  EXPECT_EQ(v.left, -1.5f);
  EXPECT_EQ(v.right, 0.5f);
}

// The detail search of the rules, for orders 0 to 2 (direction always TRUE), over the window.
WINDOWF searched(int order, int measure, int divisor, int w, int h, WINDOWF v, int L = 64) {
  const int bw = w / divisor;
  int lastRow = -1, lastCount = 0;
  long running = 0, best = 0;
  float cx = 0, cy = 0;
  const int half = (h - 1) / 2, parity = h % 2;
  for (int i = 0; i < h; ++i) {
    int row = i;
    if (order == 1) row = h - 1 - i;
    if (order == 2) row = i <= half ? (i % 2 ? h - 1 - i + parity : i) : (i % 2 ? i : h - 1 - i + parity);
    for (int col = 0; col < w; ++col) {
      const ref::RESULT r = ref::iterate(ref::planeX(v.left, v.right, col, w),
                                         ref::planeY(v.bottom, v.top, row, h), L);
      if (row != lastRow) {
        running = 0;
        lastRow = row;
      } else if (col == w - 1 || col == 0 || (bw == 0 ? col : col % bw) == 0) {
        if (running > best) {
          cx = float(col != 0 ? col - bw / 2 : (w - 1) - bw / 2);
          cy = float(row);
          best = running;
        }
        running = 0;
      }
      if (r.n <= L && r.n != lastCount) {
        running += measure == 0 ? 1 : measure == 1 ? r.n : std::abs(lastCount - r.n);
        lastCount = r.n;
      }
    }
  }
  if (cx == 0 && cy == 0) return targetFor(v, float(w) / 2.0f, float(h) / 2.0f, w / 2, w, h);
  return targetFor(v, cx, cy, bw, w, h);
}

TEST(FractalZoom, DetailSearchCentresTheNextWindowOnTheLivelyStretch) {
  struct CASE {
    int order, measure, divisor;
  };
  const CASE cases[] = {{0, 0, 5}, {0, 1, 5}, {0, 2, 7}, {1, 0, 5}, {2, 2, 3}, {0, 0, 20}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "order " << c.order << " measure " << c.measure
                                    << " divisor " << c.divisor);
    FRACTALPICTURE pic;
    pic.DRAW(SLOTS({{17, c.order}, {18, 1}, {19, c.measure}, {20, c.divisor}}));
    const WINDOWF want = searched(c.order, c.measure, c.divisor, 200, 150, {1.1f, -1.1f, -1.5f, 0.5f});
    const WINDOWF t = target(pic.canvas());
    EXPECT_EQ(t.top, want.top);
    EXPECT_EQ(t.bottom, want.bottom);
    EXPECT_EQ(t.left, want.left);
    EXPECT_EQ(t.right, want.right);
    EXPECT_LT(t.right - t.left, 2.0f);  // it zooms in
  }
}

TEST(FractalZoom, ModeThreeZoomsStepByStepUntilItCanNarrowNoFurtherThenStartsAgain) {
  FRACTALPICTURE pic;
  GRAPHICS& g = pic.canvas();
  ARRAY slots = SLOTS({{18, 3}});
  WINDOWF expectedDrawn{1.1f, -1.1f, -1.5f, 0.5f};
  int steps = 0;
  for (; steps < 40; ++steps) {
    pic.DRAW(slots);
    const WINDOWF drawn = lastWindow(g);
    EXPECT_EQ(drawn.top, expectedDrawn.top) << steps;
    EXPECT_EQ(drawn.left, expectedDrawn.left) << steps;
    const WINDOWF next = searched(0, 0, 5, 200, 150, drawn);
    EXPECT_EQ(g._R4TOP, next.top) << steps;
    if (g._R4TOP == 0.0f) break;
    EXPECT_EQ(g._R4BOTTOM, next.bottom);
    EXPECT_EQ(g._R4LEFT, next.left);
    EXPECT_EQ(g._R4RIGHT, next.right);
    expectedDrawn = next;
  }
  EXPECT_GT(steps, 3);
  EXPECT_LT(steps, 40);
  // no target: the next call draws slots 1 to 4 again
  pic.DRAW(slots);
  EXPECT_EQ(lastWindow(g).top, 1.1f);
  EXPECT_EQ(lastWindow(g).right, 0.5f);
}

TEST(FractalZoom, ModesTwoAndFourUseTheKeptWindowsWhenThereAreAny) {
  FRACTALPICTURE pic;
  GRAPHICS& g = pic.canvas();
  // mode 2 on a fresh canvas: slots 1 to 4
  pic.DRAW(SLOTS({{18, 2}}));
  EXPECT_EQ(lastWindow(g).top, 1.1f);
  // a target set: mode 2 draws it and keeps it
  g._R4TOP = 0.5f;
  g._R4BOTTOM = -0.25f;
  g._R4LEFT = -1.0f;
  g._R4RIGHT = 0.0f;
  pic.DRAW(SLOTS({{18, 2}}));
  EXPECT_EQ(lastWindow(g).top, 0.5f);
  EXPECT_EQ(lastWindow(g).left, -1.0f);
  EXPECT_EQ(g._R4TOP, 0.5f);
  // mode 4 draws the last window again, whatever slots 1 to 4 say, the same picture
  const std::vector<uint32_t> before = pic.PIXELS();
  pic.CLEAR(SENTINEL);
  pic.DRAW(SLOTS({{18, 4}, {1, 2.0}, {2, -2.0}}));
  EXPECT_TRUE(pic.PIXELS() == before);
  EXPECT_EQ(lastWindow(g).bottom, -0.25f);
  // a window whose top is exactly 0.0 is no last window: mode 4 falls back to slots 1 to 4
  pic.DRAW(SLOTS({{1, 0.0}, {2, -1.0}}));
  EXPECT_EQ(lastWindow(g).top, 0.0f);
  pic.DRAW(SLOTS({{18, 4}}));
  EXPECT_EQ(lastWindow(g).top, 1.1f);
  // bounds given the wrong way round are used in order
  pic.DRAW(SLOTS({{1, -1.0}, {2, 1.0}, {3, -1.5}, {4, 0.5}}));
  EXPECT_EQ(lastWindow(g).top, 1.0f);
  EXPECT_EQ(lastWindow(g).bottom, -1.0f);
  EXPECT_EQ(lastWindow(g).left, -1.5f);
  EXPECT_EQ(lastWindow(g).right, 0.5f);
}

TEST(FractalZoom, FrameOfTheNextZoomIsDottedBlackAndWhiteInsideTheRectangle) {
  // the fractal in a 120 x 90 rectangle at (40, 30) of the picture; order 4 zooms on the middle
  for (const int order : {4, 0}) {
    FRACTALPICTURE plain, framed;
    ARRAY a = SLOTS({{17, order}, {18, 1}});
    ARRAY b = SLOTS({{17, order}, {18, 1}, {21, 1}});
    SETFRACTALSEED(7);
    plain.canvas().PAINTFRACTAL(40, 119, 120, 90, 0, a, false);
    SETFRACTALSEED(7);
    framed.canvas().PAINTFRACTAL(40, 119, 120, 90, 0, b, false);
    SETFRACTALSEED(-1);
    int changed = 0, top = 1000, bottom = -1, left = 1000, right = -1;
    for (int row = 0; row < 150; ++row)
      for (int col = 0; col < 200; ++col) {
        if (plain.AT(row, col) == framed.AT(row, col)) continue;
        ++changed;
        const ref::RGBV c = framed.AT(row, col);
        EXPECT_TRUE(c == (ref::RGBV{0, 0, 0}) || c == (ref::RGBV{255, 255, 255})) << row << "," << col;
        top = std::min(top, row);
        bottom = std::max(bottom, row);
        left = std::min(left, col);
        right = std::max(right, col);
      }
    ASSERT_GT(changed, 40) << order;
    // inside the rectangle: rows 30 to 119, columns 40 to 159
    EXPECT_GE(top, 30);
    EXPECT_LE(bottom, 119);
    EXPECT_GE(left, 40);
    EXPECT_LE(right, 159);
    // the dots alternate: along the frame's top edge black and white take turns in runs of the
    // cosmetic dot pattern (3 on, 3 off; the runs at the corners may be cut)
    std::vector<std::pair<ref::RGBV, int>> runs;
    for (int col = left; col <= right; ++col) {
      const ref::RGBV c = framed.AT(top, col);
      if (runs.empty() || !(runs.back().first == c)) runs.push_back({c, 0});
      ++runs.back().second;
    }
    ASSERT_GT(runs.size(), 6u);
    for (std::size_t k = 1; k + 1 < runs.size(); ++k) EXPECT_EQ(runs[k].second, 3) << k;
    int blacks = 0, whites = 0;
    for (const auto& run : runs) (run.first == ref::RGBV{0, 0, 0} ? blacks : whites)++;
    EXPECT_GT(blacks, 2);
    EXPECT_GT(whites, 2);
    if (order == 4) {
      // the middle block: bw = 60, bh = 45 around (60, 45): columns 30 .. 89, rows 22 .. 66
      EXPECT_EQ(left, 40 + 30);
      EXPECT_EQ(top, 30 + 23);
      framed.SAVE("fractal_zoom_frame.png");
    }
  }
}

TEST(FractalZoom, ZoomedWindowWithTheFrameOfTheNextStepForAPerson) {
  // three steps of mode 3 with the frame: the third picture shows the twice zoomed window and
  // outlines where the fourth would go
  FRACTALPICTURE pic;
  ARRAY slots = SLOTS({{18, 3}, {21, 1}, {5, 128}});
  for (int step = 0; step < 3; ++step) pic.DRAW(slots);
  EXPECT_LT(pic.canvas()._R4TOPV - pic.canvas()._R4BOTTOMV, 2.2f / 20.0f);
  pic.SAVE("fractal_zoomed_with_frame.png");
}

}  // namespace
