// The smallest and largest shift of a grid.
#pragma once

#include "terrix/byte_source.h"
#include "terrix/ntv2_format.h"

namespace terrix {

struct ShiftRange {
  double smallest = 0;
  double largest = 0;
};

// Smallest and largest magnitude sqrt(dlat² + dlon²) over every node of every sub-grid of a binary
// file, in arc seconds. Nodes without a finite shift take no part.
ShiftRange shiftRange(ByteSource& binary, const GridStructure& grid);

}  // namespace terrix
