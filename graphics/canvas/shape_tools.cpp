/*
 * Turns the canvas state into fill rules, brushes and pens, and prepares a device context for one
 * drawing pass. FILLRULEOF decides the fill once per DRAW. AREAPASS either makes its own brush and
 * pen, or selects the ones an AREAOBJECTS made for all passes. LINEPASS and PIXELPASS set only the
 * line pen or the raster operation. The other helpers store shifted point groups and turn USUAL
 * arguments into codes, shifts and device points.
 */
#include "graphics/canvas/shape_tools.h"

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/object_shape.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

namespace {

// 128 added to a style makes it transparent. 160 is 32 plus 128: a transparent solid fill, unless
// the caller treats it as outline only.
constexpr int32_t SOLID = 32, PATTERN = 64, TRANSPARENTCODE = 128, OUTLINEONLY = 160;

gdi::HBRUSH stockBrush() { return static_cast<gdi::HBRUSH>(gdi::GetStockObject(gdi::NULL_BRUSH)); }
gdi::HPEN stockPen() { return static_cast<gdi::HPEN>(gdi::GetStockObject(gdi::NULL_PEN)); }

}  // namespace

FILLRULE FILLRULEOF(const CANVASSTATE& g, bool filled, bool outlineAt160) {
  FILLRULE r;
  const int32_t code = g._NFILLPATTERN;
  // An unfilled shape, or code 160 where it means outline only, keeps the default rule: not
  // filled, style 32, transparent.
  if (!filled || (outlineAt160 && code == OUTLINEONLY)) return r;
  r.filled = true;
  r.opaque = code < TRANSPARENTCODE;
  // Example: code 133 is not below 128, so the rule is transparent with hatch style 5; code 5
  // gives the same style opaque.
  r.style = r.opaque ? code : code - TRANSPARENTCODE;
  return r;
}

bool FILLCOVERS(const FILLRULE& rule) {
  if (!rule.filled) return false;
  if (rule.style == SOLID || rule.style == PATTERN) return true;
  // A hatch covers only when its gaps are opaque, while 32 and 64 cover even with 128 added.
  return rule.opaque && rule.style >= gdi::HS_HORIZONTAL && rule.style <= gdi::HS_DIAGCROSS;
}

gdi::HBRUSH CREATEFILLBRUSH(const CANVASSTATE& g, int32_t style) {
  if (style == SOLID) return gdi::CreateSolidBrush(g._NFILLCOLOR);
  if (style == PATTERN) return OBJECTSHAPE::CREATEBMPBRUSH(g._AFILLPATTERN);
  return gdi::CreateHatchBrush(style, g._NFILLHATCHCOL);
}

gdi::HPEN CREATEPLAINPEN(const CANVASSTATE& g) {
  return gdi::CreatePen(g._NLINEPATTERN, g._NLINEWIDTH, g._NLINECOLOR);
}

gdi::HPEN CREATELINEPEN(const CANVASSTATE& g) {
  gdi::LOGBRUSH b;
  b.lbStyle = gdi::BS_SOLID;
  b.lbColor = g._NLINECOLOR;
  b.lbHatch = 0;
  return gdi::ExtCreatePen(gdi::DWORD(g._NLINECAP) | gdi::DWORD(g._NLINEPATTERN),
                           gdi::DWORD(g._NLINEWIDTH), &b, 0, nullptr);
}

AREAPASS::AREAPASS(gdi::HDC dc, const CANVASSTATE& g, const FILLRULE& rule) : DCSCOPE(dc) {
  const gdi::HBRUSH brush = rule.filled ? CREATEFILLBRUSH(g, rule.style) : nullptr;
  const gdi::HPEN pen = CREATEPLAINPEN(g);
  SETUP(g, rule, brush, true, pen, true);
}

AREAPASS::AREAPASS(gdi::HDC dc, const CANVASSTATE& g, const FILLRULE& rule, const AREAOBJECTS& made)
    : DCSCOPE(dc) {
  // ownBrush and ownPen are false, so the pass never deletes these objects; AREAOBJECTS deletes
  // them in its destructor.
  SETUP(g, rule, made.brush, false, made.pen, false);
}

AREAOBJECTS::AREAOBJECTS(const CANVASSTATE& g, const FILLRULE& rule)
    : brush(rule.filled ? CREATEFILLBRUSH(g, rule.style) : nullptr), pen(CREATEPLAINPEN(g)) {}

AREAOBJECTS::~AREAOBJECTS() {
  if (brush != nullptr) gdi::DeleteObject(brush);
  if (pen != nullptr) gdi::DeleteObject(pen);
}

void AREAPASS::SETUP(const CANVASSTATE& g, const FILLRULE& rule, gdi::HBRUSH brush, bool ownBrush,
                     gdi::HPEN pen, bool ownPen) {
  // A null brush or pen is replaced by the stock null object, which is never marked as owned.
  SELECT(brush != nullptr ? brush : stockBrush(), ownBrush && brush != nullptr);
  SELECT(pen != nullptr ? pen : stockPen(), ownPen && pen != nullptr);
  if (rule.filled && rule.opaque) {
    BKCOLOR(g._NFILLCOLOR);
    BKMODE(gdi::OPAQUE);
  } else {
    BKMODE(gdi::TRANSPARENT);
  }
  ROP2(g._NRASTERMODE);
}

LINEPASS::LINEPASS(gdi::HDC dc, const CANVASSTATE& g) : DCSCOPE(dc) {
  const gdi::HPEN pen = CREATELINEPEN(g);
  SELECT(pen != nullptr ? pen : stockPen(), pen != nullptr);
  BKMODE(gdi::TRANSPARENT);
  ROP2(g._NRASTERMODE);
}

PIXELPASS::PIXELPASS(gdi::HDC dc, const CANVASSTATE& g) : DCSCOPE(dc) { ROP2(g._NRASTERMODE); }

OBJECTSHIFTEDGROUP& OBJECTSHIFTEDGROUP::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _APOINTS = ARRAY();
  return *this;
}

void OBJECTSHIFTEDGROUP::STOREGROUP(CANVASSTATE* owner, const ARRAY& points, const USUAL& shiftX,
                                    const USUAL& shiftY) {
  _OOWNER = owner;
  _APOINTS = points;
  _FSHIFTX = SHIFTOF(shiftX);
  _FSHIFTY = SHIFTOF(shiftY);
  OBJECTSHAPE::INIT();
}

int64_t CODEOF(const USUAL& v, int64_t otherwise) {
  if (v.type() == USUAL::TYPE::FLOAT) return whole(v.asFloat());
  return v.isNumeric() ? v.asLong() : otherwise;
}

double SHIFTOF(const USUAL& v) { return v.isNumeric() ? v.asFloat() : 0.0; }

bool DEVICEPOINTOF(const CANVASSTATE& g, const USUAL& x, const USUAL& y, double shiftX,
                   double shiftY, gdi::POINT& p) {
  if (!x.isNumeric() || !y.isNumeric()) return false;
  p.x = g.DEVICEX(x.asFloat() + shiftX);
  p.y = g.DEVICEY(y.asFloat() + shiftY);
  return true;
}

bool DEVICEPOINTOF(const CANVASSTATE& g, const USUAL& element, double shiftX, double shiftY,
                   gdi::POINT& p) {
  if (!element.isArray()) return false;
  const ARRAY a = element.asArray();
  // USUAL arrays count from 1, so a[1] and a[2] are the element's x and y.
  return a.size() >= 2 && DEVICEPOINTOF(g, a[1], a[2], shiftX, shiftY, p);
}
