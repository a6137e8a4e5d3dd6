#pragma once
// OBJECTDIRECTBMP: lets the platform's picture object draw a picture file straight onto the
// canvas, at its natural size (a width or height of 0) or stretched to a given one.
#include "graphics/canvas/object_picture_area.h"

class OBJECTDIRECTBMP : public OBJECTPICTUREAREA {
 public:
  const char* CLASSNAME() const override { return "OBJECTDIRECTBMP"; }
  OBJECTDIRECTBMP& DRAW() override;
};
