// Window styles and the other values a window keeps for its program (GetWindowLong): a change of
// style takes effect at once on the widgets that show the window.
#include <QWidget>
#include <QWindow>

#include "platform/user/native.h"
#include "platform/user/window.h"
#include "platform/user/wnd.h"

namespace user {

using namespace detail;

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
  const Qt::WindowFlags f = TopLevelFlags(w.style, w.exStyle, w.parent != nullptr);
  if (o->windowFlags() == f) return;
  ProgrammaticChange change(w.handle);
  QWindow* native = o->windowHandle();
  if (native == nullptr) {
    o->setWindowFlags(f);  // nothing on the screen yet
    return;
  }
  // QWidget::setWindowFlags hides a shown window and the program would show it again: the desktop
  // then withdraws the window and must take it back on the new map request, and a window manager
  // that still has the unmap queued drops that request, so the window is gone for good. The new
  // caption boxes are given to the window as it stands instead.
  o->overrideWindowFlags(f);
  native->setFlags(f);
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
      ApplyTabStop(*w);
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

}  // namespace user
