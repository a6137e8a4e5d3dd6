// One binary grid file opened for transformations: its sub-grid tree, the lookup of the sub-grid
// that serves a point, and the bilinear interpolation of the shifts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terrix/byte_source.h"
#include "terrix/ntv2_format.h"

namespace terrix {

class GridFile {
 public:
  // Shifts of sub-grids that fit into this budget are held in memory; the others are read from the
  // file on each lookup, so a grid of many gigabytes still opens in bounded memory.
  static constexpr uint64_t kDefaultMemoryBudget = uint64_t{256} << 20;

  explicit GridFile(const std::string& path, uint64_t memoryBudget = kDefaultMemoryBudget);
  GridFile(std::unique_ptr<ByteSource> source, uint64_t memoryBudget = kDefaultMemoryBudget);

  const GridStructure& structure() const { return grid_; }

  // The sub-grid that serves a point (degrees, longitude east-positive): of the top-level
  // sub-grids covering it the densest, then of its children the first in file order covering it,
  // level by level down to the deepest. A sub-grid covers its extent widened by a hundred-
  // thousandth of its latitude and longitude increments added up, so borders count as inside. A
  // child reaching beyond its parent serves where no top-level sub-grid covers the point. -1 when
  // no sub-grid covers the point.
  int subGridAt(double lon, double lat) const;

  // The shift at a point in degrees, longitude shift east-positive; false outside every sub-grid.
  bool shiftAt(double lon, double lat, double& dLon, double& dLat) const;

  bool inMemory(int subGrid) const { return !shifts_[static_cast<size_t>(subGrid)].empty(); }

 private:
  void open(uint64_t memoryBudget);
  void load(uint64_t memoryBudget);
  int find(double latUnits, double lonUnits) const;
  // find() on this side of the antimeridian or the other; moves lonUnits to the side found.
  int locate(double latUnits, double& lonUnits) const;
  int firstCovering(const std::vector<int>& candidates, double latUnits, double lonUnits) const;
  // Of the candidates covering the point, the one with the smallest cells; -1 when none covers it.
  int densest(const std::vector<int>& candidates, double latUnits, double lonUnits) const;
  void nodePair(int subGrid, int64_t node, float* latLon) const;

  std::unique_ptr<ByteSource> source_;
  GridStructure grid_;
  std::vector<std::vector<float>> shifts_;  // per sub-grid: latitude and longitude shift per node
  std::vector<int> topLevel_;
  std::vector<int> children_;  // every sub-grid that has a parent
  struct Reach {
    double south = 0, north = 0, east = 0, west = 0;  // file units, longitude positive west
  } reach_;  // of all sub-grids together, widened like each
};

}  // namespace terrix
