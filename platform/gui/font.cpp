#include "platform/gui/font.h"

#include <cmath>
#include <cstring>

#include "platform/gdi/font.h"

FONT::FONT(const FONT& o)
    : OBJECT(), FAMILY(o.FAMILY), POINTSIZE(o.POINTSIZE), FACENAME(o.FACENAME), BOLD(o.BOLD),
      ITALIC(o.ITALIC), UNDERLINE(o.UNDERLINE), STRIKETHRU(o.STRIKETHRU) {}

FONT& FONT::operator=(const FONT& o) {
  if (this != &o) {
    DESTROY();
    FAMILY = o.FAMILY;
    POINTSIZE = o.POINTSIZE;
    FACENAME = o.FACENAME;
    BOLD = o.BOLD;
    ITALIC = o.ITALIC;
    UNDERLINE = o.UNDERLINE;
    STRIKETHRU = o.STRIKETHRU;
  }
  return *this;
}

gdi::LOGFONTA FONT::LOGFONT() const {
  gdi::LOGFONTA lf;
  lf.lfHeight = -int32_t(std::lround(POINTSIZE * 96.0 / 72.0));
  lf.lfWeight = BOLD ? gdi::FW_BOLD : gdi::FW_NORMAL;
  lf.lfItalic = ITALIC;
  lf.lfUnderline = UNDERLINE;
  lf.lfStrikeOut = STRIKETHRU;
  lf.lfPitchAndFamily = gdi::BYTE(FAMILY);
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
