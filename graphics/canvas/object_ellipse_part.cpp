#include "graphics/canvas/object_ellipse_part.h"

#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/object_ellipse.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

namespace {

// The point 1000 pixels from the centre in the direction of an angle (clockwise from the top):
// only its direction counts for the platform.
gdi::POINT radialPoint(const ELLIPSEBOX& b, double degrees) {
  const double r = degrees / (180.0 / GPI);
  const double cx = double(b.x) + double(b.w) / 2.0, cy = double(b.y) + double(b.h) / 2.0;
  gdi::POINT p;
  p.x = whole(cx + whole(1000.0 * std::sin(r)));
  p.y = whole(cy + whole(1000.0 * std::cos(r)));
  return p;
}

}  // namespace

OBJECTELLIPSEPART& OBJECTELLIPSEPART::INIT(CANVASSTATE* owner, double x, double y, double radiusX,
                                           double radiusY, double startAngle, double endAngle,
                                           USUAL kind, USUAL fill, USUAL anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FRADIUSX = radiusX;
  _FRADIUSY = radiusY;
  _FSTART = startAngle;
  _FEND = endAngle;
  _WKIND = uint16_t(CODEOF(kind, 2));
  _WFILL = uint16_t(CODEOF(fill, 0));
  _WANCHOR = uint16_t(CODEOF(anchor, 10));
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTELLIPSEPART& OBJECTELLIPSEPART::DRAW() {
  if (_OOWNER == nullptr) return *this;
  CANVASSTATE& g = *_OOWNER;
  const ELLIPSEBOX b = ELLIPSEBOXOF(g, _FX, _FY, _FRADIUSX, _FRADIUSY, _WANCHOR);
  const gdi::POINT s = radialPoint(b, _FSTART), e = radialPoint(b, _FEND);
  const int r = DEVICESUM(b.x + b.w), t = DEVICESUM(b.y + b.h);
  const FILLRULE rule = FILLRULEOF(g, _WFILL == 1, true);
  if (!rule.filled) _WFILL = 0;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule);
    // The platform runs counterclockwise on the screen from its first radial point to its second:
    // from the end angle back to the start angle, which is clockwise from start to end.
    if (_WKIND == 0) {
      gdi::Arc(dc, b.x, b.y, r, t, e.x, e.y, s.x, s.y);
    } else if (_WKIND == 2) {
      gdi::Pie(dc, b.x, b.y, r, t, e.x, e.y, s.x, s.y);
    } else {
      gdi::Chord(dc, b.x, b.y, r, t, e.x, e.y, s.x, s.y);
    }
  });
  return *this;
}
