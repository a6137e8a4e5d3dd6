/*
 * Draws or measures one line of text at a world point. INIT stores the text and options; an anchor
 * or background mode that is not a number becomes 0 or 10, and a measure flag that is not a logic
 * becomes false. DRAW runs up to two passes with the canvas font selected. Pass 1 either stores
 * the text's world size and stops, or works out the device point. Each pass then writes the text
 * inside a TEXTOUTPUTSTATE scope, which sets the output state and then puts it back.
 */
#include "graphics/canvas/object_string.h"

#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "platform/gdi/gdi.h"

// Each Set call returns the previous value, so the members hold exactly what the destructor must
// put back.
TEXTOUTPUTSTATE::TEXTOUTPUTSTATE(gdi::HDC dc, uint32_t colour, unsigned align, int backMode,
                                 int rop2)
    : dc_(dc),
      colour_(gdi::SetTextColor(dc, colour)),
      align_(gdi::SetTextAlign(dc, align)),
      mode_(gdi::SetBkMode(dc, backMode)),
      rop_(gdi::SetROP2(dc, rop2)) {}

TEXTOUTPUTSTATE::~TEXTOUTPUTSTATE() {
  gdi::SetROP2(dc_, rop_);
  gdi::SetBkMode(dc_, mode_);
  gdi::SetTextAlign(dc_, align_);
  gdi::SetTextColor(dc_, colour_);
}

OBJECTSTRING& OBJECTSTRING::INIT(CANVASSTATE* owner, double x, double y, const std::string& text,
                                 USUAL anchor, USUAL backMode, USUAL measure) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _CTEXT = text;
  _WANCHOR = anchor.isNumeric() ? uint16_t(anchor.asLong()) : 0;
  _WBACKMODE = backMode.isNumeric() ? uint16_t(backMode.asLong()) : 10;
  _LMEASURE = measure.isLogic() && measure.asLogic();
  OBJECTSHAPE::INIT();
  return *this;
}

OBJECTSTRING& OBJECTSTRING::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  const int len = int(_CTEXT.size());
  int32_t x = 0, y = 0;
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) return *this;
    const gdi::HFONT oldFont = gdi::SelectObject(dc, g._PFONT);
    if (pass == 1) {
      gdi::SIZE ext;
      gdi::GetTextExtentPoint32A(dc, _CTEXT.c_str(), len, &ext);
      const double cx = ext.cx, cy = ext.cy;
      if (_LMEASURE) {
        // At 0 or 180 degrees the pixel extents lie along the axes, so each one is divided by its
        // own axis factor.
        if (g._FFONTANGLE == 0.0 || g._FFONTANGLE == 180.0) {
          _FWEITE = cx / g._FFACTORX;
          _FHOEHE = cy / g._FFACTORY;
        } else {
          // the run and the height of a turned text when the two axes have different scales
          const double a = (g._FFONTANGLE + 90.0) / (180.0 / GPI);
          _FWEITE = std::sqrt(std::pow(cx / g._FFACTORX * std::sin(a), 2) +
                              std::pow(cx / g._FFACTORY * std::cos(a), 2));
          _FHOEHE = std::sqrt(std::pow(cy / g._FFACTORY * std::sin(a), 2) +
                              std::pow(cy / g._FFACTORX * std::cos(a), 2));
        }
        if (oldFont != nullptr) gdi::SelectObject(dc, oldFont);
        return *this;
      }
      // x and y are set only in pass 1 and kept for pass 2, so both passes write at the same
      // device point.
      x = g.DEVICEX(_FX);
      y = g.DEVICEY(_FY);
      if (_WANCHOR > 0) {
        if (g._FFONTANGLE == 0.0) {
          g.GETORIGINPOINT(x, y, cx, cy, _WANCHOR);
        } else {
          g.GETORIGINPOINTANGLE(x, y, cx, cy, _WANCHOR);
        }
      }
    }
    {
      // The state object goes out of scope right after TextOutA, so colour, alignment, background
      // and raster mode are put back before the old font is reselected.
      const TEXTOUTPUTSTATE state(dc, g._NTEXTCOLOR, gdi::TA_BOTTOM | gdi::TA_LEFT,
                                  _WBACKMODE == 10 ? gdi::TRANSPARENT : gdi::OPAQUE,
                                  g._NRASTERMODE);
      gdi::TextOutA(dc, x, y, _CTEXT.c_str(), len);
    }
    if (oldFont != nullptr) gdi::SelectObject(dc, oldFont);
  }
  return *this;
}
