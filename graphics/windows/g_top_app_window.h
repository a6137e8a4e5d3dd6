#pragma once
// GTOPAPPWINDOW: a top-level window of the platform whose client area is a drawing canvas, with
// the repaint protocol of the graphics windows (g_app_window.h). The main window derives from it.
#include "graphics/windows/g_app_window.h"

class GTOPAPPWINDOW : public GAPPWINDOW<TOPAPPWINDOW> {
 public:
  explicit GTOPAPPWINDOW(OBJECT* owner = nullptr);
  ~GTOPAPPWINDOW() override;
  const char* CLASSNAME() const override { return "GTOPAPPWINDOW"; }
};
