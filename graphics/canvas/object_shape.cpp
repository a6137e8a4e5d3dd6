/*
 * Gives the drawing objects their shared steps: teardown, the device context of each drawing pass,
 * an 8 x 8 pattern brush, and turning an area's world rectangle into device pixels. DRAWONSURFACE
 * ends each painting call: a held shape may draw itself, otherwise the surface draws the object,
 * and the object is destroyed either way.
 */
#include "graphics/canvas/object_shape.h"

#include <cstring>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/brush.h"

OBJECTSHAPE& OBJECTSHAPE::INIT() {
  DRAWOBJECT::INIT(POINT(0, 0));
  return *this;
}

OBJECTSHAPE& OBJECTSHAPE::DESTROY() {
  DRAWOBJECT::DESTROY();
  _OOWNER = nullptr;
  return *this;
}

gdi::HDC OBJECTSHAPE::SELECTDRAWDC(int pass) const {
  if (_OOWNER == nullptr || _OOWNER->_ODEVICE == nullptr) return nullptr;
  // A held shape draws once, in pass 1, into the backing bitmap instead of the surface's context.
  if (_LHELD) return pass == 1 ? _OOWNER->_PREFRESHMEMDC : nullptr;
  const SURFACE& s = *_OOWNER->_ODEVICE;
  const int32_t t = s._NDEVICETYP;
  if (pass == 1) {
    switch (t) {
      case 0:
      case 1: return HANDLE();
      case 2: return s.BITMAPDC();
      case 3: return s.METAFILEDC();
      default: return nullptr;
    }
  }
  // Only a screen window (type 0) gets pass 2, so its backing bitmap keeps a copy of what the
  // window shows.
  if (pass == 2 && t == 0) return _OOWNER->_PREFRESHMEMDC;
  return nullptr;
}

gdi::HBRUSH OBJECTSHAPE::CREATEBMPBRUSH(const std::vector<uint32_t>& cells) {
  // a packed DIB: the 40-byte information header of an 8 x 8 bottom-up 32-bit image, then the
  // 64 pixels in the order of the cells
  std::vector<uint8_t> dib(40 + 64 * 4, 0);
  gdi::BITMAPINFOHEADER h;
  h.biSize = 40;
  h.biWidth = 8;
  h.biHeight = 8;
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::memcpy(dib.data(), &h, sizeof h);
  for (std::size_t i = 0; i < 64; ++i) {
    // Cells past the end of the list stay black: three cells leave pixels 3 to 63 at zero.
    const uint32_t px = i < cells.size() ? cells[i] : 0u;
    std::memcpy(dib.data() + 40 + i * 4, &px, 4);
  }
  return gdi::CreateDIBPatternBrushPt(dib.data(), gdi::DIB_RGB_COLORS);
}

void OBJECTAREA::STOREAREA(CANVASSTATE* owner, double x, double y, double width, double height,
                           const USUAL& anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  // A non-numeric anchor stores 0, so DEVICEAREA leaves the converted point where it is.
  _WANCHOR = anchor.isNumeric() ? uint16_t(anchor.asLong()) : 0;
}

DEVICEBOX OBJECTAREA::DEVICEAREA() const {
  CANVASSTATE& g = *_OOWNER;
  DEVICEBOX b{g.DEVICEX(_FX), g.DEVICEY(_FY), g.EXTENTX(_FWIDTH), g.EXTENTY(_FHEIGHT)};
  if (_WANCHOR > 0) g.GETORIGINPOINT(b.x, b.y, b.w, b.h, _WANCHOR);
  return b;
}

void DRAWONSURFACE(CANVASSTATE& canvas, OBJECTSHAPE& object) {
  if (canvas._ODEVICE != nullptr) {
    bool held = false;
    if (canvas.HOLDING()) {
      object._LHELD = true;
      held = object.DRAWHELD();
      // _LHELD is cleared before any surface draw, so a shape whose DRAWHELD returns false goes
      // through both normal passes.
      object._LHELD = false;
    }
    if (!held) canvas._ODEVICE->DRAW(object);
  }
  object.DESTROY();
}
