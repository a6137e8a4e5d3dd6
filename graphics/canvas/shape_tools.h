#pragma once
// The pen and fill rules of the drawing objects and the tools of one drawing pass.
//
// Every drawing object turns the canvas's state into pens and brushes at the moment it draws,
// anew in each pass, and puts back and frees them before the pass ends, so no GDI object outlives
// a painting call. The area shapes (rectangles, ellipses and their parts, polygons, Bezier curves)
// use the plain pen and the fill rule; the line objects use the geometric line pen, which carries
// the canvas's end caps and joins; pixels use no pen, only the raster operation.
//
// The fill code: 32 solid in the fill colour, 64 the 8 x 8 pattern, other codes below 128 a hatch
// style (lines in the hatch colour, the gaps in the fill colour); 128 added to a code leaves the
// gaps transparent; 160 draws the area shapes as outlines only (a polygon and the flood fill take
// it as a solid fill on a transparent background). A hatch style the platform does not know fills
// nothing.
#include <cstdint>

#include "graphics/canvas/dc_scope.h"
#include "graphics/canvas/object_shape.h"
#include "platform/gdi/types.h"
#include "platform/sys/usual.h"

class CANVASSTATE;

// Runs draw(dc) for pass 1 and then pass 2 of a drawing object; a pass without a device context
// ends the drawing, so a surface without one gets no second pass either.
template <class F>
void EACHPASS(const OBJECTSHAPE& object, F&& draw) {
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = object.SELECTDRAWDC(pass);
    if (dc == nullptr) return;
    draw(dc);
  }
}

// The fill of one DRAW, decided before its passes.
struct FILLRULE {
  bool filled = false;  // false: the stock hollow brush on a transparent background
  int32_t style = 32;   // 32 solid, 64 the pattern, any other value a hatch style
  bool opaque = false;  // hatch gaps and pen gaps take the fill colour
};

// The rule for a shape whose fill flag asks for a fill (filled); outlineAt160: the code 160 draws
// the outline only (every area shape but the polygon and the flood fill).
FILLRULE FILLRULEOF(const CANVASSTATE& g, bool filled, bool outlineAt160);
// Whether a fill paints every pixel inside the outline: solid, the pattern, or one of the six
// hatches with its gaps in the background colour.
bool FILLCOVERS(const FILLRULE& rule);

// The brush of a fill style: solid in the fill colour, the canvas's pattern, or a hatch in the
// hatch colour; null for a hatch style the platform does not know.
gdi::HBRUSH CREATEFILLBRUSH(const CANVASSTATE& g, int32_t style);
// The plain pen (pen style, width and colour of the canvas; its end caps play no part) and the
// line pen (geometric, the canvas's end caps and joins combined with its pen style). Null when the
// platform refuses the style.
gdi::HPEN CREATEPLAINPEN(const CANVASSTATE& g);
gdi::HPEN CREATELINEPEN(const CANVASSTATE& g);

// One pass of an area shape: the brush of the rule and the plain pen are made and selected, the
// background set by the rule, the raster operation set; the end of the pass restores the raster
// operation, the background mode and colour, the pen and the brush, and deletes what it made. A
// pen or brush the platform refuses draws nothing (the stock null pen or brush stands in).
class AREAOBJECTS;
class AREAPASS : public DCSCOPE {
 public:
  AREAPASS(gdi::HDC dc, const CANVASSTATE& g, const FILLRULE& rule);
  // The same with the brush and pen made once for all passes of a drawing (the pass only selects
  // them and puts back what they replaced).
  AREAPASS(gdi::HDC dc, const CANVASSTATE& g, const FILLRULE& rule, const AREAOBJECTS& made);

 private:
  void SETUP(const CANVASSTATE& g, const FILLRULE& rule, gdi::HBRUSH brush, bool ownBrush, gdi::HPEN pen,
             bool ownPen);
};

// The brush of the rule and the plain pen of an area shape, made once for both passes of a
// drawing on a window and its backing bitmap, and deleted at the drawing's end.
class AREAOBJECTS {
 public:
  AREAOBJECTS(const CANVASSTATE& g, const FILLRULE& rule);
  ~AREAOBJECTS();
  AREAOBJECTS(const AREAOBJECTS&) = delete;
  AREAOBJECTS& operator=(const AREAOBJECTS&) = delete;

  gdi::HBRUSH brush = nullptr;  // null: none asked for, or refused
  gdi::HPEN pen = nullptr;      // null: refused
};

// One pass of a line object: the line pen, a transparent background and the raster operation.
class LINEPASS : public DCSCOPE {
 public:
  LINEPASS(gdi::HDC dc, const CANVASSTATE& g);
};

// One pass of pixels: only the raster operation is set and put back.
class PIXELPASS : public DCSCOPE {
 public:
  PIXELPASS(gdi::HDC dc, const CANVASSTATE& g);
};

// The groups drawn from a point list moved by a shift (the line group and the point group): the
// list as the caller gave it, dropped by DESTROY, and the shifts in world units.
class OBJECTSHIFTEDGROUP : public OBJECTSHAPE {
 public:
  ARRAY _APOINTS;
  double _FSHIFTX = 0, _FSHIFTY = 0;

  OBJECTSHIFTEDGROUP& DESTROY() override;

 protected:
  // What every INIT of a group does: the owner, the list and the shifts (a shift that is not a
  // number counts as 0.0) stored, then OBJECTSHAPE:INIT.
  void STOREGROUP(CANVASSTATE* owner, const ARRAY& points, const USUAL& shiftX, const USUAL& shiftY);
};

// A whole-number argument (a flag, a code, a kind): a number converted by the one rule, the
// default when the argument is missing or not a number.
int64_t CODEOF(const USUAL& v, int64_t otherwise);
// A shift of a point list: its value when it is a number, 0.0 otherwise.
double SHIFTOF(const USUAL& v);
// An element of a point list {x, y, ...} as a device point: its first two values moved by the
// shifts in world units, then transformed. False when the element is not a list that starts with
// two numbers; such elements are passed over.
bool DEVICEPOINTOF(const CANVASSTATE& g, const USUAL& element, double shiftX, double shiftY,
                   gdi::POINT& p);
// Two values x and y as a device point the same way; false unless both are numbers.
bool DEVICEPOINTOF(const CANVASSTATE& g, const USUAL& x, const USUAL& y, double shiftX,
                   double shiftY, gdi::POINT& p);
