#pragma once
// OBJECTFRACTAL: an escape-time fractal (Mandelbrot or Julia style) drawn pixel by pixel into a
// rectangle of the canvas's surface (GRAPHICS:PAINTFRACTAL). Each pixel is filled on its own, on
// the surface and, on a screen window, on the backing bitmap, in one of five drawing orders.
//
// Only the pixels that its contexts can show (their clip boxes; the canvas area on a metafile) are
// filled. The whole rectangle is walked in its drawing order, and the pixels that do not show are
// computed where they count for what the rectangle gives as a whole: the detail search of the
// zoom, and the inside rainbow's band width (from the first inside point drawn). A rectangle too
// large to walk (more than 2^24 positions) walks the drawing order over the part that shows: it
// costs what shows, each pixel that shows is the one the whole rectangle would have, and only
// those two values come from that part.
//
// An interactive fractal (only on a screen window) lets the application handle its messages
// before every pixel it fills (APPLICATIONEXECCLOSEONQUIT). Everything may happen meanwhile, and
// the drawing is safe against each of it:
//  - a newer interactive fractal on the same window stops it (the running-fractal table), right
//    after the pixel it was about to fill;
//  - the window closed: its canvas is destroyed, which the drawing learns through the canvas's
//    life flag (a copy survives the canvas); it ends without touching canvas or surface again;
//  - the window resized or repainted: it goes on, on the contexts and the part that shows then;
//  - WM_QUIT: it ends at once, and the application's main loop ends;
//  - device contexts are fetched anew after every pump, never held across it.
// At most MAXFRACTALNESTING interactive drawings pump messages one inside the other; one started
// deeper draws without pumping.
#include <array>
#include <cstdint>

#include "graphics/canvas/object_shape.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

class OBJECTFRACTAL : public OBJECTSHAPE {
 public:
  const char* CLASSNAME() const override { return "OBJECTFRACTAL"; }
  double _FX = 0, _FY = 0;            // reference point of the rectangle (world)
  double _FWIDTH = 0, _FHEIGHT = 0;   // its size (world)
  uint16_t _NANCHOR = 0;              // anchor code of the reference point; 0 the top-left pixel
  ARRAY _AFRACTAL;                    // the caller's parameter array itself
  bool _LINTERACTIVE = false;
  bool _LSTOP = false;                // set by a newer interactive fractal on the same window

  OBJECTFRACTAL& INIT(CANVASSTATE* owner, USUAL x, USUAL y, USUAL width, USUAL height,
                      USUAL anchor, USUAL fractal, USUAL interactive);
  OBJECTFRACTAL& DRAW() override;
  OBJECTFRACTAL& DESTROY() override;
};

// The running-fractal table GAFRACTALRUNS: 50 rows {window handle, fractal}, ready from the
// program's start. A row with no window is free; a released row keeps no fractal.
struct FRACTALRUN {
  user::HWND window = nullptr;
  OBJECTFRACTAL* fractal = nullptr;
};
constexpr std::size_t FRACTALRUNROWS = 50;
std::array<FRACTALRUN, FRACTALRUNROWS>& GAFRACTALRUNS();

constexpr int32_t MAXFRACTALNESTING = 4;
// How many interactive drawings pump messages now, one inside the other.
int32_t FRACTALNESTING();

// The message pump of an interactive drawing: handles every message pending for the thread and
// returns. FRACTALPUMP::QUIT: a WM_QUIT was found; nothing more was dispatched, the application's
// main loop is told to end, and the caller ends at once.
enum class FRACTALPUMP { IDLE, SERVED, QUIT };
FRACTALPUMP APPLICATIONEXECCLOSEONQUIT();

// The random generator of drawing order 4: uniform in [0, 1), seeded at the start of every
// drawing with the seconds of the day; SETFRACTALSEED fixes the seed instead (a negative value
// returns to the seconds of the day).
void SETFRACTALSEED(int64_t seed);
