#pragma once
// The open and save file dialog OPENSAVEDIALOG: a STANDARDFILEDIALOG that runs the platform's
// dialog itself, with its own flag word (chosen by the platform's version), a name buffer of
// 4,096 bytes, the hook FUNCOPENSAVEHOOK that hands the dialog's messages to the object, and its
// own reading of a multiple selection. FILENAME after SHOW: one full path (a string), several
// (an array, in the order chosen), or "" when nothing was chosen.
#include "platform/gui/standard_file_dialog.h"

class OPENSAVEDIALOG : public STANDARDFILEDIALOG {
 public:
  // owner: the window (or none); path: the proposed file; open: an open dialog (TRUE when not a
  // logical), else a save dialog.
  OPENSAVEDIALOG(OBJECT* owner, const std::string& path, const USUAL& open = NIL);
  const char* CLASSNAME() const override { return "OPENSAVEDIALOG"; }

  bool SHOW() override;

  // The hook of the platform dialog: the help notification goes to HELP, every other message
  // to DISPATCH with the window to report.
  static uintptr_t FUNCOPENSAVEHOOK(user::HWND hwnd, user::UINT message, user::WPARAM wParam,
                                    user::LPARAM lParam);

  static constexpr comdlg::DWORD BUFFERSIZE = 4096;
};
