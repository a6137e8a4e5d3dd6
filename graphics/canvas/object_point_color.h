#pragma once
// OBJECTPOINTCOLOR: reads the colour of one pixel (GRAPHICS:GETPOINTCOLOR) from the backing
// bitmap of a screen window, or from the surface itself elsewhere; paints nothing.
#include "graphics/canvas/object_shape.h"

class OBJECTPOINTCOLOR : public OBJECTSHAPE {
 public:
  double _FX = 0, _FY = 0;
  uint32_t _NCOLOR = 0xFFFFFFFFu;  // the platform's invalid colour until a pixel is read

  OBJECTPOINTCOLOR& INIT(CANVASSTATE* owner, double x, double y);
  OBJECTPOINTCOLOR& DRAW() override;
  uint32_t GETCOLOR() const { return _NCOLOR; }
};
