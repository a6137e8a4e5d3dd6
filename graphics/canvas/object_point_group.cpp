/*
 * Sets one pixel per listed point. DEVICEDOTS resolves each position and its running colour once,
 * and DRAW sets them all in each context EACHPASS gives.
 */
#include "graphics/canvas/object_point_group.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTPOINTGROUP& OBJECTPOINTGROUP::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX, USUAL shiftY) {
  STOREGROUP(owner, points, shiftX, shiftY);
  return *this;
}

std::vector<OBJECTPOINTGROUP::DOT> OBJECTPOINTGROUP::DEVICEDOTS() const {
  std::vector<DOT> dots;
  if (_OOWNER == nullptr) return dots;
  const CANVASSTATE& g = *_OOWNER;
  dots.reserve(_APOINTS.size());
  uint32_t colour = g._NLINECOLOR;
  for (const USUAL& e : _APOINTS.items()) {
    const ARRAY v = e.asArray();
    // The colour in a third value is taken before the position is checked, so an element that is
    // passed over still colours the points after it. The colour carries on until another element
    // brings one.
    if (v.size() > 2) {
      uint32_t c;
      if (g.COLORARGUMENT(v[3], c)) colour = c;
    }
    DOT d;
    if (!DEVICEPOINTOF(g, e, _FSHIFTX, _FSHIFTY, d.p)) continue;
    d.colour = colour;
    dots.push_back(d);
  }
  return dots;
}

OBJECTPOINTGROUP& OBJECTPOINTGROUP::DRAW() {
  const std::vector<DOT> dots = DEVICEDOTS();
  if (dots.empty()) return *this;
  const CANVASSTATE& g = *_OOWNER;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const PIXELPASS state(dc, g);
    for (const DOT& d : dots) gdi::SetPixelV(dc, d.p.x, d.p.y, d.colour);
  });
  return *this;
}
