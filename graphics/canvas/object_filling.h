#pragma once
// OBJECTFILLING: the flood fill (PAINTFLOODFILL). Fills the 4-connected area of exactly the colour
// of the seed pixel with the brush of the fill code (solid, pattern or hatch; the code 160 a solid
// fill on a transparent background) and the raster operation. On a screen window it fills the
// backing bitmap and then copies the drawing area onto the window, so both show the same; on a
// memory bitmap it fills the bitmap. A printer page, a metafile (which cannot read its pixels) and
// a surface without a device context are left unchanged.
#include "graphics/canvas/object_shape.h"

class OBJECTFILLING : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTFILLING"; }
  double _FX = 0, _FY = 0;  // the seed, world units

  OBJECTFILLING& INIT(CANVASSTATE* owner, double x, double y);
  OBJECTFILLING& DRAW() override;
};
