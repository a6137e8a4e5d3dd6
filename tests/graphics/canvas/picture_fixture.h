#pragma once
// Shared by the picture-file tests: bitmaps of known pixels, the live-object check, and a
// window-like surface whose screen image (client area, and the whole window with a frame) can
// be captured.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/canvas/surface.h"
#include "platform/gdi/gdi.h"
#include "support/image_magick.h"
#include "support/temp_dir.h"

namespace picturetest {

// Every test ends with as many live GDI objects as it began with.
class PictureTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(gdi::GetLiveObjects().total(), before_); }
  tsmtest::TempDir dir;

 private:
  std::size_t before_ = 0;
};

// The pixels of a bitmap, 0x00RRGGBB, rows top to bottom.
inline std::vector<uint32_t>& BitmapPixels(gdi::HBITMAP b) { return gdi::Lookup<gdi::Bitmap>(b)->pixels; }

// A memory context with a new 32-bit bitmap (MM_TEXT, y downward) filled by colour(x, y).
class MEMORYPICTURE {
 public:
  MEMORYPICTURE(int w, int h, const std::function<uint32_t(int, int)>& colour) : w(w), h(h) {
    dc = gdi::CreateCompatibleDC(nullptr);
    bmp = gdi::CreateCompatibleBitmap(dc, w, h);
    old = gdi::SelectObject(dc, bmp);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) BitmapPixels(bmp)[std::size_t(y) * w + x] = colour(x, y) & 0xFFFFFF;
  }
  ~MEMORYPICTURE() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bmp);
    gdi::DeleteDC(dc);
  }
  MEMORYPICTURE(const MEMORYPICTURE&) = delete;
  MEMORYPICTURE& operator=(const MEMORYPICTURE&) = delete;
  int w, h;
  gdi::HDC dc;
  gdi::HBITMAP bmp, old;
};

// A window as capture sees it: a client picture of w x h, and, when the window system lets the
// frame be read, a whole-window picture with a frame of 3 pixels and a caption band of 10.
class CAPTUREWINDOW : public SURFACE {
 public:
  static constexpr int FRAME = 3, CAPTION = 10;
  CAPTUREWINDOW(int w, int h, bool frameReadable, const std::function<uint32_t(int, int)>& client)
      : client_(w, h, client),
        whole_(w + 2 * FRAME, h + 2 * FRAME + CAPTION,
               [&](int x, int y) {
                 const int cx = x - FRAME, cy = y - FRAME - CAPTION;
                 if (cx >= 0 && cx < w && cy >= 0 && cy < h) return client(cx, cy);
                 return y < FRAME + CAPTION ? 0x000080u : 0xC0C0C0u;
               }),
        frameReadable_(frameReadable) {}
  BOUNDINGBOX CANVASAREA() const override {
    return BOUNDINGBOX(POINT(0, 0), DIMENSION(client_.w, client_.h));
  }
  void DRAW(DRAWOBJECT& o) override { o.DRAW(); }
  gdi::HDC GETCLIENTDC() override { return ++taken, client_.dc; }
  gdi::HDC GETWINDOWDC() override { return frameReadable_ ? (++taken, whole_.dc) : nullptr; }
  void RELEASEDC(gdi::HDC) override { ++released; }
  DIMENSION OUTERSIZE() const override { return DIMENSION(whole_.w, whole_.h); }

  int taken = 0, released = 0;
  const MEMORYPICTURE& client() const { return client_; }
  const MEMORYPICTURE& whole() const { return whole_; }

 private:
  MEMORYPICTURE client_, whole_;
  bool frameReadable_;
};

// A test pattern with distinct corners and rows: every pixel differs from its neighbours.
inline uint32_t Pattern(int x, int y) {
  return uint32_t((x * 37 + y * 11) & 0xFF) << 16 | uint32_t((y * 29) & 0xFF) << 8 |
         uint32_t((x * 7 + y * 3) & 0xFF);
}

}  // namespace picturetest

namespace picturetest {

// A pattern of colours of the 6 x 6 x 6 cube, which every 256-colour table of the GIF writer
// holds exactly; neighbouring pixels differ.
inline uint32_t CubePattern(int x, int y) {
  return uint32_t((x % 6) * 51) << 16 | uint32_t((y % 6) * 51) << 8 | uint32_t(((x / 6 + y) % 6) * 51);
}

}  // namespace picturetest
