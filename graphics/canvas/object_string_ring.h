#pragma once
// OBJECTSTRINGRING: a text written along a circle, character by character, each character turned
// to the circle's tangent, in the canvas's string font, colour and raster mode.
//
// Angles are degrees measured from the lowest point of the circle (0) towards the point right of
// the centre (90). Side 3 writes the characters at increasing angles with their baselines on the
// circle and their tops towards the centre (text along the bottom of a ring); any other side at
// decreasing angles, turned by a further half turn and set half a character height nearer the
// centre (text along the top). Alignment 0 starts the text at the angle, 2 centres it on the
// angle, any other value ends it there. At most the first 200 characters are written; a
// character wider than the radius cancels the whole text.
#include <string>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

class OBJECTSTRINGRING : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTSTRINGRING"; }
  double _FX = 0, _FY = 0;  // the centre, or the point the anchor code names
  double _FRADIUS = 0;      // world units, scaled with the x factor only
  double _FANGLE = 0;       // degrees
  std::string _CTEXT;
  uint16_t _WANCHOR = 10;
  uint16_t _WALIGN = 2;
  uint16_t _WSIDE = 3;

  OBJECTSTRINGRING& INIT(CANVASSTATE* owner, double x, double y, double radius, double angle,
                         USUAL alignment, USUAL side, const std::string& text,
                         USUAL anchor = NIL);
  OBJECTSTRINGRING& DRAW() override;

  // The characters of a text (UTF-8 sequences), at most the first limit of them.
  static std::vector<std::string> CHARACTERS(const std::string& text, std::size_t limit);
};
