/*
 * Derives page layouts and supplies the shared page helpers. PRNSEITEMASS computes the margins and
 * the protocol line grid from the page size and orientation. PRNSEITENAUFTRAG prints centred texts
 * and the two footer lines for the plain and the graphics print jobs, which are the only two
 * instantiations made here.
 */
#include "app/views/prn_seite.h"

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "graphics/windows/g_printer.h"
#include "platform/gui/font.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/window.h"

PRNSEITE PRNSEITEMASS(int h, int w, int orientation) {
  PRNSEITE p;
  p.H = h;
  p.W = w;
  const bool quer = orientation == PRINTINGDEVICE::DMORIENT_LANDSCAPE;
  p.N = quer ? 46 : 66;
  // margins: landscape 10 % of the height and 7 % of the width, portrait the other way round
  p.M = int(quer ? h * 10LL / 100 : h * 7LL / 100);
  p.XL = int(quer ? w * 7LL / 100 : w * 10LL / 100);
  p.XR = w - p.XL;
  p.WA = p.XR - p.XL;
  // N grid lines span the page between the margins in N minus 1 steps; for example, portrait with
  // h 7000 gives M 490, S 92, T 6602 and B 582.
  p.S = (h - 2 * p.M) / (p.N - 1);
  p.T = h - p.M + p.S;
  p.B = p.M + p.S;
  return p;
}

PRNSEITE PRNGANZESEITE(int h, int w) {
  PRNSEITE p;
  p.H = h;
  p.W = w;
  p.XR = p.WA = w;
  return p;
}

int PRNAUSRICHTUNG(const PRINTINGDEVICE* device) {
  // Without printer settings, portrait is assumed.
  return device != nullptr ? device->ORIENTATION() : PRINTINGDEVICE::DMORIENT_PORTRAIT;
}

// Integer division cuts toward zero; a text wider than WA starts left of XL.
int PRNMITTE(const PRNSEITE& seite, int textWidth) { return seite.XL + (seite.WA - textWidth) / 2; }

int PRNHERSTELLERY(const PRNSEITE& seite) { return int(seite.H * 25LL / 1000); }

int PRNHAUPTTITELY(const PRNSEITE& seite) { return int(seite.H * 1LL / 100); }

std::string PRNTITEL(const WINDOW* window) { return window != nullptr ? window->CAPTION() : std::string(); }

const std::string& PRNHERSTELLER() {
  static const std::string text = "Tesselmar: tools for NTv2 grid-shift files";
  return text;
}

template <class JOB>
void PRNSEITENAUFTRAG<JOB>::PRINTCENTRED(const PRNSEITE& seite, const std::string& text, int y) {
  PRINTTEXT(text, POINT(PRNMITTE(seite, this->SIZETEXT(text).WIDTH), y));
}

template <class JOB>
void PRNSEITENAUFTRAG<JOB>::PRINTFOOTER(const PRNSEITE& seite) {
  // Both footer lines use the same predefined font, and that font stays current after the call, so
  // a caller that needs its own font must restore it.
  this->SETFONT(::FONT::PREDEFINED(9));
  PRINTCENTRED(seite, PRNHERSTELLER(), PRNHERSTELLERY(seite));
  this->SETFONT(::FONT::PREDEFINED(9));
  PRINTCENTRED(seite, GOSHELL != nullptr ? GOSHELL->CAPTION() : std::string(), PRNHAUPTTITELY(seite));
}

// The member templates are defined only in this file, so these two explicit instantiations are the
// ones other files can link against.
template class PRNSEITENAUFTRAG<PRINTER>;
template class PRNSEITENAUFTRAG<GPRINTER>;
