#pragma once
// Loaders that turn a picture file into a bitmap the caller owns and report its size, and the
// saving of a bitmap through the platform's picture object.
#include <string>

#include "platform/gdi/types.h"

// Any picture the platform's picture object reads (BMP, JPEG, GIF, icons and more); null, with
// both sizes 0, when the file is no such picture.
gdi::HBITMAP LOADIMAGEOLE(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc);
// A BMP file through the platform's image loader; null with both sizes 0 on failure.
gdi::HBITMAP LOADIMAGEAPI(const std::string& file, int32_t& width, int32_t& height);
// The run-time library's own loader: this run-time has none, so it loads nothing.
gdi::HBITMAP LOADIMAGEVO(const std::string& file, int32_t& width, int32_t& height, gdi::HDC dc);

// Saves the bitmap as a BMP file through the platform's picture object; TRUE only when the whole
// file was written. The bitmap and the palette stay the caller's: the picture object does not
// take them over, so the caller deletes them once, as before the call.
bool SAVEIMAGEOLE(const std::string& file, gdi::HBITMAP bitmap, gdi::HPALETTE palette);
