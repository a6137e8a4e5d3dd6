#include "graphics/windows/g_data_window.h"

GDATAWINDOW::GDATAWINDOW(OBJECT* owner, const RESOURCEID& resource, int id)
    : GFORMWINDOW<DATAWINDOW>(owner, resource, id) {
  MAKEFORM(DATAWINPROC, 7);
}

GDATAWINDOW::~GDATAWINDOW() { GDATAWINDOW::DESTROY(); }

intptr_t DATAWINPROC(user::HWND hwnd, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
  // the graphics window is the owner of the owner of the form surface's object
  GUIWINDOW* form = nullptr;
  if (GUIWINDOW* surface = GUIWINDOW::OBJECTOFHANDLE(hwnd))
    if (auto* frame = dynamic_cast<GUIWINDOW*>(surface->OWNER())) form = dynamic_cast<GDATAWINDOW*>(frame->OWNER());
  return FORMWINPROC(hwnd, msg, wParam, lParam, form);
}
