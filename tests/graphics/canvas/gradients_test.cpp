// Gradients and the spot background. The expected colours are computed here from the rules that
// define them: the spread of an intensity, the colour ramp whose components move linearly from
// the background colour and stop at the first value that reaches the gradient colour, the bands
// of the straight gradients, and the rows of the spot, each a piece of a strip of 2W ramp
// colours shifted along a quarter ellipse.
//
// Where the pixels land: a fill leaves out its lowest row and its right column on the y-up
// surfaces, so a band handed over at row T + i (T one below the area) lands on the area's row i;
// a block copy includes its start row, so the strip copied to row T + j lands on row T + j, the
// area's row j - 1. A copy from a source block given backwards (x .. x + w with w < 0) covers
// [x + w + 1, x + 1) and runs from x.
#include <algorithm>
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "platform/sys/whole.h"
#include "test_surface.h"

namespace {

constexpr uint32_t CLEAR_WHITE = 0xFFFFFF, CLEAR_MARK = 0x123456;
// A background and a gradient colour with a rising red, a falling green and an equal blue.
constexpr uint32_t C1 = 0x5AC814;  // RGB(20, 200, 90)
constexpr uint32_t C2 = 0x5A1EF0;  // RGB(240, 30, 90)

int channel(uint32_t c, int k) { return int((c >> (8 * k)) & 0xFF); }

// The spread of an intensity, single precision: held to 0 .. 20, 5 - 0.4 s up to 10, then
// 1 - 0.09 (s - 10). No gradient below 0.1.
bool spreadOf(double intensity, float& f) {
  const double s = std::clamp(intensity, 0.0, 20.0);
  if (!(s >= 0.1)) return false;
  f = float(s <= 10 ? 5.0 - 0.4 * s : 1.0 - 0.09 * (s - 10.0));
  return true;
}

// The ramp's colour at step i of a ramp of length L: each component is a + whole((b - a) t) with
// t = 1 - (L - k) / L at step k, and keeps the first value that reaches or passes b.
uint32_t rampAt(uint32_t from, uint32_t to, float L, long i) {
  uint32_t out = 0;
  for (int k = 0; k < 3; ++k) {
    const int a = channel(from, k), b = channel(to, k);
    int v = a;
    for (long step = 1; step <= i && a != b; ++step) {
      const double t = 1.0 - (double(L) - double(step)) / double(L);
      v = std::clamp(a + whole((b - a) * t), 0, 255);
      if (a < b ? v >= b : v <= b) break;
    }
    out |= uint32_t(v) << (8 * k);
  }
  return out;
}

// The straight gradient over a W x H area at the area's pixel (x, y), y counted upward.
uint32_t straightAt(int dir, double intensity, int W, int H, int x, int y) {
  float f;
  if (!spreadOf(intensity, f)) return C1;
  const int N = dir == 2 || dir == 3 ? W : H;
  long i;
  switch (dir) {
    case 0: i = H - y; break;  // band 1 is the top row
    case 1: i = y + 1; break;  // band 1 is the bottom row
    case 3: i = x + 1; break;  // band 1 is the left column
    default: i = W - x; break;  // band 1 is the right column
  }
  return rampAt(C1, C2, f * float(N), i);
}

// The spot background over a W x H area at its pixel (x, y).
uint32_t spotAt(int dir, double intensity, int W, int H, int x, int y) {
  float f;
  if (!spreadOf(intensity, f)) return C1;
  if (dir <= 3) return straightAt(dir, intensity, W, H, x, y);
  // strip rows j counted up from the bottom (4, 7 and on: row T + j) or down from the top (5, 6:
  // row T + H - j), with T = -1 the row below the area
  const int j = dir == 5 || dir == 6 ? H - 1 - y : y + 1;
  const int o = W - whole(std::cos(std::asin(double(H - j) / H)) * W);
  const bool mirrored = dir == 4 || dir == 5;
  // a mirrored row is the block from strip pixel W + o down to o + 1; at j = 0 (o = W) it starts
  // one pixel beyond the 2W ramp steps, at the ramp's next step
  const int stripPixel = mirrored ? W + o - x : x + o;
  return rampAt(C1, C2, f * float(2 * W), stripPixel + 1);
}

// The background and gradient colours C1 and C2.
void setColours(GRAPHICS& g) {
  static COLOR background(20, 200, 90), gradient(240, 30, 90);
  g.SETBACKGROUNDCOLOR(USUAL(&background)).SETGRADIENTCOLOR(USUAL(&gradient));
}

class Gradients : public CANVASTEST {
 protected:
  // After every call: no GDI object left behind.
  void expectNoLeak(std::size_t before) { EXPECT_EQ(gdi::GetLiveObjects().total(), before); }
};

TEST_F(Gradients, RampSpreadAndStoppingPoint) {
  // intensity 10: the ramp reaches the gradient colour exactly at its last step
  float f;
  ASSERT_TRUE(spreadOf(10, f));
  EXPECT_FLOAT_EQ(f, 1.0f);
  EXPECT_EQ(rampAt(C1, C2, f * 50, 50), C2);
  EXPECT_NE(rampAt(C1, C2, f * 50, 49), C2);
  ASSERT_TRUE(spreadOf(15, f));
  EXPECT_FLOAT_EQ(f, 0.55f);
  ASSERT_TRUE(spreadOf(20, f));
  EXPECT_FLOAT_EQ(f, 0.1f);
  EXPECT_FALSE(spreadOf(0.09, f));
}

TEST_F(Gradients, SpotCornersAndCentreForEveryDirectionAndIntensity) {
  constexpr int W = 160, H = 100;
  const std::pair<int, int> probes[] = {{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}, {W / 2, H / 2}};
  for (double intensity : {0.0, 10.0, 15.0, 20.0}) {
    for (int dir = 0; dir <= 7; ++dir) {
      SCOPED_TRACE("intensity " + std::to_string(intensity) + ", direction " + std::to_string(dir));
      TESTSURFACE s(2, W, H);
      s.clear(CLEAR_MARK);
      GRAPHICS g(&s);
      setColours(g);
      const std::size_t before = gdi::GetLiveObjects().total();
      EXPECT_EQ(&g.PAINTSPOTCANVAS(intensity, dir), &g);
      expectNoLeak(before);
      for (auto [x, y] : probes)
        EXPECT_EQ(s.at(x, y), spotAt(dir, intensity, W, H, x, y)) << "at " << x << ", " << y;
      // the blue component is equal in both colours and stays so everywhere
      for (auto [x, y] : probes) EXPECT_EQ(channel(s.at(x, y), 2), 90);
    }
  }
}

TEST_F(Gradients, SpotRowsFollowTheQuarterEllipse) {
  // every pixel of a spot, for the application's defaults and for a mirrored corner
  constexpr int W = 90, H = 60;
  for (int dir : {7, 5}) {
    SCOPED_TRACE(dir);
    TESTSURFACE s(2, W, H);
    GRAPHICS g(&s);
    setColours(g);
    g.PAINTSPOTCANVAS(15, dir);
    int wrong = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) wrong += s.at(x, y) != spotAt(dir, 15, W, H, x, y);
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(Gradients, SpotDefaultsAndOutOfRangeArguments) {
  auto picture = [](USUAL intensity, USUAL dir) {
    auto s = std::make_unique<TESTSURFACE>(2, 70, 40);
    GRAPHICS g(s.get());
    setColours(g);
    g.PAINTSPOTCANVAS(intensity, dir);
    return s;
  };
  auto same = [](const TESTSURFACE& a, const TESTSURFACE& b) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 70; ++x)
        if (a.at(x, y) != b.at(x, y)) return false;
    return true;
  };
  EXPECT_TRUE(same(*picture(NIL, NIL), *picture(6.0, 7))) << "defaults 6.0 and 7";
  EXPECT_TRUE(same(*picture(15, 9), *picture(15, 7))) << "direction 9 draws as 7";
  EXPECT_TRUE(same(*picture(25, 4), *picture(20, 4))) << "intensity 25 draws as 20";
  EXPECT_FALSE(same(*picture(15, 4), *picture(15, 7)));
  // a negative intensity, one below 0.1 and one that is no number at all: the background only
  for (double plain : {-3.0, 0.05, std::nan("")}) {
    SCOPED_TRACE(plain);
    auto s = picture(plain, 7);
    EXPECT_TRUE(PAINTEDPIXELS(*s, C1).empty());
  }
}

TEST_F(Gradients, SpotOfAnEmptyAreaDrawsNothing) {
  // an area of no height has no quarter ellipse to divide by, one of no width no strip
  for (auto [w, h] : {std::pair{100, 0}, std::pair{0, 50}, std::pair{0, 0}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    TESTSURFACE s(2, 120, 80);
    s.clear(CLEAR_MARK);
    GRAPHICS g(&s, 10, 10, w, h);
    setColours(g);
    const std::size_t before = gdi::GetLiveObjects().total();
    for (int dir = 0; dir <= 8; ++dir) {
      g.PAINTSPOTCANVAS(15, dir);
      g.PAINTGRADIENTCANVAS(15, dir);
    }
    expectNoLeak(before);
    EXPECT_TRUE(PAINTEDPIXELS(s, CLEAR_MARK).empty());
  }
}

TEST_F(Gradients, StraightBandsOfEveryDirection) {
  constexpr int W = 50, H = 30;
  for (double intensity : {6.0, 10.0, 17.0}) {
    for (int dir : {0, 1, 2, 3}) {
      SCOPED_TRACE("intensity " + std::to_string(intensity) + ", direction " + std::to_string(dir));
      TESTSURFACE s(2, W, H);
      GRAPHICS g(&s);
      setColours(g);
      g.PAINTGRADIENTCANVAS(intensity, dir);
      int wrong = 0;
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) wrong += s.at(x, y) != straightAt(dir, intensity, W, H, x, y);
      EXPECT_EQ(wrong, 0);
    }
  }
  // intensity 10, direction 1: the last painted row has exactly the gradient colour
  TESTSURFACE s(2, W, H);
  GRAPHICS g(&s);
  setColours(g);
  g.PAINTGRADIENTCANVAS(10, 1);
  for (int x = 0; x < W; ++x) EXPECT_EQ(s.at(x, H - 1), C2);
  EXPECT_NE(s.at(0, H - 2), C2);
  // a direction of its own runs like 2 with the number of rows as its number of bands
  TESTSURFACE t(2, W, H);
  t.clear(CLEAR_MARK);
  GRAPHICS h(&t);
  setColours(h);
  h.PAINTGRADIENTCANVAS(10, 5);
  float f;
  spreadOf(10, f);
  for (int x = 0; x < W; ++x)
    EXPECT_EQ(t.at(x, 7), x >= W - H ? rampAt(C1, C2, f * H, W - x) : CLEAR_MARK) << x;
  // on an area higher than wide its bands end at the area's left edge
  TESTSURFACE u(2, 60, 50);
  u.clear(CLEAR_MARK);
  GRAPHICS k(&u, 20, 0, 20, 50);
  setColours(k);
  k.PAINTGRADIENTCANVAS(10, 7);
  for (int x = 0; x < 60; ++x)
    EXPECT_EQ(u.at(x, 9), x >= 20 && x < 40 ? rampAt(C1, C2, f * 50, 40 - x) : CLEAR_MARK) << x;
}

TEST_F(Gradients, AGradientAreaIsThePartOfTheCanvasGradientInsideItsRectangle) {
  constexpr int CW = 80, CH = 60;
  // x', y', w', h' = 20, 10, 30, 15 on a canvas at the surface's origin
  struct Case {
    int dir;
    int left, right, bottom, top;  // painted columns and rows, inclusive
    int steps;                      // canvas steps: CW or CH
  } cases[] = {
      {1, 20, 49, 10, 25, CH},  // rows y' .. y' + h', step = row
      {0, 20, 49, 11, 26, CH},  // rows y' + 1 .. y' + h' + 1, step = CH - row + 1
      {3, 19, 49, 11, 25, CW},  // columns x' - 1 .. x' + w' - 1, step = column + 1
      {2, 20, 50, 11, 25, CW},  // columns x' .. x' + w', step = CW - column
  };
  float f;
  spreadOf(12, f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    TESTSURFACE s(2, CW, CH);
    s.clear(CLEAR_MARK);
    GRAPHICS g(&s);
    setColours(g);
    g.PAINTGRADIENTAREA(20, 10, 30, 15, 12, 0, c.dir);
    const auto painted = PAINTEDPIXELS(s, CLEAR_MARK);
    EXPECT_EQ(painted.size(), std::size_t(c.right - c.left + 1) * (c.top - c.bottom + 1));
    for (auto [x, y] : painted) {
      ASSERT_TRUE(x >= c.left && x <= c.right && y >= c.bottom && y <= c.top) << x << ", " << y;
      long step = c.dir == 1 ? y : c.dir == 0 ? CH - y + 1 : c.dir == 3 ? x + 1 : CW - x;
      EXPECT_EQ(s.at(x, y), rampAt(C1, C2, f * float(c.steps), step)) << x << ", " << y;
    }
  }
  // over the whole canvas with direction 1 every band lies one row higher than the canvas's own
  TESTSURFACE a(2, CW, CH), b(2, CW, CH);
  GRAPHICS ga(&a), gb(&b);
  for (GRAPHICS* g : {&ga, &gb}) setColours(*g);
  ga.PAINTGRADIENTAREA(0, 0, CW, CH, 8, 0, 1);
  gb.PAINTGRADIENTCANVAS(8, 1);
  for (int y = 1; y < CH; ++y) EXPECT_EQ(a.at(5, y), b.at(5, y - 1)) << y;
}

TEST_F(Gradients, AGradientAreaBeyondTheCanvasHasNoStepsThere) {
  // the canvas is 80 x 60 at the surface's origin; the rectangle reaches 20 rows above it: the
  // steps end at 60, so only the rows up to the canvas's last band (row 60, one above the area
  // as every band of the area gradient) are painted
  TESTSURFACE s(2, 100, 100);
  s.clear(CLEAR_MARK);
  GRAPHICS g(&s, 80, 60);
  setColours(g);
  g.PAINTGRADIENTAREA(20, 40, 30, 40, 12, 0, 1);
  const auto painted = PAINTEDPIXELS(s, CLEAR_MARK);
  EXPECT_EQ(BOUNDS(painted), (gdi::RECT{20, 40, 50, 61}));
}

TEST_F(Gradients, ArcSine) {
  EXPECT_EQ(GASIN(1.0), 3.141592653589793 / 2.0);
  EXPECT_EQ(GASIN(-1.0), -3.141592653589793 / 2.0);
  EXPECT_NEAR(GASIN(0.5), M_PI / 6, 1e-15);
  EXPECT_EQ(GASIN(0.0), 0.0);
}

TEST_F(Gradients, GradientAreaArgumentsAnchorAndIntensity) {
  auto area = [](auto paint) {
    auto s = std::make_unique<TESTSURFACE>(2, 200, 120);
    s->clear(CLEAR_MARK);
    GRAPHICS g(s.get());
    setColours(g);
    g.SETWORLDORIGIN(100, 60);
    paint(g);
    return s;
  };
  // (0, 0, 100, 50, 12, 10, 3): intensity 12, the point the centre, direction 3
  auto anchored = area([](GRAPHICS& g) { g.PAINTGRADIENTAREA(0, 0, 100, 50, 12, 10, 3); });
  auto placed = area([](GRAPHICS& g) { g.PAINTGRADIENTAREA(-50, -25, 100, 50, 12, 0, 3); });
  ASSERT_FALSE(PAINTEDPIXELS(*anchored, CLEAR_MARK).empty());
  int differ = 0;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 200; ++x) differ += anchored->at(x, y) != placed->at(x, y);
  EXPECT_EQ(differ, 0);
  // intensity 0 erases the rectangle with the background colour (9 x 9 of a 10 x 10 area)
  TESTSURFACE s(2, 60, 40);
  s.clear(CLEAR_MARK);
  GRAPHICS g(&s);
  setColours(g);
  g.PAINTGRADIENTAREA(5, 5, 10, 10, 0.0);
  const auto painted = PAINTEDPIXELS(s, CLEAR_MARK);
  EXPECT_EQ(painted.size(), 81u);
  EXPECT_EQ(BOUNDS(painted).left, 5);
  EXPECT_EQ(s.at(5, 6), C1);
}

TEST_F(Gradients, BlackAndWhiteGradientsRunFromWhiteAtIntensityFive) {
  constexpr int W = 60, H = 40;
  struct Call {
    const char* name;
    void (*paint)(GRAPHICS&, double);
  } calls[] = {
      {"spot", [](GRAPHICS& g, double i) { g.PAINTSPOTCANVAS(i, 7); }},
      {"canvas", [](GRAPHICS& g, double i) { g.PAINTGRADIENTCANVAS(i, 1); }},
      {"area", [](GRAPHICS& g, double i) { g.PAINTGRADIENTAREA(5, 5, 30, 20, i, 0, 2); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    TESTSURFACE bw(2, W, H), plain(2, W, H);
    GRAPHICS g(&bw);
    g.SETBACKGROUNDCOLOR(13).SETBLACKANDWHITE(true);
    setColours(g);
    const uint32_t background = g._NBACKGRCOLOR, grey = g._NGRADIENTCOLOR;
    ASSERT_NE(background, CLEAR_WHITE);
    c.paint(g, 15);
    EXPECT_EQ(g._NBACKGRCOLOR, background) << "the background colour is put back";
    GRAPHICS p(&plain);
    COLOR white(255, 255, 255), greyColour = p.CHANGERGB2COLOR(grey);
    p.SETBACKGROUNDCOLOR(USUAL(&white)).SETGRADIENTCOLOR(USUAL(&greyColour));
    c.paint(p, 5);
    int differ = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) differ += bw.at(x, y) != plain.at(x, y);
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(Gradients, SpotAreaShowsTheSpotInsideItsRectangleAndPutsTheClipBack) {
  constexpr int W = 120, H = 80;
  TESTSURFACE full(2, W, H);
  GRAPHICS whole(&full);
  setColours(whole);
  whole.PAINTSPOTCANVAS(15, 6);
  for (bool clipBefore : {false, true}) {
    SCOPED_TRACE(clipBefore ? "a clip was set" : "no clip was set");
    TESTSURFACE s(2, W, H);
    s.clear(CLEAR_MARK);
    GRAPHICS g(&s);
    setColours(g);
    if (clipBefore) g.SETCLIPREGION(2, 3, 100, 70, 0);
    const int32_t cx = g._NCLIPX, cy = g._NCLIPY, cw = g._NCLIPWIDTH, ch = g._NCLIPHEIGHT;
    // the world origin counts though the factors are 1.0
    g.SETWORLDORIGIN(30, 20);
    const std::size_t before = gdi::GetLiveObjects().total();
    EXPECT_EQ(&g.PAINTSPOTAREA(10, 10, 40, 30, 15, 0, 6), &g);
    expectNoLeak(before);
    // the clip covers columns 40 .. 80 and rows 30 .. 60 (a clip takes in its far edges)
    const auto painted = PAINTEDPIXELS(s, CLEAR_MARK);
    EXPECT_EQ(painted.size(), 41u * 31u);
    for (auto [x, y] : painted) {
      ASSERT_TRUE(x >= 40 && x <= 80 && y >= 30 && y <= 60) << x << ", " << y;
      EXPECT_EQ(s.at(x, y), full.at(x, y));
    }
    EXPECT_EQ(g._NCLIPX, cx);
    EXPECT_EQ(g._NCLIPY, cy);
    EXPECT_EQ(g._NCLIPWIDTH, cw);
    EXPECT_EQ(g._NCLIPHEIGHT, ch);
    // afterwards drawing reaches what it reached before: the old clip, or everything
    COLOR other(1, 2, 3);
    g.SETBACKGROUNDCOLOR(USUAL(&other)).PAINTERASECANVAS();
    const auto untouched = PAINTEDPIXELS(s, 0x030201);
    EXPECT_EQ(untouched.size(), clipBefore ? std::size_t(W) * H - 101u * 71u : 0u);
  }
}

TEST_F(Gradients, AWindowGetsTheSamePixelsOnScreenAndInItsBackingBitmap) {
  TESTSURFACE w(0, 150, 110, 14);
  w.clear(CLEAR_WHITE);
  GRAPHICS g(&w);
  setColours(g);
  const std::size_t before = gdi::GetLiveObjects().total();
  for (int dir = 0; dir <= 7; ++dir) {
    SCOPED_TRACE(dir);
    g.PAINTSPOTCANVAS(12, dir);
    EXPECT_TRUE(SAMEASBACKING(w, g));
    g.PAINTGRADIENTCANVAS(16, dir);
    EXPECT_TRUE(SAMEASBACKING(w, g));
    g.PAINTGRADIENTAREA(10, 10, 70, 50, 9, 0, dir);
    EXPECT_TRUE(SAMEASBACKING(w, g));
    g.PAINTSPOTAREA(40, 20, 60, 40, 18, 0, dir);
    EXPECT_TRUE(SAMEASBACKING(w, g));
    expectNoLeak(before);
  }
  // clipped to its drawing area, the spot fills the area and leaves the tool bar's band alone
  g.SETCLIPREGION();
  w.clear(CLEAR_MARK);
  g.PAINTSPOTCANVAS(15, 7);
  for (int y = 96; y < 110; ++y) EXPECT_EQ(w.at(7, y), CLEAR_MARK) << y;
  EXPECT_EQ(w.at(0, 110 - 15), spotAt(7, 15, 150, 96, 0, 95));
  EXPECT_EQ(w.at(0, 0), spotAt(7, 15, 150, 96, 0, 0));
}

}  // namespace
