#include "platform/user/desktop_state.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <xcb/xcb.h>

#include "platform/user/desktop_x11.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

constexpr int kMinMax = Qt::WindowMinimized | Qt::WindowMaximized;

// The state the program knows the window to have.
int programsState(const Wnd& w) {
  return ((w.style & WS_MINIMIZE) ? int(Qt::WindowMinimized) : 0) | ((w.style & WS_MAXIMIZE) ? int(Qt::WindowMaximized) : 0);
}

xcb_window_t desktopId(const Wnd& w) {
  return w.outer != nullptr ? xcb_window_t(w.outer->internalWinId()) : xcb_window_t(0);
}

// The window whose top-level X window has the id (none for windows not of the program's or not
// shown yet).
HWND windowOfDesktopId(xcb_window_t id) {
  for (QWindow* win : QGuiApplication::topLevelWindows()) {
    if (win->handle() == nullptr || xcb_window_t(win->winId()) != id) continue;
    const QVariant v = win->property("tsmWindow");
    return v.isValid() ? reinterpret_cast<HWND>(uintptr_t(v.toULongLong())) : nullptr;
  }
  return nullptr;
}

// The window manager's notices that it changed the state of a window of the program's: the window
// compares its state with the server's once Qt has dealt with what it read with the notice. And
// the server's reports of new sizes of windows that wait for one (AnswerDueSize).
class DesktopStateWatch : public QAbstractNativeEventFilter {
 public:
  static void install() {
    static DesktopStateWatch* watch = nullptr;
    if (watch != nullptr && watch->installedIn_ == QCoreApplication::instance()) return;
    xcb_connection_t* c = XConnection();
    if (c == nullptr) return;
    if (watch == nullptr) watch = new DesktopStateWatch;
    watch->wmState_ = XAtom(c, "WM_STATE");
    watch->netWmState_ = XAtom(c, "_NET_WM_STATE");
    watch->installedIn_ = QCoreApplication::instance();
    QCoreApplication::instance()->installNativeEventFilter(watch);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* e = static_cast<xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) return configured(reinterpret_cast<const xcb_configure_notify_event_t*>(e));
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    if (p->atom != wmState_ && p->atom != netWmState_) return false;
    const HWND hwnd = windowOfDesktopId(p->window);
    Wnd* w = Get(hwnd);
    if (w == nullptr || w->stateCheckDue) return false;
    w->stateCheckDue = true;
    QMetaObject::invokeMethod(
        qApp,
        [hwnd] {
          Wnd* due = Get(hwnd);
          if (due == nullptr) return;
          due->stateCheckDue = false;
          if (!due->destroyed && due->programmatic == 0) FollowDesktopState(*due);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  // A report of a new size of a window whose program waits for Qt to catch up with the server's
  // sizes: once Qt has dealt with what it read with the report, the program hears the size.
  static bool configured(const xcb_configure_notify_event_t* c) {
    const HWND hwnd = windowOfDesktopId(c->window);
    const Wnd* w = Get(hwnd);
    if (w == nullptr || !w->sizeAnswerDue) return false;
    QMetaObject::invokeMethod(
        qApp,
        [hwnd] {
          if (Wnd* due = Get(hwnd)) AnswerDueSize(*due);
        },
        Qt::QueuedConnection);
    return false;
  }

  QCoreApplication* installedIn_ = nullptr;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;
  xcb_atom_t netWmState_ = XCB_ATOM_NONE;
};

}  // namespace

bool FollowDesktopState(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr || desktopId(w) == 0 || !w.outer->isVisible()) return false;
  int server = 0;
  if (!XWindowManagerStates(desktopId(w), server)) return false;
  server &= kMinMax;
  const int known = programsState(w);
  const HWND hwnd = w.handle;
  // Qt's own idea of the state follows the server, without a request of its own
  const Qt::WindowStates qt = w.outer->windowState();
  const Qt::WindowStates now = Qt::WindowStates::fromInt((int(qt) & ~kMinMax) | server);
  if (qt != now) {
    w.statePutBack = true;
    w.outer->overrideWindowState(now);
    if (Wnd* still = Get(hwnd)) still->statePutBack = false;
  }
  Wnd* still = Get(hwnd);
  if (still != nullptr && server != known) DeliverStateChange(*still, Qt::WindowStates::fromInt(known), now);
  return true;
}

void FollowDesktopEvents() {
  DesktopStateWatch::install();
  XButtonsInOrder();
}

bool AskDesktopMinimised(Wnd& w, bool minimised) {
  if (!IsTopLevel(w) || w.outer == nullptr || desktopId(w) == 0 || !w.outer->isVisible()) return false;
  const Qt::WindowStates qt = w.outer->windowState();
  const Qt::WindowStates from = minimised ? Qt::WindowNoState : Qt::WindowMinimized;
  if ((qt & (kMinMax | Qt::WindowFullScreen)) != from) return false;
  xcb_connection_t* c = XConnection();
  if (c == nullptr || !XWindowManagerRuns(c, XRoot(c))) return false;
  const HWND hwnd = w.handle;
  const xcb_window_t id = desktopId(w);
  if (!minimised) XSyncWithDesktop();
  XAskMinimised(id, minimised);
  XSyncWithDesktop();
  if (Wnd* still = Get(hwnd); still != nullptr && still->outer != nullptr)
    still->outer->overrideWindowState((qt & ~kMinMax) | (minimised ? Qt::WindowMinimized : Qt::WindowNoState));
  return true;
}

}  // namespace user::detail
