#include "platform/user/native.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <QLayout>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <vector>
#include <xcb/xcb.h>

#include "platform/gdi/font.h"
#include "platform/gdi/font_face.h"
#include "platform/user/desktop.h"
#include "platform/user/desktop_state.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/paint.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/settling.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

struct Stash {
  NativeLink* link;
  UINT msg;
  QEvent* event;
};

std::vector<Stash>& stashes() {
  static std::vector<Stash> s;
  return s;
}

// The window each key that is down went down in. A key's release belongs to that window alone, as
// a mouse button's release belongs to the press: a key that went down in a window which acted on
// it (a question that closed on Enter) and comes up wherever the keyboard went next is no key
// there, so a control that acts on the release (an owner-drawn button) acts only on a key it saw
// go down.
std::map<WPARAM, HWND>& keysDown() {
  static std::map<WPARAM, HWND> m;
  return m;
}

// Whether the key's release reaches the window (and forgets where the key went down).
bool releaseBelongsTo(HWND hwnd, WPARAM vk, const QEvent* e) {
  auto it = keysDown().find(vk);
  const bool belongs = it != keysDown().end() && it->second == hwnd;
  // the desktop's key repeat releases a held key between its repeated presses
  const bool repeat = e != nullptr && static_cast<const QKeyEvent*>(e)->isAutoRepeat();
  if (it != keysDown().end() && !repeat) keysDown().erase(it);
  return belongs;
}

RECT screenRectOf(const Wnd& w) {
  RECT r;
  GetWindowRect(w.handle, &r);
  return r;
}

}  // namespace

void EndSizeMove(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || !w->inSizeMove) return;
  if (w->quietTimer != nullptr) w->quietTimer->stop();
  w->inSizeMove = false;
  w->sizing = false;
  w->dragStart = QRect();
  w->dragSides = 0;
  w->dragAsked = QRect();
  SendMessageA(hwnd, WM_EXITSIZEMOVE, 0, 0);
}

namespace {

// The WMSZ_ value of a drag of the horizontal side h and the vertical side v (0 none, 1 the left or
// top one, 2 the right or bottom one).
WPARAM sizingEdge(int h, int v) {
  static const WPARAM edges[3][3] = {{WMSZ_BOTTOMRIGHT, WMSZ_LEFT, WMSZ_RIGHT},
                                     {WMSZ_TOP, WMSZ_TOPLEFT, WMSZ_TOPRIGHT},
                                     {WMSZ_BOTTOM, WMSZ_BOTTOMLEFT, WMSZ_BOTTOMRIGHT}};
  return edges[v][h];
}

// The border the user drags, from the outer rectangle before and after a step: the edges that
// moved while their opposite edges stayed.
WPARAM draggedEdge(const QRect& before, const RECT& now) {
  if (!before.isValid()) return WMSZ_BOTTOMRIGHT;
  const bool left = now.left != before.left(), right = now.right != before.left() + before.width();
  const bool top = now.top != before.top(), bottom = now.bottom != before.top() + before.height();
  return sizingEdge(left && !right ? 1 : right && !left ? 2 : 0, top && !bottom ? 1 : bottom && !top ? 2 : 0);
}

// The border the user drags on X, from the sides known to be dragged and the dimensions the step
// changed (the sizes the desktop reports are those of the step, unlike its positions).
WPARAM sidesEdge(int sides, const QRect& before, const RECT& now) {
  const bool wider = now.right - now.left != before.width(), higher = now.bottom - now.top != before.height();
  return sizingEdge(!wider ? 0 : (sides & DRAG_LEFT) ? 1 : 2, !higher ? 0 : (sides & DRAG_TOP) ? 1 : 2);
}

// Whether a mouse button is down on the X server, as far as the program's events tell: the window
// manager holds a drag of a frame until the button comes up.
bool desktopButtonDown() {
  xcb_connection_t* c = XConnection();
  if (c == nullptr) return false;
  if (const XButtonEvents& b = XButtonsInOrder(); b.followed && b.heard) return b.down;
  xcb_query_pointer_reply_t* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, XRoot(c)), nullptr);
  const bool down = r != nullptr && (r->mask & (XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 |
                                                XCB_KEY_BUT_MASK_BUTTON_3)) != 0;
  std::free(r);
  return down;
}

// Whether the window's position requests name the client area itself (static gravity) rather
// than the frame's corner.
bool staticGravity(xcb_connection_t* c, xcb_window_t window) {
  // WM_NORMAL_HINTS: 18 cards, the flags first and the window gravity last
  constexpr uint32_t kWinGravityGiven = 1u << 9, kStaticGravity = 10;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
  bool isStatic = false;
  if (r != nullptr && r->format == 32 && xcb_get_property_value_length(r) >= 18 * 4) {
    const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(r));
    isStatic = (hints[0] & kWinGravityGiven) != 0 && hints[17] == kStaticGravity;
  }
  std::free(r);
  return isStatic;
}

// A top-level window's client area in the X server's pixels: as the window shows it to the
// program (`asked`), and as the server has it (`shown`). False where the program is not on X.
bool clientAreas(const Wnd& w, QRect& asked, QRect& shown) {
  xcb_connection_t* c = XConnection();
  QWindow* win = w.outer->windowHandle();
  QScreen* screen = w.outer->screen();
  if (c == nullptr || win == nullptr || screen == nullptr) return false;
  const auto id = xcb_window_t(win->winId());
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
  xcb_translate_coordinates_reply_t* t =
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, XRoot(c), 0, 0), nullptr);
  const bool known = g != nullptr && t != nullptr;
  if (known) shown = QRect(t->dst_x, t->dst_y, g->width, g->height);
  std::free(g);
  std::free(t);
  if (!known) return false;
  // Qt's scaling keeps a screen's corner where the server has it and scales from there
  const qreal ratio = win->devicePixelRatio();
  const QPoint origin = screen->geometry().topLeft();
  const QRect logical = w.outer->geometry();
  asked = QRect(origin + ((QPointF(logical.topLeft() - origin)) * ratio).toPoint(),
                QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
  return true;
}

// Whether the X server has the top-level window at the window's size as Qt has read it last
// (true where the program is not on X). Qt tells a size with the size of the report it read, but
// sizes the window by the newest report it has read; and the server may have changed the window
// again since, in a report still on its way to the program (a busy program hears reports late).
bool desktopHasSize(const Wnd& w) {
  QRect asked, shown;
  if (w.outer == nullptr || !clientAreas(w, asked, shown)) return true;
  return shown.size() == asked.size();
}

void answerSize(Wnd& w, QSize size) {
  w.sizeAnswerDue = false;
  const HWND hwnd = w.handle;
  const WPARAM type = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessageA(hwnd, WM_SIZE, type, MAKELPARAM(size.width(), size.height()));
}

// While the window manager drags a window's frame it sets the frame to the drag's own rectangle
// after each answer of the program and once more at the release, and Qt may take the server's
// reports of both as one: the program then believes it has the rectangle it answered with (a
// window held at its minimum size, a disabled window put back) while the server shows the
// drag's. Once the drag is over, what the program asked for during it is asked for again where
// the server shows otherwise.
void reassertGeometry(Wnd& w) {
  if (!w.askedInDrag) return;
  w.askedInDrag = false;
  if (!IsTopLevel(w) || w.outer == nullptr || !w.outer->isVisible() || w.outer->windowState() != Qt::WindowNoState)
    return;
  QRect asked, shown;
  if (!clientAreas(w, asked, shown) || asked == shown || asked.isEmpty()) return;
  xcb_connection_t* c = XConnection();
  const auto id = xcb_window_t(w.outer->windowHandle()->winId());
  QPoint at = asked.topLeft();
  if (!staticGravity(c, id)) {
    // the position names the frame's corner
    const qreal ratio = w.outer->windowHandle()->devicePixelRatio();
    at -= QPoint(qRound(w.frame.left() * ratio), qRound(w.frame.top() * ratio));
  }
  const uint32_t values[] = {uint32_t(at.x()), uint32_t(at.y()), uint32_t(asked.width()), uint32_t(asked.height())};
  xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  xcb_flush(c);
}

// Ends the drag of the window's frame after the quiet time without a step, once the user has let
// go: not while the in-process driver holds it, nor while a mouse button is down on the desktop.
void armDragEnd(Wnd& w) {
  if (w.outer == nullptr) return;
  if (w.quietTimer == nullptr) {
    const HWND hwnd = w.handle;
    w.quietTimer = new QTimer(w.outer);
    w.quietTimer->setSingleShot(true);
    QObject::connect(w.quietTimer, &QTimer::timeout, [hwnd]() {
      Wnd* held = Get(hwnd);
      if (held == nullptr || held->dragHeld) return;  // the release ends it
      if (desktopButtonDown()) {
        held->quietTimer->start(DRAG_QUIET_MS);
        return;
      }
      EventDepth depth;
      if (held->inSizeMove || held->refusedDrag) held->endedPress = held->dragPress;
      held->refusedDrag = false;
      EndSizeMove(hwnd);
      if (Wnd* still = Get(hwnd)) {
        // where the window stands, no longer read through the drag
        if (still->outer != nullptr) still->seenOuter = OuterRect(*still);
        reassertGeometry(*still);
      }
    });
  }
  w.quietTimer->start(DRAG_QUIET_MS);
}

// The frame's top-left corner as the X server has it now. False where the program is not on X.
bool serverFrameCorner(const Wnd& w, QPoint& corner) {
  QRect asked, shown;
  if (!clientAreas(w, asked, shown)) return false;
  const QPoint origin = w.outer->screen()->geometry().topLeft();
  const qreal ratio = w.outer->windowHandle()->devicePixelRatio();
  corner = origin + (QPointF(shown.topLeft() - origin) / ratio).toPoint() - QPoint(w.frame.left(), w.frame.top());
  return true;
}

// The side of each dimension that the user drags on X, learnt at the first step that changes the
// dimension. A window manager moves the frame for a drag of the left or top border and leaves it
// where it stands for a drag of the right or lower one; as the position reported with a step's
// size can be that of the step before, the frame's place is read off the server once the window
// manager has dealt with the step. Without a window manager to wait for, a frame that has not
// moved yet is told by the pointer, which is on the edge that moves. A size changed with no
// mouse button down is no border the user drags (another program sized the window): nothing is
// learnt, and the window stands where the desktop says.
void learnDraggedSides(Wnd& w) {
  const QRect& s = w.dragStart;
  if (!s.isValid() || w.outer == nullptr || XConnection() == nullptr) return;
  const RECT r = screenRectOf(w);  // its size is the step's
  const int width = r.right - r.left, height = r.bottom - r.top;
  const bool learnWidth = width != s.width() && !(w.dragSides & DRAG_WIDTH_KNOWN);
  const bool learnHeight = height != s.height() && !(w.dragSides & DRAG_HEIGHT_KNOWN);
  if ((!learnWidth && !learnHeight) || !desktopButtonDown()) return;
  const bool synced = XSyncWithDesktop();
  QPoint at;
  if (!serverFrameCorner(w, at)) return;
  const QPoint p = QCursor::pos();
  // the near side (left, top) for a frame moved from where it began
  auto nearSide = [&](int start, int startLength, int length, int position, int pointer) {
    if (position != start) return true;
    if (synced) return false;
    return std::abs(pointer - (start + startLength - length)) < std::abs(pointer - (start + length));
  };
  if (learnWidth)
    w.dragSides |= DRAG_WIDTH_KNOWN | (nearSide(s.left(), s.width(), width, at.x(), p.x()) ? DRAG_LEFT : 0);
  if (learnHeight)
    w.dragSides |= DRAG_HEIGHT_KNOWN | (nearSide(s.top(), s.height(), height, at.y(), p.y()) ? DRAG_TOP : 0);
}

// The press that begins a drag on X (the count of presses in the order of the events).
unsigned long currentPress() { return XConnection() != nullptr ? XButtonsInOrder().presses : 0; }

// On X a drag of the frame is over once its button has come up or another press has come, in the
// order of the events, so also where the program hears of the drag late: a change heard after that
// is no step of it (the window manager's last word on the drag, another program's placing, the
// next drag), and it is where the window stands: nothing asked during the drag is asked again.
// Without such events the quiet time ends a drag.
void endDragOfEarlierPress(Wnd& w) {
  if ((!w.inSizeMove && !w.refusedDrag) || XConnection() == nullptr) return;
  const XButtonEvents& b = XButtonsInOrder();
  if (!b.followed || !b.heard || (b.down && b.presses == w.dragPress)) return;
  if (w.quietTimer != nullptr) w.quietTimer->stop();
  w.endedPress = w.dragPress;
  w.refusedDrag = false;
  w.askedInDrag = false;
  EndSizeMove(w.handle);
}

// One step of a synthesised drag: the first step starts it, every step restarts the quiet time
// after which it ends. `before` is the outer rectangle before the step.
void dragStep(Wnd& w, bool sizing, const QRect& before) {
  const HWND hwnd = w.handle;
  if (!w.inSizeMove) {
    w.dragPress = currentPress();
    w.inSizeMove = true;
    w.sizing = false;
    // the drag began where the window stood at its press: a busy program may hear another
    // program's placing of the window, which came before the press, with the drag's first step
    w.dragStart = OuterRectAtPress(w, w.dragPress, before);
    w.dragSides = 0;
    w.dragAsked = QRect();
    SendMessageA(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  }
  Wnd* still = Get(hwnd);
  if (still == nullptr || !still->inSizeMove) return;
  if (sizing && !still->sizing) {
    // the rectangle the sizing began with: its sides that the user does not drag stay (OuterRect)
    still->sizing = true;
    still->dragStart = OuterRectAtPress(*still, still->dragPress, before);
    still->dragSides = 0;
  }
  if (sizing) learnDraggedSides(*still);
  RECT r = screenRectOf(*still);
  if (sizing) {
    const RECT asked = r;
    SendMessageA(hwnd, WM_SIZING, still->dragSides != 0 ? sidesEdge(still->dragSides, before, r) : draggedEdge(before, r),
                 reinterpret_cast<LPARAM>(&r));
    // the window may hold the rectangle within its limits: it gets the rectangle it returned
    if (Get(hwnd) != nullptr && (r.left != asked.left || r.top != asked.top || r.right != asked.right ||
                                 r.bottom != asked.bottom))
      SetWindowPos(hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SendMessageA(hwnd, WM_MOVING, 0, reinterpret_cast<LPARAM>(&r));
  }
  if (Wnd* after = Get(hwnd)) armDragEnd(*after);
}

// The press during which the server reported the window's change, by its reports in order with the
// buttons (0 where none was down, or where that press's drag has ended: the reports are that
// drag's); nothing where that is not known. A program that reads late reads the user's next press
// with a change of the window manager's (the rectangle of a new state, another program's placing),
// and a drag's last step, which the window manager makes at the release, with the release; it
// hears of the change only after it has read them.
std::optional<unsigned long> pressOfChange(const Wnd& w) {
  unsigned long press = 0;
  if (!IsTopLevel(w) || w.outer == nullptr || !XPressOfNewReports(w.outer->windowHandle(), press)) return std::nullopt;
  return press > w.endedPress ? press : 0;
}

// Whether a mouse button was down when the window's rectangle changed.
bool changedWithButtonDown(const Wnd& w) {
  const std::optional<unsigned long> press = pressOfChange(w);
  return press ? *press != 0 : desktopButtonDown();
}

// Whether the change came during a press after the window began to settle into a new state: a
// drag the user began then. The window manager's further changes for the state come before it (a
// state changed by a double click on the title, during its press).
bool pressedSinceSettling(const Wnd& w) {
  const std::optional<unsigned long> press = pressOfChange(w);
  return press && *press > w.settlePress;
}

// Whether a change of the window rectangle came from the user rather than from the program, a
// change of the minimised/maximised state or another program. On X the user moves and sizes a
// window by dragging its frame with a mouse button down; a change that starts while none is down
// is another program's (a tool that arranges windows), made through the window manager.
bool userChange(Wnd& w) {
  if (w.programmatic > 0 || w.outer == nullptr || !w.outer->isVisible() || !w.shownOnce) return false;
  if (Settling(w) && !pressedSinceSettling(w)) return false;
  if (IsTopLevel(w) && w.outer->windowState() != Qt::WindowNoState) return false;
  if (!IsTopLevel(w) && (w.childMaximized || w.childMinimized)) return false;
  if (!w.inSizeMove && !w.refusedDrag && XConnection() != nullptr && !changedWithButtonDown(w)) return false;
  return true;
}

}  // namespace

WPARAM MouseKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  WPARAM k = 0;
  if (buttons & Qt::LeftButton) k |= MK_LBUTTON;
  if (buttons & Qt::RightButton) k |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) k |= MK_MBUTTON;
  if (mods & Qt::ShiftModifier) k |= MK_SHIFT;
  if (mods & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

UINT MouseMessage(const QMouseEvent* e) {
  const Qt::MouseButton b = e->button();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
      return b == Qt::RightButton ? WM_RBUTTONDOWN : b == Qt::MiddleButton ? WM_MBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease:
      return b == Qt::RightButton ? WM_RBUTTONUP : b == Qt::MiddleButton ? WM_MBUTTONUP : WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick:
      return b == Qt::RightButton ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    default: return WM_MOUSEMOVE;
  }
}

namespace {

struct KeyPair {
  int qt;
  WPARAM vk;
};
const KeyPair keyTable[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},        {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},   {Qt::Key_Shift, VK_SHIFT},    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},       {Qt::Key_Escape, VK_ESCAPE},  {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},   {Qt::Key_PageDown, VK_NEXT},  {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},      {Qt::Key_Left, VK_LEFT},      {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},      {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
};

}  // namespace

WPARAM VirtualKeyOf(const QKeyEvent* e) {
  const int k = e->key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z) return WPARAM('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9) return WPARAM('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return VK_F1 + WPARAM(k - Qt::Key_F1);
  for (const KeyPair& p : keyTable)
    if (p.qt == k) return p.vk;
  return 0;
}

int QtKeyOf(WPARAM vk) {
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + int(vk - 'A');
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + int(vk - '0');
  if (vk >= VK_F1 && vk < VK_F1 + 24) return Qt::Key_F1 + int(vk - VK_F1);
  for (const KeyPair& p : keyTable)
    if (p.vk == vk) return p.qt;
  return 0;
}

LRESULT DeliverInput(NativeLink& link, QEvent* e, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (Get(link.hwnd) == nullptr) return 0;
  if (msg == WM_LBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_MBUTTONDOWN) {
    // a click into an inactive window activates it first, and only then reaches the control
    // (which takes the focus the activation gave elsewhere); the desktop's word of the
    // activation may come after the click
    const HWND top = GetTopLevel(link.hwnd);
    if (top != nullptr && top != ActivatedWindow() && IsWindowEnabled(top)) SetActiveWindow(top);
    if (Get(link.hwnd) == nullptr) return 0;
  }
  if (msg == WM_KEYDOWN) keysDown()[wParam] = link.hwnd;
  if (msg == WM_KEYUP && !releaseBelongsTo(link.hwnd, wParam, e)) return 0;
  if (msg == WM_KEYDOWN && e != nullptr) {
    const Qt::KeyboardModifiers mods = static_cast<QKeyEvent*>(e)->modifiers();
    if (TranslateWindowAccelerator(link.hwnd, wParam, mods & Qt::ShiftModifier, mods & Qt::ControlModifier,
                                   mods & Qt::AltModifier))
      return 0;
    if (wParam == VK_ESCAPE && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        CancelDialog(link.hwnd))
      return 0;
    if (wParam == VK_RETURN && !(mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) &&
        EnterInDialog(link.hwnd))
      return 0;
  }
  stashes().push_back({&link, msg, e});
  const LRESULT r = SendMessageA(link.hwnd, msg, wParam, lParam);
  stashes().pop_back();
  // a typed character follows its key as the platform's translated WM_CHAR
  if (msg == WM_KEYDOWN && Get(link.hwnd) != nullptr) {
    const QString text = static_cast<QKeyEvent*>(e)->text();
    for (const uint cp : text.toUcs4())
      if (cp >= 0x20 && cp != 0x7F) SendMessageA(link.hwnd, WM_CHAR, WPARAM(cp), lParam);
  }
  return r;
}

QEvent* StashedEvent(NativeLink& link, UINT msg) {
  for (auto it = stashes().rbegin(); it != stashes().rend(); ++it)
    if (it->link == &link && it->msg == msg) return it->event;
  return nullptr;
}

namespace {
// A maximised MDI child window fills the MDI client, and a minimised one keeps its caption strip
// at the client's lower left, when the client changes its size.
void FitMdiChildren(const Wnd& client, QSize size) {
  const std::vector<HWND> children = client.children;
  for (HWND h : children) {
    Wnd* c = Get(h);
    if (c == nullptr || c->destroyed || c->outer == nullptr) continue;
    if (c->childMaximized) {
      c->outer->setGeometry(QRect(QPoint(0, 0), size));
    } else if (c->childMinimized) {
      const int strip = c->outer->height();
      c->outer->setGeometry(QRect(c->outer->x(), std::max(0, size.height() - strip), c->outer->width(), strip));
    }
  }
}
}  // namespace

void OnClientResize(NativeLink& link, QResizeEvent* e) {
  Wnd* w = Get(link.hwnd);
  if (w == nullptr || w->destroyed) return;
  const HWND hwnd = link.hwnd;
  const GeometryRun run(hwnd);
  if (IsTopLevel(*w)) NoteOuterResize(*w, e->spontaneous());
  w = Get(hwnd);
  if (w == nullptr) return;
  // The desktop's report may be one of the past: Qt has sized the window by the newest it read,
  // and may report that one no more (it finds the window at its size already).
  const bool reported = e->spontaneous() && IsTopLevel(*w) && w->outer == w->client;
  const QSize size = reported ? w->client->size() : e->size();
  ResizeImage(*w, size.width(), size.height());
  InvalidateRect(hwnd, nullptr, TRUE);
  if (w->cls != nullptr && w->cls->kind == Kind::MDICLIENT) FitMdiChildren(*w, size);
  w = Get(hwnd);
  if (w == nullptr) return;
  // The program answers the size once the server has it: it would undo a newer size (a window
  // placed meanwhile) with its answer to one of the past. Qt reads the newer one soon; the
  // program hears it then, whether Qt reports it or not.
  if (reported && !desktopHasSize(*w)) {
    w->sizeAnswerDue = true;
    return;
  }
  answerSize(*w, size);
}

void AnswerDueSize(Wnd& w) {
  if (w.sizeAnswerDue && !w.destroyed && w.outer != nullptr && desktopHasSize(w)) answerSize(w, w.outer->size());
}

void DeliverHiddenGeometry(Wnd& w, QSize oldSize, QPoint oldPos) {
  if (w.client == nullptr || w.client->isVisible() || w.destroyed) return;
  const HWND hwnd = w.handle;
  const QSize size = w.client->size();
  if (size != oldSize) {
    ResizeImage(w, size.width(), size.height());
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessageA(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(size.width(), size.height()));
  }
  Wnd* still = Get(hwnd);
  if (still != nullptr && still->outer != nullptr && still->outer->pos() != oldPos)
    SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(still->outer->x(), still->outer->y()));
}

void OnClientMove(NativeLink& link) {
  Wnd* w = Get(link.hwnd);
  if (w == nullptr || w->destroyed || w->client == nullptr) return;
  const HWND hwnd = link.hwnd;
  const GeometryRun run(hwnd);
  if (IsTopLevel(*w)) NoteOuterMove(*w, false);
  w = Get(hwnd);
  if (w == nullptr) return;
  POINT p{0, 0};
  if (IsTopLevel(*w)) ClientToScreen(hwnd, &p);
  else MapWindowPoints(hwnd, w->parent, &p, 1);
  SendMessageA(hwnd, WM_MOVE, 0, MAKELPARAM(p.x, p.y));
}

void OnShow(NativeLink& link) {
  Wnd* w = Get(link.hwnd);
  if (w == nullptr || w->destroyed) return;
  w->shownOnce = true;
  // a window that comes onto the screen is invalid as a whole
  InvalidateRect(link.hwnd, nullptr, TRUE);
}

void OnClose(NativeLink& link) {
  Wnd* w = Get(link.hwnd);
  // the close box and the system menu of a disabled top-level window do nothing
  if (w == nullptr || (IsTopLevel(*w) && !w->enabled)) return;
  SendMessageA(link.hwnd, WM_CLOSE, 0, 0);
}

namespace {

// The modal window that blocks a top-level window: a window it owns while it is disabled (the
// platform's modal dialogs), or a modal dialog of Qt's own above it. Null when none blocks it.
QWidget* modalOver(const Wnd& w) {
  if (!w.enabled) {
    for (auto it = w.owned.rbegin(); it != w.owned.rend(); ++it) {
      const Wnd* o = Get(*it);
      if (o == nullptr || o->outer == nullptr || !o->outer->isVisible()) continue;
      if (QWidget* deeper = modalOver(*o)) return deeper;
      if (o->enabled) return o->outer;
    }
  }
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || w.outer == nullptr || modal->window() == w.outer->window()) return nullptr;
  if (modal->windowModality() == Qt::ApplicationModal) return modal;
  // a window-modal dialog blocks the windows it stands over
  const QWindow* blocked = w.outer->window()->windowHandle();
  for (const QWindow* p = modal->windowHandle(); p != nullptr; p = p->transientParent())
    if (p == blocked) return modal;
  return nullptr;
}

}  // namespace

void OnChange(NativeLink& link, QEvent* e) {
  Wnd* w = Get(link.hwnd);
  if (w == nullptr || w->destroyed) return;
  if (e->type() == QEvent::ActivationChange && IsTopLevel(*w)) {
    const bool active = link.widget()->isActiveWindow();
    // a click on a window that a modal window blocks brings the modal window up and gives it the
    // keyboard, as the platform activates a disabled window's modal window in its place
    if (active)
      if (QWidget* modal = modalOver(*w)) {
        modal->raise();
        modal->activateWindow();
        return;
      }
    DeliverActivation(link.hwnd, active);
    if (active) FocusOnActivation(link.hwnd);
  } else if (e->type() == QEvent::WindowStateChange && IsTopLevel(*w)) {
    auto* s = static_cast<QWindowStateChangeEvent*>(e);
    NoteStateChange(*w, s->oldState(), link.widget()->windowState());
  }
}

void OnHover(NativeLink& link, const QPointF& pos) {
  if (Get(link.hwnd) == nullptr) return;
  const QPoint g = link.widget()->mapToGlobal(pos.toPoint());
  NoteCursor(g);
  const LRESULT hit = SendMessageA(link.hwnd, WM_NCHITTEST, 0, MAKELPARAM(g.x(), g.y()));
  if (Get(link.hwnd) == nullptr) return;
  SendMessageA(link.hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(link.hwnd),
               MAKELPARAM(int(hit), WM_MOUSEMOVE));
}

void OnFocusIn(NativeLink& link) { NoteQtFocusIn(link.hwnd); }

namespace {
std::optional<QPoint>& cursorPoint() {
  static std::optional<QPoint> p;
  return p;
}
}  // namespace

void NoteCursor(const QPoint& global) { cursorPoint() = global; }

bool OnToolTip(NativeLink& link, QEvent* e) {
  const HWND h = link.hwnd;
  Wnd* w = Get(h);
  if (w == nullptr || w->toolTip.empty()) {
    QToolTip::hideText();
    e->ignore();
    return true;
  }
  const QPoint global = static_cast<QHelpEvent*>(e)->globalPos();
  NoteCursor(global);
  const std::string text = w->toolTip;
  if (w->parent != nullptr) SendMessageA(w->parent, WM_NOTIFY, WPARAM(w->id), 0);
  if (Get(h) == nullptr) return true;
  QToolTip::showText(global, QString::fromStdString(text), link.widget());
  return true;
}

}  // namespace user::detail

namespace user {

BOOL GetCursorPos(POINT* point) {
  if (point == nullptr || !detail::cursorPoint()) return FALSE;
  point->x = detail::cursorPoint()->x();
  point->y = detail::cursorPoint()->y();
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  // the windows themselves are searched, not the screens: a window may stand beyond the screen
  // the desktop reports (an offscreen desktop is small)
  const QPoint p(point.x, point.y);
  QList<QWidget*> tops = QApplication::topLevelWidgets();
  if (QWidget* active = QApplication::activeWindow()) {
    tops.removeAll(active);
    tops.prepend(active);
  }
  for (QWidget* top : tops) {
    if (!top->isVisible() || !top->geometry().contains(p)) continue;
    QWidget* wd = top->childAt(top->mapFromGlobal(p));
    if (wd == nullptr) wd = top;
    for (; wd != nullptr; wd = wd->parentWidget())
      if (HWND h = WidgetWindow(wd)) return h;
  }
  return nullptr;
}

void SetWindowToolTip(HWND hwnd, const std::string& text) {
  if (detail::Wnd* w = detail::Get(hwnd)) w->toolTip = text;
}

std::string GetWindowToolTip(HWND hwnd) {
  detail::Wnd* w = detail::Get(hwnd);
  return w ? w->toolTip : std::string();
}

}  // namespace user

namespace user::detail {

namespace {

// A disabled top-level window takes no drag of its frame: the window manager is asked to call off
// a drag it runs, which puts the window back, and what the drag changed is undone (by a window
// manager that cannot call it off, at each step). The program's own changes move what it keeps.
// True when the change was the user's.
bool refusedUserChange(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr) return false;
  const QRect now(w.outer->pos(), w.outer->size());
  if (w.enabled || !userChange(w)) {
    w.keptFrame = now;
    return false;
  }
  if (!w.keptFrame.isValid() || now == w.keptFrame) return true;
  // the drag runs until the user lets go; what it brings meanwhile is the user's too
  if (!w.refusedDrag) w.dragPress = currentPress();
  w.refusedDrag = true;
  if (QWindow* win = w.outer->windowHandle(); win != nullptr && desktopButtonDown())
    XCancelDesktopDrag(xcb_window_t(win->winId()));
  const QRect kept = w.keptFrame;
  ProgrammaticChange change(w.handle);
  w.expectedSize = kept.size();
  w.expectedPos = kept.topLeft();
  w.expectingPos = true;
  w.outer->resize(kept.size());
  w.outer->move(kept.topLeft());
  // the desktop may still be dragging the frame: the rectangle is asked for again after the drag
  w.askedInDrag = true;
  armDragEnd(w);
  return true;
}

}  // namespace

void NoteOuterResize(Wnd& w, bool) {
  endDragOfEarlierPress(w);
  const QRect before = w.seenOuter;
  if (w.outer != nullptr) w.seenOuter = OuterRect(w);
  if (StateChanged(w)) return;
  if (refusedUserChange(w)) return;
  if (IsTopLevel(w) && w.expectedSize.isValid() && w.outer && w.outer->size() == w.expectedSize) {
    // the desktop confirming a size the program asked for
    w.expectedSize = QSize();
    return;
  }
  if (!userChange(w)) return;
  dragStep(w, true, before);
}

void NoteOuterMove(Wnd& w, bool) {
  endDragOfEarlierPress(w);
  const QRect before = w.seenOuter;
  // a move that comes with a new size is the moved edge of a border drag: the size's step tells
  // the edge from the rectangle before both
  if (w.outer != nullptr)
    if (const QRect now = OuterRect(w); !before.isValid() || now.size() == before.size()) w.seenOuter = now;
  if (refusedUserChange(w)) return;
  if (IsTopLevel(w) && w.expectingPos && w.outer && w.outer->pos() == w.expectedPos) {
    w.expectingPos = false;
    return;
  }
  if (!userChange(w) || w.sizing) return;
  dragStep(w, false, before);
}

void NoteStateChange(Wnd& w, Qt::WindowStates oldState, Qt::WindowStates newState) {
  if (w.statePutBack) return;
  if (w.programmatic == 0 && FollowDesktopState(w)) return;
  DeliverStateChange(w, oldState, newState);
}

void DeliverStateChange(Wnd& w, Qt::WindowStates oldState, Qt::WindowStates newState) {
  SettleIntoState(w);
  w.knownStates = int(newState);
  const HWND hwnd = w.handle;
  if (newState & Qt::WindowMinimized) {
    w.style |= WS_MINIMIZE;
    w.style &= ~WS_MAXIMIZE;
  } else if (newState & Qt::WindowMaximized) {
    w.style |= WS_MAXIMIZE;
    w.style &= ~WS_MINIMIZE;
  } else {
    w.style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
  }
  if (w.programmatic == 0) {
    // a caption button pressed by the user reaches the program as its system command
    const WPARAM sc = (newState & Qt::WindowMinimized)   ? SC_MINIMIZE
                      : (newState & Qt::WindowMaximized) ? SC_MAXIMIZE
                                                         : SC_RESTORE;
    ProgrammaticChange change(hwnd);
    SendMessageA(hwnd, WM_SYSCOMMAND, sc, 0);
  }
  if ((oldState & Qt::WindowMinimized) && !(newState & Qt::WindowMinimized))
    InvalidateRect(hwnd, nullptr, TRUE);  // back on the screen
  // minimising and restoring change no client size here, yet the window learns its new state as
  // the desktop tells it: SIZE_MINIMIZED with an empty size, then its own size again
  const bool wasMinimized = (oldState & Qt::WindowMinimized) != 0;
  const bool isMinimized = (newState & Qt::WindowMinimized) != 0;
  if (wasMinimized != isMinimized && Get(hwnd) != nullptr) {
    RECT client{};
    GetClientRect(hwnd, &client);
    const WPARAM type = isMinimized ? SIZE_MINIMIZED : (newState & Qt::WindowMaximized) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    SendMessageA(hwnd, WM_SIZE, type, isMinimized ? 0 : MAKELPARAM(client.right, client.bottom));
  }
}

ProgrammaticChange::ProgrammaticChange(HWND hwnd) : hwnd_(hwnd) {
  if (Wnd* w = Get(hwnd_)) ++w->programmatic;
}

ProgrammaticChange::~ProgrammaticChange() {
  if (Wnd* w = Get(hwnd_)) {
    --w->programmatic;
    if (w->programmatic == 0 && IsTopLevel(*w) && w->client) {
      w->expectedPos = w->client->pos();
      w->expectingPos = true;
      if (w->expectedSize.isValid() && w->client->size() == w->expectedSize) w->expectedSize = QSize();
    }
  }
}

QFont QtFont(gdi::HFONT font) {
  auto f = gdi::Lookup<gdi::Font>(font);
  if (!f) f = gdi::Lookup<gdi::Font>(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  if (!f) return QFont();
  auto face = f->face(1.0);
  return face ? face->qfont : QFont();
}

ImageWidget::ImageWidget(QWidget* parent, Qt::WindowFlags flags) : NativeWidget<QWidget>(parent, flags) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAutoFillBackground(false);
  setMouseTracking(true);
  setFocusPolicy(Qt::ClickFocus);
}

namespace {

class ChildFrame : public QMdiSubWindow {
 public:
  ChildFrame(HWND hwnd, QWidget* parent) : QMdiSubWindow(parent), hwnd_(hwnd) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    setOption(QMdiSubWindow::RubberBandResize, false);
    setOption(QMdiSubWindow::RubberBandMove, false);
  }

 protected:
  bool event(QEvent* e) override {
    EventDepth depth;
    return QMdiSubWindow::event(e);
  }
  void closeEvent(QCloseEvent* e) override {
    e->ignore();
    if (Get(hwnd_)) SendMessageA(hwnd_, WM_CLOSE, 0, 0);
  }
  void resizeEvent(QResizeEvent* e) override {
    if (Wnd* w = Get(hwnd_)) NoteOuterResize(*w, e->spontaneous());
    QMdiSubWindow::resizeEvent(e);
  }
  void moveEvent(QMoveEvent* e) override {
    QMdiSubWindow::moveEvent(e);
    if (Wnd* w = Get(hwnd_)) NoteOuterMove(*w, false);
  }

 private:
  HWND hwnd_;
};

}  // namespace

QWidget* MakeChildFrame(Wnd& w, QWidget* parent, QWidget* client) {
  auto* f = new ChildFrame(w.handle, parent);
  f->setWidget(client);
  w.outer = f;
  ApplyChildFrameStyle(w);
  return f;
}

void SyncChildFrame(Wnd& w) {
  if (!HasChildFrame(w) || w.outer->layout() == nullptr) return;
  w.outer->layout()->invalidate();
  w.outer->layout()->activate();
}

void ApplyChildFrameStyle(Wnd& w) {
  auto* f = qobject_cast<QMdiSubWindow*>(w.outer.data());
  if (f == nullptr) return;
  Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint;
  if ((w.style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
  else flags |= Qt::FramelessWindowHint;
  if (w.style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (w.style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
  if (w.style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
  if (f->windowFlags() == flags) return;
  const bool visible = f->isVisible();
  const QRect g = f->geometry();
  ProgrammaticChange change(w.handle);
  f->setWindowFlags(flags);
  f->setGeometry(g);
  if (visible) f->show();
  SyncChildFrame(w);
}

}  // namespace user::detail
