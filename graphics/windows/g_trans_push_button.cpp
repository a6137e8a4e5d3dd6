/*
 * Paints a push button that has no background of its own by filling the hooks of
 * GOWNERDRAWNBUTTON: state repaint, outer region, frames, focus ring, caption font and shadow, and
 * extra messages. _LONCANVAS is fixed at construction. When it is true, each WM_PAINT first copies
 * the owner's backing bitmap into the button and a state change repaints the button; otherwise a
 * state change invalidates the owner's area under it. The caption font is owned by _PCAPTIONFONT,
 * rebuilt on WM_SETFONT and deleted in DESTROY, which the destructor also calls.
 */
#include "graphics/windows/g_trans_push_button.h"

#include <algorithm>

#include "graphics/canvas/dc_scope.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "graphics/windows/classes.h"
#include "graphics/windows/intern.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/data_window.h"
#include "platform/user/user.h"

GTRANSPUSHBUTTON::GTRANSPUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                                   std::optional<DIMENSION> size, const USUAL& caption,
                                   const USUAL& eventName, const USUAL& shape)
    : GOWNERDRAWNBUTTON(owner, id, origin, size) {
  auto* surface = dynamic_cast<SURFACE*>(owner);
  // An owner that is not a SURFACE, or a surface of any device type other than 0, gives false.
  _LONCANVAS = surface != nullptr && surface->_NDEVICETYP == 0;
  _PCAPTIONFONT = DEFAULTCAPTIONFONT();
  FINISHINIT(caption, eventName, shape);
}

GTRANSPUSHBUTTON::~GTRANSPUSHBUTTON() { GTRANSPUSHBUTTON::DESTROY(); }

void GTRANSPUSHBUTTON::DESTROY() {
  if (_PCAPTIONFONT != nullptr) {
    gdi::DeleteObject(_PCAPTIONFONT);  // the stock font: no effect
    _PCAPTIONFONT = nullptr;
  }
  GOWNERDRAWNBUTTON::DESTROY();
}

void GTRANSPUSHBUTTON::SETSTRETCH(const USUAL& stretch, const USUAL& fit, const USUAL& inside) {
  // NIL or TRUE gives true for stretch and fit; only the logical FALSE turns them off, while
  // image-inside needs the logical TRUE.
  _LSTRETCH = !(stretch.isLogic() && !stretch.asLogic());
  _LFITSHAPE = !(fit.isLogic() && !fit.asLogic());
  _LIMAGEINSIDE = inside.isLogic() && inside.asLogic();
}

void GTRANSPUSHBUTTON::SETSHADOW(const USUAL& on) { _LSHADOW = on.isLogic() && on.asLogic(); }

void GTRANSPUSHBUTTON::STATEREPAINT() {
  if (_LONCANVAS) REPAINT();
  else PAINTCLEAR();
}

bool GTRANSPUSHBUTTON::OWNMESSAGE(EVENT& e, intptr_t&) {
  if (e.MESSAGE == user::WM_SETFONT) {
    // the caption's own font: the control's font without smoothing
    if (const ::FONT* f = FONT()) {
      // Without an assigned control font the current caption font stays as it is.
      gdi::DeleteObject(_PCAPTIONFONT);
      gdi::LOGFONTA lf = GETLOGFONTSTRUCT(*f);
      lf.lfQuality = gdi::NONANTIALIASED_QUALITY;
      _PCAPTIONFONT = gdi::CreateFontIndirectA(&lf);
    }
  } else if (e.MESSAGE == user::WM_PAINT && _LONCANVAS) {
    PAINTREFRESH();
  }
  // The result parameter is never written, and false is returned for every message.
  return false;
}

void GTRANSPUSHBUTTON::PAINTCLEAR() {
  WINDOW* owner = OWNERWINDOW();
  if (owner == nullptr || HANDLE() == nullptr) return;
  user::HWND target = owner->HANDLE();
  // For a data window that has a form window, that form window's handle is invalidated instead of
  // the data window's.
  if (auto* data = dynamic_cast<DATAWINDOW*>(owner); data && data->FORMWINDOW()) target = data->FORMWINDOW()->HANDLE();
  user::RECT r;
  user::GetClientRect(HANDLE(), &r);
  user::MapWindowPoints(HANDLE(), target, reinterpret_cast<user::POINT*>(&r), 2);
  // Shape 5 invalidates the plain rectangle; shape 0 uses a rounded rectangle, and every other
  // shape uses an ellipse.
  if (_WFORM == 5) {
    user::InvalidateRect(target, &r, user::TRUE);
    return;
  }
  // The region reaches 2 pixels up and left and 1 pixel right and down beyond the mapped
  // rectangle: (40, 20, 140, 50) gives (38, 18, 141, 51).
  gdi::HRGN rgn = _WFORM == 0 ? gdi::CreateRoundRectRgn(r.left - 2, r.top - 2, r.right + 1, r.bottom + 1,
                                                        _NCORNER + 1, _NCORNER + 1)
                              : gdi::CreateEllipticRgn(r.left - 2, r.top - 2, r.right + 1, r.bottom + 1);
  user::InvalidateRgn(target, rgn, user::TRUE);
  // InvalidateRgn does not take ownership of the region, so it is freed here.
  gdi::DeleteObject(rgn);
}

void GTRANSPUSHBUTTON::PAINTREFRESH() {
  auto* surface = dynamic_cast<SURFACE*>(OWNER());
  // Needs an owner that is a SURFACE with a canvas and a backing memory context; otherwise nothing
  // is copied.
  if (surface == nullptr || surface->_OGRAPHICS == nullptr || HANDLE() == nullptr) return;
  const gdi::HDC src = surface->_OGRAPHICS->_PREFRESHMEMDC;
  if (src == nullptr) return;
  gdi::HDC dc = user::GetDC(HANDLE());
  if (dc == nullptr) return;
  const DIMENSION s = SIZE();
  const int w = s.WIDTH, h = s.HEIGHT;
  gdi::HRGN clip = _WFORM == 0   ? gdi::CreateRoundRectRgn(-1, -1, w + 2, h + 2, _NCORNER + 1, _NCORNER + 1)
                   : _WFORM == 1 ? gdi::CreateEllipticRgn(-1, -1, w + 2, h + 2)
                                 : gdi::CreateRectRgn(0, 0, w, h);
  gdi::SelectClipRgn(dc, clip);
  // Each row of the button takes the row of the backing bitmap that lies under it. The bitmap's
  // context counts y upward; its pixels are read here in plain device rows (the bitmap's rows are
  // the canvas window's client rows), so the copy does not depend on how a block of an upward
  // mapping is addressed.
  user::POINT at{0, 0};
  WINDOW* owner = OWNERWINDOW();
  // The button's origin is mapped into the canvas window's client coordinates, which are the
  // bitmap's rows; without an owner window the parent window is used.
  user::MapWindowPoints(HANDLE(), owner ? owner->CANVASHANDLE() : user::GetParent(HANDLE()), &at, 1);
  // The backing context belongs to the canvas, so its mapping is saved here and restored after the
  // copy.
  const int mode = gdi::GetMapMode(src);
  gdi::POINT wo, vo;
  gdi::SIZE we, ve;
  gdi::GetWindowOrgEx(src, &wo);
  gdi::GetViewportOrgEx(src, &vo);
  gdi::GetWindowExtEx(src, &we);
  gdi::GetViewportExtEx(src, &ve);
  gdi::SetMapMode(src, gdi::MM_TEXT);
  gdi::SetWindowOrgEx(src, 0, 0, nullptr);
  gdi::SetViewportOrgEx(src, 0, 0, nullptr);
  // One BitBlt per row: a button at canvas (40, 20) that is 30 pixels high reads rows 20 to 49
  // from x 40.
  for (int i = 0; i < h; ++i) gdi::BitBlt(dc, 0, i, w, 1, src, at.x, at.y + i, gdi::SRCCOPY);
  // The mapping mode is restored first, because the extents set next take effect only in the
  // isotropic and anisotropic modes.
  gdi::SetMapMode(src, mode);
  gdi::SetWindowExtEx(src, we.cx, we.cy, nullptr);
  gdi::SetViewportExtEx(src, ve.cx, ve.cy, nullptr);
  gdi::SetWindowOrgEx(src, wo.x, wo.y, nullptr);
  gdi::SetViewportOrgEx(src, vo.x, vo.y, nullptr);
  // SelectClipRgn uses a copy of the region, so the handle can be freed now.
  gdi::DeleteObject(clip);
  user::ReleaseDC(HANDLE(), dc);
}

gdi::HRGN GTRANSPUSHBUTTON::OUTERREGION(int w, int h) const {
  // The rounded and elliptic shapes reach one pixel beyond the button on each side; other shapes
  // keep exactly the client rectangle.
  if (_WFORM == 0) return gdi::CreateRoundRectRgn(-1, -1, w + 2, h + 2, _NCORNER + 1, _NCORNER + 1);
  if (_WFORM == 1) return gdi::CreateEllipticRgn(-1, -1, w + 2, h + 2);
  return gdi::CreateRectRgn(0, 0, w, h);
}

void GTRANSPUSHBUTTON::PAINTPART(gdi::HDC dc, int colour, bool dotted, int inset) {
  DCSCOPE scope(dc);
  scope.SELECT(FRAMEPEN(colour, dotted, 1), true);
  scope.SELECT(gdi::GetStockObject(gdi::NULL_BRUSH));
  const DIMENSION s = SIZE();
  // With an inset of 1, an 80 x 24 button draws its shape from (1, 1) to (79, 23).
  DRAWSHAPE(dc, inset, inset, s.WIDTH - inset, s.HEIGHT - inset, inset);
}

void GTRANSPUSHBUTTON::PAINTFRAMES(gdi::HDC dc, bool flat) {
  // Pressed or focused reverses the etch, with dark outside and highlight inside; a flat button
  // draws only the outer line.
  if (_LPRESSED || _LFOCUSED) {
    PAINTPART(dc, user::COLOR_3DDKSHADOW, false, 0);
    if (!flat) PAINTPART(dc, user::COLOR_BTNHIGHLIGHT, false, 1);
  } else {
    PAINTPART(dc, user::COLOR_BTNHIGHLIGHT, false, 0);
    if (!flat) PAINTPART(dc, user::COLOR_3DDKSHADOW, false, 1);
  }
}

void GTRANSPUSHBUTTON::PAINTFOCUSRING(gdi::HDC dc, bool flat) {
  // Inset 3 when flat and 4 otherwise, which keeps the ring inside the frame lines at insets 0 and
  // 1.
  PAINTPART(dc, user::COLOR_3DDKSHADOW, true, flat ? 3 : 4);
}
