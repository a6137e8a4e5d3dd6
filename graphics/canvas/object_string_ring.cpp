#include "graphics/canvas/object_string_ring.h"

#include <algorithm>
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/canvas_state.h"
#include "graphics/canvas/object_string.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/whole.h"

namespace {

constexpr double D = 57.29577951308232;  // degrees per radian
constexpr std::size_t MAXCHARACTERS = 200;

}  // namespace

OBJECTSTRINGRING& OBJECTSTRINGRING::INIT(CANVASSTATE* owner, double x, double y, double radius,
                                         double angle, USUAL alignment, USUAL side,
                                         const std::string& text, USUAL anchor) {
  _OOWNER = owner;
  _FX = x;
  _FY = y;
  _FRADIUS = radius;
  _FANGLE = angle;
  _WALIGN = alignment.isNumeric() ? uint16_t(alignment.asLong()) : 2;
  _WSIDE = side.isNumeric() ? uint16_t(side.asLong()) : 3;
  _CTEXT = text;
  _WANCHOR = anchor.isNumeric() ? uint16_t(anchor.asLong()) : 10;
  OBJECTSHAPE::INIT();
  return *this;
}

std::vector<std::string> OBJECTSTRINGRING::CHARACTERS(const std::string& text, std::size_t limit) {
  // The platform's single-byte code page is UTF-8 here: a character is one lead byte and its
  // continuation bytes. A stray byte stands for itself.
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size() && out.size() < limit) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    std::size_t len = c < 0x80           ? 1
                      : (c >> 5) == 0x6  ? 2
                      : (c >> 4) == 0xE  ? 3
                      : (c >> 3) == 0x1E ? 4
                                         : 1;
    std::size_t k = 1;
    while (k < len && i + k < text.size() &&
           (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80)
      ++k;
    out.push_back(text.substr(i, k));
    i += k;
  }
  return out;
}

OBJECTSTRINGRING& OBJECTSTRINGRING::DRAW() {
  CANVASSTATE& g = *_OOWNER;
  const std::vector<std::string> chars = CHARACTERS(_CTEXT, MAXCHARACTERS);
  const std::size_t n = chars.size();
  const double r = _FRADIUS * g._FFACTORX;
  // Nothing to write, or no circle to write on.
  if (n == 0 || !(r > 0.0) || !std::isfinite(r) || !std::isfinite(_FANGLE)) return *this;
  int32_t cx = g.DEVICEX(_FX), cy = g.DEVICEY(_FY);
  if (_WANCHOR >= 1 && _WANCHOR <= 7) {
    // The point is the named point of the circle's box (2r wide and high): from the box's
    // lower-left corner the centre lies half the box up and to the right. Codes 0, 8, 9 and
    // unknown ones move no point: like code 10 they give the centre itself.
    const int32_t d = whole(r * 2.0);
    double lx = cx, ly = cy;
    g.GETORIGINPOINT(lx, ly, d, d, _WANCHOR);
    cx = whole(lx + d / 2.0);
    cy = whole(ly + d / 2.0);
  }
  const bool side3 = _WSIDE == 3;
  const double sign = side3 ? 1.0 : -1.0, turn = side3 ? 0.0 : 180.0;
  double lift = 0.0, start = 0.0;
  std::vector<double> w(n + 1, 0.0);  // 1-based character widths in device pixels
  for (int pass = 1; pass <= 2; ++pass) {
    const gdi::HDC dc = SELECTDRAWDC(pass);
    if (dc == nullptr) break;
    const gdi::HFONT oldFont = gdi::SelectObject(dc, g._PFONT);
    gdi::LOGFONTA lf;
    gdi::GetObjectA(g._PFONT, sizeof lf, &lf);
    if (pass == 1) {
      double total = 0.0;
      for (std::size_t k = 1; k <= n; ++k) {
        gdi::SIZE ext;
        gdi::GetTextExtentPoint32A(dc, chars[k - 1].c_str(), int(chars[k - 1].size()), &ext);
        w[k] = ext.cx;
        if (w[k] > r) {  // a character wider than the radius cancels the text
          if (oldFont != nullptr) gdi::SelectObject(dc, oldFont);
          return *this;
        }
        if (_WALIGN != 0) total += GASIN(w[k] / r) * sign;
      }
      if (_WALIGN == 2) total /= 2.0;
      start = _FANGLE - total * D + GASIN((w[1] / 2.0) / r) * D * sign;
      if (!side3) {
        gdi::SIZE ext;
        gdi::GetTextExtentPoint32A(dc, "A", 1, &ext);
        lift = ext.cy / 2.0;
      }
    }
    {
      const TEXTOUTPUTSTATE state(dc, g._NTEXTCOLOR, gdi::TA_BASELINE | gdi::TA_LEFT,
                                  gdi::TRANSPARENT, g._NRASTERMODE);
      double acc = 0.0;
      for (std::size_t k = 1; k <= n; ++k) {
        const double half = GASIN((w[k] / 2.0) / r) * sign;
        const double theta = acc * D + start;  // the angle of the character's middle
        const double phi = (theta - 90.0) / D;
        int32_t e = whole((theta * -1.0 - turn) * 10.0);
        if (e < 0) e += 3600;
        gdi::LOGFONTA turned = lf;
        turned.lfEscapement = e;
        turned.lfOrientation = e;
        const gdi::HFONT font = gdi::CreateFontIndirectA(&turned);
        const gdi::HFONT previous = gdi::SelectObject(dc, font);
        // the baseline starts on the circle of radius r - lift, half a character before the middle
        gdi::TextOutA(dc, DEVICESUM(int64_t(whole((r - lift) * std::cos(phi - half))) + cx),
                      DEVICESUM(int64_t(whole((r - lift) * std::sin(phi - half))) + cy),
                      chars[k - 1].c_str(), int(chars[k - 1].size()));
        if (previous != nullptr) gdi::SelectObject(dc, previous);
        gdi::DeleteObject(font);
        if (k < n) acc += GASIN(((w[k + 1] / 2.0) + (w[k] / 2.0)) / r) * sign;
      }
    }
    if (oldFont != nullptr) gdi::SelectObject(dc, oldFont);
  }
  return *this;
}
