#include "graphics/canvas/object_clip_region.h"

#include <algorithm>

#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

OBJECTCLIPREGION& OBJECTCLIPREGION::INIT(CANVASSTATE* owner, SURFACE* surface, double x, double y,
                                         double width, double height, USUAL mode, USUAL anchor) {
  _OOWNER = owner;
  _ODEVICE = surface;
  _FX = x;
  _FY = y;
  _FWIDTH = width;
  _FHEIGHT = height;
  _NMODE = mode.isNumeric() ? uint32_t(mode.asLong()) : 0;
  _NANCHOR = anchor.isNumeric() ? uint32_t(anchor.asLong()) : 0;
  if (_ODEVICE != nullptr) _ODEVICE->DRAW(*this);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTCLIPREGION& OBJECTCLIPREGION::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  int32_t x, y, w, h;
  if (_NMODE == 1) {
    x = g.DEVICEX(_FX);
    y = g.DEVICEY(_FY);
    w = g.EXTENTX(_FWIDTH);
    h = g.EXTENTY(_FHEIGHT);
  } else {
    x = whole(_FX);
    y = whole(_FY);
    w = whole(_FWIDTH);
    h = whole(_FHEIGHT);
  }
  if (_NANCHOR > 0) g.GETORIGINPOINT(x, y, w, h, _NANCHOR);
  g._NCLIPX = x;
  g._NCLIPY = y;
  g._NCLIPWIDTH = w;
  g._NCLIPHEIGHT = h;
  g._LCLIPSET = true;
  // The rectangle counts y upward from the bottom of its reference height; the device rectangle
  // counts downward from the top. A window's own tool bar takes a band off the top of its canvas:
  // the drawing area, and so the rectangle, lies that band lower on the device, and the band
  // itself stays outside every clip (it belongs to the tool bar). Sums are taken in 64 bits and
  // held to the region limits.
  const bool printer = g.GETDEVICETYPE() == 1;
  const int64_t reference =
      printer && _ODEVICE != nullptr ? _ODEVICE->CANVASAREA().SIZE().HEIGHT : g._NMAXHEIGHT;
  const int64_t band = printer ? 0 : std::max(g._NTOPSPACE, 0);
  auto lim = [](int64_t v) {
    return int(std::clamp<int64_t>(v, -gdi::REGION_LIMIT, gdi::REGION_LIMIT));
  };
  const int left = lim(x), right = lim(int64_t(x) + w);
  int64_t top = reference - y - h + band - 1;
  if (band > 0) top = std::max(top, band);
  const int bottom = lim(reference - y + band);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    gdi::HRGN region = gdi::CreateRectRgn(left, lim(top), right + 1, bottom);
    gdi::SelectClipRgn(dc, region);
    gdi::DeleteObject(region);
  }
  return *this;
}

OBJECTCLIPREGION& OBJECTCLIPREGION::DESTROY() {
  OBJECTSHAPE::DESTROY();
  _ODEVICE = nullptr;
  return *this;
}

OBJECTCLIPRELEASE& OBJECTCLIPRELEASE::INIT(CANVASSTATE* owner) {
  _OOWNER = owner;
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTCLIPRELEASE& OBJECTCLIPRELEASE::DRAW() {
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    gdi::SelectClipRgn(dc, nullptr);
  }
  _OOWNER->_LCLIPSET = false;
  return *this;
}
