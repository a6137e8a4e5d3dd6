// The main window's menu commands: help, the project's documents on the web, the printer set-up,
// the three switches, quitting, the protocol file, the nine tool-window toggles and the cascade.
#include <memory>
#include <string>

#include "app/shell/addresses.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/dlg_sprache.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "helpers/men_extra.h"
#include "helpers/window.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/printing_device.h"
#include "platform/help/help_display.h"
#include "platform/user/window.h"

namespace {

void nachOben(const GUIWINDOW& oFenster) {
  user::SetWindowPos(oFenster.HANDLE(), user::HWND_TOP, 0, 0, 0, 0, user::SWP_NOMOVE | user::SWP_NOSIZE);
}

// The object's method of that name, when its class has one.
void sendeFallsDa(OBJECT* oZiel, const char* cMethode) {
  if (oZiel != nullptr && ISMETHOD(oZiel, cMethode)) SEND(oZiel, cMethode);
}

}  // namespace

// ---- Help

void WINSHELL::HILTESSELMAR() {
  if (_OHELPDISPLAY) _OHELPDISPLAY->SHOW("a_tesselmar", SYMBOL("ALINK"));
}

void WINSHELL::HILHANDBUCHINDEX() {
  if (_OHELPDISPLAY) _OHELPDISPLAY->SHOW("HelpContents");
}

void WINSHELL::HILSCHLAGWORT() {
  if (_OHELPDISPLAY) _OHELPDISPLAY->SHOW("HelpIndex");
}

void WINSHELL::HELPREQUEST(EVENT&) { HILHANDBUCHINDEX(); }

// ---- The project's documents on the web

namespace {

void oeffnen(const WINSHELL& oShell, const ADRDOKUMENT& oDokument) {
  ADRESSEOEFFNEN(oShell.HANDLE(), oDokument.FUER(GCSPRACHE));
}

}  // namespace

void WINSHELL::HILONLINEINFO() { oeffnen(*this, ADRPRODUKT); }
void WINSHELL::HILFAQ() { oeffnen(*this, ADRFRAGEN); }
void WINSHELL::HILREFERENZ1() { oeffnen(*this, ADRREFERENZEN); }
void WINSHELL::HILHISTORIE() { oeffnen(*this, ADRHISTORIE); }

// ---- Printer set-up

bool WINSHELL::PRODRUCKEREINSTELLEN(bool lHinweis) {
  if (!GODRUCKER) GODRUCKER = std::make_shared<PRINTINGDEVICE>();
  if (!GODRUCKER->ISVALID()) {
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ASPR[1]);
    return false;
  }
  // what the set-up may change, as it stands now
  const std::shared_ptr<PRINTINGDEVICE> oVorher = GODRUCKER;
  const std::string cDevice = oVorher->DEVICE(), cDriver = oVorher->DRIVER(), cPort = oVorher->PORT();
  const int nCopies = oVorher->COPIES(), nOrientation = oVorher->ORIENTATION();
  const int nWidth = oVorher->PAPERWIDTH(), nHeight = oVorher->PAPERHEIGHT(), nSize = oVorher->PAPERSIZE();
  if (GODRUCKER->SETUP()) return true;

  auto oNeu = std::make_shared<PRINTINGDEVICE>(cDevice + "," + cDriver + "," + cPort);
  // a printer that has gone meanwhile: the default printer, never an unusable one
  if (!oNeu->ISVALID()) oNeu = std::make_shared<PRINTINGDEVICE>();
  oNeu->SETCOPIES(nCopies);
  oNeu->SETORIENTATION(nOrientation);
  oNeu->SETPAPERWIDTH(nWidth);
  oNeu->SETPAPERHEIGHT(nHeight);
  oNeu->SETPAPERSIZE(nSize);
  GODRUCKER = oNeu;
  if (lHinweis && GOMSG != nullptr) GOMSG->MELDUNGHINWEIS(_ASPR[16]);
  return false;
}

// ---- Switches

void WINSHELL::SCHALTER(bool& lSchalter, const char* cKey) {
  MENUEXTRA* oMenue = MENUE();
  if (lSchalter) {
    if (oMenue != nullptr) oMenue->UNCHECKITEM(SYMBOL(cKey));
    lSchalter = false;
  } else {
    if (oMenue != nullptr) oMenue->CHECKITEM(SYMBOL(cKey));
    lSchalter = true;
  }
}

void WINSHELL::PROTOOLTIPEINSTELLEN() {
  SCHALTER(GLTOOLTIP, "MENUE1_1_5");
  sendeFallsDa(GOCALCTOOLS, "TOOLTIPNEU");
  WINWALK([](GUIWINDOW& w) { sendeFallsDa(&w, "TOOLTIPNEU"); });
}

void WINSHELL::PROBEGRUESSUNG() { SCHALTER(GLBEGRUESSUNG, "MENUE1_1_6"); }

void WINSHELL::PROENDENACHFRAGE() { SCHALTER(GLENDENACHFRAGE, "MENUE1_1_7"); }

void WINSHELL::PROBEENDEN() { ENDWINDOW(); }

void WINSHELL::PRODATEIBEARBPROTO() { sendeFallsDa(GOCALCTOOLS, "BUTEDITPROTODATEI"); }

// ---- Tool windows

void WINSHELL::FENSTERUMSCHALTEN(const std::string& cKey, const std::string& cStarter) {
  GUIWINDOW* oFenster = nullptr;
  // an open window closes itself (it leaves the registry and unchecks its entry); else the tool
  // form opens it, when there is a form that can
  if (WINGET(cKey, oFenster)) sendeFallsDa(oFenster, "BUTBEENDEN");
  else sendeFallsDa(GOCALCTOOLS, cStarter.c_str());
}

void WINSHELL::PROANALYSESTART() { FENSTERUMSCHALTEN("ANALYSE", "BUTANALYSESTART"); }
void WINSHELL::PROGITTERSTART() { FENSTERUMSCHALTEN("GITTER", "BUTGITTERSTART"); }
void WINSHELL::PROPOLYSTART() { FENSTERUMSCHALTEN("POLY", "BUTPOLYSTART"); }
void WINSHELL::PROSHIFTSTART() { FENSTERUMSCHALTEN("SHIFT", "BUTSHIFTSTART"); }
void WINSHELL::PROASCIISTART() { FENSTERUMSCHALTEN("ASCII", "BUTASCIISTART"); }
void WINSHELL::PROBINARYSTART() { FENSTERUMSCHALTEN("BINARY", "BUTBINARYSTART"); }
void WINSHELL::PROEXTRACTSTART() { FENSTERUMSCHALTEN("EXTRACT", "BUTEXTRACTSTART"); }
void WINSHELL::PROEXPORTSTART() { FENSTERUMSCHALTEN("EXPORT", "BUTEXPORTSTART"); }
void WINSHELL::PROIMPORTSTART() { FENSTERUMSCHALTEN("IMPORT", "BUTIMPORTSTART"); }

void WINSHELL::FENFENSTERANORDNEN() {
  int32_t x = 10, y = 10;
  WINWALK([&x, &y](GUIWINDOW& w) {
    // a hidden window keeps its place and takes no step
    if (!w.ISVISIBLE()) return;
    FENAUFFENPOSITIONIEREN(&w, x, y, NIL, NIL, true);
    nachOben(w);
    x += 20;
    y += 20;
  });
  FENAUFFENPOSITIONIEREN(this, x, y, _NSTDBREITE, _NSTDHOEHE, true);
  nachOben(*this);
}

// ---- Language

void WINSHELL::PROSPRACHE() {
  DLGSPRACHE oDialog(this);
  oDialog.SHOW();
  const std::string cSprache = oDialog.CSPRACHE();
  if (oDialog.RESULT == 0 || cSprache == GCSPRACHE) return;
  GCSPRACHE = cSprache;
  SPRACHE();
  // without the form the tool windows are not told either
  if (GOCALCTOOLS == nullptr) return;
  sendeFallsDa(GOCALCTOOLS, "SPRACHE");
  WINWALK([](GUIWINDOW& w) { sendeFallsDa(&w, "SPRACHE"); });
}
