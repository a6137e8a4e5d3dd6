#include "graphics/canvas/object_spot_canvas.h"

#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_erase.h"
#include "graphics/canvas/object_gradient.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

int32_t SPOTROWOFFSET(int32_t j, int32_t width, int32_t height) {
  const double a = GASIN(double(height - j) / double(height));
  return width - whole(std::cos(a) * width);
}

OBJECTSPOTCANVAS& OBJECTSPOTCANVAS::INIT(CANVASSTATE* owner, USUAL intensity, USUAL direction) {
  _OOWNER = owner;
  _FINTENSITY = GRADIENTINTENSITYOF(intensity);
  _WDIRECTION = GRADIENTCODEOF(direction, 7);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSPOTCANVAS& OBJECTSPOTCANVAS::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  float f;
  if (!GRADIENTSPREAD(_FINTENSITY, f)) {
    g.CANVAS().PAINTERASECANVAS();
    return *this;
  }
  const uint16_t dir = _WDIRECTION;
  if (dir <= 3) {  // no spot: the straight gradient of that direction
    g.CANVAS().PAINTGRADIENTCANVAS(_FINTENSITY, dir);
    return *this;
  }
  const int32_t X = g._OORIGIN.X, T = g._OORIGIN.Y - 1;
  const int32_t W = g._ODIM.WIDTH, H = g._ODIM.HEIGHT;
  // An empty area has no rows to shade, and its quarter ellipse no height to divide by.
  if (W <= 0 || H <= 0) return *this;
  const gdi::HDC dc1 = SELECTDRAWDC(1);
  if (dc1 == nullptr) return *this;
  const gdi::HDC mem = gdi::CreateCompatibleDC(dc1);
  // One pixel more than the 2W ramp steps: a mirrored copy starts at W + o and, for the row with
  // o = W, would otherwise begin beyond the strip and leave its first pixel unpainted.
  const gdi::HBITMAP strip = gdi::CreateCompatibleBitmap(dc1, 2 * W + 1, 1);
  if (mem == nullptr || strip == nullptr) {
    if (strip != nullptr) gdi::DeleteObject(strip);
    if (mem != nullptr) gdi::DeleteDC(mem);
    return *this;
  }
  const gdi::HBITMAP old = gdi::SelectObject(mem, strip);
  GRADIENTRAMP ramp(g._NBACKGRCOLOR, g._NGRADIENTCOLOR, f * float(2 * W));
  for (int32_t i = 1; i <= 2 * W + 1; ++i)
    FILLSOLIDRECT(mem, gdi::RECT{i - 1, 0, i, 1}, ramp.STEP(i));
  const bool mirrored = dir == 4 || dir == 5;
  const bool fromTop = dir == 5 || dir == 6;  // rows counted down from the top
  for (const gdi::HDC dc : {dc1, SELECTDRAWDC(2)}) {
    if (dc == nullptr) continue;
    for (int32_t j = 0; j <= H; ++j) {
      const int32_t o = SPOTROWOFFSET(j, W, H);
      const int32_t row = fromTop ? T + H - j : T + j;
      if (mirrored) {
        gdi::StretchBlt(dc, X, row, W, 1, mem, W + o, 0, -W, 1, gdi::SRCCOPY);
      } else {
        gdi::BitBlt(dc, X, row, W, 1, mem, o, 0, gdi::SRCCOPY);
      }
    }
  }
  gdi::SelectObject(mem, old);
  gdi::DeleteDC(mem);
  gdi::DeleteObject(strip);
  return *this;
}
