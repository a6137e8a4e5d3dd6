// End to end: a graphics MDI frame holding a colour window and a scroll window, driven as a user
// does it: colours picked with the mouse, a thumb dragged, an arrow pressed, a child closed. Each
// step is checked at the pixels it shows and at the PAINTs it did not cause.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/windows/g_color_window.h"
#include "graphics/windows/g_shell_window.h"
#include "tests/graphics/windows/coded_picture.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

class COUNTEDSHELL : public GSHELLWINDOW {
 public:
  void PAINT() override {
    ++paints;
    GRAPHICS& g = *_OGRAPHICS;
    FILLCANVAS(g, gdi::RGB(40, 60, 90), 0, 0, g._ODIM.WIDTH, g._ODIM.HEIGHT);
  }
  int paints = 0;
};

class PICKS : public GCOLORWINDOW {
 public:
  using GCOLORWINDOW::GCOLORWINDOW;
  uint16_t COLORCHANGED(uint16_t colour) override {
    ++changes;
    return colour;
  }
  int changes = 0;
};

std::string captionOf(int number) { return "Color Window - Current color number is " + std::to_string(number); }

TEST(ContainerWindows, AUserPicksColoursScrollsAndClosesAChild) {
  COUNTEDSHELL shell;
  user::MoveWindow(shell.HANDLE(), 0, 0, 1000, 760, user::FALSE);
  shell.SETCAPTION("Container windows");
  shell.SHOW();
  ASSERT_TRUE(WAITFOR([&] { return shell.paints >= 1; }));

  PICKS colours(&shell);
  user::MoveWindow(colours.HANDLE(), 10, 10, 512, 383, user::TRUE);
  colours.SHOW();
  CODED scroll(&shell, 1200, 900);
  user::MoveWindow(scroll.HANDLE(), 440, 300, 420, 320, user::TRUE);
  scroll.SHOW();
  ASSERT_TRUE(WAITFOR([&] { return scroll.paints >= 1 && !colours._ACOLORCELLS.empty(); }));
  SETTLE(200);
  const int shellPaints = shell.paints;

  // picking: a left click in the middle of a cell, y counted down from the top of the canvas
  const int canvasH = colours.CANVASAREA().HEIGHT();
  auto clickCell = [&](int number) {
    const auto& [x, y, w, h] = colours._ACOLORCELLS[size_t(number - 1)];
    user::UserClick(colours.CANVASHANDLE(), x + w / 2, canvasH - 1 - (y - h / 2));
    SETTLE(50);
  };
  for (int number : {123, 7, 300}) {
    clickCell(number);
    EXPECT_EQ(GWCURRENTCOLOR, number);
    EXPECT_EQ(colours.CAPTION(), captionOf(number));
  }
  EXPECT_EQ(colours.changes, 3);
  clickCell(300);  // the same cell again changes nothing
  EXPECT_EQ(colours.changes, 3);

  // dragging the horizontal thumb of the scroll window to the right
  WINDOWSCROLLBAR* h = scroll._OHSCROLLBAR;
  ASSERT_NE(h, nullptr);
  ASSERT_NE(scroll._OVSCROLLBAR, nullptr);
  const int t = WINDOWSCROLLBAR::THICKNESS(false);
  user::UserMouseDown(h->HANDLE(), t + 4, t / 2);
  user::UserMouseMove(h->HANDLE(), t + 80, t / 2);
  user::UserMouseUp(h->HANDLE(), t + 80, t / 2);
  SETTLE(50);
  const DIMENSION visible = scroll.CANVASAREA().SIZE();
  const int position = h->THUMBPOSITION();
  EXPECT_GT(position, 0);
  const int offX = int(std::lround((1200.0 - visible.WIDTH) * position / 100.0));
  EXPECT_EQ(scroll._OGRAPHICS->_NSCROLLOFFSX, offX);
  EXPECT_EQ(WINDOWPIXEL(scroll.HANDLE(), 0, 0), CODE(offX, 0));

  // the lower arrow of the vertical bar: one step down from the top
  WINDOWSCROLLBAR* v = scroll._OVSCROLLBAR;
  const DIMENSION vb = v->CANVASAREA().SIZE();
  user::UserClick(v->HANDLE(), vb.WIDTH / 2, vb.HEIGHT - 4);
  SETTLE(50);
  EXPECT_EQ(v->THUMBPOSITION(), 99);
  const int offY = int(std::lround((900.0 - visible.HEIGHT) * 1 / 100.0));
  EXPECT_EQ(scroll._OGRAPHICS->_NSCROLLOFFSY, offY);
  EXPECT_EQ(WINDOWPIXEL(scroll.HANDLE(), 5, 5), CODE(offX + 5, offY + 5));
  EXPECT_EQ(scroll.paints, 1);

  std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/containers_demo.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(shell.HANDLE(), file.c_str()));

  // closing the colour window uncovers the frame's canvas without a PAINT
  user::UserCloseWindow(colours.HANDLE());
  SETTLE(150);
  EXPECT_EQ(SCREENPIXEL(shell.MDICLIENTHANDLE(), 100, 100), gdi::RGB(40, 60, 90));
  EXPECT_EQ(shell.paints, shellPaints);
  // a new colour window shows the last pick in its caption
  GCOLORWINDOW again(&shell);
  EXPECT_EQ(again.CAPTION(), captionOf(300));
  file = std::string(TSM_TEST_OUTPUT_DIR) + "/containers_demo_closed.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(shell.HANDLE(), file.c_str()));
  GWCURRENTCOLOR = 16;
}

}  // namespace
