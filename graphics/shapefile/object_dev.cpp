/*
 * Draws polygons, polygon groups, polylines and polyline groups from device point blocks that the
 * caller owns. STORE keeps the owner and the blocks, and each DRAW checks them and makes one
 * platform call per drawing pass through EACHPASS. An AREAPASS or LINEPASS is built inside the
 * lambda, so it lasts just for that one call on that context.
 */
#include "graphics/shapefile/object_dev.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

namespace {

// The fill of a device polygon: the canvas's area-shape rule, 160 drawing the outline only.
FILLRULE devFill(const CANVASSTATE& g, uint16_t fill) { return FILLRULEOF(g, fill == 1, true); }

}  // namespace

void OBJECTDEVPOINTS::STORE(CANVASSTATE* owner, const gdi::POINT* points, int32_t count,
                            uint16_t fill) {
  _OOWNER = owner;
  _PPOINTS = points;
  _NPOINTS = count;
  _WFILL = fill;
  // The base INIT runs only after every field is stored.
  OBJECTSHAPE::INIT();
}

OBJECTDEVPOINTS& OBJECTDEVPOINTS::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _PPOINTS = nullptr;
  return *this;
}

OBJECTPOLYGONDEV& OBJECTPOLYGONDEV::DRAW() {
  // Fewer than two points, or no owner or block, draws nothing.
  if (_OOWNER == nullptr || _PPOINTS == nullptr || _NPOINTS < 2) return *this;
  // The rule is worked out once, before the passes; only a fill value of 1 changes it.
  const FILLRULE rule = devFill(*_OOWNER, _WFILL);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, *_OOWNER, rule);
    gdi::Polygon(dc, _PPOINTS, _NPOINTS);
  });
  return *this;
}

OBJECTPOLYGONGROUPDEV& OBJECTPOLYGONGROUPDEV::DRAW() {
  if (_OOWNER == nullptr || _PPOINTS == nullptr || _PCOUNTS == nullptr || _NPOLYS < 1)
    return *this;
  const FILLRULE rule = devFill(*_OOWNER, _WFILL);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, *_OOWNER, rule);
    gdi::PolyPolygon(dc, _PPOINTS, _PCOUNTS, _NPOLYS);
  });
  return *this;
}

// Lines take no fill rule, so _WFILL has no effect here.
OBJECTLINEDEV& OBJECTLINEDEV::DRAW() {
  if (_OOWNER == nullptr || _PPOINTS == nullptr || _NPOINTS < 2) return *this;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const LINEPASS state(dc, *_OOWNER);
    gdi::Polyline(dc, _PPOINTS, _NPOINTS);
  });
  return *this;
}

OBJECTLINEGROUPDEV& OBJECTLINEGROUPDEV::DRAW() {
  if (_OOWNER == nullptr || _PPOINTS == nullptr || _PCOUNTS == nullptr || _NPOLYS < 1)
    return *this;
  EACHPASS(*this, [&](gdi::HDC dc) {
    const LINEPASS state(dc, *_OOWNER);
    gdi::PolyPolyline(dc, _PPOINTS, _PCOUNTS, _NPOLYS);
  });
  return *this;
}
