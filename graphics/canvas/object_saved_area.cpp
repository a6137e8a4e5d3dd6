#include "graphics/canvas/object_saved_area.h"

#include "graphics/canvas/graphics.h"
#include "platform/gdi/gdi.h"

OBJECTSAVEDAREA& OBJECTSAVEDAREA::INIT(GRAPHICS* owner, double x, double y, double width,
                                       double height, USUAL anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  _WANCHOR = anchor.isNumeric() ? uint16_t(anchor.asLong()) : 0;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSAVEDAREA& OBJECTSAVEDAREA::DRAW() {
  GRAPHICS& g = *_OOWNER;
  if (g._PSAVEMEMDC == nullptr) return *this;
  int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  const int32_t w = g.EXTENTX(_FWIDTH), h = g.EXTENTY(_FHEIGHT);
  // A block of no or negative size has no saved pixels to show (a negative one would be the
  // saved pixels turned over); it is refused like the saving of one.
  if (w <= 0 || h <= 0) return *this;
  if (_WANCHOR > 0) g.GETORIGINPOINT(x, y, w, h, _WANCHOR);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    gdi::BitBlt(dc, x, y, w, h, g._PSAVEMEMDC, 0, 0, gdi::SRCCOPY);
  }
  return *this;
}
