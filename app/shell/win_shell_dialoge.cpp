// The main window's commands that open the settings and about dialogs, and its folder chooser.
#include "app/shell/dlg_editor.h"
#include "app/shell/dlg_farben.h"
#include "app/shell/dlg_urheber.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "platform/gui/file_path.h"
#include "platform/gui/folder_dialog.h"

void WINSHELL::PROFARBENEINSTELLEN() {
  DLGFARBEN oDialog(this);
  oDialog.SHOW();
}

void WINSHELL::PROEDITOREINSTELLEN() {
  DLGEDITOR oDialog(this);
  oDialog.SHOW();
}

void WINSHELL::HILURHEBERHINWEIS() {
  DLGURHEBER oDialog(this);
  oDialog.SHOW();
}

std::string WINSHELL::GETFOLDER() {
  // paths keep their case here: folders of the same name in another case are other folders
  const FILESPEC oStart(GCPFADPROTO);
  std::string cStart = oStart.DRIVE() + oStart.PATH();
  if (cStart.empty()) cStart = GCPFADUSER;
  STANDARDFOLDERDIALOG oDialog(this, GCTITEL + " -- " + _ASPR[15], cStart);
  oDialog.SHOW();
  const std::string cOrdner = oDialog.FOLDERNAME();
  if (cOrdner.empty()) return {};
  std::string cPfad = FILESPEC(cOrdner).FULLPATH();
  if (cPfad.back() != '/') cPfad += '/';
  return cPfad;
}
