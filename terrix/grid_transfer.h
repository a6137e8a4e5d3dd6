// Moving one sub-grid between binary grid files.
#pragma once

#include <string>

#include "terrix/ntv2_format.h"

namespace terrix {

// The parent an imported sub-grid takes in the target: the index of the deepest sub-grid that it
// lies wholly inside, level by level from the top, or -1 when it lies clear of every top-level
// sub-grid. Refused, with the rule that fails, when it overlaps a sub-grid of a level without
// lying wholly inside it, when it lies inside two overlapping sub-grids of one level, and when its
// borders are not on lattice lines of the parent.
int importedParent(const GridStructure& target, const SubGridHeader& imported);

// Writes sub-grid `number` (from 1) of the source as a file of its own: the source's overview
// header with one sub-grid, PARENT "NONE", in the source's byte order.
void exportSubGrid(const std::string& source, const std::string& target, int number);

// Appends sub-grid `number` of the source to an existing binary target and returns its number
// there; the source is not changed. Where the sub-grid goes is decided by the target alone (the
// PARENT it had in the source names a sub-grid of another file): wholly inside a sub-grid of the
// target it becomes a child of the deepest such sub-grid (importedParent), clear of every
// top-level sub-grid it stands at the top level with PARENT "NONE". Refused when the target
// already has a sub-grid of that name, when GS_TYPE, SYSTEM_F, SYSTEM_T or an ellipsoid axis
// differ, and when importedParent refuses the place. The target keeps its byte order.
int importSubGrid(const std::string& source, const std::string& target, int number);

}  // namespace terrix
