#pragma once
// Inside the layer only: how one drawing call paints a shape with the context's pen and brush.
//
// The brush covers the shape's interior together with its one-pixel outline (so a filled box
// [l, r) x [t, b) covers exactly those pixels; a rectangle or polygon without a pen only its
// inside, one column and one row less for a box), less every pixel the pen
// draws; the pen's pixels (its dashes and its gaps) are drawn over it. Every pixel of one call
// is thus mixed once by the context's ROP2 code, the interior first and the outline over it.
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/stroke.h"

namespace gdi {

struct ShapeJob {
  std::vector<Contour> cover;   // closed contours the brush fills (device pixels, whole)
  std::vector<Figure> stroke;   // figures the pen draws (device pixels)
  bool fill = false;
  int fillMode = ALTERNATE;
  // Rectangles and polygons: without a pen the brush fills only the inside of the contours (the
  // pixels whose sample points they enclose), so their right column and lowest row stay.
  bool insideWithoutPen = false;
};

void DrawShape(DC& dc, const ShapeJob& job);

// Draws a rectangle of a device box row by row where that gives DrawShape's pixels without its
// general machinery (no pen, or a one-pixel solid pen with a mix that overwrites); false when
// it cannot, and nothing was drawn.
bool DrawBox(DC& dc, const RECT& box);

// Rounds logical points through the context's mapping to device pixels.
Contour DevicePoints(const DC& dc, const POINT* points, int count);

}  // namespace gdi
