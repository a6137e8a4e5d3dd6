// Sampled functions: evenly spaced samples from the smaller to the larger end, the codeblock
// called once per sample in rising x, and the counts outside 2 .. 65535.
#include <cmath>

#include "chart_fixture.h"

namespace {

using namespace charttest;

class ChartFunction : public ChartTest {};

TEST_F(ChartFunction, SamplesRunFromTheSmallerToTheLargerEnd) {
  GRAPHICS& g = canvas();
  // Each row gives the ends, the requested count and the expected sample count. {2, 0, 3} swaps
  // the ends and samples 0, 1, 2. Equal ends still give 4 samples at 1. A count of 2.4 gives 2.
  // The counts 0, -5 and "7" give none, and 70000 is capped at 65535.
  const struct {
    double from, to;
    USUAL count;
    std::size_t n;
  } cases[] = {{2, 0, 3, 3}, {1, 1, 4, 4}, {-1, 3, 9, 9}, {0, 1, 1, 1}, {0, 1, 2.4, 2},
               {0, 1, 0, 0}, {0, 1, -5, 0}, {0, 1, "7", 0}, {0, 1, 70000, 65535}};
  for (const auto& c : cases) {
    std::vector<double> seen;
    const USUAL square = CODEBLOCK::UNARY([&](const USUAL& x) {
      seen.push_back(x.asFloat());
      return USUAL(x.asFloat() * x.asFloat());
    });
    const ARRAY samples = g.SETMATHGRAPHARRAY(square, c.from, c.to, c.count);
    ASSERT_EQ(samples.size(), c.n) << c.from << ".." << c.to;
    EXPECT_EQ(seen.size(), c.n) << "the codeblock is called once per sample";
    const double lo = std::min(c.from, c.to), hi = std::max(c.from, c.to);
    for (std::size_t i = 1; i <= c.n; ++i) {
      // One sample sits at the smaller end; otherwise samples are (hi - lo) / (n - 1) apart, so -1
      // .. 3 with 9 samples steps by 0.5.
      const double x = c.n == 1 ? lo : lo + (i - 1) * (hi - lo) / double(c.n - 1);
      ASSERT_EQ(samples[i].asArray().size(), 2u);
      EXPECT_NEAR(samples[i].asArray()[1].asFloat(), x, 1e-12);
      EXPECT_NEAR(samples[i].asArray()[2].asFloat(), x * x, 1e-12);
      EXPECT_NEAR(seen[i - 1], x, 1e-12) << "in rising order";
    }
  }
  // Ends 2 and 0 with count 3 sample x = 0, 1, 2, so the third pair is (2, 4).
  const ARRAY example = g.SETMATHGRAPHARRAY(
      CODEBLOCK::UNARY([](const USUAL& x) { return USUAL(x.asFloat() * x.asFloat()); }), 2, 0, 3);
  EXPECT_EQ(example[3].asArray()[1].asFloat(), 2.0);
  EXPECT_EQ(example[3].asArray()[2].asFloat(), 4.0);
}

TEST_F(ChartFunction, ResultsThatAreNoNumbersAreStoredAsZero) {
  GRAPHICS& g = canvas();
  const ARRAY samples = g.SETMATHGRAPHARRAY(
      CODEBLOCK::UNARY([](const USUAL& x) -> USUAL {
        if (x.asFloat() < 1) return "text";
        return std::log(x.asFloat() - 1);  // -inf at 1: a number, stored as it is
      }),
      0, 2, 3);
  // Samples are x = 0, 1, 2. x = 0 returns text, stored as 0; x = 1 gives log(0) = -inf, kept; x =
  // 2 gives log(1) = 0.
  EXPECT_EQ(samples[1].asArray()[2].asFloat(), 0.0);
  EXPECT_TRUE(std::isinf(samples[2].asArray()[2].asFloat()));
  EXPECT_EQ(samples[3].asArray()[2].asFloat(), 0.0);
  EXPECT_EQ(g.SETMATHGRAPHARRAY(NIL, 0, 1, 3)[2].asArray()[2].asFloat(), 0.0)
      << "no codeblock: results 0";
}

}  // namespace
