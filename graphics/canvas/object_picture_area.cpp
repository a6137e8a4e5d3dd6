/*
 * Stores the area, file name and anchor of a picture drawn into an area, reading each number with
 * asFloat first.
 */
#include "graphics/canvas/object_picture_area.h"

OBJECTPICTUREAREA& OBJECTPICTUREAREA::INIT(CANVASSTATE* canvas, USUAL x, USUAL y, USUAL width,
                                           USUAL height, const std::string& file, USUAL anchor) {
  STOREAREA(canvas, x.asFloat(), y.asFloat(), width.asFloat(), height.asFloat(), anchor);
  _CFILENAME = file;
  OBJECTSHAPE::INIT();
  return *this;
}
