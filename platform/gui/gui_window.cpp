/*
 * Binds GUIWINDOW objects to platform window handles and turns the platform's y-down pixel
 * geometry into the library's y-up coordinates. ATTACH stores the object under its handle.
 * GUIWINDOWPROC looks the object up for each message and hands the message to DISPATCH, which
 * paints through EXPOSE and leaves other messages to DEFAULT, the procedure kept at ATTACH.
 * Position methods measure the outer rectangle against the lower-left corner that AREACORNER
 * finds. Each method checks the handle first, so after DESTROY calls do nothing and queries return
 * empty values.
 */
#include "platform/gui/gui_window.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

// The qualified call runs the base DESTROY, because derived parts are already gone when this
// destructor runs. After an earlier DESTROY, _hwnd is null and the call returns at once.
GUIWINDOW::~GUIWINDOW() { GUIWINDOW::DESTROY(); }

GUIWINDOW* GUIWINDOW::OBJECTOFHANDLE(user::HWND hwnd) {
  return static_cast<GUIWINDOW*>(GetWindowObject(hwnd));
}

intptr_t GUIWINDOWPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  GUIWINDOW* o = GUIWINDOW::OBJECTOFHANDLE(hwnd);
  // There is no object when a message arrives before ATTACH or after DESTROY has removed the link.
  if (o == nullptr) return DefWindowProcA(hwnd, msg, wParam, lParam);
  EVENT e(hwnd, msg, wParam, lParam, o);
  return o->DISPATCH(e);
}

void GUIWINDOW::ATTACH(user::HWND hwnd, user::WNDPROC defaultProc) {
  // The handle is set before the object is linked, so the first message dispatched already finds
  // it.
  _hwnd = hwnd;
  _defaultProc = defaultProc ? defaultProc : user::DefWindowProcA;
  SetWindowObject(hwnd, static_cast<GUIWINDOW*>(this));
}

void GUIWINDOW::DESTROY() {
  using namespace user;
  if (_hwnd == nullptr) return;
  const HWND h = _hwnd;
  // The handle is cleared and the link removed before DestroyWindow. Messages the platform sends
  // while destroying the window then reach only default handling, and a repeated DESTROY returns
  // at once.
  _hwnd = nullptr;
  SetWindowObject(h, nullptr);
  DestroyWindow(h);
}

intptr_t GUIWINDOW::DEFAULT(EVENT& e) {
  return CallWindowProcA(_defaultProc ? _defaultProc : user::DefWindowProcA, e.HWND, e.MESSAGE, e.WPARAM,
                         e.LPARAM);
}

intptr_t GUIWINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  EVENTRETURNVALUE = 0;
  if (e.MESSAGE == WM_PAINT) {
    RECT r;
    // The rectangle is read before BeginPaint, which validates the update region; read afterwards,
    // it would come back empty. FALSE means reading it erases nothing.
    GetUpdateRect(e.HWND, &r, FALSE);
    PAINTSTRUCT ps;
    BeginPaint(e.HWND, &ps);
    EXPOSEEVENT x(e, BOXOFRECT(r));
    EXPOSE(&x);
    // EXPOSE runs between BeginPaint and EndPaint, and the message is answered here without
    // DEFAULT.
    EndPaint(e.HWND, &ps);
    return 0;
  }
  return DEFAULT(e);
}

BOUNDINGBOX GUIWINDOW::BOXOFRECT(const user::RECT& r) const {
  // y is flipped against the canvas height. With height 300, the rectangle left 10, top 20, right
  // 110, bottom 70 becomes a box at (10, 230) of 100 by 50.
  const int32_t h = CANVASAREA().HEIGHT();
  return BOUNDINGBOX(::POINT(r.left, h - r.bottom), DIMENSION(r.right - r.left, r.bottom - r.top));
}

user::POINT GUIWINDOW::AREACORNER() const {
  using namespace user;
  if (_hwnd == nullptr) return user::POINT{0, 0};
  // A child window counts in its parent's client area, whose lower-left corner is (0, its height)
  // in the parent's y-down client coordinates. When the parent is the owner's canvas window, the
  // owner's virtual CANVASAREA height is used, which a derived class may make smaller than the
  // client rectangle.
  if (GetWindowLongA(_hwnd, GWL_STYLE) & WS_CHILD) {
    if (GUIWINDOW* o = OWNERWINDOW(); o != nullptr && o->CANVASHANDLE() == GetParent(_hwnd))
      return user::POINT{0, o->CANVASAREA().HEIGHT()};
    RECT r;
    GetClientRect(GetParent(_hwnd), &r);
    return user::POINT{0, r.bottom};
  }
  // A top-level window owned by a window stands in its owner's canvas, wherever the owner stands
  // now. An owner that is not shown has no place the user could see: the window goes on the
  // screen then. A minimised owner still has the place it comes back to (the desktop keeps it),
  // and that is where its windows stand meanwhile.
  const GUIWINDOW* o = OWNERWINDOW();
  if (o == nullptr || o->HANDLE() == nullptr || o->CANVASHANDLE() == nullptr || !IsWindowVisible(o->HANDLE()))
    return user::POINT{0, GetSystemMetrics(SM_CYSCREEN)};
  user::POINT corner{0, 0};
  // The owner's canvas origin in screen pixels is moved down by the canvas height: a canvas at
  // screen (100, 50) that is 400 high gives the corner (100, 450).
  ClientToScreen(o->CANVASHANDLE(), &corner);
  corner.y += o->CANVASAREA().HEIGHT();
  return corner;
}

namespace {

// The window's outer rectangle: top-left corner in its parent's client area (on the screen for a
// top-level window) and size.
user::RECT outerRect(user::HWND h) {
  using namespace user;
  RECT r;
  GetWindowRect(h, &r);
  // Only a child's rectangle is moved into its parent's client coordinates; the width and height
  // stay unchanged.
  if (GetWindowLongA(h, GWL_STYLE) & WS_CHILD) {
    user::POINT p{r.left, r.top};
    ScreenToClient(GetParent(h), &p);
    r = RECT{p.x, p.y, p.x + (r.right - r.left), p.y + (r.bottom - r.top)};
  }
  return r;
}

}  // namespace

::POINT GUIWINDOW::ORIGIN() const {
  if (_hwnd == nullptr) return ::POINT();
  const user::RECT r = outerRect(_hwnd);
  const user::POINT corner = AREACORNER();
  // A corner of (0, 600) and an outer rectangle with left 20 and bottom 500 give the origin (20,
  // 100).
  return ::POINT(r.left - corner.x, corner.y - r.bottom);
}

void GUIWINDOW::SETORIGIN(::POINT origin) {
  using namespace user;
  if (_hwnd == nullptr) return;
  const RECT r = outerRect(_hwnd);
  const int h = r.bottom - r.top;
  const user::POINT corner = AREACORNER();
  // The top edge lies h above the bottom. Corner y 600, origin Y 100 and height 200 put the top at
  // 300 and the bottom at 500; SWP_NOSIZE keeps the size.
  SetWindowPos(_hwnd, nullptr, corner.x + origin.X, corner.y - (origin.Y + h), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

DIMENSION GUIWINDOW::SIZE() const {
  if (_hwnd == nullptr) return DIMENSION();
  const user::RECT r = outerRect(_hwnd);
  return DIMENSION(r.right - r.left, r.bottom - r.top);
}

void GUIWINDOW::SETSIZE(DIMENSION size) {
  if (_hwnd == nullptr) return;
  // The origin is read before the size changes, so the lower-left corner stays put and the top
  // edge moves. Negative sizes are taken as 0.
  const ::POINT o = ORIGIN();
  const int w = std::max(0, size.WIDTH), h = std::max(0, size.HEIGHT);
  const user::POINT corner = AREACORNER();
  SetWindowPos(_hwnd, nullptr, corner.x + o.X, corner.y - (o.Y + h), w, h,
               user::SWP_NOZORDER | user::SWP_NOACTIVATE);
}

BOUNDINGBOX GUIWINDOW::CANVASAREA() const {
  user::RECT r{};
  // The area is measured on CANVASHANDLE, which a derived class may point at another window.
  // Without a window the box is empty at (0, 0).
  if (_hwnd != nullptr) GetClientRect(CANVASHANDLE(), &r);
  return BOUNDINGBOX(::POINT(0, 0), DIMENSION(r.right, r.bottom));
}

BOUNDINGBOX GUIWINDOW::WINDOWAREA() const { return BOUNDINGBOX(ORIGIN(), SIZE()); }

void GUIWINDOW::SHOW() {
  if (_hwnd != nullptr) ShowWindow(_hwnd, user::SW_SHOW);
}

void GUIWINDOW::HIDE() {
  if (_hwnd != nullptr) ShowWindow(_hwnd, user::SW_HIDE);
}

bool GUIWINDOW::ISVISIBLE() const { return _hwnd != nullptr && IsWindowVisible(_hwnd); }

void GUIWINDOW::REPAINT() {
  if (_hwnd != nullptr) InvalidateRect(CANVASHANDLE(), nullptr, user::TRUE);
}

void GUIWINDOW::UPDATE() {
  if (_hwnd != nullptr) UpdateWindow(CANVASHANDLE());
}

void GUIWINDOW::ENABLE() {
  if (_hwnd != nullptr) EnableWindow(_hwnd, user::TRUE);
}

void GUIWINDOW::DISABLE() {
  if (_hwnd != nullptr) EnableWindow(_hwnd, user::FALSE);
}

bool GUIWINDOW::ISENABLED() const { return _hwnd != nullptr && IsWindowEnabled(_hwnd); }

void GUIWINDOW::SETSTYLE(uint32_t style, bool on) {
  using namespace user;
  if (_hwnd == nullptr) return;
  // Read, change, write: only the given bits change and all other bits stay as they were.
  const uint32_t s = uint32_t(GetWindowLongA(_hwnd, GWL_STYLE));
  SetWindowLongA(_hwnd, GWL_STYLE, LONG_PTR(on ? (s | style) : (s & ~style)));
}

void GUIWINDOW::SETEXSTYLE(uint32_t style, bool on) {
  using namespace user;
  if (_hwnd == nullptr) return;
  const uint32_t s = uint32_t(GetWindowLongA(_hwnd, GWL_EXSTYLE));
  SetWindowLongA(_hwnd, GWL_EXSTYLE, LONG_PTR(on ? (s | style) : (s & ~style)));
}

uint32_t GUIWINDOW::GETSTYLE() const { return _hwnd ? uint32_t(GetWindowLongA(_hwnd, user::GWL_STYLE)) : 0; }
uint32_t GUIWINDOW::GETEXSTYLE() const {
  return _hwnd ? uint32_t(GetWindowLongA(_hwnd, user::GWL_EXSTYLE)) : 0;
}

std::string GUIWINDOW::CAPTION() const { return _hwnd ? GetWindowText(_hwnd) : std::string(); }

void GUIWINDOW::SETCAPTION(const std::string& caption) {
  if (_hwnd != nullptr) SetWindowTextA(_hwnd, caption.c_str());
}

void GUIWINDOW::SETFONT(const ::FONT& font) {
  using namespace user;
  // The copy is stored even without a window, so FONT() returns it. The handle sent belongs to
  // this copy, and the low word 1 of lParam asks the window to redraw.
  _font = std::make_unique<::FONT>(font);
  if (_hwnd != nullptr)
    SendMessageA(_hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(_font->HANDLE()), MAKELPARAM(1, 0));
}

DIMENSION GUIWINDOW::SIZETEXT(const std::string& text) const {
  if (_hwnd == nullptr) return DIMENSION();
  gdi::HDC dc = GetDC(_hwnd);
  if (dc == nullptr) return DIMENSION();
  // The font is chosen in this order: the object's own font, then the one the window reports
  // through WM_GETFONT, then the stock default GUI font.
  gdi::HFONT f = _font ? _font->HANDLE()
                       : reinterpret_cast<gdi::HFONT>(SendMessageA(_hwnd, user::WM_GETFONT, 0, 0));
  if (f == nullptr) f = static_cast<gdi::HFONT>(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  gdi::HFONT old = gdi::SelectObject(dc, f);
  user::SIZE s;
  // A failed measurement yields 0 by 0.
  if (!gdi::GetTextExtentPoint32A(dc, text.data(), int(text.size()), &s)) s = user::SIZE{};
  if (text.empty()) {
    // an empty text is as high as a line of the font
    gdi::TEXTMETRICA tm;
    gdi::GetTextMetricsA(dc, &tm);
    s = user::SIZE{0, tm.tmHeight};
  }
  // The font that was selected before is put back before the device context is released.
  gdi::SelectObject(dc, old);
  ReleaseDC(_hwnd, dc);
  return DIMENSION(s.cx, s.cy);
}

void GUIWINDOW::SETBACKGROUND(const BRUSH& brush) {
  // the brush serves the next erase of the background; nothing is repainted now
  _background = std::make_unique<BRUSH>(brush);
}
