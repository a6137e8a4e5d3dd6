/*
 * Lets the user choose the program's language from the list of GASPRACHEN. EINTRAGSPRACHEN fills
 * the list and selects the current language. Apply, Enter or a double click runs CHOOSEWEITER,
 * which may ask before a flagged language and ends the dialog with 1 or 0. CSPRACHE reads the
 * choice from the live list, or after the end from the code saved by CHOOSEWEITER.
 */
#include "app/shell/dlg_sprache.h"

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/window.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/user/input.h"
#include "platform/user/message.h"

namespace {

// A click of a button calls the method of the button's name.
const bool spracheMethodsRegistered = DEFINEMETHODS<DLGSPRACHE>({
    {"CHOOSEWEITER", &DLGSPRACHE::CHOOSEWEITER},
    {"CHOOSEABBRECHEN", &DLGSPRACHE::CHOOSEABBRECHEN},
    {"CHOOSEHILFE", &DLGSPRACHE::CHOOSEHILFE}});

constexpr user::WORD kDoppelklick = 2;  // LBN_DBLCLK

}  // namespace

DLGSPRACHE::DLGSPRACHE(OBJECT* oOwner) : DLGCHOOSE_VO(oOwner) {
  SPRACHE();
  EINTRAGSPRACHEN();
  // Enter applies the language chosen in the list, as a double click does: Apply is the default
  user::SendMessageA(OCCCHOOSEWEITER->HANDLE(), user::BM_SETSTYLE, user::BS_DEFPUSHBUTTON, user::TRUE);
  user::SetFocus(OCCCOMCHOOSE->HANDLE());
  FENAUFFENZENTRIEREN(this);
}

DLGSPRACHE::~DLGSPRACHE() = default;

void DLGSPRACHE::SPRACHE() { _ATEXTE = SPRACHEBESCHRIFTEN(*this); }

// Rows are counted from 1. _NAKTUELL is reset first, so when no row carries GCSPRACHE the first
// row is selected.
void DLGSPRACHE::EINTRAGSPRACHEN() {
  _NAKTUELL = 1;
  ARRAY aEintraege;
  uint16_t n = 0;
  for (const LANGUAGEROW& row : GASPRACHEN) {
    ++n;
    aEintraege.add(ARRAY{row.cName, row.cCode});
    if (row.cCode == GCSPRACHE) _NAKTUELL = n;
  }
  OCCCOMCHOOSE->FILLUSING(aEintraege);
  OCCCOMCHOOSE->SETCURRENTITEMNO(_NAKTUELL);
}

void DLGSPRACHE::CHOOSEWEITER() {
  intptr_t nErgebnis = 0;
  const int nZeile = OCCCOMCHOOSE->CURRENTITEMNO();
  // The code is saved before the dialog ends, so CSPRACHE still answers once the list's handle is
  // gone.
  _cGewaehlt = CSPRACHE();
  // A row number of 0 or less means no selection; choosing the current row also ends with 0.
  if (nZeile > 0 && nZeile != _NAKTUELL) {
    nErgebnis = 1;
    const std::size_t nGewaehlt = std::size_t(nZeile - 1);
    if (nGewaehlt < GASPRACHEN.size() && GASPRACHEN[nGewaehlt].lWarnung) {
      std::string cFrage = _ATEXTE[2];
      const std::size_t nAktuell = std::size_t(_NAKTUELL - 1);
      // The second text is added only when the current language is not "eng": with three languages
      // and the current one "ger", the question shows texts 2 and 3.
      if (nAktuell < GASPRACHEN.size() && GASPRACHEN[nAktuell].cCode != "eng")
        cFrage = _ATEXTE[2] + "\n\n" + _ATEXTE[3];
      if (TEXTBOX(this, _ATEXTE[1], cFrage, BOXYESNO | BOXICONQUESTION).SHOW() == BOXREPLYNO) nErgebnis = 0;
    }
  }
  ENDDIALOG(nErgebnis);
}

void DLGSPRACHE::CHOOSEABBRECHEN() { ENDDIALOG(0); }

void DLGSPRACHE::CHOOSEHILFE() {
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW("a_spracheauswahl", SYMBOL("ALINK"));
}

std::string DLGSPRACHE::CSPRACHE() const {
  if (OCCCOMCHOOSE && OCCCOMCHOOSE->HANDLE() != nullptr) {
    const USUAL uWert = OCCCOMCHOOSE->VALUE();
    return uWert.isString() ? uWert.asString() : std::string();
  }
  return _cGewaehlt;
}

// The base class handles the message first; the double click is only an extra action, and the base
// result is what is returned.
intptr_t DLGSPRACHE::DISPATCH(EVENT& e) {
  const intptr_t nErgebnis = DLGCHOOSE_VO::DISPATCH(e);
  // a double click in the list acts as Apply
  if (e.MESSAGE == user::WM_COMMAND && user::HIWORD(e.WPARAM) == kDoppelklick &&
      user::LOWORD(e.WPARAM) == LISTID)
    CHOOSEWEITER();
  return nErgebnis;
}

void DLGSPRACHE::CLOSE(EVENT& e) {
  // The texts are cleared before the base class closes the window.
  _ATEXTE = TEXTTABLE();
  DLGCHOOSE_VO::CLOSE(e);
}
