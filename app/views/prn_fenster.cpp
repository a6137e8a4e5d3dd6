/*
 * Prints a window as a picture on one page. PRINTEREXPOSE prints the title and then asks the
 * platform for a bitmap of the window and for the rectangle it covers on the page. PRNBILDLAGE
 * turns that rectangle into a position and size, and PRINTPICTURE stretches the bitmap there.
 */
#include "app/views/prn_fenster.h"

#include <algorithm>

#include "app/shell/globals.h"
#include "platform/gui/font.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/window.h"

PRNBILD PRNBILDLAGE(const gdi::RECT& placed) {
  // n is the overflow past the left edge and is zero or negative; for example, left -20 and right
  // 980 give X 0 and width 960, keeping the centre at 480.
  const int n = std::min(int(placed.left), 0);
  PRNBILD b;
  b.X = placed.left - n;
  b.Y = placed.bottom;
  b.WIDTH = (placed.right - placed.left) + 2 * n;
  // y runs upward, so top minus bottom is the height.
  b.HEIGHT = placed.top - placed.bottom;
  return b;
}

PRNFENSTER::PRNFENSTER(WINDOW* window)
    : PRNAUFTRAG(PRNTITEL(window), GODRUCKER.get()), _oWindow(window) {}

PRNFENSTER::~PRNFENSTER() { DESTROY(); }

void PRNFENSTER::DESTROY() {
  _oWindow = nullptr;
  PRINTER::DESTROY();
}

void PRNFENSTER::PRINTPICTURE(const PRNBILD& where, HGLOBAL dib) {
  __STRETCHDIBTOPRINTER(HANDLE(), where.X, where.Y, where.WIDTH, where.HEIGHT, dib);
}

bool PRNFENSTER::PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) {
  const BOUNDINGBOX area = e.EXPOSEDAREA();
  const PRNSEITE seite = PRNSEITEMASS(area.HEIGHT(), area.WIDTH(), PRNAUSRICHTUNG(GODRUCKER.get()));
  const ::FONT saved = *FONT();
  ::FONT title = ::FONT::PREDEFINED(12);
  title.BOLD = true;
  SETFONT(title);
  PRINTCENTRED(seite, PRNTITEL(_oWindow), seite.H - seite.M);
  HGLOBAL dib = __CREATESELFBITMAP(_oWindow);
  if (dib != nullptr) {
    gdi::RECT placed{};
    // The picture is printed only when the job has a device handle and the platform placed the
    // window; the bitmap is freed either way.
    if (HANDLE() != nullptr && __PRINTWINDOWRECT(_oWindow->HANDLE(), HANDLE(), &placed))
      PRINTPICTURE(PRNBILDLAGE(placed), dib);
    dib = GLOBALFREE(dib);
  }
  PRINTFOOTER(seite);
  SETFONT(saved);
  return false;
}
