#pragma once
// OBJECTSAVEDAREA: copies the area that GRAPHICS:SETSAVEAREA put aside back onto the drawing, at
// a world position and size, on the surface and on the backing bitmap.
#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSAVEDAREA : public OBJECTAREA {
 public:
  const char* CLASSNAME() const override { return "OBJECTSAVEDAREA"; }
  OBJECTSAVEDAREA& INIT(CANVASSTATE* owner, double x, double y, double width, double height,
                        USUAL anchor = NIL);
  OBJECTSAVEDAREA& DRAW() override;
};
