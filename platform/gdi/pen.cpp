/*
 * Makes pens after checking their style bits, enters them in the object table, and gives drawing
 * code the dash run lengths of each style.
 */
#include "platform/gdi/pen.h"

namespace gdi {

HPEN CreatePen(int style, int width, COLORREF color) {
  // Only dash styles from 0 to PS_INSIDEFRAME pass here, so PS_ALTERNATE needs ExtCreatePen.
  if (style < 0 || UINT(style) > PS_INSIDEFRAME) return nullptr;
  auto p = std::make_shared<Pen>();
  p->style = UINT(style);
  // A negative width becomes 0, and the colour keeps only its low 24 bits.
  p->width = width < 0 ? 0 : width;
  p->color = color & 0xFFFFFF;
  return Register(std::move(p));
}

HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (pen == nullptr) return nullptr;
  // Only lopnWidth.x is used.
  return CreatePen(int(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles) {
  (void)styles;
  // Any nonzero styleCount fails, so styles is never read.
  if (brush == nullptr || styleCount != 0) return nullptr;
  const UINT dash = style & PS_STYLE_MASK;
  if (dash > PS_INSIDEFRAME && dash != PS_ALTERNATE) return nullptr;
  const bool geometric = (style & PS_TYPE_MASK) == PS_GEOMETRIC;
  // Geometric pens need a solid brush and refuse PS_ALTERNATE. Cosmetic pens must be exactly 1
  // wide and carry no end-cap or join bits.
  if (geometric) {
    if (dash == PS_ALTERNATE || brush->lbStyle != BS_SOLID) return nullptr;
  } else if (width != 1 || (style & (PS_ENDCAP_MASK | PS_JOIN_MASK)) != 0) {
    return nullptr;
  }
  // A width above INT_MAX would not fit the int field.
  if (width > 0x7FFFFFFF) return nullptr;
  auto p = std::make_shared<Pen>();
  p->style = style;
  p->width = int(width);
  p->color = brush->lbColor & 0xFFFFFF;
  p->extended = true;
  return Register(std::move(p));
}

// Runs alternate on and off, starting with on: PS_DASHDOT draws 9 on, 6 off, 3 on, 6 off. Any
// other style gives an empty list, which means solid.
std::vector<int> CosmeticDashes(UINT dash) {
  switch (dash) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    default: return {};
  }
}

// A PS_DASH pen 4 wide gives runs of 12 on and 4 off.
std::vector<int> GeometricDashes(UINT dash) {
  switch (dash) {
    case PS_DASH: return {3, 1};
    case PS_DOT: return {1, 1};
    case PS_DASHDOT: return {3, 1, 1, 1};
    case PS_DASHDOTDOT: return {3, 1, 1, 1, 1, 1};
    default: return {};
  }
}

}  // namespace gdi
