#include "platform/gdi/picture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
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
  // Some 2^34 bytes a row times 2^31 rows do not fit in 64 bits.
  using wide = unsigned __int128;
  return wide(u32(10)) + wide(stride) * wide(rows) > wide(fileSize);
}

// A GIF whose logical screen, or one of whose frames, has more pixels than its picture data can
// make: some 60 bytes would otherwise cost the time and memory of a screen of millions of pixels,
// allocated and cleared. The bound: an LZW code takes at least m + 1 bits (m the frame's minimum
// code size; codes only grow from there), and the k-th code after a clear code stands for at most
// k pixels (each code adds one string to the table, one pixel longer than a string already in
// it) and never for more than 4096 (the longest string of a full table). B bytes of a frame's
// data thus hold N = 8B / (m + 1) codes and make at most 1 + 2 + ... + N pixels, each code past
// the 4096th at most 4096. A frame larger than the bound of its data, or a screen larger than the
// bounds of all frames together, cannot be filled by the file and is not read. The screen counts
// as reaching over every frame, wherever the file places one: a decoder makes its picture large
// enough for them all (an empty screen with a frame of no pixels far out took seconds).
bool gifPromisesMoreThanItHolds(const QByteArray& data) {
  const auto* d = reinterpret_cast<const uint8_t*>(data.constData());
  const std::size_t size = std::size_t(data.size());
  if (size < 13 || std::memcmp(d, "GIF", 3) != 0) return false;
  auto u16 = [&](std::size_t at) { return uint64_t(d[at]) | uint64_t(d[at + 1]) << 8; };
  auto colourTable = [](uint8_t flags) {
    return (flags & 0x80) != 0 ? std::size_t(3) << ((flags & 7) + 1) : std::size_t(0);
  };
  auto pixelsOf = [](uint64_t bytes, unsigned minimumCodeSize) {
    const uint64_t bits = std::clamp(minimumCodeSize + 1, 1u, 12u);
    const uint64_t codes = bytes * 8 / bits, longest = 4096;
    if (codes <= longest) return codes * (codes + 1) / 2;
    return longest * (longest + 1) / 2 + (codes - longest) * longest;
  };
  uint64_t screenW = u16(6), screenH = u16(8);
  std::size_t at = 13 + colourTable(d[10]);
  uint64_t fillable = 0;
  while (at < size) {
    const uint8_t block = d[at];
    if (block == 0x21) {  // an extension: its label, then data blocks up to an empty one
      at += 2;
      while (at < size) {
        const std::size_t n = d[at];
        at += 1 + n;
        if (n == 0) break;
      }
    } else if (block == 0x2C) {  // a frame
      if (size - at < 10) break;
      const uint64_t frame = u16(at + 5) * u16(at + 7);
      screenW = std::max(screenW, u16(at + 1) + u16(at + 5));
      screenH = std::max(screenH, u16(at + 3) + u16(at + 7));
      at += 10 + colourTable(d[at + 9]);
      if (at >= size) break;
      const unsigned minimumCodeSize = d[at++];
      uint64_t bytes = 0;
      while (at < size) {
        const std::size_t n = d[at++];
        if (n == 0) break;
        bytes += std::min(n, size - at);
        at += n;
      }
      const uint64_t most = pixelsOf(bytes, minimumCodeSize);
      if (frame > most) return true;
      fillable += most;
    } else {
      break;  // the trailer, or bytes no reader takes further
    }
  }
  return screenW * screenH > fillable;
}

// The picture in a file's bytes, unless they promise more than they hold. `format`: the format
// to try first (empty: by the content).
QImage decode(const QByteArray& bytes, const QByteArray& format) {
  if (bmpPromisesMoreThanItHolds(bytes.left(34), bytes.size()) || gifPromisesMoreThanItHolds(bytes))
    return QImage();
  QBuffer buffer;
  buffer.setData(bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer, format);
  reader.setAutoTransform(false);
  return reader.read();
}

// The bytes of a picture file; empty when it cannot be read (also when the name is a FIFO or a
// device, which would block the reader).
QByteArray fileBytes(const char* file) {
  if (file == nullptr) return QByteArray();
  const std::optional<std::string> data = sys::ReadWholeFile(file);
  if (!data || data->size() > std::size_t(INT32_MAX)) return QByteArray();
  return QByteArray(data->data(), qsizetype(data->size()));
}

}  // namespace

HBITMAP LoadImageA(const char* file, UINT type, int width, int height, UINT flags) {
  if (type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0 || file == nullptr) return nullptr;
  // only BMP files: Qt's reader would take any format it knows
  const QByteArray bytes = fileBytes(file);
  if (!bytes.startsWith("BM")) return nullptr;
  QImage img = decode(bytes, "bmp");
  if (img.isNull()) return nullptr;
  if (width > 0 || height > 0)
    img = img.scaled(width > 0 ? width : img.width(), height > 0 ? height : img.height());
  return fromImage(img);
}

HBITMAP LoadPictureFile(const char* file, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  // The file's name suggests its format, where its content leaves it open; the content decides.
  const QString suffix = QFileInfo(QString::fromUtf8(file != nullptr ? file : "")).suffix().toLower();
  const QImage img = decode(fileBytes(file), suffix.toLatin1());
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
  const QImage img =
      decode(QByteArray::fromRawData(static_cast<const char*>(data), qsizetype(size)), QByteArray());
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
