#pragma once
// Brushes: solid, hatched (8 x 8 tiles fixed to device (0, 0)), DIB patterns and the null brush.
#include <vector>

#include "platform/gdi/object.h"
#include "platform/gdi/raster.h"

namespace gdi {

class Brush : public Object {
 public:
  Brush() : Object(KIND::BRUSH) {}
  UINT style = BS_SOLID;
  COLORREF color = 0;  // solid colour, hatch colour
  int hatch = 0;
  int patternWidth = 0, patternHeight = 0;
  std::vector<uint32_t> pattern;  // tile rows top to bottom, 0x00RRGGBB
  std::vector<uint8_t> dib;       // the packed DIB the pattern came from (for GetObject)

  // The ink this brush paints with in a context with the given background.
  Ink ink(COLORREF bkColor, int bkMode) const;
};

// Rows of the six hatch tiles, top to bottom, bit 0x80 leftmost.
const uint8_t* HatchRows(int hatch);

HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
// A packed DIB: BITMAPINFOHEADER, colour table for up to 8 bits, then the rows (bottom-up for a
// positive height). 1, 4, 8, 24 and 32 bits per pixel; the tile may be any size.
HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

}  // namespace gdi
