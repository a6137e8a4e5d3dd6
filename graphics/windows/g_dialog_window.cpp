/*
 * Builds a dialog form over a canvas with background colour 15 and routes the dialog's own
 * messages through FORMWINPROC, with the dialog found by its window handle as the form.
 */
#include "graphics/windows/g_dialog_window.h"

GDIALOGWINDOW::GDIALOGWINDOW(OBJECT* owner, const RESOURCEID& resource, bool modal)
    : GFORMWINDOW<DIALOGWINDOW>(owner, resource, modal) {
  MAKEFORM(DIALOGWINPROC, 15);
}

GDIALOGWINDOW::~GDIALOGWINDOW() { GDIALOGWINDOW::DESTROY(); }

intptr_t DIALOGWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  return FORMWINPROC(hwnd, msg, wParam, lParam,
                     dynamic_cast<GDIALOGWINDOW*>(GUIWINDOW::OBJECTOFHANDLE(hwnd)));
}
