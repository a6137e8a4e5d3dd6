// The tool form as a window: construction, language, colours, size, tooltips, painting, the
// status-bar descriptions, the lock during a run and the command buttons.
#include "app/toolform/dta_calc_tools.h"

#include "app/shell/fenster_gemeinsam.h"
#include "app/shell/addresses.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "graphics/canvas/graphics.h"
#include "helpers/men_extra.h"
#include "helpers/status_bar2.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/sys/file.h"
#include "platform/user/user.h"
#include "terrix/terrix.h"

// Static, so shared by every form: the wParam of the last WM_NOTIFY that DISPATCH acted on.
// Starting at 0, a first notify whose wParam is 0 is not acted on.
uint32_t DTACALCTOOLS::LETZTESNOTIFY = 0;

namespace {

// The methods become callable by name, as SEND and the late binding do; the registration runs
// during static initialisation.
const bool kMethods = DEFINEMETHODS<DTACALCTOOLS>({
    {"SPRACHE", &DTACALCTOOLS::SPRACHE},
    {"FARBENNEU", &DTACALCTOOLS::FARBENNEU},
    {"GROESSENEU", &DTACALCTOOLS::GROESSENEU},
    {"TOOLTIPNEU", &DTACALCTOOLS::TOOLTIPNEU},
    {"CONTROLSAUSSCHALTEN", &DTACALCTOOLS::CONTROLSAUSSCHALTEN},
    {"CONTROLSEINSCHALTEN", &DTACALCTOOLS::CONTROLSEINSCHALTEN},
    {"BUTSTANDARD", &DTACALCTOOLS::BUTSTANDARD},
    {"BUTHILFE", &DTACALCTOOLS::BUTHILFE},
    {"BUTBEENDEN", &DTACALCTOOLS::BUTBEENDEN},
    {"BUTINFO", &DTACALCTOOLS::BUTINFO},
    {"BUTDRUCKERG", &DTACALCTOOLS::BUTDRUCKERG},
    {"BUTSPEICHERG", &DTACALCTOOLS::BUTSPEICHERG},
    {"BUTONLINEINFO", &DTACALCTOOLS::BUTONLINEINFO},
    {"BUTICON", &DTACALCTOOLS::BUTICON},
    {"BUTDOWNLOAD", &DTACALCTOOLS::BUTDOWNLOAD},
    {"BUTMERCATOR", &DTACALCTOOLS::BUTMERCATOR},
    {"BUTGAUSS", &DTACALCTOOLS::BUTGAUSS},
    {"BUTHELMERT", &DTACALCTOOLS::BUTHELMERT},
    {"BUTEDITPROTODATEI", &DTACALCTOOLS::BUTEDITPROTODATEI},
    {"BUTANALYSESTART", &DTACALCTOOLS::BUTANALYSESTART},
    {"BUTGITTERSTART", &DTACALCTOOLS::BUTGITTERSTART},
    {"BUTPOLYSTART", &DTACALCTOOLS::BUTPOLYSTART},
    {"BUTSHIFTSTART", &DTACALCTOOLS::BUTSHIFTSTART},
    {"BUTASCIISTART", &DTACALCTOOLS::BUTASCIISTART},
    {"BUTBINARYSTART", &DTACALCTOOLS::BUTBINARYSTART},
    {"BUTEXPORTSTART", &DTACALCTOOLS::BUTEXPORTSTART},
    {"BUTIMPORTSTART", &DTACALCTOOLS::BUTIMPORTSTART},
    {"BUTEXTRACTSTART", &DTACALCTOOLS::BUTEXTRACTSTART},
    {"BUTPOLYSTOP", &DTACALCTOOLS::BUTPOLYSTOP},
    {"BUTSHIFTSTOP", &DTACALCTOOLS::BUTSHIFTSTOP},
    {"BUTANALYSEOPEN", &DTACALCTOOLS::BUTANALYSEOPEN},
    {"BUTGITTEROPEN", &DTACALCTOOLS::BUTGITTEROPEN},
    {"BUTPOLYOPEN", &DTACALCTOOLS::BUTPOLYOPEN},
    {"BUTSHIFTOPEN", &DTACALCTOOLS::BUTSHIFTOPEN},
    {"BUTASCIIOPEN", &DTACALCTOOLS::BUTASCIIOPEN},
    {"BUTASCIICREATE", &DTACALCTOOLS::BUTASCIICREATE},
    {"BUTBINARYOPEN", &DTACALCTOOLS::BUTBINARYOPEN},
    {"BUTBINARYCREATE", &DTACALCTOOLS::BUTBINARYCREATE},
    {"BUTEXTRACTOPEN", &DTACALCTOOLS::BUTEXTRACTOPEN},
    {"BUTEXTRACTCREATE", &DTACALCTOOLS::BUTEXTRACTCREATE},
    {"BUTEXPORTOPENQUELL", &DTACALCTOOLS::BUTEXPORTOPENQUELL},
    {"BUTEXPORTCREATEZIEL", &DTACALCTOOLS::BUTEXPORTCREATEZIEL},
    {"BUTIMPORTOPENQUELL", &DTACALCTOOLS::BUTIMPORTOPENQUELL},
    {"BUTIMPORTOPENZIEL", &DTACALCTOOLS::BUTIMPORTOPENZIEL},
});

// The four bounds edits of the extraction; SPRACHE treats their captions as default text.
bool isBoundEditName(const SYMBOL& name) {
  return name == SYMBOL("SLEEXTRACTWEST") || name == SYMBOL("SLEEXTRACTEAST") ||
         name == SYMBOL("SLEEXTRACTNORTH") || name == SYMBOL("SLEEXTRACTSOUTH");
}

// The pages of the project's web site the web buttons open, German and English.
constexpr ADRDOKUMENT ADRUEBERSICHT{"de/themen.html", "en/topics.html"};
// Each page has a German and an English path; FUER picks one by GCSPRACHE.
constexpr ADRDOKUMENT ADRDOWNLOAD{"de/ntv2.html#download", "en/ntv2.html#download"};
constexpr ADRDOKUMENT ADRMERCATOR{"de/mercator.html", "en/mercator.html"};
constexpr ADRDOKUMENT ADRGAUSS{"de/gauss.html", "en/gauss.html"};
constexpr ADRDOKUMENT ADRHELMERT{"de/helmert.html", "en/helmert.html"};

// Opened with no owner window.
void oeffneSeite(const ADRDOKUMENT& oSeite) {
  ADRESSEOEFFNEN(nullptr, oSeite.FUER(GCSPRACHE));
}

}  // namespace

// GOCALCTOOLS points at this form from here on; the destructor clears it only while it still
// points here.
DTACALCTOOLS::DTACALCTOOLS(OBJECT* oOwner) : DTACALCTOOLS_VO(oOwner) {
  (void)kMethods;
  GOCALCTOOLS = this;
  ENABLEBORDER(0);
  // Only these three edits take the second brush in FARBENNEU.
  _AFARBCONTROLS = {ODCSLEANALYSEDATEI, ODCSLEGITTERDATEI, ODCSLEPOLYDATEI};
  FARBENNEU();
  GROESSENEU();
  TOOLTIPNEU();
  SPRACHE();
  OCCBUTINFO->SETFORM(2);
  // each run starts a new protocol; a file that cannot be erased is cut by the first record
  if (sys::IsRegularFile(PROTOKOLLDATEI())) sys::DeleteFile(PROTOKOLLDATEI());
  SETTRANSPARENT(true, false);
  // Every control is registered as conditional so the lock can disable them all at once.
  for (CONTROL* c : CONTROLS()) REGISTERCONDITIONALCONTROLS(c);
  // The grid fields start at "1", the same value BUTSTANDARD restores.
  ODCSLEEXPORTGITTER->SETTEXTVALUE("1");
  ODCSLEIMPORTGITTER->SETTEXTVALUE("1");
}

DTACALCTOOLS::~DTACALCTOOLS() {
  // Leaves the global alone when another form has replaced it.
  if (GOCALCTOOLS == this) GOCALCTOOLS = nullptr;
}

// Colour controls, brushes and the language table are released before the base class destroys the
// window.
void DTACALCTOOLS::DESTROY() {
  _AFARBCONTROLS.clear();
  _OFARBE2.reset();
  _OFARBE4.reset();
  _ASPR = TEXTTABLE();
  DTACALCTOOLS_VO::DESTROY();
}

void DTACALCTOOLS::SPRACHE() {
  // The table is reloaded before the controls so the captions come from the new language.
  _ASPR = GETSPRACHFILETEXT(*this);
  SPRACHECONTROLS(*this, [](CONTROL& c, const std::string& cCaption) {
    // a bound edit that reads as 0 shows its caption; one holding another number keeps it
    if (isBoundEditName(c.NAMESYM()) && GRENZWERT(c.TEXTVALUE()) == 0.0) c.SETTEXTVALUE(cCaption);
  });
  PAINTNEW();
  // The engine gets 1 for "ger" and 2 for every other language code.
  setlanguage(GCSPRACHE == "ger" ? 1 : 2);
}

void DTACALCTOOLS::FARBENNEU() {
  const std::shared_ptr<BRUSH>& farbe2 = GABRUSHES[1];
  // Brushes are compared as pointers: applying the same brush again does nothing, and after
  // DESTROY the empty control list leaves no control to colour.
  if (!_AFARBCONTROLS.empty() && farbe2 != nullptr && farbe2 != _OFARBE2) {
    for (CONTROL* c : _AFARBCONTROLS) c->SETBACKGROUND(*farbe2);
    _OFARBE2 = farbe2;
  }
  const std::shared_ptr<BRUSH>& farbe4 = GABRUSHES[3];
  if (farbe4 != nullptr && farbe4 != _OFARBE4) {
    SETBACKGROUND(*farbe4);
    _OFARBE4 = farbe4;
    // Only a visible form is repainted at once.
    if (ISVISIBLE()) REPAINT();
  }
  PAINTNEW();
}

void DTACALCTOOLS::GROESSENEU() {
  if (GOSHELL == nullptr) return;
  // The form sits below a strip of menu height: with a 20-pixel menu and an 800 x 600 canvas area,
  // origin (0, 20) and size 800 x 580.
  const int m = user::GetSystemMetrics(user::SM_CYMENU);
  const BOUNDINGBOX area = GOSHELL->CANVASAREA();
  SETORIGIN(::POINT(0, m));
  SETSIZE(DIMENSION(area.WIDTH(), area.HEIGHT() - m));
}

void DTACALCTOOLS::TOOLTIPNEU() {
  TOOLTIPSSCHALTEN(CANVASHANDLE());
}

void DTACALCTOOLS::PAINT() {
  // Nothing is painted while minimised or hidden.
  if (ISICONIC() || !ISVISIBLE()) return;
  HINTERGRUNDMALEN(*_OGRAPHICS);
}

intptr_t DTACALCTOOLS::DISPATCH(EVENT& e) {
  // The base class handles every event first; its result is returned unchanged on every path.
  const intptr_t result = DTACALCTOOLS_VO::DISPATCH(e);
  // A WM_NOTIFY with the same wParam as the last one is skipped, so the status text is set once
  // per change of wParam, not for every notify.
  if (e.MESSAGE == user::WM_NOTIFY && uint32_t(e.WPARAM) != LETZTESNOTIFY) {
    LETZTESNOTIFY = uint32_t(e.WPARAM);
    user::POINT p{};
    if (!user::GetCursorPos(&p)) return result;
    // The description comes from the control under the cursor, not from the sender of the notify.
    const user::HWND h = user::WindowFromPoint(p);
    auto* c = h != nullptr ? dynamic_cast<CONTROL*>(GUIWINDOW::OBJECTOFHANDLE(h)) : nullptr;
    if (c == nullptr || c->HYPERLABEL() == nullptr || GOSHELL == nullptr) return result;
    if (auto* bar = dynamic_cast<STATUSBAR*>(GOSHELL->STATUSBAROBJECT()))
      bar->SETCONTROLTEXT(c->HYPERLABEL()->DESCRIPTION);
  }
  return result;
}

// ---- lock

void DTACALCTOOLS::CONTROLSAUSSCHALTEN() {
  // Everything conditional is disabled first; then the help, web and info buttons and the duration
  // text are enabled again so they stay usable during a run.
  DISABLECONDITIONALCONTROLS();
  for (CONTROL* c : std::initializer_list<CONTROL*>{OCCBUTMERCATOR, OCCBUTGAUSS, OCCBUTHELMERT, OCCBUTICON,
                                                    ODCFTXTDAUER, OCCBUTHILFE, OCCBUTONLINEINFO, OCCBUTINFO})
    c->ENABLE();
  // With an owner that is not an APPWINDOW only the form's own controls are locked.
  auto* owner = dynamic_cast<APPWINDOW*>(OWNER());
  if (owner == nullptr) return;
  if (auto* menu = dynamic_cast<MENUEXTRA*>(owner->MENUOBJECT())) menu->DISABLEALLITEMS();
  owner->ENABLESYSTEMMENU(false);
  owner->ENABLEMINBOX(false);
}

void DTACALCTOOLS::CONTROLSEINSCHALTEN() {
  // The icon button is shown again when the lock ends.
  OCCBUTICON->SHOW();
  ENABLECONDITIONALCONTROLS();
  auto* owner = dynamic_cast<APPWINDOW*>(OWNER());
  if (owner == nullptr) return;
  if (auto* menu = dynamic_cast<MENUEXTRA*>(owner->MENUOBJECT())) menu->ENABLEALLITEMS();
  owner->ENABLESYSTEMMENU(true);
  owner->ENABLEMINBOX(true);
}

// ---- command buttons

void DTACALCTOOLS::BUTSTANDARD() {
  // Any answer but yes leaves every field as it is.
  if (TEXTBOX(this, GCTITEL, _ASPR[12], BOXYESNO | BOXICONQUESTION).SHOW() != BOXREPLYYES) return;
  // The tool windows are closed before the fields are cleared.
  if (GOSHELL != nullptr) GOSHELL->FENFENSTERSCHLIESSEN();
  for (SINGLELINEEDIT* e : {ODCSLEANALYSEDATEI, ODCSLEGITTERDATEI, ODCSLEPOLYDATEI, ODCSLESHIFTDATEI,
                            ODCSLEASCIIASCDATEI, ODCSLEASCIIBINDATEI, ODCSLEBINARYBINDATEI, ODCSLEBINARYASCDATEI,
                            ODCSLEEXTRACTAKTDATEI, ODCSLEEXTRACTNEWDATEI, ODCSLEEXPORTQUELLDATEI,
                            ODCSLEEXPORTZIELDATEI, ODCSLEIMPORTQUELLDATEI, ODCSLEIMPORTZIELDATEI})
    e->SETTEXTVALUE("");
  // The bounds edits get their label's caption back, or an empty text when they have no label.
  for (SINGLELINEEDIT* e : {ODCSLEEXTRACTWEST, ODCSLEEXTRACTEAST, ODCSLEEXTRACTSOUTH, ODCSLEEXTRACTNORTH})
    e->SETTEXTVALUE(e->HYPERLABEL() ? e->HYPERLABEL()->CAPTION : std::string());
  ODCSLEEXPORTGITTER->SETTEXTVALUE("1");
  ODCSLEIMPORTGITTER->SETTEXTVALUE("1");
}

void DTACALCTOOLS::BUTHILFE() {
  // Shows help only when both the shell and its help display exist.
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW("a_tesselmar", SYMBOL("ALINK"));
}

void DTACALCTOOLS::BUTBEENDEN() {
  // Sent by name, so the call goes through the shell's registered method.
  if (GOSHELL != nullptr) SEND(GOSHELL, "PROBEENDEN");
}

void DTACALCTOOLS::BUTINFO() {
  // Called directly rather than sent by name.
  if (GOSHELL != nullptr) GOSHELL->HILURHEBERHINWEIS();
}

void DTACALCTOOLS::BUTDRUCKERG() {
  if (GOSHELL != nullptr) SEND(GOSHELL, "PRODRUCKERG");
}

void DTACALCTOOLS::BUTSPEICHERG() {
  if (GOSHELL != nullptr) SEND(GOSHELL, "PROSPEICHERG");
}

// ADRPRODUKT comes from the shared address header.
void DTACALCTOOLS::BUTONLINEINFO() { oeffneSeite(ADRPRODUKT); }
void DTACALCTOOLS::BUTICON() { oeffneSeite(ADRUEBERSICHT); }
void DTACALCTOOLS::BUTDOWNLOAD() { oeffneSeite(ADRDOWNLOAD); }
void DTACALCTOOLS::BUTMERCATOR() { oeffneSeite(ADRMERCATOR); }
void DTACALCTOOLS::BUTGAUSS() { oeffneSeite(ADRGAUSS); }
void DTACALCTOOLS::BUTHELMERT() { oeffneSeite(ADRHELMERT); }

std::string ERSETZEERSTES(const std::string& cText, const std::string& cWert) {
  // Only the first '#' is replaced: "# of #" with "x" gives "x of #"; a text without '#' comes
  // back unchanged.
  const std::size_t p = cText.find('#');
  if (p == std::string::npos) return cText;
  return cText.substr(0, p) + cWert + cText.substr(p + 1);
}
