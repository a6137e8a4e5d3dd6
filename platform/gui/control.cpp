/*
 * Wraps platform child controls. A control is either found in the owner's dialog template by id or
 * made on the owner's canvas. It is then subclassed, so its messages pass through GUIWINDOWPROC
 * into DISPATCH, and the original procedure stays as DEFAULT. New controls start hidden and take
 * the owner's font. Label, tooltip, text colour and background are stored and pushed to the handle
 * when one exists.
 */
#include "platform/gui/control.h"

#include <algorithm>

#include "platform/gui/window.h"
#include "platform/user/user.h"

CONTROLEXTENSION& CONTROLEXTENSIONS() {
  static CONTROLEXTENSION e;
  return e;
}

CONTROL::CONTROL(WINDOW* owner, CONTROLID id, std::optional<::POINT> origin,
                 std::optional<DIMENSION> size, const char* className, uint32_t style,
                 uint32_t exStyle)
    : _id(id.ID) {
  using namespace user;
  _owner = owner;
  // Without an owner or a canvas the control never gets a handle; the later methods check _hwnd.
  if (owner == nullptr || owner->CANVASHANDLE() == nullptr) return;
  const HWND parent = owner->CANVASHANDLE();
  HWND h = id.FROMTEMPLATE ? GetDlgItem(parent, id.ID) : nullptr;
  if (h == nullptr) {
    // a new control (also when the template has no item of that id: the control then stands
    // where the caller put it instead of being lost)
    const DIMENSION d = size.value_or(DIMENSION());
    const ::POINT o = origin.value_or(::POINT());
    // The origin counts from the bottom of the canvas: with a canvas 200 high, y 10 and height 25,
    // the top is 200 - (10 + 25) = 165.
    const int top = owner->CANVASAREA().HEIGHT() - (o.Y + d.HEIGHT);
    // WS_VISIBLE is removed, so the control starts hidden, and negative sizes are clamped to 0.
    h = CreateWindowExA(exStyle, className, "", (style | WS_CHILD) & ~WS_VISIBLE, o.X, top,
                        std::max(0, d.WIDTH), std::max(0, d.HEIGHT), parent, id.ID);
    if (h == nullptr) return;
    // The owner's own font comes first, then the font the parent reports; with neither, the
    // platform default stays.
    if (const ::FONT* f = owner->FONT())
      SendMessageA(h, WM_SETFONT, reinterpret_cast<WPARAM>(f->HANDLE()), 0);
    else if (LRESULT f = SendMessageA(parent, WM_GETFONT, 0, 0))
      SendMessageA(h, WM_SETFONT, WPARAM(f), 0);
  }
  // the control's messages go to DISPATCH first; DEFAULT is the platform's control
  const auto native = reinterpret_cast<WNDPROC>(
      SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GUIWINDOWPROC)));
  ATTACH(h, native);
  // A template control keeps its template place unless the caller gave an origin or a size.
  if (id.FROMTEMPLATE && (origin || size)) {
    if (size) SETSIZE(*size);
    if (origin) SETORIGIN(*origin);
  }
}

CONTROL::CONTROL(WINDOW* owner, user::HWND parent, int id, const char* className, uint32_t style) : _id(id) {
  using namespace user;
  _owner = owner;
  // This form takes an explicit parent, starts at 0,0 with zero size and sets no font, so the
  // caller must lay it out.
  HWND h = CreateWindowExA(0, className, "", (style | WS_CHILD) & ~WS_VISIBLE, 0, 0, 0, 0, parent, id);
  if (h == nullptr) return;
  const auto native = reinterpret_cast<WNDPROC>(
      SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(GUIWINDOWPROC)));
  ATTACH(h, native);
}

WINDOW* CONTROL::OWNERWINDOW() const { return dynamic_cast<WINDOW*>(_owner); }

void CONTROL::SETHYPERLABEL(const ::HYPERLABEL& label) {
  _label = std::make_unique<::HYPERLABEL>(label);
  if (CAPTIONFROMLABEL() && !label.CAPTION.empty()) SETCAPTION(label.CAPTION);
  applyToolTip();
}

void CONTROL::SETUSEHLFORTOOLTIP(bool on) {
  _useLabelTip = on;
  applyToolTip();
}

void CONTROL::applyToolTip() {
  if (_hwnd == nullptr) return;
  // The tooltip shows the label's description only when the option is on and a label exists;
  // otherwise it is set to an empty string.
  SetWindowToolTip(_hwnd, _useLabelTip && _label ? _label->DESCRIPTION : std::string());
}

void CONTROL::SETTEXTCOLOR(const COLOR& colour) {
  _textColor = std::make_unique<COLOR>(colour);
  if (_hwnd != nullptr) InvalidateRect(_hwnd, nullptr, user::TRUE);
}

void CONTROL::SETBACKGROUND(const BRUSH& brush) {
  GUIWINDOW::SETBACKGROUND(brush);
  if (_hwnd != nullptr) InvalidateRect(_hwnd, nullptr, user::TRUE);
}

void CONTROL::SETFONT(const ::FONT& font) { GUIWINDOW::SETFONT(font); }

intptr_t CONTROL::DISPATCH(EVENT& e) {
  using namespace user;
  EVENTRETURNVALUE = 0;
  // Messages other than paint go straight to the platform procedure.
  if (e.MESSAGE != WM_PAINT) return DEFAULT(e);
  RECT r;
  // The update area is read before DEFAULT paints and validates it; EXPOSE then draws over the
  // native drawing in that area.
  GetUpdateRect(e.HWND, &r, FALSE);
  const intptr_t result = DEFAULT(e);
  EXPOSEEVENT x(e, BOXOFRECT(r));
  EXPOSE(&x);
  return result;
}

void TEXTCONTROL::ENABLE() {
  CONTROL::ENABLE();
  // The extension runs after the state has changed, told true here and false in DISABLE.
  if (CONTROLEXTENSIONS().AFTERENABLE) CONTROLEXTENSIONS().AFTERENABLE(*this, true);
}

void TEXTCONTROL::DISABLE() {
  CONTROL::DISABLE();
  if (CONTROLEXTENSIONS().AFTERENABLE) CONTROLEXTENSIONS().AFTERENABLE(*this, false);
}
