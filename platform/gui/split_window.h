#pragma once
// SPLITWINDOW: a child window whose canvas is divided by movable split bars into panes, LAYOUT
// panes across times panes down, numbered from 1 across and then down. Each pane shows one window
// (SETPANECLIENT); windows made with the split window as owner are made inside it. The panes and
// the bars lie on the split-view control __SPLITVIEW, which fills the canvas; dragging a bar with
// the mouse moves it (horizontal drags of the bars between columns when HORIZONTALDRAG, vertical
// drags of the bars between rows when VERTICALDRAG) and lays the panes out when the button is let
// go. RESIZE lays the panes out for the window's current canvas size, keeping each bar at its
// share of the canvas.
#include <memory>
#include <vector>

#include "platform/gui/app_window.h"
#include "platform/gui/control.h"

class SPLITWINDOW;

class __SPLITVIEW : public CONTROL {
 public:
  explicit __SPLITVIEW(SPLITWINDOW* owner);
  const char* CLASSNAME() const override { return "__SPLITVIEW"; }
  // The user let the mouse button go on the control (the end of a bar drag or a click on a bar);
  // what libraries above add runs after it (CONTROLEXTENSIONS).
  virtual void MOUSEBUTTONUP(MOUSEEVENT& e);
  intptr_t DISPATCH(EVENT& e) override;

 private:
  SPLITWINDOW* _split;
  int _dragColumn = -1, _dragRow = -1;  // the bar being dragged (index of the bar), or -1
};

class SPLITWINDOW : public CHILDAPPWINDOW {
 public:
  // The split bars' thickness in pixels.
  static constexpr int BARSIZE = 4;

  // horizontalDrag, verticalDrag: whether the user may move the bars between columns and rows;
  // alignment: how the panes align (kept for the caller, 2 by default).
  explicit SPLITWINDOW(OBJECT* owner = nullptr, bool horizontalDrag = true, bool verticalDrag = true,
                       int alignment = 2);
  ~SPLITWINDOW() override;
  const char* CLASSNAME() const override { return "SPLITWINDOW"; }

  bool HORIZONTALDRAG = true;
  bool VERTICALDRAG = true;
  int HORIZONTALALIGN = 2;
  int VERTICALALIGN = 2;

  // Panes across times panes down (1 x 1 at the start); a new layout puts the bars at equal
  // distances.
  DIMENSION LAYOUT() const { return _layout; }
  void SETLAYOUT(DIMENSION layout);
  // The window shown in a pane (1 ..); it loses its caption and frame and fills the pane.
  void SETPANECLIENT(WINDOW* window, int pane);
  // The window of a pane, or null.
  WINDOW* GETPANECLIENT(int pane) const;
  // The panes are made on the split-view control, which fills the client area less the status
  // bar.
  user::HWND CANVASHANDLE() const override;
  BOUNDINGBOX CANVASAREA() const override;
  __SPLITVIEW* SPLITVIEW() const { return _view.get(); }
  // Where a bar between columns (from 1) or rows (from 1) stands: its left or upper edge, in
  // pixels from the canvas's left or upper edge.
  int COLUMNBAR(int bar) const;
  int ROWBAR(int bar) const;
  // Lays the panes out for the window's current canvas size.
  void RESIZE(RESIZEEVENT& e) override;
  void DESTROY() override;

 private:
  friend class __SPLITVIEW;
  void LAYOUTPANES();
  // The pane rectangle of a pane index (0 ..) on the split view, top-left origin.
  user::RECT PANERECT(int index) const;
  // Moves a bar to a position (held between its neighbours) and lays the panes out.
  void MOVEBAR(bool column, int bar, int position);

  std::unique_ptr<__SPLITVIEW> _view;
  DIMENSION _layout{1, 1};
  std::vector<WINDOW*> _panes;
  // each bar's share of the canvas width or height (0 .. 1), by bar
  std::vector<double> _columnShares, _rowShares;
};
