#pragma once
// OBJECTMARKER: one marker centred on a world point, of the canvas's marker kind, size and pen
// width (SETMARKERSURFACE, SETMARKERSIZE, SETMARKERLINEWIDTH). The size is given in typographic
// points and turned into pixels with the surface's pixels per inch, so a marker has the same
// physical size on screen and printer. Markers draw with a plain solid pen and, for the filled
// kinds, a solid brush; the pen and fill rules of the area shapes do not apply.
//
// Kinds: 1 pixel, 2 plus, 3 diagonal cross, 4 star, 5 circle, 6 filled circle, 7 square,
// 8 filled square, 9 horizontal dash, 10 vertical dash, 11-14 three rays to the left, right,
// down and up; any other kind draws nothing.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"

// The arms of a marker in device pixels: A horizontal, B vertical, C and D the diagonal arm's
// horizontal and vertical reach. Never below one pixel.
struct MARKERARMS {
  int32_t A = 1, B = 1, C = 1, D = 1;
};

// The arms for the canvas's marker size: the half size for kinds 2 to 10, the whole size for
// the three-ray kinds (wholeSize), whose rays are as long as the marker is wide.
MARKERARMS MARKERARMSOF(const CANVASSTATE& canvas, bool wholeSize);

// Draws the shape of a kind centred on the device point (x, y) with the pen and brush the
// context holds; kind 1 sets the one pixel to colour.
void DRAWMARKERSHAPE(gdi::HDC dc, int32_t kind, int32_t x, int32_t y, const MARKERARMS& arms,
                     uint32_t colour);

// The brush a marker kind selects for one pass: a solid brush of the fill colour for the filled
// kinds (6, 8), the stock hollow brush for every other kind from 5 on, nothing for kinds 1-4
// (the context's brush stays). Restores and frees it when the pass ends.
class MARKERBRUSH {
 public:
  MARKERBRUSH(gdi::HDC dc, int32_t kind, uint32_t fillColour);
  ~MARKERBRUSH();
  MARKERBRUSH(const MARKERBRUSH&) = delete;
  MARKERBRUSH& operator=(const MARKERBRUSH&) = delete;

 private:
  gdi::HDC dc_;
  gdi::HBRUSH brush_ = nullptr;
  gdi::HBRUSH old_ = nullptr;
  bool selected_ = false;
};

class OBJECTMARKER : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTMARKER"; }
  double _FX = 0, _FY = 0;

  OBJECTMARKER& INIT(CANVASSTATE* owner, double x, double y);
  OBJECTMARKER& DRAW() override;
};
