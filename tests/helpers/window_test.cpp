// Window placement and caption helpers.
#include "helpers/window.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gui/app.h"
#include "platform/gui/app_window.h"
#include "platform/gui/fixed_controls.h"
#include "platform/sys/whole.h"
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

// A top-level window placed with a client area of the given size (a hidden window has the frame
// the desktop gave the last framed window, if any).
void sizeClient(GUIWINDOW& w, int width, int height, int x = 0, int y = 0) {
  const user::SIZE frame = user::GetFrameExtra(w.HANDLE());
  user::MoveWindow(w.HANDLE(), x, y, width + frame.cx, height + frame.cy, user::FALSE);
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

// An owner shown with a client area (its canvas) of the given size, and where that canvas's
// lower-left corner stands on the screen.
void showOwner(TOPAPPWINDOW& owner, int width, int height) {
  owner.SHOW();
  user::PumpEvents();
  sizeClient(owner, width, height, 140, 90);
  user::PumpEvents();
}
user::POINT canvasCorner(TOPAPPWINDOW& owner) {
  user::RECT client;
  user::GetClientRect(owner.HANDLE(), &client);
  user::POINT p{0, 0};
  user::ClientToScreen(owner.HANDLE(), &p);
  return user::POINT{p.x, p.y + client.bottom};
}
// Left, top, right and bottom of a window's outer rectangle on the screen, and those of a window
// of a size whose lower-left corner stands at an origin in the owner's canvas.
using Edges = std::array<int, 4>;
Edges screenEdges(const GUIWINDOW& w) {
  user::RECT r;
  user::GetWindowRect(w.HANDLE(), &r);
  return Edges{int(r.left), int(r.top), int(r.right), int(r.bottom)};
}
Edges inCanvas(user::POINT corner, POINT origin, DIMENSION size) {
  return Edges{int(corner.x) + origin.X, int(corner.y) - origin.Y - size.HEIGHT, int(corner.x) + origin.X + size.WIDTH,
               int(corner.y) - origin.Y};
}

// A window inside its owner's canvas and a window of its own that the owner owns are placed alike:
// inside the owner's canvas, wherever the owner stands on the screen.
TEST(WindowHelpers, PositioningKeepsTheWindowInsideItsOwnersCanvas) {
  TOPAPPWINDOW owner;
  showOwner(owner, 800, 600);
  ASSERT_EQ(owner.CANVASAREA().SIZE(), DIMENSION(800, 600));
  const user::POINT corner = canvasCorner(owner);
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
    CHILDAPPWINDOW inside(&owner);
    TOPAPPWINDOW owned(&owner);
    for (GUIWINDOW* w : {static_cast<GUIWINDOW*>(&inside), static_cast<GUIWINDOW*>(&owned)}) {
      SCOPED_TRACE(std::string(w == &inside ? "inside the owner, " : "owned, ") + std::to_string(c.x) + "," +
                   std::to_string(c.y));
      w->SETSIZE(DIMENSION(400, 300));
      FENAUFFENPOSITIONIEREN(w, c.x, c.y, c.width, c.height, c.fromTop);
      EXPECT_EQ(w->SIZE(), c.size);
      EXPECT_EQ(w->ORIGIN(), c.origin);
      EXPECT_EQ(screenEdges(*w), inCanvas(corner, c.origin, c.size));
    }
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
  user::MoveWindow(owner.HANDLE(), 0, 0, 801, 600, user::FALSE);
  CHILDAPPWINDOW w(&owner);
  w.SETSIZE(DIMENSION(300, 201));
  FENAUFFENZENTRIEREN(&w);
  // half of 801 and of 201 rounded half away from zero; (600 - 22) / 2 = 289
  EXPECT_EQ(w.ORIGIN(), POINT(401 - 150, 289 - 101));
}

// A dialog centred over the main window that owns it stands over the main window, wherever that
// stands: its origin counts in the owner's canvas.
TEST(WindowHelpers, ACentredOwnedWindowStandsOverItsOwnerOnTheScreen) {
  TOPAPPWINDOW owner;
  showOwner(owner, 700, 500);
  TOPAPPWINDOW dialog(&owner);
  dialog.SETSIZE(DIMENSION(305, 233));
  for (const user::POINT at : {user::POINT{140, 90}, user::POINT{600, 300}, user::POINT{20, 10}}) {
    SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
    sizeClient(owner, 700, 500, at.x, at.y);
    FENAUFFENZENTRIEREN(&dialog);
    // half the owner's outer width, half of its outer height less the caption, less half the
    // dialog's size (153 and 117, rounded half away from zero)
    const DIMENSION outer = owner.SIZE();
    const POINT origin(whole(outer.WIDTH / 2.0) - 153, whole((outer.HEIGHT - 22) / 2.0) - 117);
    EXPECT_EQ(dialog.ORIGIN(), origin);
    EXPECT_EQ(screenEdges(dialog), inCanvas(canvasCorner(owner), origin, DIMENSION(305, 233)));
  }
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
