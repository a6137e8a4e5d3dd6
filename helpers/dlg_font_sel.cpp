/*
 * Wraps the desktop font dialog around two blocks the object owns. The constructor fills the
 * starting LOGFONT from a font string, or from a face name and style. The flag methods adjust both
 * blocks before SHOW, and SHOW lets the dialog write the choice back into the LOGFONT. The
 * getters, FONT and FONTTOSTRING read that block only after a confirmed SHOW, and FONTTOSTRING
 * produces the layout the constructor parses. AXIT frees both blocks, after which SHOW returns
 * FALSE and the modifiers do nothing.
 */
#include "helpers/dlg_font_sel.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/gui/gui_window.h"
#include "platform/user/user.h"

namespace {

// Four characters that read back as the value: zeros in front, a negative value "-" and three
// digits, held to -999 ... 9999.
std::string fourCharacters(long v) {
  char buffer[8];
  // Examples: 700 gives "0700", -13 gives "-013", 12345 gives "9999" and -5000 gives "-999".
  if (v < 0) std::snprintf(buffer, sizeof buffer, "-%03ld", std::min(-v, 999L));
  else std::snprintf(buffer, sizeof buffer, "%04ld", std::min(v, 9999L));
  return buffer;
}

// a * b / c, rounded half away from zero, as the platform's MulDiv.
long mulDiv(long a, long b, long c) {
  const long long p = (long long)a * b;
  // Example: 10 x 96 / 72 is 13.33, and (960 + 36) / 72 gives 13.
  return long((p >= 0 ? p + c / 2 : p - c / 2) / c);
}

long numberOf(const std::string& s) { return std::strtol(s.c_str(), nullptr, 10); }

std::string rightTrimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

DLGFONTSEL::DLGFONTSEL(OBJECT* owner, const USUAL& startFont, const USUAL& style)
    : _cf(std::make_unique<comdlg::CHOOSEFONTA>()), _lf(std::make_unique<gdi::LOGFONTA>()) {
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  const user::HWND hwnd = w ? w->HANDLE() : nullptr;
  std::string face = startFont.isString() && !startFont.asString().empty() ? startFont.asString() : "Times New Roman";
  gdi::HDC dc = user::GetDC(hwnd);
  const int dpi = dc ? gdi::GetDeviceCaps(dc, gdi::LOGPIXELSY) : 96;
  if (dc) user::ReleaseDC(hwnd, dc);
  // A 10-point default, negative so that it asks for a character height: 96 dpi gives -13, 120 dpi
  // gives -17.
  long height = -mulDiv(10, dpi, 72), width = 0, weight = 400;
  bool italic = false;
  if (!face.empty() && std::isdigit(static_cast<unsigned char>(face[0]))) {
    const std::string s = face;
    // Example: "0700-0130000TArial" gives weight 700, height -13, width 0, italic and face Arial.
    weight = numberOf(s.substr(0, 4));
    height = numberOf(s.size() > 4 ? s.substr(4, 4) : "");
    width = numberOf(s.size() > 8 ? s.substr(8, 4) : "");
    italic = s.size() > 12 && s[12] == 'T';
    face = s.size() > 13 ? s.substr(13) : std::string();
  } else if (style.isNumeric()) {
    long n = long(style.asLong());
    // Example: style 12 is italic and bold (700); an unlisted style keeps weight 400.
    if (n >= 10) {
      italic = true;
      n -= 10;
    }
    weight = n == 1 ? 300 : n == 2 ? 700 : 400;
  }
  _lf->lfHeight = height;
  _lf->lfWidth = width;
  _lf->lfWeight = weight;
  _lf->lfItalic = italic ? 1 : 0;
  _lf->lfCharSet = 1;
  // Longer names are cut; the last byte stays the zero that the value-initialised block was
  // created with.
  std::strncpy(_lf->lfFaceName, face.c_str(), gdi::LF_FACESIZE - 1);
  _cf->hwndOwner = hwnd;
  _cf->lpLogFont = _lf.get();
  _cf->Flags = comdlg::CF_SCREENFONTS | comdlg::CF_INITTOLOGFONTSTRUCT | comdlg::CF_SCRIPTSONLY | comdlg::CF_LIMITSIZE;
  _cf->nSizeMin = 4;
  _cf->nSizeMax = 22;
}

bool DLGFONTSEL::SHOW() {
  // Also FALSE after AXIT, so every getter goes back to its empty value.
  _chosen = _cf && _lf && comdlg::ChooseFontA(_cf.get()) != comdlg::FALSE;
  return _chosen;
}

DLGFONTSEL& DLGFONTSEL::TRUETYPEFONTS() {
  if (_cf) _cf->Flags |= comdlg::CF_TTONLY;
  return *this;
}

DLGFONTSEL& DLGFONTSEL::FIXEDPITCHFONTS() {
  if (_cf) _cf->Flags |= comdlg::CF_FIXEDPITCHONLY;
  if (_lf) _lf->lfPitchAndFamily |= 1;  // FIXED_PITCH
  return *this;
}

DLGFONTSEL& DLGFONTSEL::VARIABLEPITCHFONTS() {
  if (_lf) _lf->lfPitchAndFamily |= 2;  // VARIABLE_PITCH
  return *this;
}

int DLGFONTSEL::HEIGHT() const { return _chosen && _lf ? int(_lf->lfHeight) : 0; }
int DLGFONTSEL::WIDTH() const { return _chosen && _lf ? int(_lf->lfWidth) : 0; }
int DLGFONTSEL::WEIGHT() const { return _chosen && _lf ? int(_lf->lfWeight) : 0; }
bool DLGFONTSEL::ITALIC() const { return _chosen && _lf && _lf->lfItalic != 0; }
std::string DLGFONTSEL::FONTNAME() const {
  return _chosen && _lf ? rightTrimmed(std::string(_lf->lfFaceName, strnlen(_lf->lfFaceName, gdi::LF_FACESIZE)))
                        : std::string();
}

std::unique_ptr<::FONT> DLGFONTSEL::FONT() {
  if (!_chosen || !_lf) {
    _font = nullptr;
    return nullptr;
  }
  auto f = std::make_unique<::FONT>(1, WIDTH(), HEIGHT(), FONTNAME());
  f->ITALIC = ITALIC();
  const int weight = WEIGHT();
  // Example: weight 600 is neither light nor bold, so the font is NORMAL.
  f->LIGHT = weight <= 300;
  f->BOLD = weight >= 700;
  f->NORMAL = !f->LIGHT && !f->BOLD;
  _font = f.get();
  return f;
}

std::string DLGFONTSEL::FONTTOSTRING() const {
  if (!_chosen || !_lf) return {};
  return fourCharacters(_lf->lfWeight) + fourCharacters(_lf->lfHeight) + fourCharacters(_lf->lfWidth) +
         (ITALIC() ? "T" : "F") + FONTNAME();
}

void DLGFONTSEL::AXIT() {
  _lf.reset();
  _cf.reset();
}
