#pragma once
// The colour dialog's form: five read-only colour fields, the gradient slider, the direction,
// default, help, cancel and apply buttons, two fixed texts and four plain frames, built from the
// template "dlgFarben_vo" (233 x 209 dialog units) as a modal graphics dialog that paints its own
// background.
#include <memory>

#include "graphics/windows/g_dialog_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/font.h"

// Registers the template "dlgFarben_vo" (done once, by the first form made).
void DLGFARBENVORLAGE();

class DLGFARBEN_VO : public GDIALOGWINDOW {
 public:
  explicit DLGFARBEN_VO(OBJECT* oOwner);
  ~DLGFARBEN_VO() override;
  const char* CLASSNAME() const override { return "DLGFARBEN_VO"; }

 protected:
  std::unique_ptr<SINGLELINEEDIT> OCCFARBFELD1, OCCFARBFELD2, OCCFARBFELD3, OCCFARBFELD4, OCCFARBFELD5;
  std::unique_ptr<PUSHBUTTON> OCCFARBRICHTUNG, OCCFARBSTANDARD, OCCFARBHILFE, OCCFARBABBRECHEN, OCCFARBWEITER;
  std::unique_ptr<FIXEDTEXT> OCCFESTERTEXT1, OCCFESTERTEXT2;
  std::unique_ptr<GROUPBOX> OCCGRUPPENFELD1, OCCGRUPPENFELD2, OCCGRUPPENFELD3, OCCGRUPPENFELD4;
  std::unique_ptr<HORIZONTALSLIDER> OCCGRADIENTSLIDER;

 private:
  ::FONT _oFont10;
  ::FONT _oFont8;
};
