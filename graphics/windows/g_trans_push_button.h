#pragma once
// GTRANSPUSHBUTTON: an owner-drawn push button without a background of its own. On a screen
// graphics window it copies the owner's backing bitmap under itself before it paints its face
// (PAINTREFRESH), so the owner's picture shows through; on any other owner a state change makes
// the owner repaint the area under it (PAINTCLEAR). Its caption has its own font and may have a
// shadow.
#include "graphics/windows/owner_drawn_button.h"

class GTRANSPUSHBUTTON : public GOWNERDRAWNBUTTON {
 public:
  // owner; id (a number, or a RESOURCEID of a template item); position and size (absent for a
  // template item); caption (a string, else empty); event name (a symbol naming a method of the
  // owner: the Enter key calls it); shape (see SETFORM; absent: 0).
  GTRANSPUSHBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin = {},
                   std::optional<DIMENSION> size = {}, const USUAL& caption = NIL,
                   const USUAL& eventName = NIL, const USUAL& shape = NIL);
  ~GTRANSPUSHBUTTON() override;
  const char* CLASSNAME() const override { return "GTRANSPUSHBUTTON"; }

  bool _LONCANVAS = false;  // the owner is a screen graphics window (device type 0)
  bool _LSHADOW = false;
  gdi::HFONT _PCAPTIONFONT = nullptr;

  // Stretch and fit are on unless given the logical FALSE; image-inside only with the logical TRUE.
  void SETSTRETCH(const USUAL& stretch = NIL, const USUAL& fit = NIL, const USUAL& inside = NIL);
  void SETSHADOW(const USUAL& on);
  // Invalidates (with erasing) the owner's area under the button.
  void PAINTCLEAR();
  // Copies the owner's backing bitmap under the button into the button, row by row.
  void PAINTREFRESH();
  // One frame line: the shape inset on all sides, with a one-pixel pen (dotted: every other pixel).
  void PAINTPART(gdi::HDC dc, int colour, bool dotted, int inset);
  // A new hollow brush each time; assigning a brush changes nothing.
  BRUSH BACKGROUND() const { return BRUSH::STOCKBRUSH(5); }
  void SETBACKGROUND(const BRUSH& brush) override { (void)brush; }
  void DESTROY() override;

 protected:
  void STATEREPAINT() override;
  gdi::HRGN OUTERREGION(int w, int h) const override;
  void PAINTFRAMES(gdi::HDC dc, bool flat) override;
  void PAINTFOCUSRING(gdi::HDC dc, bool flat) override;
  gdi::HFONT CAPTIONFONT() const override { return _PCAPTIONFONT; }
  bool CAPTIONSHADOW() const override { return _LSHADOW; }
  bool FOCUSBEFOREREPAINT() const override { return false; }
  bool OWNMESSAGE(EVENT& e, intptr_t& r) override;
};
