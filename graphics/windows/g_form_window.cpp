/*
 * Answers the colour requests of a graphics form's static-coloured controls after the class
 * procedure has handled them. Fixed images and scroll bars get the canvas background colour and
 * the form's brush, and edits keep the class's answer. Other controls get a transparent mode and
 * the hollow brush; for fixed texts and unfocused check boxes or radio buttons, the canvas under
 * them is also refreshed from the backing bitmap.
 */
#include "graphics/windows/g_form_window.h"

#include "platform/gdi/dc.h"

intptr_t FORMWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam, GUIWINDOW* form) {
  if (hwnd == nullptr) return 0;
  // every message takes the road of the window's class first
  const auto classProc = reinterpret_cast<user::WNDPROC>(user::GetClassLongA(hwnd, user::GCL_WNDPROC));
  intptr_t result = user::CallWindowProcA(classProc, hwnd, msg, wParam, lParam);
  if (msg != user::WM_CTLCOLORSTATIC && msg != user::WM_CTLCOLORSCROLLBAR) return result;
  // a colour request while the form has no object (not yet, or no longer) keeps the class's answer
  auto* state = dynamic_cast<GFORMSTATE*>(form);
  auto* surface = dynamic_cast<SURFACE*>(form);
  if (state == nullptr || surface == nullptr || !state->_LTRANSPARENT) return result;
  GUIWINDOW* control = GUIWINDOW::OBJECTOFHANDLE(reinterpret_cast<user::HWND>(lParam));
  if (control == nullptr || !control->ISVISIBLE()) return result;
  const auto dc = reinterpret_cast<gdi::HDC>(wParam);
  GRAPHICS* canvas = surface->_OGRAPHICS;

  if (dynamic_cast<FIXEDIMAGE*>(control) || dynamic_cast<SCROLLBAR*>(control)) {
    if (state->_LBACKGROUNDCOLOR && canvas != nullptr) {
      gdi::SetBkColor(dc, canvas->_NBACKGRCOLOR);
      if (const BRUSH* b = form->BACKGROUND()) result = reinterpret_cast<intptr_t>(b->HANDLE());
    }
    return result;
  }
  if (dynamic_cast<EDIT*>(control)) return result;  // read-only and disabled edits keep their look

  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  result = reinterpret_cast<intptr_t>(state->_PTRANSBRUSH);
  const bool hasBitmap = canvas != nullptr && canvas->_PREFRESHMEMDC != nullptr;
  const BOUNDINGBOX box(control->ORIGIN(), control->SIZE());
  if (dynamic_cast<FIXEDTEXT*>(control)) {
    if (hasBitmap) canvas->INTERNREFRESH(box);
  } else if (dynamic_cast<CHECKBOX*>(control) || dynamic_cast<RADIOBUTTON*>(control)) {
    // A focused check box or radio button is not refreshed, so its focus frame stays as drawn.
    if (hasBitmap && user::GetFocus() != control->HANDLE()) canvas->INTERNREFRESH(box);
  }
  return result;
}
