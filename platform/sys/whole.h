#pragma once
// whole(v): the one conversion of a floating value to a 32-bit whole number used throughout the
// program (world-to-device transform, sizes, colour arithmetic).
//
// Rule: round to nearest, halves away from zero (2.5 -> 3, -2.5 -> -3, 0.49 -> 0). This is the rule
// the device-context mapping uses for logical-to-device conversion, so a value converted by the
// canvas and the same value mapped by a device context land on the same pixel.
//
// Guard: NaN gives 0 and values beyond the 32-bit range saturate at INT32_MIN / INT32_MAX, so no
// conversion is ever undefined behaviour. Callers that must not draw with such values test
// `is_whole_convertible` first.
#include <cmath>
#include <cstdint>

inline bool is_whole_convertible(double v) {
  return std::isfinite(v) && v > -2147483648.5 && v < 2147483647.5;
}

inline int32_t whole(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.5) return INT32_MAX;
  if (v <= -2147483648.5) return INT32_MIN;
  return static_cast<int32_t>(std::lround(v));
}
