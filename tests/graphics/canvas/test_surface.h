#pragma once
// Surfaces for canvas tests: a window-like surface whose device context draws into a screen
// image mapped y-up (device type 0, with an optional tool bar of its own), and the same shape as
// a printer page (1), a memory bitmap (2) or a metafile (3). The canvas sees them through the
// surface contract only. Beside them: the live-object check every canvas test ends with, and
// the comparison of a window's screen image with its backing bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "graphics/canvas/graphics.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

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
  // The same by logical position (y counted upward from the bottom row).
  uint32_t at(int x, int y) const { return pixel(x, height_ - 1 - y); }
  // Fills the whole screen image with a colour (COLORREF), as the platform erases a window.
  void clear(uint32_t colour) {
    auto b = gdi::Lookup<gdi::Bitmap>(bmp);
    std::fill(b->pixels.begin(), b->pixels.end(), gdi::SwapRB(colour));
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

// Every canvas test leaves as many live GDI objects and contexts as it found: drawing objects
// make their pens, brushes and fonts per pass and free them before they end.
class CANVASTEST : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override {
    EXPECT_EQ(gdi::GetLiveObjects().total(), before_) << "GDI objects left behind";
  }

 private:
  std::size_t before_ = 0;
};

// Logical pixels (y counted upward) of the screen image whose colour is not the given one.
inline std::set<std::pair<int, int>> PAINTEDPIXELS(const TESTSURFACE& s, uint32_t background) {
  std::set<std::pair<int, int>> out;
  auto b = gdi::Lookup<gdi::Bitmap>(s.bmp);
  for (int y = 0; y < b->height; ++y)
    for (int x = 0; x < b->width; ++x)
      if (s.at(x, y) != background) out.insert({x, y});
  return out;
}

// The half-open bounding box of a set of pixels (left, bottom, right, top in y-up terms).
inline gdi::RECT BOUNDS(const std::set<std::pair<int, int>>& pixels) {
  return gdi_test::Surface::Bounds(pixels);
}

// On a window canvas the screen image and the backing bitmap hold the same pixels in the
// drawing area, so an exposure restores exactly what was drawn. (The band of a tool bar above
// the area belongs to the tool bar.)
inline ::testing::AssertionResult SAMEASBACKING(const TESTSURFACE& s, const GRAPHICS& g) {
  if (g._PREFRESHMEMDC == nullptr) return ::testing::AssertionFailure() << "no backing bitmap";
  auto screen = gdi::Lookup<gdi::Bitmap>(s.bmp);
  auto backing = gdi::Lookup<gdi::Bitmap>(
      gdi::GetCurrentObject(g._PREFRESHMEMDC, gdi::OBJ_BITMAP));
  if (!screen || !backing) return ::testing::AssertionFailure() << "no bitmap";
  if (screen->width != backing->width || screen->height != backing->height)
    return ::testing::AssertionFailure() << "sizes differ";
  std::size_t differ = 0;
  int fx = 0, fy = 0;
  for (int y = g._NTOPSPACE; y < screen->height; ++y)
    for (int x = 0; x < screen->width; ++x) {
      const std::size_t i = std::size_t(y) * screen->width + x;
      if (screen->pixels[i] != backing->pixels[i] && differ++ == 0) fx = x, fy = y;
    }
  if (differ == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << differ << " pixels differ, the first at device (" << fx << ", " << fy << ")";
}
