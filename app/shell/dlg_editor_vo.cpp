/*
 * Builds the form of the tool-settings dialog. DLGEDITORVORLAGE registers the template
 * "dlgEditor_vo" once. The constructor calls it through editorTemplateRegistered inside its base
 * initializer, so the template exists before DIALOGWINDOW loads it. The constructor then binds a
 * control to each template item by id: 100 and 107 are the viewer and folder entries, 105 and 108
 * their chooser buttons, 104 and 106 the fixed texts, and 101 to 103 help, cancel and apply. Three
 * small lambdas give each control its hyper label and font.
 */
#include "app/shell/dlg_editor_vo.h"

#include "app/shell/dlg_vorlage.h"
#include "app/shell/resources.h"
#include "platform/gui/hyper_label.h"
#include "platform/user/input.h"

void DLGEDITORVORLAGE() {
  static bool done = false;
  // Later calls return at once, so each dialog made can call this without registering the template
  // again.
  if (done) return;
  done = true;
  using namespace user;
  DLGTEMPLATE t;
  t.name = "dlgEditor_vo";
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
  t.x = 18;
  t.y = 31;
  t.cx = 264;
  t.cy = 87;
  t.caption = "Auswahl von Dateiwerkzeugen";
  const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
  t.items = {
      VORLAGENELEMENT("STATIC", SS_LEFT, 2, 4, 259, 10, 104, "Programm zur Anzeige von Textdateien"),
      VORLAGENELEMENT("EDIT", edit, 2, 17, 212, 15, 100),
      VORLAGENELEMENT("BUTTON", button, 218, 17, 43, 15, 105, "Suchen"),
      VORLAGENELEMENT("STATIC", SS_LEFT, 2, 36, 259, 10, 106, "Pfad zur Ablage der Protokolldatei"),
      VORLAGENELEMENT("EDIT", edit, 2, 49, 212, 15, 107),
      VORLAGENELEMENT("BUTTON", button, 218, 49, 43, 15, 108, "Wählen"),
      VORLAGENELEMENT("BUTTON", button, 2, 71, 83, 15, 101, "Hilfe"),
      VORLAGENELEMENT("BUTTON", button, 90, 71, 83, 15, 102, "Abbrechen"),
      VORLAGENELEMENT("BUTTON", button, 178, 71, 84, 15, 103, "Übernehmen"),
  };
  RegisterDialogTemplate(t);
}

namespace {

// Returns the owner untouched; the call only makes the registration happen before the base
// DIALOGWINDOW is constructed.
OBJECT* editorTemplateRegistered(OBJECT* oOwner) {
  DLGEDITORVORLAGE();
  return oOwner;
}

}  // namespace

DLGEDITOR_VO::DLGEDITOR_VO(OBJECT* oOwner)
    : DIALOGWINDOW(editorTemplateRegistered(oOwner), RESOURCEID("dlgEditor_vo"), true),
      _oFont10(ARIALFONT(10, true)),
      _oFont8(ARIALFONT(8, true)) {
  // Entries and fixed texts get the 10-point bold font, buttons the 8-point bold one.
  auto edit = [&](int nId, const char* cName, const char* cCaption) {
    auto e = std::make_unique<SINGLELINEEDIT>(this, RESOURCEID(nId));
    e->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    e->SETFONT(_oFont10);
    return e;
  };
  // Every button's symbol name must match the method its click is dispatched to, such as
  // EDITWEITER or BUTSUCHTEXTED.
  auto button = [&](int nId, const char* cName, const char* cCaption) {
    auto b = std::make_unique<PUSHBUTTON>(this, RESOURCEID(nId));
    b->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    b->SETFONT(_oFont8);
    return b;
  };
  auto text = [&](int nId, const char* cName, const char* cCaption) {
    auto f = std::make_unique<FIXEDTEXT>(this, RESOURCEID(nId));
    f->SETHYPERLABEL(HYPERLABEL(SYMBOL(cName), cCaption));
    f->SETFONT(_oFont10);
    return f;
  };
  OCCEDITTEXT = edit(100, "EDITTEXT", "Programm zur Anzeige von Textdateien");
  OCCEDITHILFE = button(101, "EDITHILFE", "Hilfe");
  user::SetHelpButton(OCCEDITHILFE->HANDLE());
  OCCEDITABBRECHEN = button(102, "EDITABBRECHEN", "Abbrechen");
  OCCEDITWEITER = button(103, "EDITWEITER", "Übernehmen");
  OCCTEXT1 = text(104, "TEXT1", "Programm zur Anzeige von Textdateien");
  OCCBUTSUCHTEXTED = button(105, "BUTSUCHTEXTED", "Suchen");
  OCCTEXT3 = text(106, "TEXT3", "Pfad zur Ablage der Protokolldatei");
  // The folder entry has no caption of its own; it is filled later by the dialog.
  OCCEDITPROTO = edit(107, "EDITPROTO", "");
  OCCBUTSUCHPROTOPATH = button(108, "BUTSUCHPROTOPATH", "Wählen");
  SETCAPTION("Auswahl von Dateiwerkzeugen");
  SETICON(std::make_shared<ICOAPP_VO>());
}

DLGEDITOR_VO::~DLGEDITOR_VO() = default;
