#include "graphics/windows/g_shell_window.h"

#include "platform/gui/menu.h"

namespace {

GSHELLWINDOW* shellOfClient(user::HWND client) {
  return dynamic_cast<GSHELLWINDOW*>(GUIWINDOW::OBJECTOFHANDLE(user::GetParent(client)));
}

intptr_t classProcedure(user::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  const auto proc = reinterpret_cast<user::WNDPROC>(user::GetClassLongA(hwnd, user::GCL_WNDPROC));
  if (proc == nullptr) return 0;
  return user::CallWindowProcA(proc, hwnd, message, wParam, lParam);
}

}  // namespace

intptr_t SHELLWINPROC(user::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (hwnd == nullptr) return 0;
  if (message != user::WM_ERASEBKGND && message != user::WM_PAINT)
    return classProcedure(hwnd, message, wParam, lParam);
  GSHELLWINDOW* shell = shellOfClient(hwnd);
  // a client whose frame has no shell object is the platform's own
  if (shell == nullptr) return classProcedure(hwnd, message, wParam, lParam);
  if (message == user::WM_ERASEBKGND) {
    // outside a border drag the client never erases its background; during one the frame fills
    // it with its own background
    if (shell->_LRESIZEAKTIV) user::SendMessageA(shell->HANDLE(), message, wParam, lParam);
    return 0;
  }
  user::PAINTSTRUCT ps;
  user::BeginPaint(hwnd, &ps);
  // During a border drag the client is validated without a picture (no repaint per step of the
  // drag, and no WM_PAINT offered again and again); the one repaint follows the drag's end.
  if (!shell->_LRESIZEAKTIV) shell->INTERNREFRESH();
  user::EndPaint(hwnd, &ps);
  return 0;
}

GSHELLWINDOW::GSHELLWINDOW(OBJECT* owner) : GAPPWINDOW<SHELLWINDOW>(owner) {
  if (MDICLIENTHANDLE() != nullptr)
    user::SetWindowLongA(MDICLIENTHANDLE(), user::GWL_WNDPROC,
                         reinterpret_cast<user::LONG_PTR>(SHELLWINPROC));
  _NDEVICETYP = 0;
  MAKECANVAS();
  if (_OGRAPHICS != nullptr) {
    _OGRAPHICS->SETBACKGROUNDCOLOR(7);
    // the backing bitmap was made in the canvas's first background: an empty client shows colour 7
    _OGRAPHICS->INTERNGENREFRESHBMP();
  }
  _NLASTWIDTH = -1;
  _NLASTHEIGHT = -1;
  _LRESIZEAKTIV = false;
}

GSHELLWINDOW::~GSHELLWINDOW() { GSHELLWINDOW::DESTROY(); }

void GSHELLWINDOW::INTERNREFRESH() {
  if (_OGRAPHICS == nullptr) return;
  const DIMENSION size = CANVASAREA().SIZE();
  if (_OGRAPHICS->_PREFRESHMEMDC == nullptr || size.WIDTH != _NLASTWIDTH ||
      size.HEIGHT != _NLASTHEIGHT) {
    PAINTNEW();
    _NLASTWIDTH = size.WIDTH;
    _NLASTHEIGHT = size.HEIGHT;
  } else {
    _OGRAPHICS->INTERNREFRESH(BOUNDINGBOX(POINT(0, 0), size));
  }
}

void GSHELLWINDOW::PAINTNEW() {
  if (!BEGINFULLREPAINT()) return;
  if (ISICONIC() || !ISVISIBLE()) return;
  PAINT();
  FOREACHCHILDCONTROL(HANDLE(), [](user::HWND h, GUIWINDOW& c) {
    if (!c.ISVISIBLE()) return;
    const bool hasPaintNew = ISMETHOD(&c, "PAINTNEW");
    if (hasPaintNew) user::SendMessageA(h, GWM_PAINTNEW, GWM_PAINTNEW_WPARAM, 0);
    else user::RedrawWindow(h, nullptr, nullptr, user::RDW_INVALIDATE | user::RDW_ERASE | user::RDW_FRAME);
    if (hasPaintNew && c.ISVISIBLE()) user::SendMessageA(h, GWM_PAINTNEW, GWM_PAINTNEW_WPARAM, 0);
  });
  if (TOOLBAR* bar = TOOLBAROBJECT(); bar != nullptr && bar->FLAT && bar->ISVISIBLE()) bar->REPAINT();
}

std::vector<CHILDAPPWINDOW*> GSHELLWINDOW::GRAPHICSCHILDREN() const {
  std::vector<CHILDAPPWINDOW*> out;
  // a graphics window of this library has PAINTNEW as every window that registers it
  for (CHILDAPPWINDOW* c : GETALLCHILDREN())
    if (dynamic_cast<GREPAINTSTATE*>(c) != nullptr || ISMETHOD(c, "PAINTNEW")) out.push_back(c);
  return out;
}

void GSHELLWINDOW::SENDSIZING(CHILDAPPWINDOW& child) {
  user::RECT r{};
  user::GetWindowRect(child.HANDLE(), &r);
  user::SendMessageA(child.HANDLE(), user::WM_SIZING, user::WMSZ_BOTTOMRIGHT,
                     reinterpret_cast<user::LPARAM>(&r));
}

intptr_t GSHELLWINDOW::DISPATCH(EVENT& e) {
  const intptr_t result = SHELLWINDOW::DISPATCH(e);
  switch (e.MESSAGE) {
    case user::WM_SIZING:
      _LRESIZEAKTIV = true;
      for (CHILDAPPWINDOW* c : GRAPHICSCHILDREN())
        if (c->ISZOOMED()) SENDSIZING(*c);
      break;
    case user::WM_EXITSIZEMOVE:
      if (_LRESIZEAKTIV) REPAINT();
      _LRESIZEAKTIV = false;
      for (CHILDAPPWINDOW* c : GRAPHICSCHILDREN())
        if (c->ISZOOMED()) user::SendMessageA(c->HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
      break;
    case user::WM_SYSCOMMAND:
      if (e.WPARAM == user::SC_RESTORE || e.WPARAM == user::SC_MAXIMIZE) {
        REPAINT();
        for (CHILDAPPWINDOW* c : GRAPHICSCHILDREN()) {
          SENDSIZING(*c);
          user::SendMessageA(c->HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
        }
      }
      break;
    default: TIMERMESSAGE(e); break;
  }
  return result;
}

void GSHELLWINDOW::DESTROY() {
  // the client goes with the frame; its procedure finds no shell object meanwhile
  GAPPWINDOW<SHELLWINDOW>::DESTROY();
}
