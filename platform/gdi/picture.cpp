#include "platform/gdi/picture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/palette.h"
#include "platform/sys/file.h"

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

// An uncompressed BMP file whose header states more rows of pixels than the file holds: a few
// bytes would otherwise cost the memory and time of a picture of millions of rows, all but the
// first of them made up. Such a file is damaged and is not read.
bool bmpPromisesMoreThanItHolds(const QByteArray& head, qint64 fileSize) {
  if (head.size() < 34 || head[0] != 'B' || head[1] != 'M') return false;
  auto u32 = [&](int at) {
    return uint32_t(uint8_t(head[at])) | uint32_t(uint8_t(head[at + 1])) << 8 |
           uint32_t(uint8_t(head[at + 2])) << 16 | uint32_t(uint8_t(head[at + 3])) << 24;
  };
  if (u32(14) < 40) return false;  // the old core header: too rare to reckon with
  const uint32_t compression = u32(30);
  if (compression != 0 && compression != 3) return false;  // run-length data may be short
  const long long width = int32_t(u32(18)), height = int32_t(u32(22));
  const int bits = uint8_t(head[28]) | uint8_t(head[29]) << 8;
  if (width <= 0 || bits <= 0 || bits > 32) return false;
  const long long stride = (width * bits + 31) / 32 * 4;
  const long long rows = height < 0 ? -height : height;
  return (long long)u32(10) + stride * rows > fileSize;
}

QImage read(const char* file, const QByteArray& format) {
  if (file == nullptr) return QImage();
  {
    QFile f(QString::fromUtf8(file));
    if (f.open(QIODevice::ReadOnly) && bmpPromisesMoreThanItHolds(f.read(34), f.size())) return QImage();
  }
  QImageReader reader(QString::fromUtf8(file), format);
  reader.setAutoTransform(false);
  return reader.read();
}

}  // namespace

HBITMAP LoadImageA(const char* file, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0 || file == nullptr) return nullptr;
  // only BMP files: Qt's reader would take any format it knows
  QFile f(QString::fromUtf8(file));
  if (!f.open(QIODevice::ReadOnly) || f.read(2) != "BM") return nullptr;
  f.close();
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

HBITMAP LoadPictureData(const void* data, std::size_t size, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (data == nullptr || size == 0 || size > std::size_t(INT32_MAX)) return nullptr;
  const QByteArray head(static_cast<const char*>(data), int(std::min<std::size_t>(size, 34)));
  if (bmpPromisesMoreThanItHolds(head, qint64(size))) return nullptr;
  QImage img;
  img.loadFromData(static_cast<const uchar*>(data), int(size));
  HBITMAP b = fromImage(img);
  if (b != nullptr) {
    if (width) *width = img.width();
    if (height) *height = img.height();
  }
  return b;
}

bool WriteBitmapFile(const std::string& file, const void* info, std::size_t infoSize,
                     const void* bits, std::size_t bitsSize) {
  if (file.empty() || info == nullptr || bits == nullptr) return false;
  const std::size_t offset = 14 + infoSize, total = offset + bitsSize;
  if (total > 0xFFFFFFFFu) return false;  // the header keeps sizes in 32 bits
  std::string out(14, '\0');
  auto put32 = [&](std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = char((v >> (8 * i)) & 0xFF);
  };
  out[0] = 'B';
  out[1] = 'M';
  put32(2, uint32_t(total));
  put32(10, uint32_t(offset));
  out.reserve(total);
  out.append(static_cast<const char*>(info), infoSize);
  out.append(static_cast<const char*>(bits), bitsSize);
  return sys::ReplaceWholeFile(file, out);
}

class Picture {
 public:
  HBITMAP bitmap = nullptr;
  HPALETTE palette = nullptr;
  bool own = false;
};

Picture* OleCreatePictureIndirect(const PICTDESC* desc, BOOL own) {
  if (desc == nullptr || desc->picType != PICTYPE_BITMAP || !Lookup<Bitmap>(desc->hbitmap))
    return nullptr;
  auto* p = new Picture;
  p->bitmap = desc->hbitmap;
  p->palette = desc->hpal;
  p->own = own != FALSE;
  return p;
}

BOOL OleSavePictureFile(Picture* picture, const std::string& file) {
  if (picture == nullptr || file.empty()) return FALSE;
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  BITMAPINFO info;
  info.bmiHeader.biBitCount = 24;
  std::vector<uint8_t> rows;
  bool ok = GetDIBits(screen, picture->bitmap, 0, 0, nullptr, &info, DIB_RGB_COLORS) > 0;
  if (ok) {
    const int h = info.bmiHeader.biHeight;
    rows.resize(info.bmiHeader.biSizeImage);
    ok = GetDIBits(screen, picture->bitmap, 0, UINT(h), rows.data(), &info, DIB_RGB_COLORS) == h;
  }
  DeleteDC(screen);
  return ok && WriteBitmapFile(file, &info.bmiHeader, sizeof info.bmiHeader, rows.data(),
                               rows.size())
             ? TRUE
             : FALSE;
}

void OleReleasePicture(Picture* picture) {
  if (picture == nullptr) return;
  if (picture->own) {
    DeleteObject(picture->bitmap);
    if (picture->palette != nullptr) DeleteObject(picture->palette);
  }
  delete picture;
}

}  // namespace gdi
