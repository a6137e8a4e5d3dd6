// Interactive fractals on real (offscreen) windows: the application stays responsive while they
// draw, closing, drawing again or quitting meanwhile ends them cleanly, and a resize lets them go
// on.
//
// What happens "meanwhile" is done by a timer of a helper window: its ticks arrive through the
// drawing's own message pump, because the drawings are made long enough (a window inside the
// set, 256 iterations) to outlast a tick.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/charts/object_fractal.h"
#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_top_app_window.h"
#include "platform/gdi/bitmap.h"
#include "platform/gui/app.h"
#include "platform/gui/app_window.h"
#include "tests/graphics/canvas/test_surface.h"
#include "tests/graphics/charts/fractal_picture_fixture.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr unsigned ACTION = user::WM_USER + 0x51;

// A window whose timer 7 and posted ACTION messages run the test's actions.
class HELPER : public GTOPAPPWINDOW {
 public:
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_TIMER && e.WPARAM == 7) {
      ++ticks;
      nestingAtTick = std::max(nestingAtTick, FRACTALNESTING());
      if (onTick) onTick();
      return 0;
    }
    if (e.MESSAGE == ACTION) {
      ++actions;
      nestingAtAction = FRACTALNESTING();
      if (onAction) onAction();
      return 0;
    }
    return GTOPAPPWINDOW::DISPATCH(e);
  }
  std::function<void()> onTick, onAction;
  int ticks = 0, actions = 0;
  int32_t nestingAtTick = 0, nestingAtAction = -1;
};

// Slow slots: a window inside the set, 256 iterations at every inside pixel.
ARRAY slowSlots(int order = 0) {
  return SLOTS({{1, 0.3}, {2, -0.3}, {3, 0.1}, {4, -0.5}, {5, 256}, {17, order}});
}

bool tableFree() {
  for (const FRACTALRUN& r : GAFRACTALRUNS())
    if (r.window != nullptr || r.fractal != nullptr) return false;
  return true;
}

// Pixels of a bitmap that are not the colour (0x00RRGGBB), inside columns [x0, x1).
int countNot(gdi::HBITMAP bitmap, uint32_t rrggbb, int x0, int x1) {
  auto b = gdi::Lookup<gdi::Bitmap>(bitmap);
  if (!b) return -1;
  int n = 0;
  for (int y = 0; y < b->height; ++y)
    for (int x = std::max(0, x0); x < std::min(b->width, x1); ++x)
      if (b->pixels[std::size_t(y) * std::size_t(b->width) + std::size_t(x)] != rrggbb) ++n;
  return n;
}

class FractalWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<GTOPAPPWINDOW>();
    user::MoveWindow(window->HANDLE(), 0, 0, 360, 300, user::FALSE);
    window->SHOW();
    helper = std::make_unique<HELPER>();
    user::MoveWindow(helper->HANDLE(), 400, 0, 120, 100, user::FALSE);
    helper->SHOW();
    SETTLE(100);
    ASSERT_NE(window->_OGRAPHICS, nullptr);
    liveBefore = gdi::GetLiveObjects().total();
  }
  void TearDown() override {
    if (helper && helper->HANDLE() != nullptr) user::KillTimer(helper->HANDLE(), 7);
    helper.reset();
    window.reset();
    EXPECT_TRUE(tableFree());
    EXPECT_EQ(FRACTALNESTING(), 0);
  }
  GRAPHICS& canvas() { return *window->_OGRAPHICS; }
  int width() { return canvas()._ODIM.WIDTH; }
  int height() { return canvas()._ODIM.HEIGHT; }
  void tickEvery10ms() { user::SetTimer(helper->HANDLE(), 7, 10); }
  // The interactive fractal over the whole drawing area.
  void draw(ARRAY slots) {
    GRAPHICS& g = canvas();
    g.PAINTFRACTAL(0, height() - 1, width(), height(), 0, slots, true);
  }

  std::unique_ptr<GTOPAPPWINDOW> window;
  std::unique_ptr<HELPER> helper;
  std::size_t liveBefore = 0;
};

TEST_F(FractalWindow, OtherWindowsTimersAndPostedMessagesRunWhileItDraws) {
  user::PostMessageA(helper->HANDLE(), ACTION, 0, 0);
  tickEvery10ms();
  int ticksInside = 0;
  helper->onTick = [&] {
    if (FRACTALNESTING() == 1) ++ticksInside;
  };
  const auto t0 = std::chrono::steady_clock::now();
  draw(slowSlots());
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(helper->actions, 1);
  EXPECT_EQ(helper->nestingAtAction, 1);  // handled inside the drawing
  EXPECT_GE(ticksInside, 1) << "drawing took " << ms << " ms";
  // the picture is complete, on the window and on its backing bitmap alike
  EXPECT_EQ(countNot(canvas()._PREFRESHBMP, 0x010203, 0, width()), width() * height());
  EXPECT_EQ(gdi::GetLiveObjects().total(), liveBefore);
}

TEST_F(FractalWindow, ClosingTheWindowEndsTheDrawingWithNoFurtherPixel) {
  tickEvery10ms();
  bool closed = false;
  helper->onTick = [&] {
    if (closed || FRACTALNESTING() == 0) return;
    closed = true;
    user::UserCloseWindow(window->HANDLE());
  };
  draw(slowSlots());
  EXPECT_TRUE(closed);
  EXPECT_EQ(window->_OGRAPHICS, nullptr);
  EXPECT_TRUE(tableFree());
  EXPECT_EQ(FRACTALNESTING(), 0);
}

TEST_F(FractalWindow, CanvasDestroyedDuringThePumpIsNeverReadAgain) {
  // a window-like surface (device type 0) whose screen image the test keeps after the canvas
  auto surface = std::make_unique<TESTSURFACE>(0, 160, 120);
  surface->_OGRAPHICS = new GRAPHICS(surface.get());
  FILLCANVAS(*surface->_OGRAPHICS, SENTINEL, 0, 0, 160, 120);
  tickEvery10ms();
  int drawnAtDrop = -1;
  helper->onTick = [&] {
    if (drawnAtDrop >= 0 || FRACTALNESTING() == 0) return;
    drawnAtDrop = countNot(surface->bmp, 0x010203, 0, 160);
    // a surface without a window handle has no key: its drawing takes no table row
    EXPECT_TRUE(tableFree());
    // what a window does with its canvas when it is closed
    surface->_OGRAPHICS->DESTROY();
    delete surface->_OGRAPHICS;
    surface->_OGRAPHICS = nullptr;
  };
  surface->_OGRAPHICS->PAINTFRACTAL(0, 119, 160, 120, 0, slowSlots(), true);
  ASSERT_GT(drawnAtDrop, 0);
  EXPECT_LT(drawnAtDrop, 160 * 120);
  EXPECT_EQ(countNot(surface->bmp, 0x010203, 0, 160), drawnAtDrop);  // no pixel after the drop
  surface.reset();
  EXPECT_EQ(gdi::GetLiveObjects().total(), liveBefore);  // brush deleted on the way out
}

TEST_F(FractalWindow, WindowObjectDeletedByItsOwnerDuringThePumpEndsEveryDrawingOnIt) {
  // The owner deletes the window object itself (its canvas goes with it) from a handler that
  // runs inside the drawing's pump: at the first level, or inside a second drawing on the same
  // window started from the first one's pump; a top window, or a child window of a frame that
  // stays. Every drawing on it ends without touching the object again (the sanitizer build sees
  // any access), and nothing of the window or the drawings is left: brushes, rows, the clip.
  window.reset();
  TOPAPPWINDOW frame;
  user::MoveWindow(frame.HANDLE(), 0, 0, 380, 320, user::FALSE);
  frame.SHOW();
  SETTLE(50);
  const std::size_t liveWithoutWindow = gdi::GetLiveObjects().total();
  using MAKER = std::function<std::unique_ptr<SURFACE>()>;
  const MAKER top = [] { return std::make_unique<GTOPAPPWINDOW>(); };
  const MAKER child = [&frame] { return std::make_unique<GCHILDAPPWINDOW>(&frame); };
  struct CASE {
    const char* what;
    MAKER make;
    int32_t deleteAtNesting;
  };
  const CASE cases[] = {{"top window, inside the drawing's pump", top, 1},
                        {"top window, inside a nested drawing's pump", top, 2},
                        {"child window, inside the drawing's pump", child, 1},
                        {"child window, inside a nested drawing's pump", child, 2}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<SURFACE> surface = c.make();
    const user::HWND handle = surface->WINDOWHANDLE();
    user::MoveWindow(handle, 0, 0, 300, 240, user::FALSE);
    user::ShowWindow(handle, user::SW_SHOW);
    SETTLE(50);
    ASSERT_NE(surface->_OGRAPHICS, nullptr);
    GRAPHICS& g = *surface->_OGRAPHICS;
    const int w = g._ODIM.WIDTH, h = g._ODIM.HEIGHT;
    tickEvery10ms();
    bool deleted = false, nestedStarted = false;
    int32_t deepest = 0;
    helper->onTick = [&] {
      if (deleted || FRACTALNESTING() == 0) return;
      if (FRACTALNESTING() < c.deleteAtNesting) {
        if (nestedStarted) return;
        nestedStarted = true;
        // on the same window: the older drawing is told to stop as well
        g.PAINTFRACTAL(0, h - 1, w, h, 0, slowSlots(), true);
        return;
      }
      deleted = true;
      deepest = FRACTALNESTING();
      surface.reset();
    };
    g.PAINTFRACTAL(0, h - 1, w, h, 0, slowSlots(), true);
    user::KillTimer(helper->HANDLE(), 7);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deepest, c.deleteAtNesting);
    EXPECT_FALSE(user::IsWindow(handle));
    EXPECT_TRUE(tableFree());
    EXPECT_EQ(FRACTALNESTING(), 0);
    SETTLE(30);
    EXPECT_EQ(gdi::GetLiveObjects().total(), liveWithoutWindow);
  }
}

TEST_F(FractalWindow, SurfaceDeletedWithItsCanvasDuringThePumpIsNeverReadAgain) {
  // a window-like surface that the owner deletes whole, canvas and screen image together
  auto surface = std::make_unique<TESTSURFACE>(0, 160, 120);
  surface->_OGRAPHICS = new GRAPHICS(surface.get());
  GRAPHICS& g = *surface->_OGRAPHICS;
  tickEvery10ms();
  bool deleted = false;
  helper->onTick = [&] {
    if (deleted || FRACTALNESTING() == 0) return;
    deleted = true;
    surface.reset();
  };
  g.PAINTFRACTAL(0, 119, 160, 120, 0, slowSlots(), true);
  ASSERT_TRUE(deleted);
  EXPECT_EQ(FRACTALNESTING(), 0);
  EXPECT_EQ(gdi::GetLiveObjects().total(), liveBefore);
}

TEST_F(FractalWindow, HugeRectangleOnAWindowFillsWhatShowsOnTheScreenAndTheBackingBitmapAlike) {
  // a window-like surface of 160 x 120 and a rectangle of a thousand million pixels a side whose
  // top-left pixel lies 300 million rows above and 400 million columns left of the surface's
  auto surface = std::make_unique<TESTSURFACE>(0, 160, 120);
  surface->_OGRAPHICS = new GRAPHICS(surface.get());
  GRAPHICS& g = *surface->_OGRAPHICS;
  FILLCANVAS(g, SENTINEL, 0, 0, 160, 120);
  ASSERT_NE(g._PREFRESHMEMDC, nullptr);
  auto screenFills = std::make_shared<FILLCOUNTER>(), backingFills = std::make_shared<FILLCOUNTER>();
  gdi::SetRecorder(surface->dc, screenFills);
  gdi::SetRecorder(g._PREFRESHMEMDC, backingFills);
  const int64_t top = -300000000, left = -400000000;
  const int32_t size = 1000000000;
  g.PAINTFRACTAL(double(left), double(119 - top), size, size, 0, SLOTS({{17, 3}}), true);
  gdi::SetRecorder(surface->dc, nullptr);
  gdi::SetRecorder(g._PREFRESHMEMDC, nullptr);
  for (int row = 0; row < 120; ++row)
    for (int col = 0; col < 160; ++col) {
      const float x = ref::planeX(-1.5f, 0.5f, int(col - left), size);
      const float y = ref::planeY(-1.1f, 1.1f, int(row - top), size);
      const ref::RGBV want = ref::defaultColour(ref::iterate(x, y));
      ASSERT_EQ(surface->pixel(col, row), gdi::RGB(want.r, want.g, want.b)) << row << ", " << col;
    }
  EXPECT_TRUE(SAMEASBACKING(*surface, g));
  EXPECT_LE(screenFills->fills, (160 + 4) * (120 + 4));
  EXPECT_EQ(backingFills->fills, screenFills->fills);
}

TEST_F(FractalWindow, ResizeDuringTheDrawingGoesOnToItsLastPixel) {
  tickEvery10ms();
  bool resized = false;
  int drawnAtResize = -1;
  helper->onTick = [&] {
    if (resized || FRACTALNESTING() == 0) return;
    resized = true;
    drawnAtResize = countNot(canvas()._PREFRESHBMP, 0x010203, 0, 1000);
    user::UserResizeWindow(window->HANDLE(), 420, 340);
    // the drag ends and the window is laid out and repainted anew while the drawing waits
    SETTLE(user::DRAG_QUIET_MS + 150);
  };
  FILLCANVAS(canvas(), SENTINEL, 0, 0, width(), height());
  const int w = width(), h = height();
  // every pixel inside the set, drawn black
  ARRAY slots = slowSlots();
  slots[14] = 1;
  draw(slots);
  ASSERT_TRUE(resized);
  ASSERT_GT(drawnAtResize, 0);
  EXPECT_LT(drawnAtResize, w * h);
  // the last pixel of the order, the rectangle's lower-right one, is drawn on the window as it is
  // after the resize (its lowest row, as the canvas stands on its lower edge)
  auto backing = gdi::Lookup<gdi::Bitmap>(canvas()._PREFRESHBMP);
  ASSERT_TRUE(backing);
  EXPECT_GT(backing->height, h) << "the drawing went on after the window grew";
  EXPECT_EQ(backing->pixels[std::size_t(backing->height - 1) * std::size_t(backing->width) + std::size_t(w - 1)],
            0x000000u);
  SETTLE(user::DRAG_QUIET_MS + 150);
  EXPECT_NE(canvas()._ODIM.WIDTH, w);
  EXPECT_EQ(gdi::GetLiveObjects().total(), liveBefore);
}

TEST_F(FractalWindow, NewerFractalOnTheWindowStopsTheOlderRightAfterItsPixel) {
  FILLCANVAS(canvas(), SENTINEL, 0, 0, width(), height());
  const int half = width() / 2;
  tickEvery10ms();
  int olderAtNewerEnd = -1;
  bool started = false;
  helper->onTick = [&] {
    if (started || FRACTALNESTING() != 1) return;
    started = true;
    // the newer one draws the right half, all black, to its end
    canvas().PAINTFRACTAL(half, height() - 1, width() - half, height(), 0,
                          SLOTS({{11, 1}, {14, 1}}), true);
    olderAtNewerEnd = countNot(canvas()._PREFRESHBMP, 0x010203, 0, half);
  };
  canvas().PAINTFRACTAL(0, height() - 1, half, height(), 0, slowSlots(), true);
  ASSERT_TRUE(started);
  // the older one filled the pixel it was about to fill, and no more
  EXPECT_EQ(countNot(canvas()._PREFRESHBMP, 0x010203, 0, half), olderAtNewerEnd + 1);
  EXPECT_LT(olderAtNewerEnd + 1, half * height());
  EXPECT_EQ(countNot(canvas()._PREFRESHBMP, 0x010203, half, width()), (width() - half) * height());
  EXPECT_TRUE(tableFree());
}

TEST_F(FractalWindow, NestedStartsStayWithinTheBound) {
  tickEvery10ms();
  int starts = 0, deepest = 0;
  helper->onTick = [&] {
    if (starts >= 10) return;
    ++starts;
    deepest = std::max(deepest, FRACTALNESTING());
    draw(SLOTS({{1, 0.3}, {2, -0.3}, {3, 0.1}, {4, -0.5}, {5, 128}}));
  };
  ASSERT_TRUE(WAITFOR([&] { return starts >= 10 && FRACTALNESTING() == 0; }, 60000));
  EXPECT_EQ(deepest, MAXFRACTALNESTING);  // a start inside the deepest one does not pump
  EXPECT_LE(helper->nestingAtTick, MAXFRACTALNESTING);
  user::KillTimer(helper->HANDLE(), 7);
  EXPECT_TRUE(tableFree());
}

TEST_F(FractalWindow, WindowMidDrawingInRandomOrderForAPerson) {
  tickEvery10ms();
  bool shot = false;
  int ticks = 0;
  helper->onTick = [&] {
    if (shot || FRACTALNESTING() == 0 || ++ticks < 3) return;
    shot = true;
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/fractal_window_order4.png";
    EXPECT_TRUE(user::SaveWindowScreenshot(window->HANDLE(), file.c_str()));
  };
  draw(SLOTS({{17, 4}, {5, 256}, {11, 7}}));
  EXPECT_TRUE(shot);
}

TEST_F(FractalWindow, PostedQuitEndsTheDrawingAndTheApplicationsLoop) {
  int argc = 1;
  char name[] = "fractal";
  char* argv[] = {name, nullptr};
  APP app(argc, argv);
  bool drew = false, quitPosted = false;
  helper->onAction = [&] {
    tickEvery10ms();
    draw(slowSlots());
    drew = true;
  };
  helper->onTick = [&] {
    if (quitPosted || FRACTALNESTING() == 0) return;
    quitPosted = true;
    user::PostQuitMessage(0);
  };
  user::PostMessageA(helper->HANDLE(), ACTION, 0, 0);
  const int code = app.EXEC();
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(quitPosted);
  EXPECT_TRUE(drew);
  EXPECT_FALSE(user::QuitPending());
  EXPECT_TRUE(tableFree());
}

TEST_F(FractalWindow, QuitInsideAModalLoopEndsTheDrawingAndStaysPendingForEveryOuterLoop) {
  // The main loop runs a modal loop (as a dialog does), and the drawing runs inside that. The
  // drawing ends on the quit and leaves it pending, so that every loop outside it sees it too; a
  // drawing started while it is pending ends before its first pixel. The modal loop is ended by
  // its owner here; then the main loop ends with the quit's code.
  int argc = 1;
  char name[] = "fractal";
  char* argv[] = {name, nullptr};
  APP app(argc, argv);
  constexpr int MODAL = 0x5151;
  bool inModal = false, quitPosted = false, pendingAfter = false, modalEnded = false;
  int pendingCode = -1, drawnWhilePending = -1;
  helper->onAction = [&] {
    if (!inModal) {
      inModal = true;
      user::PostMessageA(helper->HANDLE(), ACTION, 0, 0);
      user::RunModalLoop(MODAL);
      modalEnded = true;
      return;
    }
    tickEvery10ms();
    draw(slowSlots());
    user::KillTimer(helper->HANDLE(), 7);
    pendingAfter = user::QuitPending(&pendingCode);
    FILLCANVAS(canvas(), SENTINEL, 0, 0, width(), height());
    draw(slowSlots());
    drawnWhilePending = countNot(canvas()._PREFRESHBMP, 0x010203, 0, width());
    user::QuitModalLoop(MODAL);
  };
  helper->onTick = [&] {
    if (quitPosted || FRACTALNESTING() == 0) return;
    quitPosted = true;
    user::PostQuitMessage(3);
  };
  user::PostMessageA(helper->HANDLE(), ACTION, 0, 0);
  EXPECT_EQ(app.EXEC(), 3);
  EXPECT_TRUE(quitPosted);
  EXPECT_TRUE(pendingAfter);
  EXPECT_EQ(pendingCode, 3);
  EXPECT_EQ(drawnWhilePending, 0);
  EXPECT_TRUE(modalEnded);
  EXPECT_FALSE(user::QuitPending());
  EXPECT_TRUE(tableFree());
}

// Rows of the running-fractal table filled by the test with fractals that do not run.
class FAKEROWS {
 public:
  FAKEROWS(user::HWND window, std::size_t count) : fakes(count) {
    auto& runs = GAFRACTALRUNS();
    for (std::size_t i = 0; i < count; ++i) runs[i] = FRACTALRUN{window, &fakes[i]};
  }
  ~FAKEROWS() {
    for (FRACTALRUN& r : GAFRACTALRUNS()) r = FRACTALRUN{};
  }
  std::vector<OBJECTFRACTAL> fakes;
};

TEST_F(FractalWindow, EveryOlderFractalOnTheWindowIsToldToStopAndOthersAreLeftAlone) {
  {
    FAKEROWS rows(window->HANDLE(), 3);
    auto& runs = GAFRACTALRUNS();
    // one of them on another window
    runs[1].window = helper->HANDLE();
    draw(SLOTS({{5, 8}}));
    EXPECT_TRUE(rows.fakes[0]._LSTOP);
    EXPECT_FALSE(rows.fakes[1]._LSTOP);
    EXPECT_TRUE(rows.fakes[2]._LSTOP);
    // the drawing took row 4 and gave it up without a reference
    EXPECT_EQ(runs[3].window, nullptr);
    EXPECT_EQ(runs[3].fractal, nullptr);
  }
  {
    // a non-interactive drawing, or an interactive one on a memory picture, leaves the table
    // alone and handles no message
    FAKEROWS rows(window->HANDLE(), 1);
    user::PostMessageA(helper->HANDLE(), ACTION, 0, 0);
    canvas().PAINTFRACTAL(0, height() - 1, width(), height(), 0, SLOTS({{5, 8}}), false);
    FRACTALPICTURE memory(40, 30);
    memory.canvas().PAINTFRACTAL(0, 29, 40, 30, 0, SLOTS({{5, 8}}), true);
    EXPECT_FALSE(rows.fakes[0]._LSTOP);
    EXPECT_EQ(GAFRACTALRUNS()[1].window, nullptr);
    EXPECT_EQ(helper->actions, 0);
    SETTLE(30);
    EXPECT_EQ(helper->actions, 1);
  }
}

TEST_F(FractalWindow, WithEveryRowTakenItDrawsAllTheSameUnentered) {
  FAKEROWS rows(helper->HANDLE(), FRACTALRUNROWS);
  FILLCANVAS(canvas(), SENTINEL, 0, 0, width(), height());
  draw(SLOTS({{5, 8}}));
  EXPECT_EQ(countNot(canvas()._PREFRESHBMP, 0x010203, 0, width()), width() * height());
  for (std::size_t i = 0; i < FRACTALRUNROWS; ++i) {
    EXPECT_EQ(GAFRACTALRUNS()[i].window, helper->HANDLE());
    EXPECT_EQ(GAFRACTALRUNS()[i].fractal, &rows.fakes[i]);
    EXPECT_FALSE(rows.fakes[i]._LSTOP);
  }
}

}  // namespace
