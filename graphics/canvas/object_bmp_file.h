#pragma once
// OBJECTBMPFILE: saves an area of a canvas (or the whole canvas) as a BMP file written by the
// canvas itself: the area at the bit depth of its bitmap (16 and 32 bits as 24), bottom row
// first, with a colour table for 8 bits and less.
#include "graphics/canvas/object_picture_file.h"

class OBJECTBMPFILE : public OBJECTPICTUREFILE {
 public:
  const char* CLASSNAME() const override { return "OBJECTBMPFILE"; }
  OBJECTBMPFILE& DRAW() override;
};
