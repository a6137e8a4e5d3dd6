#pragma once
// Flood fill: the 4-connected area around a seed pixel, limited by the clip, painted with the
// brush, the background mode and the ROP2 code. FLOODFILLSURFACE fills the pixels of exactly the
// given colour and fails when the seed has another colour; FLOODFILLBORDER fills up to pixels of
// the given colour and fails when the seed has it. Both fail when the seed lies outside the clip.
#include "platform/gdi/types.h"

namespace gdi {

BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF color, UINT type);
BOOL FloodFill(HDC dc, int x, int y, COLORREF color);

}  // namespace gdi
