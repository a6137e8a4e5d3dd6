/*
 * Sets one pixel at a world point in the line colour. DRAW converts the point once, then sets it
 * in every context EACHPASS gives, after PIXELPASS prepares that context.
 */
#include "graphics/canvas/object_point.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTPOINT& OBJECTPOINT::INIT(CANVASSTATE* owner, double x, double y) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTPOINT& OBJECTPOINT::DRAW() {
  if (_OOWNER == nullptr) return *this;
  const CANVASSTATE& g = *_OOWNER;
  const int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const PIXELPASS state(dc, g);
    gdi::SetPixelV(dc, x, y, g._NLINECOLOR);
  });
  return *this;
}
