#include "graphics/charts/fractal_parameters.h"

#include <cmath>

#include "platform/sys/whole.h"

namespace {

// A single slot: a number whose single-precision value lies in [low, high].
bool singleSlot(const USUAL& v, float low, float high, float& value) {
  if (!v.isNumeric()) return false;
  const float f = static_cast<float>(v.asFloat());
  if (!(f >= low && f <= high)) return false;  // also a value beyond single range or NaN
  value = f;
  return true;
}

// A whole slot: a number whose whole value (the canvas's rounding) lies in [low, high]. A value
// that is no finite number within 32 bits fails before it is converted.
bool wholeSlot(const USUAL& v, int32_t low, int32_t high, int32_t& value) {
  if (!v.isNumeric()) return false;
  int32_t w;
  if (v.type() == USUAL::TYPE::LONG) {
    const int64_t l = v.asLong();
    if (l < INT32_MIN || l > INT32_MAX) return false;
    w = int32_t(l);
  } else {
    const double d = v.asFloat();
    if (!is_whole_convertible(d)) return false;
    w = whole(d);
  }
  if (w < low || w > high) return false;
  value = w;
  return true;
}

// The default of a single slot as it is written back: its single value widened again.
USUAL singleDefault(float f) { return USUAL(double(f)); }

void checkSingle(ARRAY& a, std::size_t slot, float low, float high, float fallback,
                 float& value) {
  if (singleSlot(a[slot], low, high, value)) return;
  value = fallback;
  a[slot] = singleDefault(fallback);
}

void checkWhole(ARRAY& a, std::size_t slot, int32_t low, int32_t high, int32_t fallback,
                int32_t& value) {
  if (wholeSlot(a[slot], low, high, value)) return;
  value = fallback;
  a[slot] = USUAL(int64_t(fallback));
}

}  // namespace

FRACTALPARAMETERS FRACTALCHECK(ARRAY& a) {
  FRACTALPARAMETERS p;
  checkSingle(a, 1, -3.0f, 3.0f, 1.1f, p.top);
  checkSingle(a, 2, -3.0f, 3.0f, -1.1f, p.bottom);
  checkSingle(a, 3, -3.0f, 3.0f, 0.5f, p.right);
  checkSingle(a, 4, -3.0f, 3.0f, -1.5f, p.left);
  checkWhole(a, 5, 2, 256, 64, p.rule.limit);
  // slot 6: a failing value gives the divisor limit + 1, which is also what is written back;
  // as that lies above the slot's range, the slot keeps failing with the same effect
  int32_t cut;
  if (wholeSlot(a[6], 1, p.rule.limit, cut)) {
    p.cutDivisor = cut + 1;
  } else {
    p.cutDivisor = p.rule.limit + 1;
    a[6] = USUAL(int64_t(p.cutDivisor));
  }
  checkSingle(a, 7, 0.0f, 6.0f, 4.0f, p.rule.threshold);
  checkSingle(a, 8, -6.0f, 6.0f, 2.0f, p.rule.cross);
  // the Julia constant: either part passing makes the rendering Julia style
  float jr = 0.0f, ji = 0.0f;
  const bool rPasses = singleSlot(a[9], -2.0f, 2.0f, jr);
  if (!rPasses) {
    jr = 0.0f;
    a[9] = a[9].isNumeric() ? USUAL(0.0) : NIL;
  }
  const bool iPasses = singleSlot(a[10], -2.0f, 2.0f, ji);
  if (!iPasses) {
    ji = 0.0f;
    a[10] = !a[10].isNumeric() || a[9].isNil() ? NIL : USUAL(0.0);
  }
  p.rule.julia = rPasses || iPasses;
  p.rule.juliaR = jr;
  p.rule.juliaI = ji;
  checkWhole(a, 11, 0, 7, 3, p.outside.colouring);
  checkWhole(a, 12, 0, 7, 0, p.outside.options);
  checkWhole(a, 13, 0, 4, 1, p.outside.curve);
  checkWhole(a, 14, 0, 7, 5, p.inside.colouring);
  checkWhole(a, 15, 0, 7, 0, p.inside.options);
  checkWhole(a, 16, 0, 4, 1, p.inside.curve);
  checkWhole(a, 17, 0, 4, 0, p.order);
  checkWhole(a, 18, 0, 4, 0, p.zoomMode);
  checkWhole(a, 19, 0, 2, 0, p.detailMeasure);
  checkWhole(a, 20, 2, 20, 5, p.zoomDivisor);
  checkWhole(a, 21, 0, 1, 0, p.zoomFrame);
  checkWhole(a, 22, 0, 14, 0, p.rule.formula);
  return p;
}
