#include "platform/gdi/picture_save.h"

#include <QImage>
#include <QImageWriter>

#include "platform/gdi/bitmap.h"

namespace gdi {

BOOL SavePictureFile(HBITMAP bitmap, const char* file) {
  auto b = Lookup<Bitmap>(bitmap);
  if (!b || file == nullptr || b->width <= 0 || b->height <= 0) return FALSE;
  QImage img(b->width, b->height, QImage::Format_RGB32);
  for (int y = 0; y < b->height; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
    const uint32_t* src = b->pixels.data() + std::size_t(y) * b->width;
    for (int x = 0; x < b->width; ++x) row[x] = 0xFF000000u | (src[x] & 0xFFFFFF);
  }
  QImageWriter writer(QString::fromUtf8(file));
  return writer.write(img) ? TRUE : FALSE;
}

}  // namespace gdi
