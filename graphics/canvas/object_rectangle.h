#pragma once
// OBJECTRECTANGLE: a rectangle given by a reference point and a size (PAINTRECTANGLE), or by two
// opposite corners in any order (PAINTRECTANGLEALIGNED, corner flag 1), outlined with the plain
// pen and, with fill flag 1, filled by the fill rule (shape_tools.h). Both corners are converted
// as points, so the rectangle covers the device columns and rows from the one corner to the
// other, both included; a rectangle whose corners meet on one pixel sets that pixel to the line
// colour.
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

struct FILLRULE;

class OBJECTRECTANGLE : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTRECTANGLE"; }
  // x, y, width, height; with the corner flag x1, y1, x2, y2 (world units)
  double _FX = 0, _FY = 0, _FWIDTH = 0, _FHEIGHT = 0;
  uint16_t _WFILL = 0;    // 1 filled
  uint16_t _WANCHOR = 0;  // where the reference point lies on the rectangle (GETORIGINPOINT)
  uint16_t _WCORNER = 0;  // 1: the four numbers are two opposite corners

  OBJECTRECTANGLE& INIT(CANVASSTATE* owner, double x, double y, double width, double height,
                        USUAL fill, USUAL anchor, USUAL corner);
  OBJECTRECTANGLE& DRAW() override;
  // A map of many thousand cells is held on a window (GRAPHICS::BEGINHELDDRAWING): with the copy
  // pen, a solid pen of one pixel and no fill or one that covers the inside, where the corners do
  // not come reversed.
  bool DRAWHELD() override;

 private:
  // The device corners: the columns x1 to x2 and the rows y1 to y2.
  void CORNERS(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) const;
  void DRAWCORNERS(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const FILLRULE& rule);
};
