/*
 * Builds the form of the window output dialog. DLGFENOUTVORLAGE registers the dialog template a
 * single time. The constructor makes sure this registration has happened before the DIALOGWINDOW
 * base looks the template up by name. It then wraps each of the three template controls in a bold
 * push button, found by its id.
 */
#include "app/views/dlg_fen_out_vo.h"

#include "app/shell/dlg_vorlage.h"
#include "app/shell/resources.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/input.h"

void DLGFENOUTVORLAGE() {
  // The static flag makes every later call return at once, so the template is registered once per
  // process however many forms are made.
  static bool done = false;
  if (done) return;
  done = true;
  using namespace user;
  DLGTEMPLATE t;
  t.name = "dlgFenOut_vo";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 21;
  t.y = 27;
  t.cx = 235;
  t.cy = 17;
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  t.items = {
      VORLAGENELEMENT("BUTTON", button, 2, 2, 70, 15, 100, "Hilfe"),
      VORLAGENELEMENT("BUTTON", button, 82, 2, 70, 15, 101, "Abbrechen"),
      VORLAGENELEMENT("BUTTON", button, 162, 2, 70, 15, 102, "Ausgeben"),
  };
  RegisterDialogTemplate(t);
}

namespace {

// This runs inside the base-class argument list, the one place where code executes before
// DIALOGWINDOW is built; it passes the owner through unchanged.
OBJECT* fenOutTemplateRegistered(OBJECT* oOwner) {
  DLGFENOUTVORLAGE();
  return oOwner;
}

}  // namespace

DLGFENOUT_VO::DLGFENOUT_VO(OBJECT* oOwner)
    : DIALOGWINDOW(fenOutTemplateRegistered(oOwner), RESOURCEID("dlgFenOut_vo"), true),
      _oFont8Bold(ARIALFONT(8, true)) {
  // Ids 100 to 102 must match the control ids in the template items, because each PUSHBUTTON is
  // bound to its control by RESOURCEID.
  auto button = [&](int nId, const char* cName, const char* cCaption) {
    auto b = std::make_unique<PUSHBUTTON>(this, RESOURCEID(nId));
    b->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    b->SETFONT(_oFont8Bold);
    return b;
  };
  OCCSELECTHILFE = button(100, "SELECTHILFE", "Hilfe");
  user::SetHelpButton(OCCSELECTHILFE->HANDLE());
  OCCSELECTABBRECHEN = button(101, "SELECTABBRECHEN", "Abbrechen");
  OCCSELECTWEITER = button(102, "SELECTWEITER", "Ausgeben");
  SETCAPTION("");
  SETICON(std::make_shared<ICOAPP_VO>());
}

DLGFENOUT_VO::~DLGFENOUT_VO() = default;
