#pragma once
// Bitmaps: the images device contexts draw into. Every bitmap keeps 32-bit pixels 0x00RRGGBB,
// rows top to bottom; its nominal depth is what GetObject reports.
#include <vector>

#include "platform/gdi/object.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/raster.h"

namespace gdi {

class Bitmap : public Object {
 public:
  Bitmap(int w, int h, WORD bits);
  const int width;
  const int height;
  const WORD bitsPixel;
  std::vector<uint32_t> pixels;
  const DC* selectedIn = nullptr;  // a bitmap is selected into at most one context
  // The colour table of a DIB section of 1 to 8 bits (0x00RRGGBB); its pixels hold table
  // colours only. Empty for every other bitmap.
  std::vector<uint32_t> colors;

  Target target() { return Target{pixels.data(), width, height}; }
};

// The largest bitmap the layer makes, in pixels (a printer page at 600 dpi fits).
constexpr long long MAX_BITMAP_PIXELS = 1LL << 26;

// The one-pixel bitmap every memory context starts with (a stock object).
HBITMAP DefaultBitmap();

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// planes must be 1; bits 1, 4, 8, 16, 24 or 32. Initial bits are taken only for 32-bit bitmaps
// (rows of 0x00RRGGBB, top to bottom); other depths start black.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);

}  // namespace gdi
