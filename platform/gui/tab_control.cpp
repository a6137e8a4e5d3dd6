/*
 * Implements a tab control that paints itself: a row of fixed-width tabs across the top and a page
 * surface child window filling the area inside the edge below them. Each tab records a name, a
 * caption and a page window. `_selected` indexes the tab whose page SHOWSELECTED moves to fill the
 * surface and shows, while all other pages are hidden. LAYOUTSURFACE resizes the surface on
 * WM_SIZE and when the owner is followed, then places the pages again. A click on the tab row
 * changes the selection and notifies the owner, while SELECTTAB changes it silently.
 */
#include "platform/gui/tab_control.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

constexpr const char* TABCLASS = "TsmTabControl";

}  // namespace

TABPAGESURFACE::TABPAGESURFACE(TABCONTROL* tab) {
  using namespace user;
  REGISTERGUICLASSES();
  // The surface starts 1 by 1 as a child of the tab control's window; LAYOUTSURFACE then gives it
  // its real size.
  CREATE("TsmFormSurface", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, tab, tab->HANDLE(), 0, 0, 1, 1);
}

TABCONTROL::TABCONTROL(WINDOW* owner, int id, ::POINT origin, DIMENSION size, uint32_t style)
    : CONTROL(owner, id, origin, size, REGISTERCONTROLCLASS(TABCLASS), style | user::WS_CLIPCHILDREN) {
  // Without a window there is no surface; LAYOUTSURFACE and SHOWSELECTED check for that.
  if (_hwnd == nullptr) return;
  _surface = std::make_unique<TABPAGESURFACE>(this);
  LAYOUTSURFACE();
}

// Runs the full teardown, including dropping the surface and the tab list.
TABCONTROL::~TABCONTROL() { TABCONTROL::DESTROY(); }

void TABCONTROL::DESTROY() {
  CONTROL::DESTROY();
  // the surface and the pages on it went with the control's window
  _surface.reset();
  // The pages are not owned here; only the records of them go, and the selection returns to none.
  _tabs.clear();
  _selected = -1;
}

void TABCONTROL::APPENDTAB(const std::string& name, WINDOW* page, const std::string& caption) {
  using namespace user;
  // Pages lose their caption and sizing frame so they sit flush inside the surface.
  if (page != nullptr && page->HANDLE() != nullptr) page->SETSTYLE(WS_CAPTION | WS_THICKFRAME, false);
  _tabs.push_back({name, caption, page});
  // Only the first tab appended becomes selected; later ones leave the selection alone.
  if (_selected < 0) _selected = 0;
  SHOWSELECTED();
  InvalidateRect(_hwnd, nullptr, TRUE);
}

std::string TABCONTROL::SELECTEDTAB() const { return _selected >= 0 ? _tabs[size_t(_selected)].name : std::string(); }

WINDOW* TABCONTROL::SELECTEDTABPAGE() const {
  if (_selected < 0) return nullptr;
  WINDOW* p = _tabs[size_t(_selected)].page;
  // A page whose window is gone counts as none.
  return p != nullptr && p->HANDLE() != nullptr ? p : nullptr;
}

bool TABCONTROL::SELECTTAB(const std::string& name) {
  for (size_t i = 0; i < _tabs.size(); ++i)
    if (_tabs[i].name == name) {
      // With duplicate names the first match is selected; selecting the current tab again still
      // repaints.
      _selected = int(i);
      SHOWSELECTED();
      InvalidateRect(_hwnd, nullptr, user::TRUE);
      return true;
    }
  return false;
}

void TABCONTROL::SETOWNERALIGNMENT(int alignment) {
  _alignment = alignment;
  FOLLOWOWNER();
}

void TABCONTROL::FOLLOWOWNER() {
  // Only the full-size alignment moves the control; any other value is just stored.
  if (_alignment != OA_FULLSIZE || _hwnd == nullptr) return;
  if (WINDOW* o = OWNERWINDOW()) {
    const DIMENSION s = o->CANVASAREA().SIZE();
    // The control moves to the owner's canvas origin at the canvas's full size.
    MoveWindow(_hwnd, 0, 0, s.WIDTH, s.HEIGHT, user::TRUE);
    LAYOUTSURFACE();
  }
}

// The display area in the control's client coordinates: inside the edge, below the tabs.
void TABCONTROL::LAYOUTSURFACE() {
  if (!_surface || _surface->HANDLE() == nullptr) return;
  user::RECT r{};
  GetClientRect(_hwnd, &r);
  // E.g. a client 300 by 200 gives a surface at (2, 26) that is 296 by 172.
  r.left += EDGE, r.top += TABHEIGHT + EDGE, r.right -= EDGE, r.bottom -= EDGE;
  // The sizes clamp at 0 when the control is smaller than its edges and tab row.
  MoveWindow(_surface->HANDLE(), r.left, r.top, std::max(0, int(r.right - r.left)),
             std::max(0, int(r.bottom - r.top)), user::TRUE);
  SHOWSELECTED();
}

void TABCONTROL::SHOWSELECTED() {
  if (!_surface) return;
  user::RECT s{};
  // Pages are sized to the surface's client area, so the surface has to be laid out first.
  GetClientRect(_surface->HANDLE(), &s);
  for (size_t i = 0; i < _tabs.size(); ++i) {
    WINDOW* p = _tabs[i].page;
    if (p == nullptr || p->HANDLE() == nullptr) continue;
    if (int(i) == _selected) {
      MoveWindow(p->HANDLE(), 0, 0, s.right, s.bottom, user::TRUE);
      p->SHOW();
    } else {
      p->HIDE();
    }
  }
}

void TABCONTROL::PAINTTABS() {
  using namespace user;
  PAINTSTRUCT ps;
  const gdi::HDC dc = BeginPaint(_hwnd, &ps);
  if (dc != nullptr) {
    RECT all{};
    GetClientRect(_hwnd, &all);
    gdi::FillRect(dc, &all, GetSysColorBrush(COLOR_BTNFACE));
    // A transparent background lets the caption sit on the tab's fill; the old mode is put back
    // afterwards.
    const int mode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    for (size_t i = 0; i < _tabs.size(); ++i) {
      // Tab i spans from i*96 to 2 pixels short of the next tab and is 24 high; e.g. tab 1 covers
      // x 96 to 190.
      const RECT t{int(i) * TABWIDTH, 0, int(i + 1) * TABWIDTH - 2, TABHEIGHT};
      gdi::FillRect(dc, &t, GetSysColorBrush(int(i) == _selected ? COLOR_WINDOW : COLOR_3DSHADOW));
      const std::string& c = _tabs[i].caption;
      gdi::TextOutA(dc, t.left + 6, t.top + 4, c.data(), int(c.size()));
    }
    gdi::SetBkMode(dc, mode);
  }
  // EndPaint runs even when BeginPaint gave no context, so every BeginPaint is paired.
  EndPaint(_hwnd, &ps);
}

intptr_t TABCONTROL::DISPATCH(EVENT& e) {
  using namespace user;
  // Messages for other windows, such as the surface, go straight to the base.
  if (e.HWND != _hwnd) return CONTROL::DISPATCH(e);
  switch (e.MESSAGE) {
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(e.LPARAM);
      if (r == nullptr) return 0;
      // A nonzero wParam grows the rectangle from display area back to control and zero shrinks
      // it, with the same edges that LAYOUTSURFACE uses.
      const int d = e.WPARAM ? -1 : 1;
      r->left += d * EDGE, r->top += d * (TABHEIGHT + EDGE), r->right -= d * EDGE, r->bottom -= d * EDGE;
      return 0;
    }
    // After laying out, the message still reaches the base.
    case WM_SIZE: LAYOUTSURFACE(); break;
    case WM_PAINT: PAINTTABS(); return 0;
    case WM_LBUTTONDOWN: {
      // The coordinates are signed 16-bit, so a point left of or above the window is negative.
      const int x = int16_t(LOWORD(uintptr_t(e.LPARAM))), y = int16_t(HIWORD(uintptr_t(e.LPARAM)));
      const int index = x / TABWIDTH;
      // x >= 0 is tested because the division truncates toward zero, which would put x -50 into
      // tab 0; a click on the selected tab or past the last one does nothing. E.g. x 200 is tab 2.
      if (y >= 0 && y < TABHEIGHT && x >= 0 && index < int(_tabs.size()) && index != _selected) {
        _selected = index;
        SHOWSELECTED();
        InvalidateRect(_hwnd, nullptr, TRUE);
        if (WINDOW* o = OWNERWINDOW(); o != nullptr && o->HANDLE() != nullptr) {
          // The notification lives on the stack, so the owner can use it only during the
          // synchronous send.
          TABCONTROLNOTIFY n{_hwnd, uintptr_t(ID()), TCN_SELCHANGE};
          SendMessageA(o->HANDLE(), WM_NOTIFY, WPARAM(ID()), reinterpret_cast<LPARAM>(&n));
        }
      }
      break;
    }
    default: break;
  }
  return CONTROL::DISPATCH(e);
}
