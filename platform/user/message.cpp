#include "platform/user/message.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/gdi/brush.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font_face.h"
#include "platform/gdi/shapes.h"
#include "platform/sys/text.h"
#include "platform/user/input.h"
#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

namespace {

constexpr QEvent::Type MESSAGE_EVENT = QEvent::Type(QEvent::User + 101);
constexpr QEvent::Type PAINT_EVENT = QEvent::Type(QEvent::User + 102);
constexpr QEvent::Type TIMER_EVENT = QEvent::Type(QEvent::User + 103);
constexpr QEvent::Type QUIT_EVENT = QEvent::Type(QEvent::User + 104);

struct MessageEvent : QEvent {
  MessageEvent(QEvent::Type t, HWND h, UINT m, WPARAM w, LPARAM l)
      : QEvent(t), hwnd(h), msg(m), wParam(w), lParam(l) {}
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct Timer {
  QTimer* timer = nullptr;
  bool pending = false;
  TIMERPROC proc = nullptr;
};

std::map<std::pair<HWND, UINT>, Timer>& timers() {
  static std::map<std::pair<HWND, UINT>, Timer> t;
  return t;
}

void deliverTimer(HWND hwnd, UINT id) {
  auto it = timers().find({hwnd, id});
  if (it == timers().end()) return;  // killed while the tick was waiting
  it->second.pending = false;
  if (it->second.proc != nullptr) {
    // the tick count: milliseconds since the system started
    const DWORD now = DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count());
    it->second.proc(hwnd, WM_TIMER, id, now);
  } else {
    SendMessageA(hwnd, WM_TIMER, id, 0);
  }
}

// The id of a new thread timer: one no thread timer holds.
UINT newThreadTimerId() {
  static UINT next = 0x7000;
  while (timers().count({nullptr, next}) || next == 0) ++next;
  return next++;
}

// The thread's posted messages. PostMessageA may be called from any thread: the queue has a lock
// of its own, and its length is readable without it, so a look at an empty queue costs one load.
struct PostedQueue {
  std::mutex lock;
  std::deque<MSG> messages;
  std::atomic<std::size_t> length{0};
};
PostedQueue& posted() {
  static PostedQueue q;
  return q;
}
bool takePosted(MSG& msg, bool remove) {
  PostedQueue& q = posted();
  if (q.length.load(std::memory_order_acquire) == 0) return false;
  const std::lock_guard<std::mutex> hold(q.lock);
  if (q.messages.empty()) return false;
  msg = q.messages.front();
  if (remove) {
    q.messages.pop_front();
    q.length.store(q.messages.size(), std::memory_order_release);
  }
  return true;
}

// WM_QUIT: a flag with its exit code, as the platform keeps it beside the queue.
std::atomic<bool> quitPending{false};
std::atomic<int> quitCode{0};
void (*quitHandler)(int) = nullptr;

// When the window system's events last ran from a loop that looks at the queue itself.
std::chrono::steady_clock::time_point& eventsRunAt() {
  static std::chrono::steady_clock::time_point t = std::chrono::steady_clock::now();
  return t;
}
bool eventsDue() {
  return std::chrono::steady_clock::now() - eventsRunAt() >=
         std::chrono::milliseconds(EVENTS_POLL_MS);
}
void runEventsOnce(bool wait) {
  eventsRunAt() = std::chrono::steady_clock::now();
  if (QCoreApplication::instance() == nullptr || !IsGuiThread()) return;
  // at the pace of a screen's refresh, not at every look at the events; the first look shows them
  // whatever the clock reads (it counts from the machine's start)
  static std::optional<std::chrono::steady_clock::time_point> shown;
  if (!shown || eventsRunAt() - *shown >= std::chrono::milliseconds(16)) {
    shown = eventsRunAt();
    ShowHeldImageChanges();
  }
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  eventsRunAt() = std::chrono::steady_clock::now();
}

void deliverPosted(const MSG& m) {
  if (IsWindow(m.hwnd) || m.hwnd == nullptr) SendMessageA(m.hwnd, m.message, m.wParam, m.lParam);
}

void deliverPaint(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return;
  w->paintPosted = false;
  if (w->update.isEmpty() || !IsWindowVisible(hwnd)) return;
  SendMessageA(hwnd, WM_PAINT, 0, 0);
}

std::map<int, QEventLoop*>& modalLoops();

class Dispatcher : public QObject {
 protected:
  void customEvent(QEvent* e) override {
    EventDepth depth;
    auto* m = static_cast<MessageEvent*>(e);
    if (e->type() == MESSAGE_EVENT) {
      // the oldest posted message: one taken by GetMessageA meanwhile leaves its turn to the next
      MSG posted;
      if (takePosted(posted, true)) deliverPosted(posted);
    } else if (e->type() == QUIT_EVENT) {
      if (!quitPending) return;
      // the quit ends every modal loop as well, so that the program's own loop is reached; it
      // stays pending for the loops in between
      for (auto& [id, loop] : modalLoops()) loop->quit();
      if (quitHandler != nullptr) quitHandler(quitCode);
    } else if (e->type() == PAINT_EVENT) {
      deliverPaint(m->hwnd);
    } else if (e->type() == TIMER_EVENT) {
      deliverTimer(m->hwnd, UINT(m->wParam));
    }
  }
};

QPointer<Dispatcher>& dispatcherPtr() {
  static QPointer<Dispatcher> d;
  return d;
}

Dispatcher* dispatcher() {
  EnsureApplication();
  if (!dispatcherPtr()) dispatcherPtr() = new Dispatcher;
  return dispatcherPtr();
}

int& depthCount() {
  static int n = 0;
  return n;
}

std::vector<QPointer<QWidget>>& pendingDeletes() {
  static std::vector<QPointer<QWidget>> v;
  return v;
}

HWND& currentWindow() {
  static HWND h = nullptr;
  return h;
}

std::map<int, QEventLoop*>& modalLoops() {
  static std::map<int, QEventLoop*> m;
  return m;
}

// The application object is made the first time something needs it. gdi makes one of its own
// for programs without windows; the hook below makes it a widget application from the start.
void makeApplication() { EnsureApplication(); }
const bool hookInstalled = (gdi::SetApplicationFactory(&makeApplication), true);

}  // namespace

void EnsureApplication() {
  (void)hookInstalled;
  if (QCoreApplication::instance() != nullptr) return;
  // made on demand by a program that shows no window of its own (a test, a benchmark, a batch
  // output): without any display the offscreen platform serves it
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "tesselmar";
  static char* argv[] = {name, nullptr};
  InitApplication(argc, argv);
}

EventDepth::EventDepth() { ++depthCount(); }

EventDepth::~EventDepth() {
  if (--depthCount() > 0) return;
  // the outermost handler has returned: no Qt handler of these widgets is running any more
  auto list = std::move(pendingDeletes());
  pendingDeletes().clear();
  for (QPointer<QWidget>& w : list) delete w.data();
}

void DeleteWidgetLater(QWidget* widget) {
  if (widget == nullptr) return;
  if (depthCount() > 0) pendingDeletes().push_back(widget);
  else delete widget;
}

void PostPaint(Wnd& w) {
  if (w.paintPosted || w.destroyed) return;
  w.paintPosted = true;
  QCoreApplication::postEvent(dispatcher(), new MessageEvent(PAINT_EVENT, w.handle, 0, 0, 0));
}

void KillWindowTimers(HWND hwnd) {
  for (auto it = timers().begin(); it != timers().end();) {
    if (it->first.first == hwnd) {
      delete it->second.timer;
      it = timers().erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace detail

using namespace detail;

void InitApplication(int& argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  // The program places its own windows: on a desktop with both X11 and Wayland prefer X11.
  // (The program's start has made sure that there is a display; only the tests choose the
  // offscreen platform, themselves.)
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
  // Every change of a window's rectangle the desktop reports reaches the window, in order with
  // the mouse buttons: Qt would otherwise keep only the last of the reports waiting, and a drag of
  // a frame, another program's placing and the next drag that a busy program hears late would
  // reach the window as one change after the last press.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  // the platform's look, whatever the desktop's theme
  QApplication::setStyle("Fusion");
}

LRESULT CallWindowProcA(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr) return 0;
  return proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<Wnd> keep = Find(hwnd);
  if (!keep || keep->proc == nullptr) return 0;
  const HWND before = currentWindow();
  currentWindow() = hwnd;
  const bool mouse = msg == WM_NCHITTEST || msg == WM_SETCURSOR ||
                     (msg >= WM_MOUSEMOVE && msg <= WM_MOUSEWHEEL);
  const HWND cursorBefore = CursorTarget();
  if (mouse) SetCursorTarget(hwnd);
  const LRESULT r = keep->proc(hwnd, msg, wParam, lParam);
  if (mouse) SetCursorTarget(cursorBefore);
  currentWindow() = before;
  return r;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // may be called from any thread: nothing of the window table is touched here
  if (QCoreApplication::instance() == nullptr || !dispatcherPtr()) {
    if (!IsGuiThread()) return FALSE;
  }
  {
    PostedQueue& q = posted();
    const std::lock_guard<std::mutex> hold(q.lock);
    q.messages.push_back(MSG{hwnd, msg, wParam, lParam});
    q.length.store(q.messages.size(), std::memory_order_release);
  }
  QCoreApplication::postEvent(dispatcher(), new MessageEvent(MESSAGE_EVENT, hwnd, msg, wParam, lParam));
  return TRUE;
}

HWND CurrentMessageWindow() { return currentWindow(); }

namespace {

int copyText(const std::string& text, char* buffer, std::size_t size) {
  if (buffer == nullptr || size == 0) return 0;
  // never cut a UTF-8 character in two
  const std::size_t n = sys::CutPoint(text, size - 1);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return int(n);
}

}  // namespace

LRESULT DefWindowProcA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  switch (msg) {
    case WM_ERASEBKGND: {
      if (w->cls == nullptr || !w->cls->hasBackground) return 0;
      const gdi::HDC dc = reinterpret_cast<gdi::HDC>(wParam);
      RECT box;
      if (gdi::GetClipBox(dc, &box) == gdi::ERROR) return 0;
      gdi::HBRUSH b = gdi::CreateSolidBrush(w->cls->background);
      gdi::FillRect(dc, &box, b);
      gdi::DeleteObject(b);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_NCHITTEST: return HTCLIENT;
    case WM_SETCURSOR: ApplyCursor(*w); return TRUE;
    case WM_NCACTIVATE: return TRUE;
    case WM_MOUSEACTIVATE: return 1;
    case WM_SETTEXT: {
      w->text = lParam ? reinterpret_cast<const char*>(lParam) : "";
      if (IsTopLevel(*w) && w->outer) w->outer->setWindowTitle(QString::fromStdString(w->text));
      if (HasChildFrame(*w)) w->outer->setWindowTitle(QString::fromStdString(w->text));
      if (w->native) w->native->applyText(w->text);
      return TRUE;
    }
    case WM_GETTEXT: return copyText(w->text, reinterpret_cast<char*>(lParam), std::size_t(wParam));
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_SETFONT: {
      w->font = reinterpret_cast<gdi::HFONT>(wParam);
      if (w->native) w->native->applyFont(QtFont(w->font));
      if (LOWORD(uintptr_t(lParam)) != 0) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(w->font);
    case WM_SYSCOMMAND:
      switch (wParam & 0xFFF0) {
        case SC_MAXIMIZE: ShowWindow(hwnd, SW_MAXIMIZE); break;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
        case SC_CLOSE: SendMessageA(hwnd, WM_CLOSE, 0, 0); break;
        default: break;
      }
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    default: return 0;
  }
}

UINT SetTimer(HWND hwnd, UINT id, UINT milliseconds, TIMERPROC proc) {
  if (!IsGuiThread()) return 0;
  if (hwnd == nullptr) {
    if (proc == nullptr) return 0;  // nothing would ever see its ticks
    EnsureApplication();
    if (id == 0 || !timers().count({nullptr, id})) id = newThreadTimerId();
  } else if (!IsWindow(hwnd)) {
    return 0;
  }
  Timer& t = timers()[{hwnd, id}];
  t.proc = proc;
  if (t.timer == nullptr) {
    t.timer = new QTimer(dispatcher());
    QObject::connect(t.timer, &QTimer::timeout, [hwnd, id]() {
      auto it = timers().find({hwnd, id});
      if (it == timers().end() || it->second.pending) return;  // one tick waits at most
      it->second.pending = true;
      QCoreApplication::postEvent(dispatcher(),
                                  new MessageEvent(TIMER_EVENT, hwnd, WM_TIMER, id, 0));
    });
  }
  // the platform's timers tick no faster than every 10 ms
  t.timer->start(int(std::clamp<UINT>(milliseconds, 10u, 0x7FFFFFFFu)));
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto it = timers().find({hwnd, id});
  if (it == timers().end()) return FALSE;
  delete it->second.timer;
  timers().erase(it);
  return TRUE;
}

BOOL HasTimer(HWND hwnd, UINT id) { return timers().count({hwnd, id}) ? TRUE : FALSE; }

void PumpEvents() {
  if (QCoreApplication::instance() == nullptr || !IsGuiThread()) return;
  runEventsOnce(false);
}

BOOL PeekMessageA(MSG* msg, HWND, UINT, UINT, UINT remove) {
  MSG m;
  const bool take = (remove & PM_REMOVE) != 0;
  if (takePosted(m, take)) {
    if (msg != nullptr) *msg = m;
    return TRUE;
  }
  if (quitPending.load(std::memory_order_acquire)) {
    if (msg != nullptr) *msg = MSG{nullptr, WM_QUIT, WPARAM(quitCode.load()), 0};
    if (take) quitPending = false;
    return TRUE;
  }
  if (!eventsDue()) return FALSE;
  if (msg != nullptr) *msg = MSG{};
  if (take) runEventsOnce(false);
  return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND, UINT, UINT) {
  MSG m;
  if (takePosted(m, true)) {
    if (msg != nullptr) *msg = m;
    return TRUE;
  }
  if (quitPending.load(std::memory_order_acquire)) {
    if (msg != nullptr) *msg = MSG{nullptr, WM_QUIT, WPARAM(quitCode.load()), 0};
    quitPending = false;
    return FALSE;
  }
  // nothing posted: the window system's events run (waiting for one when none is due)
  runEventsOnce(!eventsDue());
  if (msg != nullptr) *msg = MSG{};
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) { return msg != nullptr && msg->message == WM_KEYDOWN; }

LRESULT DispatchMessageA(const MSG* msg) {
  if (msg == nullptr || (msg->message == WM_NULL && msg->hwnd == nullptr)) return 0;
  EventDepth depth;
  const LRESULT r = IsWindow(msg->hwnd) || msg->hwnd == nullptr
                        ? SendMessageA(msg->hwnd, msg->message, msg->wParam, msg->lParam)
                        : 0;
  return r;
}

void PostQuitMessage(int exitCode) {
  quitCode = exitCode;
  quitPending = true;
  if (QCoreApplication::instance() == nullptr) return;
  QCoreApplication::postEvent(dispatcher(), new MessageEvent(QUIT_EVENT, nullptr, WM_QUIT, 0, 0));
}

bool QuitPending(int* exitCode) {
  if (exitCode != nullptr) *exitCode = quitCode;
  return quitPending;
}

void ClearQuitMessage() { quitPending = false; }

void SetQuitHandler(void (*handler)(int)) { quitHandler = handler; }

void RunEventsFor(int milliseconds) {
  EnsureApplication();
  if (!IsGuiThread()) return;
  QEventLoop loop;
  QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
  loop.exec();
}

bool RunEventsUntil(const std::function<bool()>& condition, int timeoutMilliseconds) {
  EnsureApplication();
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    if (clock.elapsed() >= timeoutMilliseconds) return condition();
    RunEventsFor(5);
  }
  return true;
}

void RunModalLoop(int loopId) {
  EnsureApplication();
  if (quitPending) return;  // the program is ending: no new modal loop holds it up
  QEventLoop loop;
  modalLoops()[loopId] = &loop;
  loop.exec();
  modalLoops().erase(loopId);
  HandOnHeldInput();
}

void QuitModalLoop(int loopId) {
  auto it = modalLoops().find(loopId);
  if (it == modalLoops().end()) return;
  HoldInput();
  it->second->quit();
}

namespace {

// The user's input to the program's windows while a modal loop ends (see HoldInput). Qt reads the
// desktop's events in batches and a loop told to end still deals with the rest of its batch: a
// click that came with the key that closed a question would reach its window while the code that
// asked still waits for the answer.
class InputHold : public QObject {
 public:
  static InputHold& instance() {
    static InputHold* hold = new InputHold;
    return *hold;
  }
  void hold() {
    if (holding_ || QCoreApplication::instance() == nullptr) return;
    holding_ = true;
    QCoreApplication::instance()->installEventFilter(this);
  }
  // What was held follows once the event loop gets to it: after the code the modal call returned to.
  void handOn() {
    if (holding_ && !handingOn_) {
      handingOn_ = true;
      QCoreApplication::postEvent(this, new QEvent(kHandOn));
    }
  }

 protected:
  bool eventFilter(QObject* receiver, QEvent* e) override {
    if (!holding_ || !receiver->isWindowType() || !e->spontaneous() || !isInput(e->type())) return false;
    held_.emplace_back(QPointer<QObject>(receiver), std::unique_ptr<QEvent>(e->clone()));
    return true;
  }
  bool event(QEvent* e) override {
    if (e->type() != kHandOn) return QObject::event(e);
    // the hold ends first: what the held input starts (a dialog a click opens) takes input again
    const auto held = std::move(held_);
    held_.clear();
    holding_ = handingOn_ = false;
    QCoreApplication::instance()->removeEventFilter(this);
    for (const auto& [receiver, input] : held)
      if (receiver != nullptr) QCoreApplication::sendEvent(receiver, input.get());
    return true;
  }

 private:
  static constexpr QEvent::Type kHandOn = QEvent::Type(QEvent::User + 0x7E1);
  static bool isInput(QEvent::Type t) {
    switch (t) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
  bool holding_ = false;
  bool handingOn_ = false;
  std::vector<std::pair<QPointer<QObject>, std::unique_ptr<QEvent>>> held_;
};

}  // namespace

void HoldInput() { InputHold::instance().hold(); }

void HandOnHeldInput() { InputHold::instance().handOn(); }

bool IsGuiThread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app == nullptr || QThread::currentThread() == app->thread();
}

}  // namespace user
