/*
 * Converts between colour numbers (rows of the table GACOLORARRAY returns, counted from 1), packed
 * values with red in the low byte, and COLOR objects, and finds the nearest row for a packed
 * value. SETCOLORCODE appends to that same table.
 */
#include "graphics/canvas/color_table.h"
#include "graphics/canvas/graphics.h"

namespace {

// Row n of the table, black (row 16) for a number outside it.
const COLORROW& rowOf(int64_t n) {
  const auto& t = GACOLORARRAY();
  // Numbers count from 1; 0, negatives and numbers past the end all fall back to row 16.
  if (n < 1 || n > int64_t(t.size())) n = 16;
  return t[std::size_t(n - 1)];
}

uint32_t byte(int32_t v) { return uint32_t(v) & 0xFF; }

}  // namespace

int32_t GRAPHICS::SETCOLORCODE(int red, int green, int blue) {
  // The new row's number is the table size after the append; an equal row already in the table is
  // not looked for.
  GACOLORARRAY().push_back(COLORROW{red, green, blue});
  return int32_t(GACOLORARRAY().size());
}

GRAPHICS& GRAPHICS::SETBLACKANDWHITE(USUAL on) {
  // NIL or TRUE switches the mode on; FALSE switches it off without putting the colours back; any
  // other value changes nothing.
  if (on.isNil() || (on.isLogic() && on.asLogic())) {
    _LBLACKWHITE = true;
    _NBACKGRCOLOR = CHANGENUM2RGB(15);
    _NLINECOLOR = CHANGENUM2RGB(16);
    _NTEXTCOLOR = CHANGENUM2RGB(16);
    _NSHADOWCOLOR = CHANGENUM2RGB(7);
    _NFILLCOLOR = CHANGENUM2RGB(7);
    _NFILLHATCHCOL = CHANGENUM2RGB(16);
    _NRASTERMODE = 13;
    SETBACKGROUNDCOLOR();
  } else if (on.isLogic()) {
    _LBLACKWHITE = false;
  }
  return *this;
}

uint32_t GRAPHICS::CHANGENUM2RGB(int64_t number) const {
  const COLORROW& r = rowOf(number);
  return byte(r[0]) | byte(r[1]) << 8 | byte(r[2]) << 16;
}

uint32_t GRAPHICS::CHANGENUM2BGR(int64_t number) const {
  const COLORROW& r = rowOf(number);
  return byte(r[2]) | byte(r[1]) << 8 | byte(r[0]) << 16;
}

uint32_t GRAPHICS::CHANGECOLOR2RGB(const COLOR& c) const {
  return uint32_t(c.RED) + uint32_t(c.GREEN) * 256 + uint32_t(c.BLUE) * 65536;
}

uint32_t GRAPHICS::CHANGECOLOR2BGR(const COLOR& c) const {
  return uint32_t(c.BLUE) + uint32_t(c.GREEN) * 256 + uint32_t(c.RED) * 65536;
}

COLOR GRAPHICS::CHANGERGB2COLOR(uint32_t v) const {
  return COLOR(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

uint32_t GRAPHICS::CHANGERGB2INVERT(uint32_t v) const {
  const uint32_t r = 255 - (v & 0xFF), g = 255 - ((v >> 8) & 0xFF), b = 255 - ((v >> 16) & 0xFF);
  return r | g << 8 | b << 16;
}

uint32_t GRAPHICS::CHANGERGB2GRAY(uint32_t v) const {
  const uint32_t r = v & 0xFF, g = (v >> 8) & 0xFF, b = (v >> 16) & 0xFF;
  uint32_t grey;
  if (r == g && g == b) {
    grey = r;  // a pure grey keeps its value
  } else {
    // Example: (255, 0, 0) gives (85 + 0 + 0) / 3 = 28, then 28 + 113 = 141, so colours are
    // lightened halfway towards white.
    grey = (r / 3 + g + b / 2) / 3;
    grey = grey + (255 - grey) / 2;
  }
  return grey | grey << 8 | grey << 16;
}

uint16_t GRAPHICS::CHANGERGB2NUM(uint32_t v) const {
  const int r = int(v & 0xFF), g = int((v >> 8) & 0xFF), b = int((v >> 16) & 0xFF);
  const auto& t = GACOLORARRAY();
  // 765 is the largest possible distance (3 × 255), so any row beats it; an empty table returns 0.
  int best = 765;
  uint16_t result = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const int d = std::abs(r - int(byte(t[i][0]))) + std::abs(g - int(byte(t[i][1]))) +
                  std::abs(b - int(byte(t[i][2])));
    if (d == 0) return uint16_t(i + 1);
    // a later row replaces the result only when strictly nearer: the lower number wins ties
    if (d < best) {
      best = d;
      result = uint16_t(i + 1);
    }
  }
  return result;
}
