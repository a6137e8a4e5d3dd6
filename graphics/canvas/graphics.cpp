/*
 * Builds and maintains a canvas's state: its size and origin come either from its device or from
 * fixed numbers, and a backing bitmap is rebuilt whenever that size changes. Held drawing counts
 * nested holds and collects merged boxes of what was drawn, showing them in one refresh when the
 * outermost hold ends or the list fills. DESTROY releases the canvas's GDI objects and clears its
 * alive flag, so HELDDRAWING guards created earlier skip their end.
 */
#include "graphics/canvas/graphics.h"

#include <algorithm>

#include "graphics/canvas/color_table.h"
#include "graphics/canvas/object_refresh_bmp.h"
#include "platform/gdi/gdi.h"

// This program brings its own run-time, of the newest level the library knows.
uint16_t GWRUNTIMEVERSION = 28;

// The level strings are tried in order and the first one found anywhere in the text wins. For
// example, "run-time 2.8" gives 28, and text containing none of them gives 27.
uint16_t RUNTIMELEVELOF(const std::string& text) {
  const std::pair<const char*, uint16_t> levels[] = {
      {"2.0", 20}, {"2.5", 25}, {"2.6", 26}, {"2.7", 27}, {"2.8", 28}};
  for (const auto& [needle, level] : levels)
    if (text.find(needle) != std::string::npos) return level;
  return 27;
}

uint16_t GETVOVERSION() {
  // The run-time of this program is its own; it reports the newest level the library knows.
  GWRUNTIMEVERSION = RUNTIMELEVELOF("Tesselmar run-time 2.8");
  return GWRUNTIMEVERSION;
}

void INITFUNCTION() { GETVOVERSION(); }

double GETGRAPHICSVERSION() { return std::stod("12.05"); }

// Every canvas state is the state of a GRAPHICS: the state class is only its first part.
GRAPHICS& CANVASSTATE::CANVAS() { return static_cast<GRAPHICS&>(*this); }
const GRAPHICS& CANVASSTATE::CANVAS() const { return static_cast<const GRAPHICS&>(*this); }

// Only the forms taking width and height fix the size; the two-argument form places that fixed
// area at 0, 0. The other forms follow the device.
GRAPHICS& GRAPHICS::INIT(SURFACE* surface) { return construct(surface, false, NIL, NIL, NIL, NIL); }
GRAPHICS& GRAPHICS::INIT(SURFACE* surface, USUAL) {
  return construct(surface, false, NIL, NIL, NIL, NIL);
}
GRAPHICS& GRAPHICS::INIT(SURFACE* surface, USUAL width, USUAL height) {
  return construct(surface, true, 0, 0, width, height);
}
GRAPHICS& GRAPHICS::INIT(SURFACE* surface, USUAL, USUAL, USUAL) {
  return construct(surface, false, NIL, NIL, NIL, NIL);
}
GRAPHICS& GRAPHICS::INIT(SURFACE* surface, USUAL x, USUAL y, USUAL width, USUAL height) {
  return construct(surface, true, x, y, width, height);
}

GRAPHICS& GRAPHICS::construct(SURFACE* surface, bool fixed, USUAL x, USUAL y, USUAL width,
                              USUAL height) {
  _ODEVICE = surface;
  if (fixed) {
    _NPOSX = uint32_t(x.asLong());
    _NPOSY = uint32_t(y.asLong());
    _NWIDTH = int32_t(width.asLong());
    _NHEIGHT = int32_t(height.asLong());
    _LSIZEFROMDEVICE = false;
  } else {
    _LSIZEFROMDEVICE = true;
  }
  // The table is filled before any colour number below is converted.
  if (GACOLORARRAY().empty()) SETCOLORARRAY();
  // Zeroing these makes the comparison in INTERNSETDEVPAR rebuild the refresh bitmap on the first
  // call, unless the size there is 0 by 0.
  _NREFRESHWIDTH = 0;
  _NREFRESHHEIGHT = 0;
  _NBACKGRCOLOR = CHANGENUM2RGB(15);
  _NLINECOLOR = CHANGENUM2RGB(16);
  _NTEXTCOLOR = CHANGENUM2RGB(16);
  _NSHADOWCOLOR = CHANGENUM2RGB(8);
  _NGRADIENTCOLOR = CHANGENUM2RGB(16);
  _NFILLCOLOR = CHANGENUM2RGB(15);
  _NFILLHATCHCOL = CHANGENUM2RGB(16);
  _NFILLPATTERN = 32;
  _NLINEPATTERN = 0;
  _NLINECAP = int32_t(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_FLAT | gdi::PS_JOIN_BEVEL);
  _NRASTERMODE = gdi::R2_COPYPEN;
  _NLINEWIDTH = 1;
  _LBLACKWHITE = false;
  _FFACTORX = 1.0;
  _FFACTORY = 1.0;
  _NORIGINX = 0;
  _NORIGINY = 0;
  _FSHADOWSIZE = 4.0;
  _NSHADOWDIR = 7;
  _NMARKERLINEWIDTH = 1;
  _NMARKERSURF = 5;
  _FMARKERSIZE = 5.67;
  _R4TOP = 0.0f;
  _R4TOPV = 0.0f;
  _AFILLPATTERN.assign(64, CHANGENUM2BGR(15));
  // This must run after the device, size flags and colours are set, since it reads them.
  INTERNSETDEVPAR();
  SETSTRINGFONT(32, 10.0, 10.0, 0, 0, 0.0);
  return *this;
}

GRAPHICS& GRAPHICS::INTERNSETDEVPAR() {
  if (_ODEVICE == nullptr) return *this;
  _NTOPSPACE = 0;
  const DIMENSION size = _ODEVICE->CANVASAREA().SIZE();
  int32_t width = size.WIDTH, height = size.HEIGHT;
  // For example, a canvas area 400 high with a 30-pixel band gives _NTOPSPACE 30 and a height of
  // 370.
  if (_ODEVICE->_NDEVICETYP == 0 && !_ODEVICE->ISSHELLORSCROLLWINDOW()) {
    const int32_t band = _ODEVICE->OWNTOOLBARHEIGHT();
    if (band > 0) {
      _NTOPSPACE = band;
      height -= band;
    }
  }
  if (_LSIZEFROMDEVICE) {
    _NMAXWIDTH = width;
    _NMAXHEIGHT = height;
    _OORIGIN = POINT(0, 0);
  } else {
    _NMAXWIDTH = _NWIDTH;
    _NMAXHEIGHT = _NHEIGHT;
    _OORIGIN = POINT(int32_t(_NPOSX), int32_t(_NPOSY));
  }
  // A negative fixed size, or a band taller than the area, ends as 0.
  _NMAXWIDTH = std::max(_NMAXWIDTH, 0);
  _NMAXHEIGHT = std::max(_NMAXHEIGHT, 0);
  _ODIM = DIMENSION(_NMAXWIDTH, _NMAXHEIGHT);
  _NOFFSETX = _OORIGIN.X + _NORIGINX;
  _NOFFSETY = _OORIGIN.Y + _NORIGINY;
  // The width and height stored after the rebuild are what the next call compares against.
  if (_ODEVICE->_NDEVICETYP == 0 &&
      (_NREFRESHWIDTH != _NMAXWIDTH || _NREFRESHHEIGHT != _NMAXHEIGHT)) {
    INTERNGENREFRESHBMP();
    _NREFRESHWIDTH = _NMAXWIDTH;
    _NREFRESHHEIGHT = _NMAXHEIGHT;
  }
  SETBACKGROUNDCOLOR();
  INTERNGETDEVVALUES();
  return *this;
}

GRAPHICS& GRAPHICS::INTERNGENREFRESHBMP() {
  // Any previous bitmap is freed first, so only one is ever held.
  if (_PREFRESHMEMDC != nullptr) INTERNFREEREFRESHBMP();
  OBJECTREFRESHBMPGEN o;
  o.INIT(this);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::INTERNREFRESH(const BOUNDINGBOX& box) {
  OBJECTREFRESHBMP o;
  o.INIT(this, box);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::INTERNGETDEVVALUES() {
  OBJECTDEVICEVALUES o;
  o.INIT(this);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::INTERNFREEREFRESHBMP() {
  // what a held drawing put there reaches the window before the bitmap goes
  SHOWHELDDRAWING();
  // The old bitmap is selected back so the one being deleted is no longer in the context.
  gdi::SelectObject(_PREFRESHMEMDC, _PREFRESHBMPOLD);
  gdi::DeleteObject(_PREFRESHBMP);
  gdi::DeleteDC(_PREFRESHMEMDC);
  _PREFRESHBMPOLD = nullptr;
  _PREFRESHMEMDC = nullptr;
  _PREFRESHBMP = nullptr;
  return *this;
}

GRAPHICS& GRAPHICS::INTERNFREESAVEDBMP() {
  gdi::SelectObject(_PSAVEMEMDC, _PSAVEBMPOLD);
  gdi::DeleteObject(_PSAVEBMP);
  gdi::DeleteDC(_PSAVEMEMDC);
  _PSAVEBMPOLD = nullptr;
  _PSAVEMEMDC = nullptr;
  _PSAVEBMP = nullptr;
  return *this;
}

// ---- held drawing

namespace {
// Boxes waiting before the window shows them at once: a drawing with many gaps makes many boxes.
constexpr std::size_t MAXHELDBOXES = 256;
}  // namespace

bool CANVASSTATE::HOLDING() const {
  // Boxes are collected only for a window canvas that follows its device, has a backing bitmap and
  // is not scrolled.
  return _NHOLDS > 0 && _PREFRESHMEMDC != nullptr && _ODEVICE != nullptr && _ODEVICE->_NDEVICETYP == 0 &&
         _LSIZEFROMDEVICE && _NSCROLLOFFSX == 0 && _NSCROLLOFFSY == 0;
}

void CANVASSTATE::HOLDBOX(int64_t xa, int64_t ya, int64_t xb, int64_t yb) {
  // the backing bitmap of a canvas that follows its window: the drawing area with the tool-bar
  // band above it
  const int64_t right = int64_t(_NMAXWIDTH) - 1, top = int64_t(_NMAXHEIGHT) + _NTOPSPACE - 1;
  const int64_t x0 = std::max<int64_t>(std::min(xa, xb), 0), x1 = std::min(std::max(xa, xb), right);
  const int64_t y0 = std::max<int64_t>(std::min(ya, yb), 0), y1 = std::min(std::max(ya, yb), top);
  if (x1 < x0 || y1 < y0) return;
  const HELDBOX b{int32_t(x0), int32_t(y0), int32_t(x1), int32_t(y1)};
  if (!_AHELDBOXES.empty()) {
    // the cells of a column, and columns of the same rows, make one box
    HELDBOX& last = _AHELDBOXES.back();
    // A box inside the last one adds nothing.
    if (b.x0 >= last.x0 && b.x1 <= last.x1 && b.y0 >= last.y0 && b.y1 <= last.y1) return;
    // Boxes with equal columns whose rows touch or overlap merge: last (0,0,9,9) and b (0,10,9,19)
    // become (0,0,9,19).
    if (b.x0 == last.x0 && b.x1 == last.x1 && b.y0 <= last.y1 + 1 && b.y1 >= last.y0 - 1) {
      last.y0 = std::min(last.y0, b.y0);
      last.y1 = std::max(last.y1, b.y1);
      return;
    }
    if (b.y0 == last.y0 && b.y1 == last.y1 && b.x0 <= last.x1 + 1 && b.x1 >= last.x0 - 1) {
      last.x0 = std::min(last.x0, b.x0);
      last.x1 = std::max(last.x1, b.x1);
      return;
    }
  }
  _AHELDBOXES.push_back(b);
  // A full list is shown at once and emptied, so it never grows past the limit.
  if (_AHELDBOXES.size() >= MAXHELDBOXES) CANVAS().SHOWHELDDRAWING();
}

GRAPHICS& GRAPHICS::BEGINHELDDRAWING() {
  ++_NHOLDS;
  return *this;
}

GRAPHICS& GRAPHICS::SHOWHELDDRAWING() {
  if (_AHELDBOXES.empty()) return *this;
  OBJECTREFRESHHELD o;
  // The list is cleared after the move, leaving it empty whatever state the move left it in.
  o.INIT(this, std::move(_AHELDBOXES));
  _AHELDBOXES.clear();
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::ENDHELDDRAWING() {
  // Only the outermost end shows the boxes. An end with no hold open still shows whatever is
  // collected.
  if (_NHOLDS > 0 && --_NHOLDS > 0) return *this;
  return SHOWHELDDRAWING();
}

// The guard keeps its own share of the flag, so it still sees that the canvas was destroyed after
// the canvas replaces its flag.
HELDDRAWING::HELDDRAWING(GRAPHICS& g) : g_(g), alive_(g._PALIVE) { g_.BEGINHELDDRAWING(); }

HELDDRAWING::~HELDDRAWING() {
  if (*alive_) g_.ENDHELDDRAWING();
}

GRAPHICS& GRAPHICS::DESTROY() {
  // drawings still running on this canvas learn that it is gone; a canvas made again is alive
  *_PALIVE = false;
  // Guards created after this point share the fresh flag.
  _PALIVE = std::make_shared<bool>(true);
  // the window goes with its canvas: nothing held is shown any more
  _NHOLDS = 0;
  _AHELDBOXES.clear();
  if (_PREFRESHMEMDC != nullptr) {
    // The boxes were cleared above, so the SHOWHELDDRAWING inside this call draws nothing.
    INTERNFREEREFRESHBMP();
    _PREFRESHMEMDC = nullptr;
  }
  if (_PSAVEMEMDC != nullptr) {
    INTERNFREESAVEDBMP();
    _PSAVEMEMDC = nullptr;
  }
  if (_PFONT != nullptr) {
    gdi::DeleteObject(_PFONT);
    _PFONT = nullptr;
  }
  if (_OSHAPEHANDLE != nullptr) {
    // The shape handle is destroyed before it is deleted.
    _OSHAPEHANDLE->DESTROY();
    delete _OSHAPEHANDLE;
    _OSHAPEHANDLE = nullptr;
  }
  _ODEVICE = nullptr;
  _ODIM = DIMENSION();
  _OORIGIN = POINT();
  _AFILLPATTERN.clear();
  _PSAVEBMP = nullptr;
  _PSAVEBMPOLD = nullptr;
  _PREFRESHBMP = nullptr;
  _PREFRESHBMPOLD = nullptr;
  return *this;
}
