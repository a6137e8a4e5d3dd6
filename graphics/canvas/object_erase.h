#pragma once
// OBJECTERASECANVAS fills the whole drawing area with the background colour; OBJECTERASEAREA
// fills a rectangle with it. Both fill with a solid brush made anew in each pass and use no pen,
// background mode or raster operation.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

// Fills a logical rectangle of a context with a solid colour: the brush is made, selected for the
// fill, selected out again and deleted. The platform leaves out the right column and the lowest
// row of the rectangle (on a y-up context: the row at the smaller y).
void FILLSOLIDRECT(gdi::HDC dc, const gdi::RECT& rect, uint32_t colour);

// The drawing area as a rectangle for FILLSOLIDRECT and the frame: moved down one pixel, so that
// with the lowest row and the right column left out exactly the area's pixels are covered.
gdi::RECT CANVASRECT(const CANVASSTATE& canvas);

class OBJECTERASECANVAS : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTERASECANVAS"; }
  OBJECTERASECANVAS& INIT(CANVASSTATE* owner);
  OBJECTERASECANVAS& DRAW() override;
};

class OBJECTERASEAREA : public OBJECTAREA {
 public:
  const char* CLASSNAME() const override { return "OBJECTERASEAREA"; }
  OBJECTERASEAREA& INIT(CANVASSTATE* owner, double x, double y, double width, double height,
                        USUAL anchor = NIL);
  OBJECTERASEAREA& DRAW() override;
};
