/*
 * Checks that INTEG drops the fraction toward zero for both signs, keeps a value as large as 1e17
 * exact, and passes NaN through.
 */
#include "helpers/mathematics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Integ, TruncatesTowardZero) {
  const struct {
    double in, out;
  } cases[] = {{2.7, 2}, {-2.7, -2}, {2.0, 2}, {-0.3, 0}, {0, 0}, {1e17 + 0.0, 1e17}, {-3.5, -3}};
  for (const auto& c : cases) EXPECT_EQ(INTEG(c.in), c.out) << c.in;
  EXPECT_TRUE(std::isnan(INTEG(NAN)));
}

}  // namespace
