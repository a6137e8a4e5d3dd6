#include "graphics/canvas/object_gif_file.h"

#include "graphics/canvas/image_gif.h"

OBJECTGIFFILE& OBJECTGIFFILE::DRAW() {
  _LSAVED = false;
  AREA area;
  if (!SOURCEAREA(area)) return *this;
  // one copy turns the area upside down, the order in which the encoder takes the rows
  COPY copy;
  if (COPYAREA(area, false, copy)) _LSAVED = SAVEIMAGEGIF(_CFILENAME, copy.dc, copy.bitmap);
  return *this;
}
