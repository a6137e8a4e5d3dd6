/*
 * Builds and runs the shared frame of the operation dialogs. The constructor first registers a
 * dialog template from the row, then builds the protocol edit and the two buttons, registers the
 * window, checks its menu item, seeds the run record and applies colours, tooltips, texts and the
 * stored position. AKTUALISIEREN drives a run: it stops while any run is busy, asks before
 * repeating the same arguments, locks the controls and starts the blink timer, then calls the
 * window's KOPFZUSATZ and STUFEN and reports success or failure. CLOSE saves the position and
 * leaves the registry. The destructor does the same registry step for a window that was never
 * closed.
 */
#include "app/operations/dlg_operation.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/shell/fenster_gemeinsam.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/dlg_vorlage.h"
#include "app/shell/globals.h"
#include "app/shell/resources.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "app/toolform/dta_calc_tools.h"
#include "helpers/ini_file.h"
#include "helpers/men_extra.h"
#include "helpers/window.h"
#include "platform/gui/hyper_label.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/status_bar.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/user/message.h"
#include "platform/user/user.h"
#include "terrix/terrix.h"

namespace {

// Registered at static initialisation, so these members can be reached by their names.
const bool operationMethodsRegistered = DEFINEMETHODS<DLGOPERATION>({
    {"BUTBEENDEN", &DLGOPERATION::BUTBEENDEN},
    {"BUTHILFE", &DLGOPERATION::BUTHILFE},
    {"SPRACHE", &DLGOPERATION::SPRACHE},
    {"FARBENNEU", &DLGOPERATION::FARBENNEU},
    {"TOOLTIPNEU", &DLGOPERATION::TOOLTIPNEU},
    {"CONTROLSAUSSCHALTEN", &DLGOPERATION::CONTROLSAUSSCHALTEN},
    {"CONTROLSEINSCHALTEN", &DLGOPERATION::CONTROLSEINSCHALTEN},
    {"PROFILLADEN", &DLGOPERATION::PROFILLADEN},
    {"PROFILSICHERN", &DLGOPERATION::PROFILSICHERN}});

const std::string CRLF = "\r\n";

// The profile reads and writes the window's view under the row's section of this file.
std::string iniFile() { return GCPFADUSER + "tesselmar.ini"; }

// The template of a row, registered once under its name.
void vorlageEintragen(const OPERATIONSZEILE& z) {
  // A second window of the same row reuses the template already registered.
  if (user::FindDialogTemplate(z.cVorlage) != nullptr) return;
  using namespace user;
  DLGTEMPLATE t;
  t.name = z.cVorlage;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | DS_SETFONT;
  t.x = z.nX;
  t.y = z.nY;
  t.cx = z.nBreite;
  // The height is 288 in every row; the position, width and the buttons' row come from the row.
  t.cy = 288;
  t.fontFace = "MS Sans Serif";
  t.pointSize = 8;
  const DWORD knopf = WS_TABSTOP;
  // The edit is control 100, and the buttons are 101 (Help) and 102 (Close); the constructor binds
  // them by these ids.
  DLGITEMTEMPLATE edit = VORLAGENELEMENT("EDIT",
                                         WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE |
                                             ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_READONLY,
                                         0, 0, 258, 268, 100);
  edit.exStyle = WS_EX_CLIENTEDGE;
  t.items = {edit, VORLAGENELEMENT("BUTTON", knopf, 146, z.nKnopfY, 40, z.nKnopfHoehe, 101, "Hilfe"),
             VORLAGENELEMENT("BUTTON", knopf, 194, z.nKnopfY, 64, z.nKnopfHoehe, 102, "Fenster schließen")};
  RegisterDialogTemplate(t);
}

// Runs inside the base initialiser, so the template exists before GDIALOGWINDOW looks up
// RESOURCEID(cVorlage); the owner passes through unchanged.
OBJECT* mitVorlage(OBJECT* oOwner, const OPERATIONSZEILE& z) {
  vorlageEintragen(z);
  return oOwner;
}

// The number at the start of a five-digit field; 0 for a missing field or one without a number.
int feld(const std::string& c, std::size_t nAb) {
  // Without this guard, substr would throw for a start past the end; a field cut short still
  // counts, e.g. "12" at the end gives 12.
  if (c.size() <= nAb) return 0;
  return std::atoi(c.substr(nAb, 5).c_str());
}

std::string fuenfStellen(int n) {
  char b[16];
  // The clamp keeps every field at exactly five digits, so feld can read the 20-character view
  // back; an origin of -8 is stored as 00000.
  std::snprintf(b, sizeof b, "%05d", std::clamp(n, 0, 99999));
  return b;
}

// Shared by all windows of one class; a new class starts at phase 0.
std::map<std::string, uint8_t>& blinkPhasen() {
  static std::map<std::string, uint8_t> m;
  return m;
}

}  // namespace

// With two placeholders, "# -> # #" with source "a" and target "b" gives "a -> b #": a third "#"
// stays as it is. Without them, every "#" becomes the source.
std::string ERFOLGSTEXT(const std::string& cText, const std::string& cQuelle, const std::string& cZiel,
                        bool lZweiPlatzhalter) {
  std::string r;
  int n = 0;
  for (char c : cText) {
    if (c != '#' || (lZweiPlatzhalter && n >= 2)) {
      r += c;
      continue;
    }
    ++n;
    r += (lZweiPlatzhalter && n == 2) ? cZiel : cQuelle;
  }
  return r;
}

// Per class name; a new key starts at 0, so a first notify with wParam 0 is not taken as new.
uint32_t& DLGOPERATION::LETZTESNOTIFY(const std::string& cKlasse) {
  static std::map<std::string, uint32_t> m;
  return m[cKlasse];
}

uint8_t& DLGOPERATION::BLINKPHASE() { return blinkPhasen()[_cKlasse]; }

DLGOPERATION::DLGOPERATION(OBJECT* oOwner, const OPERATIONSZEILE& oZeile)
    : GDIALOGWINDOW(mitVorlage(oOwner, oZeile), RESOURCEID(oZeile.cVorlage), false),
      _oZeile(oZeile),
      _cKlasse(oZeile.cKlasse),
      _oFont1(ARIALFONT(8, true)),
      _oFont2(ARIALFONT(8, false)),
      _oHyperLabel(SYMBOL(std::string(oZeile.cKlasse) + "_VO")) {
  // the form: the protocol edit and the two buttons with their default captions
  MLEDATEIPARA = std::make_unique<MULTILINEEDIT>(this, RESOURCEID(100));
  MLEDATEIPARA->SETHYPERLABEL(::HYPERLABEL(SYMBOL("MLEDATEIPARA"), ""));
  MLEDATEIPARA->SETFONT(_oFont1);
  BUTHILFEKNOPF = std::make_unique<PUSHBUTTON>(this, RESOURCEID(101));
  BUTHILFEKNOPF->SETHYPERLABEL(::HYPERLABEL(SYMBOL("BUTHILFE"), "Hilfe"));
  BUTHILFEKNOPF->SETFONT(_oFont2);
  user::SetHelpButton(BUTHILFEKNOPF->HANDLE());
  BUTBEENDENKNOPF = std::make_unique<PUSHBUTTON>(this, RESOURCEID(102));
  BUTBEENDENKNOPF->SETHYPERLABEL(::HYPERLABEL(SYMBOL("BUTBEENDEN"), "Fenster schließen"));
  BUTBEENDENKNOPF->SETFONT(_oFont2);
  SETCAPTION("");
  SETICON(std::make_shared<ICOAPP_VO>());
  POSTINIT();

  // the window: registry, check mark, repeat keys, colours, tooltips, texts, position
  REGISTERCHILD(this, _oZeile.cSchluessel, 1, _oZeile.cName, 1);
  if (GOSHELL != nullptr)
    if (MENUEXTRA* m = GOSHELL->MENUE()) m->CHECKITEM(SYMBOL(_oZeile.cMenue));
  // _ALAUF gets nil entries, so SPRACHE sees no earlier run. The first run is asked as a repeat
  // only when its arguments equal the row's keys under GLEICH.
  _ALAUF.assign(_oZeile.aAnfangsSchluessel.size(), USUAL());
  _AALT = _oZeile.aAnfangsSchluessel;
  _AFARBCONTROLS = {MLEDATEIPARA.get()};
  FARBENNEU();
  TOOLTIPNEU();
  SPRACHE();
  PROFILLADEN();
}

DLGOPERATION::~DLGOPERATION() {
  NICHTFREIGEBEN(this);
  if (!_LBEENDET && HANDLE() != nullptr) {
    // a window that goes without having closed leaves the registry all the same
    REMOVECHILD(this);
  }
}

const char* DLGOPERATION::CLASSNAME() const { return _oZeile.cKlasse; }

// ---- closing

void DLGOPERATION::BUTBEENDEN() {
  // no close while the window runs: it is destroyed only after its run has returned
  if (_LLAEUFT || HANDLE() == nullptr) return;
  ENDWINDOW();
}

// Refuses to close during a run, and refuses a second close after CLOSE.
bool DLGOPERATION::QUERYCLOSE(EVENT&) { return !_LLAEUFT && !_LBEENDET; }

void DLGOPERATION::CLOSE(EVENT& e) {
  // Set first, so AKTUALISIEREN and the destructor see the window as closed. The profile is saved
  // while the handle still exists, before the base CLOSE.
  _LBEENDET = true;
  PROFILSICHERN();
  REMOVECHILD(this);
  if (GOSHELL != nullptr)
    if (MENUEXTRA* m = GOSHELL->MENUE()) m->UNCHECKITEM(SYMBOL(_oZeile.cMenue));
  _AFARBCONTROLS.clear();
  _ASPR = TEXTTABLE();
  GDIALOGWINDOW::CLOSE(e);
  FREIGEBENNACHSCHLIESSEN(this);
}

void DLGOPERATION::BUTHILFE() {
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW(_oZeile.cHilfe, SYMBOL("ALINK"));
}

// ---- profile

void DLGOPERATION::PROFILSICHERN() {
  // A minimised window is skipped, so the last normal view stays stored.
  if (HANDLE() == nullptr || ISICONIC()) return;
  const ::POINT o = ORIGIN();
  const DIMENSION d = SIZE();
  // Origin (20,30) and size 400x320 give "00020000300040000320".
  const std::string c = fuenfStellen(o.X) + fuenfStellen(o.Y) + fuenfStellen(d.WIDTH) + fuenfStellen(d.HEIGHT);
  WRITEINISTRING(_oZeile.cSektion, "Ansicht", c, iniFile());
}

void DLGOPERATION::PROFILLADEN() {
  const std::string c = GETINISTRING(_oZeile.cSektion, "Ansicht", iniFile());
  if (c.empty()) {
    // the template's size: a hidden window learns its frame only when it first shows, so the
    // first SHOW gives back the client area the template made
    _OVORLAGE = DIMENSION(CANVASAREA().WIDTH(), CANVASAREA().HEIGHT());
    FENAUFFENPOSITIONIEREN(this, 50, 50);
    return;
  }
  // The origin is never negative and the size is at least 360x200. A stored "0002000030" with no
  // size fields gives 360x200.
  const int x = std::max(feld(c, 0), 0), y = std::max(feld(c, 5), 0);
  const int w = std::max(feld(c, 10), 360), h = std::max(feld(c, 15), 200);
  FENAUFFENPOSITIONIEREN(this, x, y, w, h);
}

void DLGOPERATION::SHOW(int nShowMode) {
  GDIALOGWINDOW::SHOW(nShowMode);
  // Only the first SHOW after a load without a profile carries _OVORLAGE. It is reset at once, so
  // later shows leave the size alone.
  if (!_OVORLAGE || HANDLE() == nullptr) return;
  const DIMENSION v = *_OVORLAGE;
  _OVORLAGE.reset();
  const BOUNDINGBOX k = CANVASAREA();
  if (k.WIDTH() == v.WIDTH && k.HEIGHT() == v.HEIGHT) return;
  const ::POINT o = ORIGIN();
  const DIMENSION d = SIZE();
  // The outer size grows by the client shortfall. With a template client of 500x400, an actual
  // client of 490x380 and a size of 510x430, the new size is 520x450.
  FENAUFFENPOSITIONIEREN(this, o.X, o.Y, d.WIDTH + v.WIDTH - k.WIDTH(), d.HEIGHT + v.HEIGHT - k.HEIGHT());
}

// ---- display

void DLGOPERATION::SPRACHE() {
  _ASPR = SPRACHEBESCHRIFTEN(*this);
  // Repeats only for rows with lSpracheWiederholt and only after a run, which is marked by a
  // non-nil first run argument.
  if (!_oZeile.lSpracheWiederholt || _ALAUF.empty() || _ALAUF.front().isNil()) return;
  // a reading window writes its last protocol anew in the new language; the writing windows
  // keep theirs, so no target is written twice
  for (std::size_t i = 0; i < _AALT.size(); ++i)
    if (_AALT[i].isString()) _AALT[i] = std::string("XXX");
  AKTUALISIEREN(std::vector<USUAL>(_ALAUF));
}

void DLGOPERATION::FARBENNEU() {
  const BRUSH* farbe2 = GABRUSHES[1].get();
  // The brush is set only when the first control has none or a different one; the window is
  // repainted every time.
  if (!_AFARBCONTROLS.empty() && farbe2 != nullptr &&
      (_AFARBCONTROLS.front()->BACKGROUND() == nullptr ||
       _AFARBCONTROLS.front()->BACKGROUND()->HANDLE() != farbe2->HANDLE())) {
    for (CONTROL* c : _AFARBCONTROLS) c->SETBACKGROUND(*farbe2);
  }
  PAINTNEW();
}

void DLGOPERATION::PAINT() {
  if (ISICONIC() || !ISVISIBLE()) return;
  HINTERGRUNDMALEN(*_OGRAPHICS);
}

void DLGOPERATION::RESIZE(RESIZEEVENT& e) {
  GDIALOGWINDOW::RESIZE(e);
  if (HANDLE() == nullptr || ISICONIC() || !BUTBEENDENKNOPF) return;
  const ::POINT o = ORIGIN();
  const DIMENSION d = SIZE();
  // The height never drops below 300. The origin is set again after the resize, and a window whose
  // bottom would leave the screen moves up, but not above 0.
  if (d.HEIGHT < 300) {
    // grows upward; kept below the top of the screen
    SETSIZE(DIMENSION(d.WIDTH, 300));
    SETORIGIN(o);
    const int nBildschirm = user::GetSystemMetrics(user::SM_CYSCREEN);
    if (nBildschirm - o.Y - 300 < 0) SETORIGIN(::POINT(o.X, std::max(0, nBildschirm - 300)));
    return;
  }
  const BOUNDINGBOX k = CANVASAREA();
  const DIMENSION dB = BUTBEENDENKNOPF->SIZE();
  const DIMENSION dH = BUTHILFEKNOPF->SIZE();
  // Frame width plus 6, plus Help, plus 5, plus Close keeps Help's left edge 3 inside the client.
  // A frame of 16, Help 40 and Close 64 give a minimum of 131.
  const int nMin = (d.WIDTH - k.WIDTH()) + 6 + dH.WIDTH + 5 + dB.WIDTH;
  if (d.WIDTH < nMin) {
    SETSIZE(DIMENSION(nMin, d.HEIGHT));
    return;
  }
  // The buttons sit 3 from the top and right and 5 apart. The edit fills the rest below them with
  // a margin of 3 on every side.
  const int cW = k.WIDTH(), cH = k.HEIGHT();
  BUTBEENDENKNOPF->SETORIGIN(::POINT(cW - dB.WIDTH - 3, 3));
  BUTHILFEKNOPF->SETORIGIN(::POINT(cW - dB.WIDTH - 3 - dH.WIDTH - 5, 3));
  MLEDATEIPARA->SETORIGIN(::POINT(3, dB.HEIGHT + 6));
  MLEDATEIPARA->SETSIZE(DIMENSION(cW - 6, cH - dB.HEIGHT - 9));
}

intptr_t DLGOPERATION::DISPATCH(EVENT& e) {
  const intptr_t result = GDIALOGWINDOW::DISPATCH(e);
  // Reacts only to a wParam that differs from the class's last one. The control under the cursor
  // then puts its hyperlabel description in the status bar.
  if (e.MESSAGE == user::WM_NOTIFY && uint32_t(e.WPARAM) != LETZTESNOTIFY(_cKlasse)) {
    LETZTESNOTIFY(_cKlasse) = uint32_t(e.WPARAM);
    user::POINT p{};
    if (!user::GetCursorPos(&p)) return result;
    const user::HWND h = user::WindowFromPoint(p);
    auto* c = h != nullptr ? dynamic_cast<CONTROL*>(GUIWINDOW::OBJECTOFHANDLE(h)) : nullptr;
    if (c == nullptr || c->HYPERLABEL() == nullptr || GOSHELL == nullptr) return result;
    if (auto* bar = dynamic_cast<STATUSBAR*>(GOSHELL->STATUSBAROBJECT()))
      bar->SETCONTROLTEXT(c->HYPERLABEL()->DESCRIPTION);
  } else if (e.MESSAGE == user::WM_TIMER && e.WPARAM == 1) {
    auto* oForm = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS);
    uint8_t& nPhase = BLINKPHASE();
    if (nPhase == 2) {
      if (oForm != nullptr) oForm->OCCBUTICON->SHOW();
      nPhase = 1;
    } else {
      if (oForm != nullptr) oForm->OCCBUTICON->HIDE();
      nPhase = 2;
    }
  }
  return result;
}

void DLGOPERATION::STATUSDESC(CONTROL* oControl) {
  if (GOSHELL == nullptr || oControl == nullptr || oControl->HYPERLABEL() == nullptr) return;
  if (auto* bar = dynamic_cast<STATUSBAR*>(GOSHELL->STATUSBAROBJECT()))
    bar->SETCONTROLTEXT(oControl->HYPERLABEL()->DESCRIPTION);
}

void DLGOPERATION::TOOLTIPNEU() {
  TOOLTIPSSCHALTEN(CANVASHANDLE());
}

void DLGOPERATION::CONTROLSAUSSCHALTEN() {
  if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "CONTROLSAUSSCHALTEN");
  DISABLECAPTIONEXIT(this);
  BUTBEENDENKNOPF->DISABLE();
}

void DLGOPERATION::CONTROLSEINSCHALTEN() {
  if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "CONTROLSEINSCHALTEN");
  ENABLECAPTIONEXIT(this);
  BUTBEENDENKNOPF->ENABLE();
}

// ---- the run frame

bool DLGOPERATION::GLEICH(const USUAL& a, const USUAL& b) {
  // A string equals only a string with the same text, and numbers compare as floats, so 0 equals
  // 0.0. Nil or mixed types never count as equal.
  if (a.isString() || b.isString()) return a.isString() && b.isString() && a.asString() == b.asString();
  if (a.isNumeric() && b.isNumeric()) return a.asFloat() == b.asFloat();
  return false;
}

void DLGOPERATION::ZEIGEN(const std::string& cProto) { MLEDATEIPARA->SETTEXTVALUE(cProto); }

bool DLGOPERATION::FEHLER(const std::string& cDatei) {
  char* p = nullptr;
  geterrorcode(&p);
  // A null error text from the engine becomes an empty text.
  const std::string cText = p != nullptr ? p : "";
  if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(cDatei + ":" + CRLF + cText);
  return false;
}

void DLGOPERATION::AKTUALISIEREN(const std::vector<USUAL>& aArgumente) {
  // GLBUSY is global, so a run in any window blocks every other one. An argument list of the wrong
  // length is ignored.
  if (GLBUSY || HANDLE() == nullptr || _LBEENDET) return;
  if (aArgumente.size() != _AALT.size()) return;

  bool lWiederholung = true;
  for (std::size_t i = 0; i < aArgumente.size() && lWiederholung; ++i) lWiederholung = GLEICH(aArgumente[i], _AALT[i]);
  // the busy flag and the running mark come before the question: nothing closes under it
  GLBUSY = true;
  _LLAEUFT = true;
  // The question comes only on a repeat; "no" clears both flags and nothing runs.
  if (lWiederholung &&
      TEXTBOX(this, GCTITEL, _ASPR[std::size_t(_oZeile.nFrage)], BOXYESNO | BOXICONQUESTION).SHOW() != BOXREPLYYES) {
    _LLAEUFT = false;
    GLBUSY = false;
    return;
  }

  // The record changes before the stages run, so a failed run still counts as the last one for
  // repeats and for SPRACHE.
  _ALAUF = aArgumente;
  _AALT = aArgumente;
  bool lErfolg = true;
  seteventloop(1);
  user::SetTimer(HANDLE(), 1, 333);
  CONTROLSAUSSCHALTEN();
  // An exception from the stages counts as a failure: the protocol is cleared and the failure text
  // is shown.
  try {
    std::string cProto = _ASPR[std::size_t(_oZeile.nKopf)] + CRLF + CRLF + KOPFZUSATZ(aArgumente);
    ZEIGEN(cProto);
    lErfolg = STUFEN(aArgumente, cProto);
    if (lErfolg) {
      ZEIGEN(cProto);
      if (auto* oForm = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS)) oForm->SCHREIBEPROTO(cProto + CRLF);
      // The target is taken only from a text second argument; analysis has a single argument, so
      // its target stays empty.
      const std::string cZiel = aArgumente.size() > 1 && aArgumente[1].isString() ? aArgumente[1].asString() : "";
      if (GOMSG != nullptr)
        GOMSG->MELDUNGERFOLG(ERFOLGSTEXT(_ASPR[std::size_t(_oZeile.nErfolg)], aArgumente[0].asString(), cZiel,
                                         _oZeile.lZweiPlatzhalter));
    }
  } catch (...) {
    lErfolg = false;
  }
  if (!lErfolg) {
    ZEIGEN("");
    if (GOMSG != nullptr) GOMSG->MELDUNGFEHLER(_ASPR[std::size_t(_oZeile.nFehlschlag)], "SystemHand", false);
  }
  // The unlock runs in reverse order of the lock and always runs, after success or failure.
  CONTROLSEINSCHALTEN();
  seteventloop(0);
  user::KillTimer(HANDLE(), 1);
  _LLAEUFT = false;
  GLBUSY = false;
}
