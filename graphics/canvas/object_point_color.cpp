/*
 * Reads the colour of the pixel at a world point. For device type 0 it uses the context of pass 2,
 * otherwise pass 1. _NCOLOR stays as it was when there is no context.
 */
#include "graphics/canvas/object_point_color.h"

#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/shapes.h"

OBJECTPOINTCOLOR& OBJECTPOINTCOLOR::INIT(CANVASSTATE* owner, double x, double y) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTPOINTCOLOR& OBJECTPOINTCOLOR::DRAW() {
  const CANVASSTATE& g = *_OOWNER;
  const int32_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  const gdi::HDC dc = SELECTDRAWDC(g.GETDEVICETYPE() == 0 ? 2 : 1);
  if (dc != nullptr) _NCOLOR = gdi::GetPixel(dc, x, y);
  return *this;
}
