// Window geometry: outer and client rectangles, moves and sizes the program makes, and the mapping
// of points between windows and the screen.
#include <QWidget>
#include <algorithm>

#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

using namespace detail;

namespace {

// The frame the desktop last gave a shown window of the program, for windows without and with a
// caption bar.
QMargins& lastFrame(bool caption) {
  static QMargins frames[2];
  return frames[caption ? 1 : 0];
}

bool hasCaption(const Wnd& w) { return (w.style & WS_CAPTION) == WS_CAPTION || (w.style & WS_DLGFRAME) != 0; }

QMargins frameMargins(const Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr || !w.outer->isVisible()) return {};
  const QRect f = w.outer->frameGeometry(), g = w.outer->geometry();
  const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
  if (!m.isNull()) lastFrame(hasCaption(w)) = m;
  return m;
}

// The frame a hidden top-level window will get when it shows: the desktop tells it only then, so
// it is taken to be the frame the desktop gave the last shown window of the same kind (none
// before any such window has shown). A hidden window's outer rectangle is its client rectangle
// with this frame, both in what GetWindowRect reports and in what a move or a size takes:
// otherwise a size computed from a hidden window's outer rectangle (client plus no frame) would
// lose the frame from the client once the window shows (a box sized to its text, shown later,
// would cut its last lines and its right edge).
QMargins hiddenFrame(const Wnd& w) {
  if (!IsTopLevel(w) || w.outer == nullptr || (w.outer->windowFlags() & Qt::FramelessWindowHint)) return {};
  return lastFrame(hasCaption(w));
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
    const QMargins m = w.client->isVisible() ? frameMargins(w) : hiddenFrame(w);
    const QRect cur = o->geometry();
    if (!w.client->isVisible()) {
      // the frame is known only once the window shows: the outer rectangle is kept for then
      // a window only moved keeps its client size (its outer size is not known yet)
      if (!w.hiddenOuter.isValid()) w.hiddenKeepsClient = true;
      QRect outer = w.hiddenOuter.isValid() ? w.hiddenOuter : cur.marginsAdded(m);
      if (move) outer.moveTo(x, y);
      if (size) {
        outer.setSize(QSize(width, height));
        w.hiddenKeepsClient = false;
      }
      w.hiddenOuter = outer;
    } else {
      w.hiddenOuter = QRect();
    }
    const int cx = move ? x + m.left() : cur.x();
    const int cy = move ? y + m.top() : cur.y();
    const int cw = size ? std::max(0, width - m.left() - m.right()) : cur.width();
    const int ch = size ? std::max(0, height - m.top() - m.bottom()) : cur.height();
    if (size) w.expectedSize = QSize(cw, ch);
    if (move && size) o->setGeometry(cx, cy, cw, ch);
    // QWidget::move places a window's frame, as the outer position means: the frame's margins
    // must not be added a second time
    else if (move) o->move(x, y);
    else if (size) o->resize(cw, ch);
    return;
  }
  if (w.childMaximized) w.childMaximized = false;
  if (move && size) o->setGeometry(x, y, width, height);
  else if (move) o->move(x, y);
  else if (size) o->resize(width, height);
  SyncChildFrame(w);
}

}  // namespace

void detail::ApplyHiddenOuter(Wnd& w) {
  if (!w.hiddenOuter.isValid() || !IsTopLevel(w) || w.client == nullptr || !w.client->isVisible()) return;
  if (w.outer->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) return;
  const QRect outer = w.hiddenOuter;
  w.hiddenOuter = QRect();
  const QMargins m = frameMargins(w);
  if (m.isNull()) return;
  const QSize client = w.hiddenKeepsClient ? w.client->size()
                                           : QSize(std::max(0, outer.width() - m.left() - m.right()),
                                                   std::max(0, outer.height() - m.top() - m.bottom()));
  w.hiddenKeepsClient = false;
  w.expectedSize = client;
  w.outer->setGeometry(outer.x() + m.left(), outer.y() + m.top(), client.width(), client.height());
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
  QRect r;
  if (IsTopLevel(*w)) {
    // a shown window's frame is noted for the hidden windows of its kind
    r = w->outer->isVisible() ? w->outer->geometry().marginsAdded(frameMargins(*w))
                              : w->outer->geometry().marginsAdded(hiddenFrame(*w));
  } else {
    const QPoint tl = w->outer->parentWidget()
                          ? w->outer->parentWidget()->mapToGlobal(w->outer->pos())
                          : w->outer->pos();
    r = QRect(tl, w->outer->size());
  }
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
