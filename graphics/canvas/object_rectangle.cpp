#include "graphics/canvas/object_rectangle.h"

#include <algorithm>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/shape_tools.h"
#include "platform/gdi/gdi.h"

OBJECTRECTANGLE& OBJECTRECTANGLE::INIT(CANVASSTATE* owner, double x, double y, double width,
                                       double height, USUAL fill, USUAL anchor, USUAL corner) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  _WFILL = uint16_t(CODEOF(fill, 0));
  _WANCHOR = uint16_t(CODEOF(anchor, 0));
  _WCORNER = uint16_t(CODEOF(corner, 0));
  OBJECTSHAPE::INIT();
  return *this;
}

void OBJECTRECTANGLE::CORNERS(int64_t& x1, int64_t& y1, int64_t& x2, int64_t& y2) const {
  const CANVASSTATE& g = *_OOWNER;
  double left, low, right, high;
  if (_WCORNER == 1) {
    left = std::min(_FX, _FWIDTH);
    low = std::min(_FY, _FHEIGHT);
    right = std::max(_FX, _FWIDTH);
    high = std::max(_FY, _FHEIGHT);
    if (_WANCHOR > 0) {
      const double width = right - left, height = high - low;
      g.GETORIGINPOINT(left, low, width, height, _WANCHOR);
      right = left + width;
      high = low + height;
    }
  } else {
    left = _FX;
    low = _FY;
    if (_WANCHOR > 0) g.GETORIGINPOINT(left, low, _FWIDTH, _FHEIGHT, _WANCHOR);
    right = left + _FWIDTH;
    high = low + _FHEIGHT;
  }
  x1 = g.DEVICEX(left), y1 = g.DEVICEY(low);
  x2 = g.DEVICEX(right), y2 = g.DEVICEY(high);
}

OBJECTRECTANGLE& OBJECTRECTANGLE::DRAW() {
  if (_OOWNER == nullptr) return *this;
  int64_t x1, y1, x2, y2;
  CORNERS(x1, y1, x2, y2);
  DRAWCORNERS(x1, y1, x2, y2, FILLRULEOF(*_OOWNER, _WFILL == 1, true));
  return *this;
}

bool OBJECTRECTANGLE::DRAWHELD() {
  if (_OOWNER == nullptr) return false;
  CANVASSTATE& g = *_OOWNER;
  // held only where the boxes are exactly the pixels drawn, whatever the window showed before:
  // the copy pen, a solid pen one pixel wide, and inside it a fill that covers every pixel or none
  if (g._NRASTERMODE != gdi::R2_COPYPEN || g._NLINEWIDTH > 1 || g._NLINEPATTERN != gdi::PS_SOLID) return false;
  int64_t x1, y1, x2, y2;
  CORNERS(x1, y1, x2, y2);
  if (x1 > x2 || y1 > y2) return false;
  const FILLRULE rule = FILLRULEOF(g, _WFILL == 1, true);
  const bool point = x1 == x2 && y1 == y2;
  if (!point && rule.filled && !FILLCOVERS(rule)) return false;
  // a filled rectangle covers its box; an outline only its four sides
  if (point || rule.filled || x2 - x1 < 2 || y2 - y1 < 2) {
    g.HOLDBOX(x1, y1, x2, y2);
  } else {
    g.HOLDBOX(x1, y1, x2, y1);
    g.HOLDBOX(x1, y2, x2, y2);
    g.HOLDBOX(x1, y1 + 1, x1, y2 - 1);
    g.HOLDBOX(x2, y1 + 1, x2, y2 - 1);
  }
  DRAWCORNERS(x1, y1, x2, y2, rule);
  return true;
}

void OBJECTRECTANGLE::DRAWCORNERS(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const FILLRULE& rule) {
  const CANVASSTATE& g = *_OOWNER;
  if (x1 == x2 && y1 == y2) {
    EACHPASS(*this, [&](gdi::HDC dc) {
      const PIXELPASS state(dc, g);
      gdi::SetPixelV(dc, int(x1), int(y1), g._NLINECOLOR);
    });
    return;
  }
  if (!rule.filled) _WFILL = 0;
  // a map draws hundreds of thousands of rectangles, each on a window and its backing bitmap:
  // one brush and pen for both passes
  const AREAOBJECTS made(g, rule);
  EACHPASS(*this, [&](gdi::HDC dc) {
    const AREAPASS state(dc, g, rule, made);
    // The platform leaves out the right column and the lowest row of the rectangle it is given:
    // one more column and one more row below make it cover both corners.
    gdi::Rectangle(dc, DEVICESUM(x1), DEVICESUM(y1 - 1), DEVICESUM(x2 + 1), DEVICESUM(y2));
  });
}
