#pragma once
// GDATAWINDOW: a data window (a form from a dialog template) whose background is a drawing canvas
// with the transparent controls and the repaint protocol of the graphics forms
// (g_form_window.h). The tool form derives from it.
#include "graphics/windows/g_form_window.h"

class GDATAWINDOW : public GFORMWINDOW<DATAWINDOW> {
 public:
  // owner, the form's template, the form's control id: passed to DATAWINDOW.
  GDATAWINDOW(OBJECT* owner, const RESOURCEID& resource, int id = 0);
  ~GDATAWINDOW() override;
  const char* CLASSNAME() const override { return "GDATAWINDOW"; }
};

intptr_t DATAWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
