/*
 * Fills the bitmap object with the image LOADIMAGEAPI loads from the given file.
 */
#include "graphics/canvas/bitmap_file.h"

#include "graphics/canvas/image_funct.h"

BMPFROMFILE& BMPFROMFILE::INIT(const std::string& file) {
  int32_t width = 0, height = 0;
  SETHANDLE(LOADIMAGEAPI(file, width, height));
  return *this;
}
