#include "terrix/grid_file.h"

#include <algorithm>
#include <cmath>

#include "terrix/binary_reader.h"
#include "terrix/event_pump.h"

namespace terrix {

namespace {

// A sub-grid serves a point inside its extent widened on every side by a hundred-thousandth of
// its two increments added up, so that a border given in degrees still meets a border stored in
// seconds after the unit conversion's rounding; PROJ widens the same way, so both pick the same
// sub-grid at a border where a child and its parent differ.
constexpr double kBorderWidening = 1e-5;

double widening(const SubGridHeader& h) { return (h.latInc + h.longInc) * kBorderWidening; }

bool covers(const SubGridHeader& h, double latU, double lonU) {
  const double w = widening(h);
  return latU >= h.sLat - w && latU <= h.nLat + w && lonU >= h.eLong - w && lonU <= h.wLong + w;
}

}  // namespace

GridFile::GridFile(const std::string& path, uint64_t memoryBudget) {
  auto file = std::make_unique<FileSource>(path);
  const FileSource& opened = *file;
  source_ = std::move(file);
  open(memoryBudget);
  opened.requireUnchanged();
}

GridFile::GridFile(std::unique_ptr<ByteSource> source, uint64_t memoryBudget) : source_(std::move(source)) {
  open(memoryBudget);
}

void GridFile::open(uint64_t memoryBudget) {
  grid_ = readBinaryStructure(*source_);
  for (size_t i = 0; i < grid_.subGrids.size(); ++i) {
    const SubGridHeader& h = grid_.subGrids[i].header;
    (grid_.subGrids[i].parent < 0 ? topLevel_ : children_).push_back(static_cast<int>(i));
    const double w = widening(h);
    if (i == 0) reach_ = {h.sLat - w, h.nLat + w, h.eLong - w, h.wLong + w};
    reach_.south = std::min(reach_.south, h.sLat - w);
    reach_.north = std::max(reach_.north, h.nLat + w);
    reach_.east = std::min(reach_.east, h.eLong - w);
    reach_.west = std::max(reach_.west, h.wLong + w);
  }
  load(memoryBudget);
}

void GridFile::load(uint64_t memoryBudget) {
  shifts_.resize(grid_.subGrids.size());
  std::vector<float> chunk(kChunkNodes * 4);
  PumpTicker ticker;
  uint64_t used = 0;
  for (size_t i = 0; i < grid_.subGrids.size(); ++i) {
    const SubGrid& s = grid_.subGrids[i];
    uint64_t bytes = static_cast<uint64_t>(s.nodes.count()) * 2 * sizeof(float);
    if (used + bytes > memoryBudget) continue;
    used += bytes;
    std::vector<float>& dst = shifts_[i];
    dst.resize(static_cast<size_t>(s.nodes.count()) * 2);
    forEachChunk(s.nodes.count(), ticker, [&](int64_t first, int64_t n) {
      readNodes(*source_, grid_, s, first, n, chunk.data());
      for (int64_t k = 0; k < n; ++k) {
        dst[static_cast<size_t>((first + k) * 2)] = chunk[static_cast<size_t>(k * 4)];
        dst[static_cast<size_t>((first + k) * 2 + 1)] = chunk[static_cast<size_t>(k * 4 + 1)];
      }
    });
  }
}

int GridFile::densest(const std::vector<int>& candidates, double latU, double lonU) const {
  int pick = -1;
  double pickDensity = 0;
  for (int c : candidates) {
    const SubGridHeader& h = grid_.subGrids[static_cast<size_t>(c)].header;
    if (!covers(h, latU, lonU)) continue;
    double density = h.latInc * h.longInc;
    if (pick < 0 || density < pickDensity) {
      pick = c;
      pickDensity = density;
    }
  }
  return pick;
}

int GridFile::firstCovering(const std::vector<int>& candidates, double latU, double lonU) const {
  for (int c : candidates)
    if (covers(grid_.subGrids[static_cast<size_t>(c)].header, latU, lonU)) return c;
  return -1;
}

int GridFile::find(double latU, double lonU) const {
  // Where top-level sub-grids overlap, the densest serves; below it, level by level, the first
  // child in file order that covers the point, as PROJ descends.
  int best = densest(topLevel_, latU, lonU);
  // The format keeps children inside their parents, but a file may have a child reaching beyond
  // its parent; where no parent covers the point, such a child still covers its own area.
  if (best < 0 && !children_.empty()) best = densest(children_, latU, lonU);
  for (int child = best; child >= 0;
       child = firstCovering(grid_.subGrids[static_cast<size_t>(best)].children, latU, lonU))
    best = child;
  return best;
}

int GridFile::locate(double latU, double& lonU) const {
  if (grid_.subGrids.empty() || latU < reach_.south || latU > reach_.north) return -1;
  // A grid may reach across the antimeridian; a point given on the other side of it is the same
  // point. Only a longitude within the reach of the sub-grids is searched, so a point outside
  // it costs a few comparisons and one inside it one search (two only where the sub-grids
  // together span more than a full turn).
  const double turn = 360 * grid_.unitsPerDegree;
  for (double candidate : {lonU, lonU - turn, lonU + turn}) {
    if (candidate < reach_.east || candidate > reach_.west) continue;
    int found = find(latU, candidate);
    if (found >= 0) {
      lonU = candidate;
      return found;
    }
  }
  return -1;
}

int GridFile::subGridAt(double lon, double lat) const {
  double lonU = -lon * grid_.unitsPerDegree;
  return locate(lat * grid_.unitsPerDegree, lonU);
}

void GridFile::nodePair(int subGrid, int64_t node, float* latLon) const {
  const std::vector<float>& mem = shifts_[static_cast<size_t>(subGrid)];
  if (!mem.empty()) {
    latLon[0] = mem[static_cast<size_t>(node * 2)];
    latLon[1] = mem[static_cast<size_t>(node * 2 + 1)];
    latLon[2] = mem[static_cast<size_t>(node * 2 + 2)];
    latLon[3] = mem[static_cast<size_t>(node * 2 + 3)];
    return;
  }
  float two[8];
  readNodes(*source_, grid_, grid_.subGrids[static_cast<size_t>(subGrid)], node, 2, two);
  latLon[0] = two[0];
  latLon[1] = two[1];
  latLon[2] = two[4];
  latLon[3] = two[5];
}

bool GridFile::shiftAt(double lon, double lat, double& dLon, double& dLat) const {
  const double perDegree = grid_.unitsPerDegree;
  double latU = lat * perDegree;
  double lonU = -lon * perDegree;  // the file counts longitude positive west
  int g = locate(latU, lonU);
  if (g < 0) return false;
  const SubGrid& s = grid_.subGrids[static_cast<size_t>(g)];
  const SubGridHeader& h = s.header;
  // Cell of the point: column counted westward from E_LONG, row northward from S_LAT. A point on
  // the north or west border belongs to the last cell, at its far edge.
  double x = (lonU - h.eLong) / h.longInc;
  double y = (latU - h.sLat) / h.latInc;
  int64_t col = static_cast<int64_t>(std::floor(x));
  int64_t row = static_cast<int64_t>(std::floor(y));
  col = std::clamp<int64_t>(col, 0, s.nodes.cols - 2);
  row = std::clamp<int64_t>(row, 0, s.nodes.rows - 2);
  // A point in the widening just outside the sub-grid takes the value at the border, as PROJ
  // gives it, not one extrapolated from the last cell.
  double fx = std::clamp(x - static_cast<double>(col), 0.0, 1.0);
  double fy = std::clamp(y - static_cast<double>(row), 0.0, 1.0);
  float south[4], north[4];  // latitude and longitude shift of the east and west node of each row
  nodePair(g, row * s.nodes.cols + col, south);
  nodePair(g, (row + 1) * s.nodes.cols + col, north);
  // Bilinear interpolation as the NTv2 developer's guide defines it in its section on
  // interpolation: v = a + (b-a)x + (c-a)y + (a-b-c+d)xy with a the node at the cell's south-east
  // corner, b west of it, c north of it and d diagonal, x and y the point's place in the cell.
  auto interpolate = [fx, fy](double a, double b, double c, double d) {
    return a + (b - a) * fx + (c - a) * fy + (a - b - c + d) * fx * fy;
  };
  double shiftLat = interpolate(south[0], south[2], north[0], north[2]);
  double shiftLon = interpolate(south[1], south[3], north[1], north[3]);
  dLat = shiftLat / perDegree;
  dLon = -shiftLon / perDegree;
  return true;
}

}  // namespace terrix
