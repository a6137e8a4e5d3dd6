#pragma once
// Timing in the benchmarks: seconds since a moment, and the best of a few runs of a piece of work.
#include <algorithm>
#include <chrono>

namespace bench {

inline double seconds(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The shortest of `repeat` runs of f, in seconds.
template <class F>
double best(F&& f, int repeat = 3) {
  double b = 1e300;
  for (int r = 0; r < repeat; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    b = std::min(b, seconds(t0));
  }
  return b;
}

}  // namespace bench
