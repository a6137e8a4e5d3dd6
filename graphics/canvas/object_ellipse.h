#pragma once
// OBJECTELLIPSE: an ellipse given by a reference point and its two radii (PAINTELLIPSE); by
// default the point is the centre (anchor 10). Outlined with the plain pen and, with fill flag 1,
// filled by the fill rule (shape_tools.h).
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

// The device box of an ellipse: its lower-left corner (x, y) and its size (2 radii), the
// reference point moved by the anchor code in device pixels. The ellipse parts share it.
struct ELLIPSEBOX {
  int32_t x = 0, y = 0;
  int64_t w = 0, h = 0;
};
ELLIPSEBOX ELLIPSEBOXOF(CANVASSTATE& g, double x, double y, double radiusX, double radiusY,
                        uint32_t anchor);

class OBJECTELLIPSE : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTELLIPSE"; }
  double _FX = 0, _FY = 0, _FRADIUSX = 0, _FRADIUSY = 0;  // world units
  uint32_t _NFILL = 0;
  uint32_t _NANCHOR = 10;

  OBJECTELLIPSE& INIT(CANVASSTATE* owner, double x, double y, double radiusX, double radiusY,
                      USUAL fill = NIL, USUAL anchor = NIL);
  OBJECTELLIPSE& DRAW() override;
};
