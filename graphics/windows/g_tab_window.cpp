/*
 * Runs a child window that is filled by one tab control and keeps the selected page fitted and
 * painted. DISPATCH acts only on messages addressed to its own handle, after the base class has
 * handled them. WM_SIZING sets _LSIZING, which makes EXPOSE and RESIZE return early;
 * WM_EXITSIZEMOVE clears it, resizes the tab surface and then either fits a GDATAWINDOW page
 * (GDATAWINTAB) or repaints. A tab change arrives as WM_NOTIFY from control id 100 and goes to
 * TABSELECT. PAGE() is null while there is no tab control, and each method goes through it or
 * checks _OTABCONTROL.
 */
#include "graphics/windows/g_tab_window.h"

#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_data_window.h"
#include "graphics/windows/graphics_window.h"
#include "platform/gui/data_window.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

namespace {

// A graphics window of this library, or a window that registers PAINTNEW.
bool hasPaintNew(WINDOW* w) {
  return w != nullptr && (dynamic_cast<GREPAINTSTATE*>(w) != nullptr || ISMETHOD(w, "PAINTNEW"));
}

bool isGDataWindow(WINDOW* w) { return dynamic_cast<GDATAWINDOW*>(w) != nullptr; }

}  // namespace

GTABWINDOW::GTABWINDOW(OBJECT* owner) : CHILDAPPWINDOW(owner, true) {
  // When the window was not created, no tab control is made and _OTABCONTROL stays null.
  if (HANDLE() == nullptr) return;
  // Starts at 1 x 1; the full-size owner alignment set below stretches it over the window.
  _OTABCONTROL = std::make_unique<TABCONTROL>(this, TABCONTROLID, POINT(0, 0), DIMENSION(1, 1), user::WS_CHILD);
  _OTABCONTROL->SETHYPERLABEL(HYPERLABEL(SYMBOL("TABCONTROL")));
  _OTABCONTROL->SHOW();
  _OTABCONTROL->SETOWNERALIGNMENT(TABCONTROL::OA_FULLSIZE);
  _LSIZING = false;
}

GTABWINDOW::~GTABWINDOW() { GTABWINDOW::DESTROY(); }

void GTABWINDOW::GDATAWINTAB() {
  WINDOW* page = PAGE();
  if (page == nullptr || !_OTABCONTROL->__FORMSURFACE()) return;
  user::RECT r{};
  user::GetWindowRect(_OTABCONTROL->HANDLE(), &r);
  // With FALSE the tab control turns its window rectangle into its display area, still in screen
  // coordinates.
  user::SendMessageA(_OTABCONTROL->HANDLE(), TABCONTROL::TCM_ADJUSTRECT, user::FALSE,
                     reinterpret_cast<user::LPARAM>(&r));
  user::POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  // Converts from screen coordinates to the form surface's client coordinates, which SetWindowPos
  // is given next.
  user::MapWindowPoints(nullptr, _OTABCONTROL->__FORMSURFACE()->HANDLE(), corners, 2);
  r = user::RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  // For example, a display area of (4, 24)–(304, 224) places the page at x 3, y 24 with a size of
  // 300 x 199.
  user::SetWindowPos(page->HANDLE(), nullptr, r.left - 1, r.top, r.right - r.left, r.bottom - r.top - 1,
                     user::SWP_NOZORDER | user::SWP_NOACTIVATE);
  user::SendMessageA(page->HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
}

intptr_t GTABWINDOW::DISPATCH(EVENT& e) {
  const intptr_t result = CHILDAPPWINDOW::DISPATCH(e);
  // Messages for other windows that pass through this dispatch get only the base class's handling.
  if (e.HWND != HANDLE()) return result;
  switch (e.MESSAGE) {
    case user::WM_SIZING: _LSIZING = true; break;
    case user::WM_EXITSIZEMOVE:
      if (_LSIZING && _OTABCONTROL) {
        _LSIZING = false;
        if (TABPAGESURFACE* s = _OTABCONTROL->__FORMSURFACE())
          user::SendMessageA(s->HANDLE(), user::WM_SIZE, ISZOOMED() ? user::SIZE_MAXIMIZED : user::SIZE_RESTORED, 0);
        if (isGDataWindow(PAGE())) GDATAWINTAB();
        else REPAINT();
      }
      break;
    case user::WM_NCACTIVATE:
      // A nonzero wParam means the window is being activated; deactivation is ignored.
      if (e.WPARAM != 0 && hasPaintNew(PAGE())) UPDATE();
      break;
    case user::WM_SYSCOMMAND:
      if ((e.WPARAM == user::SC_MAXIMIZE || e.WPARAM == user::SC_RESTORE) && hasPaintNew(PAGE())) {
        if (isGDataWindow(PAGE())) GDATAWINTAB();
        else PAGE()->REPAINT();
      }
      break;
    case user::WM_NOTIFY:
      if (_OTABCONTROL && e.WPARAM == uintptr_t(TABCONTROLID)) {
        const auto* n = reinterpret_cast<const TABCONTROLNOTIFY*>(e.LPARAM);
        // TCN_SELCHANGE is the only notification acted on; every other code is ignored.
        if (n != nullptr && n->code == TABCONTROL::TCN_SELCHANGE) TABSELECT(e);
      }
      break;
    default: break;
  }
  return result;
}

void GTABWINDOW::EXPOSE(EXPOSEEVENT* e) {
  // During a drag even the base class's expose is skipped.
  if (_LSIZING) return;
  CHILDAPPWINDOW::EXPOSE(e);
  if (ISVISIBLE() && hasPaintNew(PAGE())) PAGE()->REPAINT();
}

void GTABWINDOW::RESIZE(RESIZEEVENT& e) {
  if (_LSIZING) return;
  CHILDAPPWINDOW::RESIZE(e);
  if (!ISVISIBLE()) return;
  WINDOW* page = PAGE();
  if (hasPaintNew(page)) {
    // When maximised, only a graphics data window is refitted; other graphics pages are handled
    // only while not maximised, and then only on run-time version 26 or below.
    if (ISZOOMED()) {
      if (isGDataWindow(page)) GDATAWINTAB();
    } else if (GWRUNTIMEVERSION <= 26) {
      // older run-time libraries needed the current tab selected again to show the page
      _OTABCONTROL->SELECTTAB(_OTABCONTROL->SELECTEDTAB());
      page->REPAINT();
    }
  } else if (ISZOOMED() && dynamic_cast<DATAWINDOW*>(page) != nullptr) {
    // A data window that is not a graphics window is also refitted when maximised.
    GDATAWINTAB();
  }
}

void GTABWINDOW::SHOW() {
  CHILDAPPWINDOW::SHOW();
  if (hasPaintNew(PAGE())) UPDATE();
}

void GTABWINDOW::TABSELECT(EVENT& e) {
  (void)e;
  WINDOW* page = PAGE();
  if (isGDataWindow(page)) {
    GDATAWINTAB();
  } else if (hasPaintNew(page) && GWRUNTIMEVERSION <= 26) {
    // older run-time libraries left a newly selected page unpainted
    if (!SEND(page, "PAINTNEW")) page->REPAINT();
  }
}

void GTABWINDOW::DESTROY() {
  if (_OTABCONTROL) {
    // The tab control's window is destroyed before the object is freed, and the null check makes
    // the destructor's second DESTROY a no-op.
    _OTABCONTROL->DESTROY();
    _OTABCONTROL.reset();
  }
  CHILDAPPWINDOW::DESTROY();
}
