#include "graphics/canvas/object_refresh_bmp.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/y_up.h"

OBJECTREFRESHBMPGEN& OBJECTREFRESHBMPGEN::INIT(CANVASSTATE* owner) {
  _OOWNER = owner;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTREFRESHBMPGEN& OBJECTREFRESHBMPGEN::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  const gdi::HDC dc = SELECTDRAWDC(1);
  if (dc == nullptr) return *this;
  const int32_t w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
  const int32_t x = g._OORIGIN.X, y = g._OORIGIN.Y, t = g._NTOPSPACE;
  gdi::HDC mem = gdi::CreateCompatibleDC(dc);
  // y grows upward: logical y = 0 is the bitmap's bottom row; the drawing area fills the lower h
  // rows and the t rows above it hold the tool-bar band
  gdi::SetYUpMapping(mem, w, h, t);
  gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(dc, x + w, y + h + t);
  if (bmp == nullptr) {
    gdi::DeleteDC(mem);
    return *this;
  }
  g._PREFRESHMEMDC = mem;
  g._PREFRESHBMP = bmp;
  g._PREFRESHBMPOLD = gdi::SelectObject(mem, bmp);
  gdi::HBRUSH brush = gdi::CreateSolidBrush(g._NBACKGRCOLOR);
  gdi::HBRUSH old = gdi::SelectObject(mem, brush);
  const gdi::RECT r{x, y - 1, w, h};
  gdi::FillRect(mem, &r, brush);
  gdi::SelectObject(mem, old);
  gdi::DeleteObject(brush);
  return *this;
}

OBJECTREFRESHBMP& OBJECTREFRESHBMP::INIT(CANVASSTATE* owner, const BOUNDINGBOX& box) {
  _OOWNER = owner;
  _OBOX = box;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTREFRESHBMP& OBJECTREFRESHBMP::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const int32_t l = _OBOX.LEFT(), b = _OBOX.BOTTOM(), w = _OBOX.WIDTH(), h = _OBOX.HEIGHT();
  const gdi::HDC dc = SELECTDRAWDC(1);
  if (w > 0 && h > 0 && dc != nullptr && g._PREFRESHMEMDC != nullptr) {
    // A block at the y-up row b covers the rows b to b + h - 1: the box from its bottom edge.
    // The exposed box is restored whole, whatever clip the last drawing left on the window: the
    // backing bitmap holds what the window showed there. The window keeps its clip.
    const int saved = gdi::SaveDC(dc);
    gdi::SelectClipRgn(dc, nullptr);
    // A canvas of a size of its own on a window (a scroll window) keeps its top edge at the
    // window's top edge and counts its vertical offset downward from there: the window's top
    // row shows the canvas row at the offset.
    int64_t sy = int64_t(b) + g._NSCROLLOFFSY;
    if (!g._LSIZEFROMDEVICE && g._ODEVICE != nullptr && g._ODEVICE->_NDEVICETYP == 0)
      sy = int64_t(b) + g._NMAXHEIGHT - g._ODEVICE->CANVASAREA().HEIGHT() - g._NSCROLLOFFSY;
    gdi::BitBlt(dc, l, b, w, h, g._PREFRESHMEMDC, l + g._NSCROLLOFFSX,
                int(std::clamp<int64_t>(sy, INT32_MIN, INT32_MAX)), gdi::SRCCOPY);
    if (saved != 0) gdi::RestoreDC(dc, saved);
  }
  return *this;
}

OBJECTREFRESHHELD& OBJECTREFRESHHELD::INIT(CANVASSTATE* owner, std::vector<HELDBOX> boxes) {
  _OOWNER = owner;
  _ABOXES = std::move(boxes);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTREFRESHHELD& OBJECTREFRESHHELD::DRAW() {
  const gdi::HDC dc = SELECTDRAWDC(1);
  const gdi::HDC bitmap = _OOWNER->_PREFRESHMEMDC;
  if (dc == nullptr || bitmap == nullptr) return *this;
  // the window and the backing bitmap share their logical coordinates; a block at the y-up row
  // y0 covers the rows y0 to y0 + height - 1
  for (const HELDBOX& b : _ABOXES)
    gdi::BitBlt(dc, b.x0, b.y0, b.x1 - b.x0 + 1, b.y1 - b.y0 + 1, bitmap, b.x0, b.y0, gdi::SRCCOPY);
  return *this;
}

OBJECTDEVICEVALUES& OBJECTDEVICEVALUES::INIT(CANVASSTATE* owner) {
  _OOWNER = owner;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTDEVICEVALUES& OBJECTDEVICEVALUES::DRAW() {
  const gdi::HDC dc = SELECTDRAWDC(1);
  if (dc == nullptr) return *this;
  _OOWNER->_NPIXPROINCHX = uint32_t(gdi::GetDeviceCaps(dc, gdi::LOGPIXELSX));
  _OOWNER->_NPIXPROINCHY = uint32_t(gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY));
  return *this;
}
