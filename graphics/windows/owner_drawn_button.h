#pragma once
// What the two owner-drawn push buttons of the graphics library share (GTRANSPUSHBUTTON,
// GFORMPUSHBUTTON): a shape cut out by a window region (rounded rectangle, ellipse, circle,
// rectangle, capsule), the pressed and focused states with their messages, the Enter key that
// calls the owner's method, the hand cursor, and the painting of the face: frame lines by state,
// a focus ring, a bitmap or icon with transparency, and the caption.
//
// The twins differ in their background, their frame lines, their caption font and shadow; each
// supplies those through the hooks below.
#include <cstdint>
#include <memory>
#include <optional>

#include "graphics/windows/cur_hand.h"
#include "platform/gdi/types.h"
#include "platform/gui/buttons.h"

class GOWNERDRAWNBUTTON : public PUSHBUTTON {
 public:
  const char* CLASSNAME() const override { return "GOWNERDRAWNBUTTON"; }
  ~GOWNERDRAWNBUTTON() override;

  bool _LPRESSED = false;     // held down (left mouse button, or Enter while focused)
  bool _LFOCUSED = false;     // has the keyboard focus
  bool _LSTRETCH = true;      // a picture is stretched over the face
  bool _LFITSHAPE = true;     // a stretched picture stays clear of the rounded corners
  bool _LIMAGEINSIDE = true;  // a bitmap lies inside the frame lines, clipped to the inner shape
  uint16_t _WFORM = 0;        // 0 rounded rectangle, 1 ellipse, 5 rectangle
  int32_t _NCORNER = 0;       // corner ellipse of the rounded rectangle, in pixels
  user::HCURSOR _PCURSOR = nullptr;

  // Shape 0 rounded rectangle (corner 10), 1 ellipse, 2 circle (the button becomes square about
  // its centre), 5 rectangle, 6 capsule (corner = the shorter side); anything else: 0. Builds the
  // window region; the region is built only here.
  void SETFORM(const USUAL& shape);

  // Paints the whole face (the expose of the button runs it).
  void PAINTNEW();
  // Draws the IMAGE bitmap with its top-left pixel's colour transparent, or the IMAGE icon
  // through its masks, inset by n pixels (placement by _LSTRETCH and _LFITSHAPE).
  void PAINTBMP(gdi::HDC dc, int inset);
  void PAINTICON(gdi::HDC dc, int inset);

  // The picture's placement inside the face (stretched or centred).
  struct PLACEMENT {
    int x, y, w, h;      // destination
    int sx, sy, sw, sh;  // source part
  };

  void EXPOSE(EXPOSEEVENT* e) override;
  intptr_t DISPATCH(EVENT& e) override;
  void DESTROY() override;

 protected:
  GOWNERDRAWNBUTTON(WINDOW* owner, CONTROLID id, std::optional<POINT> origin,
                    std::optional<DIMENSION> size);
  // Steps of INIT common to both classes, after each class set its own fields.
  void FINISHINIT(const USUAL& caption, const USUAL& eventName, const USUAL& shape);

  // A state change shows.
  virtual void STATEREPAINT() = 0;
  // The outer clip region of the face (button pixel coordinates).
  virtual gdi::HRGN OUTERREGION(int w, int h) const = 0;
  // The background under the frame lines (nothing for a transparent button).
  virtual void PAINTBACKGROUND(gdi::HDC dc) { (void)dc; }
  // Frame lines of the current state, and the dotted focus ring.
  virtual void PAINTFRAMES(gdi::HDC dc, bool flat) = 0;
  virtual void PAINTFOCUSRING(gdi::HDC dc, bool flat) = 0;
  virtual gdi::HFONT CAPTIONFONT() const = 0;
  virtual bool CAPTIONSHADOW() const { return false; }
  // The order of WM_LBUTTONDOWN: focus first, then the repaint (else the other way round).
  virtual bool FOCUSBEFOREREPAINT() const = 0;
  // Messages only one class handles (before the common table); true: handled, result in r.
  virtual bool OWNMESSAGE(EVENT& e, intptr_t& r) {
    (void)e;
    (void)r;
    return false;
  }

  // The pen of a frame line in a system colour: dotted (every other pixel) one pixel wide, or
  // solid of the width. The caller deletes it.
  static gdi::HPEN FRAMEPEN(int colour, bool dotted, int width);
  // The shape (by _WFORM and _NCORNER) outlined with the selected pen and brush, in the box
  // (left, top, right, bottom) with the corner shrunk by 2 x shrink.
  void DRAWSHAPE(gdi::HDC dc, int left, int top, int right, int bottom, int shrink) const;
  // Caption margins of a multi-line caption by shape.
  void CAPTIONMARGINS(int w, int h, bool multiLine, int& mx, int& my) const;
  PLACEMENT PLACEPICTURE(int bw, int bh, int inset) const;

 private:
  std::unique_ptr<GCURHAND> _cursor;
};
