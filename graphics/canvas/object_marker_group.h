#pragma once
// OBJECTMARKERGROUP: one marker of the canvas's kind and size at every point of a list
// ({x, y} or {x, y, colour}), moved by a shift in world units. A point with a colour (a colour
// number or a COLOR) changes the pen colour for itself and the points after it; the group starts
// in the line colour unless its first point brings a colour. The filled kinds use the fill colour
// for every point; the three-ray kinds (11-14) draw nothing in a group.
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTMARKERGROUP : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTMARKERGROUP"; }
  ARRAY _APOINTS;
  double _FSHIFTX = 0, _FSHIFTY = 0;

  OBJECTMARKERGROUP& INIT(CANVASSTATE* owner, const ARRAY& points, USUAL shiftX = NIL,
                          USUAL shiftY = NIL);
  OBJECTMARKERGROUP& DRAW() override;
  OBJECTMARKERGROUP& DESTROY() override;

 private:
  // A point as the passes draw it: its device position and, when it sets one, its colour.
  struct MARK {
    int32_t x = 0, y = 0;
    bool drawn = true;      // false: not a list of two numbers, passed over
    bool setsColour = false;
    uint32_t colour = 0;
  };
  // The points converted once for both passes; empty when the group draws nothing.
  std::vector<MARK> convert() const;
};
