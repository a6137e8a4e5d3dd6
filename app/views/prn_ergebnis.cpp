/*
 * Prints a protocol window's text over several pages. On page 1, PRINTEREXPOSE splits the protocol
 * into lines and keeps them. For each page, PRNERGEBNISSEITE uses the page layout and the running
 * line counter to find which lines fit and where they go. The counter it returns is kept for the
 * next page, and its MORE flag is the return value that asks for another page.
 */
#include "app/views/prn_ergebnis.h"

#include "app/shell/globals.h"
#include "platform/gui/control.h"
#include "platform/gui/font.h"
#include "platform/gui/window.h"

PRNERGEBNISPLAN PRNERGEBNISSEITE(const PRNSEITE& seite, int page, int counter, int lineCount) {
  PRNERGEBNISPLAN plan;
  const int s = seite.S;
  int y = seite.T;
  // Page 1 reserves one step for the title and two steps below it, and it restarts the counter.
  if (page == 1) {
    y -= s;
    plan.TITLEY = y;
    y -= 2 * s;
    counter = 0;
  }
  y -= 2 * s;
  bool done = false;
  // Lines go down one step at a time while y stays at least one step above B; for example, with T
  // 1000, S 10 and B 100 on page 2, lines go at 980 down to 110, which is 88 lines.
  while (y >= seite.B + s) {
    ++counter;
    // Once the counter passes lineCount it stays one past the last line, and MORE becomes false.
    if (counter > lineCount) {
      done = true;
      break;
    }
    if (plan.FIRSTLINE == 0) plan.FIRSTLINE = counter;
    plan.LINEY.push_back(y);
    y -= s;
  }
  plan.PAGENOY = seite.B - 3 * s;
  plan.COUNTER = counter;
  plan.MORE = !done && counter < lineCount;
  return plan;
}

std::string PRNSEITENNUMMER(int page) { return "Seite " + std::to_string(page); }

std::vector<std::string> PRNPROTOKOLLZEILEN(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // CR LF counts as a single break, and a lone CR or LF also starts a new line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

PRNERGEBNIS::PRNERGEBNIS(WINDOW* window, const CONTROL* protocol)
    : PRNAUFTRAG(PRNTITEL(window), GODRUCKER.get()), _oWindow(window), _oProtocol(protocol) {}

PRNERGEBNIS::~PRNERGEBNIS() { DESTROY(); }

void PRNERGEBNIS::DESTROY() {
  _oWindow = nullptr;
  _oProtocol = nullptr;
  PRINTER::DESTROY();
}

bool PRNERGEBNIS::PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) {
  const BOUNDINGBOX area = e.EXPOSEDAREA();
  const PRNSEITE seite = PRNSEITEMASS(area.HEIGHT(), area.WIDTH(), PRNAUSRICHTUNG(GODRUCKER.get()));
  const ::FONT saved = *FONT();
  // Later pages reuse the stored _lines, so the text read at page 1 is printed even if the edit
  // changes during the job.
  if (e.PAGENO() == 1)
    _lines = PRNPROTOKOLLZEILEN(_oProtocol != nullptr ? _oProtocol->TEXTVALUE() : std::string());
  const PRNERGEBNISPLAN plan = PRNERGEBNISSEITE(seite, e.PAGENO(), _counter, int(_lines.size()));
  if (e.PAGENO() == 1) {
    ::FONT title = ::FONT::PREDEFINED(12);
    title.BOLD = true;
    SETFONT(title);
    PRINTCENTRED(seite, PRNTITEL(_oWindow), plan.TITLEY);
  }
  SETFONT(::FONT::PREDEFINED(1));
  // FIRSTLINE counts from 1, hence the minus one when indexing _lines.
  for (std::size_t i = 0; i < plan.LINEY.size(); ++i)
    PRINTTEXT(_lines[std::size_t(plan.FIRSTLINE) - 1 + i], POINT(seite.XL, plan.LINEY[i]));
  ::FONT pageNo = ::FONT::PREDEFINED(9);
  pageNo.BOLD = true;
  SETFONT(pageNo);
  PRINTCENTRED(seite, PRNSEITENNUMMER(e.PAGENO()), plan.PAGENOY);
  PRINTFOOTER(seite);
  SETFONT(saved);
  // Kept so that the next page continues after the last line printed here.
  _counter = plan.COUNTER;
  return plan.MORE;
}
