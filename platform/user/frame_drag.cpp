#include "platform/user/frame_drag.h"

#include <QCursor>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <optional>
#include <xcb/xcb.h>

#include "platform/user/desktop.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/message.h"
#include "platform/user/settling.h"
#include "platform/user/window.h"

namespace user::detail {

namespace {

RECT screenRectOf(const Wnd& w) {
  RECT r;
  GetWindowRect(w.handle, &r);
  return r;
}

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

}  // namespace

bool ClientAreas(const Wnd& w, QRect& asked, QRect& shown) {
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
  if (!ClientAreas(w, asked, shown) || asked == shown || asked.isEmpty()) return;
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
  if (!ClientAreas(w, asked, shown)) return false;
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

}  // namespace

void EndDragOfEarlierPress(Wnd& w) {
  if ((!w.inSizeMove && !w.refusedDrag) || XConnection() == nullptr) return;
  const XButtonEvents& b = XButtonsInOrder();
  if (!b.followed || !b.heard || (b.down && b.presses == w.dragPress)) return;
  if (w.quietTimer != nullptr) w.quietTimer->stop();
  w.endedPress = w.dragPress;
  w.refusedDrag = false;
  w.askedAtDragEnd = w.askedInDrag ? w.dragAsked : QRect();
  w.askedInDrag = false;
  EndSizeMove(w.handle);
}

void DragStep(Wnd& w, bool sizing, const QRect& before) {
  const HWND hwnd = w.handle;
  if (!w.inSizeMove) {
    w.askedAtDragEnd = QRect();
    w.dragStepSize = QSize();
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
    still->dragStepSize = QSize(r.right - r.left, r.bottom - r.top);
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

namespace {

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

}  // namespace

bool AskAgainAfterDrag(Wnd& w) {
  if (!w.askedAtDragEnd.isValid()) return false;
  const QRect asked = w.askedAtDragEnd;
  QWindow* win = w.outer != nullptr ? w.outer->windowHandle() : nullptr;
  if (!IsTopLevel(w) || win == nullptr || !w.outer->isVisible() || w.outer->windowState() != Qt::WindowNoState) {
    w.askedAtDragEnd = QRect();
    return false;
  }
  const QRect now = win->geometry();
  // the program's own rectangle, taken: the window manager's last word may follow
  if (now == asked) return false;
  w.askedAtDragEnd = QRect();
  const QRect outer = OuterRect(w);
  if (now.topLeft() != asked.topLeft() || outer.size() != w.dragStepSize || changedWithButtonDown(w)) return false;
  // a report of the past: the server has changed the window again since (another program placed
  // it), and that change stands
  if (QRect read, shown; ClientAreas(w, read, shown) && read != shown) return false;
  const QMargins frame(now.left() - outer.left(), now.top() - outer.top(), outer.right() - now.right(),
                       outer.bottom() - now.bottom());
  const QRect again = asked.marginsAdded(frame);
  SetWindowPos(w.handle, nullptr, again.x(), again.y(), again.width(), again.height(), SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

bool UserChange(Wnd& w) {
  if (w.programmatic > 0 || w.outer == nullptr || !w.outer->isVisible() || !w.shownOnce) return false;
  if (Settling(w) && !pressedSinceSettling(w)) return false;
  if (IsTopLevel(w) && w.outer->windowState() != Qt::WindowNoState) return false;
  if (!IsTopLevel(w) && (w.childMaximized || w.childMinimized)) return false;
  if (!w.inSizeMove && !w.refusedDrag && XConnection() != nullptr && !changedWithButtonDown(w)) return false;
  return true;
}

bool RefusedUserChange(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr) return false;
  const QRect now(w.outer->pos(), w.outer->size());
  if (w.enabled || !UserChange(w)) {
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

}  // namespace user::detail
