// The painting methods of area shapes, lines, points and Bezier curves.
#include <utility>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_bezier.h"
#include "graphics/canvas/object_ellipse.h"
#include "graphics/canvas/object_ellipse_part.h"
#include "graphics/canvas/object_filling.h"
#include "graphics/canvas/object_line.h"
#include "graphics/canvas/object_line_group.h"
#include "graphics/canvas/object_point.h"
#include "graphics/canvas/object_point_group.h"
#include "graphics/canvas/object_polygon.h"
#include "graphics/canvas/object_rectangle.h"
#include "graphics/canvas/object_rectangle_rounded.h"

namespace {

// The one pattern of a painting call: the object built with the canvas and the arguments,
// drawn by the surface, destroyed.
template <class OBJECT_T, class... ARGS>
GRAPHICS& paint(GRAPHICS& g, ARGS&&... args) {
  OBJECT_T o;
  // The arguments are forwarded in the order the method received them, after the canvas pointer.
  // Each object's INIT must therefore accept exactly that sequence.
  o.INIT(&g, std::forward<ARGS>(args)...);
  // The template makes no device check. A method that must skip a device type tests it before
  // calling paint, as PAINTFLOODFILL does.
  DRAWONSURFACE(g, o);
  return g;
}

// The kinds of OBJECTELLIPSEPART.
constexpr int CURVE = 0, SEGMENT = 1, SECTOR = 2;

}  // namespace

GRAPHICS& GRAPHICS::PAINTLINE(double x1, double y1, double x2, double y2) {
  return paint<OBJECTLINE>(*this, x1, y1, x2, y2);
}

GRAPHICS& GRAPHICS::PAINTLINEGROUP(const ARRAY& points, USUAL shiftX, USUAL shiftY) {
  // The points and both shifts go to OBJECTLINIENGROUP unchanged; no conversion happens here.
  return paint<OBJECTLINIENGROUP>(*this, points, shiftX, shiftY);
}

GRAPHICS& GRAPHICS::PAINTPOINT(double x, double y) { return paint<OBJECTPOINT>(*this, x, y); }

GRAPHICS& GRAPHICS::PAINTPOINTGROUP(const ARRAY& points, USUAL shiftX, USUAL shiftY) {
  return paint<OBJECTPOINTGROUP>(*this, points, shiftX, shiftY);
}

GRAPHICS& GRAPHICS::PAINTRECTANGLE(double x, double y, double width, double height, USUAL fill,
                                   USUAL anchor) {
  // The trailing 0 marks the four numbers as position and size. PAINTRECTANGLEALIGNED passes 1
  // with two corner points to the same object.
  return paint<OBJECTRECTANGLE>(*this, x, y, width, height, fill, anchor, USUAL(0));
}

GRAPHICS& GRAPHICS::PAINTRECTANGLEALIGNED(double x1, double y1, double x2, double y2, USUAL fill,
                                          USUAL anchor) {
  // Here x1, y1 and x2, y2 fill the same slots that the position and size fill in PAINTRECTANGLE.
  return paint<OBJECTRECTANGLE>(*this, x1, y1, x2, y2, fill, anchor, USUAL(1));
}

GRAPHICS& GRAPHICS::PAINTRECTANGLEROUNDED(double x, double y, double width, double height,
                                          double cornerWidth, double cornerHeight, USUAL fill,
                                          USUAL anchor) {
  return paint<OBJECTRECTANGLEROUNDED>(*this, x, y, width, height, cornerWidth, cornerHeight,
                                       fill, anchor);
}

GRAPHICS& GRAPHICS::PAINTELLIPSE(double x, double y, double radiusX, double radiusY, USUAL fill,
                                 USUAL anchor) {
  // The radii are passed on as given, with the fill and anchor after them.
  return paint<OBJECTELLIPSE>(*this, x, y, radiusX, radiusY, fill, anchor);
}

GRAPHICS& GRAPHICS::PAINTELLIPSECURVE(double x, double y, double radiusX, double radiusY,
                                      double startAngle, double endAngle, USUAL anchor) {
  // The curve method has no fill parameter, so 0 fills the fill slot after the kind CURVE.
  return paint<OBJECTELLIPSEPART>(*this, x, y, radiusX, radiusY, startAngle, endAngle,
                                  USUAL(CURVE), USUAL(0), anchor);
}

GRAPHICS& GRAPHICS::PAINTELLIPSESEGMENT(double x, double y, double radiusX, double radiusY,
                                        double startAngle, double endAngle, USUAL fill,
                                        USUAL anchor) {
  // The segment and sector methods differ only in the kind, SEGMENT here and SECTOR below. Both
  // pass the caller's fill.
  return paint<OBJECTELLIPSEPART>(*this, x, y, radiusX, radiusY, startAngle, endAngle,
                                  USUAL(SEGMENT), fill, anchor);
}

GRAPHICS& GRAPHICS::PAINTELLIPSESECTOR(double x, double y, double radiusX, double radiusY,
                                       double startAngle, double endAngle, USUAL fill,
                                       USUAL anchor) {
  return paint<OBJECTELLIPSEPART>(*this, x, y, radiusX, radiusY, startAngle, endAngle,
                                  USUAL(SECTOR), fill, anchor);
}

GRAPHICS& GRAPHICS::PAINTPOLYGON(const ARRAY& points, USUAL fill) {
  // The points array and the fill go to the polygon object as received.
  return paint<OBJECTPOLYGON>(*this, points, fill);
}

GRAPHICS& GRAPHICS::PAINTFLOODFILL(double x, double y) {
  // Device type 1 skips flood filling before any object is built, and the canvas is returned
  // unchanged.
  if (GETDEVICETYPE() == 1) return *this;
  return paint<OBJECTFILLING>(*this, x, y);
}

GRAPHICS& GRAPHICS::PAINTBEZIER(const ARRAY& points, USUAL smooth, USUAL fill) {
  // The smooth and fill values are passed on, in that order, after the points.
  return paint<OBJECTBEZIER>(*this, points, smooth, fill);
}
