/*
 * Drives the platform progress control through its messages, keeping the step and the previous
 * position in fields. Every method does nothing, or answers a default, while the control has no
 * window handle. SETPOSITION and ADVANCE read the current position into the old one before moving,
 * and DESTROY runs the shared extension hook once the control is destroyed.
 */
#include "platform/gui/progress_bar.h"

#include "platform/gui/window.h"
#include "platform/user/user.h"

PROGRESSBAREXTENSION& PROGRESSBAREXTENSIONS() {
  // Made on first call and shared by every progress bar; DESTROYED stays empty until a library
  // sets it.
  static PROGRESSBAREXTENSION e;
  return e;
}

PROGRESSBAR::PROGRESSBAR(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                         std::optional<DIMENSION> size, uint32_t style)
    : CONTROL(owner, id, origin, size, "msctls_progress32", style | user::WS_VISIBLE) {
  // The default step of 10 reaches the control here; while the handle is null SETUNITSIZE only
  // updates the field.
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::PBM_SETSTEP, user::WPARAM(_unitSize), 0);
}

::RANGE PROGRESSBAR::RANGE() const {
  using namespace user;
  // Without a handle the default range 0 to 100 is answered.
  if (_hwnd == nullptr) return ::RANGE();
  PBRANGE r;
  SendMessageA(_hwnd, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&r));
  return ::RANGE(r.iLow, r.iHigh);
}

void PROGRESSBAR::SETRANGE(const ::RANGE& range) {
  using namespace user;
  if (_hwnd != nullptr) SendMessageA(_hwnd, PBM_SETRANGE32, WPARAM(range.MIN), LPARAM(range.MAX));
}

int32_t PROGRESSBAR::POSITION() const {
  return _hwnd == nullptr ? 0 : int32_t(SendMessageA(_hwnd, user::PBM_GETPOS, 0, 0));
}

void PROGRESSBAR::SETPOSITION(int32_t position) {
  if (_hwnd == nullptr) return;
  // Read before the move, so OLDPOSITION answers the value this call replaced.
  _oldPosition = POSITION();
  SendMessageA(_hwnd, user::PBM_SETPOS, user::WPARAM(position), 0);
}

void PROGRESSBAR::SETUNITSIZE(int32_t units) {
  _unitSize = units;
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::PBM_SETSTEP, user::WPARAM(units), 0);
}

void PROGRESSBAR::SETBACKGROUNDCOLOR(const COLOR& colour) {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::PBM_SETBKCOLOR, 0, user::LPARAM(colour.COLORREF()));
}

void PROGRESSBAR::SETBARCOLOR(const COLOR& colour) {
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::PBM_SETBARCOLOR, 0, user::LPARAM(colour.COLORREF()));
}

void PROGRESSBAR::ADVANCE(int32_t units) {
  if (_hwnd == nullptr) return;
  _oldPosition = POSITION();
  // The step field scales the move: ADVANCE(3) with unit size 10 moves the bar by 30; the
  // control's own step is not used here.
  SendMessageA(_hwnd, user::PBM_DELTAPOS, user::WPARAM(units * _unitSize), 0);
}

void PROGRESSBAR::DESTROY() {
  CONTROL::DESTROY();
  // The hook runs after CONTROL::DESTROY, and only when one has been set.
  if (PROGRESSBAREXTENSIONS().DESTROYED) PROGRESSBAREXTENSIONS().DESTROYED(*this);
}
