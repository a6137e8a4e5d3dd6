// The graphics MDI frame: its client shows the canvas behind the MDI children and is restored
// from the backing bitmap when a child uncovers it (no PAINT), repaints once after a resize or a
// border drag (nothing during it), and passes drags, restore and maximise on to its graphics
// children. Counted at PAINT and at the messages the children receive.
#include "graphics/windows/g_shell_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/windows/g_child_app_window.h"
#include "platform/gui/late_bind.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr uint32_t SHELLCOLOUR = gdi::RGB(30, 90, 160);
constexpr uint32_t CHILDCOLOUR = gdi::RGB(220, 180, 40);

// Counts its PAINTs, fills its canvas, and logs the drag messages it receives.
template <class BASE>
class PROBE : public BASE {
 public:
  template <class... A>
  explicit PROBE(uint32_t colour, A&&... a) : BASE(std::forward<A>(a)...), colour_(colour) {}
  void PAINT() override {
    ++paints;
    GRAPHICS& g = *this->_OGRAPHICS;
    FILLCANVAS(g, colour_, 0, 0, g._ODIM.WIDTH, g._ODIM.HEIGHT);
  }
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_SIZING || e.MESSAGE == user::WM_EXITSIZEMOVE) drags.push_back(e.MESSAGE);
    return BASE::DISPATCH(e);
  }
  void EXPOSE(EXPOSEEVENT* e) override {
    ++exposes;
    BASE::EXPOSE(e);
  }
  int paints = 0, exposes = 0;
  std::vector<uint32_t> drags;

 private:
  uint32_t colour_;
};

// An MDI child that is no graphics window: it only logs.
class PLAIN : public CHILDAPPWINDOW {
 public:
  using CHILDAPPWINDOW::CHILDAPPWINDOW;
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_SIZING || e.MESSAGE == user::WM_EXITSIZEMOVE) drags.push_back(e.MESSAGE);
    return CHILDAPPWINDOW::DISPATCH(e);
  }
  std::vector<uint32_t> drags;
};

// A control of the frame itself that understands GWM_PAINTNEW (it has PAINTNEW).
class FRAMECONTROL : public CONTROL {
 public:
  FRAMECONTROL(WINDOW* owner, int id) : CONTROL(owner, owner->HANDLE(), id, "STATIC", 0) {}
  void PAINTNEW() {}
  intptr_t DISPATCH(EVENT& e) override {
    if (ISGWMPAINTNEW(e.MESSAGE, e.WPARAM)) ++heard;
    return CONTROL::DISPATCH(e);
  }
  int heard = 0;
};
const bool frameControlMethods = DEFINEMETHODS<FRAMECONTROL>({{"PAINTNEW", &FRAMECONTROL::PAINTNEW}});

using SHELL = PROBE<GSHELLWINDOW>;
using CHILD = PROBE<GCHILDAPPWINDOW>;

class ShellWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    shell = std::make_unique<SHELL>(SHELLCOLOUR);
    user::MoveWindow(shell->HANDLE(), 0, 0, 800, 600, user::FALSE);
    shell->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return shell->paints >= 1; }));
    SETTLE(100);
  }
  void TearDown() override {
    children.clear();
    plain.reset();
    shell.reset();
  }
  CHILD& addChild(int x, int y) {
    children.push_back(std::make_unique<CHILD>(CHILDCOLOUR, shell.get()));
    CHILD& c = *children.back();
    user::MoveWindow(c.HANDLE(), x, y, 200, 150, user::TRUE);
    c.SHOW();
    EXPECT_TRUE(WAITFOR([&] { return c.paints >= 1; }));
    SETTLE(100);
    return c;
  }
  // What the desktop shows of the client at a point.
  uint32_t client(int x, int y) const { return SCREENPIXEL(shell->MDICLIENTHANDLE(), x, y); }
  // The user lets go of the border.
  void endDrag() {
    user::UserReleaseDrag(shell->HANDLE());
    SETTLE(3 * user::DRAG_QUIET_MS);
  }

  std::unique_ptr<SHELL> shell;
  std::vector<std::unique_ptr<CHILD>> children;
  std::unique_ptr<PLAIN> plain;
};

TEST_F(ShellWindow, UncoveringTheClientCopiesTheCanvas) {
  struct CASE {
    const char* name;
    void (*act)(user::HWND);
  };
  const CASE cases[] = {
      {"moved", [](user::HWND h) { user::UserMoveWindow(h, 450, 300); }},
      {"minimised", [](user::HWND h) { user::UserMinimizeWindow(h); }},
      {"closed", [](user::HWND h) { user::UserCloseWindow(h); }},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    CHILD& child = addChild(20, 20);
    EXPECT_EQ(client(60, 60), CHILDCOLOUR);
    const int before = shell->paints;
    c.act(child.HANDLE());
    SETTLE(2 * user::DRAG_QUIET_MS);
    EXPECT_EQ(client(60, 60), SHELLCOLOUR);
    EXPECT_EQ(client(25, 25), SHELLCOLOUR);
    EXPECT_EQ(shell->paints, before);
    std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/gshell_" + c.name + ".png";
    user::SaveWindowScreenshot(shell->HANDLE(), file.c_str());
    children.clear();
    SETTLE(100);
  }
}

TEST_F(ShellWindow, AResizePaintsOnceAndADragOnlyAfterItsEnd) {
  // a resize by the program: the client's next WM_PAINT finds the new size
  user::MoveWindow(shell->HANDLE(), 0, 0, 820, 610, user::TRUE);
  SETTLE(150);
  EXPECT_EQ(shell->paints, 2);
  EXPECT_EQ(shell->_NLASTWIDTH, shell->CANVASAREA().WIDTH());
  shell->REPAINT();  // the same size again: a copy
  SETTLE(50);
  EXPECT_EQ(shell->paints, 2);

  CHILD& zoomed = addChild(10, 10);
  CHILD& normal = addChild(300, 200);
  user::UserMaximizeWindow(zoomed.HANDLE());
  SETTLE(2 * user::DRAG_QUIET_MS);
  ASSERT_TRUE(zoomed.ISZOOMED());
  const int shellBefore = shell->paints, zoomedBefore = zoomed.paints, normalBefore = normal.paints;
  zoomed.drags.clear();
  normal.drags.clear();
  const DIMENSION s = shell->SIZE();
  user::UserHoldDrag(shell->HANDLE());
  user::UserResizeWindow(shell->HANDLE(), s.WIDTH + 30, s.HEIGHT + 20);
  user::UserResizeWindow(shell->HANDLE(), s.WIDTH + 60, s.HEIGHT + 40);
  SETTLE(50);
  EXPECT_TRUE(shell->_LRESIZEAKTIV);
  EXPECT_EQ(shell->paints, shellBefore);
  // the maximised child fills the growing client, but paints only when the drag has ended
  user::RECT outer{}, client{};
  user::GetWindowRect(zoomed.HANDLE(), &outer);
  user::GetClientRect(shell->MDICLIENTHANDLE(), &client);
  EXPECT_EQ(outer.right - outer.left, client.right);
  EXPECT_EQ(outer.bottom - outer.top, client.bottom);
  EXPECT_EQ(zoomed.paints, zoomedBefore);
  endDrag();
  EXPECT_FALSE(shell->_LRESIZEAKTIV);
  EXPECT_EQ(shell->paints, shellBefore + 1);
  EXPECT_EQ(zoomed.paints, zoomedBefore + 1);
  EXPECT_EQ(SCREENPIXEL(zoomed.HANDLE(), zoomed.CANVASAREA().WIDTH() - 2, 5), CHILDCOLOUR);
  EXPECT_EQ(normal.paints, normalBefore);
  // the maximised graphics child went through the drag with the frame; the other one did not
  ASSERT_FALSE(zoomed.drags.empty());
  EXPECT_EQ(zoomed.drags.front(), user::WM_SIZING);
  EXPECT_EQ(zoomed.drags.back(), user::WM_EXITSIZEMOVE);
  EXPECT_TRUE(normal.drags.empty());
}

TEST_F(ShellWindow, RestoreAndMaximiseTakeEveryGraphicsChildThroughOneDrag) {
  CHILD& a = addChild(10, 10);
  CHILD& b = addChild(300, 200);
  plain = std::make_unique<PLAIN>(shell.get());
  plain->SHOW();
  SETTLE(50);
  const std::vector<uint32_t> cycle{user::WM_SIZING, user::WM_EXITSIZEMOVE};
  struct CASE {
    const char* name;
    void (*act)(user::HWND);
  };
  const CASE cases[] = {{"maximise", user::UserMaximizeWindow}, {"restore", user::UserRestoreWindow}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    a.drags.clear();
    b.drags.clear();
    plain->drags.clear();
    c.act(shell->HANDLE());
    SETTLE(2 * user::DRAG_QUIET_MS);
    EXPECT_EQ(a.drags, cycle);
    EXPECT_EQ(b.drags, cycle);
    // an MDI child without PAINTNEW receives nothing
    EXPECT_TRUE(plain->drags.empty());
  }
}

TEST_F(ShellWindow, FrameControlsHearPaintNewTwiceAndTheEmptyClientIsGrey) {
  FRAMECONTROL shown(shell.get(), 301), hidden(shell.get(), 302);
  shown.SHOW();
  shell->PAINTNEW();
  EXPECT_EQ(shown.heard, 2);
  EXPECT_EQ(hidden.heard, 0);
  // an iconic frame paints nothing and touches no child
  user::UserMinimizeWindow(shell->HANDLE());
  SETTLE(50);
  const int paints = shell->paints;
  shell->PAINTNEW();
  EXPECT_EQ(shell->paints, paints);
  EXPECT_EQ(shown.heard, 2);

  // a frame with the empty drawing hook shows colour 7
  GSHELLWINDOW empty;
  user::MoveWindow(empty.HANDLE(), 50, 50, 500, 400, user::FALSE);
  empty.SHOW();
  SETTLE(200);
  EXPECT_EQ(SCREENPIXEL(empty.MDICLIENTHANDLE(), 100, 100), gdi::RGB(192, 192, 192));
  EXPECT_EQ(SCREENPIXEL(empty.MDICLIENTHANDLE(), 2, 2), gdi::RGB(192, 192, 192));
}

TEST_F(ShellWindow, TheClientProcedureWithoutAShell) {
  // a null handle, and a client whose frame has no shell object: the platform's own answers
  EXPECT_EQ(SHELLWINPROC(nullptr, user::WM_PAINT, 0, 0), 0);
  SHELLWINDOW bare;
  const user::HWND c = bare.MDICLIENTHANDLE();
  const auto classProc = reinterpret_cast<user::WNDPROC>(user::GetClassLongA(c, user::GCL_WNDPROC));
  ASSERT_NE(classProc, nullptr);
  EXPECT_EQ(SHELLWINPROC(c, user::WM_NCHITTEST, 0, 0), classProc(c, user::WM_NCHITTEST, 0, 0));
  EXPECT_EQ(SHELLWINPROC(c, user::WM_ERASEBKGND, 0, 0), classProc(c, user::WM_ERASEBKGND, 0, 0));
}

}  // namespace
