#pragma once
// OBJECTENHMETA: plays an enhanced-metafile file into an area of the canvas (a width or height
// of 0: the whole canvas).
#include "graphics/canvas/object_picture_area.h"

class OBJECTENHMETA : public OBJECTPICTUREAREA {
 public:
  const char* CLASSNAME() const override { return "OBJECTENHMETA"; }
  OBJECTENHMETA& DRAW() override;
};
