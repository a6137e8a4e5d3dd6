/*
 * Shows the platform folder dialog, owned by the owner's window only when the owner is a
 * GUIWINDOW.
 */
#include "platform/gui/folder_dialog.h"

#include "platform/gui/common_dialogs.h"
#include "platform/gui/gui_window.h"

bool STANDARDFOLDERDIALOG::SHOW() {
  auto* w = dynamic_cast<GUIWINDOW*>(_owner);
  _folder.clear();
  return comdlg::ChooseFolder(w ? w->HANDLE() : nullptr, _caption, _start, &_folder);
}
