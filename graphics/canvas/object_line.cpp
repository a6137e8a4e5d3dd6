/*
 * Converts both end points to device pixels once and draws the line on each pass's context while a
 * LINEPASS for that context and canvas is alive.
 */
#include "graphics/canvas/object_line.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTLINE& OBJECTLINE::INIT(CANVASSTATE* owner, double x1, double y1, double x2, double y2) {
  _OOWNER = owner;
  _FX1 = x1;
  _FY1 = y1;
  _FX2 = x2;
  _FY2 = y2;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTLINE& OBJECTLINE::DRAW() {
  // An object without an owner draws nothing.
  if (_OOWNER == nullptr) return *this;
  const CANVASSTATE& g = *_OOWNER;
  const int32_t x1 = g.DEVICEX(_FX1), y1 = g.DEVICEY(_FY1);
  const int32_t x2 = g.DEVICEX(_FX2), y2 = g.DEVICEY(_FY2);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const LINEPASS state(dc, g);
    gdi::MoveToEx(dc, x1, y1, nullptr);
    gdi::LineTo(dc, x2, y2);
  });
  return *this;
}
