#pragma once
// The tool-settings dialog's form: the text viewer's entry with its chooser button, the protocol
// folder's entry with its chooser button, two fixed texts and the help, cancel and apply buttons,
// built from the template "dlgEditor_vo" (264 x 87 dialog units) as a modal dialog.
#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/font.h"

// Registers the template "dlgEditor_vo" (done once, by the first form made).
void DLGEDITORVORLAGE();

class DLGEDITOR_VO : public DIALOGWINDOW {
 public:
  explicit DLGEDITOR_VO(OBJECT* oOwner);
  ~DLGEDITOR_VO() override;
  const char* CLASSNAME() const override { return "DLGEDITOR_VO"; }

 protected:
  std::unique_ptr<SINGLELINEEDIT> OCCEDITTEXT, OCCEDITPROTO;
  std::unique_ptr<PUSHBUTTON> OCCEDITHILFE, OCCEDITABBRECHEN, OCCEDITWEITER, OCCBUTSUCHTEXTED, OCCBUTSUCHPROTOPATH;
  std::unique_ptr<FIXEDTEXT> OCCTEXT1, OCCTEXT3;

 private:
  ::FONT _oFont10;
  ::FONT _oFont8;
};
