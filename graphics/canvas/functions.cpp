#include "graphics/canvas/functions.h"

#include <cmath>

#include "graphics/canvas/image_funct.h"
#include "graphics/canvas/image_gif.h"
#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"

double GINTEG(double n) { return n >= 0 ? std::floor(n) : std::ceil(n); }

double GATAN2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0) return y > 0 ? std::atan(y / x) + GPI : std::atan(y / x) - GPI;
  if (y > 0) return GPI / 2;
  if (y < 0) return -GPI / 2;
  return 0.0;
}

double GASIN(double x) {
  if (x == 1.0) return GPI / 2.0;
  if (x == -1.0) return -GPI / 2.0;
  return std::atan(x / std::sqrt(1.0 - x * x));
}

namespace {

// A copy of the window's screen image in a new bitmap of a memory context.
class CAPTURE {
 public:
  // upsideDown: row i of the window goes to row height - 1 - i of the bitmap.
  CAPTURE(SURFACE& window, bool whole, bool upsideDown) : window_(window) {
    DIMENSION size;
    if (whole) {
      screen_ = window.GETWINDOWDC();
      size = window.OUTERSIZE();
      // a context on a picture of the framed window is as large as the frame the desktop drew
      gdi::BITMAP shown{};
      if (screen_ != nullptr)
        if (gdi::HGDIOBJ b = gdi::GetCurrentObject(screen_, gdi::OBJ_BITMAP);
            b != nullptr && gdi::GetObjectA(b, sizeof shown, &shown) == int(sizeof shown) && shown.bmWidth > 1)
          size = DIMENSION(shown.bmWidth, shown.bmHeight);
    }
    // Where nobody draws a frame the program could read (no window manager, the offscreen
    // platform) the capture falls back to the client picture.
    if (screen_ == nullptr) {
      screen_ = window.GETCLIENTDC();
      size = window.CANVASAREA().SIZE();
    }
    const int w = size.WIDTH, h = size.HEIGHT;
    if (screen_ == nullptr || w <= 0 || h <= 0) return;
    dc_ = gdi::CreateCompatibleDC(screen_);
    bitmap_ = gdi::CreateCompatibleBitmap(screen_, w, h);
    if (dc_ == nullptr || bitmap_ == nullptr) return;
    old_ = gdi::SelectObject(dc_, bitmap_);
    oldPalette_ = gdi::SelectPalette(
        dc_, static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)), gdi::FALSE);
    bool ok = old_ != nullptr;
    if (!upsideDown) {
      ok = ok && gdi::BitBlt(dc_, 0, 0, w, h, screen_, 0, 0, gdi::SRCCOPY);
    } else {
      for (int i = 0; ok && i < h; ++i)
        ok = gdi::BitBlt(dc_, 0, h - 1 - i, w, 1, screen_, 0, i, gdi::SRCCOPY);
    }
    ok_ = ok;
  }
  ~CAPTURE() {
    if (dc_ != nullptr) {
      if (oldPalette_ != nullptr) gdi::SelectPalette(dc_, oldPalette_, gdi::FALSE);
      if (old_ != nullptr) gdi::SelectObject(dc_, old_);
      gdi::DeleteDC(dc_);
    }
    if (bitmap_ != nullptr) gdi::DeleteObject(bitmap_);
    if (screen_ != nullptr) window_.RELEASEDC(screen_);
  }
  CAPTURE(const CAPTURE&) = delete;
  CAPTURE& operator=(const CAPTURE&) = delete;

  bool ok() const { return ok_; }
  gdi::HDC dc() const { return dc_; }
  gdi::HBITMAP bitmap() const { return bitmap_; }

 private:
  SURFACE& window_;
  gdi::HDC screen_ = nullptr;
  gdi::HDC dc_ = nullptr;
  gdi::HBITMAP bitmap_ = nullptr, old_ = nullptr;
  gdi::HPALETTE oldPalette_ = nullptr;
  bool ok_ = false;
};

}  // namespace

bool SAVEWIN2GIF(SURFACE& window, const std::string& file, bool whole) {
  // the encoder writes the bitmap's bottom row first: the picture goes in upside down
  CAPTURE c(window, whole, true);
  return c.ok() && SAVEIMAGEGIF(file, c.dc(), c.bitmap());
}

bool SAVEWIN2BMP(SURFACE& window, const std::string& file, bool whole) {
  // the screen image and the memory bitmap both count y downward: one plain copy
  CAPTURE c(window, whole, false);
  return c.ok() &&
         SAVEIMAGEOLE(file, c.bitmap(),
                      static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)));
}
