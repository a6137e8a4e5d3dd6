#pragma once
// OBJECTPOINTGROUP: one pixel at every point of a list {x, y} or {x, y, colour}, moved by a shift
// in world units, mixed by the raster mode (PAINTPOINTGROUP). A colour (a colour number or a
// COLOR) paints its point and every later point without one; the points before the first colour
// take the line colour. Elements that are not lists starting with two numbers are passed over
// (a colour they bring still counts); a third value that is no colour keeps the current colour.
#include <vector>

#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class OBJECTPOINTGROUP : public OBJECTSHIFTEDGROUP {
 public:
  const char* CLASSNAME() const override { return "OBJECTPOINTGROUP"; }
  OBJECTPOINTGROUP& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX = NIL,
                         USUAL shiftY = NIL);
  OBJECTPOINTGROUP& DRAW() override;

  // A pixel as the passes set it.
  struct DOT {
    gdi::POINT p;
    uint32_t colour = 0;
  };
  // The points converted once for both passes.
  std::vector<DOT> DEVICEDOTS() const;
};
