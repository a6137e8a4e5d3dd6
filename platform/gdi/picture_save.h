#pragma once
// Writes a bitmap to a picture file in the format its extension names (PNG, BMP, JPEG, ...), as
// a person would open it: rows top to bottom, 24-bit colour.
#include "platform/gdi/types.h"

namespace gdi {

// FALSE when the bitmap is not live, the extension names no format that can be written, or the
// file cannot be written.
BOOL SavePictureFile(HBITMAP bitmap, const char* file);

}  // namespace gdi
