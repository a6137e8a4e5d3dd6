// The painting methods of whole areas: erasing the drawing area or a rectangle, the frame of the
// drawing area, and a rectangle of the backing bitmap put aside and painted back.
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_erase.h"
#include "graphics/canvas/object_frame_canvas.h"
#include "graphics/canvas/object_saved_area.h"
#include "platform/gdi/gdi.h"

GRAPHICS& GRAPHICS::PAINTERASECANVAS() {
  OBJECTERASECANVAS o;
  o.INIT(this);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTERASEAREA(double x, double y, double width, double height,
                                   USUAL anchor) {
  OBJECTERASEAREA o;
  o.INIT(this, x, y, width, height, anchor);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTFRAMECANVAS() {
  OBJECTFRAMECANVAS o;
  o.INIT(this);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSAVEDAREA(double x, double y, double width, double height,
                                   USUAL anchor) {
  if (_PSAVEMEMDC == nullptr) return *this;
  OBJECTSAVEDAREA o;
  o.INIT(this, x, y, width, height, anchor);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::SETSAVEAREA(double x, double y, double width, double height, USUAL anchor) {
  // only a screen window keeps a backing bitmap to take the area from
  if (_PREFRESHMEMDC == nullptr) return *this;
  if (_PSAVEMEMDC != nullptr) INTERNFREESAVEDBMP();
  int32_t px = DEVICEX(x), py = DEVICEY(y);
  const int32_t pw = EXTENTX(width), ph = EXTENTY(height);
  // A rectangle of no or negative size has no pixels to keep: nothing is saved, and a later
  // PAINTSAVEDAREA paints nothing.
  if (pw <= 0 || ph <= 0) return *this;
  if (anchor.isNumeric() && anchor.asLong() > 0) GETORIGINPOINT(px, py, pw, ph, anchor.asLong());
  gdi::HDC mem = gdi::CreateCompatibleDC(_PREFRESHMEMDC);
  if (mem == nullptr) return *this;
  gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(_PREFRESHMEMDC, pw, ph);
  if (bmp == nullptr) bmp = gdi::CreateBitmap(pw, ph, 1, 1, nullptr);
  if (bmp == nullptr) {  // too large to keep
    gdi::DeleteDC(mem);
    return *this;
  }
  _PSAVEMEMDC = mem;
  _PSAVEBMP = bmp;
  _PSAVEBMPOLD = gdi::SelectObject(mem, bmp);
  gdi::BitBlt(_PSAVEMEMDC, 0, 0, pw, ph, _PREFRESHMEMDC, px, py, gdi::SRCCOPY);
  return *this;
}
