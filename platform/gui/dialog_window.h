#pragma once
// DIALOGWINDOW: a dialog of the GUI class library built from a dialog template of the program
// (dialog units, template font, one control per item; control objects made with a RESOURCEID of
// an item's id bind to that item). A modal dialog's SHOW runs until ENDDIALOG and disables the
// owner meanwhile; RESULT is the value ENDDIALOG was given (0 when the dialog was closed).
#include <string>

#include "platform/gui/resource_id.h"
#include "platform/gui/window.h"

class DIALOGWINDOW : public WINDOW {
 public:
  // owner: a window, the application object or none; resource: the template's name. A name
  // without a template gives an empty dialog of 200 x 100 dialog units.
  DIALOGWINDOW(OBJECT* owner, const RESOURCEID& resource, bool modal = true);
  ~DIALOGWINDOW() override;
  const char* CLASSNAME() const override { return "DIALOGWINDOW"; }

  virtual void SHOW(int showMode);
  void SHOW() override { SHOW(user::SW_SHOWNORMAL); }
  void ENDDIALOG(intptr_t result = 0);
  bool ISMODAL() const { return _modal; }
  // The font the dialog measures its texts with.
  void CHANGEFONT(const ::FONT& font, bool rescale = false) {
    (void)rescale;
    SETFONT(font);
  }
  // Hooks around the building of a form (empty here).
  virtual void PREINIT() {}
  virtual void POSTINIT() {}

  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

  intptr_t RESULT = 0;

 private:
  bool _modal = true;
  bool _running = false;
};

// The library's own empty dialog template "IDD_DEFDLG2": a pop-up dialog with caption and
// system menu, 186 x 95 dialog units, "MS Shell Dlg" 8 points, no items.
void REGISTERLIBRARYTEMPLATES();
