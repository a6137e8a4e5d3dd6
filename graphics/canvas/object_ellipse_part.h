#pragma once
// OBJECTELLIPSEPART: a part of an ellipse between two angles in degrees, counted clockwise from
// the top (0 up, 90 right, 180 down, 270 left) and drawn clockwise from the start angle to the end
// angle: kind 0 the curve alone (PAINTELLIPSECURVE, never filled), kind 2 the pie sector
// (PAINTELLIPSESECTOR), any other kind the segment cut off by the chord (PAINTELLIPSESEGMENT).
// The box is the one of OBJECTELLIPSE; sectors and segments are filled by the fill rule with fill
// flag 1.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTELLIPSEPART : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTELLIPSEPART"; }
  double _FX = 0, _FY = 0, _FRADIUSX = 0, _FRADIUSY = 0;  // world units
  double _FSTART = 0, _FEND = 0;                          // degrees
  uint16_t _WKIND = 2;  // 0 curve, 2 sector, any other value segment
  uint16_t _WFILL = 0;
  uint16_t _WANCHOR = 10;

  OBJECTELLIPSEPART& INIT(CANVASSTATE* owner, double x, double y, double radiusX, double radiusY,
                          double startAngle, double endAngle, USUAL kind = NIL, USUAL fill = NIL,
                          USUAL anchor = NIL);
  OBJECTELLIPSEPART& DRAW() override;
};
