#pragma once
// GSHELLWINDOW: the graphics-aware MDI frame. Its canvas is the MDI client area, the background
// behind the MDI child windows: the client's window procedure is replaced by SHELLWINPROC, which
// never lets the client erase itself and answers its WM_PAINT by copying the canvas from the
// backing bitmap, so uncovering the client (a child closed, moved or minimised) runs no PAINT.
//
// A border drag, a restore and a maximise of the frame are passed on to its MDI child windows
// that are graphics windows (they have PAINTNEW), so that they too paint nothing during the drag
// and once after it. The canvas background is colour 7 (192, 192, 192).
#include "graphics/windows/g_app_window.h"

class GSHELLWINDOW : public GAPPWINDOW<SHELLWINDOW> {
 public:
  explicit GSHELLWINDOW(OBJECT* owner = nullptr);
  ~GSHELLWINDOW() override;
  const char* CLASSNAME() const override { return "GSHELLWINDOW"; }

  // TRUE while the user drags a border of the frame (the graphics windows' _LSIZING).
  bool& _LRESIZEAKTIV = _LSIZING;

  // Full repaint of the canvas; then each visible child control of the frame repaints (one with
  // PAINTNEW hears GWM_PAINTNEW twice) and a visible flat tool bar. Nothing of it while the frame
  // is iconic or hidden.
  void PAINTNEW() override;
  // The whole MDI client area from the backing bitmap, or a full repaint when its size changed
  // since the last one or there is no backing bitmap.
  void INTERNREFRESH();
  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

 private:
  // The MDI child windows that are graphics windows, in the platform's order.
  std::vector<CHILDAPPWINDOW*> GRAPHICSCHILDREN() const;
  static void SENDSIZING(CHILDAPPWINDOW& child);
};

// The window procedure of the MDI client of every GSHELLWINDOW.
intptr_t SHELLWINPROC(user::HWND hwnd, uint32_t message, uintptr_t wParam, intptr_t lParam);
