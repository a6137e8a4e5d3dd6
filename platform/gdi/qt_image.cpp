/*
 * Copies a bitmap, or a rectangle of it, into an opaque 32-bit Qt image one row at a time, forcing
 * each alpha byte to 0xFF.
 */
#include "platform/gdi/qt_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gdi {

QImage QtImageOf(const Bitmap& bitmap) {
  return QtImageOf(bitmap, QRect(0, 0, bitmap.width, bitmap.height));
}

QImage QtImageOf(const Bitmap& bitmap, const QRect& part) {
  // The part is clipped to the bitmap, and no overlap gives a null image.
  const QRect r = part & QRect(0, 0, bitmap.width, bitmap.height);
  if (r.isEmpty()) return {};
  QImage img(r.width(), r.height(), QImage::Format_RGB32);
  for (int y = 0; y < r.height(); ++y) {
    const uint32_t* src = bitmap.pixels.data() + std::ptrdiff_t(r.y() + y) * bitmap.width + r.x();
    auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
    int x = 0;
#if defined(__SSE2__)
    // four pixels at a time: a window's whole picture goes this way at every repaint
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    // OR with 0xFF000000 sets the top byte whatever it held, which gives the same result as the
    // masked scalar loop below.
    for (; x + 4 <= r.width(); x += 4) {
      const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_or_si128(p, alpha));
    }
#endif
    // This loop finishes the 0 to 3 leftover pixels: for width 7, SSE copies 0 to 3 and this loop
    // copies 4 to 6. Without SSE it copies every pixel.
    for (; x < r.width(); ++x) dst[x] = 0xFF000000u | (src[x] & 0xFFFFFFu);
  }
  return img;
}

}  // namespace gdi
