#pragma once
// The tool-settings dialog DLGEDITOR: the program that shows the protocol file (the key
// "TextEditor" of the INI file, written at once when applied) and the protocol folder
// (GCPFADPROTO, saved with the profile). Each entry is applied on its own; the dialog stays open
// while either is refused.
#include "app/shell/dlg_editor_vo.h"
#include "app/shell/sprache.h"

class DLGEDITOR : public DLGEDITOR_VO {
 public:
  explicit DLGEDITOR(OBJECT* oOwner);
  ~DLGEDITOR() override;
  const char* CLASSNAME() const override { return "DLGEDITOR"; }

  void EDITWEITER();
  void EDITABBRECHEN();
  void EDITHILFE();
  // The viewer picked in an open-file dialog, the folder in a folder dialog; they only fill the
  // entries.
  void BUTSUCHTEXTED();
  void BUTSUCHPROTOPATH();
  void SPRACHE();

  TEXTTABLE _ATEXTE;

  // The two entries, for the program's tests.
  SINGLELINEEDIT* VIEWERFELD() const { return OCCEDITTEXT.get(); }
  SINGLELINEEDIT* ORDNERFELD() const { return OCCEDITPROTO.get(); }
};

// Whether the entry names a program: with a "/" an existing file, a bare name an executable file
// of that name in a folder of PATH.
bool ISPROGRAMM(const std::string& cEintrag);
