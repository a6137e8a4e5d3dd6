#include "terrix/conversion.h"

#include <vector>

#include "terrix/ascii_reader.h"
#include "terrix/ascii_writer.h"
#include "terrix/binary_reader.h"
#include "terrix/binary_writer.h"
#include "terrix/block_ring.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"

namespace terrix {

namespace {

// A block of binary -> ASCII: nodes read by the caller, their lines formatted by a worker after
// the header records that precede them. Blocks worked on by different threads share no cache line.
struct alignas(64) NodeBlock {
  ByteBuffer values;  // native float32, four per node
  size_t count = 0;
  ByteBuffer out;
};

void formatBlock(NodeBlock& block) {
  AsciiWriter::nodes(reinterpret_cast<const float*>(block.values.data()), block.count, block.out);
}

}  // namespace

void asciiToBinary(ByteSource& ascii, ByteSink& binary) {
  if (ascii.size() == 0) throw Error(Msg::FileEmpty);
  AsciiReader reader(ascii, &binary, parallelOptions().threads);
  try {
    OverviewHeader overview = reader.readOverview();
    BinaryWriter writer(reader.output(), ByteOrder::Little);
    writer.overview(overview);
    std::vector<SubGrid> seen;  // headers only, to check the count and the parents at the end
    for (int number = 1;; ++number) {
      SubGrid s;
      if (!reader.readSubGridHeader(s.header, s.nodes, number)) break;
      writer.subGridHeader(s.header);
      reader.passNodes(s.nodes.count());
      seen.push_back(std::move(s));
    }
    if (seen.size() != static_cast<size_t>(overview.numFile))
      throw Error(Msg::AsciiSubGridCount,
                  {formatInteger(overview.numFile), formatInteger(static_cast<int64_t>(seen.size()))});
    linkSubGrids(seen);
    writer.end();
    reader.finish();
  } catch (...) {
    // A failed write concerns bytes before the line that failed to read, so it comes first.
    reader.rethrowEarlierWriteFailure();
    throw;
  }
}

void binaryToAscii(ByteSource& binary, ByteSink& ascii) {
  GridStructure grid = readBinaryStructure(binary);
  const ParallelOptions options = parallelOptions();
  const auto blockNodes = static_cast<size_t>(options.nodeBlockNodes);
  int64_t total = 0;
  for (const SubGrid& s : grid.subGrids) total += s.nodes.count();
  // Threads pay off only when there are blocks to share out.
  const unsigned workers = options.threads > 1 && total > 2 * options.nodeBlockNodes ? options.threads : 0;
  const size_t slotBytes = blockNodes * (kNodeBytes + AsciiWriter::kMaxNodeLine);
  BlockRing<NodeBlock> ring(workers, ringSlots(workers, slotBytes), formatBlock, &ascii);

  ByteBuffer records;  // header text for the next block
  AsciiWriter writer(records);
  auto send = [&](const SubGrid* s, int64_t first, size_t count) {
    NodeBlock& block = ring.fill();
    block.out.clear();
    block.out.append(records.data(), records.size());
    records.clear();
    block.count = 0;
    block.values.clear();
    if (count > 0) {
      block.values.extend(count * kNodeBytes);
      block.values.grew(count * kNodeBytes);
      try {
        readNodes(binary, grid, *s, first, static_cast<int64_t>(count), reinterpret_cast<float*>(block.values.data()));
      } catch (...) {
        // The header text before these nodes is converted: it goes out without them, so that a
        // failure to write it is reported before the fault of the nodes.
        ring.submit(true);
        throw;
      }
      block.count = count;
    }
    ring.submit(true);
  };
  PumpTicker ticker;
  try {
    writer.overview(grid.overview);
    for (const SubGrid& s : grid.subGrids) {
      writer.subGridHeader(s.header);
      const auto count = static_cast<size_t>(s.nodes.count());
      for (size_t first = 0; first < count; first += blockNodes) {
        send(&s, static_cast<int64_t>(first), std::min(blockNodes, count - first));
        ticker.tick();
      }
    }
    writer.end();
    send(nullptr, 0, 0);
    ring.finish();
  } catch (...) {
    // A failed write concerns bytes before the nodes that failed to read, so it comes first.
    ring.rethrowEarlierFailure();
    throw;
  }
}

void convertAsciiToBinary(const std::string& ascii, const std::string& binary) {
  refuseSameFile(ascii, binary);
  FileSource source(ascii);
  TargetFile target(binary);
  target.fill([&] {
    asciiToBinary(source, target);
    source.requireUnchanged();
  });
  target.commit();
}

void convertBinaryToAscii(const std::string& binary, const std::string& ascii) {
  refuseSameFile(binary, ascii);
  FileSource source(binary);
  TargetFile target(ascii);
  target.fill([&] {
    binaryToAscii(source, target);
    source.requireUnchanged();
  });
  target.commit();
}

}  // namespace terrix
