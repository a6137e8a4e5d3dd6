/*
 * Runs the colour dialog on working copies of the five user colours, their brushes and the
 * gradient intensity and direction, taken from the globals in the constructor. The colour fields,
 * the slider and the buttons change only these copies and set _LGEAENDERT. PAINT draws colours 4
 * and 5 with the gradient as the preview. FARBWEITER alone writes the copies back and sends
 * FARBENNEU, and only when _LGEAENDERT is set. FARBABBRECHEN ends the dialog and drops the copies.
 */
#include "app/shell/dlg_farben.h"

#include <cstdio>

#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "helpers/window.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/palette_dialog.h"
#include "platform/help/help_display.h"
#include "platform/user/input.h"

namespace {

// A click of a button calls the method of the button's name.
const bool farbenMethodsRegistered = DEFINEMETHODS<DLGFARBEN>({
     {"FARBWEITER", &DLGFARBEN::FARBWEITER},
     {"FARBABBRECHEN", &DLGFARBEN::FARBABBRECHEN},
     {"FARBSTANDARD", &DLGFARBEN::FARBSTANDARD},
     {"FARBRICHTUNG", &DLGFARBEN::FARBRICHTUNG},
     {"FARBHILFE", &DLGFARBEN::FARBHILFE}});

}  // namespace

// Each colour becomes nine digits, three per component, zero-padded: (255, 0, 12) gives
// "255000012". An empty entry is written as a default COLOR(), so the text keeps one group per
// list entry.
std::string FARBENTEXT(const FARBENLISTE& aFarben) {
  std::string text;
  for (const auto& farbe : aFarben) {
    char group[16];
    const COLOR c = farbe ? *farbe : COLOR();
    std::snprintf(group, sizeof group, "%03d%03d%03d", int(c.RED), int(c.GREEN), int(c.BLUE));
    text += group;
  }
  return text;
}

// The lists are copied before SPRACHE and the field setup, because the loop below reads _ABRUSHES
// and _ATEXTE.
DLGFARBEN::DLGFARBEN(OBJECT* oOwner) : DLGFARBEN_VO(oOwner) {
  FENAUFFENZENTRIEREN(this);
  // copies of the lists; the colour and brush objects stay shared until an entry is replaced
  _AFARBEN = GAFARBEN;
  _ABRUSHES = GABRUSHES;
  _NVERLAUF = GNGRADIENT;
  _NRICHTUNG = GNGRADDIR;
  SPRACHE();
  // Field n shows text n + 1, so texts 2 to 6 label fields 1 to 5. A field whose brush entry is
  // empty keeps its own background.
  for (std::size_t n = 1; n <= FARBENANZAHL; ++n) {
    if (_ABRUSHES[n - 1]) FARBFELD(n)->SETBACKGROUND(*_ABRUSHES[n - 1]);
    FARBFELD(n)->SETTEXTVALUE(_ATEXTE[n + 1]);
  }
  OCCGRADIENTSLIDER->SETBLOCKSIZE(1);
  OCCGRADIENTSLIDER->CLEARTICKS();
  OCCGRADIENTSLIDER->SETTICKPOS(15);
  // The thumb is set after the ticks so it starts at the global intensity; the slider's range 0 to
  // 20 comes from the form.
  OCCGRADIENTSLIDER->SETTHUMBPOSITION(_NVERLAUF);
  user::SetFocus(OCCFARBWEITER->HANDLE());
  // Whatever the setup above did, the dialog starts as unchanged, so Apply without a user change
  // writes nothing.
  _LGEAENDERT = false;
}

DLGFARBEN::~DLGFARBEN() = default;

// Maps 1 to 5 onto the form's fields; any other n gives nullptr, which callers must not
// dereference.
SINGLELINEEDIT* DLGFARBEN::FARBFELD(std::size_t n) const {
  switch (n) {
    case 1: return OCCFARBFELD1.get();
    case 2: return OCCFARBFELD2.get();
    case 3: return OCCFARBFELD3.get();
    case 4: return OCCFARBFELD4.get();
    case 5: return OCCFARBFELD5.get();
    default: return nullptr;
  }
}

void DLGFARBEN::SPRACHE() { _ATEXTE = SPRACHEBESCHRIFTEN(*this); }

// The brush is made from *oFarbe before the pointer is moved into the list, since after the move
// oFarbe is empty. n must be 1 to 5 and oFarbe must not be null.
void DLGFARBEN::FARBESETZEN(std::size_t n, std::shared_ptr<COLOR> oFarbe) {
  _ABRUSHES[n - 1] = std::make_shared<BRUSH>(*oFarbe);
  _AFARBEN[n - 1] = std::move(oFarbe);
  FARBFELD(n)->SETBACKGROUND(*_ABRUSHES[n - 1]);
}

void DLGFARBEN::FARBWEITER() {
  if (_LGEAENDERT) {
    // GCFARBEN is built from the working list first, so the INI text and GAFARBEN describe the
    // same colours.
    GCFARBEN = FARBENTEXT(_AFARBEN);
    GAFARBEN = _AFARBEN;
    GABRUSHES = _ABRUSHES;
    GNGRADIENT = _NVERLAUF;
    GNGRADDIR = _NRICHTUNG;
    if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "FARBENNEU");
    // a window may close while another repaints (repaints pump events): the walk re-checks each
    WINWALK([](GUIWINDOW& w) {
      if (ISMETHOD(&w, "FARBENNEU")) SEND(&w, "FARBENNEU");
    });
  }
  ENDDIALOG();
}

void DLGFARBEN::FARBABBRECHEN() { ENDDIALOG(); }

void DLGFARBEN::FARBSTANDARD() {
  for (std::size_t n = 1; n <= FARBENANZAHL; ++n) {
    // only the very default object counts as the default: equal values loaded from the INI file
    // are replaced as well
    if (_AFARBEN[n - 1] == GAFARBENSTANDARD[n - 1] || !GAFARBENSTANDARD[n - 1]) continue;
    FARBESETZEN(n, GAFARBENSTANDARD[n - 1]);
    _LGEAENDERT = true;
  }
  // The slider's position is compared, not _NVERLAUF, so a thumb moved without a slide event is
  // also reset to 15.
  if (OCCGRADIENTSLIDER->THUMBPOSITION() != 15) {
    _NVERLAUF = 15;
    OCCGRADIENTSLIDER->SETTHUMBPOSITION(15);
    _LGEAENDERT = true;
  }
  if (_NRICHTUNG != 7) {
    _NRICHTUNG = 7;
    _LGEAENDERT = true;
  }
  // One repaint covers every reset above; nothing changed means no repaint.
  if (_LGEAENDERT) PAINTNEW();
}

void DLGFARBEN::FARBRICHTUNG() {
  // Eight values form one cycle. A value outside it stays as it is, but it is still marked as
  // changed and repainted.
  switch (_NRICHTUNG) {
    case 7: _NRICHTUNG = 0; break;
    case 0: _NRICHTUNG = 4; break;
    case 4: _NRICHTUNG = 2; break;
    case 2: _NRICHTUNG = 5; break;
    case 5: _NRICHTUNG = 1; break;
    case 1: _NRICHTUNG = 6; break;
    case 6: _NRICHTUNG = 3; break;
    case 3: _NRICHTUNG = 7; break;
    default: break;
  }
  _LGEAENDERT = true;
  PAINTNEW();
}

void DLGFARBEN::FARBHILFE() {
  if (GOSHELL != nullptr && GOSHELL->HELPDISPLAYOBJECT() != nullptr)
    GOSHELL->HELPDISPLAYOBJECT()->SHOW("a_farbeinstellung", SYMBOL("ALINK"));
}

void DLGFARBEN::EDITFOCUSCHANGE(CONTROLEVENT& e) {
  DLGFARBEN_VO::EDITFOCUSCHANGE(e);
  // A hidden dialog, or a field losing the focus, opens no colour picker.
  if (!ISVISIBLE() || !e.GOTFOCUS()) return;
  // the focus moves on at once, so the same field can be clicked again
  user::SetFocus(OCCFARBWEITER->HANDLE());
  std::size_t n = 0;
  // The field that got the focus is found by comparing pointers; a control other than a colour
  // field leaves n at 0.
  for (std::size_t i = 1; i <= FARBENANZAHL; ++i)
    if (e.CONTROLOBJECT() == FARBFELD(i)) n = i;
  if (n == 0) return;
  const COLOR start = _AFARBEN[n - 1] ? *_AFARBEN[n - 1] : COLOR();
  PALETTEDIALOG oDialog(this, start);
  oDialog.SHOW();
  // The same colour picked again, or the picker left without a new choice, marks nothing as
  // changed.
  if (oDialog.COLOR == start) return;
  _LGEAENDERT = true;
  FARBESETZEN(n, std::make_shared<COLOR>(oDialog.COLOR));
  // Only colours 4 and 5 feed the preview, so only they need a repaint.
  if (n == 4 || n == 5) PAINTNEW();
}

void DLGFARBEN::HORIZONTALSLIDE(SLIDEREVENT& e) {
  DLGFARBEN_VO::HORIZONTALSLIDE(e);
  if (e.CONTROLOBJECT() != OCCGRADIENTSLIDER.get()) return;
  const int position = OCCGRADIENTSLIDER->THUMBPOSITION();
  // A slide that ends on the same position changes nothing.
  if (position == _NVERLAUF) return;
  _NVERLAUF = position;
  _LGEAENDERT = true;
  PAINTNEW();
}

void DLGFARBEN::PAINT() {
  if (!ISVISIBLE()) return;
  GRAPHICS& g = *_OGRAPHICS;
  // Entries 3 and 4 are colours 4 and 5.
  g.SETBACKGROUNDCOLOR(static_cast<OBJECT*>(_AFARBEN[3].get()));
  g.SETGRADIENTCOLOR(static_cast<OBJECT*>(_AFARBEN[4].get()));
  g.PAINTSPOTCANVAS(_NVERLAUF, _NRICHTUNG);
}
