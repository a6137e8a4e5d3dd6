#pragma once
// Pictures from files: BMP files as LoadImage reads them, and every format the platform's
// picture object reads (BMP, JPEG, GIF, PNG, icons). Both give a 32-bit bitmap the caller owns.
#include "platform/gdi/types.h"

namespace gdi {

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT LR_LOADFROMFILE = 0x0010;

// IMAGE_BITMAP with LR_LOADFROMFILE: a BMP file (other files fail). Sizes of 0 keep the
// picture's own size, others stretch it.
HBITMAP LoadImageA(const char* file, UINT type, int width, int height, UINT flags);
// A picture file of any readable format; width and height receive its size in pixels (0 when
// the file cannot be read, which returns null).
HBITMAP LoadPictureFile(const char* file, int* width, int* height);

}  // namespace gdi
