#pragma once
// A test picture for scrolled views: every canvas pixel has a colour that encodes its column and
// its row counted from the top edge, so each window pixel tells which canvas pixel it shows; and
// a scroll window that paints it and counts its PAINTs.
#include <cstdint>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "graphics/windows/g_scroll_window.h"
#include "platform/gdi/gdi.h"

// The colour of the canvas pixel in column x, row y counted from the top edge.
inline uint32_t CODE(int x, int y) {
  const uint32_t v = uint32_t(x) << 10 | uint32_t(y);
  return gdi::RGB(uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v));
}

// Writes the coded picture into the backing bitmap (the window shows it through the copies).
class CODEDPICTURE : public OBJECTSHAPE {
 public:
  CODEDPICTURE& INIT(GRAPHICS* owner) {
    _OOWNER = owner;
    OBJECTSHAPE::INIT();
    return *this;
  }
  CODEDPICTURE& DRAW() override {
    const gdi::HDC dc = SELECTDRAWDC(2);
    const gdi::HBITMAP bitmap = _OOWNER->_PREFRESHBMP;
    if (dc == nullptr || bitmap == nullptr) return *this;
    const int w = _OOWNER->_ODIM.WIDTH, h = _OOWNER->_ODIM.HEIGHT;
    // rows from the top, pixels 0x00RRGGBB as a 32-bit DIB holds them
    std::vector<uint32_t> rows(size_t(w) * size_t(h));
    for (int row = 0; row < h; ++row)
      for (int x = 0; x < w; ++x) {
        const uint32_t c = CODE(x, row);
        rows[size_t(row) * w + x] = gdi::GetRValue(c) << 16 | gdi::GetGValue(c) << 8 | gdi::GetBValue(c);
      }
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = gdi::BI_RGB;
    gdi::SetDIBits(dc, bitmap, 0, gdi::UINT(h), rows.data(), &info, gdi::DIB_RGB_COLORS);
    return *this;
  }
};

class CODED : public GSCROLLWINDOW {
 public:
  using GSCROLLWINDOW::GSCROLLWINDOW;
  void PAINT() override {
    ++paints;
    CODEDPICTURE o;
    o.INIT(_OGRAPHICS);
    DRAWONSURFACE(*_OGRAPHICS, o);
  }
  int paints = 0;
};

