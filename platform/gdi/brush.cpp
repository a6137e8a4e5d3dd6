/*
 * Turns brush descriptions into registered Brush objects, and lets a brush produce an Ink for
 * drawing in a given context. Hatched brushes index one of six fixed 8 by 8 tiles. Pattern brushes
 * decode a packed DIB into 0x00RRGGBB tile pixels and keep a copy of the DIB bytes.
 * CreateBrushIndirect dispatches on LOGBRUSH style to the specific creators, or makes a null brush
 * itself.
 */
#include "platform/gdi/brush.h"

#include <cstring>

#include "platform/gdi/dib.h"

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

// This caps both tile width and tile height of a pattern brush.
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
      // COLORREF holds 0x00BBGGRR, and SwapRB turns it into the 0x00RRGGBB form the pixels use.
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
      // The Ink points into this brush's own vector, so it is valid only while the brush lives and
      // its pattern is unchanged.
      i.pattern = pattern.data();
      i.patternWidth = patternWidth;
      i.patternHeight = patternHeight;
      break;
    // BS_NULL, and any other style, yields Ink::NONE, which paints nothing.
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
  // A negative height marks top-down rows. The height is negated in long long so that the most
  // negative int cannot overflow, for example -16 becomes 16.
  const long long ht = h.biHeight < 0 ? -(long long)h.biHeight : h.biHeight;
  if (h.biSize < sizeof h || h.biWidth <= 0 || h.biWidth > MAX_TILE || ht > MAX_TILE ||
      h.biBitCount > 32 || DIBColours(h) > 256)
    return nullptr;
  // the caller's block holds what its header describes
  const std::size_t size = h.biSize + DIBColours(h) * 4 + DIBStride(h.biWidth, h.biBitCount) * ht;
  auto b = std::make_shared<Brush>();
  if (!DecodePackedDIB(packedDib, size, b->patternWidth, b->patternHeight, b->pattern))
    return nullptr;
  b->style = BS_DIBPATTERNPT;
  const uint8_t* base = static_cast<const uint8_t*>(packedDib);
  // The raw bytes are kept alongside the decoded tile so the original DIB can be reported back.
  b->dib.assign(base, base + size);
  return Register(std::move(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr) return nullptr;
  switch (brush->lbStyle) {
    case BS_SOLID: return CreateSolidBrush(brush->lbColor);
    case BS_HATCHED: return CreateHatchBrush(int(brush->lbHatch), brush->lbColor);
    case BS_DIBPATTERNPT:
      // For a DIB pattern, lbHatch carries the pointer to the packed DIB and lbColor carries the
      // usage value.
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
