#include "platform/user/desktop_x11.h"

#include <poll.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <vector>
#include <xcb/xinput.h>

namespace user::detail {

namespace {

// How long the window manager may take to answer while nothing is wrong: a safety net for one that
// hangs, far beyond what a loaded machine needs.
constexpr int kFrameAnswerMs = 10000;

std::vector<uint32_t> cardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                                uint32_t most) {
  std::vector<uint32_t> out;
  xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, most), nullptr);
  if (r != nullptr && r->format == 32) {
    const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
    out.assign(v, v + xcb_get_property_value_length(r) / 4);
  }
  std::free(r);
  return out;
}

// A connection of the layer's own to the display Qt shows on: the layer waits on it for the window
// manager's answer without running Qt's events, so nothing of the program runs inside the wait.
class OwnConnection {
 public:
  OwnConnection() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty()) return;
    c_ = xcb_connect(display.constData(), nullptr);
    if (xcb_connection_has_error(c_) != 0) {
      xcb_disconnect(c_);
      c_ = nullptr;
    }
  }
  ~OwnConnection() {
    if (c_ != nullptr) xcb_disconnect(c_);
  }
  OwnConnection(const OwnConnection&) = delete;
  OwnConnection& operator=(const OwnConnection&) = delete;
  xcb_connection_t* get() const { return c_; }

 private:
  xcb_connection_t* c_ = nullptr;
};

// How often a request goes out again while no answer has come: a window manager that is still
// starting drops what it was sent before it listens.
constexpr int kAskAgainMs = 1000;

// Sends the request and waits for a change of the property on the window (its events selected on
// c); false at the deadline.
bool awaitProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, const QDeadlineTimer& deadline,
                   const std::function<void()>& ask) {
  for (;;) {
    ask();
    xcb_flush(c);
    const QDeadlineTimer again(std::min<qint64>(deadline.remainingTime(), kAskAgainMs));
    while (!again.hasExpired()) {
      while (xcb_generic_event_t* e = xcb_poll_for_event(c)) {
        const bool it = (e->response_type & 0x7F) == XCB_PROPERTY_NOTIFY &&
                        reinterpret_cast<xcb_property_notify_event_t*>(e)->window == w &&
                        reinterpret_cast<xcb_property_notify_event_t*>(e)->atom == property;
        std::free(e);
        if (it) return true;
      }
      if (xcb_connection_has_error(c) != 0) return false;
      pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
      ::poll(&p, 1, int(again.remainingTime()));
    }
    if (deadline.hasExpired()) return false;
  }
}

}  // namespace

xcb_connection_t* XConnection() {
  auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_window_t XRoot(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t XAtom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r != nullptr ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(r);
  return a;
}

bool XWindowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
  return !cardinals(c, root, XAtom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 1).empty();
}

bool XSupports(xcb_connection_t* c, xcb_window_t root, const char* hint) {
  const xcb_atom_t wanted = XAtom(c, hint);
  for (uint32_t a : cardinals(c, root, XAtom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096))
    if (a == wanted) return true;
  return false;
}

namespace {

// WM_STATE's value for a minimised window, and what WM_CHANGE_STATE asks for to minimise one.
constexpr uint32_t kIconicState = 3;

// A message about a window to the window manager, which listens on the root window (not flushed).
void tellWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const char* type,
                       std::array<uint32_t, 5> data = {}) {
  xcb_client_message_event_t m{};
  m.response_type = XCB_CLIENT_MESSAGE;
  m.format = 32;
  m.window = window;
  m.type = XAtom(c, type);
  std::copy(data.begin(), data.end(), m.data.data32);
  xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&m));
}

}  // namespace

void XRequestFrameExtents(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
  tellWindowManager(c, root, window, "_NET_REQUEST_FRAME_EXTENTS");
}

bool XWindowManagerStates(xcb_window_t window, int& states) {
  xcb_connection_t* c = XConnection();
  if (c == nullptr || !XWindowManagerRuns(c, XRoot(c))) return false;
  const xcb_atom_t wmState = XAtom(c, "WM_STATE");
  const std::vector<uint32_t> state = cardinals(c, window, wmState, wmState, 2);
  // a window the window manager does not manage (yet) has no state of its giving
  if (state.empty()) return false;
  states = state[0] == kIconicState ? Qt::WindowMinimized : Qt::WindowNoState;
  const std::vector<uint32_t> net = cardinals(c, window, XAtom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64);
  auto has = [&](const char* name) { return std::find(net.begin(), net.end(), XAtom(c, name)) != net.end(); };
  if (has("_NET_WM_STATE_MAXIMIZED_HORZ") && has("_NET_WM_STATE_MAXIMIZED_VERT")) states |= Qt::WindowMaximized;
  if (has("_NET_WM_STATE_FULLSCREEN")) states |= Qt::WindowFullScreen;
  return true;
}

void XAskMinimised(xcb_window_t window, bool minimised) {
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return;
  if (minimised) tellWindowManager(c, XRoot(c), window, "WM_CHANGE_STATE", {kIconicState});
  else xcb_map_window(c, window);
  xcb_flush(c);
}

void XCancelDesktopDrag(xcb_window_t window) {
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return;
  const xcb_window_t root = XRoot(c);
  if (!XSupports(c, root, "_NET_WM_MOVERESIZE")) return;
  // data: the pointer's place (unused), the direction, the button, the source
  constexpr uint32_t kCancel = 11, kFromApplication = 1;
  tellWindowManager(c, root, window, "_NET_WM_MOVERESIZE", {0, 0, kCancel, 0, kFromApplication});
  xcb_flush(c);
}

xcb_window_t XMakeProbe(xcb_connection_t* c, xcb_window_t root) {
  const xcb_window_t probe = xcb_generate_id(c);
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  return probe;
}

namespace {

// Asks the window manager for the frame it draws around the window (an existing one of any
// connection) and waits for its answer, on a connection of the layer's own. The program's own
// requests reach the window manager before the question: it answers once it has dealt with them.
// Empty without a window manager that answers such a question.
std::vector<uint32_t> askFrameExtents(xcb_connection_t* qt, xcb_window_t root, xcb_window_t window) {
  if (!XSupports(qt, root, "_NET_REQUEST_FRAME_EXTENTS")) return {};
  // the server has dealt with Qt's requests (the window made, a window raised) before the other
  // connection's: a round trip on Qt's connection
  std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
  OwnConnection own;
  xcb_connection_t* c = own.get();
  if (c == nullptr) return {};
  const xcb_atom_t extents = XAtom(c, "_NET_FRAME_EXTENTS");
  const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
  const auto ask = [&] { XRequestFrameExtents(c, root, window); };
  if (!awaitProperty(c, window, extents, QDeadlineTimer(kFrameAnswerMs), ask)) return {};
  return cardinals(c, window, extents, XCB_ATOM_CARDINAL, 4);
}

// Returns once the window manager has dealt with the program's requests so far (a raise among
// them): it answers a question about a window of its own that it does not manage.
void syncWithDesktop(xcb_connection_t* qt, xcb_window_t root) {
  const xcb_window_t probe = XMakeProbe(qt, root);
  askFrameExtents(qt, root, probe);
  xcb_destroy_window(qt, probe);
  xcb_flush(qt);
}

}  // namespace

bool AskDesktopFrame(QWidget& topLevel, QMargins& frame) {
  xcb_connection_t* qt = XConnection();
  if (qt == nullptr) return false;
  // the window with the hints the window manager reads (type, decoration)
  const std::vector<uint32_t> e = askFrameExtents(qt, XRoot(qt), xcb_window_t(topLevel.winId()));
  if (e.size() != 4) return false;
  // left, right, top, bottom
  frame = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
  return true;
}

namespace {

// XInput's raw presses and releases of the mouse buttons, selected on the root window for the master
// pointer (Qt selects its own events there for every device, which this leaves alone).
class ButtonWatch : public QAbstractNativeEventFilter {
 public:
  static ButtonWatch& followed() {
    static ButtonWatch* watch = new ButtonWatch;
    if (watch->installedIn_ != QCoreApplication::instance()) watch->install();
    return *watch;
  }
  static const XButtonEvents& follow() { return followed().events_; }

  bool geometryAtPress(const QWindow* window, unsigned long press, QRect& geometry) const {
    if (!events_.followed || press == 0 || press != events_.presses || window == nullptr || window->handle() == nullptr)
      return false;
    const auto it = atPress_.find(xcb_window_t(window->winId()));
    if (it == atPress_.end() || !it->second.placed) return false;
    const qreal ratio = window->devicePixelRatio();
    geometry = QRect((QPointF(it->second.rect.topLeft()) / ratio).toPoint(), (QSizeF(it->second.rect.size()) / ratio).toSize());
    return true;
  }

  bool pressOfNewReports(const QWindow* window, unsigned long& press) {
    if (!events_.followed || !events_.heard || window == nullptr || window->handle() == nullptr) return false;
    const auto it = configured_.find(xcb_window_t(window->winId()));
    if (it == configured_.end() || it->second.reports == 0) return false;
    Configured& r = it->second;
    if (r.reports != r.told) {
      r.toldPress = r.downReport > r.told ? r.downPress : 0;
      r.told = r.reports;
    }
    press = r.toldPress;
    return true;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t" || opcode_ == 0) return false;
    const auto* e = static_cast<xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) == XCB_CONFIGURE_NOTIFY) {
      configured(reinterpret_cast<const xcb_configure_notify_event_t*>(e), (e->response_type & 0x80) != 0);
      return false;
    }
    if ((e->response_type & 0x7F) == XCB_REPARENT_NOTIFY) {
      const auto* p = reinterpret_cast<const xcb_reparent_notify_event_t*>(e);
      if (p->event == p->window) known(p->window).framed = p->parent != XRoot(XConnection());
      return false;
    }
    if ((e->response_type & 0x7F) == XCB_DESTROY_NOTIFY) {
      const auto* d = reinterpret_cast<const xcb_destroy_notify_event_t*>(e);
      configured_.erase(d->window);
      atPress_.erase(d->window);
      return false;
    }
    if ((e->response_type & 0x7F) != XCB_GE_GENERIC) return false;
    const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(e);
    if (raw->extension != opcode_ || raw->detail < 1 || raw->detail > 3) return false;
    const uint32_t bit = 1u << raw->detail;
    if (raw->event_type == XCB_INPUT_RAW_BUTTON_PRESS) {
      buttons_ |= bit;
      ++events_.presses;
      // where the windows stand at the press, by the server's reports read before it
      atPress_ = configured_;
    } else if (raw->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
      buttons_ &= ~bit;
    }
    events_.down = buttons_ != 0;
    events_.heard = true;
    return false;
  }

 private:
  void install() {
    installedIn_ = QCoreApplication::instance();
    events_ = XButtonEvents();
    atPress_.clear();
    configured_.clear();
    buttons_ = 0;
    opcode_ = 0;
    xcb_connection_t* c = XConnection();
    if (c == nullptr) return;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_input_id);
    if (ext == nullptr || !ext->present) return;
    // (the version of XInput was agreed on by Qt on its connection: raw events of the master devices
    // come from version 2.1 on; where the version is not known, the buttons are asked for instead
    // until one has come)
    struct {
      xcb_input_event_mask_t head;
      uint32_t mask;
    } select{{XCB_INPUT_DEVICE_ALL_MASTER, 1},
             XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS | XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE};
    xcb_void_cookie_t cookie = xcb_input_xi_select_events_checked(c, XRoot(c), 1, &select.head);
    if (xcb_generic_error_t* error = xcb_request_check(c, cookie)) {
      std::free(error);
      return;
    }
    // the buttons down at this moment, from where the events take over
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, XRoot(c)), nullptr);
    if (p != nullptr) {
      if (p->mask & XCB_KEY_BUT_MASK_BUTTON_1) buttons_ |= 1u << 1;
      if (p->mask & XCB_KEY_BUT_MASK_BUTTON_2) buttons_ |= 1u << 2;
      if (p->mask & XCB_KEY_BUT_MASK_BUTTON_3) buttons_ |= 1u << 3;
      std::free(p);
    }
    events_.down = buttons_ != 0;
    // from XInput 2.1 on the server sends the raw events whoever holds the pointer: the buttons are
    // known from now on, also before the first event has come (a report read before the program's
    // first press came with the buttons as they were)
    events_.heard = rawEventsCome(c);
    opcode_ = ext->major_opcode;
    events_.followed = true;
    QCoreApplication::instance()->installNativeEventFilter(this);
  }

  // Whether the connection speaks XInput 2.1 or later. A version at or above the one Qt agreed on
  // is answered with that one; below it the server refuses, and nothing is known.
  static bool rawEventsCome(xcb_connection_t* c) {
    xcb_generic_error_t* error = nullptr;
    xcb_input_xi_query_version_reply_t* v =
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 4), &error);
    const bool come = v != nullptr && (v->major_version > 2 || (v->major_version == 2 && v->minor_version >= 1));
    std::free(v);
    std::free(error);
    return come;
  }

  struct Configured {
    QRect rect;           // in the server's pixels
    bool placed = false;  // the position is known
    bool framed = false;  // the parent is a window manager's frame, not the root
    unsigned long reports = 0;     // reports so far
    unsigned long downReport = 0;  // the last report that came while a button was down
    unsigned long downPress = 0;   // ... and the press of that button
    unsigned long told = 0;        // the reports the program has asked about
    unsigned long toldPress = 0;   // ... and the answer
  };

  // A report of a window's new rectangle, in order with the buttons. The position counts where it
  // is the screen's: the window manager's own reports give it so, and the server's where no window
  // manager has taken the window into a frame of its own (the parent is the screen's root then).
  void configured(const xcb_configure_notify_event_t* c, bool synthetic) {
    if (c->event != c->window) return;
    Configured& r = known(c->window);
    r.rect.setSize(QSize(c->width, c->height));
    ++r.reports;
    if (buttons_ != 0) {
      r.downReport = r.reports;
      r.downPress = events_.presses;
    }
    if (!synthetic && r.framed) return;
    r.rect.moveTo(c->x, c->y);
    r.placed = true;
  }
  // The window's entry; the parent is asked once, and followed from its reparentings on.
  Configured& known(xcb_window_t window) {
    const auto it = configured_.find(window);
    if (it != configured_.end()) return it->second;
    Configured& r = configured_[window];
    xcb_connection_t* c = XConnection();
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    r.framed = t != nullptr && t->parent != t->root;
    std::free(t);
    return r;
  }

  QCoreApplication* installedIn_ = nullptr;
  std::map<xcb_window_t, Configured> configured_;  // by the reports read so far
  std::map<xcb_window_t, Configured> atPress_;     // ... at the last press
  XButtonEvents events_;
  uint32_t buttons_ = 0;
  uint8_t opcode_ = 0;
};

}  // namespace

const XButtonEvents& XButtonsInOrder() { return ButtonWatch::follow(); }

bool XGeometryAtPress(const QWindow* window, unsigned long press, QRect& geometry) {
  return ButtonWatch::followed().geometryAtPress(window, press, geometry);
}

bool XPressOfNewReports(const QWindow* window, unsigned long& press) {
  return ButtonWatch::followed().pressOfNewReports(window, press);
}

bool XSyncWithDesktop() {
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return false;
  const xcb_window_t root = XRoot(c);
  if (!XWindowManagerRuns(c, root)) return false;
  syncWithDesktop(c, root);
  return true;
}

std::vector<QWidget*> DesktopStacking() {
  std::vector<QWidget*> out;
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return out;
  std::map<xcb_window_t, QWidget*> ours;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->internalWinId() != 0) ours[xcb_window_t(w->internalWinId())] = w;
  const xcb_window_t root = XRoot(c);
  std::vector<uint32_t> order;
  if (XWindowManagerRuns(c, root)) {
    // the window manager restacks windows as it gets to the program's requests
    syncWithDesktop(c, root);
    order = cardinals(c, root, XAtom(c, "_NET_CLIENT_LIST_STACKING"), XCB_ATOM_WINDOW, 65536);
  } else if (xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)) {
    // without a window manager the windows are the root's children, bottom to top, as the server
    // has stacked them by the program's requests before this one
    const xcb_window_t* children = xcb_query_tree_children(t);
    order.assign(children, children + xcb_query_tree_children_length(t));
    std::free(t);
  }
  for (uint32_t id : order)
    if (auto it = ours.find(id); it != ours.end()) out.push_back(it->second);
  return out;
}

}  // namespace user::detail
