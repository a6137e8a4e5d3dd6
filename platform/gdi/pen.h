#pragma once
// Pens: cosmetic pens (CreatePen) and geometric pens (ExtCreatePen).
#include <vector>

#include "platform/gdi/object.h"

namespace gdi {

class Pen : public Object {
 public:
  Pen() : Object(KIND::PEN) {}
  DWORD style = PS_SOLID;  // type | end cap | join | dash style
  int width = 1;           // logical units
  COLORREF color = 0;
  bool extended = false;   // made by ExtCreatePen

  UINT dash() const { return style & PS_STYLE_MASK; }
  bool geometric() const { return (style & PS_TYPE_MASK) == PS_GEOMETRIC; }
  UINT endCap() const { return style & PS_ENDCAP_MASK; }
  UINT join() const { return style & PS_JOIN_MASK; }
};

HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// Geometric pens take a solid brush; cosmetic ones are one pixel wide. User-defined dash
// patterns are not supported (the call fails).
HPEN ExtCreatePen(DWORD style, DWORD width, const LOGBRUSH* brush, DWORD styleCount,
                  const DWORD* styles);

// The on/off run lengths of a dash style: in pixels for one-pixel pens, in pen widths for
// geometric pens. Empty for solid pens.
std::vector<int> CosmeticDashes(UINT dash);
std::vector<int> GeometricDashes(UINT dash);

}  // namespace gdi
