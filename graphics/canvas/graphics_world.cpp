/*
 * Converts between world coordinates and device pixels, and answers measurements about the canvas.
 * A world value becomes a pixel by multiplying it by _FFACTORX or _FFACTORY and adding _NOFFSETX
 * or _NOFFSETY. SETWORLDORIGIN sets those offsets to the surface origin plus the world origin. The
 * GETPHYS and GETWORLD helpers add or remove only the world origin. Text sizes and point colours
 * are read by building an object, letting the device draw it, reading a field and destroying it.
 */
#include <algorithm>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_point_color.h"
#include "graphics/canvas/object_string.h"
#include "platform/sys/whole.h"

namespace {

// A converted coordinate plus the device offset, held inside 32 bits.
int32_t offsetBy(int32_t v, int32_t offset) {
  // The sum is made in 64 bits and clamped. For example, INT32_MAX plus an offset of 1 stays
  // INT32_MAX and does not wrap around.
  return int32_t(std::clamp<int64_t>(int64_t(v) + offset, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t CANVASSTATE::DEVICEX(double x) const { return offsetBy(whole(x * _FFACTORX), _NOFFSETX); }
int32_t CANVASSTATE::DEVICEY(double y) const { return offsetBy(whole(y * _FFACTORY), _NOFFSETY); }
// Extents are lengths, so no offset is added.
int32_t CANVASSTATE::EXTENTX(double w) const { return whole(w * _FFACTORX); }
int32_t CANVASSTATE::EXTENTY(double h) const { return whole(h * _FFACTORY); }

GRAPHICS& GRAPHICS::SETWORLDORIGIN(double x, double y) {
  _NORIGINX = whole(x);
  _NORIGINY = whole(y);
  // The offset is derived only here. Changing _OORIGIN alone does not move the world.
  _NOFFSETX = whole(double(_OORIGIN.X) + _NORIGINX);
  _NOFFSETY = whole(double(_OORIGIN.Y) + _NORIGINY);
  return *this;
}

GRAPHICS& GRAPHICS::SETWORLDSYSTEM(double factorX, double factorY) {
  _FFACTORX = factorX;
  _FFACTORY = factorY;
  return *this;
}

GRAPHICS& GRAPHICS::SETWORLDSYSNORM(USUAL centre) {
  // Only a logical true centres the origin; NIL or a number does not.
  const bool c = centre.isLogic() && centre.asLogic();
  const double w = _ODIM.WIDTH, h = _ODIM.HEIGHT;
  // 1000 world units span each axis. For example, a canvas 800 pixels wide gets a factor of 0.8.
  SETWORLDSYSTEM(w / 1000.0, h / 1000.0);
  if (c) {
    SETWORLDORIGIN(w / 2.0, h / 2.0);
  } else {
    SETWORLDORIGIN(1, 1);
  }
  return *this;
}

double GRAPHICS::GETPHYSCOORDX(double x) const { return x * _FFACTORX + _NORIGINX; }
double GRAPHICS::GETPHYSCOORDY(double y) const { return y * _FFACTORY + _NORIGINY; }
double GRAPHICS::GETWORLDCOORDX(double p) const { return (p - _NORIGINX) / _FFACTORX; }
double GRAPHICS::GETWORLDCOORDY(double p) const { return (p - _NORIGINY) / _FFACTORY; }
// Divides a pixel distance by the factor, then scales by the resolution over 72.
double GRAPHICS::GETWORLDPOINTX(double p) const { return p / _FFACTORX * (_NPIXPROINCHX / 72.0); }
double GRAPHICS::GETWORLDPOINTY(double p) const { return p / _FFACTORY * (_NPIXPROINCHY / 72.0); }

// With no device the type is 0.
int32_t CANVASSTATE::GETDEVICETYPE() const { return _ODEVICE ? _ODEVICE->_NDEVICETYP : 0; }

double GRAPHICS::GETSTRINGWIDTH(const std::string& text) {
  OBJECTSTRING o;
  // The last argument, true, asks for measuring. Without a device, the width is whatever INIT left
  // in the object.
  o.INIT(this, 0.0, 0.0, text, NIL, NIL, true);
  if (_ODEVICE != nullptr) _ODEVICE->DRAW(o);
  const double w = o._FWEITE;
  o.DESTROY();
  return w;
}

double GRAPHICS::GETSTRINGHEIGHT(const std::string& text) {
  OBJECTSTRING o;
  o.INIT(this, 0.0, 0.0, text, NIL, NIL, true);
  if (_ODEVICE != nullptr) _ODEVICE->DRAW(o);
  const double h = o._FHOEHE;
  o.DESTROY();
  return h;
}

uint32_t GRAPHICS::GETPOINTCOLOR(double x, double y) {
  // Without a refresh context the result is 0xFFFFFFFF, which lies outside every 24-bit colour.
  if (_PREFRESHMEMDC == nullptr) return 0xFFFFFFFFu;
  OBJECTPOINTCOLOR o;
  o.INIT(this, x, y);
  if (_ODEVICE != nullptr) _ODEVICE->DRAW(o);
  const uint32_t c = o.GETCOLOR();
  o.DESTROY();
  return c;
}
