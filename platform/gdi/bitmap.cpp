/*
 * Creates bitmaps whose pixel buffers all hold 32-bit 0x00RRGGBB values regardless of their
 * nominal depth. Each creation path checks the size against MAX_BITMAP_PIXELS and registers the
 * bitmap to obtain a handle, and the one-pixel stock bitmap is made once and then shared.
 */
#include "platform/gdi/bitmap.h"

#include <cstring>

#include "platform/gdi/dc.h"

namespace gdi {

Bitmap::Bitmap(int w, int h, WORD bits)
    : Object(KIND::BITMAP), width(w), height(h), bitsPixel(bits),
      pixels(std::size_t(w) * std::size_t(h), 0u) {}

namespace {

bool sizeOk(int w, int h) {
  // The product is taken in long long so that sizes such as 65536 by 65536 are rejected rather
  // than overflowing int.
  return w > 0 && h > 0 && (long long)w * h <= MAX_BITMAP_PIXELS;
}

}  // namespace

HBITMAP DefaultBitmap() {
  // The lambda runs on the first call only, and every later call returns that same handle.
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
    // The top byte of each source pixel is masked off, keeping only 0x00RRGGBB.
    for (std::size_t i = 0; i < b->pixels.size(); ++i) b->pixels[i] = src[i] & 0xFFFFFF;
  }
  return Register(std::move(b));
}

}  // namespace gdi
