/*
 * Copies the source area into a bitmap and saves it with the stock default palette; _LSAVED is
 * true only when the save succeeds.
 */
#include "graphics/canvas/object_img_file.h"

#include "graphics/canvas/image_funct.h"
#include "platform/gdi/gdi.h"

OBJECTIMGFILE& OBJECTIMGFILE::DRAW() {
  _LSAVED = false;
  AREA area;
  COPY copy;
  if (SOURCEAREA(area) && COPYAREA(area, true, copy))
    _LSAVED = SAVEIMAGEOLE(_CFILENAME, copy.bitmap,
                           static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)));
  return *this;
}
