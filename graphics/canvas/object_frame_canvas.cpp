/*
 * Outlines the whole drawing area on each pass's context. The pen is made from the canvas's line
 * pattern, width and colour, and the stock hollow brush leaves the inside untouched.
 */
#include "graphics/canvas/object_frame_canvas.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/object_erase.h"
#include "platform/gdi/gdi.h"

OBJECTFRAMECANVAS& OBJECTFRAMECANVAS::INIT(CANVASSTATE* owner) {
  _OOWNER = owner;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTFRAMECANVAS& OBJECTFRAMECANVAS::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  // the rectangle of the erased area: the outline runs along the area's outermost pixels
  const gdi::RECT r = CANVASRECT(g);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    const gdi::HBRUSH oldBrush =
        gdi::SelectObject(dc, gdi::HBRUSH(gdi::GetStockObject(gdi::NULL_BRUSH)));
    // The pen is made anew in each pass. It is deleted only after the old pen is selected back,
    // because a pen the context still holds must not be deleted.
    const gdi::HPEN pen = gdi::CreatePen(g._NLINEPATTERN, g._NLINEWIDTH, g._NLINECOLOR);
    const gdi::HPEN oldPen = gdi::SelectObject(dc, pen);
    // A transparent background keeps the gaps of a dashed or dotted pattern from being filled.
    const int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::Rectangle(dc, r.left, r.top, r.right, r.bottom);
    gdi::SetBkMode(dc, oldMode);
    if (oldPen != nullptr) gdi::SelectObject(dc, oldPen);
    gdi::DeleteObject(pen);
    if (oldBrush != nullptr) gdi::SelectObject(dc, oldBrush);
  }
  return *this;
}
