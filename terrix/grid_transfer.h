// Moving one sub-grid between binary grid files.
#pragma once

#include <string>

namespace terrix {

// Writes sub-grid `number` (from 1) of the source as a file of its own: the source's overview
// header with one sub-grid, PARENT "NONE", in the source's byte order.
void exportSubGrid(const std::string& source, const std::string& target, int number);

// Appends sub-grid `number` of the source to an existing binary target and returns its number
// there. Refused when the target already has a sub-grid of that name, when GS_TYPE, SYSTEM_F,
// SYSTEM_T or an ellipsoid axis differ, and when the sub-grid overlaps a top-level sub-grid of the
// target other than as its descendant lying inside it. The PARENT stays when the target has a
// sub-grid of that name, else it becomes "NONE". The target keeps its byte order.
int importSubGrid(const std::string& source, const std::string& target, int number);

}  // namespace terrix
