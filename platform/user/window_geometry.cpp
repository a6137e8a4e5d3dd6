// Window geometry: outer and client rectangles, moves and sizes the program makes, and the mapping
// of points between windows and the screen.
#include <QCoreApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/user/desktop_x11.h"
#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

using namespace detail;

namespace {

// The client rectangle of a top-level window on the screen. While the window shows, the native
// window's: the desktop reports a new position and size together, and Qt tells the widget the
// size before the position, so a drag of the top border would read the old top with the new
// height.
QRect clientRectOf(const Wnd& w) {
  QWidget* o = w.outer;
  if (o->isVisible())
    if (QWindow* win = o->windowHandle()) return win->geometry();
  return o->geometry();
}

bool captioned(const Wnd& w) { return (w.style & WS_CAPTION) == WS_CAPTION; }

// The frame the desktop drew around the last captioned window it framed. A captioned window placed
// before it first shows is given the same, so that it comes up where it was placed instead of
// moving once the desktop has framed it.
QMargins& captionedFrame() {
  static QMargins frame;
  return frame;
}

// The frame the desktop draws around a top-level window: as it stands while the window shows
// framed, as it stood the last time otherwise, and before the window was ever framed, as the
// desktop frames its like.
QMargins desktopFrameOf(const Wnd& w) {
  if (w.frameSettled && w.outer->isVisible())
    if (QWindow* win = w.outer->windowHandle()) return win->frameMargins();
  if (w.frameKnown || !captioned(w)) return w.frame;
  return captionedFrame();
}

QSize clientSizeIn(QSize outer, const QMargins& m) {
  return QSize(std::max(0, outer.width() - m.left() - m.right()),
               std::max(0, outer.height() - m.top() - m.bottom()));
}

void setOuterGeometryNow(Wnd& w, int x, int y, int width, int height, bool move, bool size);

void setOuterGeometry(Wnd& w, int x, int y, int width, int height, bool move, bool size) {
  const QSize oldSize = w.client ? w.client->size() : QSize();
  const QPoint oldPos = w.outer ? w.outer->pos() : QPoint();
  const HWND hwnd = w.handle;
  setOuterGeometryNow(w, x, y, width, height, move, size);
  if (Wnd* still = Get(hwnd)) DeliverHiddenGeometry(*still, oldSize, oldPos);
}

void setOuterGeometryNow(Wnd& w, int x, int y, int width, int height, bool move, bool size) {
  QWidget* o = w.outer;
  width = std::max(0, width);
  height = std::max(0, height);
  if (IsTopLevel(w)) {
    QRect outer = OuterRect(w);
    if (move) outer.moveTo(x, y);
    if (size) outer.setSize(QSize(width, height));
    if (w.frameSettled) {
      w.pendingOuter = QRect();
    } else {
      // the frame is known only once the window is on the screen: the outer rectangle is kept
      // for then; a window only moved keeps its client size (its outer size is not known yet)
      w.pendingKeepsClient = !size && (!w.pendingOuter.isValid() || w.pendingKeepsClient);
      w.pendingOuter = outer;
    }
    const QMargins m = desktopFrameOf(w);
    QRect client = clientRectOf(w);
    if (move) client.moveTo(outer.x() + m.left(), outer.y() + m.top());
    if (size) client.setSize(clientSizeIn(outer.size(), m));
    if (size) w.expectedSize = client.size();
    // the desktop may drag the frame back after this: the end of the drag asks for it again
    if (w.inSizeMove) {
      w.askedInDrag = true;
      w.dragAsked = client;
    }
    o->setGeometry(client);
    return;
  }
  if (w.childMaximized) w.childMaximized = false;
  if (move && size) o->setGeometry(x, y, width, height);
  else if (move) o->move(x, y);
  else if (size) o->resize(width, height);
  SyncChildFrame(w);
}

// Settles the frame of a top-level window when the desktop has put it on the screen.
class FrameWatch : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Expose) {
      const HWND hwnd = reinterpret_cast<HWND>(uintptr_t(watched->property("tsmWindow").toULongLong()));
      // after Qt has handled the exposure: the window is exposed then
      QTimer::singleShot(0, this, [hwnd]() {
        if (Wnd* w = Get(hwnd); w != nullptr && !w->destroyed) SettleFrame(*w);
      });
    }
    return false;
  }
};

}  // namespace

QRect detail::OuterRect(const Wnd& w) {
  if (!IsTopLevel(w)) {
    const QPoint tl = w.outer->parentWidget() ? w.outer->parentWidget()->mapToGlobal(w.outer->pos())
                                              : w.outer->pos();
    return QRect(tl, w.outer->size());
  }
  QRect r = clientRectOf(w).marginsAdded(desktopFrameOf(w));
  if (w.pendingOuter.isValid()) {
    r.moveTo(w.pendingOuter.topLeft());
    if (!w.pendingKeepsClient) r.setSize(w.pendingOuter.size());
  } else if (w.inSizeMove && w.sizing && w.dragStart.isValid() && (w.dragSides & (DRAG_LEFT | DRAG_TOP)) != 0 &&
             clientRectOf(w) != w.dragAsked) {
    const QRect& s = w.dragStart;
    if (w.dragSides & DRAG_LEFT) r.moveLeft(s.left() + s.width() - r.width());
    if (w.dragSides & DRAG_TOP) r.moveTop(s.top() + s.height() - r.height());
  }
  return r;
}

QRect detail::OuterRectAtPress(const Wnd& w, unsigned long press, const QRect& otherwise) {
  QRect client;
  if (!IsTopLevel(w) || w.outer == nullptr || !XGeometryAtPress(w.outer->windowHandle(), press, client))
    return otherwise;
  return client.marginsAdded(desktopFrameOf(w));
}

void detail::WatchFrame(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr) return;
  QWindow* win = w.outer->windowHandle();
  if (win == nullptr) return;
  if (!win->property("tsmWindow").isValid()) {
    static FrameWatch* watch = new FrameWatch(QCoreApplication::instance());
    win->setProperty("tsmWindow", qulonglong(reinterpret_cast<uintptr_t>(w.handle)));
    win->installEventFilter(watch);
  }
  SettleFrame(w);
}

void detail::AskFrameBeforeShow(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr || w.outer->isVisible() || w.frameKnown || !captioned(w) ||
      !captionedFrame().isNull())
    return;
  QMargins frame;
  if (!AskDesktopFrame(*w.outer, frame) || frame.isNull()) return;
  captionedFrame() = frame;
  // the rectangle the program asked for, now with the frame it will get: the window maps at its
  // size, and its first picture is of that size
  if (!w.pendingOuter.isValid()) return;
  const QRect outer = w.pendingOuter;
  setOuterGeometry(w, outer.x(), outer.y(), outer.width(), outer.height(), true, !w.pendingKeepsClient);
}

void detail::SettleFrame(Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr || !w.outer->isVisible()) return;
  QWindow* win = w.outer->windowHandle();
  if (win == nullptr) return;
  // a window manager frames the window before it maps it: its frame is known once the window is
  // exposed (or at once, where the desktop knows it beforehand)
  const QMargins frame = win->frameMargins();
  if (!win->isExposed() && frame.isNull()) return;
  w.frame = frame;
  w.frameSettled = true;
  w.frameKnown = true;
  if (captioned(w) && !frame.isNull()) captionedFrame() = frame;
  w.seenOuter = OuterRect(w);
  if (!w.pendingOuter.isValid() || w.outer->windowState() != Qt::WindowNoState) return;
  const QRect outer = w.pendingOuter;
  const bool keepsClient = w.pendingKeepsClient;
  w.pendingOuter = QRect();
  w.pendingKeepsClient = false;
  const QRect now = clientRectOf(w);
  QRect client(outer.topLeft() + QPoint(w.frame.left(), w.frame.top()),
               keepsClient ? now.size() : clientSizeIn(outer.size(), w.frame));
  if (client == now) return;
  ProgrammaticChange change(w.handle);
  w.expectedSize = client.size();
  w.outer->setGeometry(client);
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  ProgrammaticChange change(hwnd);
  setOuterGeometry(*w, x, y, width, height, true, true);
  if (repaint) InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  ProgrammaticChange change(hwnd);
  const bool move = (flags & SWP_NOMOVE) == 0, size = (flags & SWP_NOSIZE) == 0;
  if (move || size) setOuterGeometry(*w, x, y, cx, cy, move, size);
  if ((flags & SWP_NOZORDER) == 0) {
    if (after == HWND_BOTTOM) {
      w->outer->lower();
    } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
      w->outer->raise();
    } else if (Wnd* a = Get(after); a && a->outer) {
      w->outer->stackUnder(a->outer);
    }
  }
  if (flags & SWP_SHOWWINDOW) ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
  if (flags & SWP_HIDEWINDOW) ShowWindow(hwnd, SW_HIDE);
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || rect == nullptr || w->outer == nullptr) return FALSE;
  const QRect r = OuterRect(*w);
  *rect = RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || rect == nullptr || w->client == nullptr) return FALSE;
  *rect = RECT{0, 0, w->client->width(), w->client->height()};
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count) {
  Wnd* f = Get(from);
  Wnd* t = Get(to);
  if ((from != nullptr && (f == nullptr || !f->client)) || (to != nullptr && (t == nullptr || !t->client)))
    return 0;
  const QPoint originFrom = f ? f->client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  const QPoint originTo = t ? t->client->mapToGlobal(QPoint(0, 0)) : QPoint(0, 0);
  const QPoint d = originFrom - originTo;
  for (UINT i = 0; i < count; ++i) {
    points[i].x += d.x();
    points[i].y += d.y();
  }
  return int(uint32_t(uint16_t(d.x())) | (uint32_t(uint16_t(d.y())) << 16));
}

BOOL ClientToScreen(HWND hwnd, POINT* point) {
  return (point && MapWindowPoints(hwnd, nullptr, point, 1) != 0) || (point && IsWindow(hwnd));
}

BOOL ScreenToClient(HWND hwnd, POINT* point) {
  return (point && MapWindowPoints(nullptr, hwnd, point, 1) != 0) || (point && IsWindow(hwnd));
}

SIZE GetFrameExtra(HWND hwnd) {
  RECT wr, cr;
  if (!GetWindowRect(hwnd, &wr) || !GetClientRect(hwnd, &cr)) return SIZE{};
  return SIZE{(wr.right - wr.left) - cr.right, (wr.bottom - wr.top) - cr.bottom};
}

}  // namespace user
