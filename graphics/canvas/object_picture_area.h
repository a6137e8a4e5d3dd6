#pragma once
// OBJECTPICTUREAREA: what the drawing objects that draw a picture file into an area share
// (OBJECTDIRECTBMP, OBJECTENHMETA): the area in world values, the file name and the anchor kind.
#include <cstdint>
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTPICTUREAREA : public OBJECTAREA {
 public:
  std::string _CFILENAME;

  // x to height in world values (a value that is no number counts as 0).
  OBJECTPICTUREAREA& INIT(CANVASSTATE* canvas, USUAL x, USUAL y, USUAL width, USUAL height,
                          const std::string& file, USUAL anchor = NIL);
};
