// Windows: creation and destruction, the parent/child tree, showing, enabling, and the picture
// each window keeps of its client area.
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <algorithm>

#include "platform/gdi/object.h"
#include "platform/user/desktop_state.h"
#include "platform/user/desktop_x11.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/native.h"
#include "platform/user/paint.h"
#include "platform/user/system.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

namespace detail {

bool HasChildFrame(const Wnd& w) {
  return !IsTopLevel(w) && w.outer != nullptr && w.outer != w.client;
}

void ApplyTabStop(Wnd& w) {
  if (w.client == nullptr || IsTopLevel(w)) return;
  const Kind k = w.cls->kind;
  if (k == Kind::PROGRAM || k == Kind::DIALOG || k == Kind::MDICLIENT) return;
  const Qt::FocusPolicy p = w.client->focusPolicy();
  if (p == Qt::NoFocus) return;
  const int tab = (w.style & WS_TABSTOP) ? Qt::TabFocus : 0;
  w.client->setFocusPolicy(Qt::FocusPolicy((p & ~Qt::TabFocus) | tab | Qt::ClickFocus));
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

Qt::WindowFlags TopLevelFlags(DWORD style, DWORD exStyle, bool owned) {
  // An owned window stands above its owner: the desktop keeps a window above the one it is
  // transient for, and Qt tells the desktop the transient owner only of dialog-type windows.
  Qt::WindowFlags f = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_DLGFRAME)) f |= Qt::WindowTitleHint;
  else if ((style & WS_CAPTION) == 0) f |= Qt::FramelessWindowHint;
  if (style & WS_SYSMENU) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & WS_MINIMIZEBOX) f |= Qt::WindowMinimizeButtonHint;
  if (style & WS_MAXIMIZEBOX) f |= Qt::WindowMaximizeButtonHint;
  if (exStyle & WS_EX_TOPMOST) f |= Qt::WindowStaysOnTopHint;
  if (exStyle & WS_EX_TOOLWINDOW) f |= Qt::Tool;
  return f;
}

}  // namespace detail

using namespace detail;

namespace {

QWidget* topWidgetOf(HWND owner) {
  Wnd* o = Get(owner);
  if (o == nullptr) return nullptr;
  HWND top = GetTopLevel(owner);
  Wnd* t = Get(top);
  return t ? t->client.data() : nullptr;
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
  const Qt::WindowFlags flags = child ? Qt::WindowFlags() : TopLevelFlags(style, exStyle, p != nullptr);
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
  ApplyTabStop(*w);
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
  // the window goes as a hidden one: the focus it holds goes to its parent first
  FocusLeaves(*w, IsTopLevel(*w) ? nullptr : w->parent);
  if ((w = Get(hwnd)) == nullptr || w->destroyed) return FALSE;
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

namespace {
bool isMdiChild(const Wnd& w) {
  const Wnd* parent = Get(w.parent);
  return parent != nullptr && parent->cls != nullptr && parent->cls->kind == Kind::MDICLIENT;
}
}  // namespace

BOOL ShowWindow(HWND hwnd, int cmd) {
  Wnd* w = Get(hwnd);
  if (w == nullptr || w->outer == nullptr) return FALSE;
  const BOOL was = (w->style & WS_VISIBLE) ? TRUE : FALSE;
  ProgrammaticChange change(hwnd);
  QWidget* o = w->outer;
  const bool top = IsTopLevel(*w);
  const Qt::WindowStates stateBefore = o->windowState();
  bool synced = false;  // the window manager has dealt with the change of state asked
  if (top && cmd != SW_HIDE) {
    AskFrameBeforeShow(*w);
    // a window shown without activation keeps the keyboard where it is: the desktop is told so as
    // the window maps (on X, a user time of 0)
    o->setAttribute(Qt::WA_ShowWithoutActivating,
                    cmd == SW_SHOWNA || cmd == SW_SHOWNOACTIVATE || cmd == SW_SHOWMINNOACTIVE);
  }
  switch (cmd) {
    case SW_HIDE:
      w->style &= ~WS_VISIBLE;
      // a hidden window gives the focus it holds to its parent (a top-level window to nobody)
      FocusLeaves(*w, top ? nullptr : w->parent);
      if ((w = Get(hwnd)) == nullptr) return was;
      o->hide();
      // the desktop frames the window anew when it shows again
      w->frameSettled = false;
      if (was) SendMessageA(hwnd, WM_SHOWWINDOW, FALSE, 0);
      return was;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
      w->style |= WS_VISIBLE | WS_MINIMIZE;
      w->style &= ~WS_MAXIMIZE;
      if (top) {
        synced = AskDesktopMinimised(*w, true);
        if (!synced) o->showMinimized();
      } else {
        // a minimised MDI child window shrinks to its caption at the lower left of the MDI
        // client, and what it covered shows again
        const bool mdi = isMdiChild(*w);
        if (mdi && !w->childMinimized && !w->childMaximized) w->normalGeometry = o->geometry();
        w->childMinimized = true;
        if (QWidget* pw = o->parentWidget(); mdi && pw != nullptr) {
          const int client = w->client != nullptr ? w->client->height() : 0;
          const int strip = std::max(1, o->height() - client);
          o->setGeometry(QRect(0, std::max(0, pw->height() - strip), std::min(160, pw->width()), strip));
        }
        SyncChildFrame(*w);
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
        synced = AskDesktopMinimised(*w, false);
        if (synced) break;
        // A minimised window comes back as it is mapped, which the server does at once, while a
        // minimise asked just before goes through the window manager: the map could come first
        // and do nothing, and the minimise after it. The window manager deals with what it was
        // asked first.
        if (o->windowState() & Qt::WindowMinimized) XSyncWithDesktop();
        if (o->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)) o->showNormal();
        else o->show();
      } else {
        if (w->childMaximized || (w->childMinimized && isMdiChild(*w))) o->setGeometry(w->normalGeometry);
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
  // Any other change of the state of a shown window went to Qt (a maximise, a restore from it):
  // the window has its new state once the window manager has dealt with it, too.
  if (top && was && !synced && o->windowState() != stateBefore) XSyncWithDesktop();
  if (top) {
    WatchFrame(*w);
    FollowDesktopEvents();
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
  if (!on && w->outer && IsTopLevel(*w)) w->keptFrame = QRect(w->outer->pos(), w->outer->size());
  // a disabled window cannot have the focus, nor can a window inside it: nobody has it then
  if (!on) {
    FocusLeaves(*w, nullptr);
    if ((w = Get(hwnd)) == nullptr) return wasDisabled;
  }
  if (w->outer) w->outer->setEnabled(on);
  // Qt disables a widget's child windows with it; the windows this one owns (a modal dialog over
  // its disabled owner) keep their own state
  if (!on)
    for (HWND h : w->owned)
      if (Wnd* o = Get(h); o != nullptr && o->enabled && o->outer) o->outer->setEnabled(true);
  SendMessageA(hwnd, WM_ENABLE, on ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Wnd* w = Get(hwnd);
  return (w != nullptr && w->enabled) ? TRUE : FALSE;
}

}  // namespace user
