// Window placement and caption helpers.
#include "helpers/window.h"

#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gui/app.h"
#include "platform/gui/app_window.h"
#include "platform/gui/fixed_controls.h"
#include "platform/user/user.h"

namespace {

// A desktop of known screens for one test.
class Desktop {
 public:
  Desktop(int width, int height, int monitors = 1, int virtualWidth = 0, int virtualHeight = 0) {
    user::OverrideSystemMetric(user::SM_CXSCREEN, width);
    user::OverrideSystemMetric(user::SM_CYSCREEN, height);
    user::OverrideSystemMetric(user::SM_CMONITORS, monitors);
    user::OverrideSystemMetric(user::SM_CXVIRTUALSCREEN, virtualWidth ? virtualWidth : width);
    user::OverrideSystemMetric(user::SM_CYVIRTUALSCREEN, virtualHeight ? virtualHeight : height);
    user::OverrideSystemMetric(user::SM_CYCAPTION, 22);
  }
  ~Desktop() { user::ClearSystemMetricOverrides(); }
};

// A top-level window whose client area has the given size (hidden windows have no frame).
void sizeClient(GUIWINDOW& w, int width, int height) {
  user::MoveWindow(w.HANDLE(), 0, 0, width, height, user::FALSE);
}

TEST(WindowHelpers, DesktopIsTheVirtualScreenOnlyWithSeveralMonitors) {
  {
    Desktop d(1920, 1080, 2, 3840, 1080);
    EXPECT_EQ(GETMONITORWIDTH(), 3840);
    EXPECT_EQ(GETMONITORHEIGHT(), 1080);
    EXPECT_EQ(GETFIRSTMONITORWIDTH(), 1920);
    CHILDAPPWINDOW w(nullptr);
    FENAUFFENPOSITIONIEREN(&w, 3000, 0, 500, 300);
    EXPECT_EQ(w.ORIGIN(), POINT(3000, 0));
  }
  {
    Desktop d(1920, 1080);
    EXPECT_EQ(GETMONITORWIDTH(), 1920);
    CHILDAPPWINDOW w(nullptr);
    FENAUFFENPOSITIONIEREN(&w, 3000, 0, 500, 300);
    EXPECT_EQ(w.ORIGIN(), POINT(1420, 0));
  }
}

struct Placement {
  int x, y;
  USUAL width, height, fromTop;
  DIMENSION size;
  POINT origin;
};

TEST(WindowHelpers, PositioningKeepsTheWindowInsideItsOwnersCanvas) {
  TOPAPPWINDOW owner;
  sizeClient(owner, 800, 600);
  ASSERT_EQ(owner.CANVASAREA().SIZE(), DIMENSION(800, 600));
  const Placement cases[] = {
      // too far left, too small a width, too large a height
      {-50, 20, 50, 5000, NIL, DIMENSION(100, 600), POINT(0, 0)},
      // y from the top: the window's top edge at the area's top
      {10, 0, 300, 200, true, DIMENSION(300, 200), POINT(10, 400)},
      // beyond the right and top edges
      {790, 590, 200, 100, false, DIMENSION(200, 100), POINT(600, 500)},
      // width and height not given: the window's own (here 400 x 300)
      {5, 6, NIL, NIL, NIL, DIMENSION(400, 300), POINT(5, 6)},
  };
  for (const Placement& c : cases) {
    CHILDAPPWINDOW w(&owner);
    w.SETSIZE(DIMENSION(400, 300));
    FENAUFFENPOSITIONIEREN(&w, c.x, c.y, c.width, c.height, c.fromTop);
    EXPECT_EQ(w.SIZE(), c.size) << c.x << "," << c.y;
    EXPECT_EQ(w.ORIGIN(), c.origin) << c.x << "," << c.y;
  }
}

TEST(WindowHelpers, AnAreaSmallerThanTheMinimumWins) {
  TOPAPPWINDOW owner;
  sizeClient(owner, 80, 60);
  CHILDAPPWINDOW w(&owner);
  FENAUFFENPOSITIONIEREN(&w, 10, 10, 500, 500);
  EXPECT_EQ(w.SIZE(), DIMENSION(80, 60));
  EXPECT_EQ(w.ORIGIN(), POINT(0, 0));
}

TEST(WindowHelpers, WindowsWithoutOwnerOrOwnedByTheApplicationLieOnTheDesktop) {
  Desktop d(1280, 1024);
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  APP app(argc, argv);
  TOPAPPWINDOW none(nullptr), owned(&app);
  CHILDAPPWINDOW loose(nullptr);
  for (GUIWINDOW* w : {static_cast<GUIWINDOW*>(&none), static_cast<GUIWINDOW*>(&owned),
                       static_cast<GUIWINDOW*>(&loose)}) {
    FENAUFFENPOSITIONIEREN(w, 2000, 2000, 300, 200);
    EXPECT_EQ(w->ORIGIN(), POINT(980, 824));
    FENAUFFENZENTRIEREN(w);
    EXPECT_EQ(w->ORIGIN(), POINT(490, 401));  // 640 - 150, (1024 - 22) / 2 - 100
  }
}

TEST(WindowHelpers, CentringOverTheOwnerUsesTheOwnersOuterSize) {
  TOPAPPWINDOW owner;
  sizeClient(owner, 801, 600);
  CHILDAPPWINDOW w(&owner);
  w.SETSIZE(DIMENSION(300, 201));
  FENAUFFENZENTRIEREN(&w);
  // half of 801 and of 201 rounded half away from zero; (600 - 22) / 2 = 289
  EXPECT_EQ(w.ORIGIN(), POINT(401 - 150, 289 - 101));
}

TEST(WindowHelpers, CentringOnTheScreenMovesTheWindowInScreenCoordinates) {
  Desktop d(1280, 1024);
  TOPAPPWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 301, 201, user::FALSE);
  FENZENTRIEREN(&w);
  user::RECT r;
  user::GetWindowRect(w.HANDLE(), &r);
  EXPECT_EQ(r, (user::RECT{490, 412, 791, 613}));
}

TEST(WindowHelpers, CaptionExitSwitchesTheSystemMenuOfWindowsOnly) {
  TOPAPPWINDOW w;
  ASSERT_TRUE(w.GETSTYLE() & user::WS_SYSMENU);
  EXPECT_EQ(DISABLECAPTIONEXIT(&w), 0);
  EXPECT_FALSE(w.GETSTYLE() & user::WS_SYSMENU);
  EXPECT_EQ(ENABLECAPTIONEXIT(&w), 0);
  EXPECT_TRUE(w.GETSTYLE() & user::WS_SYSMENU);
  COLOR notAWindow(1, 2, 3);
  EXPECT_EQ(DISABLECAPTIONEXIT(&notAWindow), 0);
  EXPECT_EQ(DISABLECAPTIONEXIT(nullptr), 0);
}

TEST(WindowHelpers, TextSizeIsMeasuredInTheControlsFont) {
  TOPAPPWINDOW w;
  FIXEDTEXT t(&w, 100, POINT(0, 0), DIMENSION(100, 20), "x");
  FONT f(0, 12, "Arial");
  f.BOLD = true;
  t.SETFONT(f);
  // the same text measured on a context of our own with the same font
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HFONT old = gdi::SelectObject(dc, f.HANDLE());
  gdi::SIZE expected;
  gdi::GetTextExtentPoint32A(dc, "Gitter 12", 9, &expected);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  EXPECT_EQ(GETTEXTSIZE(&t, "Gitter 12"), DIMENSION(expected.cx, expected.cy));
  t.DESTROY();
  EXPECT_EQ(GETTEXTSIZE(&t, "Gitter 12"), DIMENSION(0, 0));  // no window, no device context
}

}  // namespace
