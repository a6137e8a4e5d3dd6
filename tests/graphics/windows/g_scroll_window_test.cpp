// The scroll window: a canvas of its own size shown through the window's scroll bars. The test
// picture gives every canvas pixel a colour that encodes its column and its row from the top, so
// each window pixel tells which canvas pixel it shows. Scrolling and resizing are counted at PAINT
// (never run) and checked pixel by pixel against the offsets the thumb rule gives.
#include "graphics/windows/g_scroll_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/canvas/color_table.h"
#include "graphics/canvas/object_shape.h"
#include "platform/gui/window_scroll_bar.h"
#include "tests/graphics/windows/coded_picture.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

// The window's background is the canvas's background colour, a number of the colour table.
constexpr int BACKGROUNDNUMBER = 5;
uint32_t BACKGROUND() {
  const COLORROW& r = GACOLORARRAY()[BACKGROUNDNUMBER - 1];
  return gdi::RGB(uint8_t(r[0]), uint8_t(r[1]), uint8_t(r[2]));
}

class ScrollWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 1100, 900, user::FALSE);
    owner->SHOW();
  }
  void TearDown() override {
    window.reset();
    owner.reset();
  }
  // A scroll window whose client area (bars included) is clientW x clientH.
  void make(USUAL virtW, USUAL virtH, int clientW, int clientH) {
    window = std::make_unique<CODED>(owner.get(), virtW, virtH);
    window->_OGRAPHICS->SETBACKGROUNDCOLOR(BACKGROUNDNUMBER);
    if (clientW < 0) {  // the window's own size
      window->SHOW();
      ASSERT_TRUE(WAITFOR([&] { return window->paints >= 1; }));
      return;
    }
    const DIMENSION outer = window->SIZE(), inner = window->CANVASAREA().SIZE();
    frameW = outer.WIDTH - inner.WIDTH, frameH = outer.HEIGHT - inner.HEIGHT;
    user::MoveWindow(window->HANDLE(), 10, 10, clientW + frameW, clientH + frameH, user::TRUE);
    window->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return window->paints >= 1; }));
    SETTLE(150);
  }
  void resizeClient(int clientW, int clientH) {
    user::MoveWindow(window->HANDLE(), 10, 10, clientW + frameW, clientH + frameH, user::TRUE);
    SETTLE(100);
    window->REPAINT();
    window->UPDATE();
    SETTLE(50);
  }
  // The user moves a thumb to a position (as the bar reports it: a move, then its end).
  void thumb(WINDOWSCROLLBAR* bar, int position, bool end = true) {
    ASSERT_NE(bar, nullptr);
    const int raw = bar->ISVERTICAL() ? 100 - position : position;
    const user::UINT msg = bar->ISVERTICAL() ? user::WM_VSCROLL : user::WM_HSCROLL;
    bar->SETTHUMBPOSITION(position);
    const auto lp = reinterpret_cast<user::LPARAM>(bar->HANDLE());
    user::SendMessageA(window->HANDLE(), msg, user::MAKEWPARAM(user::SB_THUMBTRACK, raw), lp);
    if (end)
      user::SendMessageA(window->HANDLE(), msg, user::MAKEWPARAM(user::SB_ENDSCROLL, raw), lp);
  }
  uint32_t pixel(int x, int y) const { return WINDOWPIXEL(window->HANDLE(), x, y); }
  // Every 7th pixel of the visible area shows the canvas at the offsets (read from one copy of
  // the window's picture).
  void expectShows(int offX, int offY) {
    const DIMENSION v = window->CANVASAREA().SIZE();
    gdi::HBITMAP picture = user::CopyWindowImage(window->HANDLE());
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP old = gdi::SelectObject(dc, picture);
    int wrong = 0;
    auto check = [&](int x, int y) {
      if (gdi::GetPixel(dc, x, y) != CODE(x + offX, y + offY) && ++wrong <= 3)
        ADD_FAILURE() << "window " << x << "," << y << " should show canvas " << x + offX << ","
                      << y + offY;
    };
    for (int y = 0; y < v.HEIGHT; y += 7)
      for (int x = 0; x < v.WIDTH; x += 7) check(x, y);
    check(v.WIDTH - 1, v.HEIGHT - 1);
    EXPECT_EQ(wrong, 0);
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(picture);
  }
  int offX() const { return window->_OGRAPHICS->_NSCROLLOFFSX; }
  int offY() const { return window->_OGRAPHICS->_NSCROLLOFFSY; }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<CODED> window;
  int frameW = 0, frameH = 0;
};

TEST_F(ScrollWindow, WorkedExampleScrollsAndWidensWithoutPaint) {
  const int bar = WINDOWSCROLLBAR::THICKNESS(true);
  make(1000, 800, 400 + bar, 300 + WINDOWSCROLLBAR::THICKNESS(false));
  ASSERT_NE(window->_OHSCROLLBAR, nullptr);
  ASSERT_NE(window->_OVSCROLLBAR, nullptr);
  EXPECT_EQ(window->CANVASAREA().SIZE(), DIMENSION(400, 300));
  EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 0);
  EXPECT_EQ(window->_OVSCROLLBAR->THUMBPOSITION(), 100);
  expectShows(0, 0);  // the top-left corner of the canvas

  // offsets: (virtual - visible) x value / 100; the vertical value is 100 - thumb
  thumb(window->_OHSCROLLBAR, 50);
  EXPECT_EQ(offX(), (1000 - 400) * 50 / 100);
  thumb(window->_OVSCROLLBAR, 25);
  EXPECT_EQ(offY(), (800 - 300) * 75 / 100);
  expectShows(300, 375);

  // widened to 700: thumb 300 x 100 / 300 = 100, the offset stays
  resizeClient(700 + bar, 300 + WINDOWSCROLLBAR::THICKNESS(false));
  EXPECT_EQ(window->CANVASAREA().WIDTH(), 700);
  EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 100);
  EXPECT_EQ(offX(), 300);
  expectShows(300, 375);
  // widened to 800: the thumb would pass 100, the offset is cut back to 1000 - 800
  resizeClient(800 + bar, 300 + WINDOWSCROLLBAR::THICKNESS(false));
  EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 100);
  EXPECT_EQ(offX(), 200);
  expectShows(200, 375);
  // the thumb position 50 handled before is not skipped now: the offset stood for 100
  thumb(window->_OHSCROLLBAR, 50);
  EXPECT_EQ(offX(), (1000 - 800) * 50 / 100);
  expectShows(100, 375);
  EXPECT_EQ(window->paints, 1);

  std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/gscrollwindow_scrolled.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(owner->HANDLE(), file.c_str()));
}

TEST_F(ScrollWindow, RepeatedPositionsAndEndsCopyNothing) {
  make(1000, 800, 417, 317);
  thumb(window->_OHSCROLLBAR, 40);
  ASSERT_EQ(offX(), 600 * 40 / 100);
  // a stale picture painted behind the window's back stays when nothing is copied
  struct CASE {
    const char* name;
    int position;
    int code;
  };
  const CASE cases[] = {{"same position", 40, user::SB_THUMBTRACK},
                        {"end of the action", 70, user::SB_ENDSCROLL}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SCRIBBLE(window->HANDLE(), gdi::RECT{0, 0, 50, 50}, gdi::RGB(255, 0, 255));
    user::SendMessageA(window->HANDLE(), user::WM_HSCROLL, user::MAKEWPARAM(c.code, c.position),
                       reinterpret_cast<user::LPARAM>(window->_OHSCROLLBAR->HANDLE()));
    EXPECT_EQ(pixel(10, 10), gdi::RGB(255, 0, 255));
    EXPECT_EQ(offX(), 240);
  }
  // a scroll bar that is not the window's own does not scroll it
  SCROLLBAR other(window.get(), 77, POINT(0, 0), DIMENSION(100, 17));
  user::SendMessageA(window->HANDLE(), user::WM_HSCROLL, user::MAKEWPARAM(user::SB_THUMBTRACK, 90),
                     reinterpret_cast<user::LPARAM>(other.HANDLE()));
  EXPECT_EQ(offX(), 240);
  EXPECT_EQ(window->paints, 1);
}

TEST_F(ScrollWindow, BarsExistOnlyWhereTheCanvasIsLarger) {
  const int t = WINDOWSCROLLBAR::THICKNESS(false), v = WINDOWSCROLLBAR::THICKNESS(true);
  struct CASE {
    const char* name;
    USUAL w, h;
    int clientW, clientH;
    bool hBar, vBar;
  };
  const CASE cases[] = {
      {"as wide and high as the client", 400, 300, 400, 300, false, false},
      {"one pixel wider", 401, 300 - t, 400, 300, true, false},
      {"one pixel higher", 400 - v, 301, 400, 300, false, true},
      // the visible size of the new window (-1: not resized)
      {"the visible size", NIL, NIL, -1, -1, false, false},
      {"not numbers and below 1", "x", -5, -1, -1, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    make(c.w, c.h, c.clientW, c.clientH);
    EXPECT_EQ(window->_OHSCROLLBAR != nullptr, c.hBar);
    EXPECT_EQ(window->_OVSCROLLBAR != nullptr, c.vBar);
    if (c.clientW < 0) {
      EXPECT_EQ(window->_OGRAPHICS->_ODIM, window->CANVASAREA().SIZE());
    }
    if (window->_OHSCROLLBAR) {
      EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 0);
    }
    if (window->_OVSCROLLBAR) {
      EXPECT_EQ(window->_OVSCROLLBAR->THUMBPOSITION(), 100);
    }
    expectShows(0, 0);
    window.reset();
  }
}

TEST_F(ScrollWindow, PaintNewKeepsOrResetsTheView) {
  make(1000, 800, 417, 317);
  thumb(window->_OHSCROLLBAR, 50);
  thumb(window->_OVSCROLLBAR, 0);
  ASSERT_EQ(offX(), 300);
  ASSERT_EQ(offY(), 500);
  // the same sizes: painted again, bars and offsets kept, the window still scrolled
  window->PAINTNEW(1000, 800);
  EXPECT_EQ(window->paints, 2);
  EXPECT_EQ(offX(), 300);
  EXPECT_EQ(offY(), 500);
  EXPECT_EQ(window->_OVSCROLLBAR->THUMBPOSITION(), 0);
  expectShows(300, 500);
  // a new width only: bars back at their start, both offsets 0
  window->PAINTNEW(1200, NIL);
  SETTLE(50);
  EXPECT_EQ(window->paints, 3);
  EXPECT_EQ(window->_NVIRTWIDTH, 1200);
  EXPECT_EQ(window->_NVIRTHEIGHT, 800);
  EXPECT_EQ(offX(), 0);
  EXPECT_EQ(offY(), 0);
  EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 0);
  EXPECT_EQ(window->_OVSCROLLBAR->THUMBPOSITION(), 100);
  expectShows(0, 0);
  // the last values were reset with the offsets: thumb 50 scrolls again
  thumb(window->_OHSCROLLBAR, 50);
  EXPECT_EQ(offX(), (1200 - 400) / 2);
  EXPECT_EQ(window->paints, 3);
}

TEST_F(ScrollWindow, ASmallerCanvasSitsTopLeftOnTheBackground) {
  make(300, 200, 417, 317);
  EXPECT_EQ(window->_OHSCROLLBAR, nullptr);
  EXPECT_EQ(window->_OVSCROLLBAR, nullptr);
  struct POINTCASE {
    int x, y;
    uint32_t colour;
  };
  const POINTCASE points[] = {{0, 0, CODE(0, 0)},         {299, 0, CODE(299, 0)},
                              {299, 199, CODE(299, 199)}, {300, 0, BACKGROUND()},
                              {0, 200, BACKGROUND()},       {416, 316, BACKGROUND()},
                              {350, 250, BACKGROUND()}};
  for (int round = 0; round < 2; ++round) {
    for (const POINTCASE& p : points) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.x << "," << p.y;
    // an expose shows the same: the canvas from the backing bitmap, the background around it
    SCRIBBLE(window->HANDLE(), gdi::RECT{0, 0, 417, 317}, gdi::RGB(255, 0, 255));
    window->REPAINT();
    window->UPDATE();
  }
  EXPECT_EQ(window->paints, 1);
}

TEST_F(ScrollWindow, SizesOfTenPixelsOrLess) {
  // a window too small to paint: no PAINT, and it does not count as painted
  make(600, 500, 400, 300);
  window->PAINTNEW(900, 700);  // a new size while the window can paint
  EXPECT_EQ(window->paints, 2);
  resizeClient(8, 300);
  window->PAINTNEW(1500, 1400);
  EXPECT_EQ(window->paints, 2);
  // the new virtual size is kept for the next repaint
  EXPECT_EQ(window->_NVIRTWIDTH, 1500);
  EXPECT_EQ(window->_NVIRTHEIGHT, 1400);
  EXPECT_FALSE(window->_LPAINTED);
  resizeClient(400, 300);
  EXPECT_EQ(window->paints, 3);
  EXPECT_TRUE(window->_LPAINTED);
  EXPECT_EQ(window->_OGRAPHICS->_ODIM, DIMENSION(1500, 1400));
  expectShows(0, 0);
}

TEST_F(ScrollWindow, ABarWithoutAScrollableDistanceStaysAtItsStart) {
  make(1000, 800, 417, 317);
  thumb(window->_OHSCROLLBAR, 60);
  ASSERT_EQ(offX(), 360);
  // the canvas no wider than the visible area while the bar is still there
  window->_NVIRTWIDTH = window->CANVASAREA().WIDTH();
  thumb(window->_OHSCROLLBAR, 80);
  EXPECT_EQ(offX(), 0);
  window->REPAINT();
  window->UPDATE();
  EXPECT_EQ(offX(), 0);
  EXPECT_EQ(window->_OHSCROLLBAR->THUMBPOSITION(), 0);
}

}  // namespace
