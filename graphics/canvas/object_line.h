#pragma once
// OBJECTLINE: one straight line between two world points (PAINTLINE) with the line pen: the
// canvas's line colour, pattern and width with its end caps and joins, on a transparent
// background, in the raster mode. A flat end cap ends the line at its end points; round and
// square caps reach half the width beyond them.
#include "graphics/canvas/object_shape.h"

class OBJECTLINE : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTLINE"; }
  double _FX1 = 0, _FY1 = 0, _FX2 = 0, _FY2 = 0;  // world units

  OBJECTLINE& INIT(CANVASSTATE* owner, double x1, double y1, double x2, double y2);
  OBJECTLINE& DRAW() override;
};
