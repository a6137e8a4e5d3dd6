#pragma once
// The list-choice form: a list box over the help, cancel and apply buttons, built from the
// template "DLGCHOOSE_VO" (202 x 128 dialog units) as a modal dialog. A click on a button calls the
// dialog's method named after the button (CHOOSEHILFE, CHOOSEABBRECHEN, CHOOSEWEITER).
#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/font.h"
#include "platform/gui/list_box.h"

// Registers the template "DLGCHOOSE_VO" (done once, by the first form made).
void DLGCHOOSEVORLAGE();

class DLGCHOOSE_VO : public DIALOGWINDOW {
 public:
  static constexpr int LISTID = 103;

  explicit DLGCHOOSE_VO(OBJECT* oOwner);
  ~DLGCHOOSE_VO() override;
  const char* CLASSNAME() const override { return "DLGCHOOSE_VO"; }

  // The list, for the program's tests.
  LISTBOX* LISTE() const { return OCCCOMCHOOSE.get(); }

 protected:
  std::unique_ptr<PUSHBUTTON> OCCCHOOSEHILFE, OCCCHOOSEABBRECHEN, OCCCHOOSEWEITER;
  std::unique_ptr<LISTBOX> OCCCOMCHOOSE;

 private:
  ::FONT _oFontBold;
  ::FONT _oFont;
};
