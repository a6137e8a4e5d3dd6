#pragma once
// OBJECTDIRECTBMP: lets the platform's picture object draw a picture file straight onto the
// canvas, at its natural size or stretched to a given one.
#include <cstdint>
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTDIRECTBMP : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTDIRECTBMP"; }
  double _FX = 0.0;
  double _FY = 0.0;
  double _FWIDTH = 0.0;
  double _FHEIGHT = 0.0;
  std::string _CFILENAME;
  uint32_t _NANCHOR = 0;

  // x to height in world values (a value that is no number counts as 0); a width or height of
  // 0 draws the picture at its natural size.
  OBJECTDIRECTBMP& INIT(GRAPHICS* canvas, USUAL x, USUAL y, USUAL width, USUAL height,
                        const std::string& file, USUAL anchor = NIL);
  OBJECTDIRECTBMP& DRAW() override;
};
