/*
 * Computes one point of an escape-time fractal and turns the result into a colour. FRACTALITERATE
 * selects one of fifteen compile-time instantiations of iterate by formula number. Each one
 * iterates z -> z² + c with a weighted cross term and its own escape measure. FRACTALPAINTER maps
 * the count and last measure to a colour. The painter keeps state for one rendering: base colours
 * fixed at construction, a colour cache per escape count, and the rainbow bands. The inside band
 * depends on earlier inside points, so colours can depend on the order in which points are passed.
 */
#include "graphics/charts/fractal_formulas.h"

#include <algorithm>
#include <cmath>

#include "graphics/canvas/functions.h"
#include "platform/sys/whole.h"

namespace {

// The smallest zr2 that formulas 13 and 14 take the logarithm of.
constexpr double LOGFLOOR = 0.000001;

// A single value narrowed from a double one (where a double result is stored).
inline float narrow(double v) { return static_cast<float>(v); }

// The measure of formula F from the squares; formulas 13 and 14 get the clamped zr2.
template <int F>
inline float measure(float zr2, float zi2) {
  if constexpr (F == 0) return zr2 + zi2;
  if constexpr (F == 1) return zr2;
  if constexpr (F == 2) return zi2;
  if constexpr (F == 3) return narrow(std::sqrt(double(zr2)) + double(zi2));
  if constexpr (F == 4) return narrow(double(zr2) + std::sqrt(double(zi2)));
  if constexpr (F == 5) return narrow(std::sqrt(double(zr2)) + std::sqrt(double(zi2)));
  if constexpr (F == 6) return narrow(std::sqrt(double(zr2 + zi2)));
  if constexpr (F == 7) return zr2 * zr2 + zi2;
  if constexpr (F == 8) return zr2 + zi2 * zi2;
  if constexpr (F == 9) return zr2 * zr2 + zi2 * zi2;
  if constexpr (F == 10) return (zr2 + zi2) * (zr2 + zi2);
  if constexpr (F == 11) return narrow(std::sqrt(double(zr2)) + double(zi2 * zi2));
  if constexpr (F == 12) return narrow(double(zr2 * zr2) + std::sqrt(double(zi2)));
  // zr2 is at least LOGFLOOR here, so the logarithm is finite: zr2 = 0.000001 contributes |−6| =
  // 6.
  if constexpr (F == 13) return narrow(std::fabs(std::log10(double(zr2))) + double(zi2));
  if constexpr (F == 14) {
    return narrow(std::sqrt(std::fabs(std::log10(double(zr2)))) + double(zi2));
  }
  return 0.0f;
}

template <int F>
FRACTALPOINT iterate(const FRACTALRULE& rule, float x, float y) {
  // In Mandelbrot style the constant is the point itself; in Julia style the point is only the
  // start value of z.
  const float cr = rule.julia ? rule.juliaR : x;
  const float ci = rule.julia ? rule.juliaI : y;
  const float p = rule.cross, t = rule.threshold;
  const int32_t limit = rule.limit;
  float zr = x, zi = y;
  float zr2 = zr * zr, zi2 = zi * zi;
  // The first test always uses |z|², whatever the formula. A start point with zr² + zi² > T
  // returns n = 1 with that sum as m.
  float m = zr2 + zi2;
  int32_t n = 1;
  // A point still within T after limit steps leaves with n = limit + 1, which INSIDE reports. A
  // NaN measure fails m <= t, so it ends the loop as escaped.
  while (n <= limit && m <= t) {
    // zr is saved because the new zi needs it after zr has been overwritten.
    const float old = zr;
    zr = (zr2 - zi2) + cr;
    zi = ((p * old) * zi) + ci;
    if constexpr (F == 13 || F == 14) {
      // Only the stored square is clamped. The next zr is computed from it, so formulas 13 and 14
      // follow a slightly different map when zr is near 0.
      zr2 = narrow(std::max(double(zr * zr), LOGFLOOR));
    } else {
      zr2 = zr * zr;
    }
    zi2 = zi * zi;
    m = measure<F>(zr2, zi2);
    ++n;
  }
  return FRACTALPOINT{n, m};
}

using ITERATION = FRACTALPOINT (*)(const FRACTALRULE&, float, float);
// Indexed by formula number; FRACTALITERATE keeps the index within 0 to 14.
constexpr ITERATION ITERATIONS[15] = {
    iterate<0>, iterate<1>,  iterate<2>,  iterate<3>,  iterate<4>,
    iterate<5>, iterate<6>,  iterate<7>,  iterate<8>,  iterate<9>,
    iterate<10>, iterate<11>, iterate<12>, iterate<13>, iterate<14>};

// Each component is masked rather than saturated, so 256 would become 0.
uint32_t rgb(int32_t r, int32_t g, int32_t b) {
  return uint32_t(r & 0xFF) | (uint32_t(g & 0xFF) << 8) | (uint32_t(b & 0xFF) << 16);
}

}  // namespace

FRACTALPOINT FRACTALITERATE(const FRACTALRULE& rule, float x, float y) {
  // A formula number outside 0 to 14 falls back to formula 0, |z|².
  const int32_t f = rule.formula >= 0 && rule.formula <= 14 ? rule.formula : 0;
  return ITERATIONS[f](rule, x, y);
}

uint32_t FRACTALPAINTER::BASECOLOUR(const FRACTALCOLOURING& c, uint32_t lineColour,
                                    uint32_t backgroundColour) {
  if (c.colouring < 3 || c.colouring > 5) return 0;
  // Colouring 5 starts from the background colour; colourings 3 and 4 start from the line colour.
  const uint32_t source = c.colouring == 5 ? backgroundColour : lineColour;
  int32_t r = int32_t(source & 0xFF), g = int32_t((source >> 8) & 0xFF),
          b = int32_t((source >> 16) & 0xFF);
  if ((c.options & 4) == 0) {
    // reduced to full primaries, each component against the ones already reduced
    r = r >= g && r >= b ? 255 : 0;
    // r is already 0 or 255, so g can only win when r has dropped to 0. Both (200, 100, 50) and
    // the grey (128, 128, 128) become pure red.
    g = g >= r && g >= b ? 255 : 0;
    b = b >= r && b >= g ? 255 : 0;
  }
  if (c.colouring == 4) {
    // Colouring 4 inverts the colour after any reduction, so reduced red becomes cyan.
    r = 255 - r;
    g = 255 - g;
    b = 255 - b;
  }
  return rgb(r, g, b);
}

// With limit 64 and cutDivisor 5, cutBound_ is 12, and escaped points with n < 12 are not drawn.
// escaped_ has limit + 1 entries, indexed by count. The colour table is held by reference and must
// outlive the painter.
FRACTALPAINTER::FRACTALPAINTER(const FRACTALRULE& rule, int32_t cutDivisor,
                               const FRACTALCOLOURING& outside, const FRACTALCOLOURING& inside,
                               uint32_t lineColour, uint32_t backgroundColour,
                               const std::vector<COLORROW>& colourTable)
    : rule_(rule),
      cutBound_(cutDivisor > 0 ? rule.limit / cutDivisor : 0),
      outside_(outside),
      inside_(inside),
      background_(backgroundColour & 0xFFFFFFu),
      baseA_(BASECOLOUR(outside, lineColour, backgroundColour)),
      baseB_(BASECOLOUR(inside, lineColour, backgroundColour)),
      table_(colourTable),
      tableSize_(int32_t(std::min<std::size_t>(colourTable.size(), INT32_MAX))),
      escaped_(std::size_t(std::max(rule.limit, 0)) + 1, 0u) {}

uint32_t FRACTALPAINTER::shade(uint32_t base, const FRACTALCOLOURING& c, float r) const {
  // a base colour already white (towards white) or black (towards black) moves by W(0 x s) = 0:
  // the curve need not be evaluated (the inside of the default picture)
  if (base == ((c.options & 1) == 0 ? 0xFFFFFFu : 0u)) return base;
  const double rr = double(r);
  float s;
  // Curve 1 and any unlisted value use r^0.25. For r = 0.0625, curve 1 gives s = 0.5 and curve 4
  // gives 0.00390625.
  switch (c.curve) {
    case 0: s = narrow(std::pow(rr, 0.125)); break;
    case 2: s = narrow(std::sqrt(rr)); break;
    case 3: s = r; break;
    case 4: s = r * r; break;
    default: s = narrow(std::pow(rr, 0.25)); break;
  }
  if ((c.options & 2) != 0) s = 1.0f - s;
  int32_t k[3] = {int32_t(base & 0xFF), int32_t((base >> 8) & 0xFF), int32_t((base >> 16) & 0xFF)};
  for (int32_t& v : k) {
    // Towards white, each component gains its distance to 255 times s; towards black, it loses its
    // own value times s. With s = 0.5, 101 becomes 178 towards white and 100 becomes 50 towards
    // black.
    if ((c.options & 1) == 0) v = v + whole(float(255 - v) * s);
    else v = v - whole(float(v) * s);
  }
  return rgb(k[0], k[1], k[2]);
}

uint32_t FRACTALPAINTER::tableColour(float q) const {
  // An empty table gives black.
  if (tableSize_ <= 0) return 0;
  // GINTEG of a non-finite product would be no whole number: such a ratio takes the nearer end
  const float product = q * float(tableSize_);
  // A NaN product compares false with 0 and takes row 1; +infinity takes the last row.
  double index = std::isfinite(product) ? GINTEG(double(product)) : (product > 0 ? tableSize_ : 1);
  // Rows are counted from 1. The clamp keeps the index inside the table, so the subtraction below
  // stays in range.
  index = std::clamp(index, 1.0, double(tableSize_));
  const COLORROW& row = table_[std::size_t(index) - 1];
  return rgb(row[0], row[1], row[2]);
}

// The bands run from blue to cyan, cyan to green, and green to red, with red beyond three bands.
// With b = 0, every positive v is red and nothing is divided.
uint32_t FRACTALPAINTER::rainbow(float v, float b) {
  const float b1 = b;
  const float b2 = narrow(2.0 * double(b));
  const float b3 = narrow(3.0 * double(b));
  if (v <= 0.0f) return rgb(0, 0, 255);
  if (v <= b1) return rgb(0, whole(double(v / b1) * 255.0), 255);
  if (v <= b2) {
    const int32_t g = whole(double((v - b1) / b1) * 255.0);
    return rgb(0, 255, 255 - g);
  }
  if (v <= b3) {
    const int32_t g = whole(double((v - b2) / b1) * 255.0);
    return rgb(g, 255 - g, 0);
  }
  return rgb(255, 0, 0);
}

namespace {
constexpr uint32_t KNOWN = 1u << 24, UNDRAWN = 1u << 25;
}  // namespace

bool FRACTALPAINTER::COLOUROF(const FRACTALPOINT& p, uint32_t& colour) {
  // Inside points and counts below 1 bypass the cache. Escaped counts run from 1 to limit, which
  // fits the limit + 1 entries.
  if (p.INSIDE(rule_) || p.n < 1) return colourOf(p, colour);
  // an escaped point's colour depends on its count alone
  uint32_t& known = escaped_[std::size_t(p.n)];
  if ((known & KNOWN) == 0) {
    uint32_t c = 0;
    // The first point with a given count fixes that count's colour for the rest of the rendering,
    // including a refusal below cutBound_.
    known = KNOWN | (colourOf(p, c) ? c : UNDRAWN);
  }
  colour = known & 0xFFFFFFu;
  return (known & UNDRAWN) == 0;
}

bool FRACTALPAINTER::colourOf(const FRACTALPOINT& p, uint32_t& colour) {
  const bool inside = p.INSIDE(rule_);
  if (!inside && p.n < cutBound_) return false;
  const FRACTALCOLOURING& c = inside ? inside_ : outside_;
  // the ratio: count over limit for an escaped point, measure over threshold for an inside one
  // (0 with a threshold of 0, so that no colouring divides by it)
  const float q = inside ? (rule_.threshold != 0.0f ? p.m / rule_.threshold : 0.0f)
                         : float(p.n) / float(rule_.limit);
  switch (c.colouring) {
    case 1: colour = 0; return true;
    case 2: colour = background_; return true;
    case 3:
    case 4:
    case 5: {
      // Only the inside ratio needs the cap at 1, since an escaped n never exceeds limit.
      const float r = inside ? narrow(std::min(double(q), 1.0)) : q;
      colour = shade(inside ? baseB_ : baseA_, c, r);
      return true;
    }
    case 6: colour = tableColour(q); return true;
    case 7: {
      float v, b;
      if (!inside) {
        // The outside band is a third of limit, set on first use, so the rainbow reaches full red
        // at n = limit.
        if (!outsideBandMade_) {
          outsideBand_ = float(rule_.limit) / 3.0f;
          outsideBandMade_ = true;
        }
        v = float(p.n);
        b = outsideBand_;
      } else {
        // The band is reset from |q| / 3 whenever the previous inside value was 0, as it is for
        // the first inside point. Values beyond three bands are folded to 1/v.
        if (lastInside_ == 0.0f) insideBand_ = narrow(std::fabs(double(q))) / 3.0f;
        v = q;
        if (v < 0.0f) v = -v;
        if (v > narrow(3.0 * double(insideBand_))) v = 1.0f / v;
        lastInside_ = v;
        b = insideBand_;
      }
      colour = rainbow(v, b);
      return true;
    }
    // Colouring 0 and any unknown value leave the pixel undrawn.
    default: return false;
  }
}
