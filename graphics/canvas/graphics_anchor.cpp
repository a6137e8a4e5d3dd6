/*
 * Moves a point by an anchor code so that it becomes the lower-left corner of an item w wide and h
 * high, either straight or turned by the font angle; the integer forms go through the double
 * forms.
 */
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "platform/sys/whole.h"

namespace {

// The offset of an anchor code for an item of w x h: what lies between the given point and the
// item's lower-left corner.
void anchorOffset(int64_t anchor, double w, double h, double& dx, double& dy) {
  // Example: anchor 10 with w 40 and h 20 gives dx 20 and dy 10; codes 0, 8, 9 and any other
  // unlisted code leave the point as given.
  switch (anchor) {
    case 1: dx = 0; dy = h / 2; break;
    case 2: dx = 0; dy = h; break;
    case 3: dx = w / 2; dy = h; break;
    case 4: dx = w; dy = h; break;
    case 5: dx = w; dy = h / 2; break;
    case 6: dx = w; dy = 0; break;
    case 7: dx = w / 2; dy = 0; break;
    case 10: dx = w / 2; dy = h / 2; break;
    default: dx = 0; dy = 0; break;
  }
}

constexpr double DEGREES = 180.0 / GPI;

}  // namespace

void CANVASSTATE::GETORIGINPOINT(double& x, double& y, double w, double h, int64_t anchor) const {
  double dx, dy;
  anchorOffset(anchor, w, h, dx, dy);
  x -= dx;
  y -= dy;
}

void CANVASSTATE::GETORIGINPOINT(int32_t& x, int32_t& y, double w, double h, int64_t anchor) const {
  double fx = x, fy = y;
  GETORIGINPOINT(fx, fy, w, h, anchor);
  x = whole(fx);
  y = whole(fy);
}

double CANVASSTATE::EFFECTIVETEXTANGLE() const {
  const double a = _FFONTANGLE;
  if (a < 0) return -a;
  // A negative angle counts as its absolute value, and a multiple of 90 (0 included) is kept. Any
  // other angle is bent by the ratio of _ODIM's width to its height, giving a result from 0 to
  // below 360.
  if (std::fmod(a, 90.0) == 0.0) return a;
  const double t1 = (a + 90) / DEGREES;
  const double t2 = GATAN2(_ODIM.WIDTH, _ODIM.HEIGHT);
  const double t = GATAN2(std::sin(t1) * std::sin(t2), std::cos(t1) * std::cos(t2)) * DEGREES;
  return t - 90 >= 0 ? t - 90 : t + 270;
}

void CANVASSTATE::GETORIGINPOINTANGLE(double& x, double& y, double w, double h,
                                      int64_t anchor) const {
  double dx, dy;
  anchorOffset(anchor, w, h, dx, dy);
  // At angle 0, r is 90 degrees, so sin is 1 and cos is 0, and the point moves by dx and dy just
  // as in GETORIGINPOINT.
  const double r = (EFFECTIVETEXTANGLE() + 90) / DEGREES;
  x -= whole(dx * std::sin(r) - dy * std::cos(r));
  y -= whole(dx * std::cos(r) + dy * std::sin(r));
}

void CANVASSTATE::GETORIGINPOINTANGLE(int32_t& x, int32_t& y, double w, double h,
                                      int64_t anchor) const {
  double fx = x, fy = y;
  GETORIGINPOINTANGLE(fx, fy, w, h, anchor);
  x = whole(fx);
  y = whole(fy);
}
