#include "terrix/grid_file.h"

#include <algorithm>
#include <cmath>

#include "terrix/binary_reader.h"
#include "terrix/event_pump.h"

namespace terrix {

namespace {

// Points this close to a border (in cells) count as on it, so that a border given in degrees
// still hits a border stored in seconds after the unit conversion's rounding.
constexpr double kBorderTolerance = 1e-9;

bool covers(const SubGridHeader& h, double latU, double lonU) {
  double latTol = h.latInc * kBorderTolerance;
  double lonTol = h.longInc * kBorderTolerance;
  return latU >= h.sLat - latTol && latU <= h.nLat + latTol && lonU >= h.eLong - lonTol && lonU <= h.wLong + lonTol;
}

}  // namespace

GridFile::GridFile(const std::string& path, uint64_t memoryBudget)
    : GridFile(std::make_unique<FileSource>(path), memoryBudget) {}

GridFile::GridFile(std::unique_ptr<ByteSource> source, uint64_t memoryBudget) : source_(std::move(source)) {
  grid_ = readBinaryStructure(*source_);
  for (size_t i = 0; i < grid_.subGrids.size(); ++i)
    (grid_.subGrids[i].parent < 0 ? topLevel_ : children_).push_back(static_cast<int>(i));
  load(memoryBudget);
}

void GridFile::load(uint64_t memoryBudget) {
  shifts_.resize(grid_.subGrids.size());
  constexpr int64_t kChunk = 16384;
  std::vector<float> chunk(kChunk * 4);
  PumpTicker ticker;
  uint64_t used = 0;
  for (size_t i = 0; i < grid_.subGrids.size(); ++i) {
    const SubGrid& s = grid_.subGrids[i];
    uint64_t bytes = static_cast<uint64_t>(s.nodes.count()) * 2 * sizeof(float);
    if (used + bytes > memoryBudget) continue;
    used += bytes;
    std::vector<float>& dst = shifts_[i];
    dst.resize(static_cast<size_t>(s.nodes.count()) * 2);
    for (int64_t first = 0; first < s.nodes.count(); first += kChunk) {
      int64_t n = std::min(kChunk, s.nodes.count() - first);
      readNodes(*source_, grid_, s, first, n, chunk.data());
      for (int64_t k = 0; k < n; ++k) {
        dst[static_cast<size_t>((first + k) * 2)] = chunk[static_cast<size_t>(k * 4)];
        dst[static_cast<size_t>((first + k) * 2 + 1)] = chunk[static_cast<size_t>(k * 4 + 1)];
      }
      ticker.tick();
    }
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

int GridFile::find(double latU, double lonU) const {
  int best = -1;
  for (int pick = densest(topLevel_, latU, lonU); pick >= 0;
       pick = densest(grid_.subGrids[static_cast<size_t>(pick)].children, latU, lonU))
    best = pick;
  // The format keeps children inside their parents, but a file may have a child reaching beyond
  // its parent; where no parent covers the point, such a child still covers its own area.
  if (best < 0 && !children_.empty()) best = densest(children_, latU, lonU);
  return best;
}

int GridFile::subGridAt(double lon, double lat) const {
  double latU = lat * grid_.unitsPerDegree;
  double lonU = -lon * grid_.unitsPerDegree;
  int found = find(latU, lonU);
  // A grid may reach across the antimeridian; a point given on the other side of it is the same point.
  const double turn = 360 * grid_.unitsPerDegree;
  if (found < 0) found = find(latU, lonU - turn);
  if (found < 0) found = find(latU, lonU + turn);
  return found;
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
  int g = find(latU, lonU);
  if (g < 0) {
    const double turn = 360 * perDegree;
    if ((g = find(latU, lonU - turn)) >= 0) {
      lonU -= turn;
    } else if ((g = find(latU, lonU + turn)) >= 0) {
      lonU += turn;
    } else {
      return false;
    }
  }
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
  double fx = x - static_cast<double>(col);
  double fy = y - static_cast<double>(row);
  float south[4], north[4];  // latitude and longitude shift of the east and west node of each row
  nodePair(g, row * s.nodes.cols + col, south);
  nodePair(g, (row + 1) * s.nodes.cols + col, north);
  // Bilinear interpolation as the NTv2 format defines it: v = a + (b-a)x + (c-a)y + (a-b-c+d)xy with
  // a the node at the cell's south-east corner, b west of it, c north of it and d diagonal.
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
