/*
 * Draws a push button as layers of its shape. PAINTBACKGROUND fills the shape with the button's
 * own brush. PAINTFRAMES stacks wide outlines in system 3D colours chosen by the pressed, focused
 * and flat states, and PAINTFOCUSRING adds a dotted outline inside them. Every layer goes through
 * PAINTPART, which selects a pen and brush within a DC scope and hands inset edges to DRAWSHAPE.
 * OUTERREGION gives the clip region of the shape chosen by _WFORM.
 */
#include "graphics/windows/g_form_push_button.h"

#include <algorithm>

#include "graphics/canvas/dc_scope.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

// With raiseRed, a red part of 0 becomes 1, so the first brush never has a zero red channel;
// SETBACKCOLOR's fallback keeps the system colour exactly.
COLOR buttonFace(bool raiseRed) {
  const gdi::COLORREF c = user::GetSysColor(user::COLOR_BTNFACE);
  const int red = gdi::GetRValue(c);
  return COLOR(raiseRed ? std::max(red, 1) : red, gdi::GetGValue(c), gdi::GetBValue(c));
}

}  // namespace

GFORMPUSHBUTTON::GFORMPUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                                 std::optional<DIMENSION> size, const USUAL& caption,
                                 const USUAL& eventName, const USUAL& shape)
    : GOWNERDRAWNBUTTON(owner, id, origin, size) {
  _OBACKBRUSH = std::make_unique<BRUSH>(buttonFace(true));
  FINISHINIT(caption, eventName, shape);
}

GFORMPUSHBUTTON::~GFORMPUSHBUTTON() { GFORMPUSHBUTTON::DESTROY(); }

void GFORMPUSHBUTTON::DESTROY() {
  if (_OBACKBRUSH) _OBACKBRUSH->DESTROY();
  GOWNERDRAWNBUTTON::DESTROY();
}

void GFORMPUSHBUTTON::SETSTRETCH(const USUAL& stretch, const USUAL& fit, const USUAL& inside) {
  _LSTRETCH = stretch.isLogic() && stretch.asLogic();
  _LFITSHAPE = fit.isLogic() && fit.asLogic();
  _LIMAGEINSIDE = inside.isLogic() && inside.asLogic();
}

void GFORMPUSHBUTTON::SETBACKCOLOR(const USUAL& colour) {
  if (_OBACKBRUSH) _OBACKBRUSH->DESTROY();
  if (const COLOR* c = colour.objectAs<COLOR>()) _OBACKBRUSH = std::make_unique<BRUSH>(*c);
  else _OBACKBRUSH = std::make_unique<BRUSH>(buttonFace(false));
  REPAINT();
}

void GFORMPUSHBUTTON::SETBACKGROUND(const BRUSH& brush) {
  if (_OBACKBRUSH) _OBACKBRUSH->DESTROY();
  _OBACKBRUSH = std::make_unique<BRUSH>(brush);
  REPAINT();
}

gdi::HFONT GFORMPUSHBUTTON::CAPTIONFONT() const {
  if (const ::FONT* f = FONT()) return f->HANDLE();
  return reinterpret_cast<gdi::HFONT>(user::SendMessageA(HANDLE(), user::WM_GETFONT, 0, 0));
}

gdi::HRGN GFORMPUSHBUTTON::OUTERREGION(int w, int h) const {
  // The round-rectangle (0) and ellipse (1) regions span w + 1 by h + 1; any other shape gets a w
  // by h rectangle. A negative corner radius counts as 0.
  if (_WFORM == 0) return gdi::CreateRoundRectRgn(0, 0, w + 1, h + 1, std::max(0, _NCORNER), std::max(0, _NCORNER));
  if (_WFORM == 1) return gdi::CreateEllipticRgn(0, 0, w + 1, h + 1);
  return gdi::CreateRectRgn(0, 0, w, h);
}

void GFORMPUSHBUTTON::PAINTPART(gdi::HDC dc, int colour, bool filled, bool dotted, int inset,
                                int offset, int penWidth) {
  // a dotted line is one pixel wide whatever the pen width
  DCSCOPE scope(dc);
  scope.SELECT(FRAMEPEN(colour, dotted, penWidth), true);
  scope.SELECT(filled && _OBACKBRUSH ? gdi::HGDIOBJ(_OBACKBRUSH->HANDLE()) : gdi::GetStockObject(gdi::NULL_BRUSH));
  // Example: the unfocused raised highlight has inset -2 and offset 0, so a = e = -2 and the shape
  // runs from -2 to width + 2, outside the button on every side. The background's inset 0 and
  // offset 1 give -1 and width - 1.
  const int a = inset - offset, e = inset + offset;
  const DIMENSION s = SIZE();
  DRAWSHAPE(dc, a, a, s.WIDTH - e, s.HEIGHT - e, a);
}

void GFORMPUSHBUTTON::PAINTFRAMES(gdi::HDC dc, bool flat) {
  using namespace user;
  // Frames are drawn in order, and a later frame covers an earlier one where they overlap. In the
  // focused non-flat state, the dark two-pixel frame lies over a highlight and over a shadow
  // shifted one pixel right and down.
  if (_LPRESSED) {
    PAINTPART(dc, COLOR_3DDKSHADOW, false, false, 0, 0, flat ? 3 : 2);
  } else if (_LFOCUSED) {
    if (flat) {
      PAINTPART(dc, COLOR_3DDKSHADOW, false, false, 0, 0, 3);
    } else {
      PAINTPART(dc, COLOR_BTNHIGHLIGHT, false, false, 0, 0, 5);
      PAINTPART(dc, COLOR_BTNSHADOW, false, false, -1, 1, 5);
      PAINTPART(dc, COLOR_3DDKSHADOW, false, false, 0, 0, 2);
    }
  } else if (flat) {
    PAINTPART(dc, COLOR_3DDKSHADOW, false, false, 0, 0, 3);
    PAINTPART(dc, COLOR_BTNHIGHLIGHT, false, false, 2, 0, 1);
  } else {
    PAINTPART(dc, COLOR_BTNHIGHLIGHT, false, false, -2, 0, 6);
    PAINTPART(dc, COLOR_BTNSHADOW, false, false, -4, 2, 6);
  }
}

void GFORMPUSHBUTTON::PAINTFOCUSRING(gdi::HDC dc, bool flat) {
  PAINTPART(dc, user::COLOR_3DDKSHADOW, false, true, flat ? 3 : 4, 0, 1);
}
