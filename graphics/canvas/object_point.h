#pragma once
// OBJECTPOINT: one pixel at a world point in the line colour, mixed by the raster mode (PAINTPOINT).
#include "graphics/canvas/object_shape.h"

class OBJECTPOINT : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOINT"; }
  double _FX = 0, _FY = 0;  // world units

  OBJECTPOINT& INIT(CANVASSTATE* owner, double x, double y);
  OBJECTPOINT& DRAW() override;
};
