#pragma once
// The frame of the six operation windows (analysis, the two conversions, extraction, export and
// import): a non-modal pop-up dialog with the protocol edit and the Help and Close buttons, its
// display (language, colours, layout, tooltips, the busy blink), its profile and closing, and the
// whole run frame of AKTUALISIEREN: busy guard, repeat question, run record, event loop, timer,
// lock, the stages of the window, the end of a successful or failed run and the closing steps.
// A window gives only its row of the window table and its stages.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/sprache.h"
#include "app/toolform/tool_windows.h"
#include "graphics/windows/g_dialog_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/edits.h"
#include "platform/gui/font.h"
#include "platform/gui/hyper_label.h"

// One row of the window table.
struct OPERATIONSZEILE {
  const char* cKlasse;      // window class ("DLGANALYSE"); the form class adds "_VO"
  const char* cVorlage;     // dialog resource ("dlgAnalyse_vo")
  const char* cSchluessel;  // registry key ("ANALYSE")
  const char* cName;        // window name in the registry ("tsm_Analyse")
  const char* cMenue;       // menu item of the Windows menu ("MENUE1_3_1")
  const char* cHilfe;       // help topic (A-keyword)
  const char* cSektion;     // section of the user INI file
  int nX, nY, nBreite;      // the template's rectangle (height 288 in all)
  int nKnopfY, nKnopfHoehe;  // the buttons' row
  int nFrage, nKopf, nErfolg, nFehlschlag;  // texts Q, H, S, F
  bool lZweiPlatzhalter;    // S: first "#" := source, second "#" := target (else every "#")
  std::vector<USUAL> aAnfangsSchluessel;  // repeat keys after INIT, one per argument
  bool lSpracheWiederholt;  // a language switch runs the last protocol again (reading windows)
};

// The conversion the two converting windows run: the source's form, the target's form and the
// engine's conversion.
struct KONVERSION {
  int32_t nQuellForm, nZielForm;
  int32_t (*fKonvertieren)(const char*, const char*);
};

class DLGOPERATION : public GDIALOGWINDOW {
 public:
  DLGOPERATION(OBJECT* oOwner, const OPERATIONSZEILE& oZeile);
  ~DLGOPERATION() override;
  const char* CLASSNAME() const override;

  void SHOW(int nShowMode) override;
  void SHOW() override { SHOW(user::SW_SHOWNORMAL); }
  // Closing.
  void BUTBEENDEN();
  void BUTHILFE();
  bool QUERYCLOSE(EVENT& e) override;
  void CLOSE(EVENT& e) override;
  // Display.
  intptr_t DISPATCH(EVENT& e) override;
  void FARBENNEU();
  void SPRACHE();
  void STATUSDESC(CONTROL* oControl);
  void TOOLTIPNEU();
  void PAINT() override;
  void RESIZE(RESIZEEVENT& e) override;
  void CONTROLSAUSSCHALTEN();
  void CONTROLSEINSCHALTEN();
  // Profile.
  void PROFILLADEN();
  void PROFILSICHERN();

  // The window's hyperlabel: named after its form class ("DLGANALYSE_VO"), with empty texts.
  const ::HYPERLABEL& HYPERLABEL() const { return _oHyperLabel; }
  // The protocol edit, the same object for the window's whole life.
  MULTILINEEDIT* OERGEBNIS() const { return MLEDATEIPARA.get(); }
  PUSHBUTTON* HILFEKNOPF() const { return BUTHILFEKNOPF.get(); }
  PUSHBUTTON* BEENDENKNOPF() const { return BUTBEENDENKNOPF.get(); }
  const TEXTTABLE& ASPR() const { return _ASPR; }
  const OPERATIONSZEILE& ZEILE() const { return _oZeile; }
  // Whether a run of this window is under way.
  bool LAEUFT() const { return _LLAEUFT; }
  // The run arguments and the repeat keys of the run record.
  const std::vector<USUAL>& LAUFARGUMENTE() const { return _ALAUF; }
  const std::vector<USUAL>& WIEDERHOLSCHLUESSEL() const { return _AALT; }

  // The run frame with the arguments in the window's order (paths as texts, a grid number as a
  // whole number, bounds as numbers).
  void AKTUALISIEREN(const std::vector<USUAL>& aArgumente);

  // Makes the window of a key as the form's Start does (registered, hidden) and fills the
  // creation table of the six keys.
  static void KLASSENEINTRAGEN();
  // The blink phase and last WM_NOTIFY wParam of each class, for the program's tests.
  uint8_t& BLINKPHASE();
  static uint32_t& LETZTESNOTIFY(const std::string& cKlasse);

 protected:
  // The window's stages between the heading and the end; false when the run failed (the error
  // message is shown). cProto holds the protocol so far.
  virtual bool STUFEN(const std::vector<USUAL>& a, std::string& cProto) = 0;
  // Text the heading is extended by before it is first shown.
  virtual std::string KOPFZUSATZ(const std::vector<USUAL>& a) {
    (void)a;
    return {};
  }
  // The edit shows the protocol so far.
  void ZEIGEN(const std::string& cProto);
  // A failed engine call: its text, shown as cDatei ":" CR LF text; always false.
  bool FEHLER(const std::string& cDatei);
  // The stages of a conversion: the source's header, the conversion, the target's header.
  bool KONVERSIONSSTUFEN(const KONVERSION& k, const std::vector<USUAL>& a, std::string& cProto);

  TEXTTABLE _ASPR;

 private:
  static bool GLEICH(const USUAL& a, const USUAL& b);

  OPERATIONSZEILE _oZeile;
  std::string _cKlasse;
  ::FONT _oFont1, _oFont2;
  ::HYPERLABEL _oHyperLabel;
  std::unique_ptr<MULTILINEEDIT> MLEDATEIPARA;
  std::unique_ptr<PUSHBUTTON> BUTHILFEKNOPF, BUTBEENDENKNOPF;
  std::vector<CONTROL*> _AFARBCONTROLS;
  std::vector<USUAL> _ALAUF, _AALT;
  std::optional<DIMENSION> _OVORLAGE;  // the template's client size until the first SHOW
  bool _LLAEUFT = false;
  bool _LBEENDET = false;
};

// The creation-table entries of the six operation windows, handed to fSet key by key (the tool
// form's table takes them when it is first used).
void OPERATIONWINDOWCLASSES(const std::function<void(const std::string&, TOOLWINDOWCLASS)>& fSet);

// The success text: every "#" := the source in one pass, or (two placeholders) the first "#" :=
// the source and the second := the target, counted in the text as given.
std::string ERFOLGSTEXT(const std::string& cText, const std::string& cQuelle, const std::string& cZiel,
                        bool lZweiPlatzhalter);
