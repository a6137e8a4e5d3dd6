#include "platform/gdi/brush.h"

#include <cstring>

namespace gdi {

namespace {

constexpr uint8_t HATCHES[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // HS_HORIZONTAL
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // HS_VERTICAL
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // HS_FDIAGONAL
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // HS_BDIAGONAL
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // HS_CROSS
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // HS_DIAGCROSS
};

constexpr int MAX_TILE = 4096;

}  // namespace

const uint8_t* HatchRows(int hatch) {
  return hatch >= 0 && hatch < 6 ? HATCHES[hatch] : nullptr;
}

Ink Brush::ink(COLORREF bkColor, int bkMode) const {
  Ink i;
  switch (style) {
    case BS_SOLID:
      i.kind = Ink::SOLID;
      i.color = SwapRB(color);
      break;
    case BS_HATCHED:
      i.kind = Ink::HATCH;
      i.color = SwapRB(color);
      i.back = SwapRB(bkColor);
      i.opaqueBack = bkMode == OPAQUE;
      i.hatch = HatchRows(hatch);
      break;
    case BS_DIBPATTERNPT:
      i.kind = Ink::PATTERN;
      i.pattern = pattern.data();
      i.patternWidth = patternWidth;
      i.patternHeight = patternHeight;
      break;
    default:
      i.kind = Ink::NONE;
      break;
  }
  return i;
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_shared<Brush>();
  b->style = BS_SOLID;
  b->color = color & 0xFFFFFF;
  return Register(std::move(b));
}

HBRUSH CreateHatchBrush(int hatch, COLORREF color) {
  if (HatchRows(hatch) == nullptr) return nullptr;
  auto b = std::make_shared<Brush>();
  b->style = BS_HATCHED;
  b->hatch = hatch;
  b->color = color & 0xFFFFFF;
  return Register(std::move(b));
}

HBRUSH CreateDIBPatternBrushPt(const void* packedDib, UINT usage) {
  if (packedDib == nullptr || usage != DIB_RGB_COLORS) return nullptr;
  BITMAPINFOHEADER h;
  std::memcpy(&h, packedDib, sizeof h);
  const int bits = h.biBitCount;
  const bool bottomUp = h.biHeight > 0;
  const int w = h.biWidth, ht = bottomUp ? h.biHeight : -h.biHeight;
  if (h.biSize < sizeof h || h.biCompression != BI_RGB || w <= 0 || ht <= 0 || w > MAX_TILE ||
      ht > MAX_TILE || !(bits == 1 || bits == 4 || bits == 8 || bits == 24 || bits == 32))
    return nullptr;
  const uint8_t* base = static_cast<const uint8_t*>(packedDib);
  const std::size_t colours = bits <= 8 ? (h.biClrUsed ? h.biClrUsed : (1u << bits)) : 0;
  if (colours > 256) return nullptr;
  const uint8_t* table = base + h.biSize;
  const uint8_t* rows = table + colours * 4;
  const std::size_t stride = ((std::size_t(w) * bits + 31) / 32) * 4;

  auto b = std::make_shared<Brush>();
  b->style = BS_DIBPATTERNPT;
  b->patternWidth = w;
  b->patternHeight = ht;
  b->pattern.resize(std::size_t(w) * ht);
  for (int r = 0; r < ht; ++r) {
    // DIB row r of a bottom-up DIB is tile row ht - 1 - r (row 0 is the bottom of the tile)
    const uint8_t* src = rows + stride * r;
    uint32_t* dst = b->pattern.data() + std::size_t(bottomUp ? ht - 1 - r : r) * w;
    for (int x = 0; x < w; ++x) {
      uint32_t px = 0;
      if (bits == 32) {
        px = uint32_t(src[x * 4]) | uint32_t(src[x * 4 + 1]) << 8 | uint32_t(src[x * 4 + 2]) << 16;
      } else if (bits == 24) {
        px = uint32_t(src[x * 3]) | uint32_t(src[x * 3 + 1]) << 8 | uint32_t(src[x * 3 + 2]) << 16;
      } else {
        const std::size_t bit = std::size_t(x) * bits;
        const unsigned idx = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
        if (idx < colours) {
          const uint8_t* q = table + idx * 4;
          px = uint32_t(q[0]) | uint32_t(q[1]) << 8 | uint32_t(q[2]) << 16;
        }
      }
      dst[x] = px;
    }
  }
  const std::size_t size = h.biSize + colours * 4 + stride * ht;
  b->dib.assign(base, base + size);
  return Register(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_DIBPATTERNPT:
      return CreateDIBPatternBrushPt(reinterpret_cast<const void*>(brush->lbHatch),
                                     UINT(brush->lbColor));
    case BS_NULL: {
      auto b = std::make_shared<Brush>();
      b->style = BS_NULL;
      return Register(std::move(b));
    }
    default: return nullptr;
  }
}

}  // namespace gdi
