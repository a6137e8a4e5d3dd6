#pragma once
// OBJECTGIFFILE: saves an area of a canvas (or the whole canvas) as a GIF file.
#include "graphics/canvas/object_picture_file.h"

class OBJECTGIFFILE : public OBJECTPICTUREFILE {
 public:
  const char* CLASSNAME() const override { return "OBJECTGIFFILE"; }
  OBJECTGIFFILE& DRAW() override;
};
