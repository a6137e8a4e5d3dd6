#include "platform/gdi/bitmap.h"

#include <cstring>

#include "platform/gdi/dc.h"

namespace gdi {

Bitmap::Bitmap(int w, int h, WORD bits)
    : Object(KIND::BITMAP), width(w), height(h), bitsPixel(bits),
      pixels(std::size_t(w) * std::size_t(h), 0u) {}

namespace {

bool sizeOk(int w, int h) {
  return w > 0 && h > 0 && (long long)w * h <= MAX_BITMAP_PIXELS;
}

}  // namespace

HBITMAP DefaultBitmap() {
  static HBITMAP stock = [] {
    auto b = std::make_shared<Bitmap>(1, 1, WORD(1));
    b->stock = true;
    return Register(std::move(b));
  }();
  return stock;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!LookupDC(dc) || !sizeOk(width, height)) return nullptr;
  return Register(std::make_shared<Bitmap>(width, height, WORD(32)));
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
  if (planes != 1 || !sizeOk(width, height)) return nullptr;
  if (!(bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
        bitCount == 32))
    return nullptr;
  auto b = std::make_shared<Bitmap>(width, height, WORD(bitCount));
  if (bits != nullptr && bitCount == 32) {
    const uint32_t* src = static_cast<const uint32_t*>(bits);
    for (std::size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = src[i] & 0xFFFFFF;
  }
  return Register(std::move(b));
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  auto bm = Lookup<Bitmap>(bitmap);
  if (!LookupDC(dc) || !bm || info == nullptr || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  if (bits == nullptr) {
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bm->width;
    h.biHeight = bm->height;
    h.biPlanes = 1;
    if (h.biBitCount != 24) h.biBitCount = 32;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(((std::size_t(bm->width) * h.biBitCount + 31) / 32) * 4 * bm->height);
    return bm->height;
  }
  if (h.biWidth != bm->width || (h.biBitCount != 24 && h.biBitCount != 32)) return 0;
  const bool bottomUp = h.biHeight > 0;
  const int height = bm->height;
  const std::size_t stride = ((std::size_t(bm->width) * h.biBitCount + 31) / 32) * 4;
  uint8_t* out = static_cast<uint8_t*>(bits);
  int done = 0;
  for (UINT i = 0; i < lines && start + i < UINT(height); ++i, ++done) {
    const UINT dibRow = start + i;  // DIB row counted from the first row of its order
    const int y = bottomUp ? height - 1 - int(dibRow) : int(dibRow);
    const uint32_t* src = bm->pixels.data() + std::size_t(y) * bm->width;
    uint8_t* dst = out + stride * i;
    std::memset(dst, 0, stride);
    for (int x = 0; x < bm->width; ++x) {
      const uint32_t p = src[x];
      uint8_t* q = dst + std::size_t(x) * (h.biBitCount / 8);
      q[0] = uint8_t(p);
      q[1] = uint8_t(p >> 8);
      q[2] = uint8_t(p >> 16);
    }
  }
  return done;
}

}  // namespace gdi
