/*
 * Turns the font's fields into the platform's font description and makes the handle from it on
 * first use. Copying takes the fields but never the handle, so each copy creates and deletes its
 * own.
 */
#include "platform/gui/font.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/font.h"

FONT::FONT(const FONT& o)
    : OBJECT(), FAMILY(o.FAMILY), POINTSIZE(o.POINTSIZE), FACENAME(o.FACENAME), BOLD(o.BOLD),
      LIGHT(o.LIGHT), NORMAL(o.NORMAL), ITALIC(o.ITALIC), UNDERLINE(o.UNDERLINE), STRIKETHRU(o.STRIKETHRU),
      PITCHFIXED(o.PITCHFIXED),
      _logical(o._logical), _width(o._width), _height(o._height) {}

FONT& FONT::operator=(const FONT& o) {
  if (this != &o) {
    // The old handle is deleted first because it was made from the old fields; the next HANDLE
    // call makes one for the new values.
    DESTROY();
    FAMILY = o.FAMILY;
    POINTSIZE = o.POINTSIZE;
    FACENAME = o.FACENAME;
    BOLD = o.BOLD;
    LIGHT = o.LIGHT;
    NORMAL = o.NORMAL;
    _logical = o._logical;
    _width = o._width;
    _height = o._height;
    ITALIC = o.ITALIC;
    UNDERLINE = o.UNDERLINE;
    STRIKETHRU = o.STRIKETHRU;
    PITCHFIXED = o.PITCHFIXED;
  }
  return *this;
}

gdi::LOGFONTA FONT::LOGFONT() const {
  gdi::LOGFONTA lf;
  // Points become pixels at 96 per inch, negative for character height: 10 pt gives 10*96/72 =
  // 13.33, rounded to -13.
  lf.lfHeight = _logical ? _height : -int32_t(std::lround(POINTSIZE * 96.0 / 72.0));
  lf.lfWidth = _logical ? _width : 0;
  lf.lfWeight = BOLD ? gdi::FW_BOLD : LIGHT ? 300 : gdi::FW_NORMAL;
  lf.lfItalic = ITALIC;
  lf.lfUnderline = UNDERLINE;
  lf.lfStrikeOut = STRIKETHRU;
  lf.lfPitchAndFamily = gdi::BYTE(FAMILY);
  // Fixed pitch replaces the low four pitch bits and keeps the family in the high four.
  if (PITCHFIXED) lf.lfPitchAndFamily = gdi::BYTE((lf.lfPitchAndFamily & 0xF0) | gdi::FIXED_PITCH);
  std::strncpy(lf.lfFaceName, FACENAME.c_str(), gdi::LF_FACESIZE - 1);
  return lf;
}

gdi::HFONT FONT::HANDLE() const {
  if (_handle == nullptr) {
    const gdi::LOGFONTA lf = LOGFONT();
    _handle = gdi::CreateFontIndirectA(&lf);
  }
  return _handle;
}

void FONT::DESTROY() {
  if (_handle != nullptr) gdi::DeleteObject(_handle);
  _handle = nullptr;
}

FONT FONT::PREDEFINED(int number) {
  switch (number) {
    case 1: {
      FONT f(gdi::FF_MODERN, 9, "Courier New");
      f.PITCHFIXED = true;
      return f;
    }
    case 9:
      return FONT(gdi::FF_SWISS, 8, "Arial");
    case 12:
      return FONT(gdi::FF_SWISS, 14, "Arial");
    default:
      return FONT(gdi::FF_SWISS, 10, "Arial");
  }
}
