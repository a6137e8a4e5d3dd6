// The main window's menu: the table from which the extended menu builds the menu bar, its
// accelerators and its status-bar descriptions, and the first check marks.
//
// A row is {key, event, pull-down position, checked, disabled, key code, modifiers, shortcut
// text}: a pull-down header has three elements, an entry five (eight with a shortcut), a
// separator only the key -1. The event names the main window's method a click calls and is the
// stem of the row's caption and description in the language file's section "WINSHELL_MENUE".
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/men_extra.h"
#include "platform/gui/late_bind.h"
#include "platform/user/types.h"

namespace {

constexpr int kCtrl = 8;  // FCONTROL
constexpr int kKeyB = 66;
constexpr int kKeyF1 = 112;

USUAL key(const char* cKey) { return SYMBOL(cKey); }

ARRAY kopf(const char* cKey, const char* cEvent, int nPosition) {
  return ARRAY{key(cKey), SYMBOL(cEvent), nPosition};
}

ARRAY eintrag(const char* cKey, const char* cEvent) {
  return ARRAY{key(cKey), SYMBOL(cEvent), NIL, false, false};
}

ARRAY kurzwahl(const char* cKey, const char* cEvent, int nTaste, const USUAL& nZusatz, const char* cText) {
  return ARRAY{key(cKey), SYMBOL(cEvent), NIL, false, false, nTaste, nZusatz, cText};
}

ARRAY trenner() { return ARRAY{-1}; }

// A menu entry calls the main window's method named by its event. The output entries have none
// yet: they are labelled, and choosing one does nothing.
const bool shellMethodsRegistered = [] {
  DEFINEMETHODS<WINSHELL>({
      {"PROSPRACHE", &WINSHELL::PROSPRACHE},
      {"PROFARBENEINSTELLEN", &WINSHELL::PROFARBENEINSTELLEN},
      {"PROEDITOREINSTELLEN", &WINSHELL::PROEDITOREINSTELLEN},
      {"PROTOOLTIPEINSTELLEN", &WINSHELL::PROTOOLTIPEINSTELLEN},
      {"PROBEGRUESSUNG", &WINSHELL::PROBEGRUESSUNG},
      {"PROENDENACHFRAGE", &WINSHELL::PROENDENACHFRAGE},
      {"PROBEENDEN", &WINSHELL::PROBEENDEN},
      {"PRODATEIBEARBPROTO", &WINSHELL::PRODATEIBEARBPROTO},
      {"PROANALYSESTART", &WINSHELL::PROANALYSESTART},
      {"PROGITTERSTART", &WINSHELL::PROGITTERSTART},
      {"PROPOLYSTART", &WINSHELL::PROPOLYSTART},
      {"PROSHIFTSTART", &WINSHELL::PROSHIFTSTART},
      {"PROASCIISTART", &WINSHELL::PROASCIISTART},
      {"PROBINARYSTART", &WINSHELL::PROBINARYSTART},
      {"PROEXTRACTSTART", &WINSHELL::PROEXTRACTSTART},
      {"PROEXPORTSTART", &WINSHELL::PROEXPORTSTART},
      {"PROIMPORTSTART", &WINSHELL::PROIMPORTSTART},
      {"FENFENSTERANORDNEN", &WINSHELL::FENFENSTERANORDNEN},
      {"FENFENSTERSCHLIESSEN", &WINSHELL::FENFENSTERSCHLIESSEN},
      {"HILTESSELMAR", &WINSHELL::HILTESSELMAR},
      {"HILHANDBUCHINDEX", &WINSHELL::HILHANDBUCHINDEX},
      {"HILSCHLAGWORT", &WINSHELL::HILSCHLAGWORT},
      {"HILONLINEINFO", &WINSHELL::HILONLINEINFO},
      {"HILFAQ", &WINSHELL::HILFAQ},
      {"HILREFERENZ1", &WINSHELL::HILREFERENZ1},
      {"HILHISTORIE", &WINSHELL::HILHISTORIE},
      {"HILURHEBERHINWEIS", &WINSHELL::HILURHEBERHINWEIS},
      {"PRODRUCKERG", &WINSHELL::PRODRUCKERG},
      {"PROSPEICHERG", &WINSHELL::PROSPEICHERG},
      {"PRODRUCKFEN", &WINSHELL::PRODRUCKFEN},
      {"PROSPEICHFEN", &WINSHELL::PROSPEICHFEN}});
  // the menu passes no argument: no notice after a cancelled set-up
  DEFINEMETHOD(
      "PRODRUCKEREINSTELLEN", [](OBJECT* o) { return dynamic_cast<WINSHELL*>(o) != nullptr; },
      [](OBJECT* o) {
        if (auto* w = dynamic_cast<WINSHELL*>(o)) w->PRODRUCKEREINSTELLEN();
      });
  return true;
}();

}  // namespace

WINSHELL& WINSHELL::SETMENUEITEMS() {
  _AMENUEITEMS = ARRAY{
      kopf("MENUE1_1", "PROGRAMM", 0),
      eintrag("MENUE1_1_1", "PROSPRACHE"),
      trenner(),
      eintrag("MENUE1_1_3", "PROFARBENEINSTELLEN"),
      eintrag("MENUE1_1_4", "PROEDITOREINSTELLEN"),
      eintrag("MENUE1_1_2", "PRODRUCKEREINSTELLEN"),
      eintrag("MENUE1_1_5", "PROTOOLTIPEINSTELLEN"),
      trenner(),
      eintrag("MENUE1_1_6", "PROBEGRUESSUNG"),
      eintrag("MENUE1_1_7", "PROENDENACHFRAGE"),
      trenner(),
      kurzwahl("MENUE1_1_9", "PROBEENDEN", kKeyB, kCtrl, "Ctrl+B"),
      kopf("MENUE1_2", "AKTIONEN", 1),
      eintrag("MENUE1_2_1", "PRODRUCKERG"),
      eintrag("MENUE1_2_2", "PROSPEICHERG"),
      eintrag("MENUE1_2_3", "PRODRUCKFEN"),
      eintrag("MENUE1_2_4", "PROSPEICHFEN"),
      eintrag("MENUE1_2_5", "PRODATEIBEARBPROTO"),
      kopf("MENUE1_3", "FENSTER", 2),
      eintrag("MENUE1_3_1", "PROANALYSESTART"),
      eintrag("MENUE1_3_2", "PROGITTERSTART"),
      eintrag("MENUE1_3_3", "PROPOLYSTART"),
      eintrag("MENUE1_3_4", "PROSHIFTSTART"),
      eintrag("MENUE1_3_5", "PROASCIISTART"),
      eintrag("MENUE1_3_6", "PROBINARYSTART"),
      eintrag("MENUE1_3_7", "PROEXTRACTSTART"),
      eintrag("MENUE1_3_8", "PROEXPORTSTART"),
      eintrag("MENUE1_3_9", "PROIMPORTSTART"),
      trenner(),
      // the same keys as the export and import entries: a look-up by key finds those, so these
      // two are never checked
      eintrag("MENUE1_3_8", "FENFENSTERANORDNEN"),
      eintrag("MENUE1_3_9", "FENFENSTERSCHLIESSEN"),
      kopf("MENUE1_4", "HILFE", 3),
      eintrag("MENUE1_4_1", "HILTESSELMAR"),
      trenner(),
      kurzwahl("MENUE1_4_2", "HILHANDBUCHINDEX", kKeyF1, NIL, "F1"),
      kurzwahl("MENUE1_4_3", "HILSCHLAGWORT", kKeyF1, kCtrl, "Ctrl+F1"),
      trenner(),
      eintrag("MENUE1_4_6", "HILONLINEINFO"),
      eintrag("MENUE1_4_4", "HILFAQ"),
      eintrag("MENUE1_4_5", "HILREFERENZ1"),
      trenner(),
      eintrag("MENUE1_4_9", "HILHISTORIE"),
      trenner(),
      eintrag("MENUE1_4_10", "HILURHEBERHINWEIS"),
  };
  return *this;
}

WINSHELL& WINSHELL::MENUESHELL() {
  MENUEXTRA* oMenue = MENUE();
  if (oMenue == nullptr) return *this;
  if (GLTOOLTIP) oMenue->CHECKITEM(SYMBOL("MENUE1_1_5"));
  if (GLBEGRUESSUNG) oMenue->CHECKITEM(SYMBOL("MENUE1_1_6"));
  if (GLENDENACHFRAGE) oMenue->CHECKITEM(SYMBOL("MENUE1_1_7"));
  return *this;
}

MENUEXTRA* WINSHELL::MENUE() const { return dynamic_cast<MENUEXTRA*>(MENUOBJECT()); }
