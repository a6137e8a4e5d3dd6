#include "graphics/canvas/object_picture_area.h"

OBJECTPICTUREAREA& OBJECTPICTUREAREA::INIT(GRAPHICS* canvas, USUAL x, USUAL y, USUAL width,
                                           USUAL height, const std::string& file, USUAL anchor) {
  _OOWNER = canvas;
  _FX = x.asFloat();
  _FY = y.asFloat();
  _FWIDTH = width.asFloat();
  _FHEIGHT = height.asFloat();
  _CFILENAME = file;
  _NANCHOR = uint32_t(anchor.asLong());
  OBJECTSHAPE::INIT();
  return *this;
}
