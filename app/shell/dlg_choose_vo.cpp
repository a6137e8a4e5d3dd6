/*
 * Builds the list-choice form in two steps. DLGCHOOSEVORLAGE registers the dialog template once.
 * The constructor runs it through chooseTemplateRegistered inside its base initializer, so the
 * template exists before DIALOGWINDOW loads it by name. The constructor then binds a control
 * object to each template item by its id (100 to 102 the buttons, LISTID the list) and gives each
 * its hyper label and font.
 */
#include "app/shell/dlg_choose_vo.h"

#include "app/shell/dlg_vorlage.h"
#include "app/shell/resources.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/input.h"

void DLGCHOOSEVORLAGE() {
  // The static flag turns every later call into a no-op, so each form made can call this without
  // registering the template twice.
  static bool done = false;
  if (done) return;
  done = true;
  using namespace user;
  DLGTEMPLATE t;
  t.name = "DLGCHOOSE_VO";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 24;
  t.y = 34;
  t.cx = 202;
  t.cy = 128;
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  DLGITEMTEMPLATE list = VORLAGENELEMENT(
      "LISTBOX", LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_DISABLENOSCROLL | WS_VSCROLL | WS_BORDER, 0, 0, 202,
      110, DLGCHOOSE_VO::LISTID);
  list.exStyle = WS_EX_CLIENTEDGE;
  t.items = {
      VORLAGENELEMENT("BUTTON", button, 2, 113, 62, 15, 100, "Hilfe"),
      VORLAGENELEMENT("BUTTON", button, 69, 113, 64, 15, 101, "Abbrechen"),
      VORLAGENELEMENT("BUTTON", button, 138, 113, 64, 15, 102, "Übernehmen"),
      list,
  };
  RegisterDialogTemplate(t);
}

namespace {

// Hands the owner back unchanged; passing it through here runs the registration in the base-class
// initializer, before DIALOGWINDOW is built.
OBJECT* chooseTemplateRegistered(OBJECT* oOwner) {
  DLGCHOOSEVORLAGE();
  return oOwner;
}

}  // namespace

DLGCHOOSE_VO::DLGCHOOSE_VO(OBJECT* oOwner)
    : DIALOGWINDOW(chooseTemplateRegistered(oOwner), RESOURCEID("DLGCHOOSE_VO"), true),
      _oFontBold(ARIALFONT(8, true)),
      _oFont(ARIALFONT(8, false)) {
  // Each id must match a button item of the template, and the symbol name is the one its clicks
  // are dispatched under.
  auto button = [&](int nId, const char* cName, const char* cCaption) {
    auto b = std::make_unique<PUSHBUTTON>(this, RESOURCEID(nId));
    b->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    b->SETFONT(_oFontBold);
    return b;
  };
  OCCCHOOSEHILFE = button(100, "CHOOSEHILFE", "Hilfe");
  user::SetHelpButton(OCCCHOOSEHILFE->HANDLE());
  OCCCHOOSEABBRECHEN = button(101, "CHOOSEABBRECHEN", "Abbrechen");
  OCCCHOOSEWEITER = button(102, "CHOOSEWEITER", "Übernehmen");
  OCCCOMCHOOSE = std::make_unique<LISTBOX>(this, RESOURCEID(LISTID));
  OCCCOMCHOOSE->SETHYPERLABEL(HYPERLABEL(SYMBOL("COMCHOOSE")));
  OCCCOMCHOOSE->SETFONT(_oFont);
  SETICON(std::make_shared<ICOAPP_VO>());
}

DLGCHOOSE_VO::~DLGCHOOSE_VO() = default;
