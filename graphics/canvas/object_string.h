#pragma once
// OBJECTSTRING: one line of text at a world point in the canvas's string font, colour and raster
// mode, anchored by an anchor code, on a transparent or opaque background. With its measure flag
// set it draws nothing and leaves the text's width and height in world units in _FWEITE and
// _FHOEHE (GRAPHICS:GETSTRINGWIDTH and GETSTRINGHEIGHT).
#include <string>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

// The output state of one text pass: text colour, alignment, background mode and raster mode are
// set for the text and put back in the reverse order when the pass ends.
class TEXTOUTPUTSTATE {
 public:
  TEXTOUTPUTSTATE(gdi::HDC dc, uint32_t colour, unsigned align, int backMode, int rop2);
  ~TEXTOUTPUTSTATE();
  TEXTOUTPUTSTATE(const TEXTOUTPUTSTATE&) = delete;
  TEXTOUTPUTSTATE& operator=(const TEXTOUTPUTSTATE&) = delete;

 private:
  gdi::HDC dc_;
  uint32_t colour_;
  unsigned align_;
  int mode_, rop_;
};

class OBJECTSTRING : public OBJECTSHAPE {
 public:
  double _FX = 0, _FY = 0;
  std::string _CTEXT;
  uint16_t _WANCHOR = 0;
  uint16_t _WBACKMODE = 10;  // 10 transparent, any other value opaque
  bool _LMEASURE = false;
  double _FWEITE = 0;  // measured length along the text's direction, world units
  double _FHOEHE = 0;  // measured height across it, world units

  OBJECTSTRING& INIT(CANVASSTATE* owner, double x, double y, const std::string& text,
                     USUAL anchor = NIL, USUAL backMode = NIL, USUAL measure = NIL);
  OBJECTSTRING& DRAW() override;
};
