#pragma once
// The about dialog's form: the product name and version, the information text, the maker's frame
// with the address and the application icon, the notice line, and the web, e-mail and close
// buttons, built from the template "dlgUrheber_vo" (201 x 275 dialog units) as a modal dialog. The
// icon stands in a raised frame.
#include <memory>

#include "platform/gui/buttons.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/font.h"

// Registers the template "dlgUrheber_vo" (done once, by the first form made).
void DLGURHEBERVORLAGE();

class DLGURHEBER_VO : public DIALOGWINDOW {
 public:
  explicit DLGURHEBER_VO(OBJECT* oOwner);
  ~DLGURHEBER_VO() override;
  const char* CLASSNAME() const override { return "DLGURHEBER_VO"; }

 protected:
  // The dialog's own surface: the raised frame around the application icon.
  void EXPOSE(EXPOSEEVENT* e) override;

  std::unique_ptr<PUSHBUTTON> OCCURHEBERINTERNET, OCCURHEBEREMAIL, OCCURHEBEROK;
  std::unique_ptr<FIXEDTEXT> OCCTEXT1, OCCTEXT2, OCCTEXT5, OCCTEXT4;
  std::unique_ptr<GROUPBOX> OCCGROUPBOX1;
  std::unique_ptr<FIXEDICON> OCCFIXEDICON1;
  std::unique_ptr<MULTILINEEDIT> OCCMULTILINEEDIT;

 private:
  ::FONT _oFont8BoldUnderlined, _oFont8Bold, _oFont24Bold, _oFont12Bold, _oFont8;
};
