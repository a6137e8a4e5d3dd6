#pragma once
// GSPLITWINDOW: a split window that keeps the graphics windows in its panes painted. During a
// border drag it lays the panes out only once, when the drag ends, and then repaints the graphics
// panes that are not data windows; after the user lets the mouse go on a split bar it repaints
// every graphics pane; when it is shown it shows the panes that are data windows too.
//
// A graphics pane is a window with PAINTNEW (the graphics windows of this library, or a window
// that registers the method); repainting it is its REPAINT, whose expose then copies its picture
// or, for a new size, paints it anew.
//
// The split-view control tells the split window of a release through the pane-repaint signal:
// WM_LBUTTONUP with wParam 99 and lParam 99.
#include "platform/gui/split_window.h"

class GSPLITWINDOW : public SPLITWINDOW {
 public:
  static constexpr uintptr_t PANEREPAINTWPARAM = 99;
  static constexpr intptr_t PANEREPAINTLPARAM = 99;

  // Options that are not logical values become TRUE, an alignment that is not a number 2.
  explicit GSPLITWINDOW(OBJECT* owner = nullptr, USUAL horizontalDrag = NIL,
                        USUAL verticalDrag = NIL, USUAL alignment = NIL);
  ~GSPLITWINDOW() override;
  const char* CLASSNAME() const override { return "GSPLITWINDOW"; }

  bool _LSIZING = false;  // the user drags a border
  uint16_t _WPANES = 0;   // panes across times panes down, taken at SHOW

  intptr_t DISPATCH(EVENT& e) override;
  // During a border drag the panes keep their layout.
  void RESIZE(RESIZEEVENT& e) override;
  void SHOW() override;
  void DESTROY() override;

 private:
  // REPAINT of each pane that is a graphics window (without data windows unless asked).
  void REPAINTPANES(bool dataWindowsToo);
};
