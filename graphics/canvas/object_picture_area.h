#pragma once
// OBJECTPICTUREAREA: what the drawing objects that draw a picture file into an area share
// (OBJECTDIRECTBMP, OBJECTENHMETA): the area in world values, the file name and the anchor kind.
#include <cstdint>
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTPICTUREAREA : public OBJECTSHAPE {
 public:
  double _FX = 0.0;
  double _FY = 0.0;
  double _FWIDTH = 0.0;
  double _FHEIGHT = 0.0;
  std::string _CFILENAME;
  uint32_t _NANCHOR = 0;

  // x to height in world values (a value that is no number counts as 0).
  OBJECTPICTUREAREA& INIT(GRAPHICS* canvas, USUAL x, USUAL y, USUAL width, USUAL height,
                          const std::string& file, USUAL anchor = NIL);
};
