#include "graphics/canvas/object_erase.h"

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"

void FILLSOLIDRECT(gdi::HDC dc, const gdi::RECT& rect, uint32_t colour) {
  const gdi::HBRUSH brush = gdi::CreateSolidBrush(colour);
  const gdi::HBRUSH old = gdi::SelectObject(dc, brush);
  gdi::FillRect(dc, &rect, brush);
  if (old != nullptr) gdi::SelectObject(dc, old);
  gdi::DeleteObject(brush);
}

gdi::RECT CANVASRECT(const CANVASSTATE& g) {
  const int64_t x = g._OORIGIN.X, y = int64_t(g._OORIGIN.Y) - 1;
  return gdi::RECT{DEVICESUM(x), DEVICESUM(y), DEVICESUM(x + g._ODIM.WIDTH),
                   DEVICESUM(y + g._ODIM.HEIGHT)};
}

OBJECTERASECANVAS& OBJECTERASECANVAS::INIT(CANVASSTATE* owner) {
  _OOWNER = owner;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTERASECANVAS& OBJECTERASECANVAS::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const gdi::RECT r = CANVASRECT(g);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    FILLSOLIDRECT(dc, r, g._NBACKGRCOLOR);
  }
  return *this;
}

OBJECTERASEAREA& OBJECTERASEAREA::INIT(CANVASSTATE* owner, double x, double y, double width,
                                       double height, USUAL anchor) {
  STOREAREA(owner, x, y, width, height, anchor);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTERASEAREA& OBJECTERASEAREA::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const auto [x, y, w, h] = DEVICEAREA();
  // The rectangle ends one short of the size on both axes and the fill leaves out its right
  // column and lowest row besides: a 10 x 10 area fills 9 x 9 pixels, from the row above y.
  // Callers' pictures are laid out on exactly that.
  const gdi::RECT r{x, y, DEVICESUM(int64_t(x) + w - 1), DEVICESUM(int64_t(y) + h - 1)};
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    FILLSOLIDRECT(dc, r, g._NBACKGRCOLOR);
  }
  return *this;
}
