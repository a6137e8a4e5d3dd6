#pragma once
// PRNGRAPHIK: prints one map view on a single page: the view's caption as a title over the whole
// page width, the map replayed by the view's own PAINT in a square area of the page, and the two
// footer lines. A validity or shift map is computed again for the page, with its busy state and
// Stop button.
#include "app/views/prn_seite.h"
#include "graphics/windows/g_printer.h"

class CAWVIEW;

// The map area of a page in percent of the printer's canvas: left offset, lower edge above the
// bottom of the page, width; the height is the width in pixels (a square). Orientation 2 is
// landscape.
struct PRNKARTENFLAECHE {
  double LEFT, BOTTOM, WIDTH, HEIGHT;
};
PRNKARTENFLAECHE PRNKARTENFLAECHEN(int orientation);
// The title's height on a page H high: 93 % of it, cut to whole units.
int PRNKARTENTITELY(int h);

class PRNGRAPHIK : public PRNSEITENAUFTRAG<GPRINTER> {
 public:
  // The job is named after the view's caption and prints on the shared printer settings.
  explicit PRNGRAPHIK(CAWVIEW* view);
  ~PRNGRAPHIK() override;
  const char* CLASSNAME() const override { return "PRNGRAPHIK"; }
  // The one page; FALSE: there is no further page.
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override;
  // The view draws itself on the page's canvas.
  GPRINTER& PAINT() override;
  GPRINTER& DESTROY();

 private:
  CAWVIEW* _oWindow = nullptr;
};
