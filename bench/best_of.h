#pragma once
// Timing in the benchmarks: seconds since a moment, the best of a few runs of a piece of work, and
// the shortest and the middle time of a few runs.
#include <algorithm>
#include <chrono>
#include <vector>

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

// The shortest and the median time of some runs, in seconds: the shortest shows what the work
// costs, the median what a user meets on a machine that other work shares.
struct SPREAD {
  double min = 0;
  double median = 0;
};

// `repeat` runs of f (at least one); of an even number the median is the mean of the middle two.
template <class F>
SPREAD spread(F&& f, int repeat = 5) {
  std::vector<double> t;
  for (int r = 0; r < std::max(1, repeat); ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    t.push_back(seconds(t0));
  }
  std::sort(t.begin(), t.end());
  const std::size_t n = t.size();
  return {t.front(), n % 2 == 1 ? t[n / 2] : (t[n / 2 - 1] + t[n / 2]) / 2};
}

}  // namespace bench
