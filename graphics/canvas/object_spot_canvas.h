#pragma once
// OBJECTSPOTCANVAS: the spot background of the drawing area, a gradient from the background
// colour to the gradient colour whose lines of equal colour are quarter-ellipse arcs the size of
// the area, with the background colour in one corner: 4 top right, 5 bottom right, 6 bottom left,
// 7 and every code from 8 on top left. Codes 0 to 3 paint the straight gradient of that direction
// (object_gradient.h).
//
// One strip of 2W colours is painted once; every row of the area is a block copy of W of its
// pixels, shifted by the row's place on the quarter ellipse (mirrored for the right corners).
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSPOTCANVAS : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTSPOTCANVAS"; }
  uint16_t _WDIRECTION = 7;
  double _FINTENSITY = 6.0;  // as given, not held to 0 .. 20

  OBJECTSPOTCANVAS& INIT(CANVASSTATE* owner, USUAL intensity = NIL, USUAL direction = NIL);
  OBJECTSPOTCANVAS& DRAW() override;
};

// The shift of row j (0 .. H) into the strip: W - whole(cos(asin((H - j) / H)) x W), which is W
// at j = 0 and 0 at j = H and follows a quarter ellipse W wide and H high.
int32_t SPOTROWOFFSET(int32_t j, int32_t width, int32_t height);
