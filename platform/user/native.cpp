#include "platform/user/native.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>
#include <map>
#include <optional>
#include <QLayout>
#include <QMdiSubWindow>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <vector>

#include "platform/gdi/font.h"
#include "platform/gdi/font_face.h"
#include "platform/user/desktop_state.h"
#include "platform/user/frame_drag.h"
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

// Whether the X server has the top-level window at the window's size as Qt has read it last
// (true where the program is not on X). Qt tells a size with the size of the report it read, but
// sizes the window by the newest report it has read; and the server may have changed the window
// again since, in a report still on its way to the program (a busy program hears reports late).
bool desktopHasSize(const Wnd& w) {
  QRect asked, shown;
  if (w.outer == nullptr || !ClientAreas(w, asked, shown)) return true;
  return shown.size() == asked.size();
}

void answerSize(Wnd& w, QSize size) {
  w.sizeAnswerDue = false;
  const HWND hwnd = w.handle;
  const WPARAM type = IsIconic(hwnd) ? SIZE_MINIMIZED : IsZoomed(hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED;
  SendMessageA(hwnd, WM_SIZE, type, MAKELPARAM(size.width(), size.height()));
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

void NoteOuterResize(Wnd& w, bool) {
  EndDragOfEarlierPress(w);
  const QRect before = w.seenOuter;
  if (w.outer != nullptr) w.seenOuter = OuterRect(w);
  if (AskAgainAfterDrag(w)) return;
  if (StateChanged(w)) return;
  if (RefusedUserChange(w)) return;
  if (IsTopLevel(w) && w.expectedSize.isValid() && w.outer && w.outer->size() == w.expectedSize) {
    // the desktop confirming a size the program asked for
    w.expectedSize = QSize();
    return;
  }
  if (!UserChange(w)) return;
  DragStep(w, true, before);
}

void NoteOuterMove(Wnd& w, bool) {
  EndDragOfEarlierPress(w);
  const QRect before = w.seenOuter;
  // a move that comes with a new size is the moved edge of a border drag: the size's step tells
  // the edge from the rectangle before both
  if (w.outer != nullptr)
    if (const QRect now = OuterRect(w); !before.isValid() || now.size() == before.size()) w.seenOuter = now;
  if (AskAgainAfterDrag(w)) return;
  if (RefusedUserChange(w)) return;
  if (IsTopLevel(w) && w.expectingPos && w.outer && w.outer->pos() == w.expectedPos) {
    w.expectingPos = false;
    return;
  }
  if (!UserChange(w) || w.sizing) return;
  DragStep(w, false, before);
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
