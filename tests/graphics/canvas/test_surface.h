#pragma once
// Surfaces for canvas tests: a window-like surface whose device context draws into a screen
// image mapped y-up (device type 0, with an optional tool bar of its own), and the same shape as
// a printer page (1) or a metafile (3). The canvas sees them through the surface contract only.
#include <gtest/gtest.h>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"

class TESTSURFACE : public SURFACE {
 public:
  TESTSURFACE(int32_t type, int32_t width, int32_t height, int32_t toolbar = 0)
      : width_(width), height_(height), toolbar_(toolbar) {
    _NDEVICETYP = type;
    dc = gdi::CreateCompatibleDC(nullptr);
    bmp = gdi::CreateCompatibleBitmap(dc, width, height);
    old = gdi::SelectObject(dc, bmp);
    gdi::SetMapMode(dc, gdi::MM_ANISOTROPIC);
    gdi::SetWindowExtEx(dc, width, -height, nullptr);
    gdi::SetViewportExtEx(dc, width, height, nullptr);
    gdi::SetViewportOrgEx(dc, 0, height - 1, nullptr);
  }
  ~TESTSURFACE() override {
    delete _OGRAPHICS;
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bmp);
    gdi::DeleteDC(dc);
  }
  BOUNDINGBOX CANVASAREA() const override {
    return BOUNDINGBOX(POINT(0, 0), DIMENSION(width_, height_));
  }
  void DRAW(DRAWOBJECT& o) override {
    DRAWOBJECT::DRAWING d(o, _NDEVICETYP <= 1 ? dc : nullptr);
    ++draws;
    o.DRAW();
  }
  gdi::HDC METAFILEDC() const override { return _NDEVICETYP == 3 ? dc : nullptr; }
  gdi::HDC BITMAPDC() const override { return _NDEVICETYP == 2 ? dc : nullptr; }
  int32_t OWNTOOLBARHEIGHT() const override { return toolbar_; }
  bool ISSHELLORSCROLLWINDOW() const override { return shellOrScroll; }
  void SETBACKGROUND(const BRUSH& b) override {
    background = b.COLORVALUE;
    ++backgrounds;
  }
  void resize(int32_t w, int32_t h) {
    width_ = w;
    height_ = h;
  }
  // Colour of a pixel of the screen image as COLORREF, by device row.
  uint32_t pixel(int x, int y) const {
    auto b = gdi::Lookup<gdi::Bitmap>(bmp);
    return gdi::SwapRB(b->pixels[std::size_t(y) * b->width + x]);
  }

  gdi::HDC dc;
  gdi::HBITMAP bmp, old;
  int draws = 0;
  int backgrounds = 0;
  COLOR background;
  bool shellOrScroll = false;

 private:
  int32_t width_, height_, toolbar_;
};
