#pragma once
// Helpers of the graphics window tests: a drawing object that fills a rectangle of the canvas (on
// the window and on its backing bitmap, as every painting call does), pixel reads from a window's
// picture and from a backing bitmap, and the event loop.
#include <cstdint>
#include <functional>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/object_shape.h"
#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

// Fills [x, x + w) x [y, y + h) of the drawing area (y upward) with a colour (COLORREF).
class FILLOBJECT : public OBJECTSHAPE {
 public:
  FILLOBJECT& INIT(GRAPHICS* owner, uint32_t colour, int x, int y, int w, int h) {
    _OOWNER = owner;
    colour_ = colour;
    x_ = x, y_ = y, w_ = w, h_ = h;
    OBJECTSHAPE::INIT();
    return *this;
  }
  FILLOBJECT& DRAW() override {
    for (int pass : {1, 2}) {
      const gdi::HDC dc = SELECTDRAWDC(pass);
      if (dc == nullptr) continue;
      gdi::HBRUSH b = gdi::CreateSolidBrush(colour_);
      // on an upward context a rectangle from logical y - 1 to y - 1 + h covers rows y to y + h - 1
      const gdi::RECT r{x_, y_ - 1, x_ + w_, y_ - 1 + h_};
      gdi::FillRect(dc, &r, b);
      gdi::DeleteObject(b);
    }
    return *this;
  }

 private:
  uint32_t colour_ = 0;
  int x_ = 0, y_ = 0, w_ = 0, h_ = 0;
};

inline void FILLCANVAS(GRAPHICS& g, uint32_t colour, int x, int y, int w, int h) {
  FILLOBJECT o;
  o.INIT(&g, colour, x, y, w, h);
  DRAWONSURFACE(g, o);
}

// A pixel of a bitmap, which is then deleted.
inline uint32_t PIXELOF(gdi::HBITMAP bitmap, int x, int y) {
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP old = gdi::SelectObject(dc, bitmap);
  const uint32_t c = gdi::GetPixel(dc, x, y);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(bitmap);
  return c;
}
// A pixel of the window's own picture, in device coordinates of its client area.
inline uint32_t WINDOWPIXEL(user::HWND hwnd, int x, int y) {
  return PIXELOF(user::CopyWindowImage(hwnd), x, y);
}
// A pixel of what the desktop shows of the window (child windows composed over it).
inline uint32_t SCREENPIXEL(user::HWND hwnd, int x, int y) {
  return PIXELOF(user::CaptureWindow(hwnd), x, y);
}

// Draws into the window's picture behind the program's back (what a stale screen would show).
inline void SCRIBBLE(user::HWND hwnd, const gdi::RECT& r, uint32_t colour) {
  gdi::HDC dc = user::GetDC(hwnd);
  gdi::HBRUSH b = gdi::CreateSolidBrush(colour);
  gdi::FillRect(dc, &r, b);
  gdi::DeleteObject(b);
  user::ReleaseDC(hwnd, dc);
}

// One item of a dialog template (the builder adds WS_CHILD).
inline user::DLGITEMTEMPLATE ITEM(const char* className, uint32_t style, int id, const char* text,
                                  int x, int y, int cx, int cy) {
  user::DLGITEMTEMPLATE i;
  i.className = className;
  i.style = style;
  i.id = id;
  i.text = text;
  i.x = x;
  i.y = y;
  i.cx = cx;
  i.cy = cy;
  return i;
}

// A form template of the given size in dialog units with one fixed text.
inline user::DLGTEMPLATE ONETEXTFORM(const char* name, int cx, int cy, const char* text) {
  user::DLGTEMPLATE t;
  t.name = name;
  t.style = user::WS_CHILD;
  t.cx = cx;
  t.cy = cy;
  t.items = {ITEM("STATIC", user::SS_LEFT | user::WS_VISIBLE, 101, text, 10, 10, 60, 10)};
  return t;
}

inline bool WAITFOR(const std::function<bool()>& condition, int ms = 8000) {
  return user::RunEventsUntil(condition, ms);
}
inline void SETTLE(int ms = 100) { user::RunEventsFor(ms); }
