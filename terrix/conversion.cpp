#include "terrix/conversion.h"

#include <vector>

#include "terrix/ascii_reader.h"
#include "terrix/ascii_writer.h"
#include "terrix/binary_reader.h"
#include "terrix/binary_writer.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"

namespace terrix {

void asciiToBinary(ByteSource& ascii, ByteSink& binary) {
  AsciiReader reader(ascii);
  OverviewHeader overview = reader.readOverview();
  BinaryWriter writer(binary, ByteOrder::Little);
  writer.overview(overview);
  std::vector<float> chunk(kChunkNodes * 4);
  std::vector<SubGrid> seen;  // headers only, to check the count and the parents at the end
  PumpTicker ticker;
  for (int number = 1;; ++number) {
    SubGrid s;
    if (!reader.readSubGridHeader(s.header, s.nodes, number)) break;
    writer.subGridHeader(s.header);
    forEachChunk(s.nodes.count(), ticker, [&](int64_t, int64_t n) {
      reader.readNodes(chunk.data(), static_cast<size_t>(n));
      writer.nodes(chunk.data(), static_cast<size_t>(n));
    });
    seen.push_back(std::move(s));
  }
  if (seen.size() != static_cast<size_t>(overview.numFile))
    throw Error(Msg::AsciiSubGridCount,
                {formatInteger(overview.numFile), formatInteger(static_cast<int64_t>(seen.size()))});
  linkSubGrids(seen);
  writer.end();
}

void binaryToAscii(ByteSource& binary, ByteSink& ascii) {
  GridStructure grid = readBinaryStructure(binary);
  AsciiWriter writer(ascii);
  writer.overview(grid.overview);
  std::vector<float> chunk(kChunkNodes * 4);
  PumpTicker ticker;
  for (const SubGrid& s : grid.subGrids) {
    writer.subGridHeader(s.header);
    forEachChunk(s.nodes.count(), ticker, [&](int64_t first, int64_t n) {
      readNodes(binary, grid, s, first, n, chunk.data());
      writer.nodes(chunk.data(), static_cast<size_t>(n));
    });
  }
  writer.end();
}

void convertAsciiToBinary(const std::string& ascii, const std::string& binary) {
  refuseSameFile(ascii, binary);
  FileSource source(ascii);
  TargetFile target(binary);
  asciiToBinary(source, target);
  source.requireUnchanged();
  target.commit();
}

void convertBinaryToAscii(const std::string& binary, const std::string& ascii) {
  refuseSameFile(binary, ascii);
  FileSource source(binary);
  TargetFile target(ascii);
  binaryToAscii(source, target);
  source.requireUnchanged();
  target.commit();
}

}  // namespace terrix
