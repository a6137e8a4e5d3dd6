#include "graphics/charts/object_fractal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/color_table.h"
#include "graphics/canvas/dc_scope.h"
#include "graphics/canvas/functions.h"
#include "graphics/canvas/surface.h"
#include "graphics/charts/fractal_formulas.h"
#include "graphics/charts/fractal_order.h"
#include "graphics/charts/fractal_parameters.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

namespace {

int64_t& seedOverride() {
  static int64_t s = -1;
  return s;
}

int32_t& nesting() {
  static int32_t n = 0;
  return n;
}

uint64_t secondsOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return uint64_t(local.tm_hour) * 3600u + uint64_t(local.tm_min) * 60u + uint64_t(local.tm_sec);
}

// The row of the running-fractal table a drawing took, released on every way out of DRAW. The
// release touches nothing but the table, so it is safe after the canvas is gone.
class TABLEROW {
 public:
  TABLEROW() = default;
  ~TABLEROW() { RELEASE(); }
  TABLEROW(const TABLEROW&) = delete;
  TABLEROW& operator=(const TABLEROW&) = delete;
  // Tells every older fractal on the window to stop, then takes the first free row. A surface
  // without a window handle has no key (a row with none is a free row): it takes no row.
  void ENTER(user::HWND window, OBJECTFRACTAL* fractal) {
    if (window == nullptr) return;
    auto& runs = GAFRACTALRUNS();
    for (FRACTALRUN& r : runs)
      if (r.window == window && r.fractal != nullptr) r.fractal->_LSTOP = true;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (runs[i].window == nullptr) {
        runs[i] = FRACTALRUN{window, fractal};
        row_ = int32_t(i);
        return;
      }
    }
  }
  void RELEASE() {
    if (row_ < 0) return;
    GAFRACTALRUNS()[std::size_t(row_)] = FRACTALRUN{};
    row_ = -1;
  }

 private:
  int32_t row_ = -1;
};

// The nesting of pumping drawings, counted while one pumps.
class NESTED {
 public:
  NESTED() { ++nesting(); }
  ~NESTED() { --nesting(); }
  NESTED(const NESTED&) = delete;
  NESTED& operator=(const NESTED&) = delete;
};

// The detail search of zoom modes 1 and 3: the stretch of one block width along a row with the
// most changes of the escape count becomes the centre of the next window.
struct DETAILSEARCH {
  int32_t bw = 0;
  int32_t measure = 0;
  int32_t lastRow = -1;
  int64_t running = 0, best = 0;
  int32_t lastCount = 0;
  float cx = 0.0f, cy = 0.0f;

  void STEP(int32_t row, int32_t col, int32_t w, bool direction, const FRACTALPOINT& p,
            int32_t limit) {
    if (row != lastRow) {
      running = 0;
      lastRow = row;
    } else {
      const int32_t rest = bw == 0 ? col : col % bw;
      if (col == w - 1 || col == 0 || rest == 0) {
        if (running > best) {
          if (!direction) cx = float(col + bw / 2);
          else if (col != 0) cx = float(col - bw / 2);
          else cx = float((w - 1) - bw / 2);
          cy = float(row);
          best = running;
        }
        running = 0;
      }
    }
    if (p.n <= limit && p.n != lastCount) {
      switch (measure) {
        case 1: running += p.n; break;
        case 2: running += std::abs(int64_t(lastCount) - p.n); break;
        default: running += 1; break;
      }
      lastCount = p.n;
    }
  }
};

// The plane window of a drawing, after the bounds are put in order.
struct PLANE {
  float top, bottom, left, right;
};

// The device context of a pass with the canvas's raster mode, and the mode it had.
struct PASSDC {
  gdi::HDC dc = nullptr;
  int oldMode = 0;
};

// The part of a drawing's rectangle that can show: rows row0 to row0 + h - 1 and columns col0 to
// col0 + w - 1 of it. Outside it every fill is clipped away, so nothing is filled there.
struct VISIBLEPART {
  int32_t row0 = 0, col0 = 0, h = 0, w = 0;
  bool HOLDS(int32_t row, int32_t col) const {
    return row >= row0 && row - row0 < h && col >= col0 && col - col0 < w;
  }
};

// The positions a drawing order walks over a w x h rectangle: the spiral walks the square around
// the centre, the other orders the rectangle.
double walkedPositions(int32_t order, int32_t w, int32_t h) {
  if (order == 3) {
    const double side = double(std::max(w, h)) + 1.0;
    return side * side;
  }
  return double(w) * double(h);
}

// Up to this many positions the whole rectangle is walked in its drawing order, so that what the
// rectangle gives as a whole (the zoom target of the detail search, the inside rainbow's band from
// the first inside point) is the same however much of it shows; beyond it only the part that shows
// is walked, so that a rectangle far larger than its surface costs no more than what shows.
constexpr double WHOLEWALKPOSITIONS = double(1 << 24);

// The union of what the contexts show (their clip boxes, each within its bitmap; the surface's
// canvas area on a context that keeps no picture of its own, such as a metafile's), as a part of
// the w x h rectangle whose pixel (row, col) fills the logical pixel with its left edge at x0 + col
// and its top edge at top - row. Two pixels of margin on every side keep an edge pixel that the
// mapping rounds either way.
VISIBLEPART visiblePart(const gdi::HDC (&dcs)[2], const DIMENSION& canvasSize, int64_t x0,
                        int64_t top, int32_t w, int32_t h) {
  constexpr int64_t margin = 2;
  bool any = false;
  int64_t left = 0, right = 0, low = 0, high = 0;  // logical x and y, y upward
  for (const gdi::HDC dc : dcs) {
    if (dc == nullptr) continue;
    gdi::RECT box{};
    const int kind = gdi::GetClipBox(dc, &box);
    if (kind != gdi::SIMPLEREGION && kind != gdi::COMPLEXREGION)
      box = gdi::RECT{0, 0, canvasSize.WIDTH, canvasSize.HEIGHT};
    if (!any) {
      left = box.left, right = box.right, low = box.top, high = box.bottom;
      any = true;
    } else {
      left = std::min<int64_t>(left, box.left), right = std::max<int64_t>(right, box.right);
      low = std::min<int64_t>(low, box.top), high = std::max<int64_t>(high, box.bottom);
    }
  }
  if (!any) return VISIBLEPART{};
  const int64_t col0 = std::max<int64_t>(0, left - margin - x0);
  const int64_t col1 = std::min<int64_t>(w, right + margin - x0);
  const int64_t row0 = std::max<int64_t>(0, top - high - margin);
  const int64_t row1 = std::min<int64_t>(h, top - low + margin);
  if (col1 <= col0 || row1 <= row0) return VISIBLEPART{};
  return VISIBLEPART{int32_t(row0), int32_t(col0), int32_t(row1 - row0), int32_t(col1 - col0)};
}

}  // namespace

std::array<FRACTALRUN, FRACTALRUNROWS>& GAFRACTALRUNS() {
  static std::array<FRACTALRUN, FRACTALRUNROWS> runs{};
  return runs;
}

int32_t FRACTALNESTING() { return nesting(); }

void SETFRACTALSEED(int64_t seed) { seedOverride() = seed; }

OBJECTFRACTAL& OBJECTFRACTAL::INIT(CANVASSTATE* owner, USUAL x, USUAL y, USUAL width,
                                   USUAL height, USUAL anchor, USUAL fractal, USUAL interactive) {
  _OOWNER = owner;
  _FX = x.asFloat();
  _FY = y.asFloat();
  _FWIDTH = width.asFloat();
  _FHEIGHT = height.asFloat();
  _NANCHOR = anchor.isNumeric() ? uint16_t(anchor.asLong()) : 0;
  _LINTERACTIVE = interactive.isLogic() && interactive.asLogic();
  if (fractal.isArray()) {
    // the caller's array itself, grown to 22 slots so that the caller sees every default
    _AFRACTAL = fractal.asArray();
    if (_AFRACTAL.size() < FRACTALSLOTS) _AFRACTAL.resize(FRACTALSLOTS);
  } else {
    _AFRACTAL = ARRAY(FRACTALSLOTS);
  }
  if (_LINTERACTIVE && (owner == nullptr || owner->GETDEVICETYPE() != 0)) _LINTERACTIVE = false;
  _LSTOP = false;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTFRACTAL& OBJECTFRACTAL::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _AFRACTAL = ARRAY();
  return *this;
}

OBJECTFRACTAL& OBJECTFRACTAL::DRAW() {
  if (_OOWNER == nullptr || _OOWNER->_ODEVICE == nullptr) return *this;
  CANVASSTATE& g = *_OOWNER;
  // the canvas's life flag: still readable after a pump in which the canvas was destroyed
  const std::shared_ptr<bool> alive = g._PALIVE;

  // 1. the running-fractal table
  TABLEROW tableRow;
  if (_LINTERACTIVE) tableRow.ENTER(g._ODEVICE->WINDOWHANDLE(), this);

  // 2. colour table size and the random generator's seed
  const std::vector<COLORROW>& colourTable = GACOLORARRAY();
  const uint64_t seed = seedOverride() >= 0 ? uint64_t(seedOverride()) : secondsOfDay();

  // 3. the parameter array
  const FRACTALPARAMETERS par = FRACTALCHECK(_AFRACTAL);

  // 4. the device rectangle: x0 and top are the top-left pixel (rows count downward from it)
  const double px = _FX * g._FFACTORX, py = _FY * g._FFACTORY;
  const double pw = _FWIDTH * g._FFACTORX, ph = _FHEIGHT * g._FFACTORY;
  if (!is_whole_convertible(px) || !is_whole_convertible(py) || !is_whole_convertible(pw) ||
      !is_whole_convertible(ph))
    return *this;
  int32_t x0 = g.DEVICEX(_FX), y0 = g.DEVICEY(_FY);
  const int32_t w = g.EXTENTX(_FWIDTH), h = g.EXTENTY(_FHEIGHT);
  int64_t top = y0;
  const bool boxAnchor = (_NANCHOR >= 1 && _NANCHOR <= 7) || _NANCHOR == 10;
  if (boxAnchor) {
    g.GETORIGINPOINT(x0, y0, w, h, _NANCHOR);
    top = int64_t(y0) + h - 1;
  }
  // the mapping divides by w - 1 and h - 1: a narrower rectangle draws nothing
  if (w < 2 || h < 2) return *this;

  // 5. the base colours
  FRACTALPAINTER painter(par.rule, par.cutDivisor, par.outside, par.inside, g._NLINECOLOR,
                         g._NBACKGRCOLOR, colourTable);

  // 6. the plane window: bounds in order, the zoom target or the last window, the last window
  PLANE plane{std::max(par.top, par.bottom), std::min(par.top, par.bottom),
              std::min(par.left, par.right), std::max(par.left, par.right)};
  if ((par.zoomMode == 2 || par.zoomMode == 3) && g._R4TOP != 0.0f)
    plane = PLANE{g._R4TOP, g._R4BOTTOM, g._R4LEFT, g._R4RIGHT};
  if (par.zoomMode == 4 && g._R4TOPV != 0.0f)
    plane = PLANE{g._R4TOPV, g._R4BOTTOMV, g._R4LEFTV, g._R4RIGHTV};
  g._R4TOPV = plane.top;
  g._R4BOTTOMV = plane.bottom;
  g._R4LEFTV = plane.left;
  g._R4RIGHTV = plane.right;

  // 7. the detail search
  const bool zooming = par.zoomMode == 1 || par.zoomMode == 3;
  DETAILSEARCH detail;
  detail.bw = w / par.zoomDivisor;
  detail.measure = par.detailMeasure;

  // 8. and 9.: the contexts, the part of the rectangle they show, and the walk: the whole
  // rectangle in its drawing order, or, for one too large to walk, the drawing order over the
  // part that shows (which gets the same picture there)
  PASSDC pass1{SELECTDRAWDC(1), 0}, pass2{SELECTDRAWDC(2), 0};
  VISIBLEPART shown = visiblePart({pass1.dc, pass2.dc}, g._ODEVICE->CANVASAREA().SIZE(), x0, top, w, h);
  const bool wholeWalk = (shown.w == w && shown.h == h) ||
                         walkedPositions(par.order, w, h) <= WHOLEWALKPOSITIONS;
  const VISIBLEPART walk = wholeWalk ? VISIBLEPART{0, 0, h, w} : shown;
  FRACTALORDER order(par.order, walk.w, walk.h, seed);
  const bool searching = zooming && order.ORDER() != 4;
  // A pixel that does not show is computed only where it counts for what the rectangle gives as
  // a whole: the detail search, and the inside rainbow, whose band comes from the first inside
  // point.
  const bool everyPixelCounts = searching || par.inside.colouring == 7;

  // the canvas's raster mode on the contexts
  const int rop2 = g._NRASTERMODE;
  if (pass1.dc != nullptr) pass1.oldMode = gdi::SetROP2(pass1.dc, rop2);
  const int restoreMode = pass1.oldMode;
  if (pass2.dc != nullptr) pass2.oldMode = gdi::SetROP2(pass2.dc, rop2);
  PASSDC* const passes[2] = {&pass1, &pass2};

  // the pump runs only while the nesting allows it
  std::unique_ptr<NESTED> pumping;
  if (_LINTERACTIVE && FRACTALNESTING() < MAXFRACTALNESTING) pumping = std::make_unique<NESTED>();

  gdi::HBRUSH brush = nullptr;
  uint32_t brushColour = 0;
  const float spanX = plane.right - plane.left, spanY = plane.top - plane.bottom;
  const float lastCol = float(w - 1), lastRow = float(h - 1);

  // 11. the pixels
  for (int32_t i = 0; i < walk.h && !_LSTOP; ++i) {
    for (int32_t j = 0; j < walk.w;) {
      int32_t row, col;
      if (!order.NEXT(i, j, row, col)) continue;
      ++j;
      row += walk.row0;
      col += walk.col0;
      const bool shows = shown.HOLDS(row, col);
      if (!shows && !everyPixelCounts) continue;
      const float x = plane.left + (spanX * float(col - 1)) / lastCol;
      const float y = plane.bottom + (spanY * float(row - 1)) / lastRow;
      const FRACTALPOINT p = FRACTALITERATE(par.rule, x, y);
      if (searching) detail.STEP(row, col, w, order.DIRECTION(), p, par.rule.limit);
      uint32_t colour;
      if (!painter.COLOUROF(p, colour)) continue;
      if (shows && (brush == nullptr || colour != brushColour)) {
        if (brush != nullptr) gdi::DeleteObject(brush);
        brush = gdi::CreateSolidBrush(colour);
        brushColour = colour;
      }
      if (pumping) {
        const FRACTALPUMP pumped = APPLICATIONEXECCLOSEONQUIT();
        if (pumped != FRACTALPUMP::IDLE) {
          // the window may be closed now
          if (pumped == FRACTALPUMP::QUIT || !*alive || g._ODEVICE == nullptr) {
            if (brush != nullptr) gdi::DeleteObject(brush);
            return *this;
          }
          // or resized, or repainted: the drawing goes on with the contexts as they are now, on
          // the part of the rectangle they show now
          for (int pass = 1; pass <= 2; ++pass) {
            const gdi::HDC dc = SELECTDRAWDC(pass);
            PASSDC& state = *passes[pass - 1];
            if (dc != state.dc && dc != nullptr) state.oldMode = gdi::SetROP2(dc, rop2);
            state.dc = dc;
          }
          shown = visiblePart({pass1.dc, pass2.dc}, g._ODEVICE->CANVASAREA().SIZE(), x0, top, w, h);
        }
      }
      // a pixel that does not show is not filled: every context would clip it away
      if (shows) {
        const int64_t px1 = int64_t(x0) + col, py1 = top - row;
        const gdi::RECT r{DEVICESUM(px1), DEVICESUM(py1 - 1), DEVICESUM(px1 + 1), DEVICESUM(py1)};
        if (pass1.dc != nullptr) gdi::FillRect(pass1.dc, &r, brush);
        if (pass2.dc != nullptr) gdi::FillRect(pass2.dc, &r, brush);
      }
      if (_LSTOP) break;
    }
  }

  // 12. the brush
  if (brush != nullptr) gdi::DeleteObject(brush);

  // 13. the zoom target and its frame
  if (zooming) {
    int32_t bw = detail.bw;
    float cx = detail.cx, cy = detail.cy;
    if (cx == 0.0f && cy == 0.0f) {
      bw = w / 2;
      cx = float(w) / 2.0f;
      cy = float(h) / 2.0f;
    }
    const int32_t bh = whole(float(bw) * (float(h) / float(w)));
    const float centreX = plane.left + (spanX * (cx - 1.0f)) / lastCol;
    const float centreY = plane.bottom + (spanY * (cy - 1.0f)) / lastRow;
    const float hx = spanX * (float(bw) / float(w)) / 2.0f;
    const float hy = spanY * (float(bh) / float(h)) / 2.0f;
    if (double(spanY - 2.0f * hy) < 0.00001) {
      g._R4TOP = 0.0f;
    } else {
      g._R4TOP = centreY + hy;
      g._R4BOTTOM = centreY - hy;
      g._R4RIGHT = centreX + hx;
      g._R4LEFT = centreX - hx;
    }
    if (par.zoomFrame == 1 && g._R4TOP != 0.0f) {
      int32_t x1 = whole(cx - float(bw) / 2.0f), y1 = whole(cy - float(bh) / 2.0f);
      int32_t x2 = x1 + bw, y2 = y1 + bh;
      x1 = std::max(x1, 0);
      x2 = std::min(x2, w - 1);
      y1 = std::max(y1, 0);
      y2 = std::min(y2, h - 1);
      const gdi::HPEN pen = gdi::CreatePen(gdi::PS_DOT, 1, gdi::RGB(0, 0, 0));
      for (const PASSDC* state : passes) {
        if (state->dc == nullptr) continue;
        DCSCOPE scope(state->dc);
        scope.SELECT(pen);
        scope.SELECT(gdi::GetStockObject(gdi::NULL_BRUSH));
        scope.BKCOLOR(gdi::RGB(255, 255, 255));
        scope.BKMODE(gdi::OPAQUE);
        gdi::Rectangle(state->dc, DEVICESUM(int64_t(x0) + x1), DEVICESUM(top - y1),
                       DEVICESUM(int64_t(x0) + x2), DEVICESUM(top - y2));
      }
      gdi::DeleteObject(pen);
    }
  }

  // 14. the raster mode back on the contexts in use
  if (pass1.dc != nullptr) gdi::SetROP2(pass1.dc, restoreMode);
  if (pass2.dc != nullptr) gdi::SetROP2(pass2.dc, restoreMode);
  // 15. and 16.: the visited map and the table row
  order.FREE();
  tableRow.RELEASE();
  return *this;
}
