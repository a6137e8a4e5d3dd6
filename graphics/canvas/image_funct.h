#pragma once
// Loaders that turn a picture file into a bitmap the caller owns and report its size, and the
// saving of a bitmap through the platform's picture object.
#include <memory>
#include <string>

#include "platform/gdi/types.h"
#include "platform/gui/bitmap.h"
#include "platform/sys/usual.h"

// Any picture the platform's picture object reads (BMP, JPEG, GIF, PNG, icons), rendered into a
// new bitmap compatible with dc, at the size the picture has on dc's resolution. Null, with both
// sizes 0, when the file is no such picture; without a context (dc not one) only the sizes are
// measured and the result is null.
gdi::HBITMAP LOADIMAGEOLE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc);
// A BMP file through the platform's image loader; null with both sizes 0 on failure.
gdi::HBITMAP LOADIMAGEAPI(const std::string& file, int32_t& width, int32_t& height);
// The run-time library's own loader: this run-time has none, so it loads nothing.
gdi::HBITMAP LOADIMAGEVO(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc);

// The loaders of a picture file, in the order the memory surface and the bitmap drawing object
// try them: the picture object's loader; then, for a name that holds ".BMP" anywhere in any
// letter case, the BMP loader; then, from run-time level 25 on, the run-time's loader.
struct IMAGELOADERS {
  decltype(&LOADIMAGEOLE) ole = LOADIMAGEOLE;
  decltype(&LOADIMAGEAPI) api = LOADIMAGEAPI;
  decltype(&LOADIMAGEVO) vo = LOADIMAGEVO;
};
gdi::HBITMAP LOADIMAGEFILE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc,
                           const IMAGELOADERS& loaders = {});

// The program's bitmap that a picture source names when it names no picture file: a name of the
// program's own bitmaps, or a list {name or number, module} naming a bitmap of that module. Null
// when the source names none.
std::unique_ptr<BITMAP> LOADIMAGERESOURCE(const USUAL& source);

// The size in pixels on the resolution of dc of a picture that the picture object measures as
// w x h pixels of the screen.
void PICTURESIZEON(gdi::HDC dc, int32_t w, int32_t h, int32_t& width, int32_t& height);

// Saves the bitmap as a BMP file through the platform's picture object; TRUE only when the whole
// file was written. The bitmap and the palette stay the caller's: the picture object does not
// take them over, so the caller deletes them once, as before the call.
bool SAVEIMAGEOLE(const std::string& file, gdi::HBITMAP bitmap, gdi::HPALETTE palette);

// Copies a picture of w x h pixels from src (a memory context, y counting downward) onto one of
// the canvas's contexts (y counting upward), upright, stretched to width x height pixels with
// its lower-left pixel at logical (x, y); rop combines it with what is there.
bool DRAWUPRIGHT(gdi::HDC dc, int32_t x, int32_t y, int32_t width, int32_t height, gdi::HDC src,
                 int32_t w, int32_t h, gdi::DWORD rop);
