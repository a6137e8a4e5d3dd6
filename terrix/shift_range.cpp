/*
 * Reads each sub-grid in chunks of four floats per node and takes the first two as the latitude
 * and longitude shifts. It keeps the smallest and largest magnitude in file units, then scales
 * both to arc seconds.
 */
#include "terrix/shift_range.h"

#include <cmath>
#include <limits>
#include <vector>

#include "terrix/binary_reader.h"
#include "terrix/event_pump.h"

namespace terrix {

ShiftRange shiftRange(ByteSource& binary, const GridStructure& grid) {
  std::vector<float> chunk(kChunkNodes * 4);
  double smallest = std::numeric_limits<double>::infinity();
  double largest = -std::numeric_limits<double>::infinity();
  PumpTicker ticker;
  for (const SubGrid& s : grid.subGrids) {
    forEachChunk(s.nodes.count(), ticker, [&](int64_t first, int64_t n) {
      readNodes(binary, grid, s, first, n, chunk.data());
      for (int64_t k = 0; k < n; ++k) {
        double dLat = chunk[static_cast<size_t>(k * 4)];
        double dLon = chunk[static_cast<size_t>(k * 4 + 1)];
        double m = std::sqrt(dLat * dLat + dLon * dLon);
        // NaN or infinite shifts are skipped so they cannot spoil the minimum or maximum.
        if (!std::isfinite(m)) continue;
        smallest = std::min(smallest, m);
        largest = std::max(largest, m);
      }
    });
  }
  // This holds only when no node had a finite shift, and then the result is {0, 0}.
  if (smallest > largest) return {};
  // File units to arc seconds: SECONDS stay, MINUTES times 60, DEGREES times 3600.
  double toSeconds = 3600.0 / grid.unitsPerDegree;
  return {smallest * toSeconds, largest * toSeconds};
}

}  // namespace terrix
