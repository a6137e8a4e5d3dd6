#pragma once
// The y-up mapping of the program's surfaces (windows, memory bitmaps, metafiles, the backing
// bitmap of a window): logical (0, 0) is the lower-left pixel of the drawing area and y counts
// upward, as the drawing code above expects of every surface it draws on.
#include "platform/gdi/types.h"

namespace gdi {

// Maps the context so that logical (x, y) is device (x, topBand + height - 1 - y): the drawing
// area of width x height pixels lies below a band of topBand rows (a tool bar's) at the top of
// the device. The context is left in MM_ANISOTROPIC with these origins and extents.
void SetYUpMapping(HDC dc, int width, int height, int topBand = 0);

}  // namespace gdi
