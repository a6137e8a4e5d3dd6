/*
 * Implements the application windows: a base that owns the menu, tool bar and status bar and
 * routes menu commands and highlighted items to them, plus top-level, child and shell (MDI frame)
 * windows. Top-level and shell windows join a shared set once they have a handle and leave it in
 * DESTROY. When that set becomes empty, the hook given to SETLASTWINDOWHOOK runs. DISPATCH passes
 * resizes to LAYOUTCLIENT, which the shell window extends to size its MDI client above the status
 * bar. Each destructor calls its own class's DESTROY, so cleanup runs from the derived class down
 * to the base.
 */
#include "platform/gui/app_window.h"

#include <algorithm>
#include <set>

#include "platform/gui/late_bind.h"
#include "platform/gui/window_scroll_bar.h"
#include "platform/user/user.h"

namespace {

// A function-local static, so the set exists on first use whatever order static objects are built
// in; it holds pointers only and owns nothing.
std::set<const APPWINDOW*>& topWindows() {
  static std::set<const APPWINDOW*> s;
  return s;
}

void (*lastWindowHook)() = nullptr;

// The hook fires only when this call actually removed the window and left the set empty; erase
// returning 0 makes a repeated DESTROY (explicit, then from the destructor) a no-op.
void leaveTopWindows(const APPWINDOW* w) {
  if (topWindows().erase(w) != 0 && topWindows().empty() && lastWindowHook != nullptr) lastWindowHook();
}

// An owner that is not a GUIWINDOW (the application object, or none) gives no platform parent.
user::HWND ownerHandle(OBJECT* owner) {
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  return w ? w->HANDLE() : nullptr;
}

}  // namespace

void SETLASTWINDOWHOOK(void (*hook)()) { lastWindowHook = hook; }

// The qualified call runs only the base cleanup; derived destructors have already run their own
// DESTROY.
APPWINDOW::~APPWINDOW() { APPWINDOW::DESTROY(); }

// The status bar goes first, and the accelerators are unhooked while the handle still exists,
// before WINDOW::DESTROY removes it.
void APPWINDOW::DESTROY() {
  if (_statusBar) _statusBar->DESTROY();
  if (_hwnd != nullptr) SetWindowAccelerators(_hwnd, nullptr);
  WINDOW::DESTROY();
  // the window is gone: its bars go with it
  _toolBar.reset();
  _menu.reset();
}

// Assigning the current menu does not reset it, which would delete it, but still re-sends SetMenu.
// Without a handle the menu is only stored. The accelerator table comes from the menu when it has
// one, otherwise it is cleared.
void APPWINDOW::SETMENU(MENU* menu) {
  if (_menu.get() != menu) _menu.reset(menu);
  if (_hwnd == nullptr) return;
  SetMenu(_hwnd, _menu ? _menu->HANDLE() : nullptr);
  SetWindowAccelerators(_hwnd, _menu && _menu->GETACCELERATOR() ? _menu->GETACCELERATOR()->HANDLE() : nullptr);
}

void APPWINDOW::SETTOOLBAR(TOOLBAR* bar) {
  // The same bar returns early so it is not deleted; a new bar deletes the old one and is attached
  // only if the window already has a handle.
  if (_toolBar.get() == bar) return;
  _toolBar.reset(bar);
  if (_toolBar && _hwnd != nullptr) _toolBar->ATTACH(_hwnd);
}

// The id leads to a hyperlabel and then to a method name; an unknown id or a window without that
// method does nothing.
void APPWINDOW::MENUCOMMAND(int id) {
  if (!_menu) return;
  const ::HYPERLABEL* label = _menu->HYPERLABEL(id);
  if (label == nullptr) return;
  const SYMBOL name = label->NAME;  // the method may destroy the menu
  if (ISMETHOD(this, name)) SEND(this, name);
}

void APPWINDOW::MENUSELECT(const EVENT& e) {
  using namespace user;
  STATUSBAR* bar = _statusBar.get();
  if (bar == nullptr || !_menu) return;
  // The high word holds the item flags; 0xFFFF together with a null menu handle in LPARAM is the
  // platform's notice that the menu closed.
  const UINT flags = HIWORD(e.WPARAM);
  if (flags == 0xFFFF && e.LPARAM == 0) {
    // the menu closed: its description leaves the bar, and what lies below shows again
    if (bar->_AMESSAGES) (*bar->_AMESSAGES)[1].clear();
    bar->SETMESSAGE(std::string(), 2);
    return;
  }
  // For a popup the low word is its index within the menu in LPARAM. For an item it is the command
  // id, narrowed through int16_t just as MENUCOMMAND does, so 0xFFFE becomes -2 in both places.
  const ::HYPERLABEL* label =
      (flags & MF_POPUP) ? _menu->POPUPLABEL(reinterpret_cast<HMENU>(e.LPARAM), LOWORD(e.WPARAM))
                         : _menu->HYPERLABEL(int(int16_t(LOWORD(e.WPARAM))));
  // An item without a hyperlabel empties message kind 2.
  bar->SETMESSAGE(label ? label->DESCRIPTION : std::string(), 2);
}

// The bar's height is taken off only while it is visible, clamped at 0: a 300-pixel client with a
// 20-pixel bar gives 280, and a 10-pixel client gives 0.
BOUNDINGBOX APPWINDOW::CANVASAREA() const {
  BOUNDINGBOX b = WINDOW::CANVASAREA();
  if (_statusBar && _statusBar->ISVISIBLE())
    b.EXTENT.HEIGHT = std::max(0, b.EXTENT.HEIGHT - _statusBar->SIZE().HEIGHT);
  return b;
}

void APPWINDOW::SETSTATUSBAR(STATUSBAR* bar) {
  // Setting the current bar is a no-op. Otherwise the old bar's window is destroyed before reset
  // deletes the object, and the canvas height change needs a new layout and a repaint.
  if (_statusBar.get() == bar) return;
  if (_statusBar) _statusBar->DESTROY();
  _statusBar.reset(bar);
  if (_statusBar) {
    _statusBar->LAYOUT();
    _statusBar->SHOW();
  }
  LAYOUTCLIENT();
  REPAINT();
}

void APPWINDOW::ENABLESTATUSBAR(bool on) {
  // Turning it on keeps an existing bar rather than replacing it.
  if (on && !_statusBar) SETSTATUSBAR(new STATUSBAR(this));
  else if (!on && _statusBar) SETSTATUSBAR(nullptr);
}

void APPWINDOW::LAYOUTCLIENT() {
  if (_statusBar) _statusBar->LAYOUT();
}

intptr_t APPWINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  // Only messages for this window itself count. The resize relayout falls through to the base
  // DISPATCH.
  if (e.MESSAGE == WM_SIZE && e.HWND == _hwnd) LAYOUTCLIENT();
  // LPARAM 0 marks a menu or accelerator command, since control notifications carry the control's
  // handle.
  if (e.MESSAGE == WM_COMMAND && e.LPARAM == 0 && e.HWND == _hwnd && _menu) {
    MENUCOMMAND(int(int16_t(LOWORD(e.WPARAM))));
    return 0;
  }
  if (e.MESSAGE == WM_MENUSELECT && e.HWND == _hwnd) {
    MENUSELECT(e);
    return 0;
  }
  return WINDOW::DISPATCH(e);
}

TOPAPPWINDOW::TOPAPPWINDOW(OBJECT* owner) {
  using namespace user;
  CREATE("TsmTopAppWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, ownerHandle(owner),
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  // Only a window that got a handle counts towards the last-window hook.
  if (_hwnd != nullptr) topWindows().insert(this);
}

TOPAPPWINDOW::~TOPAPPWINDOW() { TOPAPPWINDOW::DESTROY(); }

// The base cleanup comes first; leaving the set afterwards may run the hook once the window is
// already gone.
void TOPAPPWINDOW::DESTROY() {
  APPWINDOW::DESTROY();
  leaveTopWindows(this);
}

void APPWINDOW::SHOW() {
  // SW_SHOWNORMAL restores a minimised window; SW_SHOW leaves any other state, such as maximised,
  // as it is.
  if (_hwnd != nullptr) ShowWindow(_hwnd, IsIconic(_hwnd) ? user::SW_SHOWNORMAL : user::SW_SHOW);
}

CHILDAPPWINDOW::CHILDAPPWINDOW(OBJECT* owner, bool managed) : MANAGED(managed) {
  using namespace user;
  // The owner picks the form. A shell with an MDI client gives an MDI child of 400x300 at 0,0, and
  // a window with a canvas gives a child of that canvas. Anything else gives a window of its own
  // at the default place.
  if (auto* shell = dynamic_cast<SHELLWINDOW*>(owner); shell && shell->MDICLIENTHANDLE()) {
    CREATE("TsmChildAppWindow", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
           WS_EX_MDICHILD, owner, shell->MDICLIENTHANDLE(), 0, 0, 400, 300);
  } else if (auto* w = dynamic_cast<WINDOW*>(owner); w && w->CANVASHANDLE()) {
    CREATE("TsmChildAppWindow", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0,
           owner, w->CANVASHANDLE(), 0, 0, 400, 300);
  } else {
    CREATE("TsmChildAppWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, nullptr,
           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  }
}

SHELLWINDOW::SHELLWINDOW(OBJECT* owner) {
  using namespace user;
  CREATE("TsmShellWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, ownerHandle(owner),
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  // Without a frame handle there is no MDI client and no entry in the set.
  if (_hwnd == nullptr) return;
  RECT r;
  GetClientRect(_hwnd, &r);
  // At creation the MDI client fills the whole client area; LAYOUTCLIENT later takes off the
  // status bar's height.
  _client = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                            r.right, r.bottom, _hwnd, 0);
  topWindows().insert(this);
}

BOUNDINGBOX SHELLWINDOW::CANVASAREA() const {
  user::RECT r{};
  // Without an MDI client the canvas area is 0 by 0.
  if (_client != nullptr) GetClientRect(_client, &r);
  return BOUNDINGBOX(::POINT(0, 0), DIMENSION(r.right, r.bottom));
}

void SHELLWINDOW::LAYOUTCLIENT() {
  APPWINDOW::LAYOUTCLIENT();
  if (_client == nullptr || _hwnd == nullptr) return;
  user::RECT r;
  GetClientRect(_hwnd, &r);
  int h = r.bottom;
  if (STATUSBAROBJECT() && STATUSBAROBJECT()->ISVISIBLE()) h -= STATUSBAROBJECT()->SIZE().HEIGHT;
  // The height is clamped at 0 when the status bar is taller than the client area.
  MoveWindow(_client, 0, 0, r.right, std::max(0, h), user::TRUE);
}

std::vector<CHILDAPPWINDOW*> SHELLWINDOW::GETALLCHILDREN() const {
  using namespace user;
  std::vector<CHILDAPPWINDOW*> out;
  // Walks the MDI client's children in the order GetWindow lists them, keeping only handles whose
  // object is a CHILDAPPWINDOW.
  for (HWND c = GetWindow(_client, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (auto* w = dynamic_cast<CHILDAPPWINDOW*>(OBJECTOFHANDLE(c))) out.push_back(w);
  return out;
}

SHELLWINDOW::~SHELLWINDOW() { SHELLWINDOW::DESTROY(); }

void SHELLWINDOW::DESTROY() {
  // The MDI client is a child of the frame and dies with it, so its handle is dropped before
  // layout or CANVASAREA could use it during teardown.
  _client = nullptr;
  APPWINDOW::DESTROY();
  leaveTopWindows(this);
}
