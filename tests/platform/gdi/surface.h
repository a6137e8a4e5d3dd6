#pragma once
// A memory context over a bitmap for pixel tests, optionally mapped y-up like the program's
// surfaces (logical (x, y) is device (x, H - 1 - y)), and the live-object check every test ends
// with.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "platform/gdi/gdi.h"

namespace gdi_test {

using namespace gdi;

inline uint32_t Raw(HBITMAP bmp, int x, int y) {
  auto b = Lookup<Bitmap>(bmp);
  return b->pixels[std::size_t(y) * b->width + x];
}

// The colour a new surface starts with.
constexpr COLORREF WHITE = RGB(255, 255, 255);

class Surface {
 public:
  Surface(int w, int h, bool yUp = false, COLORREF fill = WHITE) : w(w), h(h) {
    dc = CreateCompatibleDC(nullptr);
    bmp = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bmp);
    Clear(fill);
    if (yUp) MapYUp();
  }
  ~Surface() {
    SelectObject(dc, old);
    DeleteObject(bmp);
    DeleteDC(dc);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  void MapYUp() {
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, w, -h, nullptr);
    SetViewportExtEx(dc, w, h, nullptr);
    SetViewportOrgEx(dc, 0, h - 1, nullptr);
  }
  void Clear(COLORREF c) {
    auto b = Lookup<Bitmap>(bmp);
    const uint32_t px = ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
    std::fill(b->pixels.begin(), b->pixels.end(), px);
  }
  // Colour of a device pixel as COLORREF, read from the bitmap (clip and mapping play no part).
  COLORREF At(int x, int y) const {
    const uint32_t p = Raw(bmp, x, y);
    return ((p & 0xFF) << 16) | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
  // Device pixels of a colour.
  std::set<std::pair<int, int>> Where(COLORREF c) const {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y) == c) s.insert({x, y});
    return s;
  }
  std::set<std::pair<int, int>> NotColour(COLORREF c) const {
    std::set<std::pair<int, int>> s;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        if (At(x, y) != c) s.insert({x, y});
    return s;
  }
  // The half-open bounding box of a set of device pixels.
  static RECT Bounds(const std::set<std::pair<int, int>>& pixels) {
    RECT r{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (auto [x, y] : pixels) {
      r.left = std::min(r.left, x);
      r.top = std::min(r.top, y);
      r.right = std::max(r.right, x + 1);
      r.bottom = std::max(r.bottom, y + 1);
    }
    return r;
  }
  // The device pixels of [l, r) x [t, b).
  static std::set<std::pair<int, int>> Box(int l, int t, int r, int b) {
    std::set<std::pair<int, int>> s;
    for (int y = t; y < b; ++y)
      for (int x = l; x < r; ++x) s.insert({x, y});
    return s;
  }

  int w, h;
  HDC dc;
  HBITMAP bmp;
  HBITMAP old;
};

// Every test leaves as many live objects and contexts as it found.
class GdiTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(GetLiveObjects().total(), before_) << "GDI objects leaked"; }

 private:
  std::size_t before_ = 0;
};

// Selects an object for the scope of a block and deletes it at the end.
template <class H>
class Selected {
 public:
  Selected(HDC dc, H object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
  ~Selected() {
    SelectObject(dc_, old_);
    DeleteObject(object_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  H object_;
  H old_;
};

}  // namespace gdi_test
