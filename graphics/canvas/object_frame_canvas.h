#pragma once
// OBJECTFRAMECANVAS: a frame along the edges of the whole drawing area, drawn with the plain pen
// of the canvas (line pattern, width and colour) and no fill; the raster operation stays as the
// context has it.
#include "graphics/canvas/object_shape.h"

class OBJECTFRAMECANVAS : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTFRAMECANVAS"; }
  OBJECTFRAMECANVAS& INIT(CANVASSTATE* owner);
  OBJECTFRAMECANVAS& DRAW() override;
};
