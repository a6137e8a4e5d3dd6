// The painting methods of markers and splines.
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_marker.h"
#include "graphics/canvas/object_marker_group.h"
#include "graphics/canvas/object_spline.h"

// Builds the marker object with the canvas and the point, hands it to DRAWONSURFACE and returns
// the canvas so calls can be chained.
GRAPHICS& GRAPHICS::PAINTMARKER(double x, double y) {
  OBJECTMARKER o;
  o.INIT(this, x, y);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTMARKERGROUP(const ARRAY& points, USUAL shiftX, USUAL shiftY) {
  OBJECTMARKERGROUP o;
  // shiftX and shiftY reach the object as USUAL values, unconverted.
  o.INIT(this, points, shiftX, shiftY);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSPLINE(const ARRAY& points, USUAL smoothing) {
  OBJECTSPLINE o;
  o.INIT(this, points, smoothing);
  DRAWONSURFACE(*this, o);
  return *this;
}
