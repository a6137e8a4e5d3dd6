#pragma once
// The page layout the window and protocol print-outs share: margins by the orientation of the
// printer settings, the even line grid of a protocol page, texts centred between the margins and
// the two footer lines (the maker of the program, the main window's caption).
//
// All values are whole device units of the printer, x from the left edge of the page area and y
// upward from its bottom edge; fractions of the page are cut to whole units (toward zero) in
// integer arithmetic, so 7 % of 7000 is exactly 490.
#include <string>

#include "platform/gui/printer.h"

class WINDOW;

struct PRNSEITE {
  int H = 0, W = 0;          // the page area
  int N = 0;                 // lines of the protocol grid
  int M = 0;                 // vertical margin
  int XL = 0, XR = 0, WA = 0;  // left and right edge of the text area, its width
  int S = 0;                 // line step of the protocol grid
  int T = 0;                 // top start of the grid (one step above the top margin)
  int B = 0;                 // bottom line of the grid (one step above the bottom margin)
};

// The layout of an area H high and W wide; orientation 2 is landscape, any other value portrait.
PRNSEITE PRNSEITEMASS(int h, int w, int orientation);
// The whole area H high and W wide without margins: texts centred over the whole width.
PRNSEITE PRNGANZESEITE(int h, int w);
// The orientation of the shared printer settings (portrait when there are none).
int PRNAUSRICHTUNG(const PRINTINGDEVICE* device);
// x of a text of the given width centred between the margins (left of XL when it is wider).
int PRNMITTE(const PRNSEITE& seite, int textWidth);
// The heights of the maker line and the main caption line: 2.5 % and 1 % of the page.
int PRNHERSTELLERY(const PRNSEITE& seite);
int PRNHAUPTTITELY(const PRNSEITE& seite);
// The caption of the window a job prints ("" without a window): the job's name and its title.
std::string PRNTITEL(const WINDOW* window);
// The fixed footer line that names the maker of the program.
const std::string& PRNHERSTELLER();

// A print job of the program: the page helpers on top of a print job of the platform (the plain
// PRINTER, or GPRINTER for a page with a drawing canvas). Every text of a page goes through
// PRINTTEXT.
template <class JOB>
class PRNSEITENAUFTRAG : public JOB {
 public:
  using JOB::JOB;

 protected:
  // Prints the text with the lower-left corner of its cell at the point, in the current font.
  virtual void PRINTTEXT(const std::string& text, POINT point) { this->TEXTPRINT(text, point); }
  // Prints text centred between the margins at y, in the current font.
  void PRINTCENTRED(const PRNSEITE& seite, const std::string& text, int y);
  // Prints the two footer lines in the small predefined font, not bold.
  void PRINTFOOTER(const PRNSEITE& seite);
};

class PRNAUFTRAG : public PRNSEITENAUFTRAG<PRINTER> {
 public:
  PRNAUFTRAG(const std::string& jobName, const PRINTINGDEVICE* device)
      : PRNSEITENAUFTRAG<PRINTER>(jobName, device) {}
  const char* CLASSNAME() const override { return "PRNAUFTRAG"; }
};
