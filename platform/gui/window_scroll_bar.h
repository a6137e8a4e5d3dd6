#pragma once
// WINDOWSCROLLBAR: one of a window's own scroll bars (CHILDAPPWINDOW::ENABLEHORIZONTALSCROLL and
// ENABLEVERTICALSCROLL), along the lower or the right edge of the window's canvas, whose room it
// takes off the canvas area. Its thumb positions run from 0 to 100: the horizontal bar has 0 at
// its left end, the vertical bar 100 at its top. Its moves reach the window as HORIZONTALSCROLL or
// VERTICALSCROLL with a SCROLLEVENT whose ISWINDOWSCROLL is TRUE.
#include "platform/gui/edits.h"

class WINDOWSCROLLBAR : public SCROLLBAR {
 public:
  WINDOWSCROLLBAR(WINDOW* owner, bool vertical);
  const char* CLASSNAME() const override { return "WINDOWSCROLLBAR"; }
  bool ISVERTICAL() const { return _vertical; }
  // Positions are held to 0 .. 100.
  int THUMBPOSITION() const;
  void SETTHUMBPOSITION(int position);
  // The thumb position that a position of the platform's control stands for.
  int POSITIONOF(int controlPosition) const;
  // The bar's thickness in pixels (the platform's scroll-bar metrics).
  static int THICKNESS(bool vertical);

 private:
  bool _vertical;
};
