#include "platform/gui/window_scroll_bar.h"

#include <algorithm>

#include "platform/gui/app_window.h"
#include "platform/gui/tab_control.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {
// Ids of the two bars among the window's controls (above what forms use).
constexpr int HSCROLLID = 0xFF70, VSCROLLID = 0xFF71;
constexpr int SBS_VERT = 1;
}  // namespace

WINDOWSCROLLBAR::WINDOWSCROLLBAR(WINDOW* owner, bool vertical)
    : SCROLLBAR(owner, vertical ? VSCROLLID : HSCROLLID, {}, {}, vertical ? SBS_VERT : 0),
      _vertical(vertical) {
  SETRANGE(0, 100);
  SETTHUMBPOSITION(vertical ? 100 : 0);
}

int WINDOWSCROLLBAR::THICKNESS(bool vertical) {
  using namespace user;
  return GetSystemMetrics(vertical ? SM_CXVSCROLL : SM_CYHSCROLL);
}

// The platform's vertical control has its least value at the top.
int WINDOWSCROLLBAR::POSITIONOF(int controlPosition) const {
  const int p = std::clamp(controlPosition, 0, 100);
  return _vertical ? 100 - p : p;
}

int WINDOWSCROLLBAR::THUMBPOSITION() const { return POSITIONOF(SCROLLBAR::THUMBPOSITION()); }

void WINDOWSCROLLBAR::SETTHUMBPOSITION(int position) {
  const int p = std::clamp(position, 0, 100);
  SCROLLBAR::SETTHUMBPOSITION(_vertical ? 100 - p : p);
}

// ---- the scroll bars of CHILDAPPWINDOW

CHILDAPPWINDOW::~CHILDAPPWINDOW() { CHILDAPPWINDOW::DESTROY(); }

void CHILDAPPWINDOW::DESTROY() {
  APPWINDOW::DESTROY();
  // the window took its bars' windows with it
  _hScroll.reset();
  _vScroll.reset();
}

WINDOWSCROLLBAR* CHILDAPPWINDOW::ENABLEHORIZONTALSCROLL(bool on) { return ENABLESCROLL(_hScroll, false, on); }
WINDOWSCROLLBAR* CHILDAPPWINDOW::ENABLEVERTICALSCROLL(bool on) { return ENABLESCROLL(_vScroll, true, on); }

WINDOWSCROLLBAR* CHILDAPPWINDOW::ENABLESCROLL(std::unique_ptr<WINDOWSCROLLBAR>& bar, bool vertical,
                                              bool on) {
  using namespace user;
  if (_hwnd == nullptr) return nullptr;
  if (on == bool(bar)) return bar.get();
  if (on) {
    bar = std::make_unique<WINDOWSCROLLBAR>(this, vertical);
    bar->SHOW();
  } else {
    bar->DESTROY();
    bar.reset();
  }
  LAYOUTCLIENT();
  // the canvas area changed its size: the window hears of it as of every change of its size
  const BOUNDINGBOX ca = CANVASAREA();
  PostMessageA(_hwnd, WM_SIZE, IsZoomed(_hwnd) ? SIZE_MAXIMIZED : SIZE_RESTORED,
               MAKELPARAM(ca.WIDTH(), ca.HEIGHT()));
  return bar.get();
}

BOUNDINGBOX CHILDAPPWINDOW::CANVASAREA() const {
  BOUNDINGBOX b = APPWINDOW::CANVASAREA();
  if (_hScroll) b.EXTENT.HEIGHT = std::max(0, b.EXTENT.HEIGHT - WINDOWSCROLLBAR::THICKNESS(false));
  if (_vScroll) b.EXTENT.WIDTH = std::max(0, b.EXTENT.WIDTH - WINDOWSCROLLBAR::THICKNESS(true));
  return b;
}

void CHILDAPPWINDOW::LAYOUTCLIENT() {
  using namespace user;
  APPWINDOW::LAYOUTCLIENT();
  // tab controls that fill the window follow its size
  for (HWND c = GetWindow(_hwnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT))
    if (auto* tab = dynamic_cast<TABCONTROL*>(OBJECTOFHANDLE(c))) tab->FOLLOWOWNER();
  if (!_hScroll && !_vScroll) return;
  // the bars stand inside the area less the status bar, meeting at its lower right corner
  const BOUNDINGBOX all = APPWINDOW::CANVASAREA();
  const int w = all.WIDTH(), h = all.HEIGHT();
  const int tv = WINDOWSCROLLBAR::THICKNESS(true), th = WINDOWSCROLLBAR::THICKNESS(false);
  if (_hScroll)
    MoveWindow(_hScroll->HANDLE(), 0, std::max(0, h - th), std::max(0, w - (_vScroll ? tv : 0)),
               std::min(th, h), TRUE);
  if (_vScroll)
    MoveWindow(_vScroll->HANDLE(), std::max(0, w - tv), 0, std::min(tv, w),
               std::max(0, h - (_hScroll ? th : 0)), TRUE);
  if (_hScroll && _vScroll) {
    // the corner where the bars meet belongs to neither: it shows the face colour
    if (const gdi::HDC dc = GetDC(_hwnd)) {
      const RECT corner{std::max(0, w - tv), std::max(0, h - th), w, h};
      gdi::FillRect(dc, &corner, GetSysColorBrush(COLOR_BTNFACE));
      ReleaseDC(_hwnd, dc);
    }
  }
}
