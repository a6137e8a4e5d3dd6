#pragma once
// The fractal parameter array: 22 slots that the caller owns and may keep between calls. Every
// drawing checks each slot, writes the default of a failing slot back into the caller's array and
// uses the values so settled. The check never refuses anything with a message.
//
//  slot  kind    valid          default  meaning
//   1-4  single  -3.0 .. 3.0    1.1, -1.1, 0.5, -1.5   window top, bottom, right, left
//   5    whole   2 .. 256       64       iteration limit
//   6    whole   1 .. slot 5    -        escape cut-off (divisor slot 6 + 1; failing: limit + 1)
//   7    single  0.0 .. 6.0     4.0      escape threshold
//   8    single  -6.0 .. 6.0    2.0      cross factor
//   9-10 single  -2.0 .. 2.0    0.0      Julia constant (either passing: Julia style)
//  11-13 whole   0-7, 0-7, 0-4  3, 0, 1  outside colouring, options, curve
//  14-16 whole   0-7, 0-7, 0-4  5, 0, 1  inside colouring, options, curve
//  17    whole   0 .. 4         0        drawing order
//  18    whole   0 .. 4         0        zoom mode
//  19    whole   0 .. 2         0        detail measure
//  20    whole   2 .. 20        5        zoom divisor
//  21    whole   0 .. 1         0        zoom frame
//  22    whole   0 .. 14        0        formula
#include <cstdint>

#include "graphics/charts/fractal_formulas.h"
#include "platform/sys/usual.h"

constexpr std::size_t FRACTALSLOTS = 22;

// The values a drawing uses after the check.
struct FRACTALPARAMETERS {
  float top = 1.1f, bottom = -1.1f, right = 0.5f, left = -1.5f;  // as given, not yet ordered
  FRACTALRULE rule;
  int32_t cutDivisor = 65;
  FRACTALCOLOURING outside{3, 0, 1};
  FRACTALCOLOURING inside{5, 0, 1};
  int32_t order = 0;
  int32_t zoomMode = 0;
  int32_t detailMeasure = 0;
  int32_t zoomDivisor = 5;
  int32_t zoomFrame = 0;
};

// Checks slots 1 to 22 of the array (which must hold at least 22 slots), writes the defaults of
// the failing slots into it and returns the values to use.
FRACTALPARAMETERS FRACTALCHECK(ARRAY& slots);
