// The painting methods of gradients and of the spot background.
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_clip_region.h"
#include "graphics/canvas/object_gradient.h"
#include "graphics/canvas/object_spot_canvas.h"

namespace {

// Draws a gradient object through the surface. In black-and-white mode every gradient runs from
// white to the grey the gradient colour was stored as: the background colour is white while the
// object draws and is put back after it.
void drawGradient(GRAPHICS& g, OBJECTSHAPE& o) {
  const uint32_t background = g._NBACKGRCOLOR;
  if (g._LBLACKWHITE) g._NBACKGRCOLOR = 0xFFFFFF;
  if (g._ODEVICE != nullptr) g._ODEVICE->DRAW(o);
  g._NBACKGRCOLOR = background;
  o.DESTROY();
}

// In black-and-white mode the intensity is always 5.
USUAL intensityFor(const GRAPHICS& g, const USUAL& intensity) {
  return g._LBLACKWHITE ? USUAL(5) : intensity;
}

}  // namespace

GRAPHICS& GRAPHICS::PAINTGRADIENTCANVAS(USUAL intensity, USUAL direction) {
  OBJECTGRADIENTCANVAS o;
  o.INIT(this, intensityFor(*this, intensity), direction);
  drawGradient(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSPOTCANVAS(USUAL intensity, USUAL direction) {
  OBJECTSPOTCANVAS o;
  o.INIT(this, intensityFor(*this, intensity), direction);
  drawGradient(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTGRADIENTAREA(double x, double y, double width, double height,
                                      USUAL intensity, USUAL anchor, USUAL direction) {
  // the object takes the anchor code before the intensity
  OBJECTGRADIENTAREA o;
  o.INIT(this, x, y, width, height, anchor, intensityFor(*this, intensity), direction);
  drawGradient(*this, o);
  return *this;
}

GRAPHICS& GRAPHICS::PAINTSPOTAREA(double x, double y, double width, double height,
                                  USUAL intensity, USUAL anchor, USUAL direction) {
  const bool clipped = _LCLIPSET;
  const int32_t cx = _NCLIPX, cy = _NCLIPY, cw = _NCLIPWIDTH, ch = _NCLIPHEIGHT;
  // The rectangle is given in world values like every painting call, so it is placed by the
  // world transform, world origin included, whatever the factors are.
  SETCLIPREGION(x, y, width, height, 1, anchor);
  PAINTSPOTCANVAS(intensity, direction);
  if (clipped) {
    SETCLIPREGION(cx, cy, cw, ch, 0);
  } else {
    // There was no clip to put back: drawing reaches the whole surface again. (Put back as a
    // rectangle, the recorded one of no size would hide every later drawing.)
    OBJECTCLIPRELEASE release;
    release.INIT(this);
    DRAWONSURFACE(*this, release);
    _NCLIPX = cx;
    _NCLIPY = cy;
    _NCLIPWIDTH = cw;
    _NCLIPHEIGHT = ch;
  }
  return *this;
}
