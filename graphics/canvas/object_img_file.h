#pragma once
// OBJECTIMGFILE: saves an area of a canvas (or the whole canvas) through the platform's picture
// object, which writes BMP content whatever the file name's extension.
#include "graphics/canvas/object_picture_file.h"

class OBJECTIMGFILE : public OBJECTPICTUREFILE {
 public:
  const char* CLASSNAME() const override { return "OBJECTIMGFILE"; }
  OBJECTIMGFILE& DRAW() override;
};
