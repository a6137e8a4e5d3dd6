#pragma once
// Inside the platform layer only: the pixels of a bitmap as a Qt image, for the screen, for
// controls that show a picture and for picture files.
#include <QImage>
#include <QRect>

#include "platform/gdi/bitmap.h"

namespace gdi {

// An opaque image of the bitmap's pixels (0x00RRGGBB carries no alpha), or of the part of it
// inside the rectangle (clipped to the bitmap).
QImage QtImageOf(const Bitmap& bitmap);
QImage QtImageOf(const Bitmap& bitmap, const QRect& part);

}  // namespace gdi
