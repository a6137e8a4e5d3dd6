#include "platform/gdi/qt_image.h"

namespace gdi {

QImage QtImageOf(const Bitmap& bitmap) {
  return QtImageOf(bitmap, QRect(0, 0, bitmap.width, bitmap.height));
}

QImage QtImageOf(const Bitmap& bitmap, const QRect& part) {
  const QRect r = part & QRect(0, 0, bitmap.width, bitmap.height);
  if (r.isEmpty()) return {};
  QImage img(r.width(), r.height(), QImage::Format_RGB32);
  for (int y = 0; y < r.height(); ++y) {
    const uint32_t* src = bitmap.pixels.data() + std::ptrdiff_t(r.y() + y) * bitmap.width + r.x();
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = 0; x < r.width(); ++x) dst[x] = 0xFF000000u | (src[x] & 0xFFFFFFu);
  }
  return img;
}

}  // namespace gdi
