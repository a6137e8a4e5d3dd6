// Axis scaling from the data (ranges rounded outwards, tick steps, the axis moved so that 0 lies
// on the origin, mirrored and short arrays) and the transformed copy for logarithmic scales.
#include <cmath>

#include "chart_fixture.h"

namespace {

using namespace charttest;

class ChartScale : public ChartTest {};

// Builds layout-0 data: one two-element ARRAY {x, y} per pair.
ARRAY rows0(std::initializer_list<std::pair<double, double>> xy) {
  ARRAY a;
  for (auto [x, y] : xy) a.add(ARRAY{x, y});
  return a;
}

// Round(x, d) of the rule: d decimals, halves away from zero.
double Round(double x, int d) { return std::round(x * std::pow(10, d)) / std::pow(10, d); }

TEST_F(ChartScale, RangesAndStepsOfTheExamples) {
  struct CASE {
    const char* what;
    ARRAY data;
    int n1, n2, layout;
    double mn, mx, st;  // of the axis that is scaled (the first when n1 > 0)
  };
  // Slot b + 3, b + 4 and b + 5 hold minimum, maximum and step; the layout-2 case takes the
  // largest single number, 30, not a row sum, so mx = 31 and st = Round(1.03 + 0.5, 0) * 10 = 20;
  // layout 3 widens 40..60 to 0..61, step Round(61 / 4 / 10 + 0.5, 0) * 10 = 20.
  const std::vector<CASE> cases = {
      // mn 3 / mx 97 < 1/5 -> 0; mx = Round(9.7 + 0.1, 1) * 10; st = Round(1.96 + 0.5, 0) * 10
      {"x from 3 to 97", rows0({{3, 1}, {50, 1}, {97, 1}}), 5, 0, 0, 0, Round(9.7 + 0.1, 1) * 10,
       Round(98.0 / 5 / 10 + 0.5, 0) * 10},
      // equal values 5: 2.5 and 10, rounded to 2 and 11, step Round(1.8 + 0.5, 0)
      {"all values 5", rows0({{1, 5}, {2, 5}}), 0, 5, 0, 2, 11, 2},
      {"layout 1 row sums 5", ARRAY{ARRAY{1, ARRAY{2, 3}}, ARRAY{2, ARRAY{4, 1}}}, 0, 5, 1, 0, 5.1, 2},
      {"layout 1 sums 15 and 10", ARRAY{ARRAY{1, ARRAY{-5, 20}}, ARRAY{2, ARRAY{10}}}, 0, 5, 1, 0,
       16, 4},
      {"layout 2 single numbers", ARRAY{ARRAY{1, ARRAY{2, 30}}, ARRAY{2, ARRAY{4, 12}}}, 0, 3, 2, 0,
       Round(3.0 + 0.1, 1) * 10, Round(31.0 / 3 / 10 + 0.5, 0) * 10},
      {"layout 3 widened to 0", rows0({{1, 40}, {2, 60}}), 0, 4, 3, 0, 61, 20},
      {"all values 0", rows0({{1, 0}, {2, 0}}), 0, 5, 0, 0, 0.1, 0.1},
  };
  for (const CASE& c : cases) {
    GRAPHICS& g = canvas();
    // Slots are 1-based: 1 and 2 are the first axis's ends, 25 and 26 the second's, each preset to
    // -100..100.
    ARRAY a(59);
    a[1] = -100, a[2] = 100, a[25] = -100, a[26] = 100;
    g.SETAUTOSCALE(a, c.data, c.n1, c.n2, c.layout);
    // The first axis's block starts at offset 0, the second's at 24.
    const std::size_t b = c.n1 > 0 ? 0 : 24, other = c.n1 > 0 ? 24 : 0;
    EXPECT_NEAR(a[b + 3].asFloat(), c.mn, 1e-9) << c.what;
    EXPECT_NEAR(a[b + 4].asFloat(), c.mx, 1e-9) << c.what;
    EXPECT_NEAR(a[b + 5].asFloat(), c.st, 1e-9) << c.what;
    EXPECT_EQ(a[b + 1].asFloat(), -100.0) << c.what << ": no negative minimum, the axis stays";
    EXPECT_TRUE(a[other + 3].isNil()) << c.what << ": the other axis is left alone";
  }
}

TEST_F(ChartScale, ANegativeMinimumMovesTheAxisSoThatZeroLiesOnTheOrigin) {
  // y from -347 to 847, 4 intervals: mn = -360, mx = 860, st = 400
  const ARRAY data = rows0({{1, -347}, {2, 847}});
  // Each end is widened by 0.1 in units of the factor 100 before rounding outwards: -3.57 becomes
  // -3.6 and 8.57 becomes 8.6.
  const double mn = Round(-3.47 - 0.1, 1) * 100, mx = Round(8.47 + 0.1, 1) * 100;
  // The axis length 200 is split by the share of the range below zero: 360 / 1220 * 200 = 59.02
  // goes before the origin, so the start moves to -59.02.
  const double newStart = 200 / ((mx - mn) / mn), newEnd = 200 - std::abs(newStart);
  struct CASE {
    const char* what;
    USUAL start, end;
    // slot25 and slot26 are the expected new ends, shift what shift2 should receive.
    double slot25, slot26, shift;
  };
  const std::vector<CASE> cases = {
      {"normal axis", -100, 100, newStart, newEnd, -100 - newStart},
      {"mirrored axis keeps its direction", 100, -100, newEnd, newStart, newEnd - 100},
      {"non-numeric ends count as their defaults", "a", NIL, newStart, newEnd, -100 - newStart},
  };
  for (const CASE& c : cases) {
    GRAPHICS& g = canvas();
    ARRAY a(59);
    a[25] = c.start, a[26] = c.end;
    // shift1 watches the first axis, which n1 = 0 leaves unscaled.
    USUAL shift1 = 5.0, shift2 = 0.0;
    g.SETAUTOSCALE(a, data, 0, 4, 0, &shift1, &shift2);
    EXPECT_NEAR(a[27].asFloat(), mn, 1e-9) << c.what;
    EXPECT_NEAR(a[28].asFloat(), mx, 1e-9) << c.what;
    EXPECT_NEAR(a[29].asFloat(), 400, 1e-9) << c.what;
    EXPECT_NEAR(a[25].asFloat(), c.slot25, 1e-9) << c.what;
    EXPECT_NEAR(a[26].asFloat(), c.slot26, 1e-9) << c.what;
    EXPECT_NEAR(shift2.asFloat(), c.shift, 1e-9) << c.what;
    EXPECT_EQ(shift1.asFloat(), 5.0) << c.what << ": the first axis was not scaled";
    // value 0 lies on the origin: offset (0 - start value) * scale + lo
    const double lo = std::min(a[25].asFloat(), a[26].asFloat()), hi = std::max(a[25].asFloat(), a[26].asFloat());
    // Maps value 0 with the new ends: 360 * 200 / 1220 - 59.02 = 0, so zero falls on the origin.
    EXPECT_NEAR((0 - mn) * (hi - lo) / (mx - mn) + lo, 0.0, 1e-9) << c.what;
    EXPECT_NEAR(hi - lo, 200.0, 1e-9) << c.what << ": the axis keeps its length";
  }
  // worked by hand: 200 / ((860 + 360) / -360) = -59.0164, and 200 - 59.0164
  EXPECT_NEAR(newEnd, 140.9836, 1e-4);
  EXPECT_NEAR(newStart, -59.0164, 1e-4);
}

TEST_F(ChartScale, ShortArraysNilShiftsAndSkippedAxes) {
  GRAPHICS& g = canvas();
  // A two-slot array is grown to the full 59 slots.
  ARRAY shortOne{-100, 100};
  USUAL nilShift;
  // x runs from -30 to 70, so the first axis's start moves below 0; a NIL shift and a null pointer
  // for the second are both accepted.
  g.SETAUTOSCALE(shortOne, rows0({{-30, 1}, {70, 2}}), 5, 0, NIL, &nilShift, nullptr);
  ASSERT_EQ(shortOne.size(), 59u);
  EXPECT_LT(shortOne[1].asFloat(), 0);
  EXPECT_TRUE(nilShift.isNil()) << "a shift that is not a number is left alone";
  ARRAY a(59);
  a[1] = 1, a[2] = 2, a[3] = 3, a[4] = 4, a[5] = 5;
  // With n1 = 0 only the second axis is scaled, so the preset slots 3 to 5 keep their values; y at
  // most 2 gives maximum Round(2 + 0.1, 1) = 2.1 with factor 1.
  g.SETAUTOSCALE(a, rows0({{3, 1}, {97, 2}}), 0, 5);
  EXPECT_EQ(a[3].asFloat(), 3.0);
  EXPECT_EQ(a[4].asFloat(), 4.0);
  EXPECT_EQ(a[5].asFloat(), 5.0);
  EXPECT_NEAR(a[28].asFloat(), 2.1, 1e-9);
  ARRAY untouched(59);
  // Empty data and a value that is no list both return without writing any slot.
  g.SETAUTOSCALE(untouched, ARRAY(), 5, 5);
  g.SETAUTOSCALE(untouched, "no list", 5, 5);
  EXPECT_TRUE(untouched[3].isNil());
  // layout 7: the second axis takes the range the first axis ended with
  ARRAY b(59);
  g.SETAUTOSCALE(b, rows0({{3, 1}, {97, 2}}), 5, 5, 7);
  EXPECT_EQ(b[27].asFloat(), b[3].asFloat());
  // The maximum passes 97 although every y is at most 2, so it comes from the x range.
  EXPECT_GT(b[28].asFloat(), 97.0);
}

TEST_F(ChartScale, LogarithmicCopiesTransformTheChosenValues) {
  GRAPHICS& g = canvas();
  const USUAL log10 = CODEBLOCK::UNARY([](const USUAL& v) { return USUAL(std::log10(v.asFloat())); });
  const ARRAY layout2{ARRAY{10, ARRAY{100, 1000}}, ARRAY{100, ARRAY{10}}};
  // A NIL x block leaves x as it is; layout 2 transforms the nested numbers, so 100, 1000 and 10
  // become 2, 3 and 1 while the x 10 stays.
  const ARRAY copy = g.SETLOGARITHMIC(layout2, NIL, log10, 2);
  EXPECT_EQ(copy[1].asArray()[1].asFloat(), 10.0);
  EXPECT_NEAR(copy[1].asArray()[2].asArray()[1].asFloat(), 2.0, 1e-12);
  EXPECT_NEAR(copy[1].asArray()[2].asArray()[2].asFloat(), 3.0, 1e-12);
  EXPECT_NEAR(copy[2].asArray()[2].asArray()[1].asFloat(), 1.0, 1e-12);
  EXPECT_EQ(layout2[1].asArray()[2].asArray()[1].asFloat(), 100.0) << "the data are unchanged";
  // The copy's row is a different array from the source's row, which is why the source keeps 100.
  EXPECT_FALSE(copy[1].asArray().same(layout2[1].asArray()));

  const ARRAY layout0 = rows0({{10, 1000}, {1000, 10}});
  // Layout 0 applies each block to its own coordinate: {10, 1000} becomes {1, 3} and {1000, 10}
  // becomes {3, 1}.
  const ARRAY both = g.SETLOGARITHMIC(layout0, log10, log10);
  EXPECT_NEAR(both[1].asArray()[1].asFloat(), 1.0, 1e-12);
  EXPECT_NEAR(both[1].asArray()[2].asFloat(), 3.0, 1e-12);
  EXPECT_NEAR(both[2].asArray()[1].asFloat(), 3.0, 1e-12);
  const ARRAY other = g.SETLOGARITHMIC(layout0, NIL, log10, 9);
  EXPECT_EQ(other[1].asArray()[2].asFloat(), 1000.0) << "another layout leaves y alone";
  // Empty data and a non-list both give an empty result.
  EXPECT_EQ(g.SETLOGARITHMIC(ARRAY(), log10, log10).size(), 0u);
  EXPECT_EQ(g.SETLOGARITHMIC("x", log10, log10).size(), 0u);
}

}  // namespace
