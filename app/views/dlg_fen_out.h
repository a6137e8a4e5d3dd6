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
