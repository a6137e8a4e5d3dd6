#include "terrix/area_extraction.h"

#include <cmath>
#include <vector>

#include "terrix/binary_reader.h"
#include "terrix/binary_writer.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"
#include "terrix/target_file.h"

namespace terrix {
namespace {

// A node index this close to a whole number counts as that node: an area border given in degrees
// meets a node stored in seconds only up to the rounding of the unit conversion.
constexpr double kSnap = 1e-9;

struct Range {
  int64_t first = 0, last = -1;  // nodes, inclusive
  bool valid() const { return last > first; }
};

// Nodes along one axis that cover [lo, hi] of an axis starting at `start` with step `inc` and
// `count` nodes; the cut needs two nodes at least, else the area only touches this axis.
Range cover(double lo, double hi, double start, double inc, int64_t count) {
  double a = (lo - start) / inc;
  double b = (hi - start) / inc;
  Range r;
  r.first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(a + kSnap)));
  r.last = std::min<int64_t>(count - 1, static_cast<int64_t>(std::ceil(b - kSnap)));
  return r;
}

struct Cut {
  int index = 0;
  Range rows, cols;
  SubGridHeader header;
};

}  // namespace

void extractArea(const std::string& sourcePath, const std::string& targetPath, const Area& area) {
  if (!(std::isfinite(area.west) && std::isfinite(area.east) && std::isfinite(area.south) &&
        std::isfinite(area.north) && area.west < area.east && area.south < area.north))
    throw Error(Msg::AreaInvalid, {formatNumber(area.west), formatNumber(area.east), formatNumber(area.south),
                                   formatNumber(area.north)});
  refuseSameFile(sourcePath, targetPath);
  FileSource source(sourcePath);
  GridStructure grid = readBinaryStructure(source);
  const double perDegree = grid.unitsPerDegree;
  // The area in file units: longitudes positive west, so east and west change places.
  const double latLo = area.south * perDegree, latHi = area.north * perDegree;
  const double lonLo = -area.east * perDegree, lonHi = -area.west * perDegree;

  std::vector<Cut> cuts;
  std::vector<int> keptAs(grid.subGrids.size(), -1);
  for (size_t i = 0; i < grid.subGrids.size(); ++i) {
    const SubGrid& s = grid.subGrids[i];
    const SubGridHeader& h = s.header;
    if (!(std::max(h.sLat, latLo) < std::min(h.nLat, latHi) && std::max(h.eLong, lonLo) < std::min(h.wLong, lonHi)))
      continue;
    Cut c;
    c.index = static_cast<int>(i);
    c.rows = cover(std::max(h.sLat, latLo), std::min(h.nLat, latHi), h.sLat, h.latInc, s.nodes.rows);
    c.cols = cover(std::max(h.eLong, lonLo), std::min(h.wLong, lonHi), h.eLong, h.longInc, s.nodes.cols);
    if (!c.rows.valid() || !c.cols.valid()) continue;
    c.header = h;
    // Borders that stay where they were keep their exact file values.
    if (c.rows.first > 0) c.header.sLat = h.sLat + static_cast<double>(c.rows.first) * h.latInc;
    if (c.rows.last < s.nodes.rows - 1) c.header.nLat = h.sLat + static_cast<double>(c.rows.last) * h.latInc;
    if (c.cols.first > 0) c.header.eLong = h.eLong + static_cast<double>(c.cols.first) * h.longInc;
    if (c.cols.last < s.nodes.cols - 1) c.header.wLong = h.eLong + static_cast<double>(c.cols.last) * h.longInc;
    c.header.gsCount = static_cast<int32_t>((c.rows.last - c.rows.first + 1) * (c.cols.last - c.cols.first + 1));
    keptAs[i] = static_cast<int>(cuts.size());
    cuts.push_back(c);
  }
  if (cuts.empty())
    throw Error(Msg::AreaOutside, {formatNumber(area.west), formatNumber(area.east), formatNumber(area.south),
                                   formatNumber(area.north)});
  for (Cut& c : cuts) {
    int parent = grid.subGrids[static_cast<size_t>(c.index)].parent;
    if (parent >= 0 && keptAs[static_cast<size_t>(parent)] < 0) c.header.parent = Text8::from("NONE");
  }

  TargetFile target(targetPath);
  target.fill([&] {
    BinaryWriter writer(target, grid.byteOrder);
    OverviewHeader overview = grid.overview;
    overview.numFile = static_cast<int32_t>(cuts.size());
    writer.overview(overview);
    PumpTicker ticker;
    for (const Cut& c : cuts) {
      const SubGrid& s = grid.subGrids[static_cast<size_t>(c.index)];
      writer.subGridHeader(c.header);
      const int64_t width = c.cols.last - c.cols.first + 1;
      for (int64_t row = c.rows.first; row <= c.rows.last; ++row) {
        uint64_t offset = s.dataOffset + static_cast<uint64_t>(row * s.nodes.cols + c.cols.first) * kNodeBytes;
        writer.copyNodes(source, offset, width, grid.byteOrder, ticker);
      }
    }
    writer.end();
    source.requireUnchanged();
  });
  target.commit();
}

}  // namespace terrix
