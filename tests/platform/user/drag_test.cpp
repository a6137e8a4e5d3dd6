// What the desktop tells a window about the user's actions: a border drag is one
// WM_ENTERSIZEMOVE, WM_SIZING for its steps and one WM_EXITSIZEMOVE after a quiet time; a move has
// no WM_SIZING; the program's own moves and sizes start no drag; caption buttons arrive as
// WM_SYSCOMMAND.
#include <gtest/gtest.h>

#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/user.h"

using namespace user;

namespace {

std::vector<std::pair<UINT, WPARAM>>* sink = nullptr;

LRESULT recordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (sink && (msg == WM_ENTERSIZEMOVE || msg == WM_EXITSIZEMOVE || msg == WM_SIZING ||
               msg == WM_MOVING || msg == WM_SYSCOMMAND || msg == WM_SIZE))
    sink->push_back({msg, wp});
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
      registered = true;
    }
    sink = &log;
  }
  void TearDown() override { sink = nullptr; }
  int count(UINT msg) const {
    int n = 0;
    for (auto& m : log) n += m.first == msg;
    return n;
  }
  HWND makeShown(DWORD style, HWND parent = nullptr) {
    HWND h = CreateWindowExA(0, "TsmDragTest", "", style | WS_VISIBLE, 20, 20, 300, 200, parent, 0);
    RunEventsFor(50);
    log.clear();
    return h;
  }
  std::vector<std::pair<UINT, WPARAM>> log;
};

TEST_F(DragTest, ABorderDragIsOneSizingLoopThatEndsAfterAQuietTime) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  UserResizeWindow(h, 320, 210);
  UserResizeWindow(h, 340, 220);
  RunEventsFor(20);
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
  EXPECT_GE(count(WM_SIZING), 1);
  EXPECT_EQ(count(WM_EXITSIZEMOVE), 0);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, 5000));
  RunEventsFor(2 * DRAG_QUIET_MS);
  EXPECT_EQ(count(WM_EXITSIZEMOVE), 1);
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
  DestroyWindow(h);
}

TEST_F(DragTest, TheProgramsOwnChangesStartNoDrag) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  MoveWindow(h, 40, 40, 400, 300, TRUE);
  SetWindowPos(h, nullptr, 0, 0, 250, 150, SWP_NOMOVE | SWP_NOZORDER);
  RunEventsFor(2 * DRAG_QUIET_MS);
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 0);
  EXPECT_EQ(count(WM_SIZING), 0);
  EXPECT_GE(count(WM_SIZE), 1);
  DestroyWindow(h);
}

TEST_F(DragTest, AMoveByTheCaptionEndsWithoutSizing) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  UserMoveWindow(h, 100, 90);
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, 5000));
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
  EXPECT_EQ(count(WM_SIZING), 0);
  DestroyWindow(h);
}

TEST_F(DragTest, CaptionButtonsArriveAsSystemCommands) {
  HWND h = makeShown(WS_OVERLAPPEDWINDOW);
  UserMaximizeWindow(h);
  RunEventsFor(100);
  UserRestoreWindow(h);
  RunEventsFor(100);
  std::vector<WPARAM> commands;
  for (auto& m : log)
    if (m.first == WM_SYSCOMMAND) commands.push_back(m.second);
  EXPECT_EQ(commands, (std::vector<WPARAM>{SC_MAXIMIZE, SC_RESTORE}));
  EXPECT_EQ(count(WM_SIZING), 0);
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 0);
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
  ASSERT_TRUE(RunEventsUntil([&] { return IsIconic(h) != 0; }, 3000));
  RunEventsFor(100);
  EXPECT_EQ(sizes(), (std::vector<WPARAM>{SIZE_MINIMIZED}));
  log.clear();
  UserRestoreWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return IsIconic(h) == 0; }, 3000));
  RunEventsFor(100);
  const std::vector<WPARAM> restored = sizes();
  ASSERT_FALSE(restored.empty());
  EXPECT_EQ(restored.front(), SIZE_RESTORED);
  // the program's own minimise tells the window as well
  log.clear();
  ShowWindow(h, SW_SHOWMINIMIZED);
  ASSERT_TRUE(RunEventsUntil([&] { return !sizes().empty(); }, 3000));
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
  ASSERT_TRUE(RunEventsUntil([&] { return count(WM_EXITSIZEMOVE) == 1; }, 5000));
  EXPECT_EQ(count(WM_ENTERSIZEMOVE), 1);
  EXPECT_GE(count(WM_SIZING), 1);
  RECT after;
  GetClientRect(child, &after);
  EXPECT_EQ(after.right - before.right, 50);
  EXPECT_EQ(after.bottom - before.bottom, 60);
  DestroyWindow(top);
}

}  // namespace
