#pragma once
// GCHILDAPPWINDOW: a child window of the platform whose client area is a drawing canvas, with the
// repaint protocol of the graphics windows (g_app_window.h). The grid map views derive from it.
#include "graphics/windows/g_app_window.h"

class GCHILDAPPWINDOW : public GAPPWINDOW<CHILDAPPWINDOW> {
 public:
  explicit GCHILDAPPWINDOW(OBJECT* owner);
  ~GCHILDAPPWINDOW() override;
  const char* CLASSNAME() const override { return "GCHILDAPPWINDOW"; }
};
