#include "graphics/canvas/object_saved_area.h"

#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"

OBJECTSAVEDAREA& OBJECTSAVEDAREA::INIT(CANVASSTATE* owner, double x, double y, double width,
                                       double height, USUAL anchor) {
  STOREAREA(owner, x, y, width, height, anchor);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSAVEDAREA& OBJECTSAVEDAREA::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  if (g._PSAVEMEMDC == nullptr) return *this;
  const auto [x, y, w, h] = DEVICEAREA();
  // A block of no or negative size has no saved pixels to show (a negative one would be the
  // saved pixels turned over); it is refused like the saving of one.
  if (w <= 0 || h <= 0) return *this;
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    gdi::BitBlt(dc, x, y, w, h, g._PSAVEMEMDC, 0, 0, gdi::SRCCOPY);
  }
  return *this;
}
