/*
 * Checks whole, which rounds a double to an int32_t to the nearest value, with halves away from
 * zero. NaN becomes 0, and values past either end saturate at INT32_MAX or INT32_MIN. It also
 * checks is_whole_convertible, which holds only where that rounding lands inside int32_t.
 */
#include "platform/sys/whole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct WholeCase {
  double in;
  int32_t out;
};

TEST(Whole, RoundsToNearestHalvesAwayFromZero) {
  const WholeCase cases[] = {
      {0.0, 0},   {0.49, 0},  {0.5, 1},   {1.5, 2},    {2.5, 3},   {-0.49, 0},
      {-0.5, -1}, {-1.5, -2}, {-2.5, -3}, {10.7, 11},  {-10.7, -11}, {1.5 * 0.5 + 0.0, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(whole(c.in), c.out) << "whole(" << c.in << ")";
}

TEST(Whole, GuardsValuesThatCannotBeConverted) {
  EXPECT_EQ(whole(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(whole(std::numeric_limits<double>::infinity()), INT32_MAX);
  EXPECT_EQ(whole(-std::numeric_limits<double>::infinity()), INT32_MIN);
  EXPECT_EQ(whole(3e9), INT32_MAX);
  EXPECT_EQ(whole(-3e9), INT32_MIN);
  EXPECT_EQ(whole(2147483647.0), INT32_MAX);
  EXPECT_EQ(whole(-2147483648.0), INT32_MIN);
  EXPECT_FALSE(is_whole_convertible(std::nan("")));
  EXPECT_FALSE(is_whole_convertible(2147483647.5));
  // -2147483648.4 rounds to INT32_MIN and so converts, while 2147483647.5 would round to
  // 2147483648, beyond INT32_MAX.
  EXPECT_TRUE(is_whole_convertible(-2147483648.4));
}

}  // namespace
