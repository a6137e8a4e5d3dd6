// The check of the fractal parameter array: failing slots fall back to their defaults, which are
// written into the caller's array; passing slots keep what the caller put there.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "graphics/charts/fractal_parameters.h"

namespace {

// What a slot holds: NIL, a whole number or a floating value.
struct SLOTVALUE {
  USUAL::TYPE type;
  double value;
};

SLOTVALUE held(const USUAL& u) {
  return {u.type(), u.isNumeric() ? u.asFloat() : 0.0};
}

const float F11 = 1.1f;

TEST(FractalCheck, EmptyArrayTakesEveryDefaultWrittenBackWithItsKind) {
  ARRAY a(22);
  const FRACTALPARAMETERS p = FRACTALCHECK(a);
  // single defaults come back as their single value widened; whole ones exact
  const SLOTVALUE expected[22] = {
      {USUAL::TYPE::FLOAT, double(F11)},  {USUAL::TYPE::FLOAT, double(-F11)},
      {USUAL::TYPE::FLOAT, 0.5},          {USUAL::TYPE::FLOAT, -1.5},
      {USUAL::TYPE::LONG, 64},            {USUAL::TYPE::LONG, 65},
      {USUAL::TYPE::FLOAT, 4.0},          {USUAL::TYPE::FLOAT, 2.0},
      {USUAL::TYPE::NIL, 0},              {USUAL::TYPE::NIL, 0},
      {USUAL::TYPE::LONG, 3},             {USUAL::TYPE::LONG, 0},
      {USUAL::TYPE::LONG, 1},             {USUAL::TYPE::LONG, 5},
      {USUAL::TYPE::LONG, 0},             {USUAL::TYPE::LONG, 1},
      {USUAL::TYPE::LONG, 0},             {USUAL::TYPE::LONG, 0},
      {USUAL::TYPE::LONG, 0},             {USUAL::TYPE::LONG, 5},
      {USUAL::TYPE::LONG, 0},             {USUAL::TYPE::LONG, 0}};
  for (std::size_t slot = 1; slot <= 22; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot));
    EXPECT_EQ(held(a[slot]).type, expected[slot - 1].type);
    EXPECT_EQ(held(a[slot]).value, expected[slot - 1].value);
  }
  EXPECT_EQ(a[1].asFloat(), 1.100000023841858);
  EXPECT_EQ(p.top, 1.1f);
  EXPECT_EQ(p.bottom, -1.1f);
  EXPECT_EQ(p.rule.limit, 64);
  EXPECT_EQ(p.cutDivisor, 65);
  EXPECT_FALSE(p.rule.julia);
  EXPECT_EQ(p.outside.colouring, 3);
  EXPECT_EQ(p.inside.colouring, 5);
  EXPECT_EQ(p.zoomDivisor, 5);
}

// One slot set, the value used and what the array holds afterwards.
struct ONESLOT {
  const char* what;
  std::size_t slot;
  USUAL given;
  int used;            // the whole value used
  USUAL keptOrWritten; // what the slot holds afterwards
};

int usedOf(const FRACTALPARAMETERS& p, std::size_t slot) {
  switch (slot) {
    case 5: return p.rule.limit;
    case 6: return p.cutDivisor - 1;
    case 11: return p.outside.colouring;
    case 12: return p.outside.options;
    case 13: return p.outside.curve;
    case 14: return p.inside.colouring;
    case 15: return p.inside.options;
    case 16: return p.inside.curve;
    case 17: return p.order;
    case 18: return p.zoomMode;
    case 19: return p.detailMeasure;
    case 20: return p.zoomDivisor;
    case 21: return p.zoomFrame;
    case 22: return p.rule.formula;
    default: return -999;
  }
}

TEST(FractalCheck, WholeSlotsPassWithTheirRoundedValueAndFailToTheirDefault) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const ONESLOT cases[] = {
      {"7.0 passes as 7", 11, 7.0, 7, 7.0},
      {"3.7 passes as 4, the array keeps 3.7", 13, 3.7, 4, 3.7},
      {"2.5 rounds away from zero", 22, 2.5, 3, 2.5},
      {"300 above the limit's range", 5, 300, 64, 64},
      {"1 below the limit's range", 5, 1, 64, 64},
      {"256 is the largest limit", 5, 256, 256, 256},
      {"a text is no number", 17, "2", 0, 0},
      {"a logical is no number", 21, true, 0, 0},
      {"not a number fails before any conversion", 20, nan, 5, 5},
      {"infinity fails", 19, inf, 0, 0},
      {"a huge whole number fails", 22, int64_t(1) << 40, 0, 0},
      {"-0.4 rounds to 0", 12, -0.4, 0, -0.4},
      {"options 7 pass", 15, 7, 7, 7},
      {"options 8 fail to 0", 15, 8, 0, 0},
      {"curve 5 fails to 1", 16, 5, 1, 1},
      {"zoom divisor 1 fails to 5", 20, 1, 5, 5},
      {"zoom divisor 20 passes", 20, 20, 20, 20},
      {"zoom frame 2 fails to 0", 21, 2, 0, 0},
      {"formula 14 passes", 22, 14, 14, 14},
      {"formula 15 fails to 0", 22, 15, 0, 0},
  };
  for (const ONESLOT& c : cases) {
    SCOPED_TRACE(c.what);
    ARRAY a(22);
    a[c.slot] = c.given;
    const FRACTALPARAMETERS p = FRACTALCHECK(a);
    EXPECT_EQ(usedOf(p, c.slot), c.used);
    EXPECT_TRUE(a[c.slot] == c.keptOrWritten);
    EXPECT_EQ(a[c.slot].type(), c.keptOrWritten.type());
  }
}

TEST(FractalCheck, CutOffRangeFollowsTheCheckedLimitAndAFailureKeepsFailing) {
  struct CASE {
    USUAL limit, cut;
    int divisor;
    USUAL written;
  };
  const CASE cases[] = {
      {64, 64, 65, 64},     // equal to the limit passes: divisor 65
      {64, 65, 65, 65},     // limit + 1 fails; limit + 1 is written back, the same value
      {64, 1, 2, 1},        // half the limit cut off
      {64, 0, 65, 65},      // below the range
      {10, 11, 11, 11},     // the range follows slot 5
      {300, 100, 65, 65},   // slot 5 fell back to 64 first: 100 lies above it
      {NIL, NIL, 65, 65},
  };
  for (const CASE& c : cases) {
    ARRAY a(22);
    a[5] = c.limit;
    a[6] = c.cut;
    const FRACTALPARAMETERS p = FRACTALCHECK(a);
    EXPECT_EQ(p.cutDivisor, c.divisor);
    EXPECT_TRUE(a[6] == c.written);
    // a second call with the array the first one left gives the same
    const FRACTALPARAMETERS again = FRACTALCHECK(a);
    EXPECT_EQ(again.cutDivisor, c.divisor);
    EXPECT_TRUE(a[6] == c.written);
  }
}

TEST(FractalCheck, JuliaPartsDecideTheStyleAndWhatIsWrittenBack) {
  struct CASE {
    const char* what;
    USUAL r, i;
    bool julia;
    float cr, ci;
    USUAL rAfter, iAfter;
    bool juliaNextTime;
  };
  const CASE cases[] = {
      {"both empty: Mandelbrot", NIL, NIL, false, 0, 0, NIL, NIL, false},
      {"real part alone", 0.3, NIL, true, 0.3f, 0, 0.3, NIL, true},
      {"imaginary part out of range written as 0.0", 0.3, 9.0, true, 0.3f, 0, 0.3, 0.0, true},
      {"numeric real part out of range: Mandelbrot, then Julia", 5.0, NIL, false, 0, 0, 0.0, NIL,
       true},
      {"real part a text: NIL; imaginary part out of range: NIL as well", "x", -7.0, false, 0, 0,
       NIL, NIL, false},
      {"imaginary part alone", NIL, -0.5, true, 0, -0.5f, NIL, -0.5, true},
      {"both out of range", 3.0, 3.0, false, 0, 0, 0.0, 0.0, true},
      {"bounds pass", -2.0, 2.0, true, -2.0f, 2.0f, -2.0, 2.0, true},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ARRAY a(22);
    a[9] = c.r;
    a[10] = c.i;
    const FRACTALPARAMETERS p = FRACTALCHECK(a);
    EXPECT_EQ(p.rule.julia, c.julia);
    EXPECT_EQ(p.rule.juliaR, c.cr);
    EXPECT_EQ(p.rule.juliaI, c.ci);
    EXPECT_TRUE(a[9] == c.rAfter);
    EXPECT_EQ(a[9].type(), c.rAfter.type());
    EXPECT_TRUE(a[10] == c.iAfter);
    EXPECT_EQ(a[10].type(), c.iAfter.type());
    EXPECT_EQ(FRACTALCHECK(a).rule.julia, c.juliaNextTime);
  }
}

TEST(FractalCheck, SingleSlotsAreCheckedInSinglePrecisionAndKeptAsGiven) {
  ARRAY a(22);
  a[1] = -1.0;   // top below bottom: the array keeps the pair as given
  a[2] = 1.0;
  a[3] = int64_t(3);
  a[4] = -3.0000001;  // rounds to -3.0 in single precision: passes
  a[7] = 0.0;
  a[8] = 6.5;
  const FRACTALPARAMETERS p = FRACTALCHECK(a);
  EXPECT_EQ(p.top, -1.0f);
  EXPECT_EQ(p.bottom, 1.0f);
  EXPECT_EQ(a[1].asFloat(), -1.0);
  EXPECT_EQ(a[2].asFloat(), 1.0);
  EXPECT_EQ(p.right, 3.0f);
  EXPECT_EQ(a[3].type(), USUAL::TYPE::LONG);
  EXPECT_EQ(p.left, -3.0f);
  EXPECT_EQ(a[4].asFloat(), -3.0000001);
  EXPECT_EQ(p.rule.threshold, 0.0f);
  EXPECT_EQ(p.rule.cross, 2.0f);
  EXPECT_EQ(a[8].asFloat(), 2.0);
  // a value beyond single precision's range or not a number fails
  ARRAY b(22);
  b[1] = 1e300;
  b[2] = std::numeric_limits<double>::quiet_NaN();
  const FRACTALPARAMETERS q = FRACTALCHECK(b);
  EXPECT_EQ(q.top, 1.1f);
  EXPECT_EQ(q.bottom, -1.1f);
  EXPECT_EQ(b[1].asFloat(), double(1.1f));
  EXPECT_EQ(b[2].asFloat(), double(-1.1f));
}

}  // namespace
