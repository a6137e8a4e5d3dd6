/*
 * Draws a rectangle with rounded corners. DRAW anchors the reference point, converts the position,
 * size and corner ellipse to device values, and calls RoundRect in each pass under AREAPASS.
 */
#include "graphics/canvas/object_rectangle_rounded.h"

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTRECTANGLEROUNDED& OBJECTRECTANGLEROUNDED::INIT(CANVASSTATE* owner, double x, double y,
                                                     double width, double height,
                                                     double cornerWidth, double cornerHeight,
                                                     USUAL fill, USUAL anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  _FCORNERWIDTH = cornerWidth;
  _FCORNERHEIGHT = cornerHeight;
  _WFILL = uint16_t(CODEOF(fill, 0));
  _WANCHOR = uint16_t(CODEOF(anchor, 0));
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTRECTANGLEROUNDED& OBJECTRECTANGLEROUNDED::DRAW() {
  if (_OOWNER == nullptr) return *this;
  CANVASSTATE& g = *_OOWNER;
  // the anchored point replaces the given one
  if (_WANCHOR > 0) g.GETORIGINPOINT(_FX, _FY, _FWIDTH, _FHEIGHT, _WANCHOR);
  const int64_t x = g.DEVICEX(_FX), y = g.DEVICEY(_FY);
  const int64_t w = g.EXTENTX(_FWIDTH), h = g.EXTENTY(_FHEIGHT);
  const int32_t cw = g.EXTENTX(_FCORNERWIDTH), ch = g.EXTENTY(_FCORNERHEIGHT);
  const FILLRULE rule = FILLRULEOF(g, _WFILL == 1, true);
  // When the rule gives no fill, _WFILL is set to 0, so the object shows as unfilled afterwards.
  if (!rule.filled) _WFILL = 0;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule);
    // As with the plain rectangle, one more column on the right and one more row below are added.
    // Example: x = 10, w = 5, y = 20, h = 4 gives RoundRect the values 10, 19, 16, 24. That covers
    // columns 10 to 15 and rows 20 to 24.
    gdi::RoundRect(dc, DEVICESUM(x), DEVICESUM(y - 1), DEVICESUM(x + w + 1), DEVICESUM(y + h),
                   cw, ch);
  });
  return *this;
}
