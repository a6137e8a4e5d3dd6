#pragma once
// GDIALOGWINDOW: a dialog window whose background is a drawing canvas with the transparent
// controls and the repaint protocol of the graphics forms (g_form_window.h). The colour dialog and
// the protocol windows derive from it.
#include "graphics/windows/g_form_window.h"

class GDIALOGWINDOW : public GFORMWINDOW<DIALOGWINDOW> {
 public:
  // owner, the dialog's template, the modal flag: passed to DIALOGWINDOW.
  GDIALOGWINDOW(OBJECT* owner, const RESOURCEID& resource, bool modal);
  ~GDIALOGWINDOW() override;
  const char* CLASSNAME() const override { return "GDIALOGWINDOW"; }
};

intptr_t DIALOGWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam);
