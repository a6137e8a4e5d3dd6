#pragma once
// Gradients from the canvas's background colour to its gradient colour, band by band:
// OBJECTGRADIENTCANVAS over the whole drawing area, OBJECTGRADIENTAREA inside a rectangle as the
// part of the gradient laid over the whole area (so a gradient rectangle matches the canvas
// gradient around it). The spot background (object_spot_canvas.h) uses the same ramp.
//
// Directions: 0 background colour at the top, 1 at the bottom, 2 at the right, 3 at the left;
// any other value runs like 2 (with the number of bands of the vertical directions on the canvas).
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"

// The spread of the ramp for an intensity: the intensity held to 0 .. 20, then 5.0 - 0.4 s up to
// 10 and 1.0 - 0.09 (s - 10) above (5.0 at 0, 1.0 at 10, 0.1 at 20). False when there is no
// gradient: an intensity below 0.1, or none at all (not a number), paints the background only.
bool GRADIENTSPREAD(double intensity, float& spread);

// The colour ramp over N steps with the ramp length L = spread x N: each component moves
// linearly from the first colour towards the second, reaching it after L steps, and stays at the
// first value that reaches or passes it. Colours are 0x00BBGGRR.
class GRADIENTRAMP {
 public:
  GRADIENTRAMP(uint32_t from, uint32_t to, float length);
  // Advances to step i (1, 2, ... in order) and returns the colour of that step's band.
  uint32_t STEP(int64_t i);

 private:
  int c1_[3], c2_[3], cur_[3];
  float length_;
};

class OBJECTGRADIENTCANVAS : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTGRADIENTCANVAS"; }
  uint16_t _WDIRECTION = 0;
  double _FINTENSITY = 6.0;  // as given, not held to 0 .. 20

  OBJECTGRADIENTCANVAS& INIT(CANVASSTATE* owner, USUAL intensity = NIL, USUAL direction = NIL);
  OBJECTGRADIENTCANVAS& DRAW() override;
};

class OBJECTGRADIENTAREA : public OBJECTAREA {
 public:
  const char* CLASSNAME() const override { return "OBJECTGRADIENTAREA"; }
  double _FINTENSITY = 6.0;
  uint16_t _WDIRECTION = 0;

  OBJECTGRADIENTAREA& INIT(CANVASSTATE* owner, double x, double y, double width, double height,
                           USUAL anchor = NIL, USUAL intensity = NIL, USUAL direction = NIL);
  OBJECTGRADIENTAREA& DRAW() override;
};

// The stored form of the arguments: numbers as given, a missing one by its default.
double GRADIENTINTENSITYOF(const USUAL& intensity);
uint16_t GRADIENTCODEOF(const USUAL& code, uint16_t fallback);
