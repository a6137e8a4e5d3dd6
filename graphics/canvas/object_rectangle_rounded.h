#pragma once
// OBJECTRECTANGLEROUNDED: a rectangle with rounded corners (PAINTRECTANGLEROUNDED), given by a
// reference point, a size and the width and height of the corner ellipses, outlined with the
// plain pen and, with fill flag 1, filled by the fill rule (shape_tools.h). Like the plain
// rectangle it covers the columns from x to x + width and the rows from y to y + height.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTRECTANGLEROUNDED : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTRECTANGLEROUNDED"; }
  double _FX = 0, _FY = 0, _FWIDTH = 0, _FHEIGHT = 0;  // world units
  double _FCORNERWIDTH = 0, _FCORNERHEIGHT = 0;        // the corner ellipse, world units
  uint16_t _WFILL = 0;
  uint16_t _WANCHOR = 0;

  OBJECTRECTANGLEROUNDED& INIT(CANVASSTATE* owner, double x, double y, double width, double height,
                               double cornerWidth, double cornerHeight, USUAL fill = NIL,
                               USUAL anchor = NIL);
  OBJECTRECTANGLEROUNDED& DRAW() override;
};
