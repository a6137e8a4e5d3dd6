// Reading the binary form: byte order detection, the headers with every check, and the nodes.
#pragma once

#include <cstdint>

#include "terrix/byte_source.h"
#include "terrix/ntv2_format.h"

namespace terrix {

// Reads and checks the overview header, every sub-grid header, the sizes and the END record.
// An ASCII file fails here: its NUM_OREC holds text, not a binary count.
GridStructure readBinaryStructure(ByteSource& source);

// Reads `count` nodes of a sub-grid from node `first` on (row-major, file order) as native floats,
// four per node.
void readNodes(ByteSource& source, const GridStructure& grid, const SubGrid& subGrid, int64_t first,
               int64_t count, float* out);

}  // namespace terrix
