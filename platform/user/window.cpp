#include "platform/sys/text.h"
#include "platform/user/window.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <map>

#include "platform/gdi/brush.h"
#include "platform/gdi/object.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

namespace {

std::map<HWND, std::shared_ptr<Wnd>>& table() {
  static std::map<HWND, std::shared_ptr<Wnd>> t;
  return t;
}

// Handles are numbers that are never reused, so a stale handle can never name a newer window.
uintptr_t& nextHandle() {
  static uintptr_t n = 0x10000;
  return n;
}

struct ClassTable {
  std::map<std::string, std::unique_ptr<ClassInfo>> byName;  // upper-cased names
};

ClassTable& classes() {
  static ClassTable t;
  return t;
}

void addClass(const std::string& name, Kind kind, WNDPROC proc, UINT style, COLORREF background,
              bool hasBackground, HCURSOR cursor) {
  auto c = std::make_unique<ClassInfo>();
  c->name = name;
  c->kind = kind;
  c->proc = proc;
  c->style = style;
  c->background = background;
  c->hasBackground = hasBackground;
  c->cursor = cursor;
  classes().byName[sys::FoldCase(name)] = std::move(c);
}

}  // namespace

// The native class procedures (controls.cpp).
LRESULT ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusBarProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DialogProc(HWND, UINT, WPARAM, LPARAM);

namespace {

void registerBuiltIns() {
  static bool done = false;
  if (done) return;
  done = true;
  const HCURSOR arrow = LoadStockCursor(IDC_ARROW);
  const HCURSOR ibeam = LoadStockCursor(IDC_IBEAM);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  addClass("BUTTON", Kind::BUTTON, ButtonProc, CS_PARENTDC | CS_DBLCLKS, face, false, arrow);
  addClass("STATIC", Kind::STATIC, StaticProc, CS_PARENTDC, face, false, arrow);
  addClass("EDIT", Kind::EDIT, EditProc, CS_PARENTDC | CS_DBLCLKS, GetSysColor(COLOR_WINDOW),
           false, ibeam);
  addClass("SCROLLBAR", Kind::SCROLLBAR, ScrollBarProc, 0, face, false, arrow);
  addClass("msctls_trackbar32", Kind::TRACKBAR, TrackBarProc, 0, face, false, arrow);
  addClass("msctls_statusbar32", Kind::STATUSBAR, StatusBarProc, 0, face, false, arrow);
  addClass("MDICLIENT", Kind::MDICLIENT, DefWindowProcA, 0, GetSysColor(COLOR_APPWORKSPACE), true,
           arrow);
  addClass("#32770", Kind::DIALOG, DialogProc, CS_DBLCLKS, face, true, arrow);
}

}  // namespace

std::shared_ptr<Wnd> Find(HWND hwnd) {
  auto it = table().find(hwnd);
  return it == table().end() ? nullptr : it->second;
}

Wnd* Get(HWND hwnd) {
  auto it = table().find(hwnd);
  return it == table().end() ? nullptr : it->second.get();
}

HWND NewHandle(std::shared_ptr<Wnd> wnd) {
  HWND h = reinterpret_cast<HWND>(nextHandle());
  nextHandle() += 4;
  wnd->handle = h;
  table()[h] = std::move(wnd);
  return h;
}

void Remove(HWND hwnd) { table().erase(hwnd); }

int Count() { return int(table().size()); }

const ClassInfo* FindClass(const std::string& name) {
  registerBuiltIns();
  auto it = classes().byName.find(sys::FoldCase(name));
  return it == classes().byName.end() ? nullptr : it->second.get();
}

HWND WindowOfWidget(const QWidget* widget) {
  if (widget == nullptr) return nullptr;
  const QVariant v = widget->property("tsmWindow");
  if (!v.isValid()) return nullptr;
  HWND h = reinterpret_cast<HWND>(uintptr_t(v.toULongLong()));
  return Get(h) != nullptr ? h : nullptr;
}

bool HasChildFrame(const Wnd& w) {
  return !IsTopLevel(w) && w.outer != nullptr && w.outer != w.client;
}

bool DrawsOnParent(const Wnd& w) {
  if (IsTopLevel(w) || w.cls == nullptr || (w.cls->style & CS_PARENTDC) == 0) return false;
  if (w.cls->kind == Kind::STATIC) return true;
  // of the button class only the group boxes draw on their parent: a push button paints its face
  // into a picture of its own, which its shape cuts out
  return w.cls->kind == Kind::BUTTON && w.client != nullptr &&
         w.client->property("tsmGroupBox").toBool();
}

COLORREF BackgroundColor(const Wnd& w) {
  if (w.cls != nullptr && w.cls->hasBackground) return w.cls->background;
  if (w.cls != nullptr && w.cls->kind == Kind::PROGRAM) return GetSysColor(COLOR_WINDOW);
  return GetSysColor(COLOR_BTNFACE);
}

std::shared_ptr<gdi::Bitmap> Image(Wnd& w) {
  const int width = w.client ? std::max(1, w.client->width()) : 1;
  const int height = w.client ? std::max(1, w.client->height()) : 1;
  if (!w.image || w.image->width != width || w.image->height != height)
    ResizeImage(w, width, height);
  return w.image;
}

void ResizeImage(Wnd& w, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (w.image && w.image->width == width && w.image->height == height) return;
  auto img = std::make_shared<gdi::Bitmap>(width, height, gdi::WORD(32));
  std::fill(img->pixels.begin(), img->pixels.end(), gdi::SwapRB(BackgroundColor(w)));
  if (w.image) {
    const int cw = std::min(width, w.image->width), ch = std::min(height, w.image->height);
    for (int y = 0; y < ch; ++y)
      std::copy_n(w.image->pixels.begin() + std::ptrdiff_t(y) * w.image->width, cw,
                  img->pixels.begin() + std::ptrdiff_t(y) * width);
  }
  w.image = std::move(img);
}

}  // namespace detail

using namespace detail;

BOOL RegisterClassA(const WNDCLASSA* cls) {
  if (cls == nullptr || cls->lpszClassName == nullptr || cls->lpfnWndProc == nullptr) return FALSE;
  if (FindClass(cls->lpszClassName) != nullptr) return FALSE;
  COLORREF bg = 0;
  bool hasBg = false;
  if (auto b = gdi::Lookup<gdi::Brush>(cls->hbrBackground)) {
    bg = b->color;
    hasBg = b->style != gdi::BS_NULL;
  }
  addClass(cls->lpszClassName, Kind::PROGRAM, cls->lpfnWndProc, cls->style, bg, hasBg,
           cls->hCursor ? cls->hCursor : LoadStockCursor(IDC_ARROW));
  return TRUE;
}

BOOL GetClassInfoA(const char* className, WNDCLASSA* out) {
  const ClassInfo* c = className ? FindClass(className) : nullptr;
  if (c == nullptr || out == nullptr) return FALSE;
  out->style = c->style;
  out->lpfnWndProc = c->proc;
  out->hCursor = c->cursor;
  out->hbrBackground = nullptr;
  out->lpszClassName = c->name.c_str();
  return TRUE;
}

namespace {

QWidget* topWidgetOf(HWND owner) {
  Wnd* o = Get(owner);
  if (o == nullptr) return nullptr;
  HWND top = GetTopLevel(owner);
  Wnd* t = Get(top);
  return t ? t->client.data() : nullptr;
}

// Window flags of a top-level window from its style.
Qt::WindowFlags topLevelFlags(DWORD style, DWORD exStyle) {
  Qt::WindowFlags f = Qt::Window | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME)) f |= Qt::WindowTitleHint;
  else if ((style & WS_CAPTION) == 0) f |= Qt::FramelessWindowHint;
  if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  if (exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  if (exStyle & WS_EX_TOOLWINDOW) f |= Qt::Tool;
  return f;
}

void destroyTree(HWND hwnd, bool deleteWidget) {
  std::shared_ptr<Wnd> keep = Find(hwnd);
  if (!keep || keep->destroyed) return;
  Wnd& w = *keep;
  w.destroyed = true;
  for (HWND o : std::vector<HWND>(w.owned)) DestroyWindow(o);
  ForgetFocus(hwnd);
  if (GetCapture() == hwnd) ReleaseCapture();
  SendMessageA(hwnd, WM_DESTROY, 0, 0);
  for (HWND c : std::vector<HWND>(w.children)) destroyTree(c, false);
  KillWindowTimers(hwnd);
  if (w.shape != nullptr) {
    gdi::DeleteObject(w.shape);
    w.shape = nullptr;
  }
  if (w.ownedFont != nullptr) {
    gdi::DeleteObject(w.ownedFont);
    w.ownedFont = nullptr;
  }
  if (Wnd* p = Get(w.parent)) {
    auto& list = IsTopLevel(w) ? p->owned : p->children;
    list.erase(std::remove(list.begin(), list.end(), hwnd), list.end());
  }
  if (deleteWidget && w.outer != nullptr) {
    w.outer->hide();
    DeleteWidgetLater(w.outer);
  }
  if (w.quietTimer != nullptr) {
    w.quietTimer->stop();  // it belongs to the outer widget and goes with it
    w.quietTimer = nullptr;
  }
  w.object = nullptr;
  w.native = nullptr;
  Remove(hwnd);
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, const char* className, const char* text, DWORD style, int x,
                     int y, int width, int height, HWND parent, int id, void* param) {
  EnsureApplication();
  if (!IsGuiThread()) return nullptr;
  const ClassInfo* cls = className ? FindClass(className) : nullptr;
  if (cls == nullptr) return nullptr;
  const bool child = (style & WS_CHILD) != 0;
  Wnd* p = Get(parent);
  if (child && (p == nullptr || p->destroyed)) return nullptr;

  auto w = std::make_shared<Wnd>();
  w->cls = cls;
  w->style = style & ~WS_VISIBLE;
  w->exStyle = exStyle;
  w->parent = p ? parent : nullptr;
  w->id = id;
  w->text = text ? text : "";
  w->proc = cls->proc;
  const HWND hwnd = NewHandle(w);

  QWidget* parentWidget = child ? p->client.data() : topWidgetOf(parent);
  const Qt::WindowFlags flags = child ? Qt::WindowFlags() : topLevelFlags(style, exStyle);
  if (cls->kind == Kind::PROGRAM || cls->kind == Kind::DIALOG || cls->kind == Kind::MDICLIENT) {
    auto* iw = new ImageWidget(child ? nullptr : parentWidget, flags);
    iw->hwnd = hwnd;
    w->client = iw;
    w->native = iw;
    if (child && (style & WS_CAPTION) == WS_CAPTION)
      w->outer = MakeChildFrame(*w, parentWidget, iw);
    else if (child)
      iw->setParent(parentWidget);
  } else {
    NativeLink* link = MakeControlWidget(*w, parentWidget);
    link->hwnd = hwnd;
    w->client = link->widget();
    w->native = link;
  }
  if (w->outer == nullptr) w->outer = w->client;
  // a child widget would come onto the screen with its parent; a child window shows only when
  // the program shows it (WS_VISIBLE or ShowWindow)
  if (child) w->outer->hide();
  const QVariant tag(qulonglong(reinterpret_cast<uintptr_t>(hwnd)));
  w->client->setProperty("tsmWindow", tag);
  w->outer->setProperty("tsmWindow", tag);
  if (!child) w->client->setWindowTitle(QString::fromStdString(w->text));
  if (HasChildFrame(*w)) w->outer->setWindowTitle(QString::fromStdString(w->text));

  if (child) {
    p->children.push_back(hwnd);
  } else if (p != nullptr) {
    p->owned.push_back(hwnd);
  }

  // the outer rectangle; a top-level window's default lies in the middle of the screen
  if (!child) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    if (width == CW_USEDEFAULT) width = std::min(640, screen.width());
    if (height == CW_USEDEFAULT) height = std::min(480, screen.height());
    if (x == CW_USEDEFAULT) x = screen.x() + (screen.width() - width) / 2;
    if (y == CW_USEDEFAULT) y = screen.y() + (screen.height() - height) / 2;
  } else {
    if (x == CW_USEDEFAULT) x = 0;
    if (y == CW_USEDEFAULT) y = 0;
    if (width == CW_USEDEFAULT) width = 100;
    if (height == CW_USEDEFAULT) height = 100;
  }
  {
    ProgrammaticChange change(hwnd);
    if (!child) w->expectedSize = QSize(std::max(0, width), std::max(0, height));
    w->outer->setGeometry(x, y, std::max(0, width), std::max(0, height));
    SyncChildFrame(*w);
  }
  ApplyCursor(*w);
  if (w->native) w->native->applyStyle();
  if (w->font == nullptr && cls->kind != Kind::PROGRAM) {
    w->font = static_cast<gdi::HFONT>(gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
    if (w->native) w->native->applyFont(QtFont(w->font));
  }
  if (w->native) w->native->applyText(w->text);

  if (SendMessageA(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(param)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  if (style & WS_DISABLED) {
    w->enabled = false;
    w->outer->setEnabled(false);
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  if (!IsGuiThread()) return FALSE;
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->destroyed) return FALSE;
  EventDepth depth;
  destroyTree(hwnd, true);
  return TRUE;
}

BOOL IsWindow(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w != nullptr && !w->destroyed;
}

HWND GetParent(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? w->parent : nullptr;
}

HWND GetWindow(HWND hwnd, UINT cmd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return nullptr;
  switch (cmd) {
    case GW_CHILD: return w->children.empty() ? nullptr : w->children.front();
    case GW_OWNER: return IsTopLevel(*w) ? w->parent : nullptr;
    case GW_HWNDNEXT:
    case GW_HWNDPREV:
    case GW_HWNDFIRST:
    case GW_HWNDLAST: {
      Wnd* p = Get(w->parent);
      if (p == nullptr) return nullptr;
      const auto& list = IsTopLevel(*w) ? p->owned : p->children;
      auto it = std::find(list.begin(), list.end(), hwnd);
      if (it == list.end()) return nullptr;
      if (cmd == GW_HWNDFIRST) return list.front();
      if (cmd == GW_HWNDLAST) return list.back();
      if (cmd == GW_HWNDNEXT) return (it + 1) == list.end() ? nullptr : *(it + 1);
      return it == list.begin() ? nullptr : *(it - 1);
    }
    default: return nullptr;
  }
}

HWND GetDlgItem(HWND parent, int id) {
  Wnd* p = Get(parent);
  if (p == nullptr) return nullptr;
  for (HWND c : p->children)
    if (Wnd* w = Get(c); w && w->id == id) return c;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return w ? w->id : 0;
}

HWND GetTopLevel(HWND hwnd) {
  Wnd* w = Get(hwnd);
  while (w != nullptr && !IsTopLevel(*w)) {
    hwnd = w->parent;
    w = Get(hwnd);
  }
  return w ? hwnd : nullptr;
}

BOOL ShowWindow(HWND hwnd, int cmd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  ProgrammaticChange change(hwnd);
  QWidget* o = w->outer;
  const bool top = IsTopLevel(*w);
  switch (cmd) {
    case SW_HIDE:
      w->style &= ~WS_VISIBLE;
      o->hide();
      if (was) SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
      return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      w->style |= WS_VISIBLE | WS_MINIMIZE;
      w->style &= ~WS_MAXIMIZE;
      if (top) {
        o->showMinimized();
      } else {
        w->childMinimized = true;
        o->show();
      }
      break;
    case SW_MAXIMIZE:
      w->style |= WS_VISIBLE | WS_MAXIMIZE;
      w->style &= ~WS_MINIMIZE;
      if (top) {
        o->showMaximized();
      } else if (!w->childMaximized) {
        w->normalGeometry = o->geometry();
        w->childMaximized = true;
        if (QWidget* pw = o->parentWidget()) o->setGeometry(pw->rect());
        SyncChildFrame(*w);
        o->show();
      }
      break;
    case SW_RESTORE:
    case SW_SHOWNORMAL:
      w->style |= WS_VISIBLE;
      w->style &= ~(WS_MAXIMIZE | WS_MINIMIZE);
      if (top) {
        if (o->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) o->showNormal();
        else o->show();
      } else {
        if (w->childMaximized) o->setGeometry(w->normalGeometry);
        SyncChildFrame(*w);
        w->childMaximized = false;
        w->childMinimized = false;
        o->show();
      }
      break;
    default:  // SW_SHOW, SW_SHOWNA, SW_SHOWNOACTIVATE, SW_SHOWDEFAULT
      w->style |= WS_VISIBLE;
      o->show();
      // the offscreen desktop of tests keeps no stacking order
      if (top && cmd == SW_SHOW && QGuiApplication::platformName() != "offscreen") o->raise();
      break;
  }
  if (!was) SendMessageA(hwnd, WM_SHOWWINDOW, TRUE, 0);
  return was;
}

BOOL IsWindowVisible(HWND hwnd) {
  Wnd* w = Get(hwnd);
  while (w != nullptr) {
    if ((w->style & WS_VISIBLE) == 0) return FALSE;
    if (IsTopLevel(*w)) return TRUE;
    w = Get(w->parent);
  }
  return FALSE;
}

BOOL IsIconic(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  if (!IsTopLevel(*w)) return w->childMinimized ? TRUE : FALSE;
  return (w->outer->windowState() & Qt::WindowMinimized) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND hwnd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  if (!IsTopLevel(*w)) return w->childMaximized ? TRUE : FALSE;
  return (w->outer->windowState() & Qt::WindowMaximized) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return FALSE;
  const BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  const bool on = enable != FALSE;
  if (w->enabled == on) return wasDisabled;
  w->enabled = on;
  if (on) w->style &= ~WS_DISABLED; else w->style |= WS_DISABLED;
  if (w->outer) w->outer->setEnabled(on);
  if (!on && FocusWindow() == hwnd) SetFocus(nullptr);
  SendMessageA(hwnd, WM_ENABLE, on ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return (w != nullptr && w->enabled) ? TRUE : FALSE;
}

namespace {

QMargins frameMargins(const Wnd& w) {
  if (!IsTopLevel(w) || w.client == nullptr || !w.client->isVisible()) return {};
  const QRect f = w.client->frameGeometry(), g = w.client->geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                  f.bottom() - g.bottom());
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
    const QMargins m = frameMargins(w);
    const QRect cur = o->geometry();
    const int cx = move ? x + m.left() : cur.x();
    const int cy = move ? y + m.top() : cur.y();
    const int cw = size ? std::max(0, width - m.left() - m.right()) : cur.width();
    const int ch = size ? std::max(0, height - m.top() - m.bottom()) : cur.height();
    if (size) w.expectedSize = QSize(cw, ch);
    if (move && size) o->setGeometry(cx, cy, cw, ch);
    else if (move) o->move(cx, cy);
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
    r = w->outer->isVisible() ? w->outer->frameGeometry() : w->outer->geometry();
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

LONG_PTR GetWindowLongA(HWND hwnd, int index) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: {
      DWORD s = w->style;
      if (IsIconic(hwnd)) s |= WS_MINIMIZE;
      if (IsZoomed(hwnd)) s |= WS_MAXIMIZE;
      return LONG_PTR(s);
    }
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_ID: return w->id;
    case GWL_USERDATA: return w->userData;
    case GWL_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent);
    default: return 0;
  }
}

namespace {

void applyTopLevelStyle(Wnd& w) {
  QWidget* o = w.outer;
  const Qt::WindowFlags f = topLevelFlags(w.style, w.exStyle);
  if (o->windowFlags() == f) return;
  // changing the flags of a shown window takes it off the screen; show it again where it was
  const bool visible = o->isVisible();
  const QRect g = o->geometry();
  const Qt::WindowStates st = o->windowState();
  ProgrammaticChange change(w.handle);
  o->setWindowFlags(f);
  if (visible) {
    o->setGeometry(g);
    o->setWindowState(st);
    o->show();
  }
}

}  // namespace

LONG_PTR SetWindowLongA(HWND hwnd, int index, LONG_PTR value) {
  Wnd* w = Get(hwnd);
  if (w == nullptr) return 0;
  switch (index) {
    case GWL_STYLE: {
      const DWORD old = w->style;
      const DWORD now = DWORD(value);
      w->style = (now & ~(WS_VISIBLE | WS_DISABLED)) | (old & (WS_VISIBLE | WS_DISABLED));
      if (IsTopLevel(*w)) applyTopLevelStyle(*w);
      else if (HasChildFrame(*w)) ApplyChildFrameStyle(*w);
      if (w->native) w->native->applyStyle();
      if ((now ^ old) & WS_DISABLED) EnableWindow(hwnd, (now & WS_DISABLED) ? FALSE : TRUE);
      if ((now ^ old) & WS_VISIBLE) ShowWindow(hwnd, (now & WS_VISIBLE) ? SW_SHOWNA : SW_HIDE);
      return LONG_PTR(old);
    }
    case GWL_EXSTYLE: {
      const DWORD old = w->exStyle;
      w->exStyle = DWORD(value);
      if (IsTopLevel(*w)) applyTopLevelStyle(*w);
      if (w->native) w->native->applyStyle();
      return LONG_PTR(old);
    }
    case GWL_WNDPROC: {
      WNDPROC old = w->proc;
      if (value != 0) w->proc = reinterpret_cast<WNDPROC>(value);
      return reinterpret_cast<LONG_PTR>(old);
    }
    case GWL_ID: {
      const int old = w->id;
      w->id = int(value);
      return old;
    }
    case GWL_USERDATA: {
      const LONG_PTR old = w->userData;
      w->userData = value;
      return old;
    }
    default: return 0;
  }
}

uintptr_t GetClassLongA(HWND hwnd, int index) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  switch (index) {
    case GCL_WNDPROC: return reinterpret_cast<uintptr_t>(w->cls->proc);
    case GCL_HCURSOR: return reinterpret_cast<uintptr_t>(w->cls->cursor);
    case GCL_STYLE: return w->cls->style;
    case GCL_HBRBACKGROUND:
      return w->cls->hasBackground ? reinterpret_cast<uintptr_t>(GetSysColorBrush(COLOR_BTNFACE))
                                   : 0;
    default: return 0;
  }
}

uintptr_t SetClassLongA(HWND hwnd, int index, uintptr_t value) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->cls == nullptr) return 0;
  // a class is shared by every window of it: a change reaches them all
  ClassInfo* c = const_cast<ClassInfo*>(w->cls);
  switch (index) {
    case GCL_HCURSOR: {
      const uintptr_t old = reinterpret_cast<uintptr_t>(c->cursor);
      c->cursor = reinterpret_cast<HCURSOR>(value);
      for (auto& [h, other] : table())
        if (other->cls == c) ApplyCursor(*other);
      return old;
    }
    case GCL_WNDPROC: {
      const uintptr_t old = reinterpret_cast<uintptr_t>(c->proc);
      if (value != 0) c->proc = reinterpret_cast<WNDPROC>(value);
      return old;
    }
    case GCL_STYLE: {
      const uintptr_t old = c->style;
      c->style = UINT(value);
      return old;
    }
    default: return 0;
  }
}

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || buffer == nullptr || size <= 0 || w->cls == nullptr) return 0;
  const int n = std::min<int>(size - 1, int(w->cls->name.size()));
  std::memcpy(buffer, w->cls->name.data(), std::size_t(n));
  buffer[n] = '\0';
  return n;
}

std::string GetClassName(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return (w && w->cls) ? w->cls->name : std::string();
}

BOOL SetWindowTextA(HWND hwnd, const char* text) {
  if (!IsWindow(hwnd)) return FALSE;
  return SendMessageA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) != 0;
}

int GetWindowTextA(HWND hwnd, char* buffer, int size) {
  if (!IsWindow(hwnd) || buffer == nullptr || size <= 0) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXT, WPARAM(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return int(SendMessageA(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

std::string GetWindowText(HWND hwnd) {
  const int n = GetWindowTextLengthA(hwnd);
  if (n <= 0) return {};
  std::string s(std::size_t(n) + 1, '\0');
  const int got = GetWindowTextA(hwnd, s.data(), n + 1);
  s.resize(std::size_t(std::max(0, got)));
  return s;
}

void SetWindowObject(HWND hwnd, void* object) {
  if (Wnd* w = Get(hwnd)) w->object = object;
}

void* GetWindowObject(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return (w && !w->destroyed) ? w->object : nullptr;
}

int CountWindows() { return Count(); }

}  // namespace user
