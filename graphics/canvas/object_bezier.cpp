/*
 * Implements the Bezier chain. INIT stores the owner, the world points and the smooth and fill
 * flags. DEVICEPOINTS turns the points into device points, trims them to whole segments and
 * applies smoothing. DRAW uses those points on every pass, either as a plain curve or as a filled
 * path.
 */
#include "graphics/canvas/object_bezier.h"

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTBEZIER& OBJECTBEZIER::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL smooth,
                                 USUAL fill) {
  _OOWNER = owner;
  _APOINTS = points;
  _LSMOOTH = smooth.isLogic() && smooth.asLogic();
  _WFILL = uint16_t(CODEOF(fill, 0));
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTBEZIER& OBJECTBEZIER::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _APOINTS = ARRAY();
  return *this;
}

std::vector<gdi::POINT> OBJECTBEZIER::DEVICEPOINTS() const {
  std::vector<gdi::POINT> pts;
  if (_OOWNER == nullptr) return pts;
  pts.reserve(_APOINTS.size());
  for (const USUAL& e : _APOINTS.items()) {
    gdi::POINT p;
    if (DEVICEPOINTOF(*_OOWNER, e, 0.0, 0.0, p)) pts.push_back(p);
  }
  if (pts.size() < 4) return {};
  // Keeps 3k + 1 points. For example, 9 points give (9 - 1) % 3 = 2 extra, so 7 points remain,
  // which is two segments.
  pts.resize(pts.size() - (pts.size() - 1) % 3);  // ends with a whole segment
  if (_LSMOOTH) {
    // P[i + 2] = 2 P[i + 1] - P[i] for i = 3, 6, ... (1-based): the second control point of a
    // segment, its end point and the first control point of the next segment on one line
    auto mirror = [](const gdi::POINT& about, const gdi::POINT& p) {
      return gdi::POINT{DEVICESUM(2 * int64_t(about.x) - p.x),
                        DEVICESUM(2 * int64_t(about.y) - p.y)};
    };
    const std::size_t n = pts.size();
    // Only inner joints are changed. With 7 points, i = 3 sets pts[4] from pts[3] and pts[2], and
    // the loop stops at i = 6 because 6 + 3 exceeds 7.
    for (std::size_t i = 3; i + 3 <= n; i += 3) pts[i + 1] = mirror(pts[i], pts[i - 1]);
    // A closed chain also mirrors its first control point about the start, using the
    // second-to-last point.
    if (pts[n - 1] == pts[0]) pts[1] = mirror(pts[0], pts[n - 2]);
  }
  return pts;
}

OBJECTBEZIER& OBJECTBEZIER::DRAW() {
  const std::vector<gdi::POINT> pts = DEVICEPOINTS();
  if (pts.empty()) return *this;
  const CANVASSTATE& g = *_OOWNER;
  const FILLRULE rule = FILLRULEOF(g, _WFILL == 1, true);
  // When the rule does not fill, the stored fill flag is reset to 0.
  if (!rule.filled) _WFILL = 0;
  const auto n = gdi::DWORD(pts.size());
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule);
    if (!rule.filled) {
      gdi::PolyBezier(dc, pts.data(), n);
    } else {
      // Building a path lets StrokeAndFillPath close an open chain with a straight line before
      // filling it.
      gdi::BeginPath(dc);
      gdi::PolyBezier(dc, pts.data(), n);
      gdi::EndPath(dc);
      gdi::StrokeAndFillPath(dc);
    }
  });
  return *this;
}
