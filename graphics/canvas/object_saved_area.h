#pragma once
// OBJECTSAVEDAREA: copies the area that GRAPHICS:SETSAVEAREA put aside back onto the drawing, at
// a world position and size, on the surface and on the backing bitmap.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSAVEDAREA : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTSAVEDAREA"; }
  double _FX = 0, _FY = 0, _FWIDTH = 0, _FHEIGHT = 0;
  uint16_t _WANCHOR = 0;

  OBJECTSAVEDAREA& INIT(GRAPHICS* owner, double x, double y, double width, double height,
                        USUAL anchor = NIL);
  OBJECTSAVEDAREA& DRAW() override;
};
