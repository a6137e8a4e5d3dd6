/*
 * Lays out a grid of pane windows on a split-view control that fills the canvas, and moves the
 * bars between them on mouse drags. Each bar's place is kept as a share of the canvas width or
 * height, so COLUMNBAR and ROWBAR turn shares into pixels anew on each call and a resize keeps the
 * proportions. PANERECT derives a pane's rectangle from its neighbouring bars, and LAYOUTPANES
 * moves the view and every live pane window to fit. SETLAYOUT, SETPANECLIENT, MOVEBAR and RESIZE
 * each end in LAYOUTPANES; the view's DISPATCH records the bar under a button press and hands it
 * to MOVEBAR on release.
 */
#include "platform/gui/split_window.h"

#include <algorithm>
#include <cmath>

#include "platform/user/user.h"

namespace {

constexpr const char* VIEWCLASS = "TsmSplitView";
constexpr int VIEWID = 0xFF72;

// Equal shares for the bars between n parts.
std::vector<double> equalShares(int n) {
  std::vector<double> s;
  // For n = 3 this gives 1/3 and 2/3; n = 1 gives no bars, an empty vector.
  for (int i = 1; i < n; ++i) s.push_back(double(i) / n);
  return s;
}

// The words are read as signed 16-bit values, so a pointer left of or above the view gives a
// negative coordinate rather than one near 65535.
int16_t lowOf(intptr_t l) { return int16_t(user::LOWORD(uintptr_t(l))); }
int16_t highOf(intptr_t l) { return int16_t(user::HIWORD(uintptr_t(l))); }

}  // namespace

// ---- the split-view control

__SPLITVIEW::__SPLITVIEW(SPLITWINDOW* owner)
    : CONTROL(owner, owner ? owner->HANDLE() : nullptr, VIEWID, REGISTERCONTROLCLASS(VIEWCLASS),
              user::WS_CLIPCHILDREN),
      _split(owner) {}

void __SPLITVIEW::MOUSEBUTTONUP(MOUSEEVENT& e) {
  (void)e;
  if (const auto& after = CONTROLEXTENSIONS().AFTERSPLITVIEWMOUSEUP) after(*this);
}

intptr_t __SPLITVIEW::DISPATCH(EVENT& e) {
  // Only the view's own messages are looked at; every message still reaches CONTROL::DISPATCH
  // below.
  if (_split != nullptr && e.HWND == _hwnd) {
    const int x = lowOf(e.LPARAM), y = highOf(e.LPARAM);
    const DIMENSION layout = _split->LAYOUT();
    if (e.MESSAGE == user::WM_LBUTTONDOWN) {
      // A press picks the bar whose BARSIZE-wide strip holds the pointer; with no bar hit both
      // stay -1, and where strips overlap the last matching bar wins.
      _dragColumn = _dragRow = -1;
      for (int i = 1; _split->HORIZONTALDRAG && i < layout.WIDTH; ++i)
        if (x >= _split->COLUMNBAR(i) && x < _split->COLUMNBAR(i) + SPLITWINDOW::BARSIZE) _dragColumn = i;
      for (int i = 1; _split->VERTICALDRAG && i < layout.HEIGHT; ++i)
        if (y >= _split->ROWBAR(i) && y < _split->ROWBAR(i) + SPLITWINDOW::BARSIZE) _dragRow = i;
    } else if (e.MESSAGE == user::WM_LBUTTONUP) {
      // the bar goes where the mouse let it go, its middle under the pointer
      if (_dragColumn > 0) _split->MOVEBAR(true, _dragColumn, x - SPLITWINDOW::BARSIZE / 2);
      // As for columns, a release at y = 90 puts the row bar's upper edge at 88.
      if (_dragRow > 0) _split->MOVEBAR(false, _dragRow, y - SPLITWINDOW::BARSIZE / 2);
      _dragColumn = _dragRow = -1;
      // The button-up hook runs after any bar has moved and the panes are laid out again.
      MOUSEEVENT m(e, CANVASAREA().HEIGHT());
      MOUSEBUTTONUP(m);
    }
  }
  return CONTROL::DISPATCH(e);
}

// ---- the split window

SPLITWINDOW::SPLITWINDOW(OBJECT* owner, bool horizontalDrag, bool verticalDrag, int alignment)
    : CHILDAPPWINDOW(owner, true),
      HORIZONTALDRAG(horizontalDrag),
      VERTICALDRAG(verticalDrag),
      HORIZONTALALIGN(alignment),
      VERTICALALIGN(alignment) {
  // Without a window handle no view is made, so LAYOUTPANES returns at once and CANVASHANDLE falls
  // back to the window itself.
  if (_hwnd == nullptr) return;
  _view = std::make_unique<__SPLITVIEW>(this);
  _view->SHOW();
  _panes.assign(1, nullptr);
  LAYOUTPANES();
}

SPLITWINDOW::~SPLITWINDOW() { SPLITWINDOW::DESTROY(); }

void SPLITWINDOW::DESTROY() {
  CHILDAPPWINDOW::DESTROY();
  // the view and the panes' windows went with the window
  _view.reset();
  _panes.clear();
}

user::HWND SPLITWINDOW::CANVASHANDLE() const { return _view ? _view->HANDLE() : _hwnd; }

BOUNDINGBOX SPLITWINDOW::CANVASAREA() const {
  user::RECT r{};
  // Without a window the area is 0 x 0.
  if (_hwnd != nullptr) GetClientRect(_hwnd, &r);
  int h = r.bottom;
  // A visible status bar takes its height off the canvas, never below 0.
  if (STATUSBAROBJECT() != nullptr && STATUSBAROBJECT()->ISVISIBLE())
    h = std::max(0, h - STATUSBAROBJECT()->SIZE().HEIGHT);
  return BOUNDINGBOX(::POINT(0, 0), DIMENSION(r.right, h));
}

void SPLITWINDOW::SETLAYOUT(DIMENSION layout) {
  // Each dimension is held to 1..64, so 0 x 0 gives 1 x 1 and 100 x 2 gives 64 x 2. Resizing the
  // pane list keeps windows by slot index, so after a width change a window may fall into another
  // row or column.
  _layout = DIMENSION(std::clamp(layout.WIDTH, 1, 64), std::clamp(layout.HEIGHT, 1, 64));
  _columnShares = equalShares(_layout.WIDTH);
  _rowShares = equalShares(_layout.HEIGHT);
  _panes.resize(size_t(_layout.WIDTH) * size_t(_layout.HEIGHT), nullptr);
  LAYOUTPANES();
}

void SPLITWINDOW::SETPANECLIENT(WINDOW* window, int pane) {
  // Pane numbers outside 1..pane count are ignored.
  if (pane < 1 || size_t(pane) > _panes.size()) return;
  _panes[size_t(pane - 1)] = window;
  if (window != nullptr && window->HANDLE() != nullptr) {
    window->SETSTYLE(user::WS_CAPTION | user::WS_THICKFRAME, false);
    window->SHOW();
  }
  LAYOUTPANES();
}

WINDOW* SPLITWINDOW::GETPANECLIENT(int pane) const {
  if (pane < 1 || size_t(pane) > _panes.size()) return nullptr;
  WINDOW* w = _panes[size_t(pane - 1)];
  // a window destroyed meanwhile shows in no pane
  return w != nullptr && w->HANDLE() != nullptr ? w : nullptr;
}

int SPLITWINDOW::COLUMNBAR(int bar) const {
  if (bar < 1 || size_t(bar) > _columnShares.size()) return 0;
  // A share of 0.5 on a 301-pixel canvas gives 151, as lround rounds 150.5 away from zero.
  return int(std::lround(_columnShares[size_t(bar - 1)] * CANVASAREA().WIDTH()));
}

int SPLITWINDOW::ROWBAR(int bar) const {
  if (bar < 1 || size_t(bar) > _rowShares.size()) return 0;
  return int(std::lround(_rowShares[size_t(bar - 1)] * CANVASAREA().HEIGHT()));
}

user::RECT SPLITWINDOW::PANERECT(int index) const {
  const DIMENSION size = CANVASAREA().SIZE();
  // Index 5 of a 3 x 2 layout is column 2, row 1. A pane runs from just past the bar before it to
  // the bar after it, the outer panes reaching the canvas edges; crowded bars clamp to an empty
  // rectangle rather than a negative size.
  const int column = index % _layout.WIDTH, row = index / _layout.WIDTH;
  user::RECT r;
  r.left = column == 0 ? 0 : COLUMNBAR(column) + BARSIZE;
  r.right = column == _layout.WIDTH - 1 ? size.WIDTH : COLUMNBAR(column + 1);
  r.top = row == 0 ? 0 : ROWBAR(row) + BARSIZE;
  r.bottom = row == _layout.HEIGHT - 1 ? size.HEIGHT : ROWBAR(row + 1);
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

void SPLITWINDOW::MOVEBAR(bool column, int bar, int position) {
  std::vector<double>& shares = column ? _columnShares : _rowShares;
  const int length = column ? CANVASAREA().WIDTH() : CANVASAREA().HEIGHT();
  if (bar < 1 || size_t(bar) > shares.size() || length <= 0) return;
  // The bar stays between the end of the previous bar's strip and BARSIZE before the next bar (or
  // the canvas end); if those cross it goes to low. With bars at 100 and 200 on 300 pixels, moving
  // bar 1 to 250 stores 196/300.
  const int low = bar == 1 ? 0 : (column ? COLUMNBAR(bar - 1) : ROWBAR(bar - 1)) + BARSIZE;
  const int high = size_t(bar) == shares.size() ? length - BARSIZE
                                                : (column ? COLUMNBAR(bar + 1) : ROWBAR(bar + 1)) - BARSIZE;
  shares[size_t(bar - 1)] = double(std::clamp(position, low, std::max(low, high))) / length;
  LAYOUTPANES();
}

void SPLITWINDOW::RESIZE(RESIZEEVENT& e) {
  CHILDAPPWINDOW::RESIZE(e);
  LAYOUTPANES();
}

void SPLITWINDOW::LAYOUTPANES() {
  using namespace user;
  // Before the view exists or after DESTROY nothing is moved.
  if (!_view || _view->HANDLE() == nullptr) return;
  const DIMENSION size = CANVASAREA().SIZE();
  MoveWindow(_view->HANDLE(), 0, 0, size.WIDTH, size.HEIGHT, TRUE);
  for (size_t i = 0; i < _panes.size(); ++i) {
    // Empty slots and windows whose handle is gone are skipped.
    WINDOW* w = GETPANECLIENT(int(i + 1));
    if (w == nullptr) continue;
    const RECT r = PANERECT(int(i));
    MoveWindow(w->HANDLE(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  }
}
