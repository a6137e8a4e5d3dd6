#include "platform/gui/rectangle_object.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/shapes.h"

RECTANGLEOBJECT::RECTANGLEOBJECT(POINT origin, DIMENSION size, const PEN& pen, const BRUSH& brush)
    : _size(size), _pen(pen), _brush(brush) {
  INIT(origin);
}

RECTANGLEOBJECT& RECTANGLEOBJECT::DRAW() {
  const gdi::HDC dc = HANDLE();
  if (dc == nullptr || _size.WIDTH <= 0 || _size.HEIGHT <= 0) return *this;
  const POINT o = ORIGIN();
  gdi::HPEN oldPen = gdi::SelectObject(dc, _pen.HANDLE());
  gdi::HBRUSH oldBrush = gdi::SelectObject(dc, _brush.HANDLE());
  // On the upward surfaces the platform leaves out the lowest device row of a rectangle, so the
  // rectangle runs from one row below the origin to the top row it covers.
  gdi::Rectangle(dc, o.X, o.Y + _size.HEIGHT - 1, o.X + _size.WIDTH, o.Y - 1);
  gdi::SelectObject(dc, oldBrush);
  gdi::SelectObject(dc, oldPen);
  return *this;
}
