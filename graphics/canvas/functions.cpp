#include "graphics/canvas/functions.h"

#include <cmath>

double GINTEG(double n) { return n >= 0 ? std::floor(n) : std::ceil(n); }

double GATAN2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0) return y > 0 ? std::atan(y / x) + GPI : std::atan(y / x) - GPI;
  if (y > 0) return GPI / 2;
  if (y < 0) return -GPI / 2;
  return 0.0;
}
