#pragma once
// OBJECTENHMETA: plays an enhanced-metafile file into an area of the canvas (or the whole canvas).
#include <cstdint>
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTENHMETA : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTENHMETA"; }
  double _FX = 0.0;
  double _FY = 0.0;
  double _FWIDTH = 0.0;
  double _FHEIGHT = 0.0;
  std::string _CFILENAME;
  uint32_t _NANCHOR = 0;

  // x to height in world values (a value that is no number counts as 0); a width or height of
  // 0 plays the picture over the whole canvas.
  OBJECTENHMETA& INIT(GRAPHICS* canvas, USUAL x, USUAL y, USUAL width, USUAL height,
                      const std::string& file, USUAL anchor = NIL);
  OBJECTENHMETA& DRAW() override;
};
