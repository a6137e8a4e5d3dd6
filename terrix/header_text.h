// The readable protocols of a file's header and of its sub-grid headers, in German or English,
// lines separated by CR LF without a line end after the last line.
//
// Each sub-grid carries its four borders in east-positive degrees, each after the label
// "Begrenzung [Grad]: " / "border [degree]: ", in the order south, north, east (the larger
// longitude), west, then its spacing after "Breite [Grad]: " / "latitude [degree]: " and
// "Länge [Grad]: " / "longitude [degree]: " and its node count after "Gitterwerte: " /
// "grid values: ". Callers read these values back by their labels, so the labels appear nowhere
// else in the text and every value starts right after its label.
#pragma once

#include <string>

#include "terrix/error.h"
#include "terrix/ntv2_format.h"

namespace terrix {

std::string headerText(const GridStructure& grid, Language language);

// grid 0: all sub-grids, else the sub-grid of that number (from 1); throws for a number the file
// does not have.
std::string subGridHeaderText(const GridStructure& grid, int number, Language language);

}  // namespace terrix
