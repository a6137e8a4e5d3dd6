#pragma once
// The colour dialog DLGFARBEN: the user changes the five user colours and the background gradient
// on copies, sees colours 4 and 5 with the gradient as the dialog's own background, and only
// "apply" writes the copies back to the globals and tells the tool form and every registered tool
// window (FARBENNEU). The globals are untouched until then; the INI file is written when the main
// window closes.
#include <array>
#include <memory>

#include "app/shell/dlg_farben_vo.h"
#include "app/shell/globals.h"
#include "app/shell/sprache.h"

class DLGFARBEN : public DLGFARBEN_VO {
 public:
  explicit DLGFARBEN(OBJECT* oOwner);
  ~DLGFARBEN() override;
  const char* CLASSNAME() const override { return "DLGFARBEN"; }

  // Apply: when anything changed, the colours (and their INI form GCFARBEN), brushes and gradient
  // become the program's, the tool form and the tool windows repaint; the dialog ends.
  void FARBWEITER();
  void FARBABBRECHEN();
  // The working values become the defaults: the default colour objects, intensity 15, direction 7.
  void FARBSTANDARD();
  // The gradient direction steps through 7, 0, 4, 2, 5, 1, 6, 3 and back to 7.
  void FARBRICHTUNG();
  void FARBHILFE();
  // A colour field that gets the focus lets the user pick its colour in the standard dialog.
  void EDITFOCUSCHANGE(CONTROLEVENT& e) override;
  // Every change of the slider's thumb sets the working intensity.
  void HORIZONTALSLIDE(SLIDEREVENT& e) override;
  // The preview: colour 4 as background, colour 5 as gradient colour, the working gradient.
  void PAINT() override;
  void SPRACHE();

  // The working values, for the program's tests.
  bool _LGEAENDERT = false;
  FARBENLISTE _AFARBEN;
  std::array<std::shared_ptr<BRUSH>, FARBENANZAHL> _ABRUSHES;
  TEXTTABLE _ATEXTE;
  int32_t _NVERLAUF = 0;
  int32_t _NRICHTUNG = 0;

  // The colour fields 1 to 5 and the slider, for the program's tests.
  SINGLELINEEDIT* FARBFELD(std::size_t n) const;
  HORIZONTALSLIDER* SLIDER() const { return OCCGRADIENTSLIDER.get(); }

 private:
  // Working colour n (1 to 5) := the colour object, with a new brush of it for the field.
  void FARBESETZEN(std::size_t n, std::shared_ptr<COLOR> oFarbe);
};

// Builds the INI form of five colours: red, green and blue of each, three digits each.
std::string FARBENTEXT(const FARBENLISTE& aFarben);
