#pragma once
// Pictures and picture files: BMP files as LoadImage reads them, every format the platform's
// picture object reads (BMP, JPEG, GIF, PNG, icons; a 32-bit bitmap the caller owns), the
// writing of BMP files, and the picture object that saves a bitmap as a BMP file.
#include <cstddef>
#include <string>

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
// The same for a picture held in memory (the bytes of a picture file).
HBITMAP LoadPictureData(const void* data, std::size_t size, int* width, int* height);

// Writes a BMP file: the 14-byte file header ("BM", the file size, two reserved words 0, the
// offset of the rows), the information block (header and colour table, infoSize bytes) and the
// rows. The file is written to a temporary file that replaces the target only when every byte
// was written; false when that failed.
bool WriteBitmapFile(const std::string& file, const void* info, std::size_t infoSize,
                     const void* bits, std::size_t bitsSize);

// The picture object: a bitmap (with its palette) that can be saved as a picture file.
constexpr UINT PICTYPE_BITMAP = 1;
struct PICTDESC {
  UINT cbSizeofstruct = 20;
  UINT picType = 0;
  HBITMAP hbitmap = nullptr;
  HPALETTE hpal = nullptr;
};
class Picture;
// A picture of a bitmap (picType PICTYPE_BITMAP); null for anything else or a dead bitmap. With
// own set the picture owns the bitmap and the palette and deletes them when it is released, so
// its creator must not delete them itself.
Picture* OleCreatePictureIndirect(const PICTDESC* desc, BOOL own);
// Saves the picture as a BMP file of 24 bits per pixel, bottom-up, without colour table; TRUE
// only when the whole file was written.
BOOL OleSavePictureFile(Picture* picture, const std::string& file);
void OleReleasePicture(Picture* picture);

}  // namespace gdi
