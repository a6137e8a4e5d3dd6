/*
 * Carries the base behaviour of library windows: registering the window classes, creating and
 * destroying the native window, and turning native messages into the window's event methods.
 * DISPATCH wraps each message in an event object and calls the matching overridable method. For
 * WM_COMMAND, scroll and colour messages from controls, it looks up the control's object by
 * handle. DRAW keeps one own context per canvas across drawings and takes a plain one for a
 * drawing nested inside another. A single registered timer runs once or repeatedly. DESTROY stops
 * that timer and drops the drawing context before the base teardown.
 */
#include "platform/gui/window.h"

#include <algorithm>
#include <set>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/y_up.h"
#include "platform/gui/control.h"
#include "platform/gui/edits.h"
#include "platform/gui/window_scroll_bar.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

void REGISTERGUICLASSES() {
  using namespace user;
  // Registers the classes once per process; later calls return at once.
  static bool done = false;
  if (done) return;
  done = true;
  struct C {
    const char* name;
    int colour;
  };
  // The classes differ only in their background colour brush.
  const C classes[] = {{"TsmTopAppWindow", COLOR_WINDOW},   {"TsmChildAppWindow", COLOR_WINDOW},
                       {"TsmShellWindow", COLOR_APPWORKSPACE}, {"TsmDialogWindow", COLOR_BTNFACE},
                       {"TsmDataWindow", COLOR_BTNFACE},    {"TsmFormFrame", COLOR_BTNFACE},
                       {"TsmFormSurface", COLOR_BTNFACE}};
  for (const C& c : classes) {
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    // Every one of these classes routes its messages through GUIWINDOWPROC.
    wc.lpfnWndProc = GUIWINDOWPROC;
    wc.lpszClassName = c.name;
    wc.hbrBackground = GetSysColorBrush(c.colour);
    RegisterClassA(&wc);
  }
}

const char* REGISTERCONTROLCLASS(const char* name) {
  using namespace user;
  static std::set<std::string> done;
  // insert reports true only for a new name, so each name registers once and repeated calls just
  // return it.
  if (done.insert(name).second) {
    WNDCLASSA wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = name;
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    RegisterClassA(&wc);
  }
  return name;
}

WINDOW::~WINDOW() { WINDOW::DESTROY(); }

void WINDOW::CREATE(const char* className, uint32_t style, uint32_t exStyle, OBJECT* owner,
                    user::HWND parent, int x, int y, int width, int height, const std::string& caption) {
  REGISTERGUICLASSES();
  // The owner is recorded before creating, even when creation fails.
  _owner = owner;
  user::HWND h = CreateWindowExA(exStyle, className, caption.c_str(), style, x, y, width, height, parent, 0);
  // On failure nothing is attached.
  if (h != nullptr) ATTACH(h, user::DefWindowProcA);
}

void WINDOW::DESTROY() {
  using namespace user;
  // The drawing context goes first, while the window still exists.
  FREEDRAWDC();
  if (_hwnd != nullptr) {
    KillTimer(_hwnd, REGISTEREDTIMER);
    // Clears the focus when it lies inside this top-level window, so the focus does not stay in a
    // window being destroyed.
    if (GetFocus() != nullptr && GetTopLevel(GetFocus()) == _hwnd) SetFocus(nullptr);
  }
  GUIWINDOW::DESTROY();
}

bool WINDOW::QUERYCLOSE(EVENT&) { return true; }

void WINDOW::BUTTONCLICK(CONTROLEVENT& e) {
  // a click calls the window's method named after the button
  if (CONTROL* c = e.CONTROLOBJECT(); c != nullptr && ISMETHOD(this, c->NAMESYM())) SEND(this, c->NAMESYM());
}

intptr_t WINDOW::DISPATCH(EVENT& e) {
  using namespace user;
  // Each message starts with a zero return value, which the event methods may change.
  EVENTRETURNVALUE = 0;
  switch (e.MESSAGE) {
    case WM_PAINT: return GUIWINDOW::DISPATCH(e);
    case WM_ERASEBKGND:
      if (_background) {
        const gdi::HDC dc = reinterpret_cast<gdi::HDC>(e.WPARAM);
        RECT box;
        gdi::GetClipBox(dc, &box);
        gdi::FillRect(dc, &box, _background->HANDLE());
        // Returning 1 tells the system the background is erased.
        return 1;
      }
      return DEFAULT(e);
    case WM_SIZE: {
      RESIZEEVENT r(e);
      RESIZE(r);
      // Size and move are handled wholly by the event methods, without DEFAULT.
      return 0;
    }
    case WM_MOVE: {
      MOVEEVENT m(e);
      MOVE(m);
      return 0;
    }
    case WM_CLOSE: {
      // A window whose QUERYCLOSE refuses stays open; otherwise CLOSE runs and then the window is
      // destroyed.
      if (QUERYCLOSE(e)) {
        CLOSE(e);
        DESTROY();
      }
      return 0;
    }
    case WM_TIMER:
      if (e.WPARAM == REGISTEREDTIMER) {
        // A one-time timer is stopped before TIMER runs, so TIMER may register it again.
        if (_timerOnce) KillTimer(e.HWND, REGISTEREDTIMER);
        TIMER();
        return 0;
      }
      return DEFAULT(e);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE: {
      // The canvas height goes with the event, since the canvas counts y upward.
      MOUSEEVENT m(e, CANVASAREA().HEIGHT());
      if (e.MESSAGE == WM_LBUTTONDOWN || e.MESSAGE == WM_RBUTTONDOWN) MOUSEBUTTONDOWN(m);
      else if (e.MESSAGE == WM_LBUTTONUP || e.MESSAGE == WM_RBUTTONUP) MOUSEBUTTONUP(m);
      else if (e.MESSAGE == WM_LBUTTONDBLCLK) MOUSEBUTTONDOUBLECLICK(m);
      else MOUSEMOVE(m);
      // Mouse, key and focus messages still reach DEFAULT after the event method.
      return DEFAULT(e);
    }
    case WM_KEYDOWN:
    case WM_KEYUP: {
      KEYEVENT k(e);
      if (e.MESSAGE == WM_KEYDOWN) KEYDOWN(k); else KEYUP(k);
      return DEFAULT(e);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      FOCUSCHANGEEVENT f(e);
      FOCUSCHANGE(f);
      return DEFAULT(e);
    }
    case WM_ACTIVATE:
      if (LOWORD(e.WPARAM) != WA_INACTIVE) ACTIVATE(e); else DEACTIVATE(e);
      return DEFAULT(e);
    case WM_COMMAND: {
      // lParam is the control's handle; a menu command carries 0 and goes to DEFAULT.
      CONTROL* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(reinterpret_cast<HWND>(e.LPARAM)));
      if (e.LPARAM == 0 || c == nullptr) return DEFAULT(e);
      CONTROLEVENT ce(e, c);
      const uint32_t code = HIWORD(e.WPARAM);
      // BN_CLICKED counts only from push buttons; other notifications from known controls are
      // consumed without an event.
      if (code == BN_CLICKED && c->ISPUSHBUTTON()) BUTTONCLICK(ce);
      else if (code == EN_CHANGE) EDITCHANGE(ce);
      else if (code == EN_SETFOCUS || code == EN_KILLFOCUS) EDITFOCUSCHANGE(ce);
      return 0;
    }
    case WM_HSCROLL:
    case WM_VSCROLL: {
      CONTROL* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(reinterpret_cast<HWND>(e.LPARAM)));
      if (c == nullptr) return DEFAULT(e);
      // Sliders are tried first and get their thumb position.
      if (auto* slider = dynamic_cast<SLIDER*>(c)) {
        SLIDEREVENT se(e, c, slider->THUMBPOSITION());
        if (e.MESSAGE == WM_HSCROLL) HORIZONTALSLIDE(se); else VERTICALSLIDE(se);
        return 0;
      }
      if (dynamic_cast<SCROLLBAR*>(c) != nullptr) {
        auto* own = dynamic_cast<WINDOWSCROLLBAR*>(c);
        // The position in wParam's high word is signed 16-bit; a window scroll bar converts it
        // through POSITIONOF.
        const int raw = int(int16_t(HIWORD(e.WPARAM)));
        // The last flag tells whether the scroll bar belongs to this window.
        SCROLLEVENT se(e, c, own ? own->POSITIONOF(raw) : raw, own && own->OWNER() == this);
        if (e.MESSAGE == WM_HSCROLL) HORIZONTALSCROLL(se); else VERTICALSCROLL(se);
        return 0;
      }
      CONTROLEVENT ce(e, c);
      if (e.MESSAGE == WM_HSCROLL) HORIZONTALSCROLL(ce); else VERTICALSCROLL(ce);
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR: {
      // a control's own colours: its text colour on the context, its background as the brush
      const intptr_t def = DEFAULT(e);
      CONTROL* c = dynamic_cast<CONTROL*>(OBJECTOFHANDLE(reinterpret_cast<HWND>(e.LPARAM)));
      if (c == nullptr) return def;
      const gdi::HDC dc = reinterpret_cast<gdi::HDC>(e.WPARAM);
      // A text colour alone changes the text but keeps the default brush.
      if (c->TEXTCOLOR()) gdi::SetTextColor(dc, c->TEXTCOLOR()->COLORREF());
      if (c->BACKGROUND()) {
        gdi::SetBkColor(dc, c->BACKGROUND()->COLORVALUE.COLORREF());
        // The control's background brush is returned, so the system paints with it.
        return reinterpret_cast<intptr_t>(c->BACKGROUND()->HANDLE());
      }
      return def;
    }
    default: return DEFAULT(e);
  }
}

namespace {
// The own contexts of windows a drawing runs on just now: a drawing that lets the application
// run may see another drawing of the same window begin, which takes a context of its own.
std::set<gdi::HDC>& drawingDCs() {
  static std::set<gdi::HDC> s;
  return s;
}
}  // namespace

void WINDOW::DRAW(DRAWOBJECT& object) {
  using namespace user;
  const HWND h = CANVASHANDLE();
  if (h == nullptr) return;
  // one context of the canvas's own for all drawings, each starting afresh: a map draws a
  // quarter of a million cells, each of them an object
  if (h != _drawWindow) FREEDRAWDC();
  // The drawing is nested when this window's own context is already in drawingDCs, that is, when
  // another drawing on it is still running.
  const bool nested = _drawDC != nullptr && drawingDCs().count(_drawDC) != 0;
  gdi::HDC dc = nullptr;
  if (nested) {
    // A nested drawing takes a plain context that is released afterwards, leaving the outer
    // drawing's own context untouched.
    dc = GetDC(h);
  } else {
    // The own context for h is taken again, given the previous one, and recorded together with its
    // window.
    _drawDC = GetOwnDC(h, _drawDC);
    _drawWindow = h;
    dc = _drawDC;
  }
  if (dc == nullptr) return;
  const BOUNDINGBOX ca = CANVASAREA();
  // Width and height are at least 1, so the y-up mapping never gets a zero size.
  const int w = std::max(1, ca.WIDTH()), ht = std::max(1, ca.HEIGHT());
  gdi::SetYUpMapping(dc, w, ht);
  // Only the own context is registered, so a drawing begun inside this one sees it as busy.
  if (!nested) drawingDCs().insert(dc);
  {
    // The DRAWING guard lasts only as long as object.DRAW and ends before the context is released
    // or shown.
    DRAWOBJECT::DRAWING d(object, dc);
    object.DRAW();
  }
  // the window may be gone now (the drawing let the application run): only local values serve
  if (nested) {
    ReleaseDC(h, dc);
  } else {
    // The context leaves the set before it is shown, whatever the drawing did.
    drawingDCs().erase(dc);
    ShowOwnDCDrawing(h, dc);
  }
}

void WINDOW::FREEDRAWDC() {
  // Also called on each change of canvas, so an own context never serves two windows.
  if (_drawDC != nullptr) gdi::DeleteDC(_drawDC);
  _drawDC = nullptr;
  _drawWindow = nullptr;
}

void WINDOW::REGISTERTIMER(int seconds, bool oneTime) {
  if (_hwnd == nullptr) return;
  _timerOnce = oneTime;
  // Zero or negative seconds stop the timer; the once flag is still stored.
  if (seconds <= 0) KillTimer(_hwnd, REGISTEREDTIMER);
  else SetTimer(_hwnd, REGISTEREDTIMER, user::UINT(seconds) * 1000u);
}

void WINDOW::ENDWINDOW() {
  // Goes through WM_CLOSE, so QUERYCLOSE can still refuse.
  if (_hwnd != nullptr) SendMessageA(_hwnd, user::WM_CLOSE, 0, 0);
}

bool WINDOW::ISICONIC() const { return _hwnd != nullptr && IsIconic(_hwnd); }
void WINDOW::TOTOP() {
  using namespace user;
  // Raises the window without moving, sizing or activating it.
  if (_hwnd != nullptr) SetWindowPos(_hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}
bool WINDOW::ISZOOMED() const { return _hwnd != nullptr && IsZoomed(_hwnd); }
void WINDOW::ENABLEMAXBOX(bool on) { SETSTYLE(user::WS_MAXIMIZEBOX, on); }
void WINDOW::ENABLEMINBOX(bool on) { SETSTYLE(user::WS_MINIMIZEBOX, on); }
void WINDOW::ENABLESYSTEMMENU(bool on) { SETSTYLE(user::WS_SYSMENU, on); }

void WINDOW::SETICON(std::shared_ptr<::ICON> icon) { _icon = std::move(icon); }
