// Fractal pictures on a white 200 x 150 memory picture: the default Mandelbrot set pixel for
// pixel against the rules, the drawing orders, what is left undrawn, the rectangle's placement,
// and the Julia and rainbow pictures.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/graphics/charts/fractal_picture_fixture.h"

namespace {

// The expected default picture: every pixel, by the plane mapping and the rules.
ref::RGBV expectedDefault(int row, int col, int w = 200, int h = 150) {
  const float x = ref::planeX(-1.5f, 0.5f, col, w), y = ref::planeY(-1.1f, 1.1f, row, h);
  return ref::defaultColour(ref::iterate(x, y));
}

TEST(FractalPicture, DefaultMandelbrotMatchesTheRulesPixelForPixel) {
  const std::size_t live = gdi::GetLiveObjects().total();
  FRACTALPICTURE pic;
  pic.DRAW(NIL);
  // pixel (row 1, col 1) shows (-1.5, -1.1), escapes with n = 2 and is (255, 107, 107)
  EXPECT_EQ(ref::planeX(-1.5f, 0.5f, 1, 200), -1.5f);
  EXPECT_EQ(ref::planeY(-1.1f, 1.1f, 1, 150), -1.1f);
  EXPECT_EQ(ref::iterate(-1.5f, -1.1f).n, 2);
  EXPECT_EQ(pic.AT(1, 1), (ref::RGBV{255, 107, 107}));
  // the top row shows -1.1 - 2.2/149, one step below the window's bottom
  EXPECT_EQ(ref::planeY(-1.1f, 1.1f, 0, 150), -1.1f + (2.2f * -1.0f) / 149.0f);
  int mismatches = 0, white = 0;
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      const ref::RGBV want = expectedDefault(row, col);
      if (!(pic.AT(row, col) == want) && ++mismatches < 5)
        ADD_FAILURE() << "pixel " << row << ", " << col;
      if (want == ref::RGBV{255, 255, 255}) ++white;
    }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(white, 2000);  // the set itself is there, in white
  pic.SAVE("fractal_mandelbrot.png");
  pic.memory.reset();
  EXPECT_EQ(gdi::GetLiveObjects().total(), live);  // every brush deleted
}

TEST(FractalPicture, EveryOrderGivesTheSamePictureAndTheRasterModeChangesNothing) {
  FRACTALPICTURE first;
  first.DRAW(SLOTS(), 0);
  const std::vector<uint32_t> reference = first.PIXELS();
  for (int order = 1; order <= 4; ++order) {
    for (const int64_t seed : {int64_t(0), int64_t(86399)}) {
      SETFRACTALSEED(seed);
      FRACTALPICTURE pic;
      pic.DRAW(SLOTS(), order);
      EXPECT_TRUE(pic.PIXELS() == reference) << "order " << order << " seed " << seed;
    }
  }
  SETFRACTALSEED(-1);
  // FillRect ignores the drawing mode: R2_NOT (6) draws the same picture
  FRACTALPICTURE inverted;
  inverted.canvas().SETRASTERMODE(6);
  inverted.DRAW(SLOTS(), 2);
  EXPECT_TRUE(inverted.PIXELS() == reference);
  // and the mode is the canvas's again afterwards on the picture's context
  EXPECT_EQ(gdi::GetROP2(inverted.memory->_PBITMAPDC), 13);
}

TEST(FractalPicture, NilArrayAndEmptyArrayDrawTheDefaultsAndTheArrayGrows) {
  FRACTALPICTURE a, b;
  a.DRAW(NIL);
  ARRAY empty;
  b.DRAW(empty);
  EXPECT_TRUE(a.PIXELS() == b.PIXELS());
  ASSERT_EQ(empty.size(), 22u);
  EXPECT_EQ(empty[1].asFloat(), 1.100000023841858);
  EXPECT_EQ(empty[6].asLong(), 65);
  EXPECT_TRUE(empty[9].isNil());
  EXPECT_TRUE(empty[10].isNil());
  // a longer array keeps its length and its slots after 22
  ARRAY longer(25);
  longer[25] = "mine";
  b.DRAW(longer);
  EXPECT_EQ(longer.size(), 25u);
  EXPECT_EQ(longer[25].asString(), "mine");
}

TEST(FractalPicture, UndrawnPixelsKeepWhatWasThere) {
  // inside colouring 0: the set stays as it was; outside 0 with inside 1: only the set, black
  FRACTALPICTURE noSet, onlySet;
  noSet.DRAW(SLOTS({{14, 0}}));
  onlySet.DRAW(SLOTS({{11, 0}, {14, 1}}));
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      const float x = ref::planeX(-1.5f, 0.5f, col, 200), y = ref::planeY(-1.1f, 1.1f, row, 150);
      const bool inside = ref::iterate(x, y).n > 64;
      const ref::RGBV sentinel{1, 2, 3};
      ASSERT_EQ(noSet.AT(row, col) == sentinel, inside) << row << ", " << col;
      ASSERT_EQ(onlySet.AT(row, col), (inside ? ref::RGBV{0, 0, 0} : sentinel)) << row << ", " << col;
    }
  // the cut-off: slot 6 = 1 leaves points that escape below 32 undrawn
  FRACTALPICTURE cut;
  cut.DRAW(SLOTS({{6, 1}}));
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      const float x = ref::planeX(-1.5f, 0.5f, col, 200), y = ref::planeY(-1.1f, 1.1f, row, 150);
      const ref::RESULT r = ref::iterate(x, y);
      const bool drawn = r.n >= 32;
      ASSERT_EQ(!(cut.AT(row, col) == ref::RGBV{1, 2, 3}), drawn) << row << ", " << col;
    }
}

TEST(FractalPicture, RectanglePlacedByItsAnchorAndNarrowRectanglesDrawNothing) {
  struct CASE {
    const char* what;
    double x, y, w, h;
    int anchor;
    int top, left;  // the top-left pixel (row, col from the top-left of the picture)
  };
  // the picture is 200 x 150: canvas y counts upward, row = 149 - y
  const CASE cases[] = {
      {"anchor 0: the point is the top-left pixel", 10, 120, 30, 20, 0, 29, 10},
      {"anchor 10: centred", 100, 75, 30, 20, 10, 149 - (65 + 19), 85},
      {"anchor 6: the point is the lower-right corner", 100, 40, 30, 20, 6, 149 - (40 + 19), 70},
      {"an unknown code counts as 0", 10, 120, 30, 20, 8, 29, 10},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    FRACTALPICTURE pic;
    pic.canvas().PAINTFRACTAL(c.x, c.y, c.w, c.h, c.anchor, SLOTS({{14, 1}}), false);
    for (int row = 0; row < 150; ++row)
      for (int col = 0; col < 200; ++col) {
        const bool in = row >= c.top && row < c.top + 20 && col >= c.left && col < c.left + 30;
        ASSERT_EQ(!(pic.AT(row, col) == ref::RGBV{1, 2, 3}), in) << row << ", " << col;
      }
    // the rectangle's own pixel (1, 1) is the window's lower-left corner
    const ref::RGBV want = ref::defaultColour(ref::iterate(-1.5f, -1.1f));
    EXPECT_EQ(pic.AT(c.top + 1, c.left + 1), want);
  }
  // below 2 pixels: the array is completed, nothing is drawn, the last window stays
  for (const auto& [w, h] : {std::pair{1.0, 50.0}, std::pair{50.0, 1.0}, std::pair{0.0, 0.0},
                             std::pair{-5.0, 10.0}, std::pair{std::nan(""), 10.0}}) {
    FRACTALPICTURE pic;
    pic.canvas()._R4TOPV = 0.25f;
    ARRAY slots;
    pic.canvas().PAINTFRACTAL(10, 100, w, h, 0, slots, false);
    EXPECT_EQ(slots.size(), 22u);
    EXPECT_EQ(slots[5].asLong(), 64);
    EXPECT_EQ(pic.canvas()._R4TOPV, 0.25f);
    for (uint32_t p : pic.PIXELS()) ASSERT_EQ(p, gdi::SwapRB(SENTINEL));
  }
}

TEST(FractalPicture, JuliaAndRainbowPicturesMatchTheRules) {
  FRACTALPICTURE julia;
  julia.DRAW(SLOTS({{9, -0.4}, {10, 0.6}, {1, 1.5}, {2, -1.5}, {3, 2.0}, {4, -2.0}}));
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      const float x = ref::planeX(-2.0f, 2.0f, col, 200), y = ref::planeY(-1.5f, 1.5f, row, 150);
      const ref::RESULT r = ref::iterate(x, y, 64, 4.0f, 2.0f, 0, true, -0.4f, 0.6f);
      ASSERT_EQ(julia.AT(row, col), ref::defaultColour(r)) << row << ", " << col;
    }
  julia.SAVE("fractal_julia.png");

  FRACTALPICTURE rainbow;
  rainbow.DRAW(SLOTS({{11, 7}, {14, 1}, {5, 96}}));
  const float band = 96.0f / 3.0f;
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      const float x = ref::planeX(-1.5f, 0.5f, col, 200), y = ref::planeY(-1.1f, 1.1f, row, 150);
      const ref::RESULT r = ref::iterate(x, y, 96);
      const ref::RGBV want = r.n > 96 ? ref::RGBV{0, 0, 0} : ref::rainbow(float(r.n), band);
      ASSERT_EQ(rainbow.AT(row, col), want) << row << ", " << col;
    }
  rainbow.SAVE("fractal_rainbow.png");
}

}  // namespace
