/*
 * Draws a closed polygon. DEVICEPOINTS converts the listed points once, with no shift. DRAW hands
 * them to Polygon in every pass, with AREAPASS setting the pen and brush from the fill rule.
 * DESTROY empties the point list after the base teardown.
 */
#include "graphics/canvas/object_polygon.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTPOLYGON& OBJECTPOLYGON::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL fill) {
  _OOWNER = owner;
  _APOINTS = points;
  _WFILL = uint16_t(CODEOF(fill, 0));
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTPOLYGON& OBJECTPOLYGON::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _APOINTS = ARRAY();
  return *this;
}

std::vector<gdi::POINT> OBJECTPOLYGON::DEVICEPOINTS() const {
  std::vector<gdi::POINT> pts;
  if (_OOWNER == nullptr) return pts;
  // One extra slot leaves room for the closing point.
  pts.reserve(_APOINTS.size() + 1);
  for (const USUAL& e : _APOINTS.items()) {
    gdi::POINT p;
    if (DEVICEPOINTOF(*_OOWNER, e, 0.0, 0.0, p)) pts.push_back(p);
  }
  // Closing example: points A, B, C become A, B, C, A. A list already ending in A stays as it is,
  // and a single point stays a single point.
  if (!pts.empty() && !(pts.back() == pts.front())) pts.push_back(pts.front());
  return pts;
}

OBJECTPOLYGON& OBJECTPOLYGON::DRAW() {
  const std::vector<gdi::POINT> pts = DEVICEPOINTS();
  if (pts.empty()) return *this;
  const CANVASSTATE& g = *_OOWNER;
  const FILLRULE rule = FILLRULEOF(g, _WFILL == 1, false);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule);
    gdi::Polygon(dc, pts.data(), int(pts.size()));
  });
  return *this;
}
