// What the desktop tells a window about the user's actions: a border drag is one
// WM_ENTERSIZEMOVE, WM_SIZING for its steps and one WM_EXITSIZEMOVE after a quiet time; a move has
// no WM_SIZING; the program's own moves and sizes start no drag; caption buttons arrive as
// WM_SYSCOMMAND, and the rectangle a change of state brings is no drag.
//
// The tests wait for what they expect to happen, never for a time; where nothing may happen they
// first wait until the desktop has delivered the action (see waitDelivered).
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/user.h"

using namespace user;

namespace {

// How long a wait lasts at most: a safety net for a hang, far beyond a loaded machine's needs.
constexpr int kSafetyNetMs = 60000;

std::vector<std::pair<UINT, WPARAM>>* sink = nullptr;

LRESULT recordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (sink && (msg == WM_ENTERSIZEMOVE || msg == WM_EXITSIZEMOVE || msg == WM_SIZING ||
               msg == WM_MOVING || msg == WM_SYSCOMMAND || msg == WM_SIZE || msg == WM_CLOSE))
    sink->push_back({msg, wp});
  return DefWindowProcA(h, msg, wp, lp);
}

// The steps of drags the witness window has taken.
int witnessSteps = 0;

LRESULT witnessProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_MOVING) ++witnessSteps;
  return DefWindowProcA(h, msg, wp, lp);
}

class DragTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA c;
      c.lpfnWndProc = recordingProc;
      c.lpszClassName = "TsmDragTest";
      RegisterClassA(&c);
      c.lpfnWndProc = witnessProc;
      c.lpszClassName = "TsmDragWitness";
      RegisterClassA(&c);
      registered = true;
    }
    sink = &log;
  }
  void TearDown() override {
    sink = nullptr;
    if (witness_ != nullptr) DestroyWindow(witness_);
  }
  int count(UINT msg) const {
    int n = 0;
    for (auto& m : log) n += m.first == msg;
    return n;
  }
  // The drag messages in their order: "[" WM_ENTERSIZEMOVE, "S" one or more WM_SIZING, "M" one
  // or more WM_MOVING, "]" WM_EXITSIZEMOVE. (The desktop may deliver two steps as one.)
  std::string shape() const {
    std::string s;
    for (auto& m : log) {
      const char c = m.first == WM_ENTERSIZEMOVE ? '['
                     : m.first == WM_SIZING      ? 'S'
                     : m.first == WM_MOVING      ? 'M'
                     : m.first == WM_EXITSIZEMOVE ? ']'
                                                  : 0;
      if (c != 0 && (s.empty() || s.back() != c || c == '[' || c == ']')) s += c;
    }
    return s;
  }
  HWND makeShown(DWORD style, HWND parent = nullptr) {
    HWND h = CreateWindowExA(0, "TsmDragTest", "", style | WS_VISIBLE, 20, 20, 300, 200, parent, 0);
    waitDelivered();
    log.clear();
    return h;
  }
  // Returns once the desktop has delivered to the windows what was done to them so far: it
  // delivers in the order things were done, so a move of a window of the test's own, done now, has
  // reached that window only after everything before. What a window did in answer is done later.
  void waitDelivered() {
    if (witness_ == nullptr)
      witness_ = CreateWindowExA(0, "TsmDragWitness", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 300, 120, 80,
                                 nullptr, 0);
    const int before = witnessSteps;
    UserMoveWindow(witness_, 500 + 10 * (++witnessMoves_ % 20), 300);
    ASSERT_TRUE(RunEventsUntil([&] { return witnessSteps > before; }, kSafetyNetMs))
        << "the desktop delivered no move of the witness window";
  }
  // Runs the events until a timer started now, due after the quiet time, has fired: the quiet
  // time of a step already delivered, due before it, has passed (Qt fires timers as they fall due).
  static void letTheQuietTimePass() { RunEventsFor(2 * DRAG_QUIET_MS); }

  std::vector<std::pair<UINT, WPARAM>> log;

 private:
  HWND witness_ = nullptr;
  int witnessMoves_ = 0;
};

// Steps the desktop delivers together are one drag that ends after them; a later step is a drag
// of its own, and the first one never ends a second time.
TEST_F(DragTest, ABorderDragIsOneSizingLoopThatEndsAfterAQuietTime) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  UserResizeWindow(h, 320, 210);
  UserResizeWindow(h, 340, 220);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, kSafetyNetMs));
  EXPECT_EQ(shape(), "[S]");
  UserResizeWindow(h, 360, 230);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 2; }, kSafetyNetMs));
  EXPECT_EQ(shape(), "[S][S]");
  DestroyWindow(h);
}

// While the user holds the border or the caption, pauses longer than the quiet time do not end the
// drag (a loaded machine may take that long between two steps); the release ends it at once, and
// a later step without a hold is a drag of its own again.
TEST_F(DragTest, AHeldDragStaysOneDragOverLongPausesAndEndsAtItsRelease) {
  struct Case {
    const char* what;
    std::function<void(HWND, int)> step;
    UINT stepMessage;
  } const cases[] = {
      {"border", [](HWND h, int i) { UserResizeWindow(h, 320 + 20 * i, 210 + 10 * i); }, WM_SIZING},
      {"caption", [](HWND h, int i) { UserMoveWindow(h, 60 + 20 * i, 50 + 10 * i); }, WM_MOVING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = makeShown(WS_OVERLAPPEDWINDOW);
    UserHoldDrag(h);
    for (int i = 0; i < 2; ++i) {
      c.step(h, i);
      ASSERT_TRUE(RunEventsUntil([&] { return count(c.stepMessage) > i; }, kSafetyNetMs));
      letTheQuietTimePass();
    }
    EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 0);
    UserReleaseDrag(h);
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    UserReleaseDrag(h);  // nothing is held any more: nothing to end
    EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
    c.step(h, 2);
    ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 2; }, kSafetyNetMs));
    EXPECT_EQ(count(WM_ENTERSIZEMOVE), 2);
    DestroyWindow(h);
  }
}

TEST_F(DragTest, TheProgramsOwnChangesStartNoDrag) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  MoveWindow(h, 40, 40, 400, 300, TRUE);
  SetWindowPos(h, nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
  waitDelivered();
  EXPECT_EQ(shape(), "");
  EXPECT_GE(count(WM_SIZE), 1);
  DestroyWindow(h);
}

TEST_F(DragTest, AMoveByTheCaptionEndsWithoutSizing) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  UserMoveWindow(h, 100, 90);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, kSafetyNetMs));
  EXPECT_EQ(shape(), "[M]");
  DestroyWindow(h);
}

// The caption buttons arrive as system commands. The rectangle a change of state brings is no
// drag of the user's, however late the desktop delivers it; a move the user makes as soon as the
// window has its restored size is one.
TEST_F(DragTest, CaptionButtonsArriveAsSystemCommands) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  auto sized = [&](WPARAM type) {
    for (auto& m : log)
      if (m.first == WM_SIZE && m.second == type) return true;
    return false;
  };
  UserMaximizeWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return sized(SIZE_MAXIMIZED); }, kSafetyNetMs));
  UserRestoreWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return sized(SIZE_RESTORED); }, kSafetyNetMs));
  UserMoveWindow(h, 120, 110);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, kSafetyNetMs));
  std::vector<WPARAM> commands;
  for (auto& m : log)
    if (m.first == WM_SYSCOMMAND) commands.push_back(m.second);
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE}));
  EXPECT_EQ(shape(), "[M]");
  DestroyWindow(h);
}

TEST_F(DragTest, MinimisingAndRestoringTellTheWindowItsStateThroughItsSize) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  auto sizes = [&] {
    std::vector<WPARAM> types;
    for (auto& m : log)
      if (m.first == WM_SIZE) types.push_back(m.second);
    return types;
  };
  UserMinimizeWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return IsIconic(h) != 0; }, kSafetyNetMs));
  waitDelivered();
  EXPECT_EQ(sizes(), (std::vector<WPARAM>{SIZE_MINIMIZED}));
  log.clear();
  UserRestoreWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return IsIconic(h) == 0; }, kSafetyNetMs));
  waitDelivered();
  const std::vector<WPARAM> restored = sizes();
  ASSERT_FALSE(restored.empty());
  EXPECT_EQ(restored.front(), SIZE_RESTORED);
  // the program's own minimise tells the window as well
  log.clear();
  ShowWindow(h, SW_SHOWMINIMIZED);
  ASSERT_TRUE(RunEventsUntil([&] { return !sizes().empty(); }, kSafetyNetMs));
  EXPECT_EQ(sizes(), (std::vector<WPARAM>{SIZE_MINIMIZED}));
  DestroyWindow(h);
}

TEST_F(DragTest, ACaptionedChildWindowIsDraggedInsideItsParent) {
  HWND top = CreateWindowExA(0, "TsmDragTest", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600,
                             400, nullptr, 0);
  HWND child = makeShown(WS_CHILD | WS_OVERLAPPEDWINDOW, top);
  RECT before;
  GetClientRect(child, &before);
  UserResizeWindow(child, 350, 260);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, kSafetyNetMs));
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
  EXPECT_GE(count(WM_SIZING), 1);
  RECT after;
  GetClientRect(child, &after);
  EXPECT_EQ(after.right - before.right, 50);
  EXPECT_EQ(after.bottom - before.bottom, 60);
  DestroyWindow(top);
}

// A disabled top-level window (a program busy with it) takes no size, move or close from the
// user, whether the user works its frame through the desktop or the window manager acts on it
// directly; enabled again, it follows the user as before.
TEST_F(DragTest, ADisabledTopLevelWindowRefusesTheUsersSizesMovesAndCloses) {
  const auto frameWidget = [](HWND h) { return WindowWidget(h)->windowHandle(); };
  struct Case {
    const char* what;
    std::function<void(HWND)> act;
  };
  const Case cases[] = {
      {"border drag", [](HWND h) { UserResizeWindow(h, 420, 330); }},
      {"caption drag", [](HWND h) { UserMoveWindow(h, 150, 140); }},
      {"close box", [](HWND h) { UserCloseWindow(h); }},
      {"window manager resize", [&](HWND h) { frameWidget(h)->resize(410, 320); }},
      {"window manager move", [&](HWND h) { frameWidget(h)->setFramePosition(QPoint(160, 130)); }},
      {"window manager close", [](HWND h) { WindowWidget(h)->close(); }},
  };
  for (const DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP | WS_CAPTION | WS_THICKFRAME)}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      HWND h = makeShown(style);
      RECT before;
      GetWindowRect(h, &before);
      EnableWindow(h, FALSE);
      log.clear();
      c.act(h);
      // the action, and the window's answer to it
      waitDelivered();
      waitDelivered();
      ASSERT_TRUE(IsWindow(h));
      RECT after;
      GetWindowRect(h, &after);
      EXPECT_EQ(after.left, before.left);
      EXPECT_EQ(after.top, before.top);
      EXPECT_EQ(after.right, before.right);
      EXPECT_EQ(after.bottom, before.bottom);
      EXPECT_EQ(count(WM_CLOSE), 0);
      EXPECT_EQ(count(WM_ENTERSIZEMOVE), 0);
      EXPECT_EQ(count(WM_SIZING), 0);
      // enabled again, the same action reaches the window
      EnableWindow(h, TRUE);
      log.clear();
      c.act(h);
      RECT moved{};
      EXPECT_TRUE(RunEventsUntil(
          [&] {
            if (!IsWindow(h)) return true;  // closed: the close reached it
            GetWindowRect(h, &moved);
            return moved.left != before.left || moved.top != before.top || moved.right != before.right ||
                   moved.bottom != before.bottom;
          },
          kSafetyNetMs));
      if (IsWindow(h)) DestroyWindow(h);
    }
  }
}

// The program itself still moves and sizes its disabled window, and the user's later drag is undone
// to where the program put it.
TEST_F(DragTest, ADisabledWindowFollowsTheProgramAndKeepsWhereItWasPut) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  EnableWindow(h, FALSE);
  MoveWindow(h, 60, 70, 380, 260, TRUE);
  waitDelivered();
  RECT put;
  GetWindowRect(h, &put);
  EXPECT_EQ(put.right - put.left, 380);
  EXPECT_EQ(put.bottom - put.top, 260);
  WindowWidget(h)->windowHandle()->resize(500, 400);
  // the window manager's resize, and the window's answer to it
  waitDelivered();
  waitDelivered();
  RECT after;
  GetWindowRect(h, &after);
  EXPECT_EQ(after.left, put.left);
  EXPECT_EQ(after.top, put.top);
  EXPECT_EQ(after.right, put.right);
  EXPECT_EQ(after.bottom, put.bottom);
  DestroyWindow(h);
}

// A window that keeps a minimum height by its lower edge, as the program's windows keep their
// lower-left corner, and writes down the rectangles of WM_SIZING.
int minimumHeight = 0;
std::vector<RECT> sizingRects;

LRESULT minimumHeightProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_SIZING) sizingRects.push_back(*reinterpret_cast<RECT*>(lp));
  if (msg == WM_SIZE && wp == SIZE_RESTORED) {
    RECT r;
    GetWindowRect(h, &r);
    if (r.bottom - r.top < minimumHeight)
      SetWindowPos(h, nullptr, r.left, r.bottom - minimumHeight, r.right - r.left, minimumHeight,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return recordingProc(h, msg, wp, lp);
}

// A drag of the top border below the minimum height: WM_SIZING names the top border and carries
// the new outer rectangle, and the window keeps the lower edge the user did not drag. The desktop
// reports the new top and height together; the window reads both at once.
TEST_F(DragTest, ATopBorderDragBelowTheMinimumHeightKeepsTheLowerEdge) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  RECT before;
  GetWindowRect(h, &before);
  minimumHeight = before.bottom - before.top;
  sizingRects.clear();
  SetWindowLongA(h, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&minimumHeightProc));
  // the desktop takes the top border 50 pixels down: the client moves and shrinks at once
  QWindow* native = WindowWidget(h)->windowHandle();
  native->setGeometry(native->geometry().adjusted(0, 50, 0, 0));
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, kSafetyNetMs));
  ASSERT_FALSE(sizingRects.empty());
  for (const auto& m : log) {
    if (m.first == WM_SIZING) { EXPECT_EQ(m.second, WPARAM(WMSZ_TOP)); }
  }
  EXPECT_EQ(sizingRects.front().top, before.top + 50);
  EXPECT_EQ(sizingRects.front().bottom, before.bottom);
  RECT after;
  GetWindowRect(h, &after);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.bottom - after.top, minimumHeight);
  DestroyWindow(h);
}

}  // namespace
