// Fractal pictures on a white 200 x 150 memory picture: the default Mandelbrot set pixel for
// pixel against the rules, the drawing orders, what is left undrawn, the rectangle's placement,
// and the Julia and rainbow pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

TEST(FractalPicture, RectangleLargerThanItsSurfaceShowsTheSamePictureAndFillsOnlyWhatShows) {
  // The rectangle's top-left pixel lies at (top, left) of the 200 x 150 picture (rows from the
  // top, possibly far outside it); each pixel that shows is the rectangle's own pixel by the
  // rules, and the fills made stay within what the picture can show (two pixels of margin
  // around it), however large the rectangle.
  struct CASE {
    const char* what;
    int64_t top, left;
    int32_t w, h;
  };
  const CASE cases[] = {
      {"hanging over the top and left edges", -40, -60, 300, 250},
      {"hanging over the bottom and right edges", 100, 120, 300, 250},
      {"two thousand million pixels a side around the picture", -700000000, -1000000000,
       2000000000, 2000000000},
      {"far beyond the picture", 1000000, 1000000, 500000000, 500000000},
  };
  for (const CASE& c : cases) {
    for (int order = 0; order <= 4; ++order) {
      SCOPED_TRACE(std::string(c.what) + ", order " + std::to_string(order));
      FRACTALPICTURE pic;
      auto counter = std::make_shared<FILLCOUNTER>();
      gdi::SetRecorder(pic.memory->_PBITMAPDC, counter);
      pic.canvas().PAINTFRACTAL(double(c.left), double(149 - c.top), c.w, c.h, 0,
                                SLOTS({{17, order}}), false);
      gdi::SetRecorder(pic.memory->_PBITMAPDC, nullptr);
      long long shown = 0;
      for (int row = 0; row < 150; ++row)
        for (int col = 0; col < 200; ++col) {
          const int64_t r = row - c.top, k = col - c.left;
          if (r < 0 || r >= c.h || k < 0 || k >= c.w) {
            ASSERT_EQ(pic.AT(row, col), (ref::RGBV{1, 2, 3})) << row << ", " << col;
            continue;
          }
          ++shown;
          const float x = ref::planeX(-1.5f, 0.5f, int(k), c.w);
          const float y = ref::planeY(-1.1f, 1.1f, int(r), c.h);
          ASSERT_EQ(pic.AT(row, col), ref::defaultColour(ref::iterate(x, y))) << row << ", " << col;
        }
      EXPECT_GE(counter->fills, shown);
      EXPECT_LE(counter->fills, (200 + 4) * (150 + 4));
    }
  }
}

TEST(FractalPicture, ARectangleThatShowsInPartGivesWhatTheWholeRectangleGives) {
  // The same 300 x 250 rectangle drawn whole on a 300 x 250 picture, and with its top-left pixel
  // 120 rows above and 60 columns left of the 200 x 150 picture: its zoom target (zoom mode 1)
  // and the colours of its pixels that show (inside rainbow, whose band comes from the first
  // inside point of the walk) are the whole rectangle's.
  struct CASE {
    const char* what;
    std::vector<std::pair<int, USUAL>> slots;
  };
  const CASE cases[] = {
      {"zoom mode 1", {{18, 1}}},
      {"zoom mode 1, detail measure 2", {{18, 1}, {19, 2}}},
      {"inside rainbow", {{14, 7}}},
  };
  for (const CASE& c : cases) {
    for (int order : {0, 1, 2, 3}) {
      SCOPED_TRACE(std::string(c.what) + ", order " + std::to_string(order));
      ARRAY wholeSlots = SLOTS({{17, order}}), partSlots = SLOTS({{17, order}});
      for (const auto& [slot, value] : c.slots) wholeSlots[std::size_t(slot)] = partSlots[std::size_t(slot)] = value;
      FRACTALPICTURE whole(300, 250), part;
      whole.canvas().PAINTFRACTAL(0, 249, 300, 250, 0, wholeSlots, false);
      part.canvas().PAINTFRACTAL(-60, 149 + 120, 300, 250, 0, partSlots, false);
      EXPECT_EQ(part.canvas()._R4TOP, whole.canvas()._R4TOP);
      EXPECT_EQ(part.canvas()._R4BOTTOM, whole.canvas()._R4BOTTOM);
      EXPECT_EQ(part.canvas()._R4LEFT, whole.canvas()._R4LEFT);
      EXPECT_EQ(part.canvas()._R4RIGHT, whole.canvas()._R4RIGHT);
      for (int row = 0; row < 150; ++row)
        for (int col = 0; col < 200; ++col) {
          if (row < 130) ASSERT_EQ(part.AT(row, col), whole.AT(row + 120, col + 60)) << row << ", " << col;
          else ASSERT_EQ(part.AT(row, col), (ref::RGBV{1, 2, 3})) << row << ", " << col;
        }
    }
  }
}

TEST(FractalPicture, ClipRegionLimitsTheWalkAndKeepsThePictureInside) {
  FRACTALPICTURE pic;
  pic.canvas().SETCLIPREGION(10, 20, 50, 40, 0);
  auto counter = std::make_shared<FILLCOUNTER>();
  gdi::SetRecorder(pic.memory->_PBITMAPDC, counter);
  // the zoom frame's outline on a rectangle this large is clipped as well
  pic.canvas().PAINTFRACTAL(-1000000, 1000149, 200000000, 100000000, 0,
                            SLOTS({{18, 1}, {21, 1}}), false);
  gdi::SetRecorder(pic.memory->_PBITMAPDC, nullptr);
  int drawn = 0;
  for (int row = 0; row < 150; ++row)
    for (int col = 0; col < 200; ++col) {
      if (pic.AT(row, col) == ref::RGBV{1, 2, 3}) continue;
      ++drawn;
      const float x = ref::planeX(-1.5f, 0.5f, col + 1000000, 200000000);
      const float y = ref::planeY(-1.1f, 1.1f, row + 1000000, 100000000);
      ASSERT_EQ(pic.AT(row, col), ref::defaultColour(ref::iterate(x, y))) << row << ", " << col;
    }
  pic.SAVE("fractal_clipped.png");
  // the clip is 50 x 40 pixels: all of it drawn, nothing outside it
  EXPECT_GE(drawn, 48 * 38);
  EXPECT_LE(drawn, 51 * 41);
  EXPECT_LE(counter->fills, (50 + 5) * (40 + 5));
  // the block edges of so wide a rectangle lie outside the part that shows, so no stretch is
  // recorded: the zoom target is the middle half of the window (-1.5 to 0.5, -1.1 to 1.1) around
  // the rectangle's centre pixel, which the mapping puts one step short of (-0.5, 0.0)
  EXPECT_NEAR(pic.canvas()._R4LEFT, -1.0f, 1e-4);
  EXPECT_NEAR(pic.canvas()._R4RIGHT, 0.0f, 1e-4);
  EXPECT_NEAR(pic.canvas()._R4BOTTOM, -0.55f, 1e-4);
  EXPECT_NEAR(pic.canvas()._R4TOP, 0.55f, 1e-4);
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
