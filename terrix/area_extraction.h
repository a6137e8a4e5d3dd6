// Cutting a geographic area out of a binary grid file.
#pragma once

#include <string>

#include "terrix/byte_source.h"
#include "terrix/target_file.h"

namespace terrix {

struct Area {
  double west = 0, east = 0, south = 0, north = 0;  // degrees, longitudes east-positive
};

// Writes every sub-grid that overlaps the area, each cut to the smallest node-aligned rectangle
// that covers its part of the area, in the source's byte order. A sub-grid whose parent is cut
// away becomes a top-level sub-grid. An area that overlaps no sub-grid (touching a border is no
// overlap) is refused before anything is written.
void extractArea(const std::string& source, const std::string& target, const Area& area);

}  // namespace terrix
