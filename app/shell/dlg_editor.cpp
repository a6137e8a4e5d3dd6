/*
 * Behaviour of the tool-settings dialog. The constructor fills the two entries from the INI key
 * "TextEditor" and from GCPFADPROTO. The two chooser buttons only rewrite the entries. EDITWEITER
 * checks and applies each entry on its own and closes only when nothing was refused. ISPROGRAMM
 * decides whether the viewer entry names a program, by a file test for a path or a PATH search for
 * a bare name.
 */
#include "app/shell/dlg_editor.h"

#include <unistd.h>

#include <cstdlib>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/dlg_open_save.h"
#include "helpers/file_directory.h"
#include "helpers/ini_file.h"
#include "helpers/window.h"
#include "platform/gui/file_path.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/folder_dialog.h"
#include "platform/help/help_display.h"
#include "platform/user/input.h"

namespace {

// A click of a button calls the method of the button's name.
const bool editorMethodsRegistered = DEFINEMETHODS<DLGEDITOR>({
     {"EDITWEITER", &DLGEDITOR::EDITWEITER},
     {"EDITABBRECHEN", &DLGEDITOR::EDITABBRECHEN},
     {"EDITHILFE", &DLGEDITOR::EDITHILFE},
     {"BUTSUCHTEXTED", &DLGEDITOR::BUTSUCHTEXTED},
     {"BUTSUCHPROTOPATH", &DLGEDITOR::BUTSUCHPROTOPATH}});


// Strips blanks only, not tabs: " a b " gives "a b", and a text of nothing but blanks gives "".
std::string trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string iniFile() { return GCPFADUSER + "tesselmar.ini"; }

// The folder a chooser starts in: the entry's folder part, the user folder when it has none.
std::string startFolder(const FILESPEC& oPfad) {
  const std::string cFolder = oPfad.DRIVE() + oPfad.PATH();
  return cFolder.empty() ? GCPFADUSER : cFolder;
}

}  // namespace

bool ISPROGRAMM(const std::string& cEintrag) {
  if (cEintrag.empty()) return false;
  if (cEintrag.find('/') != std::string::npos) return FFILE(cEintrag);
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  std::size_t start = 0;
  // The test is <= so that an empty last component is also searched. PATH "/usr/bin:" tries
  // "/usr/bin/x", then "./x". An unset PATH gives one pass over ".".
  while (start <= folders.size()) {
    std::size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    // An empty PATH component stands for the current folder.
    if (folder.empty()) folder = ".";
    const std::string file = folder + "/" + cEintrag;
    if (FFILE(file) && ::access(file.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

DLGEDITOR::DLGEDITOR(OBJECT* oOwner) : DLGEDITOR_VO(oOwner) {
  OCCEDITTEXT->SETTEXTVALUE(GETINISTRING("Config", "TextEditor", iniFile()));
  OCCEDITPROTO->SETTEXTVALUE(GCPFADPROTO);
  SPRACHE();
  user::SetFocus(OCCEDITTEXT->HANDLE());
  FENAUFFENZENTRIEREN(this);
}

DLGEDITOR::~DLGEDITOR() = default;

void DLGEDITOR::SPRACHE() { _ATEXTE = SPRACHEBESCHRIFTEN(*this); }

void DLGEDITOR::EDITWEITER() {
  bool lSchliessen = true;
  bool lSpeichern = true;
  const std::string cViewer = trimmed(OCCEDITTEXT->TEXTVALUE());
  // An empty viewer passes and is stored as empty, which clears the setting.
  if (!cViewer.empty() && !ISPROGRAMM(cViewer)) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ATEXTE[6]);
    lSchliessen = lSpeichern = false;
  }
  // a setting that could not be stored is said so, and the dialog stays open
  if (lSpeichern && !WRITEINISTRING("Config", "TextEditor", cViewer, iniFile())) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ATEXTE[8]);
    lSchliessen = false;
  }
  // The folder entry is judged afresh, whatever happened to the viewer, so a refused viewer does
  // not keep a valid folder from being applied.
  lSpeichern = true;
  std::string cOrdner = trimmed(OCCEDITPROTO->TEXTVALUE());
  if (!cOrdner.empty()) {
    // A folder typed without a trailing "/" is completed here, so "/tmp" is checked and stored as
    // "/tmp/".
    if (cOrdner.back() != '/') cOrdner += '/';
    if (!ISDIR(cOrdner)) {
      if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ATEXTE[7]);
      lSchliessen = lSpeichern = false;
    }
  }
  if (lSpeichern) {
    // no protocol folder is no folder at all: the data folder takes its place at once, as the
    // next start would make it
    if (cOrdner.empty()) {
      cOrdner = GCPFADUSER + "UserData/";
      OCCEDITPROTO->SETTEXTVALUE(cOrdner);
    }
    GCPFADPROTO = cOrdner;
  }
  // Closes only when neither entry was refused and the viewer setting was written.
  if (lSchliessen) ENDDIALOG();
}

void DLGEDITOR::EDITABBRECHEN() { ENDDIALOG(); }

void DLGEDITOR::EDITHILFE() {
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW("a_editoreinstellung", SYMBOL("ALINK"));
}

void DLGEDITOR::BUTSUCHTEXTED() {
  const std::string cEintrag = trimmed(OCCEDITTEXT->TEXTVALUE());
  std::string cStart = GCPFADUSER;
  std::string cName = "*.*";
  // With an entry, the chooser opens on its folder with its file name preselected; without one, on
  // the user folder with "*.*".
  if (!cEintrag.empty()) {
    const FILESPEC oPfad(cEintrag);
    cStart = startFolder(oPfad);
    cName = oPfad.FILENAME() + oPfad.EXTENSION();
  }
  OPENSAVEDIALOG oDialog(this, cStart + cName, true);
  oDialog.SETSTYLE(comdlg::OFN_HIDEREADONLY, true);
  oDialog.CAPTION(GCTITEL + " -- " + _ATEXTE[2]);
  // programs here have no extension of their own: both filters list every file
  oDialog.SETFILTER(ARRAY{"*", "*"}, ARRAY{_ATEXTE[4], _ATEXTE[5]}, 1);
  oDialog.INITIALDIRECTORY(cStart);
  oDialog.SHOW();
  // A cancelled chooser leaves FILENAME without a string, which leaves the entry unchanged.
  const std::string cGewaehlt = oDialog.FILENAME.isString() ? oDialog.FILENAME.asString() : std::string();
  if (!cGewaehlt.empty()) OCCEDITTEXT->SETTEXTVALUE(FILESPEC(cGewaehlt).FULLPATH());
  oDialog.DESTROY();
}

void DLGEDITOR::BUTSUCHPROTOPATH() {
  const FILESPEC oPfad(trimmed(OCCEDITPROTO->TEXTVALUE()));
  STANDARDFOLDERDIALOG oDialog(this, GCTITEL + " -- " + _ATEXTE[3], startFolder(oPfad));
  oDialog.SHOW();
  const std::string cGewaehlt = oDialog.FOLDERNAME();
  // An empty folder name means the chooser was cancelled; the entry keeps its text.
  if (cGewaehlt.empty()) return;
  std::string cPfad = FILESPEC(cGewaehlt).FULLPATH();
  if (cPfad.back() != '/') cPfad += '/';
  OCCEDITPROTO->SETTEXTVALUE(cPfad);
}
