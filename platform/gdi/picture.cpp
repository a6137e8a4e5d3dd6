#include "platform/gdi/picture.h"

#include <QImage>
#include <QImageReader>

#include "platform/gdi/bitmap.h"

namespace gdi {

namespace {

HBITMAP fromImage(const QImage& source) {
  if (source.isNull()) return nullptr;
  const QImage img = source.convertToFormat(QImage::Format_RGB32);
  if ((long long)img.width() * img.height() > MAX_BITMAP_PIXELS) return nullptr;
  auto b = std::make_shared<Bitmap>(img.width(), img.height(), WORD(32));
  for (int y = 0; y < img.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    uint32_t* dst = b->pixels.data() + std::size_t(y) * img.width();
    for (int x = 0; x < img.width(); ++x) dst[x] = row[x] & 0xFFFFFF;  // 0x00RRGGBB as stored
  }
  return Register(std::move(b));
}

QImage read(const char* file, const QByteArray& format) {
  if (file == nullptr) return QImage();
  QImageReader reader(QString::fromUtf8(file), format);
  reader.setAutoTransform(false);
  return reader.read();
}

}  // namespace

HBITMAP LoadImageA(const char* file, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0) return nullptr;
  QImage img = read(file, "bmp");
  if (img.isNull()) return nullptr;
  if (width > 0 || height > 0)
    img = img.scaled(width > 0 ? width : img.width(), height > 0 ? height : img.height());
  return fromImage(img);
}

HBITMAP LoadPictureFile(const char* file, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  const QImage img = read(file, QByteArray());
  HBITMAP b = fromImage(img);
  if (b != nullptr) {
    if (width) *width = img.width();
    if (height) *height = img.height();
  }
  return b;
}

}  // namespace gdi
