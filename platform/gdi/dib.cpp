/*
 * Converts between uncompressed DIB memory and bitmaps held as 0x00RRGGBB pixel vectors, top row
 * first. DecodeDIB checks a header, its colour table and the row bytes before expanding rows, and
 * DecodePackedDIB locates the rows in a single block before handing off to it. SetDIBits decodes
 * the given rows through DecodeDIB and copies them into a bitmap, while GetDIBits packs bitmap
 * rows back into DIB rows. In both directions, bitmaps with a colour table are snapped to it
 * through ColourMatcher, which caches one answer per hash slot.
 */
#include "platform/gdi/dib.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace gdi {

std::size_t DIBStride(long long width, int bits) {
  // Rounds the row's bits up to whole 32-bit words: width 3 at 24 bits gives (72 + 31) / 32 = 3
  // words, 12 bytes; width 10 at 1 bit gives 4 bytes.
  return std::size_t(((width * bits + 31) / 32) * 4);
}

std::size_t DIBColours(const BITMAPINFOHEADER& h) {
  if (h.biBitCount > 8) return 0;
  // A nonzero biClrUsed wins; otherwise 8 bits gives 256 entries and 1 bit gives 2.
  return h.biClrUsed != 0 ? h.biClrUsed : std::size_t(1) << h.biBitCount;
}

namespace {

bool readableBits(int bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32; }

// Reads bytes in blue, green, red order; a 32-bit pixel's fourth byte is ignored.
uint32_t quadPixel(const uint8_t* q) {
  return uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16;
}

}  // namespace

bool DecodeDIB(const void* info, std::size_t infoSize, const void* bits, std::size_t bitsSize,
               int& width, int& height, std::vector<uint32_t>& pixels) {
  if (info == nullptr || bits == nullptr || infoSize < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, info, sizeof h);
  const int depth = h.biBitCount;
  const long long w = h.biWidth;
  // A negative height marks top-down rows; only its magnitude counts as the row count.
  const long long ht = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
  if (h.biSize < sizeof h || h.biSize > infoSize || h.biCompression != BI_RGB || h.biPlanes != 1 ||
      !readableBits(depth) || w <= 0 || ht <= 0 || w * ht > MAX_BITMAP_PIXELS)
    return false;
  const std::size_t colours = DIBColours(h);
  // The table sits right after the biSize bytes of header and must lie wholly inside infoSize.
  if (colours > 256 || h.biSize + colours * 4 > infoSize) return false;
  const std::size_t stride = DIBStride(w, depth);
  // Every row, padding included, must fit in bitsSize.
  if (stride * std::size_t(ht) > bitsSize) return false;
  const uint8_t* table = static_cast<const uint8_t*>(info) + h.biSize;
  const uint8_t* rows = static_cast<const uint8_t*>(bits);
  const bool bottomUp = h.biHeight > 0;
  width = int(w);
  height = int(ht);
  pixels.assign(std::size_t(w) * std::size_t(ht), 0u);
  for (long long r = 0; r < ht; ++r) {
    const uint8_t* src = rows + stride * std::size_t(r);
    // For a bottom-up DIB the first stored row becomes the last output row.
    uint32_t* dst = pixels.data() + std::size_t(bottomUp ? ht - 1 - r : r) * std::size_t(w);
    for (long long x = 0; x < w; ++x) {
      if (depth == 32) {
        dst[x] = quadPixel(src + x * 4);
      } else if (depth == 24) {
        dst[x] = quadPixel(src + x * 3);
      } else {
        const std::size_t bit = std::size_t(x) * depth;
        // Pixels are packed from the high bits down: at 4 bits, x = 3 gives bit 12, byte 1, shift
        // 8 - 4 - 4 = 0, so the low nibble; at 1 bit, x = 0 shifts by 7.
        const unsigned idx = (src[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
        // An index beyond the table decodes as black.
        dst[x] = idx < colours ? quadPixel(table + idx * 4) : 0u;
      }
    }
  }
  return true;
}

bool DecodePackedDIB(const void* dib, std::size_t size, int& width, int& height,
                     std::vector<uint32_t>& pixels) {
  if (dib == nullptr || size < sizeof(BITMAPINFOHEADER)) return false;
  BITMAPINFOHEADER h;
  std::memcpy(&h, dib, sizeof h);
  if (h.biSize < sizeof h || h.biBitCount > 32) return false;
  // Capping the count at 257 keeps the sum small while a count above 256 still reaches DecodeDIB,
  // which refuses it.
  const std::size_t info = std::size_t(h.biSize) + std::min<std::size_t>(DIBColours(h), 257) * 4;
  if (info > size) return false;
  // The rows start right after the colour table.
  return DecodeDIB(dib, info, static_cast<const uint8_t*>(dib) + info, size - info, width, height,
                   pixels);
}

// Keys start at 0xFFFFFFFF, which no pixel masked to 24 bits equals, so every slot starts empty.
ColourMatcher::ColourMatcher(std::vector<uint32_t> table)
    : table_(std::move(table)), keys_(4096, 0xFFFFFFFFu), values_(4096, 0) {}

uint8_t ColourMatcher::index(uint32_t pixel) {
  pixel &= 0xFFFFFF;
  // The product wraps at 32 bits and its top 12 bits pick one of 4096 slots; a colliding pixel
  // overwrites the slot's earlier answer.
  const std::size_t slot = ((pixel * 2654435761u) >> 20) & 4095;
  if (keys_[slot] == pixel) return values_[slot];
  const int r = int(pixel >> 16), g = int((pixel >> 8) & 0xFF), b = int(pixel & 0xFF);
  long best = -1;
  uint8_t bestIndex = 0;
  // At most 256 entries are searched, so the index fits a byte; an empty table yields index 0.
  for (std::size_t i = 0; i < table_.size() && i < 256; ++i) {
    const uint32_t t = table_[i];
    const long dr = r - long(t >> 16), dg = g - long((t >> 8) & 0xFF), db = b - long(t & 0xFF);
    const long d = dr * dr + dg * dg + db * db;
    // Strict less-than keeps the first of equal distances; an exact match ends the search early.
    if (best < 0 || d < best) {
      best = d;
      bestIndex = uint8_t(i);
      if (d == 0) break;
    }
  }
  keys_[slot] = pixel;
  values_[slot] = bestIndex;
  return bestIndex;
}

void MatchToTable(Bitmap& bitmap, const RECT& box) {
  if (bitmap.colors.empty()) return;
  ColourMatcher m(bitmap.colors);
  // The box is clipped to the bitmap; each pixel is replaced by the table colour itself, not its
  // index.
  const int l = std::max(0, int(box.left)), r = std::min(bitmap.width, int(box.right));
  const int t = std::max(0, int(box.top)), b = std::min(bitmap.height, int(box.bottom));
  for (int y = t; y < b; ++y) {
    uint32_t* row = bitmap.pixels.data() + std::size_t(y) * bitmap.width;
    for (int x = l; x < r; ++x) row[x] = bitmap.colors[m.index(row[x])];
  }
}

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, void* section,
                         DWORD) {
  // Cleared before any check, so *bits is null on failure too.
  if (bits != nullptr) *bits = nullptr;
  if (!LookupDC(dc) || info == nullptr || usage != DIB_RGB_COLORS || section != nullptr)
    return nullptr;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  const long long w = h.biWidth, ht = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
  if (h.biCompression != BI_RGB || h.biPlanes != 1 || !readableBits(h.biBitCount) || w <= 0 ||
      ht <= 0 || w * ht > MAX_BITMAP_PIXELS)
    return nullptr;
  const std::size_t colours = DIBColours(h);
  if (colours > 256) return nullptr;
  // Only the header's colour count is copied, which biClrUsed can make smaller than 2^bits.
  auto b = std::make_shared<Bitmap>(int(w), int(ht), WORD(h.biBitCount));
  for (std::size_t i = 0; i < colours; ++i) {
    const RGBQUAD& q = info->bmiColors[i];
    b->colors.push_back(uint32_t(q.rgbRed) << 16 | uint32_t(q.rgbGreen) << 8 | q.rgbBlue);
  }
  // new sections hold zero bits: the first table entry, or black
  if (!b->colors.empty()) std::fill(b->pixels.begin(), b->pixels.end(), b->colors[0]);
  return Register(std::move(b));
}

int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage) {
  auto bm = Lookup<Bitmap>(bitmap);
  if (!LookupDC(dc) || !bm || info == nullptr || usage != DIB_RGB_COLORS) return 0;
  BITMAPINFOHEADER& h = info->bmiHeader;
  const bool indexed = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8;
  // Query mode: fills in the header and returns the row count without touching pixels.
  if (bits == nullptr) {
    if (indexed && bm->colors.empty()) return 0;  // no colour table to describe the pixels with
    // Any depth other than 1, 4, 8 or 24 is reported as 32.
    if (!indexed && h.biBitCount != 24) h.biBitCount = 32;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = bm->width;
    h.biHeight = bm->height;
    h.biPlanes = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = DWORD(DIBStride(bm->width, h.biBitCount) * std::size_t(bm->height));
  } else if (h.biWidth != bm->width ||
             (indexed ? bm->colors.empty() : h.biBitCount != 24 && h.biBitCount != 32)) {
    return 0;
  }
  if (indexed) {
    // A full 2^bits table is written, with zero for entries past the bitmap's own table.
    const std::size_t n = std::size_t(1) << h.biBitCount;
    for (std::size_t i = 0; i < n; ++i) {
      const uint32_t c = i < bm->colors.size() ? bm->colors[i] : 0u;
      info->bmiColors[i] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
    }
  }
  if (bits == nullptr) return bm->height;
  const int depth = h.biBitCount;
  const bool bottomUp = h.biHeight > 0;
  const int height = bm->height;
  const std::size_t stride = DIBStride(bm->width, depth);
  // Limited to 2^depth entries so each matched index fits in depth bits.
  std::vector<uint32_t> table(bm->colors.begin(),
                              bm->colors.begin() + std::min<std::size_t>(bm->colors.size(),
                                                                         std::size_t(1) << depth));
  ColourMatcher match(indexed ? table : std::vector<uint32_t>{});
  uint8_t* out = static_cast<uint8_t*>(bits);
  int done = 0;
  // Stops after lines rows or at the bitmap's last row, whichever comes first.
  for (UINT i = 0; i < lines && start + i < UINT(height); ++i, ++done) {
    const UINT dibRow = start + i;  // DIB row counted from the first row of its order
    // DIB row 0 of a bottom-up request is the bitmap's bottom row.
    const int y = bottomUp ? height - 1 - int(dibRow) : int(dibRow);
    const uint32_t* src = bm->pixels.data() + std::size_t(y) * bm->width;
    uint8_t* dst = out + stride * i;
    // Zeroing is needed because indexed pixels are ORed in; it also zeroes the padding and, at 32
    // bits, the fourth byte.
    std::memset(dst, 0, stride);
    for (int x = 0; x < bm->width; ++x) {
      const uint32_t p = src[x];
      if (indexed) {
        const std::size_t bit = std::size_t(x) * depth;
        dst[bit / 8] |= uint8_t(match.index(p) << (8 - depth - bit % 8));
        continue;
      }
      // 3 or 4 bytes per pixel, stored blue, green, red.
      uint8_t* q = dst + std::size_t(x) * (depth / 8);
      q[0] = uint8_t(p);
      q[1] = uint8_t(p >> 8);
      q[2] = uint8_t(p >> 16);
    }
  }
  return done;
}

int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage) {
  auto bm = Lookup<Bitmap>(bitmap);
  if (!LookupDC(dc) || !bm || info == nullptr || bits == nullptr || usage != DIB_RGB_COLORS)
    return 0;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biWidth != bm->width || h.biBitCount > 32) return 0;
  const std::size_t colours = DIBColours(h);
  // No more rows are read than the header's height holds.
  const long long rows = std::min<long long>(lines, std::abs((long long)h.biHeight));
  if (rows <= 0 || start >= UINT(bm->height)) return 0;
  // decode the given rows as a DIB of their own
  BITMAPINFOHEADER part = h;
  // The sub-header keeps the sign, and so the row order, of the caller's header.
  part.biHeight = h.biHeight < 0 ? -LONG(rows) : LONG(rows);
  std::vector<uint8_t> block(sizeof part + colours * 4);
  std::memcpy(block.data(), &part, sizeof part);
  std::memcpy(block.data() + sizeof part, info->bmiColors, colours * 4);
  int w = 0, ht = 0;
  std::vector<uint32_t> px;
  // The row buffer is assumed to hold exactly rows full strides.
  if (!DecodeDIB(block.data(), block.size(), bits, DIBStride(h.biWidth, h.biBitCount) * rows, w,
                 ht, px))
    return 0;
  // DIB row start + i counts from the bottom of a bottom-up DIB, from the top otherwise
  const bool bottomUp = h.biHeight > 0;
  int done = 0;
  for (int i = 0; i < ht; ++i) {
    const long long dibRow = (long long)start + (bottomUp ? ht - 1 - i : i);
    // Example: bottom-up, 2 rows, start 0, bitmap height 10: decoded row 0 is DIB row 1, bitmap
    // row 8; decoded row 1 goes to row 9.
    const long long y = bottomUp ? bm->height - 1 - dibRow : dibRow;
    // Rows falling outside the bitmap are skipped and not counted.
    if (y < 0 || y >= bm->height) continue;
    std::copy_n(px.data() + std::size_t(i) * w, w, bm->pixels.data() + std::size_t(y) * w);
    ++done;
  }
  // Snaps the written pixels of a bitmap with a colour table to that table; a bitmap without one
  // is left as written.
  MatchToTable(*bm, RECT{0, 0, bm->width, bm->height});
  return done;
}

}  // namespace gdi
