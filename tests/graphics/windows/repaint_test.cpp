// The repaint protocol of the graphics windows, counted at the drawing hook: PAINT runs on the
// first exposure, after a change of size, after a border drag (once, at its end), on restore and
// maximise; covering, uncovering, moving and partial updates run no PAINT and show the backing
// bitmap's pixels.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "graphics/canvas/functions.h"
#include "graphics/windows/classes.h"
#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_top_app_window.h"
#include "graphics/windows/intern.h"
#include "platform/gdi/picture.h"
#include "platform/gui/late_bind.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr uint32_t LEFTCOLOUR = gdi::RGB(200, 40, 40);
constexpr uint32_t RIGHTCOLOUR = gdi::RGB(40, 40, 200);
constexpr uint32_t GARBAGECOLOUR = gdi::RGB(0, 255, 0);

// Counts its PAINTs and paints two halves in two colours.
template <class BASE>
class PROBE : public BASE {
 public:
  using BASE::BASE;
  void PAINT() override {
    ++paints;
    GRAPHICS& g = *this->_OGRAPHICS;
    const int w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
    FILLCANVAS(g, LEFTCOLOUR, 0, 0, w / 2, h);
    FILLCANVAS(g, RIGHTCOLOUR, w / 2, 0, w - w / 2, h);
  }
  void TIMEREVENT(uint32_t ms) override {
    ++ticks;
    lastInterval = ms;
  }
  int paints = 0;
  int ticks = 0;
  uint32_t lastInterval = 0;
};

// A control that understands GWM_PAINTNEW (it has a method PAINTNEW) and counts the message.
class LISTENER : public FIXEDTEXT {
 public:
  LISTENER(WINDOW* owner, int id, POINT at) : FIXEDTEXT(owner, id, at, DIMENSION(20, 20)) { SHOW(); }
  void PAINTNEW() {}
  intptr_t DISPATCH(EVENT& e) override {
    if (ISGWMPAINTNEW(e.MESSAGE, e.WPARAM)) ++heard;
    return FIXEDTEXT::DISPATCH(e);
  }
  int heard = 0;
};
const bool listenerMethods = DEFINEMETHODS<LISTENER>({{"PAINTNEW", &LISTENER::PAINTNEW}});

class RepaintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 700, 520, user::FALSE);
    owner->SHOW();
    probe = std::make_unique<PROBE<GCHILDAPPWINDOW>>(owner.get());
    user::MoveWindow(probe->HANDLE(), 20, 20, 300, 220, user::FALSE);
    probe->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return probe->paints >= 1; }));
    SETTLE(150);
  }
  void TearDown() override {
    probe.reset();
    owner.reset();
  }
  user::HWND canvas() const { return probe->CANVASHANDLE(); }
  int width() const { return probe->CANVASAREA().WIDTH(); }
  int height() const { return probe->CANVASAREA().HEIGHT(); }
  // Delivers what is invalid now, without letting timers run.
  void paintNow() const { user::UpdateWindow(canvas()); }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<PROBE<GCHILDAPPWINDOW>> probe;
};

TEST_F(RepaintTest, TheFirstExposurePaintsOnce) {
  EXPECT_EQ(probe->paints, 1);
  EXPECT_EQ(probe->_NLASTWIDTH, width());
  EXPECT_EQ(probe->_NLASTHEIGHT, height());
  EXPECT_EQ(WINDOWPIXEL(canvas(), 2, 2), LEFTCOLOUR);
  EXPECT_EQ(WINDOWPIXEL(canvas(), width() - 3, height() - 3), RIGHTCOLOUR);
  // a second expose of the same size copies from the backing bitmap
  probe->REPAINT();
  SETTLE();
  EXPECT_EQ(probe->paints, 1);
}

TEST_F(RepaintTest, PartialUpdatesShowTheBackingBitmapAndPaintNothing) {
  // the screen is spoilt; an update of part of it restores that part from the backing bitmap
  SCRIBBLE(canvas(), gdi::RECT{0, 0, width(), height()}, GARBAGECOLOUR);
  gdi::RECT part{10, 10, 60, 40};
  user::InvalidateRect(canvas(), &part, user::FALSE);
  SETTLE();
  EXPECT_EQ(probe->paints, 1);
  EXPECT_EQ(WINDOWPIXEL(canvas(), 10, 10), LEFTCOLOUR);
  EXPECT_EQ(WINDOWPIXEL(canvas(), 59, 39), LEFTCOLOUR);
  EXPECT_EQ(WINDOWPIXEL(canvas(), 60, 39), GARBAGECOLOUR);
  EXPECT_EQ(WINDOWPIXEL(canvas(), 10, 40), GARBAGECOLOUR);
}

TEST_F(RepaintTest, CoveringAndUncoveringPaintNothing) {
  // a sibling window over part of the graphics window, and a top-level window over all of it
  FIXEDTEXT cover(owner.get(), 50, POINT(30, 300), DIMENSION(200, 150), "cover");
  cover.SHOW();
  TOPAPPWINDOW over;
  user::MoveWindow(over.HANDLE(), 0, 0, 400, 400, user::FALSE);
  over.SHOW();
  SETTLE();
  cover.HIDE();
  over.HIDE();
  SETTLE();
  EXPECT_EQ(probe->paints, 1);
  // what the desktop shows of the window is its picture, taken from the backing bitmap
  EXPECT_EQ(SCREENPIXEL(canvas(), 3, 3), LEFTCOLOUR);
  EXPECT_EQ(SCREENPIXEL(canvas(), width() - 4, 3), RIGHTCOLOUR);
}

TEST_F(RepaintTest, AProgrammaticResizePaintsOnceAndStartsNoDrag) {
  probe->SETSIZE(DIMENSION(360, 260));
  ASSERT_TRUE(WAITFOR([&] { return probe->paints == 2; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(probe->paints, 2);
  EXPECT_FALSE(probe->_LSIZING);
  EXPECT_EQ(probe->_NLASTWIDTH, width());
  // the backing bitmap was built anew for the new size
  EXPECT_EQ(probe->_OGRAPHICS->_ODIM, probe->CANVASAREA().SIZE());
  EXPECT_EQ(WINDOWPIXEL(canvas(), width() - 3, height() - 3), RIGHTCOLOUR);
}

TEST_F(RepaintTest, ABorderDragPaintsNothingDuringItAndOnceAfterIt) {
  const DIMENSION s = probe->SIZE();
  user::UserHoldDrag(probe->HANDLE());
  user::UserResizeWindow(probe->HANDLE(), s.WIDTH + 20, s.HEIGHT + 10);
  user::UserResizeWindow(probe->HANDLE(), s.WIDTH + 40, s.HEIGHT + 25);
  // the exposes of the drag are delivered at once: none of them paints
  paintNow();
  EXPECT_TRUE(probe->_LSIZING);
  EXPECT_EQ(probe->paints, 1);
  user::UserReleaseDrag(probe->HANDLE());
  ASSERT_TRUE(WAITFOR([&] { return !probe->_LSIZING && probe->paints == 2; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(probe->paints, 2);
  EXPECT_EQ(probe->_NLASTWIDTH, width());
  EXPECT_EQ(probe->_NLASTHEIGHT, height());
}

TEST_F(RepaintTest, AMovePaintsNothing) {
  user::UserHoldDrag(probe->HANDLE());
  user::UserMoveWindow(probe->HANDLE(), 80, 60);
  user::UserMoveWindow(probe->HANDLE(), 90, 70);
  user::UserReleaseDrag(probe->HANDLE());
  SETTLE(3 * user::DRAG_QUIET_MS);
  EXPECT_EQ(probe->paints, 1);
  EXPECT_FALSE(probe->_LSIZING);
  EXPECT_EQ(SCREENPIXEL(canvas(), 3, 3), LEFTCOLOUR);
}

TEST_F(RepaintTest, MaximiseAndRestorePaintOnceEach) {
  user::UserMaximizeWindow(probe->HANDLE());
  ASSERT_TRUE(WAITFOR([&] { return probe->paints == 2; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(probe->paints, 2);
  EXPECT_TRUE(probe->ISZOOMED());
  user::UserRestoreWindow(probe->HANDLE());
  ASSERT_TRUE(WAITFOR([&] { return probe->paints == 3; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(probe->paints, 3);
  EXPECT_FALSE(probe->ISZOOMED());
}

TEST_F(RepaintTest, ACanvasOfTenPixelsOrLessPaintsNothingAndLeavesItsChildrenAlone) {
  LISTENER listener(probe.get(), 60, POINT(0, 0));
  const user::SIZE extra = user::GetFrameExtra(probe->HANDLE());
  struct Case {
    int w, h;
    bool paints;
  } const cases[] = {{10, 200, false}, {200, 10, false}, {11, 11, true}};
  for (const Case& c : cases) {
    const int before = probe->paints, heard = listener.heard;
    user::MoveWindow(probe->HANDLE(), 20, 20, c.w + extra.cx, c.h + extra.cy, user::TRUE);
    SETTLE();
    ASSERT_EQ(probe->CANVASAREA().SIZE(), DIMENSION(c.w, c.h));
    EXPECT_EQ(probe->paints - before, c.paints ? 1 : 0) << c.w << " x " << c.h;
    EXPECT_EQ(listener.heard > heard, c.paints) << c.w << " x " << c.h;
  }
}

TEST_F(RepaintTest, AFullRepaintSendsPaintNewToControlsThatUnderstandIt) {
  LISTENER a(probe.get(), 60, POINT(0, 0));
  // a child window of someone else's, without an object of the GUI library, is passed over
  user::CreateWindowExA(0, "STATIC", "", user::WS_CHILD | user::WS_VISIBLE, 40, 0, 10, 10, canvas(), 61);
  LISTENER b(probe.get(), 62, POINT(60, 0));
  LISTENER hidden(probe.get(), 63, POINT(90, 0));
  hidden.HIDE();
  probe->PAINTNEW();
  EXPECT_EQ(a.heard, 1);
  EXPECT_EQ(b.heard, 1);
  EXPECT_EQ(hidden.heard, 0);
  // minimised: nothing is painted, but the visible children still repaint
  const int paints = probe->paints;
  user::ShowWindow(probe->HANDLE(), user::SW_MINIMIZE);
  probe->PAINTNEW();
  EXPECT_EQ(probe->paints, paints);
  EXPECT_EQ(a.heard, 2);
}

TEST_F(RepaintTest, AnExposeReachesOnlyTheControlsItOverlaps) {
  LISTENER inside(probe.get(), 60, POINT(10, 10));    // 10..30 x 10..30
  LISTENER touching(probe.get(), 61, POINT(50, 10));  // its left edge is the area's right edge
  SETTLE();
  const int a = inside.heard, b = touching.heard;
  EXPOSEEVENT e(EVENT(canvas(), user::WM_PAINT, 0, 0, probe.get()),
                BOUNDINGBOX(POINT(0, 0), DIMENSION(50, 50)));
  probe->EXPOSE(&e);
  EXPECT_EQ(inside.heard, a + 1);
  EXPECT_EQ(touching.heard, b);
}

TEST_F(RepaintTest, AWindowIsSavedAsTheDesktopShowsIt) {
  // a control on the canvas is part of what the desktop shows, and of the saved picture
  FIXEDTEXT mark(probe.get(), 70, POINT(0, 0), DIMENSION(8, 8), " ");
  mark.SETBACKGROUND(BRUSH(COLOR(255, 255, 0)));
  mark.SHOW();
  SETTLE();
  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/graphics_window_capture.bmp";
  ASSERT_TRUE(SAVEWIN2BMP(*probe, file));
  int w = 0, h = 0;
  gdi::HBITMAP picture = gdi::LoadPictureFile(file.c_str(), &w, &h);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(w, width());
  EXPECT_EQ(h, height());
  EXPECT_EQ(PIXELOF(picture, 2, h - 2), gdi::RGB(255, 255, 0));
  EXPECT_EQ(user::CountWindowDCs(), 0);
  EXPECT_EQ(WINDOWPIXEL(canvas(), 2, 2), LEFTCOLOUR);
}

TEST(ControlSharesArea, RectanglesOverlapOnlyWhenTheyShareAPixel) {
  TOPAPPWINDOW w;
  user::MoveWindow(w.HANDLE(), 0, 0, 300, 300, user::FALSE);
  FIXEDTEXT c(&w, 1, POINT(10, 20), DIMENSION(30, 40));  // x 10..40, y 20..60
  struct Case {
    BOUNDINGBOX area;
    bool shares;
  } cases[] = {
      {BOUNDINGBOX(POINT(0, 0), DIMENSION(11, 21)), true},    // one pixel in common
      {BOUNDINGBOX(POINT(0, 0), DIMENSION(10, 100)), false},  // touches the left edge
      {BOUNDINGBOX(POINT(40, 0), DIMENSION(10, 100)), false}, // touches the right edge
      {BOUNDINGBOX(POINT(0, 60), DIMENSION(100, 5)), false},  // touches the top edge
      {BOUNDINGBOX(POINT(20, 30), DIMENSION(1, 1)), true},    // inside
      {BOUNDINGBOX(POINT(20, 30), DIMENSION(0, 10)), false},  // empty area
  };
  for (const Case& k : cases) EXPECT_EQ(CONTROLSHARESAREA(c, k.area), k.shares) << k.area.LEFT() << "," << k.area.BOTTOM();
}

TEST(GraphicsTopWindow, TheDesktopsDragMaximiseAndRestoreFollowTheProtocol) {
  PROBE<GTOPAPPWINDOW> w;
  user::MoveWindow(w.HANDLE(), 10, 10, 400, 300, user::FALSE);
  w.SHOW();
  ASSERT_TRUE(WAITFOR([&] { return w.paints == 1; }));
  SETTLE(150);
  user::UserResizeWindow(w.HANDLE(), 420, 330);
  user::UpdateWindow(w.HANDLE());
  EXPECT_EQ(w.paints, 1);
  ASSERT_TRUE(WAITFOR([&] { return w.paints == 2; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(w.paints, 2);
  user::UserMaximizeWindow(w.HANDLE());
  ASSERT_TRUE(WAITFOR([&] { return w.paints == 3; }));
  user::UserRestoreWindow(w.HANDLE());
  ASSERT_TRUE(WAITFOR([&] { return w.paints == 4; }));
  SETTLE(2 * user::DRAG_QUIET_MS);
  EXPECT_EQ(w.paints, 4);
}

TEST(GraphicsWindowTimer, TimerOneCallsTimerEventUntilStopped) {
  TOPAPPWINDOW owner;
  PROBE<GCHILDAPPWINDOW> w(&owner);
  const auto start = std::chrono::steady_clock::now();
  w.SETTIMER(500);
  ASSERT_TRUE(WAITFOR([&] { return w.ticks >= 3; }, 20000));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // about every 500 ms: three ticks take at least a second (the platform never ticks early by
  // much) and, even on a loaded machine, not a great deal longer
  EXPECT_GE(seconds, 1.2);
  EXPECT_LT(seconds, 15.0);
  EXPECT_EQ(w.lastInterval, 500u);
  w.SETTIMER(0);
  const int ticks = w.ticks;
  SETTLE(1200);
  EXPECT_EQ(w.ticks, ticks);
  // a tick of another timer, or of timer 1 while no interval is set, does not reach TIMEREVENT
  user::SendMessageA(w.HANDLE(), user::WM_TIMER, 1, 0);
  w._DWTIMERMSEC = 0;
  user::SendMessageA(w.HANDLE(), user::WM_TIMER, 2, 0);
  EXPECT_EQ(w.ticks, ticks);
}

TEST(GraphicsWindowTimer, DestroyStopsTimerOneWhoeverStartedIt) {
  TOPAPPWINDOW owner;
  PROBE<GCHILDAPPWINDOW> w(&owner);
  const user::HWND h = w.HANDLE();
  user::SetTimer(h, 1, 50);  // as the map views start their busy timer themselves
  ASSERT_TRUE(user::HasTimer(h, 1));
  w.DESTROY();
  EXPECT_FALSE(user::HasTimer(h, 1));
  EXPECT_EQ(w._OGRAPHICS, nullptr);
  EXPECT_EQ(w.HANDLE(), nullptr);
  // a negative interval stops the timer instead of starting one of 49 days
  PROBE<GCHILDAPPWINDOW> v(&owner);
  v.SETTIMER(-1);
  EXPECT_EQ(v._DWTIMERMSEC, 0u);
  EXPECT_FALSE(user::HasTimer(v.HANDLE(), 1));
}

}  // namespace
