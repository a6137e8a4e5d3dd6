#include "graphics/canvas/object_gradient.h"

#include <algorithm>
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_erase.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

bool GRADIENTSPREAD(double intensity, float& spread) {
  if (std::isnan(intensity)) return false;
  const double s = std::clamp(intensity, 0.0, 20.0);
  if (s < 0.1) return false;
  spread = float(s <= 10.0 ? 5.0 - 0.4 * s : 1.0 - 0.09 * (s - 10.0));
  return true;
}

GRADIENTRAMP::GRADIENTRAMP(uint32_t from, uint32_t to, float length) : length_(length) {
  for (int k = 0; k < 3; ++k) {
    c1_[k] = int((from >> (8 * k)) & 0xFF);
    c2_[k] = int((to >> (8 * k)) & 0xFF);
    cur_[k] = c1_[k];
  }
}

uint32_t GRADIENTRAMP::STEP(int64_t i) {
  for (int k = 0; k < 3; ++k) {
    const int a = c1_[k], b = c2_[k];
    if (a == b || (a < b && cur_[k] >= b) || (a > b && cur_[k] <= b)) continue;
    const double t = 1.0 - (double(length_) - double(i)) / double(length_);
    cur_[k] = std::clamp(a + whole((b - a) * t), 0, 255);
  }
  return uint32_t(cur_[0]) | uint32_t(cur_[1]) << 8 | uint32_t(cur_[2]) << 16;
}

double GRADIENTINTENSITYOF(const USUAL& intensity) {
  return intensity.isNumeric() ? intensity.asFloat() : 6.0;
}

uint16_t GRADIENTCODEOF(const USUAL& code, uint16_t fallback) {
  return code.isNumeric() ? uint16_t(code.asLong()) : fallback;
}

OBJECTGRADIENTCANVAS& OBJECTGRADIENTCANVAS::INIT(CANVASSTATE* owner, USUAL intensity,
                                                 USUAL direction) {
  _OOWNER = owner;
  _WDIRECTION = GRADIENTCODEOF(direction, 0);
  _FINTENSITY = GRADIENTINTENSITYOF(intensity);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTGRADIENTCANVAS& OBJECTGRADIENTCANVAS::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  float f;
  if (!GRADIENTSPREAD(_FINTENSITY, f)) {
    g.CANVAS().PAINTERASECANVAS();
    return *this;
  }
  // T lies one row below the area: with the lowest row of each band left out by the fill, the
  // bands cover exactly the area's rows (or columns).
  const int64_t X = g._OORIGIN.X, T = int64_t(g._OORIGIN.Y) - 1;
  const int64_t W = g._ODIM.WIDTH, H = g._ODIM.HEIGHT;
  const uint16_t dir = _WDIRECTION;
  const int64_t N = dir == 2 || dir == 3 ? W : H;
  // A direction of its own runs its columns from the right like 2 but counts the rows as its
  // bands; on an area higher than wide the columns end at the area's left edge.
  const int64_t drawn = dir <= 3 ? N : std::min(N, W);
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    GRADIENTRAMP ramp(g._NBACKGRCOLOR, g._NGRADIENTCOLOR, f * float(N));
    for (int64_t i = 1; i <= drawn; ++i) {
      const uint32_t colour = ramp.STEP(i);
      int64_t l, b, r, u;  // left, lower, right, upper as handed to the fill
      switch (dir) {
        case 0: l = X, b = T + H - i, r = X + W, u = T + H - i + 1; break;
        case 1: l = X, b = T + i - 1, r = X + W, u = T + i; break;
        case 3: l = X + i - 1, b = T, r = X + i, u = T + H; break;
        default: l = X + W - i, b = T, r = X + W - i + 1, u = T + H; break;
      }
      FILLSOLIDRECT(dc, gdi::RECT{DEVICESUM(l), DEVICESUM(b), DEVICESUM(r), DEVICESUM(u)},
                    colour);
    }
  }
  return *this;
}

OBJECTGRADIENTAREA& OBJECTGRADIENTAREA::INIT(CANVASSTATE* owner, double x, double y, double width,
                                             double height, USUAL anchor, USUAL intensity,
                                             USUAL direction) {
  STOREAREA(owner, x, y, width, height, anchor);
  _FINTENSITY = GRADIENTINTENSITYOF(intensity);
  _WDIRECTION = GRADIENTCODEOF(direction, 0);
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTGRADIENTAREA& OBJECTGRADIENTAREA::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  float f;
  if (!GRADIENTSPREAD(_FINTENSITY, f)) {
    g.CANVAS().PAINTERASEAREA(_FX, _FY, _FWIDTH, _FHEIGHT, _WANCHOR);
    return *this;
  }
  const DEVICEBOX box = DEVICEAREA();
  // The steps are those of the whole canvas; only the steps whose bands fall in the rectangle
  // are painted. The bands count from the canvas origin itself, one row (column) further than
  // the canvas gradient's: rectangles laid out against the canvas gradient rely on that.
  const int64_t OX = g._OORIGIN.X, OY = g._OORIGIN.Y, CW = g._ODIM.WIDTH, CH = g._ODIM.HEIGHT;
  const int64_t X = box.x, Y = box.y, Wd = box.w, Hd = box.h;
  const uint16_t dir = _WDIRECTION;
  const int64_t N = dir == 2 || dir == 3 ? CW : CH;
  int64_t first, last;
  switch (dir) {
    case 1: first = Y - OY, last = Y + Hd - OY; break;
    case 0: first = OY + CH - Y - Hd, last = OY + CH - Y; break;
    case 3: first = X - OX, last = X + Wd - OX; break;
    default: first = OX + CW - X - Wd, last = OX + CW - X; break;
  }
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    GRADIENTRAMP ramp(g._NBACKGRCOLOR, g._NGRADIENTCOLOR, f * float(N));
    for (int64_t i = 1; i <= N; ++i) {
      const uint32_t colour = ramp.STEP(i);  // every step advances the colour
      if (i < first) continue;
      if (i > last) break;
      int64_t l, b, r, u;
      switch (dir) {
        case 1: l = X, b = OY + i - 1, r = X + Wd, u = OY + i; break;
        case 0: l = X, b = OY + CH - i, r = X + Wd, u = OY + CH - i + 1; break;
        case 3: l = OX + i - 1, b = Y, r = OX + i, u = Y + Hd; break;
        default: l = OX + CW - i, b = Y, r = OX + CW - i + 1, u = Y + Hd; break;
      }
      FILLSOLIDRECT(dc, gdi::RECT{DEVICESUM(l), DEVICESUM(b), DEVICESUM(r), DEVICESUM(u)},
                    colour);
    }
  }
  return *this;
}
