#pragma once
// GFORMPUSHBUTTON: an owner-drawn push button that fills its shape with a background brush of its
// own and draws a bevel of wide frame lines. The tool form's round "i" button is one.
#include <memory>

#include "graphics/windows/owner_drawn_button.h"

class GFORMPUSHBUTTON : public GOWNERDRAWNBUTTON {
 public:
  // The arguments of GTRANSPUSHBUTTON.
  GFORMPUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                  std::optional<DIMENSION> size = {}, const USUAL& caption = NIL,
                  const USUAL& eventName = NIL, const USUAL& shape = NIL);
  ~GFORMPUSHBUTTON() override;
  const char* CLASSNAME() const override { return "GFORMPUSHBUTTON"; }

  // The background of the shape; the button owns it.
  std::unique_ptr<BRUSH> _OBACKBRUSH;

  // Each of the three is on only when given the logical TRUE.
  void SETSTRETCH(const USUAL& stretch = NIL, const USUAL& fit = NIL, const USUAL& inside = NIL);
  // A COLOR gives a new background brush; anything else the system button-face colour.
  void SETBACKCOLOR(const USUAL& colour = NIL);
  // The shape outlined (and, when filled, filled) with its left and top edges at inset - offset
  // and its right and bottom edges at inset + offset from the right and bottom sides.
  void PAINTPART(gdi::HDC dc, int colour, bool filled, bool dotted, int inset, int offset, int penWidth);
  const BRUSH* BACKGROUND() const { return _OBACKBRUSH.get(); }
  // A new brush replaces the background (the old one is destroyed) and the face repaints.
  void SETBACKGROUND(const BRUSH& brush) override;
  void DESTROY() override;

 protected:
  void STATEREPAINT() override { REPAINT(); }
  gdi::HRGN OUTERREGION(int w, int h) const override;
  void PAINTBACKGROUND(gdi::HDC dc) override { PAINTPART(dc, 0, true, false, 0, 1, 1); }
  void PAINTFRAMES(gdi::HDC dc, bool flat) override;
  void PAINTFOCUSRING(gdi::HDC dc, bool flat) override;
  gdi::HFONT CAPTIONFONT() const override;
  bool FOCUSBEFOREREPAINT() const override { return true; }
};
