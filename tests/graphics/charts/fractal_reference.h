#pragma once
// The fractal's rules written out once more for the tests, step by step as they are stated:
// single-precision sums, differences, products and quotients; roots, logarithms, powers, minimum
// and maximum in double precision, narrowed where stored; a double value added to a single one
// in double precision, then narrowed. The expected pictures of the tests come from here.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ref {

struct RESULT {
  int n;
  float m;
};

// The measure of a formula from zr2 and zi2.
inline float measure(int formula, float zr2, float zi2) {
  switch (formula) {
    case 0: return zr2 + zi2;
    case 1: return zr2;
    case 2: return zi2;
    case 3: return float(std::sqrt(double(zr2)) + double(zi2));
    case 4: return float(double(zr2) + std::sqrt(double(zi2)));
    case 5: return float(std::sqrt(double(zr2)) + std::sqrt(double(zi2)));
    case 6: return float(std::sqrt(double(zr2 + zi2)));
    case 7: return zr2 * zr2 + zi2;
    case 8: return zr2 + zi2 * zi2;
    case 9: return zr2 * zr2 + zi2 * zi2;
    case 10: {
      const float s = zr2 + zi2;
      return s * s;
    }
    case 11: {
      const float q = zi2 * zi2;
      return float(std::sqrt(double(zr2)) + double(q));
    }
    case 12: {
      const float q = zr2 * zr2;
      return float(double(q) + std::sqrt(double(zi2)));
    }
    case 13: return float(std::fabs(std::log10(double(zr2))) + double(zi2));
    default: return float(std::sqrt(std::fabs(std::log10(double(zr2)))) + double(zi2));
  }
}

// One point: limit L, threshold T, cross factor p, formula, Julia constant (or the point).
inline RESULT iterate(float x, float y, int L = 64, float T = 4.0f, float p = 2.0f, int formula = 0,
                      bool julia = false, float jr = 0.0f, float ji = 0.0f) {
  const float cr = julia ? jr : x, ci = julia ? ji : y;
  float zr = x, zi = y;
  float zr2 = zr * zr;
  float zi2 = zi * zi;
  float m = zr2 + zi2;
  int n = 1;
  while (n <= L && m <= T) {
    const float t = zr;
    zr = zr2 - zi2;
    zr = zr + cr;
    float cross = p * t;
    cross = cross * zi;
    zi = cross + ci;
    zr2 = zr * zr;
    if (formula == 13 || formula == 14) zr2 = float(std::max(double(zr2), 0.000001));
    zi2 = zi * zi;
    m = measure(formula, zr2, zi2);
    n = n + 1;
  }
  return {n, m};
}

// The rounding of the canvas: to nearest, halves away from zero.
inline int W(double v) { return int(std::lround(v)); }

struct RGBV {
  int r, g, b;
  bool operator==(const RGBV&) const = default;
};

// Shade of a base colour for ratio r (already limited for inside points) by curve and options.
inline RGBV shade(RGBV base, float r, int curve, int options) {
  float s = 0;
  if (curve == 0) s = float(std::pow(double(r), 0.125));
  if (curve == 1) s = float(std::pow(double(r), 0.25));
  if (curve == 2) s = float(std::sqrt(double(r)));
  if (curve == 3) s = r;
  if (curve == 4) s = r * r;
  if (options & 2) s = 1.0f - s;
  auto one = [&](int k) {
    if (options & 1) return k - W(float(k) * s);
    return k + W(float(255 - k) * s);
  };
  return {one(base.r), one(base.g), one(base.b)};
}

// Rainbow colour of v on band width b.
inline RGBV rainbow(float v, float b) {
  const float b2 = float(2.0 * double(b)), b3 = float(3.0 * double(b));
  if (v <= 0) return {0, 0, 255};
  if (v <= b) return {0, W(double(v / b) * 255.0), 255};
  if (v <= b2) return {0, 255, 255 - W(double((v - b) / b) * 255.0)};
  if (v <= b3) {
    const int g = W(double((v - b2) / b) * 255.0);
    return {g, 255 - g, 0};
  }
  return {255, 0, 0};
}

// The plane point of pixel (row, col) of a w x h rectangle over the window.
inline float planeX(float left, float right, int col, int w) {
  return left + ((right - left) * float(col - 1)) / float(w - 1);
}
inline float planeY(float bottom, float top, int row, int h) {
  return bottom + ((top - bottom) * float(row - 1)) / float(h - 1);
}

// The default picture's colour of a point (line colour black, background white): escaped
// points shade red (the reduced black) towards white by r^0.25, inside points stay white.
inline RGBV defaultColour(RESULT p, int L = 64) {
  if (p.n > L) return {255, 255, 255};
  return shade({255, 0, 0}, float(p.n) / float(L), 1, 0);
}

}  // namespace ref
