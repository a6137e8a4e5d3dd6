/*
 * Prints a map view on one page through the graphics printer. The constructor sets the map area
 * from the printer's orientation. PRINTEREXPOSE prints the title and footer, and then PAINTNEW
 * makes the view redraw itself on the page's canvas through PAINT.
 */
#include "app/views/prn_graphik.h"

#include "app/shell/globals.h"
#include "app/views/caw_view.h"
#include "platform/gui/font.h"
#include "platform/gui/printing_device.h"

PRNKARTENFLAECHE PRNKARTENFLAECHEN(int orientation) {
  // 22 + 56 + 22 and 12.5 + 75 + 12.5: the square stands centred across the page
  if (orientation == PRINTINGDEVICE::DMORIENT_LANDSCAPE) return {22.0, 10.0, 56.0, -1};
  return {12.5, 20.0, 75.0, -1};
}

// The 64-bit product keeps h times 93 from overflowing int; for example, 5000 gives 4650.
int PRNKARTENTITELY(int h) { return int(h * 93LL / 100); }

PRNGRAPHIK::PRNGRAPHIK(CAWVIEW* view) : _oWindow(view) {
  const PRNKARTENFLAECHE a = PRNKARTENFLAECHEN(PRNAUSRICHTUNG(GODRUCKER.get()));
  INIT(PRNTITEL(view), GODRUCKER.get(), a.LEFT, a.BOTTOM, a.WIDTH, a.HEIGHT);
}

PRNGRAPHIK::~PRNGRAPHIK() { DESTROY(); }

GPRINTER& PRNGRAPHIK::DESTROY() {
  _oWindow = nullptr;
  return GPRINTER::DESTROY();
}

GPRINTER& PRNGRAPHIK::PAINT() {
  // Drawing is skipped once DESTROY has dropped the view or when there is no canvas.
  if (_oWindow != nullptr && _OGRAPHICS != nullptr) _oWindow->PAINT(_OGRAPHICS);
  return *this;
}

bool PRNGRAPHIK::PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) {
  const BOUNDINGBOX area = e.EXPOSEDAREA();
  // The whole page has no margins, so the title is centred over the full width.
  const PRNSEITE seite = PRNGANZESEITE(area.HEIGHT(), area.WIDTH());
  ::FONT title = ::FONT::PREDEFINED(12);
  title.BOLD = true;
  SETFONT(title);
  PRINTCENTRED(seite, PRNTITEL(_oWindow), PRNKARTENTITELY(seite.H));
  PRINTFOOTER(seite);
  PAINTNEW();
  return false;
}
