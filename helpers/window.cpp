/*
 * Window helpers read the screen's size from the system metrics, then centre, place or resize GUI
 * windows within their owner's area or the screen. onScreen decides which of the two areas a
 * window is measured against. FENAUFFENZENTRIEREN and FENAUFFENPOSITIONIEREN work in the class
 * library's ORIGIN and SIZE coordinates, while FENZENTRIEREN moves the native handle directly in
 * screen coordinates. GETTEXTSIZE borrows a device context and lends it the control's font only
 * for the measurement.
 */
#include "helpers/window.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gui/app.h"
#include "platform/sys/whole.h"
#include "platform/user/user.h"

namespace {

// A window without owner, or owned by the application object, lies on the screen.
bool onScreen(const GUIWINDOW& w) {
  // An owner that is not a GUIWINDOW at all also counts as the screen, so callers use OWNERWINDOW
  // only when the owner really is a window.
  return w.OWNER() == nullptr || dynamic_cast<APP*>(w.OWNER()) != nullptr ||
         dynamic_cast<GUIWINDOW*>(w.OWNER()) == nullptr;
}

}  // namespace

int32_t GETFIRSTMONITORWIDTH() { return user::GetSystemMetrics(user::SM_CXSCREEN); }
int32_t GETFIRSTMONITORHEIGHT() { return user::GetSystemMetrics(user::SM_CYSCREEN); }

int32_t GETMONITORWIDTH() {
  return user::GetSystemMetrics(user::SM_CMONITORS) > 1 ? user::GetSystemMetrics(user::SM_CXVIRTUALSCREEN)
                                                        : user::GetSystemMetrics(user::SM_CXSCREEN);
}

int32_t GETMONITORHEIGHT() {
  return user::GetSystemMetrics(user::SM_CMONITORS) > 1 ? user::GetSystemMetrics(user::SM_CYVIRTUALSCREEN)
                                                        : user::GetSystemMetrics(user::SM_CYSCREEN);
}

void FENAUFFENZENTRIEREN(GUIWINDOW* window) {
  if (window == nullptr) return;
  const DIMENSION size = window->SIZE();
  // Example: a 300 by 200 window on a 1920 by 1080 screen with a caption height of 20 gives half
  // sizes 150 and 100 and a centre of 960, 530, so the origin is 810, 430.
  const int32_t halfW = whole(size.WIDTH / 2.0), halfH = whole(size.HEIGHT / 2.0);
  const int32_t caption = user::GetSystemMetrics(user::SM_CYCAPTION);
  int32_t areaW = GETFIRSTMONITORWIDTH(), areaH = GETFIRSTMONITORHEIGHT();
  if (!onScreen(*window)) {
    const DIMENSION owner = window->OWNERWINDOW()->SIZE();
    areaW = owner.WIDTH;
    areaH = owner.HEIGHT;
  }
  // The caption height is subtracted from the owner's area as well as from the screen's.
  const int32_t cx = whole(areaW / 2.0), cy = whole((areaH - caption) / 2.0);
  // nothing is clamped: a window larger than its area gets a negative origin
  window->SETORIGIN(POINT(cx - halfW, cy - halfH));
}

void FENAUFFENPOSITIONIEREN(GUIWINDOW* window, int32_t x, int32_t y, USUAL width, USUAL height,
                            USUAL fromTop) {
  if (window == nullptr) return;
  const DIMENSION current = window->SIZE();
  // A numeric width of 0 is taken as given and then raised to the 100 pixel minimum below.
  int32_t w = width.isNumeric() ? int32_t(width.asLong()) : current.WIDTH;
  int32_t h = height.isNumeric() ? int32_t(height.asLong()) : current.HEIGHT;
  const bool top = fromTop.isLogic() && fromTop.asLogic();
  int32_t areaW = GETMONITORWIDTH(), areaH = GETMONITORHEIGHT();
  if (!onScreen(*window)) {
    const BOUNDINGBOX area = window->OWNERWINDOW()->CANVASAREA();
    areaW = area.WIDTH();
    areaH = area.HEIGHT();
  }
  // from the top: the upward coordinate of the lower edge, with the height as given
  if (top) y = areaH - h - y;
  // the lower bound of 100 pixels gives way to an area that is smaller
  w = std::min(std::max(w, 100), areaW);
  // Example: a requested height of 50 in an area 80 high becomes 100, then 80.
  h = std::min(std::max(h, 100), areaH);
  // The position is clamped after the size so that it uses the final size: the window's far edge
  // never passes the area unless the area itself is narrower than 100.
  x = std::min(std::max(x, 0), areaW - w);
  y = std::min(std::max(y, 0), areaH - h);
  window->SETSIZE(DIMENSION(w, h));
  window->SETORIGIN(POINT(x, y));
}

void FENZENTRIEREN(GUIWINDOW* window) {
  // Without a native handle there is nothing to move, so the call does nothing.
  if (window == nullptr || window->HANDLE() == nullptr) return;
  const DIMENSION size = window->SIZE();
  const int32_t w = size.WIDTH, h = size.HEIGHT;
  const int32_t cx = whole(GETFIRSTMONITORWIDTH() / 2.0), cy = whole(GETFIRSTMONITORHEIGHT() / 2.0);
  // Unlike the other helpers, this passes top-left screen coordinates straight to the window. Odd
  // sizes round the half down, as in w 301 giving 150.
  user::MoveWindow(window->HANDLE(), cx - (w >> 1), cy - (h >> 1), w, h, user::FALSE);
}

int DISABLECAPTIONEXIT(OBJECT* window) {
  if (auto* w = dynamic_cast<GUIWINDOW*>(window)) w->SETSTYLE(user::WS_SYSMENU, false);
  return 0;
}

int ENABLECAPTIONEXIT(OBJECT* window) {
  if (auto* w = dynamic_cast<GUIWINDOW*>(window)) w->SETSTYLE(user::WS_SYSMENU, true);
  return 0;
}

DIMENSION GETTEXTSIZE(GUIWINDOW* control, const std::string& text) {
  if (control == nullptr) return DIMENSION();
  gdi::HDC dc = user::GetDC(control->HANDLE());
  if (dc == nullptr) return DIMENSION();
  gdi::HFONT old = nullptr;
  // The font is exchanged only when the control has one; otherwise the context's current font
  // measures the text.
  const bool exchanged = control->FONT() != nullptr;
  if (exchanged) old = gdi::SelectObject(dc, control->FONT()->HANDLE());
  gdi::SIZE s;
  if (!gdi::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &s)) s = gdi::SIZE{};
  // The previous font goes back into the context before it is released, so the shared context is
  // not left holding the control's font.
  if (exchanged) gdi::SelectObject(dc, old);
  user::ReleaseDC(control->HANDLE(), dc);
  return DIMENSION(s.cx, s.cy);
}
