#pragma once
// What an escape-time fractal computes for one point of the plane: the iteration with its
// fifteen escape measures (formulas 0 to 14), and the colour the result gives, by the eight
// colourings of escaped and of inside points.
//
// The arithmetic is single precision throughout so that every machine and every build gives the
// same picture to the bit: sums, differences, products and quotients of single values are formed
// in single precision; roots, powers, logarithms, minimum and maximum are evaluated in double
// precision and narrowed where the result is stored, and a sum of such a value with a single
// value is formed in double precision and then narrowed. This folder is compiled without
// contraction into fused multiply-adds and without fast-math, in every build.
#include <cstdint>
#include <vector>

#include "graphics/canvas/color_table.h"

// The iteration's settings, from the checked parameter array.
struct FRACTALRULE {
  int32_t limit = 64;       // iteration limit L
  float threshold = 4.0f;   // escape threshold T: the iteration goes on while m <= T
  float cross = 2.0f;       // factor p of the cross term
  int32_t formula = 0;      // escape measure, 0 to 14
  bool julia = false;       // Julia style: the constant is (juliaR, juliaI), else the point
  float juliaR = 0.0f;
  float juliaI = 0.0f;
};

// The result of one point: the count n (1 to L for an escaped point, L + 1 for an inside point)
// and the last measure m.
struct FRACTALPOINT {
  int32_t n = 1;
  float m = 0.0f;
  bool INSIDE(const FRACTALRULE& rule) const { return n > rule.limit; }
};

FRACTALPOINT FRACTALITERATE(const FRACTALRULE& rule, float x, float y);

// One colouring (outside: slots 11 to 13; inside: slots 14 to 16).
struct FRACTALCOLOURING {
  int32_t colouring = 0;  // 0 none, 1 black, 2 background, 3-5 shades, 6 colour table, 7 rainbow
  int32_t options = 0;    // bit 0 towards black, bit 1 shade reversed, bit 2 base colour unreduced
  int32_t curve = 1;      // 0 r^0.125, 1 r^0.25, 2 sqrt(r), 3 r, 4 r x r
};

// The colours of one rendering: base colours, the colour table's size and the rainbow's state
// are fixed at the start and kept to the end.
class FRACTALPAINTER {
 public:
  // cutDivisor: escaped points with n < L div cutDivisor are not drawn. lineColour and
  // backgroundColour as the canvas holds them (red in bits 0 to 7).
  FRACTALPAINTER(const FRACTALRULE& rule, int32_t cutDivisor, const FRACTALCOLOURING& outside,
                 const FRACTALCOLOURING& inside, uint32_t lineColour, uint32_t backgroundColour,
                 const std::vector<COLORROW>& colourTable);

  // The colour of the point (red in bits 0 to 7); false when the pixel is not drawn.
  bool COLOUROF(const FRACTALPOINT& p, uint32_t& colour);

  // The base colour of a colouring 3, 4 or 5 (0 for the others).
  static uint32_t BASECOLOUR(const FRACTALCOLOURING& c, uint32_t lineColour,
                             uint32_t backgroundColour);

 private:
  uint32_t shade(uint32_t base, const FRACTALCOLOURING& c, float r) const;
  bool colourOf(const FRACTALPOINT& p, uint32_t& colour);
  uint32_t tableColour(float q) const;
  static uint32_t rainbow(float v, float b);

  FRACTALRULE rule_;
  int32_t cutBound_;
  FRACTALCOLOURING outside_, inside_;
  uint32_t background_;
  uint32_t baseA_, baseB_;
  const std::vector<COLORROW>& table_;
  int32_t tableSize_;
  // The colour of an escaped point depends on its count alone: each count's colour is computed
  // once per rendering (bit 24 marks an entry as known, bit 25 as not drawn).
  std::vector<uint32_t> escaped_;
  // rainbow state
  float outsideBand_ = 0.0f;
  bool outsideBandMade_ = false;
  float insideBand_ = 0.0f;
  float lastInside_ = 0.0f;
};
