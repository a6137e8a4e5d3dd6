#pragma once
// STANDARDFILEDIALOG: the GUI class library's open and save file dialog over the platform's
// GetOpenFileNameA / GetSaveFileNameA. Set up with CAPTION, SETFILTER, INITIALDIRECTORY,
// DEFEXT and SETSTYLE (single OPENFILENAME flag bits); SHOW runs it; FILENAME is the result: a
// full path, an array of full paths (several files chosen), or "" (nothing chosen).
#include <string>

#include "platform/gui/common_dialogs.h"
#include "platform/gui/event.h"
#include "platform/sys/usual.h"

class STANDARDFILEDIALOG : public OBJECT {
 public:
  // owner: a window of the library (or none); initialPath: the proposed file (and its folder).
  STANDARDFILEDIALOG(OBJECT* owner, const std::string& initialPath, bool open = true);
  ~STANDARDFILEDIALOG() override = default;
  const char* CLASSNAME() const override { return "STANDARDFILEDIALOG"; }

  void CAPTION(const std::string& caption) { _title = caption; }
  // The patterns (a string or a list, each "*.gsb" or "*.gsb;*.gsa"), their names (a string or a
  // list), the number of the one selected (1-based).
  void SETFILTER(const USUAL& patterns, const USUAL& names, int selected = 1);
  void INITIALDIRECTORY(const std::string& folder) { _initialDir = folder; }
  void DEFEXT(const std::string& extension) { _defExt = extension; }
  // Switches one flag bit (or several) of the flag word on or off.
  void SETSTYLE(comdlg::DWORD flag, bool on = true);
  comdlg::DWORD FLAGS() const { return _ofn.Flags; }
  int FILTERINDEX() const { return int(_ofn.nFilterIndex); }

  // Runs the dialog; TRUE when a file was chosen (FILENAME then holds it).
  virtual bool SHOW();
  // The result of SHOW (before it: the initial path).
  USUAL FILENAME;

  // The help notification and the dialog's messages; nothing of their own here.
  virtual void HELP() {}
  virtual intptr_t DISPATCH(EVENT& e, user::HWND reportTo) {
    (void)e;
    (void)reportTo;
    return 0;
  }
  virtual void DESTROY() {}

  user::HWND OWNERHANDLE() const { return _owner; }

 protected:
  // Fills the platform structure from the set-up (the name buffer is the caller's).
  void PREPARE(char* buffer, comdlg::DWORD size);

  comdlg::OPENFILENAMEA _ofn;
  bool _open = true;
  user::HWND _owner = nullptr;
  std::string _title, _initialDir, _defExt, _filter;
};
