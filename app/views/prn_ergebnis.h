#pragma once
// PRNERGEBNIS: prints the protocol of a protocol window as text, page by page: the window's
// caption as a title on the first page, the protocol lines in the fixed-pitch font on the even
// line grid between the margins, "Seite <n>" and the two footer lines on every page. Lines are
// printed as they stand (not wrapped, not shortened).
#include <string>
#include <vector>

#include "app/views/prn_seite.h"

class WINDOW;
class CONTROL;

// Where the lines of one protocol page go. The line counter is the number of the last protocol
// line taken; page 1 starts it at 0.
struct PRNERGEBNISPLAN {
  int TITLEY = -1;         // the title's y (page 1 only, else -1)
  int FIRSTLINE = 0;       // number of the first protocol line on the page (from 1; 0: none)
  std::vector<int> LINEY;  // y of the lines FIRSTLINE, FIRSTLINE + 1, ...
  int PAGENOY = 0;         // y of the page number
  int COUNTER = 0;         // the line counter after the page
  bool MORE = false;       // protocol lines remain for a further page
};
PRNERGEBNISPLAN PRNERGEBNISSEITE(const PRNSEITE& seite, int page, int counter, int lineCount);
// "Seite " and the page number.
std::string PRNSEITENNUMMER(int page);
// The lines of a protocol edit's text as the edit counts them: split at each line break (CR LF,
// or a lone LF or CR), so an empty text is one empty line and a text ending in a break ends with
// an empty line.
std::vector<std::string> PRNPROTOKOLLZEILEN(const std::string& text);

class PRNERGEBNIS : public PRNAUFTRAG {
 public:
  // The job is named after the window's caption and prints on the shared printer settings; the
  // protocol is the text of the window's protocol edit, read when page 1 is drawn.
  PRNERGEBNIS(WINDOW* window, const CONTROL* protocol);
  ~PRNERGEBNIS() override;
  const char* CLASSNAME() const override { return "PRNERGEBNIS"; }
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override;
  void DESTROY();

 private:
  WINDOW* _oWindow = nullptr;
  const CONTROL* _oProtocol = nullptr;
  std::vector<std::string> _lines;
  int _counter = 0;
};
