#include "terrix/fuzz_targets.h"

#include <cmath>
#include <memory>
#include <vector>

#include "terrix/ascii_reader.h"
#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "terrix/grid_file.h"
#include "terrix/header_text.h"

namespace ntv2fuzz {

namespace {

void describe(const terrix::GridStructure& g) {
  for (auto language : {terrix::Language::German, terrix::Language::English}) {
    terrix::headerText(g, language);
    terrix::subGridHeaderText(g, 0, language);
  }
}

}  // namespace

void binaryReader(const uint8_t* data, size_t size) {
  try {
    terrix::MemorySource source(data, size);
    terrix::GridStructure g = terrix::readBinaryStructure(source);
    describe(g);
    std::vector<float> nodes(64 * 4);
    for (const auto& s : g.subGrids) {
      int64_t n = std::min<int64_t>(64, s.nodes.count());
      terrix::readNodes(source, g, s, s.nodes.count() - n, n, nodes.data());
    }
    // A small budget, so that both the in-memory and the on-demand lookup run.
    terrix::GridFile file(std::make_unique<terrix::MemorySource>(data, size), 4096);
    terrix::Extent env = g.envelope();
    for (int i = 0; i <= 8; ++i) {
      for (int j = 0; j <= 8; ++j) {
        double lon = env.west + (env.east - env.west) * i / 8;
        double lat = env.south + (env.north - env.south) * j / 8;
        double dLon = 0, dLat = 0;
        file.shiftAt(lon, lat, dLon, dLat);
      }
    }
  } catch (const terrix::Error&) {
  }
}

void asciiReader(const uint8_t* data, size_t size) {
  try {
    terrix::MemorySource source(data, size);
    describe(terrix::readAsciiStructure(source));
  } catch (const terrix::Error&) {
  }
}

}  // namespace ntv2fuzz
