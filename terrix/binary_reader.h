// Reading the binary form: byte order detection, the headers with every check, and the nodes.
#pragma once

#include <algorithm>
#include <cstdint>

#include "terrix/byte_source.h"
#include "terrix/event_pump.h"
#include "terrix/ntv2_format.h"

namespace terrix {

// Reads and checks the overview header, every sub-grid header, the sizes and the END record.
// An ASCII file fails here: its NUM_OREC holds text, not a binary count.
GridStructure readBinaryStructure(ByteSource& source);

// A file whose first record is NUM_OREC holding the count 11 as a binary number, in either byte
// order, is a binary file: no text holds those bytes (nor the first of them, in a file cut inside
// the count). Such a file stays one whatever form a caller
// asks for, so when it is cut short or otherwise damaged this throws the binary reader's reason
// (which record or sub-grid is cut, the bytes needed and found) instead of letting the ASCII
// reader call it an ASCII file with binary bytes. Returns for any other file and for a whole
// binary file.
void refuseDamagedBinary(ByteSource& source);

// Reads `count` nodes of a sub-grid from node `first` on (row-major, file order) as native floats,
// four per node.
void readNodes(ByteSource& source, const GridStructure& grid, const SubGrid& subGrid, int64_t first,
               int64_t count, float* out);

// Nodes are streamed in chunks of this many (256 KB), so memory stays the same for a sub-grid of
// any size, and the event pump gets its turn between chunks.
constexpr int64_t kChunkNodes = 16384;

// Calls step(first, n) for consecutive chunks of `count` nodes, at most kChunkNodes each, and
// lets the pump run after each.
template <typename Step>
void forEachChunk(int64_t count, PumpTicker& ticker, Step&& step) {
  for (int64_t first = 0; first < count; first += kChunkNodes) {
    const int64_t n = std::min(kChunkNodes, count - first);
    step(first, n);
    ticker.tick();
  }
}

}  // namespace terrix
