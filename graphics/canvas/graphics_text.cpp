// The painting methods of texts: a line of text, text on a circle, shadowed text and 3-D text.
#include <cmath>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_string.h"
#include "graphics/canvas/object_string_ring.h"

namespace {

// One copy of a text, transparent and not measured, drawn and destroyed.
void drawText(GRAPHICS& g, double x, double y, const std::string& text, const USUAL& anchor) {
  OBJECTSTRING o;
  o.INIT(&g, x, y, text, anchor, 10, false);
  DRAWONSURFACE(g, o);
}

// The sign of the shadow's offset on each axis for a direction code; the text lies on the
// opposite side of the given point.
void shadowSigns(uint32_t direction, double& sx, double& sy) {
  switch (direction) {
    case 2:
    case 4: sx = -1, sy = -1; break;
    case 1:
    case 5: sx = -1, sy = 1; break;
    case 3:
    case 6: sx = 1, sy = 1; break;
    default: sx = 1, sy = -1; break;  // 7, the start value, and every other code
  }
}

// A pixel distance in world units of an axis; an axis whose factor is 0 maps every world value
// onto one pixel, so no world distance reaches another and the offset is 0.
double worldStep(double pixels, double factor) {
  const double v = pixels / factor;
  return std::isfinite(v) ? v : 0.0;
}

// The shadow step d in pixels (half the distance between text and shadow): a size of 0 or more
// is that distance, a negative size its magnitude in percent of the font's pixel height.
double shadowStep(const GRAPHICS& g) {
  const double d = g._FSHADOWSIZE < 0 ? std::abs(g._FSHADOWSIZE) * g._NFONTPIXHEIGHT / 200.0
                                      : g._FSHADOWSIZE / 2.0;
  return std::isfinite(d) ? d : 0.0;
}

// The most half-pixel steps of a 3-D block: a block 4096 pixels deep reaches beyond any surface.
constexpr int MAXBLOCKSTEPS = 2 * 2 * 4096;

}  // namespace

GRAPHICS& GRAPHICS::PAINTSTRING(double x, double y, const std::string& text, USUAL anchor,
                                USUAL backMode) {
  OBJECTSTRING o;
  o.INIT(this, x, y, text, anchor, backMode, false);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSTRINGRING(double x, double y, double radius, double angle,
                                    USUAL alignment, USUAL side, const std::string& text,
                                    USUAL anchor) {
  OBJECTSTRINGRING o;
  o.INIT(this, x, y, radius, angle, alignment, side, text, anchor);
  DRAWONSURFACE(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSTRINGSHADOW(double x, double y, const std::string& text, USUAL anchor) {
  const double d = shadowStep(*this);
  const double a = worldStep(d, _FFACTORX), b = worldStep(d, _FFACTORY);
  double sx, sy;
  shadowSigns(_NSHADOWDIR, sx, sy);
  // the given point is the midpoint between shadow and text
  const uint32_t textColour = _NTEXTCOLOR;
  _NTEXTCOLOR = _NSHADOWCOLOR;
  drawText(*this, x + sx * a, y + sy * b, text, anchor);
  _NTEXTCOLOR = textColour;
  drawText(*this, x - sx * a, y - sy * b, text, anchor);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSTRING3D(double x, double y, const std::string& text, USUAL anchor) {
  const double d = shadowStep(*this);
  double sx, sy;
  shadowSigns(_NSHADOWDIR, sx, sy);
  const uint32_t textColour = _NTEXTCOLOR;
  _NTEXTCOLOR = _NSHADOWCOLOR;
  // Layers from the shadow's side towards the text's in half-pixel steps; a layer is drawn only
  // where the whole world position changes on both axes, so each pixel step is drawn once.
  double lastX = -1, lastY = -1;
  int steps = 0;
  for (double t = d; t >= -d + 0.5 && steps < MAXBLOCKSTEPS; t -= 0.5, ++steps) {
    const double lx = x + sx * worldStep(t, _FFACTORX), ly = y + sy * worldStep(t, _FFACTORY);
    if (std::floor(lx) != lastX && std::floor(ly) != lastY) {
      drawText(*this, lx, ly, text, anchor);
      lastX = std::floor(lx);
      lastY = std::floor(ly);
    }
  }
  _NTEXTCOLOR = textColour;
  drawText(*this, x - sx * worldStep(d, _FFACTORX), y - sy * worldStep(d, _FFACTORY), text, anchor);
  return *this;
}
