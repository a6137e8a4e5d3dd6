/*
 * Runs the platform colour chooser, parented to the owner's window when it is a GUIWINDOW, and
 * stores a confirmed colour.
 */
#include "platform/gui/palette_dialog.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/gui_window.h"

bool PALETTEDIALOG::SHOW() {
  auto* w = dynamic_cast<GUIWINDOW*>(_owner);
  gdi::COLORREF chosen = COLOR.COLORREF();
  if (!comdlg::ChooseColor(w ? w->HANDLE() : nullptr, COLOR.COLORREF(), &chosen)) return false;
  // COLORREF keeps red lowest, then green, then blue.
  COLOR = ::COLOR(int(chosen & 0xFF), int((chosen >> 8) & 0xFF), int((chosen >> 16) & 0xFF));
  return true;
}
