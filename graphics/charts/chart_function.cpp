// GRAPHICS:SETMATHGRAPHARRAY: a point list {x, f(x)} sampled evenly from a codeblock.
#include <algorithm>
#include <cmath>

#include "graphics/charts/chart_tools.h"

// Samples run evenly from the smaller bound to the larger one, so a reversed range still rises in
// x; e.g. from 2 to 0 with count 3 gives x = 0, 1, 2.
ARRAY GRAPHICS::SETMATHGRAPHARRAY(USUAL function, USUAL from, USUAL to, USUAL count) {
  ARRAY samples;
  if (!chart::isFinite(count)) return samples;
  // At most 65535 samples are taken.
  const int64_t n = std::min<int64_t>(chart::wholeOf(count), 65535);
  if (n < 1) return samples;
  const double a = from.asFloat(), b = to.asFloat();
  const double lo = std::min(a, b), hi = std::max(a, b);
  // With one sample the step is 0 and the only x is the lower bound.
  const double step = n > 1 ? (hi - lo) / double(n - 1) : 0.0;
  for (int64_t i = 0; i < n; ++i) {
    const double xi = lo + double(i) * step;
    const USUAL yi = function.EVAL({xi});
    // A result of the codeblock that is not numeric is stored as 0.
    samples.add(ARRAY{xi, yi.isNumeric() ? yi.asFloat() : 0.0});
  }
  return samples;
}
