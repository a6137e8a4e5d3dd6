#pragma once
// RECTANGLEOBJECT: a drawing object of the GUI class library, a rectangle outlined with a pen and
// filled with a brush. Its origin is the lower-left corner (y upward, as on every surface of the
// library) and it covers exactly its size in pixels.
#include "platform/gui/brush.h"
#include "platform/gui/draw_object.h"
#include "platform/gui/pen.h"

class RECTANGLEOBJECT : public DRAWOBJECT {
 public:
  RECTANGLEOBJECT(POINT origin, DIMENSION size, const PEN& pen, const BRUSH& brush);
  const char* CLASSNAME() const override { return "RECTANGLEOBJECT"; }
  RECTANGLEOBJECT& DRAW() override;
  DIMENSION SIZE() const { return _size; }

 private:
  DIMENSION _size;
  PEN _pen;
  BRUSH _brush;
};
