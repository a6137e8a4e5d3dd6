// GRAPHICS:PAINTFRACTAL and the message pump of interactive fractals.
#include "graphics/canvas/graphics.h"
#include "graphics/charts/object_fractal.h"
#include "platform/user/message.h"

GRAPHICS& GRAPHICS::PAINTFRACTAL(double x, double y, double width, double height, USUAL anchor,
                                 USUAL fractal, USUAL interactive) {
  OBJECTFRACTAL o;
  o.INIT(this, x, y, width, height, anchor, fractal, interactive);
  // the drawing may pump messages in which this canvas is destroyed: nothing of it is read after
  DRAWONSURFACE(*this, o);
  return *this;
}

FRACTALPUMP APPLICATIONEXECCLOSEONQUIT() {
  FRACTALPUMP result = FRACTALPUMP::IDLE;
  user::MSG msg;
  while (user::PeekMessageA(&msg, nullptr, 0, 0, user::PM_NOREMOVE)) {
    // WM_QUIT stays pending for every loop that looks at the queue, the application's main loop
    // included, which ends on it: nothing more is dispatched here
    if (msg.message == user::WM_QUIT) return FRACTALPUMP::QUIT;
    if (user::GetMessageA(&msg, nullptr, 0, 0)) {
      user::TranslateMessage(&msg);
      user::DispatchMessageA(&msg);
    }
    result = FRACTALPUMP::SERVED;
  }
  return result;
}
