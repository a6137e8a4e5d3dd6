#pragma once
// Curve geometry in device pixels: ellipses inscribed in half-open boxes (as GDI's pixel rings
// or as polygons within about a third of a pixel of the curve), their arcs, rounded rectangles
// and cubic Bezier curves.
#include <vector>

#include "platform/gdi/raster.h"

namespace gdi {

// The ellipse of a box [left, right) x [top, bottom): it touches the outer pixel columns and rows
// of the box. inset moves the curve inwards (a wide inside-frame pen).
struct EllipseGeometry {
  double cx = 0, cy = 0, rx = 0, ry = 0;
  static EllipseGeometry ofBox(const RECT& box, double inset = 0);
  // The angle (counterclockwise on the screen, from the +x axis) of the point where the ray from
  // the centre through (x, y) meets the ellipse.
  double angleOf(double x, double y) const;
  PointD at(double angle) const;
};

// Vertices of the whole ellipse, counterclockwise on the screen, starting at angle 0.
Contour EllipseContour(const EllipseGeometry& e);
// Vertices of the arc from angle a0 counterclockwise to a1 (a1 == a0: the whole ellipse), both
// end points included.
Contour ArcContour(const EllipseGeometry& e, double a0, double a1);
// The pixels of the ellipse of a half-open box as GDI sets them: a closed loop of 8-connected pixel
// centres, counterclockwise on the screen from the right end of the upper half. Empty for a box
// wider or higher than LOOP_LIMIT pixels (the caller falls back to EllipseContour).
constexpr long long LOOP_LIMIT = 1 << 15;
Contour EllipseLoop(const RECT& box);
// The pixels of a rounded rectangle's outline as GDI sets them, in the same order: the quadrants
// of the ellipse loop of a width x height box (clamped to the box) moved into the box's corners,
// joined by its straight edges. Empty where the corners are no wider or higher than a pixel
// (a plain box) or too large to walk.
Contour RoundRectLoop(const RECT& box, int width, int height);
// The stretch of an ellipse's loop from the pixel nearest to its point at the parametric angle a0
// counterclockwise to the one nearest to its point at a1, both included (a whole turn when the
// angles are equal).
Contour LoopArc(const Contour& loop, const EllipseGeometry& e, double a0, double a1);
// The stretch of an ellipse's loop a wide pen runs along: the pixels whose rays from the centre
// lie from the ray through the point at the parametric angle a0 counterclockwise up to, not
// including, the ray through the point at a1 (a whole turn from the start ray, closed, when the
// angles are equal).
// Empty when no pixel lies between the two rays; the whole loop, open, from the pixel nearest
// past the start ray when every pixel does.
Contour LoopArcBetween(const Contour& loop, const EllipseGeometry& e, double a0, double a1);
// The stretch of an ellipse's loop a pie or chord runs along: its pixels from the first whose
// ray from the centre lies at or past the ray towards from, counterclockwise, to the last whose
// ray lies at or short of the ray towards to. Empty when no pixel lies between the rays.
Contour LoopArcWithin(const Contour& loop, const EllipseGeometry& e, PointD from, PointD to,
                      bool flipX, bool flipY);
// Vertices of a rounded rectangle in box with corner ellipses of width x height pixels.
Contour RoundRectContour(const RECT& box, int width, int height, double inset = 0);
// Appends the vertices of the cubic Bezier p0..p3 after p0 (p0 itself is not appended). Halves
// are split off until both inner control points lie within a pixel of the chord, as coarse as
// GDI's own flattening, whose curves are made of such straight runs.
void FlattenBezier(PointD p0, PointD p1, PointD p2, PointD p3, Contour& out);

// Vertices rounded to whole pixels (halves away from zero), repeated points removed (for a
// closed contour also a last point equal to the first).
Contour RoundContour(const Contour& c, bool closed = true);
// The pixels a closed polygon covers: its interior by ALTERNATE together with its one-pixel
// outline, limited to limit.
void CoverPolygon(const Contour& polygon, const RECT& limit, SpanList& out);

}  // namespace gdi
