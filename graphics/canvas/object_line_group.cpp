/*
 * Converts the point list to device steps once, then replays them on each pass. Vertices join into
 * one polyline through the current position, and segments are drawn on their own.
 */
#include "graphics/canvas/object_line_group.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTLINIENGROUP& OBJECTLINIENGROUP::INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX, USUAL shiftY) {
  STOREGROUP(owner, points, shiftX, shiftY);
  return *this;
}

std::vector<OBJECTLINIENGROUP::STEP> OBJECTLINIENGROUP::DEVICESTEPS() const {
  std::vector<STEP> steps;
  if (_OOWNER == nullptr) return steps;
  const CANVASSTATE& g = *_OOWNER;
  steps.reserve(_APOINTS.size());
  for (const USUAL& e : _APOINTS.items()) {
    STEP s;
    // An element whose start cannot be converted is dropped whole. For a segment, an end that
    // cannot be converted drops it too, so no element is half drawn.
    if (!DEVICEPOINTOF(g, e, _FSHIFTX, _FSHIFTY, s.a)) continue;
    const ARRAY v = e.asArray();
    if (v.size() >= 4) {
      if (!DEVICEPOINTOF(g, v[3], v[4], _FSHIFTX, _FSHIFTY, s.b)) continue;
      s.segment = true;
    }
    steps.push_back(s);
  }
  return steps;
}

OBJECTLINIENGROUP& OBJECTLINIENGROUP::DRAW() {
  const std::vector<STEP> steps = DEVICESTEPS();
  // An empty list, or one with no usable element, draws nothing; DEVICESTEPS also returns empty
  // when there is no owner, which guards the dereference below.
  if (steps.empty()) return *this;
  const CANVASSTATE& g = *_OOWNER;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const LINEPASS state(dc, g);
    bool started = false;  // a current position of this group exists
    for (const STEP& s : steps) {
      if (s.segment) {
        gdi::MoveToEx(dc, s.a.x, s.a.y, nullptr);
        gdi::LineTo(dc, s.b.x, s.b.y);
      } else if (!started) {
        gdi::MoveToEx(dc, s.a.x, s.a.y, nullptr);
      } else {
        gdi::LineTo(dc, s.a.x, s.a.y);
      }
      // A segment also sets started, and its LineTo leaves the current position at b. For {0,0},
      // {10,0,10,10}, {20,20} the pass moves to (0,0), draws (10,0)-(10,10), then draws from
      // (10,10) to (20,20).
      started = true;
    }
  });
  return *this;
}
