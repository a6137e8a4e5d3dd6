// Gradients and clips on a real graphics window: the window's context is made anew for each
// drawing, yet a clip set on the canvas holds on the window as on its backing bitmap, so what the
// window shows is what the backing bitmap holds; an exposure restores the whole exposed box from
// it, whatever clip the drawing left.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/windows/g_child_app_window.h"
#include "platform/gui/app_window.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr uint32_t GARBAGE = gdi::RGB(0, 255, 0);

class GRADIENTWINDOW : public GCHILDAPPWINDOW {
 public:
  using GCHILDAPPWINDOW::GCHILDAPPWINDOW;
  void PAINT() override {
    GRAPHICS& g = *_OGRAPHICS;
    static COLOR a(250, 240, 200), b(20, 60, 140), c(200, 30, 30);
    g.SETBACKGROUNDCOLOR(USUAL(&a)).SETGRADIENTCOLOR(USUAL(&b));
    g.PAINTSPOTCANVAS(12, 7);
    g.SETGRADIENTCOLOR(USUAL(&c));
    g.PAINTSPOTAREA(20, 20, 80, 60, 15, 0, 5);
    g.PAINTGRADIENTAREA(150, 30, 60, 80, 10, 0, 1);
    g.SETCLIPREGION(40, 120, 100, 30, 0).PAINTGRADIENTCANVAS(8, 3);
    // the drawing ends with a clip set: it must not limit exposures
    g.SETCLIPREGION(200, 150, 20, 20, 0).PAINTERASECANVAS();
    ++paints;
  }
  int paints = 0;
};

class GradientWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 500, 400, user::FALSE);
    owner->SHOW();
    w = std::make_unique<GRADIENTWINDOW>(owner.get());
    user::MoveWindow(w->HANDLE(), 10, 10, 300, 220, user::FALSE);
    w->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return w->paints >= 1; }));
    SETTLE(100);
  }
  void TearDown() override {
    w.reset();
    owner.reset();
  }
  // Pixels of the drawing area whose colour on the window differs from the backing bitmap.
  int differences() const {
    const GRAPHICS& g = *w->_OGRAPHICS;
    const int width = g._ODIM.WIDTH, height = g._ODIM.HEIGHT;
    gdi::HBITMAP shot = user::CopyWindowImage(w->CANVASHANDLE());
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP old = gdi::SelectObject(dc, shot);
    gdi::HRGN clip = gdi::CreateRectRgn(0, 0, 0, 0);
    const bool clipped = gdi::GetClipRgn(g._PREFRESHMEMDC, clip) == 1;
    gdi::SelectClipRgn(g._PREFRESHMEMDC, nullptr);
    int differ = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        differ += gdi::GetPixel(dc, x, height - 1 - y) != gdi::GetPixel(g._PREFRESHMEMDC, x, y);
    if (clipped) gdi::SelectClipRgn(g._PREFRESHMEMDC, clip);
    gdi::DeleteObject(clip);
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(shot);
    return differ;
  }
  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<GRADIENTWINDOW> w;
};

TEST_F(GradientWindow, TheWindowShowsWhatItsBackingBitmapHolds) {
  ASSERT_NE(w->_OGRAPHICS->_PREFRESHMEMDC, nullptr);
  EXPECT_EQ(differences(), 0);
  // the spot rectangle shows only inside its clip: beside it the window shows the canvas's spot
  EXPECT_NE(WINDOWPIXEL(w->CANVASHANDLE(), 60, w->_OGRAPHICS->_ODIM.HEIGHT - 1 - 50),
            WINDOWPIXEL(w->CANVASHANDLE(), 60, w->_OGRAPHICS->_ODIM.HEIGHT - 1 - 110));
}

TEST_F(GradientWindow, AnExposureRestoresTheWholeBoxWhateverClipWasLeft) {
  const int width = w->CANVASAREA().WIDTH(), height = w->CANVASAREA().HEIGHT();
  SCRIBBLE(w->CANVASHANDLE(), gdi::RECT{0, 0, width, height}, GARBAGE);
  user::InvalidateRect(w->CANVASHANDLE(), nullptr, user::FALSE);
  SETTLE();
  EXPECT_EQ(w->paints, 1) << "restored from the backing bitmap, not painted";
  EXPECT_EQ(differences(), 0);
}

}  // namespace
