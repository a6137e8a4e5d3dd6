#include "platform/gui/app_window.h"

#include <algorithm>
#include <set>

#include "platform/user/user.h"

using namespace user;

namespace {

std::set<const APPWINDOW*>& topWindows() {
  static std::set<const APPWINDOW*> s;
  return s;
}

void (*lastWindowHook)() = nullptr;

void leaveTopWindows(const APPWINDOW* w) {
  if (topWindows().erase(w) != 0 && topWindows().empty() && lastWindowHook != nullptr) lastWindowHook();
}

HWND ownerHandle(OBJECT* owner) {
  auto* w = dynamic_cast<GUIWINDOW*>(owner);
  return w ? w->HANDLE() : nullptr;
}

}  // namespace

void SETLASTWINDOWHOOK(void (*hook)()) { lastWindowHook = hook; }

APPWINDOW::~APPWINDOW() { APPWINDOW::DESTROY(); }

void APPWINDOW::DESTROY() {
  if (_statusBar) _statusBar->DESTROY();
  WINDOW::DESTROY();
}

BOUNDINGBOX APPWINDOW::CANVASAREA() const {
  BOUNDINGBOX b = WINDOW::CANVASAREA();
  if (_statusBar && _statusBar->ISVISIBLE())
    b.EXTENT.HEIGHT = std::max(0, b.EXTENT.HEIGHT - _statusBar->SIZE().HEIGHT);
  return b;
}

void APPWINDOW::SETSTATUSBAR(STATUSBAR* bar) {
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
  if (on && !_statusBar) SETSTATUSBAR(new STATUSBAR(this));
  else if (!on && _statusBar) SETSTATUSBAR(nullptr);
}

void APPWINDOW::LAYOUTCLIENT() {
  if (_statusBar) _statusBar->LAYOUT();
}

intptr_t APPWINDOW::DISPATCH(EVENT& e) {
  if (e.MESSAGE == WM_SIZE && e.HWND == _hwnd) LAYOUTCLIENT();
  return WINDOW::DISPATCH(e);
}

TOPAPPWINDOW::TOPAPPWINDOW(OBJECT* owner) {
  CREATE("TsmTopAppWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, ownerHandle(owner),
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  if (_hwnd != nullptr) topWindows().insert(this);
}

TOPAPPWINDOW::~TOPAPPWINDOW() { TOPAPPWINDOW::DESTROY(); }

void TOPAPPWINDOW::DESTROY() {
  APPWINDOW::DESTROY();
  leaveTopWindows(this);
}

CHILDAPPWINDOW::CHILDAPPWINDOW(OBJECT* owner, bool managed) : MANAGED(managed) {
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
  CREATE("TsmShellWindow", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, owner, ownerHandle(owner),
         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  if (_hwnd == nullptr) return;
  RECT r;
  GetClientRect(_hwnd, &r);
  _client = CreateWindowExA(0, "MDICLIENT", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                            r.right, r.bottom, _hwnd, 0);
  topWindows().insert(this);
}

BOUNDINGBOX SHELLWINDOW::CANVASAREA() const {
  RECT r{};
  if (_client != nullptr) GetClientRect(_client, &r);
  return BOUNDINGBOX(::POINT(0, 0), DIMENSION(r.right, r.bottom));
}

void SHELLWINDOW::LAYOUTCLIENT() {
  APPWINDOW::LAYOUTCLIENT();
  if (_client == nullptr || _hwnd == nullptr) return;
  RECT r;
  GetClientRect(_hwnd, &r);
  int h = r.bottom;
  if (STATUSBAROBJECT() && STATUSBAROBJECT()->ISVISIBLE()) h -= STATUSBAROBJECT()->SIZE().HEIGHT;
  MoveWindow(_client, 0, 0, r.right, std::max(0, h), TRUE);
}

std::vector<CHILDAPPWINDOW*> SHELLWINDOW::GETALLCHILDREN() const {
  std::vector<CHILDAPPWINDOW*> out;
  for (HWND c = GetWindow(_client, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (auto* w = dynamic_cast<CHILDAPPWINDOW*>(OBJECTOFHANDLE(c))) out.push_back(w);
  return out;
}

SHELLWINDOW::~SHELLWINDOW() { SHELLWINDOW::DESTROY(); }

void SHELLWINDOW::DESTROY() {
  _client = nullptr;
  APPWINDOW::DESTROY();
  leaveTopWindows(this);
}
