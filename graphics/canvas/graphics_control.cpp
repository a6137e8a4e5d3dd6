// Pictures around controls: a shape drawn on the window's canvas under a control, so that the
// control sits on a painted button or badge.
#include <algorithm>
#include <cmath>

#include "graphics/canvas/control_figure.h"
#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "platform/gui/gui_window.h"
#include "platform/sys/whole.h"

CONTROLFIGURE CONTROLFIGUREOF(POINT origin, DIMENSION size, int64_t shape) {
  const double s45 = std::sin(GPI / 4.0), c30 = std::cos(GPI / 6.0);
  CONTROLFIGURE f;
  const int32_t w = size.WIDTH, h = size.HEIGHT;
  // halved by an arithmetic shift: an odd size puts the centre on the left or lower pixel
  f.cx = DEVICESUM(int64_t(origin.X) + (w >> 1));
  f.cy = DEVICESUM(int64_t(origin.Y) + (h >> 1));
  switch (shape) {
    case 0: {
      const int32_t r = whole(std::min(w, h) / 2.0);
      f.shape = 0;
      f.corner = r;
      f.width = whole((w - r) + r / s45);
      f.height = whole((h - r) + r / s45);
      break;
    }
    case 1:
      f.shape = 1;
      f.width = whole(w / 2.0 / s45);
      f.height = whole(h / 2.0 / s45);
      break;
    case 2:
      f.shape = 2;
      f.width = f.height = whole(std::max(w / 2.0, h / 2.0) / s45);
      break;
    case 3:
    case 4: {
      const double R = std::max(w, h), r1 = R * c30, r2 = r1 / 2.0 / c30;
      const int corners = shape == 3 ? 12 : 24;
      const double step = 360.0 / corners;
      f.shape = int32_t(shape);
      for (int i = 0; i < corners; ++i) {
        const double a = i * step / (180.0 / GPI), ri = i % 2 == 0 ? r1 : r2;
        f.points.emplace_back(f.cx + std::sin(a) * ri, f.cy + std::cos(a) * ri);
      }
      break;
    }
    default: break;
  }
  return f;
}

namespace {

// The figure is drawn by the canvas's area shapes with its pen and fill state.
void paintFigure(GRAPHICS& g, const CONTROLFIGURE& f, int fill) {
  switch (f.shape) {
    case 0:
      g.PAINTRECTANGLEROUNDED(f.cx, f.cy, f.width, f.height, f.corner, f.corner, fill, 10);
      break;
    case 1:
    case 2:
      g.PAINTELLIPSE(f.cx, f.cy, f.width, f.height, fill, 10);
      break;
    case 3:
    case 4: {
      ARRAY points;
      for (const auto& [x, y] : f.points) points.add(ARRAY{x, y});
      g.PAINTPOLYGON(points, fill);
      break;
    }
    default: break;
  }
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTCONTROL(const GUIWINDOW& control, USUAL shape, USUAL fill) {
  if (GETDEVICETYPE() != 0 || _ODEVICE == nullptr) return *this;
  const int32_t originX = _NORIGINX, originY = _NORIGINY;
  const int32_t offsetX = _NOFFSETX, offsetY = _NOFFSETY;
  const double factorX = _FFACTORX, factorY = _FFACTORY;
  // plain pixels of the drawing area, in which the control's position is given
  _NORIGINX = 0;
  _NORIGINY = 0;
  _NOFFSETX = _OORIGIN.X;
  _NOFFSETY = _OORIGIN.Y;
  _FFACTORX = 1.0;
  _FFACTORY = 1.0;
  const CONTROLFIGURE f =
      CONTROLFIGUREOF(control.ORIGIN(), control.SIZE(), shape.isNumeric() ? shape.asLong() : -1);
  paintFigure(*this, f, fill.isNumeric() ? int(fill.asLong()) : 0);
  _NORIGINX = originX;
  _NORIGINY = originY;
  _NOFFSETX = offsetX;
  _NOFFSETY = offsetY;
  _FFACTORX = factorX;
  _FFACTORY = factorY;
  return *this;
}
