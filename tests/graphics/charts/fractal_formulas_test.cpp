// The iteration of one point with its fifteen formulas, and the colours of the results: base
// colours, the eight colourings with curves and option bits, the colour table and the rainbows,
// and the cut-off of early escapes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "graphics/canvas/color_table.h"
#include "graphics/charts/fractal_formulas.h"
#include "tests/graphics/charts/fractal_reference.h"

namespace {

FRACTALRULE ruleOf(int formula, bool julia = false, float jr = 0, float ji = 0, float T = 4.0f,
                   int L = 64, float p = 2.0f) {
  FRACTALRULE r;
  r.formula = formula;
  r.julia = julia;
  r.juliaR = jr;
  r.juliaI = ji;
  r.threshold = T;
  r.limit = L;
  r.cross = p;
  return r;
}

TEST(FractalIteration, HandComputedPoints) {
  // the origin never escapes: count L + 1
  FRACTALPOINT p = FRACTALITERATE(ruleOf(0), 0.0f, 0.0f);
  EXPECT_EQ(p.n, 65);
  // (-1.5, 1.1): m starts at 2.25 + 1.21 = 3.46; one step gives z = (-0.46, -2.2) and
  // m = 0.2116 + 4.84 = 5.0516 > 4: escaped with n = 2
  p = FRACTALITERATE(ruleOf(0), -1.5f, 1.1f);
  EXPECT_EQ(p.n, 2);
  EXPECT_NEAR(p.m, 5.0516, 1e-5);
  // a point beyond the threshold from the start escapes with n = 1
  EXPECT_EQ(FRACTALITERATE(ruleOf(0), 2.0f, 1.0f).n, 1);
  // (0, 1.9): z1 = (-3.61, 1.9). Formula 1 looks at zr2 = 13.03 only: n = 2. Formula 2 looks at
  // zi2 = 3.61 only and goes on: z2 = (9.4221, -11.818), zi2 = 139.7: n = 3
  EXPECT_EQ(FRACTALITERATE(ruleOf(1), 0.0f, 1.9f).n, 2);
  EXPECT_EQ(FRACTALITERATE(ruleOf(2), 0.0f, 1.9f).n, 3);
  // Julia style with c = 0 from (1.9, 0): z1 = 3.61. Formula 0 compares |z|^2 = 13.03 (n = 2),
  // formula 6 compares |z| = 3.61 <= 4 and goes on to z2 = 13.03 (n = 3)
  EXPECT_EQ(FRACTALITERATE(ruleOf(0, true), 1.9f, 0.0f).n, 2);
  p = FRACTALITERATE(ruleOf(6, true), 1.9f, 0.0f);
  EXPECT_EQ(p.n, 3);
  // the cross factor distorts the imaginary part only: p = 0 keeps zi at ci = 0.5, and
  // zr := zr^2 - 0.25 from zr = 1 - 1 = 0 stays small: the point never escapes
  p = FRACTALITERATE(ruleOf(0, true, 0.0f, 0.5f, 4.0f, 64, 0.0f), 1.0f, 1.0f);
  EXPECT_EQ(p.n, 65);
  EXPECT_LE(p.m, 4.0f);
}

TEST(FractalIteration, LogarithmFormulasNeverTakeTheLogarithmOfLessThanAMillionth) {
  // Julia c = (0.25, 0) from (0, 0.5): z1 = (0 - 0.25 + 0.25, 0) = (0, 0); zr2 is clamped to
  // 1e-6, so formula 13 gives |log10(1e-6)| + 0 = 6 (finite) and escapes with n = 2
  FRACTALPOINT p = FRACTALITERATE(ruleOf(13, true, 0.25f, 0.0f), 0.0f, 0.5f);
  EXPECT_EQ(p.n, 2);
  EXPECT_EQ(p.m, float(std::fabs(std::log10(double(float(0.000001))))));
  EXPECT_TRUE(std::isfinite(p.m));
  // formula 14: sqrt(6) = 2.449 goes on, and the clamped zr2 is the next step's zr2:
  // z2 = (1e-6 - 0 + 0.25, 0)
  p = FRACTALITERATE(ruleOf(14, true, 0.25f, 0.0f, 4.0f, 2), 0.0f, 0.5f);
  const float zr2 = float(0.000001);
  const float zr = (zr2 - 0.0f) + 0.25f;
  const float expected = float(std::sqrt(std::fabs(std::log10(double(zr * zr)))) + 0.0);
  EXPECT_EQ(p.n, 3);
  EXPECT_EQ(p.m, expected);
}

TEST(FractalIteration, EveryFormulaMatchesTheRuleAtPointsOfBothStyles) {
  // a spread of points over the default window and beyond, in both styles
  std::vector<std::pair<float, float>> points;
  for (int a = -8; a <= 8; ++a)
    for (int b = -6; b <= 6; ++b) points.push_back({float(a) * 0.23f, float(b) * 0.31f});
  points.push_back({-0.75f, 0.1f});
  points.push_back({0.25f, 0.0f});
  points.push_back({-2.0f, 0.0f});
  for (int formula = 0; formula <= 14; ++formula) {
    for (const bool julia : {false, true}) {
      for (const float cross : {2.0f, -1.5f}) {
        const FRACTALRULE rule = ruleOf(formula, julia, -0.4f, 0.6f, 4.0f, 64, cross);
        for (const auto& [x, y] : points) {
          SCOPED_TRACE("formula " + std::to_string(formula) + " julia " + std::to_string(julia) +
                       " at " + std::to_string(x) + ", " + std::to_string(y));
          const ref::RESULT want = ref::iterate(x, y, 64, 4.0f, cross, formula, julia, -0.4f, 0.6f);
          const FRACTALPOINT got = FRACTALITERATE(rule, x, y);
          ASSERT_EQ(got.n, want.n);
          // the same bits, not only the same value
          ASSERT_EQ(std::memcmp(&got.m, &want.m, sizeof(float)), 0) << got.m << " " << want.m;
        }
      }
    }
  }
}

uint32_t rgbOf(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }
ref::RGBV parts(uint32_t c) { return {int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)}; }

TEST(FractalColours, BaseColoursAreReducedToPrimariesUnlessOptionFourAndInvertedByColouringFour) {
  struct CASE {
    int colouring, options;
    uint32_t line, back;
    ref::RGBV base;
  };
  const CASE cases[] = {
      {3, 0, rgbOf(0, 0, 0), 0, {255, 0, 0}},          // black reduces to red
      {3, 0, rgbOf(100, 100, 0), 0, {255, 0, 0}},      // a tie goes to red
      {3, 0, rgbOf(255, 255, 255), 0, {255, 255, 255}},
      {3, 0, rgbOf(10, 200, 30), 0, {0, 255, 0}},
      {3, 0, rgbOf(0, 90, 90), 0, {0, 255, 0}},        // blue is measured against the new green
      {3, 4, rgbOf(12, 34, 56), 0, {12, 34, 56}},      // option bit 2 keeps the colour
      {4, 0, rgbOf(0, 0, 0), 0, {0, 255, 255}},        // reduced red, inverted
      {4, 4, rgbOf(0, 0, 0), 0, {255, 255, 255}},      // the inverted line colour itself
      {4, 5, rgbOf(12, 34, 56), 0, {243, 221, 199}},
      {5, 0, rgbOf(0, 0, 0), rgbOf(255, 255, 255), {255, 255, 255}},  // from the background
      {5, 6, 0, rgbOf(1, 2, 3), {1, 2, 3}},
      {1, 0, rgbOf(1, 2, 3), 0, {0, 0, 0}},            // only colourings 3 to 5 have one
  };
  for (const CASE& c : cases) {
    FRACTALCOLOURING k{c.colouring, c.options, 1};
    EXPECT_EQ(parts(FRACTALPAINTER::BASECOLOUR(k, c.line, c.back)), c.base)
        << c.colouring << "/" << c.options;
  }
}

// A painter over the default rule with the given colourings.
struct PAINTERCASE {
  FRACTALRULE rule = ruleOf(0);
  int32_t cut = 65;
  FRACTALCOLOURING outside{3, 0, 1}, inside{5, 0, 1};
  uint32_t line = 0, back = rgbOf(255, 255, 255);
};

bool colourOf(const PAINTERCASE& c, FRACTALPOINT p, uint32_t& colour) {
  FRACTALPAINTER painter(c.rule, c.cut, c.outside, c.inside, c.line, c.back, GACOLORARRAY());
  return painter.COLOUROF(p, colour);
}

TEST(FractalColours, ShadesFollowTheirCurveAndOptionBits) {
  // escaped points: q = n / L on base red (from black); inside points: r = min(m / T, 1) on the
  // base from the background colour (a blue-ish one reduced to blue)
  const uint32_t back = rgbOf(20, 30, 200);
  for (int curve = 0; curve <= 4; ++curve) {
    for (int options = 0; options <= 7; ++options) {
      for (const int n : {1, 2, 17, 33, 64}) {
        PAINTERCASE c;
        c.outside = {3, options, curve};
        c.back = back;
        uint32_t colour = 0;
        ASSERT_TRUE(colourOf(c, FRACTALPOINT{n, 9.0f}, colour));
        const ref::RGBV base = (options & 4) ? ref::RGBV{0, 0, 0} : ref::RGBV{255, 0, 0};
        EXPECT_EQ(parts(colour), ref::shade(base, float(n) / 64.0f, curve, options))
            << "curve " << curve << " options " << options << " n " << n;
      }
      for (const float m : {0.0f, 1.0f, 3.99f}) {
        PAINTERCASE c;
        c.inside = {5, options, curve};
        c.back = back;
        uint32_t colour = 0;
        ASSERT_TRUE(colourOf(c, FRACTALPOINT{65, m}, colour));
        const ref::RGBV base = (options & 4) ? ref::RGBV{20, 30, 200} : ref::RGBV{0, 0, 255};
        const float r = float(std::min(double(m / 4.0f), 1.0));
        EXPECT_EQ(parts(colour), ref::shade(base, r, curve, options))
            << "inside curve " << curve << " options " << options << " m " << m;
      }
    }
  }
  // the edges: white at q = 1 towards white, black at q = 1 towards black, the reversed shade
  // leaves the base colour itself
  PAINTERCASE c;
  uint32_t colour = 0;
  colourOf(c, FRACTALPOINT{64, 0}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{255, 255, 255}));
  c.outside = {3, 1, 3};
  colourOf(c, FRACTALPOINT{64, 0}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{0, 0, 0}));
  c.outside = {3, 2, 3};
  colourOf(c, FRACTALPOINT{64, 0}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{255, 0, 0}));
}

TEST(FractalColours, PlainColouringsAndWhatIsNotDrawn) {
  PAINTERCASE c;
  c.back = rgbOf(7, 8, 9);
  uint32_t colour = 123;
  c.outside = {1, 0, 1};
  ASSERT_TRUE(colourOf(c, FRACTALPOINT{5, 9.0f}, colour));
  EXPECT_EQ(colour, 0u);
  c.outside = {2, 0, 1};
  ASSERT_TRUE(colourOf(c, FRACTALPOINT{5, 9.0f}, colour));
  EXPECT_EQ(colour, rgbOf(7, 8, 9));
  c.outside = {0, 0, 1};
  EXPECT_FALSE(colourOf(c, FRACTALPOINT{5, 9.0f}, colour));
  c.inside = {0, 0, 1};
  EXPECT_FALSE(colourOf(c, FRACTALPOINT{65, 1.0f}, colour));
  c.inside = {1, 0, 1};
  ASSERT_TRUE(colourOf(c, FRACTALPOINT{65, 1.0f}, colour));
  EXPECT_EQ(colour, 0u);
}

TEST(FractalColours, CutOffLeavesEarlyEscapesUndrawn) {
  // slot 6 = 1 with L = 64: divisor 2, bound 64 div 2 = 32
  PAINTERCASE c;
  c.cut = 2;
  uint32_t colour;
  for (int n = 1; n <= 64; ++n) EXPECT_EQ(colourOf(c, FRACTALPOINT{n, 9.0f}, colour), n >= 32) << n;
  EXPECT_TRUE(colourOf(c, FRACTALPOINT{65, 1.0f}, colour));  // inside points are never cut
  // the default divisor L + 1 gives the bound 0: nothing is cut
  c.cut = 65;
  EXPECT_TRUE(colourOf(c, FRACTALPOINT{1, 9.0f}, colour));
}

TEST(FractalColours, ColourTableIndexFromTheRatio) {
  const std::vector<COLORROW>& table = GACOLORARRAY();
  if (table.empty()) SETCOLORARRAY();
  const int N = int(table.size());
  ASSERT_GE(N, 411);
  PAINTERCASE c;
  c.outside = {6, 0, 1};
  c.inside = {6, 0, 1};
  auto row = [&](int index) {
    const COLORROW& r = table[std::size_t(index - 1)];
    return ref::RGBV{r[0] & 0xFF, r[1] & 0xFF, r[2] & 0xFF};
  };
  uint32_t colour;
  // q = 1 uses entry N, q near 0 entry 1 (the index is at least 1)
  colourOf(c, FRACTALPOINT{64, 9.0f}, colour);
  EXPECT_EQ(parts(colour), row(N));
  colourOf(c, FRACTALPOINT{1, 9.0f}, colour);
  EXPECT_EQ(parts(colour), row(int(std::trunc(float(1) / 64.0f * float(N)))));
  colourOf(c, FRACTALPOINT{65, 0.0f}, colour);
  EXPECT_EQ(parts(colour), row(1));
  // inside: q = m / T without the shade's limit
  colourOf(c, FRACTALPOINT{65, 2.0f}, colour);
  EXPECT_EQ(parts(colour), row(int(std::trunc((2.0f / 4.0f) * float(N)))));
  for (int n = 1; n <= 64; ++n) {
    colourOf(c, FRACTALPOINT{n, 9.0f}, colour);
    const int index = std::max(1, int(std::trunc((float(n) / 64.0f) * float(N))));
    EXPECT_EQ(parts(colour), row(index)) << n;
  }
}

TEST(FractalColours, EscapedRainbowSplitsTheCountsIntoThreeBands) {
  PAINTERCASE c;
  c.outside = {7, 0, 1};
  FRACTALPAINTER painter(c.rule, c.cut, c.outside, c.inside, c.line, c.back, GACOLORARRAY());
  const float b = 64.0f / 3.0f;
  EXPECT_EQ(b, 21.333334f);
  uint32_t colour;
  // the examples: n = 1 (0, 12, 255); n = 22 (0, 255, 247); n = 64 (255, 0, 0)
  painter.COLOUROF(FRACTALPOINT{1, 9}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{0, 12, 255}));
  painter.COLOUROF(FRACTALPOINT{22, 9}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{0, 255, 247}));
  painter.COLOUROF(FRACTALPOINT{64, 9}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{255, 0, 0}));
  for (int n = 1; n <= 64; ++n) {
    painter.COLOUROF(FRACTALPOINT{n, 9}, colour);
    EXPECT_EQ(parts(colour), ref::rainbow(float(n), b)) << n;
  }
}

TEST(FractalColours, InsideRainbowTakesItsBandFromTheFirstInsidePoint) {
  PAINTERCASE c;
  c.inside = {7, 0, 1};
  FRACTALPAINTER painter(c.rule, c.cut, c.outside, c.inside, c.line, c.back, GACOLORARRAY());
  uint32_t colour;
  // first inside point m = 1.2: v = 0.3, b = 0.1; v = 3b lies in the last band
  const float v1 = 1.2f / 4.0f;
  const float b = v1 / 3.0f;
  painter.COLOUROF(FRACTALPOINT{65, 1.2f}, colour);
  EXPECT_EQ(parts(colour), ref::rainbow(v1, b));
  // next m = 0.2: v = 0.05 with the same band
  painter.COLOUROF(FRACTALPOINT{65, 0.2f}, colour);
  EXPECT_EQ(parts(colour), ref::rainbow(0.2f / 4.0f, b));
  // m = 3.6: v = 0.9 > 3b: v becomes 1 / 0.9
  painter.COLOUROF(FRACTALPOINT{65, 3.6f}, colour);
  EXPECT_EQ(parts(colour), ref::rainbow(1.0f / (3.6f / 4.0f), b));
  // a point with v = 0 is blue, and the band is made anew at the next point
  painter.COLOUROF(FRACTALPOINT{65, 0.0f}, colour);
  EXPECT_EQ(parts(colour), (ref::RGBV{0, 0, 255}));
  painter.COLOUROF(FRACTALPOINT{65, 2.0f}, colour);
  EXPECT_EQ(parts(colour), ref::rainbow(0.5f, 0.5f / 3.0f));
}

TEST(FractalColours, ThresholdZeroGivesInsidePointsTheRatioZero) {
  if (GACOLORARRAY().empty()) SETCOLORARRAY();
  for (int colouring = 3; colouring <= 7; ++colouring) {
    PAINTERCASE c;
    c.rule = ruleOf(0, false, 0, 0, 0.0f);
    c.inside = {colouring, 0, 1};
    c.back = rgbOf(0, 0, 0);
    uint32_t colour = 0;
    ASSERT_TRUE(colourOf(c, FRACTALPOINT{65, 0.0f}, colour));
    // ratio 0: shades keep the base colour, the table gives entry 1, the rainbow blue
    const ref::RGBV expected[] = {{255, 0, 0}, {0, 255, 255}, {255, 0, 0}, {0, 0, 0}, {0, 0, 255}};
    ref::RGBV want = expected[colouring - 3];
    if (colouring == 6) {
      const COLORROW& r = GACOLORARRAY()[0];
      want = {r[0], r[1], r[2]};
    }
    EXPECT_EQ(parts(colour), want) << colouring;
  }
}

}  // namespace
