#pragma once
// The window output dialog's rules that do not need the dialog: how much the dialog grows for its
// candidate rows, the output folder as it is remembered, and the protocol text file of a saved
// result.
#include <functional>
#include <string>
#include <vector>

class GUIWINDOW;

// Modes of the output dialog.
enum : int { FENOUT_DRUCKFENSTER = 0, FENOUT_SPEICHFENSTER = 1, FENOUT_DRUCKERGEBNIS = 2, FENOUT_SPEICHERGEBNIS = 3 };

// Pixels the dialog grows for count candidate rows (row pitch 19, gap 1 between rows), plus two
// radio-button rows and their gap of 5 when pictures are saved; 0 without candidates.
int FENOUTZUWACHS(int count, int mode);
// The top edge of check box i (from 1) and of the two radio buttons (0 GIF, 1 BMP), from the top
// of the client area.
int FENOUTCHECKBOXTOP(int i);
int FENOUTRADIOTOP(int count, int which);

// The chosen output folder as it is used and remembered: its full path with one trailing "/"; ""
// when none was chosen. The case of the names is kept, since file names differ by case here.
std::string FENOUTORDNER(const std::string& chosen);

// Saves the protocol lines as a text file, each line followed by CR LF, replacing the file: the
// text goes to a temporary file beside it that replaces it only when complete, so a failed save
// leaves the old file as it was. FALSE when the file could not be written.
bool FENOUTPROTOKOLLSPEICHERN(const std::string& file, const std::vector<std::string>& lines);

// One window the dialog offers: the text at its check box, the window, the name its output file
// is named after, its kind (1 the main window or a protocol window, 2 a map view).
struct FENOUTKANDIDAT {
  std::string TEXT;
  GUIWINDOW* WINDOW = nullptr;
  std::string NAME;
  int KIND = 1;
};
// The windows offered in a mode, in display order. Printing or saving windows (modes 0 and 1):
// the main window first (with mainText, named "tsm_MainWin"), then every visible registered
// window; saving pictures takes every window as kind 1. Printing or saving results (modes 2 and
// 3): the visible registered windows for which holdsResult answers TRUE (a protocol window whose
// protocol is not empty, a map view that has drawn its map); never the main window.
std::vector<FENOUTKANDIDAT> FENOUTKANDIDATEN(int mode, GUIWINDOW* mainWindow, const std::string& mainText,
                                             const std::function<bool(GUIWINDOW&)>& holdsResult);

// ---------------------------------------------------------------------------------------------
// The dialog. It only collects: Output takes the checked windows, the picture format and (when
// files are saved) the folder, and ends the dialog with 1; the caller runs the output after SHOW
// returns, so the program stays usable (and stoppable) while it runs.
#include <memory>

#include "app/shell/sprache.h"
#include "app/views/dlg_fen_out_vo.h"

class DLGFENOUT : public DLGFENOUT_VO {
 public:
  DLGFENOUT(OBJECT* oOwner, int nMode);
  ~DLGFENOUT() override;
  const char* CLASSNAME() const override { return "DLGFENOUT"; }

  void SPRACHE();
  void FORMATFENOUT();
  // Asks for the output folder; the folder kept with its case and one trailing "/", remembered
  // in GCPFADAUSGABE; "" when the user cancelled.
  std::string GETFOLDER();
  void SELECTWEITER();
  void SELECTABBRECHEN();
  void SELECTHILFE();

  int MODE() const { return _NMODE; }
  int COUNT() const { return int(_ACANDIDATES.size()); }
  const std::vector<FENOUTKANDIDAT>& CANDIDATES() const { return _ACANDIDATES; }
  CHECKBOX* CHECKBOXAT(int i) const { return i >= 1 && i <= COUNT() ? _ACHECKBOXES[i - 1].get() : nullptr; }
  // 0 the GIF choice, 1 the BMP choice; null outside mode 1 or without candidates.
  RADIOBUTTON* RADIOAT(int i) const { return i >= 0 && i < int(_ARADIOBUTTONS.size()) ? _ARADIOBUTTONS[i].get() : nullptr; }

  // What Output collected: the checked rows in display order, the picture format (TRUE GIF) and
  // the folder (modes 1 and 3). CHOSEN stays empty after Cancel, an empty choice, or a cancelled
  // folder dialog.
  std::vector<FENOUTKANDIDAT> CHOSEN;
  bool GIF = true;
  std::string FOLDER;

  TEXTTABLE _ATEXTS;

 private:
  int _NMODE = 0;
  std::vector<FENOUTKANDIDAT> _ACANDIDATES;
  std::vector<std::unique_ptr<CHECKBOX>> _ACHECKBOXES;
  std::vector<std::unique_ptr<RADIOBUTTON>> _ARADIOBUTTONS;
  ::FONT _oFontRows;
};

// Whether a window holds a result to print or save: a protocol window whose protocol is not
// empty, a map view that has drawn its map.
bool FENOUTHATERGEBNIS(GUIWINDOW& window);

class WINSHELL;
// Opens the output dialog in the mode over the main window and, when the user chose windows,
// outputs them: prints them (after the printer setup) or saves them into the chosen folder, then
// tells in one closing message whether anything was printed or written. A failed save or print
// job is shown as an error and not counted. The jobs printed by one output are numbered, so that
// on a PDF printer on a file no job replaces another's (the first writes the file, the later ones
// "<name>-2.pdf", "<name>-3.pdf", ... beside it); the next output begins with the file again.
// While one output runs a second is refused.
void FENOUTSTARTEN(WINSHELL* shell, int mode);
// TRUE while an output runs (the main window does not close meanwhile).
bool FENOUTLAEUFT();
