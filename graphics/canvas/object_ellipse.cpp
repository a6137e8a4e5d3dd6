/*
 * Builds the ellipse's device box and draws it. ELLIPSEBOXOF is shared with the ellipse parts;
 * DRAW applies the fill rule on each pass.
 */
#include "graphics/canvas/object_ellipse.h"

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

ELLIPSEBOX ELLIPSEBOXOF(CANVASSTATE& g, double x, double y, double radiusX, double radiusY,
                        uint32_t anchor) {
  ELLIPSEBOX b;
  // Sizes are held in 64 bits. For example, a radius that maps to 10 pixels gives a width of 20.
  b.w = 2 * int64_t(g.EXTENTX(radiusX));
  b.h = 2 * int64_t(g.EXTENTY(radiusY));
  b.x = g.DEVICEX(x);
  b.y = g.DEVICEY(y);
  // The anchor moves the reference point, which by default is the centre (anchor 10), so that x
  // and y become the box's corner.
  if (anchor > 0) g.GETORIGINPOINT(b.x, b.y, double(b.w), double(b.h), anchor);
  return b;
}

OBJECTELLIPSE& OBJECTELLIPSE::INIT(CANVASSTATE* owner, double x, double y, double radiusX,
                                   double radiusY, USUAL fill, USUAL anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FRADIUSX = radiusX;
  _FRADIUSY = radiusY;
  _NFILL = uint32_t(CODEOF(fill, 0));
  _NANCHOR = uint32_t(CODEOF(anchor, 10));
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTELLIPSE& OBJECTELLIPSE::DRAW() {
  if (_OOWNER == nullptr) return *this;
  CANVASSTATE& g = *_OOWNER;
  const ELLIPSEBOX b = ELLIPSEBOXOF(g, _FX, _FY, _FRADIUSX, _FRADIUSY, _NANCHOR);
  const FILLRULE rule = FILLRULEOF(g, _NFILL == 1, true);
  if (!rule.filled) _NFILL = 0;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule);
    // The far corner is summed in 64 bits and passed through DEVICESUM before it reaches the
    // platform.
    gdi::Ellipse(dc, b.x, b.y, DEVICESUM(b.x + b.w), DEVICESUM(b.y + b.h));
  });
  return *this;
}
