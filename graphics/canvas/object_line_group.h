#pragma once
// OBJECTLINIENGROUP: a polyline and loose segments from one point list (PAINTLINEGROUP), moved by
// a shift in world units, drawn with the line pen of OBJECTLINE. An element {x, y} is a vertex:
// the first moves to it, every later one draws a line to it from the current position. An element
// of four or more values {x1, y1, x2, y2} is a loose segment; a vertex after it continues from the
// segment's end. An element of three values counts as a vertex; elements that are not lists
// starting with two numbers (four for a segment) are passed over.
#include <vector>

#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class OBJECTLINIENGROUP : public OBJECTSHIFTEDGROUP {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINIENGROUP"; }
  OBJECTLINIENGROUP& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX = NIL,
                          USUAL shiftY = NIL);
  OBJECTLINIENGROUP& DRAW() override;

  // An element as the passes draw it, in device pixels.
  struct STEP {
    bool segment = false;  // from a to b; otherwise a vertex at a
    gdi::POINT a, b;
  };
  // The elements converted once for both passes.
  std::vector<STEP> DEVICESTEPS() const;
};
