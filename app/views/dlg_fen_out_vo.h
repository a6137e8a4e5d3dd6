#pragma once
// The window output dialog's form: a row of three push buttons (Help, Cancel, Output), built from
// the template "dlgFenOut_vo" (235 x 17 dialog units) as a modal dialog. The check boxes and
// radio buttons above the row are added when the dialog is made.
#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/font.h"

// Registers the template "dlgFenOut_vo" (done once, by the first form made).
void DLGFENOUTVORLAGE();

class DLGFENOUT_VO : public DIALOGWINDOW {
 public:
  explicit DLGFENOUT_VO(OBJECT* oOwner);
  ~DLGFENOUT_VO() override;
  const char* CLASSNAME() const override { return "DLGFENOUT_VO"; }

 protected:
  std::unique_ptr<PUSHBUTTON> OCCSELECTHILFE, OCCSELECTABBRECHEN, OCCSELECTWEITER;

 private:
  ::FONT _oFont8Bold;
};
