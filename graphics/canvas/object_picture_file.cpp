/*
 * Prepares a canvas area for saving as a picture. SOURCEAREA picks the context to read and cuts
 * the area to the canvas. COPYAREA then copies the area into a new memory bitmap. COPY's
 * destructor restores the selections and frees the context and bitmap; it also runs when COPYAREA
 * fails partway, freeing whatever was made.
 */
#include "graphics/canvas/object_picture_file.h"

#include <algorithm>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"

OBJECTPICTUREFILE& OBJECTPICTUREFILE::INIT(CANVASSTATE* canvas, double x, double y, double width,
                                           double height, const std::string& file,
                                           const USUAL& anchor) {
  STOREAREA(canvas, x, y, width, height, anchor);
  _CFILENAME = file;
  OBJECTSHAPE::INIT();
  return *this;
}

bool OBJECTPICTUREFILE::SOURCEAREA(AREA& a) const {
  if (_OOWNER == nullptr || _OOWNER->_ODEVICE == nullptr) return false;
  CANVASSTATE& g = *_OOWNER;
  const int32_t type = g._ODEVICE->_NDEVICETYP;
  if (type == 3) return false;
  // Device type 0 reads the context of pass 2; every other type reads the context of pass 1.
  a.source = SELECTDRAWDC(type == 0 ? 2 : 1);
  if (a.source == nullptr) return false;
  // A zero width or height takes the whole canvas from its origin.
  if (_FWIDTH == 0.0 || _FHEIGHT == 0.0) {
    a.x = g._OORIGIN.X;
    a.y = g._OORIGIN.Y;
    a.width = g._ODIM.WIDTH;
    a.height = g._ODIM.HEIGHT;
  } else {
    const DEVICEBOX b = DEVICEAREA();
    a.x = b.x;
    a.y = b.y;
    a.width = b.w;
    a.height = b.h;
  }
  const int32_t w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
  if (w <= 0 || h <= 0) return false;
  // Example on a 100 by 50 canvas: an area at x = 90 with width 30 becomes x = 90 with width 10.
  // An x of -5 becomes 0. The width and height never drop below 1.
  a.x = std::max(0, std::min(a.x, w - 1));
  a.y = std::max(0, std::min(a.y, h - 1));
  a.width = std::max(1, std::min(a.width, w - a.x));
  a.height = std::max(1, std::min(a.height, h - a.y));
  return true;
}

OBJECTPICTUREFILE::COPY::~COPY() {
  if (dc == nullptr) return;
  // The palette and the bitmap go back before the context is deleted, so the bitmap is no longer
  // selected when it is deleted.
  if (oldPalette != nullptr)
    gdi::SelectPalette(dc, static_cast<gdi::HPALETTE>(oldPalette), gdi::FALSE);
  if (old != nullptr) gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(bitmap);
}

bool OBJECTPICTUREFILE::COPYAREA(const AREA& a, bool upright, COPY& c) {
  c.dc = gdi::CreateCompatibleDC(a.source);
  c.bitmap = gdi::CreateCompatibleBitmap(a.source, a.width, a.height);
  if (c.dc == nullptr || c.bitmap == nullptr) return false;
  c.old = gdi::SelectObject(c.dc, c.bitmap);
  if (c.old == nullptr) return false;
  c.oldPalette = gdi::SelectPalette(
      c.dc, static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)), gdi::FALSE);
  gdi::RealizePalette(c.dc);
  // In the canvas's bottom-up contexts a block given at logical y covers the rows y to
  // y + height - 1: the area whose lowest row is y is the block at y.
  if (!upright)
    return gdi::BitBlt(c.dc, 0, 0, a.width, a.height, a.source, a.x, a.y, gdi::SRCCOPY);
  // Upright copying goes row by row: source row a.y + i lands in memory row height - 1 - i. For a
  // height of 3, source rows y, y+1 and y+2 go to rows 2, 1 and 0.
  for (int32_t i = 0; i < a.height; ++i)
    if (!gdi::BitBlt(c.dc, 0, a.height - 1 - i, a.width, 1, a.source, a.x, a.y + i,
                     gdi::SRCCOPY))
      return false;
  return true;
}
