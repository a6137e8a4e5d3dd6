/*
 * Keeps a split window's panes painted across border drags and split-bar releases. DISPATCH lets
 * the base class handle each message first and then watches it: WM_SIZING sets _LSIZING, which
 * makes RESIZE skip layout; WM_EXITSIZEMOVE clears it, sends one WM_SIZE and repaints the graphics
 * panes that are not data windows. A handler placed in the control extensions at static
 * initialisation turns a split-view control's mouse release into the 99/99 WM_LBUTTONUP. SHOW
 * stores the pane count in _WPANES, so REPAINTPANES does nothing before the first SHOW.
 */
#include "graphics/windows/g_split_window.h"

#include "graphics/windows/graphics_window.h"
#include "platform/gui/data_window.h"
#include "platform/gui/late_bind.h"
#include "platform/user/user.h"

namespace {

bool logicalOr(const USUAL& v, bool otherwise) { return v.isLogic() ? v.asLogic() : otherwise; }

int alignmentOf(const USUAL& v) {
  // A value that is not numeric, or whose value lies outside the open int range, gives 2;
  // otherwise the value is truncated toward zero, so 3.7 gives 3, and both 1e10 and exactly
  // -2147483648.0 give 2.
  if (!v.isNumeric()) return 2;
  const double d = v.asFloat();
  return d > -2147483648.0 && d < 2147483648.0 ? int(d) : 2;
}

bool isGraphicsWindow(WINDOW* w) {
  return dynamic_cast<GREPAINTSTATE*>(w) != nullptr || ISMETHOD(w, "PAINTNEW");
}

// The split-view control's release tells a graphics split window to repaint its panes.
void afterSplitViewMouseUp(CONTROL& view) {
  if (auto* split = dynamic_cast<GSPLITWINDOW*>(view.OWNER()); split != nullptr && split->HANDLE())
    user::SendMessageA(split->HANDLE(), user::WM_LBUTTONUP, GSPLITWINDOW::PANEREPAINTWPARAM,
                       GSPLITWINDOW::PANEREPAINTLPARAM);
}

const bool splitViewExtensionInstalled = [] {
  CONTROLEXTENSION& x = CONTROLEXTENSIONS();
  // An AFTERSPLITVIEWMOUSEUP handler that is already set is kept, not replaced.
  if (!x.AFTERSPLITVIEWMOUSEUP) x.AFTERSPLITVIEWMOUSEUP = afterSplitViewMouseUp;
  return true;
}();

}  // namespace

GSPLITWINDOW::GSPLITWINDOW(OBJECT* owner, USUAL horizontalDrag, USUAL verticalDrag, USUAL alignment)
    : SPLITWINDOW(owner, logicalOr(horizontalDrag, true), logicalOr(verticalDrag, true),
                  alignmentOf(alignment)) {
  (void)splitViewExtensionInstalled;
}

GSPLITWINDOW::~GSPLITWINDOW() { GSPLITWINDOW::DESTROY(); }

void GSPLITWINDOW::SHOW() {
  SPLITWINDOW::SHOW();
  const DIMENSION layout = LAYOUT();
  // The width and height are multiplied in 64 bits before narrowing; a layout two across and three
  // down gives 6.
  _WPANES = uint16_t(int64_t(layout.WIDTH) * layout.HEIGHT);
  // Pane numbers start at 1 and run up to and including _WPANES.
  for (int pane = 1; pane <= _WPANES; ++pane)
    if (auto* d = dynamic_cast<DATAWINDOW*>(GETPANECLIENT(pane))) d->SHOW();
}

void GSPLITWINDOW::RESIZE(RESIZEEVENT& e) {
  if (!_LSIZING) SPLITWINDOW::RESIZE(e);
}

void GSPLITWINDOW::REPAINTPANES(bool dataWindowsToo) {
  for (int pane = 1; pane <= _WPANES; ++pane) {
    WINDOW* w = GETPANECLIENT(pane);
    if (w == nullptr || !isGraphicsWindow(w)) continue;
    if (!dataWindowsToo && dynamic_cast<DATAWINDOW*>(w) != nullptr) continue;
    w->REPAINT();
  }
}

intptr_t GSPLITWINDOW::DISPATCH(EVENT& e) {
  // The base class handles the message before the flag changes, so the WM_SIZING that sets
  // _LSIZING has already been laid out by the base.
  const intptr_t result = SPLITWINDOW::DISPATCH(e);
  switch (e.MESSAGE) {
    case user::WM_SIZING: _LSIZING = true; break;
    case user::WM_EXITSIZEMOVE:
      if (_LSIZING) {
        // the flag goes first: the WM_SIZE below must reach the layout
        _LSIZING = false;
        user::SendMessageA(HANDLE(), user::WM_SIZE, ISZOOMED() ? user::SIZE_MAXIMIZED : user::SIZE_RESTORED, 0);
        REPAINTPANES(false);
      }
      break;
    case user::WM_LBUTTONUP:
      // Only the 99/99 pair repaints; an ordinary mouse release with other parameters passes
      // through untouched.
      if (e.WPARAM == PANEREPAINTWPARAM && e.LPARAM == PANEREPAINTLPARAM) REPAINTPANES(true);
      break;
    default: break;
  }
  return result;
}

void GSPLITWINDOW::DESTROY() { SPLITWINDOW::DESTROY(); }
