#pragma once
// The tool form DTACALCTOOLS: the data window that fills the main window's canvas (less a strip
// of a menu bar's height along its lower edge) and carries the nine task boxes. It applies the
// language texts, colours, size and tooltip switch, shows the description of the control under
// the mouse in the main window's status bar, locks itself during a run, fills the fourteen file
// slots through their choosers, starts the tool windows, keeps the four extraction bounds
// numeric and writes the run's protocol file.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/sprache.h"
#include "app/toolform/dta_calc_tools_vo.h"

class DTACALCTOOLS : public DTACALCTOOLS_VO {
 public:
  // Builds the form inside the main window and stores it in GOCALCTOOLS.
  explicit DTACALCTOOLS(OBJECT* oOwner);
  ~DTACALCTOOLS() override;
  const char* CLASSNAME() const override { return "DTACALCTOOLS"; }

  void SPRACHE();
  void FARBENNEU();
  void GROESSENEU();
  void TOOLTIPNEU();
  void PAINT() override;
  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

  // Lock and unlock during a run.
  void CONTROLSAUSSCHALTEN();
  void CONTROLSEINSCHALTEN();
  // Command buttons.
  void BUTSTANDARD();
  void BUTHILFE();
  void BUTBEENDEN();
  void BUTINFO();
  void BUTDRUCKERG();
  void BUTSPEICHERG();
  void BUTONLINEINFO();
  void BUTICON();
  void BUTDOWNLOAD();
  void BUTMERCATOR();
  void BUTGAUSS();
  void BUTHELMERT();

  // The protocol file: one record (the text and CR LF) appended; the viewer.
  void SCHREIBEPROTO(const std::string& cText);
  void BUTEDITPROTODATEI();
  // The full path of the protocol file.
  static std::string PROTOKOLLDATEI();

  // Launchers.
  void BUTANALYSESTART();
  void BUTGITTERSTART();
  void BUTPOLYSTART();
  void BUTSHIFTSTART();
  void BUTASCIISTART();
  void BUTBINARYSTART();
  void BUTEXPORTSTART();
  void BUTIMPORTSTART();
  void BUTEXTRACTSTART();
  void BUTPOLYSTOP();
  void BUTSHIFTSTOP();

  // Choosers.
  void BUTANALYSEOPEN();
  void BUTGITTEROPEN();
  void BUTPOLYOPEN();
  void BUTSHIFTOPEN();
  void BUTASCIIOPEN();
  void BUTASCIICREATE();
  void BUTBINARYOPEN();
  void BUTBINARYCREATE();
  void BUTEXTRACTOPEN();
  void BUTEXTRACTCREATE();
  void BUTEXPORTOPENQUELL();
  void BUTEXPORTCREATEZIEL();
  void BUTIMPORTOPENQUELL();
  void BUTIMPORTOPENZIEL();

  // The bound edits' typing filter and normalisation on leaving.
  void EDITCHANGE(CONTROLEVENT& e) override;
  void EDITFOCUSCHANGE(CONTROLEVENT& e) override;

  // The form's texts (text n = ASPR()[n]).
  const TEXTTABLE& ASPR() const { return _ASPR; }
  // The fourteen slot values, in declaration order.
  std::string _CDATEIANALYSE, _CDATEIGITTER, _CDATEIPOLY, _CDATEISHIFT, _CDATEIASCIIASC, _CDATEIASCIIBIN,
      _CDATEIBINARYBIN, _CDATEIBINARYASC, _CDATEIEXTRACTAKT, _CDATEIEXTRACTNEW, _CDATEIEXPORTQUELL,
      _CDATEIEXPORTZIEL, _CDATEIIMPORTQUELL, _CDATEIIMPORTZIEL;
  // The controls that take the background brush of colour 2.
  std::vector<CONTROL*> _AFARBCONTROLS;

  // The wParam of the last WM_NOTIFY handled (program-wide; 0 at program start).
  static uint32_t LETZTESNOTIFY;

 private:
  struct SLOT;
  struct START;
  void WAEHLEN(const SLOT& oSlot);
  void STARTEN(const START& oStart);
  void STOPPEN(const std::string& cKey);

  TEXTTABLE _ASPR;
  // The application brushes last given to the three edits and to the form (controls keep copies
  // of their brushes, so the form remembers which objects it gave; held, so that no other object
  // can take their place).
  std::shared_ptr<BRUSH> _OFARBE2, _OFARBE4;
  // The protocol file's state: the path of the file this run has created, none before the first
  // record that created it.
  std::optional<std::string> _CPROTOKOLL;
  // The form's own rewrite of a bound edit is not judged again.
  bool _LFILTERT = false;
};

// Text n with its first "#" replaced (a further "#" stays).
std::string ERSETZEERSTES(const std::string& cText, const std::string& cWert);
// The bound edits read as the launcher reads them: the first "," as ".", the leading number, 0
// when there is none.
double GRENZWERT(const std::string& cText);
