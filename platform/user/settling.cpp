#include "platform/user/settling.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWindow>
#include <map>
#include <xcb/xcb.h>

#include "platform/user/desktop_x11.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

// The desktop has delivered what the changes of state brought.
void settled(Wnd& w) {
  w.stateAnswersDue = 0;
  w.stateProbe = 0;
  if (w.geometryRuns > 0) w.settlesAfterChange = true;
}

void settleAfterChange(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w != nullptr && w->geometryRuns == 0) w->settlesAfterChange = false;
}

// Without X: the platform's reports of states, as they reach the window's QWindow. The watch
// passes a report on itself, so that the window knows it hears the platform's report while the
// report reaches it (a state the program did not set comes to it as a change of its own); then
// one of the program's changes of state has been reported.
class StateReports : public QObject {
 public:
  StateReports(HWND hwnd, QWindow* window) : QObject(window), hwnd_(hwnd) { window->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::WindowStateChange || !e->spontaneous() || delivering_) return false;
    const HWND hwnd = hwnd_;
    Wnd* w = Get(hwnd);
    if (w == nullptr) return false;
    const QPointer<StateReports> alive(this);  // the QWindow may go while the window hears of its state
    delivering_ = true;
    w->stateReportRuns = true;
    watched->event(e);
    if (alive != nullptr) delivering_ = false;
    if (Wnd* still = Get(hwnd)) {
      still->stateReportRuns = false;
      if (still->stateAnswersDue > 0 && --still->stateAnswersDue == 0) settled(*still);
    }
    return true;
  }

 private:
  HWND hwnd_;
  bool delivering_ = false;
};

// On X: the window manager's answers to the questions asked after changes of state, as they pass
// through Qt's connection.
class StateProbes : public QAbstractNativeEventFilter {
 public:
  static StateProbes& instance() {
    static StateProbes* probes = new StateProbes;
    if (probes->installedIn_ != QCoreApplication::instance()) {
      probes->installedIn_ = QCoreApplication::instance();
      QCoreApplication::instance()->installNativeEventFilter(probes);
    }
    return *probes;
  }

  // Asks the window manager for the frame extents of a probe window of ours; the window settles
  // with its answer. Without a window manager that answers nobody brings the window a rectangle.
  void ask(Wnd& w, xcb_connection_t* c) {
    if (extents_ == XCB_ATOM_NONE) extents_ = XAtom(c, "_NET_FRAME_EXTENTS");
    const xcb_window_t root = XRoot(c);
    if (!XSupports(c, root, "_NET_REQUEST_FRAME_EXTENTS")) {
      settled(w);
      return;
    }
    const xcb_window_t probe = XMakeProbe(c, root);
    XRequestFrameExtents(c, root, probe);
    xcb_flush(c);
    probes_[probe] = w.handle;
    w.stateAnswersDue = 1;
    w.stateProbe = probe;
    w.settlePress = XButtonsInOrder().presses;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || probes_.empty()) return false;
    const auto* e = static_cast<xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* p = reinterpret_cast<const xcb_property_notify_event_t*>(e);
    const auto it = probes_.find(p->window);
    if (it == probes_.end() || p->atom != extents_) return false;
    const HWND hwnd = it->second;
    const uint32_t probe = p->window;
    probes_.erase(it);
    if (xcb_connection_t* c = XConnection()) xcb_destroy_window(c, probe);
    // the rectangle that came before the answer reaches the window once Qt has dealt with what it
    // read from the server with it
    QMetaObject::invokeMethod(
        qApp,
        [hwnd, probe] {
          if (Wnd* w = Get(hwnd); w != nullptr && w->stateProbe == probe) settled(*w);
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QCoreApplication* installedIn_ = nullptr;
  std::map<uint32_t, HWND> probes_;
  xcb_atom_t extents_ = XCB_ATOM_NONE;
};

}  // namespace

GeometryRun::GeometryRun(HWND hwnd) : hwnd_(hwnd) {
  if (Wnd* w = Get(hwnd_)) ++w->geometryRuns;
}

GeometryRun::~GeometryRun() {
  Wnd* w = Get(hwnd_);
  if (w == nullptr || --w->geometryRuns > 0 || !w->settlesAfterChange) return;
  // the move that comes with a resize follows it before the events run again
  const HWND hwnd = hwnd_;
  QMetaObject::invokeMethod(qApp, [hwnd] { settleAfterChange(hwnd); }, Qt::QueuedConnection);
}

void SettleIntoState(Wnd& w) {
  if (xcb_connection_t* c = XConnection()) {
    StateProbes::instance().ask(w, c);
    return;
  }
  if (w.stateReportRuns || w.outer == nullptr) return;
  QWindow* window = w.outer->windowHandle();
  if (window == nullptr) return;
  if (w.stateReports == nullptr || w.stateReports->parent() != window) {
    // the reports due went with an earlier QWindow
    w.stateReports = new StateReports(w.handle, window);
    w.stateAnswersDue = 0;
  }
  ++w.stateAnswersDue;
}

bool StateChanged(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr) return false;
  const QWindow* win = w.outer->windowHandle();
  const int st = win ? int(win->windowStates()) : int(w.outer->windowState());
  if (st == w.knownStates) return false;
  w.knownStates = st;
  // the window manager may move and size the window further for the new state
  if (xcb_connection_t* c = XConnection()) StateProbes::instance().ask(w, c);
  return true;
}

}  // namespace user::detail
