// The window layer on a real desktop, in the test's own process: the minimised state of top-level
// windows as the program changes it and the window manager reports it.
// - A window minimised and brought back at once comes back: the map that brings it back would do
//   nothing while the minimise asked just before is still on its way through the window manager,
//   which is held here until the layer waits for it.
// - What Qt reports of a window's state it read from the server before the program changed the
//   state (the program changes it while it deals with another window's report, as the main window
//   takes its tool windows along) does not undo the program's change.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "desktop/desktop_fixture.h"
#include "platform/user/user.h"

namespace {

using namespace tsmtest;

class DesktopLayerTest : public DesktopTest {
 protected:
  // The layer's application made on the test's desktop, with a window class whose procedure is
  // given. False (the test skipped or failed) where it cannot be had.
  bool startLayer(user::WNDPROC procedure) {
    startDesktop();
    if (IsSkipped() || HasFatalFailure()) return false;
    // ctest runs every test in a process of its own
    if (QCoreApplication::instance() != nullptr) {
      ADD_FAILURE() << "this process has made its application already; the test needs a process of its own";
      return false;
    }
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    ::setenv("DISPLAY", x().displayName().c_str(), 1);
    user::WNDCLASSA c;
    c.lpfnWndProc = procedure;
    c.lpszClassName = "TsmStateWindow";
    c.hbrBackground = user::GetSysColorBrush(user::COLOR_BTNFACE);
    EXPECT_TRUE(user::RegisterClassA(&c));
    return !HasFailure();
  }

  // A captioned window of the class, shown at (x, y), and its client window on the X server.
  std::pair<user::HWND, XWindow> showWindow(const std::string& title, int left, int top) {
    const user::HWND w = user::CreateWindowExA(0, "TsmStateWindow", title.c_str(), user::WS_OVERLAPPEDWINDOW, left,
                                               top, 320, 200, nullptr, 0);
    EXPECT_NE(w, nullptr);
    if (w == nullptr) return {nullptr, 0};
    user::ShowWindow(w, user::SW_SHOW);
    XWindow shown = 0;
    EXPECT_TRUE(x().waitUntil([&] {
      user::PumpEvents();
      shown = x().findWindow(::getpid(), [&](const std::string& n) { return n == title; });
      return shown != 0 && x().viewable(shown);
    })) << title << " did not come up";
    return {w, shown};
  }

  // The program has heard everything the window manager did, and the window manager has dealt with
  // everything the program asked in answer.
  void settle() {
    for (int round = 0; round < 2; ++round) {
      user::PumpEvents();
      ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
    }
    user::PumpEvents();
  }
};

TEST_F(DesktopLayerTest, AWindowMinimisedAndBroughtBackAtOnceComesBack) {
  if (!startLayer(user::DefWindowProcA)) return;
  const auto [w, shown] = showWindow("minimised and brought back", 100, 100);
  if (HasFailure()) return;
  ASSERT_TRUE(x().syncWithWindowManager());

  // A connection of its own sees what reaches the window manager: the window manager goes on once
  // a question of the layer's comes to it (or at the latest the test's own).
  XDesktop watcher(x().displayName());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  x().pauseWindowManager(true);
  const std::size_t asked = watcher.frameRequests().size();
  std::thread goOn([&] {
    watcher.waitUntil([&] { return watcher.frameRequests().size() > asked; });
    x().pauseWindowManager(false);
  });
  user::ShowWindow(w, user::SW_SHOWMINIMIZED);
  user::ShowWindow(w, user::SW_SHOWNORMAL);
  const bool answered = x().syncWithWindowManager();
  goOn.join();
  ASSERT_TRUE(answered) << "the window manager does not answer";

  settle();
  ASSERT_TRUE(x().viewable(shown) && !x().iconified(shown)) << "the window stayed minimised";
  EXPECT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    return !user::IsIconic(w);
  })) << "the window believes itself minimised";
  user::DestroyWindow(w);
  user::PumpEvents();
}

// The owner brings the tool window back when it is minimised itself, as the main window does
// when it is restored (here the other way round, so that the tool window's own minimise comes
// before the owner's in the server's notices).
user::HWND toolWindow = nullptr;
std::vector<user::WPARAM> toolSizes;  // the WM_SIZE kinds the tool window heard

user::LRESULT ownerProcedure(user::HWND hwnd, user::UINT msg, user::WPARAM wParam, user::LPARAM lParam) {
  if (msg == user::WM_SIZE && wParam == user::SIZE_MINIMIZED && toolWindow != nullptr)
    user::ShowWindow(toolWindow, user::SW_SHOWNORMAL);
  if (msg == user::WM_SIZE && hwnd == toolWindow) toolSizes.push_back(wParam);
  return user::DefWindowProcA(hwnd, msg, wParam, lParam);
}

TEST_F(DesktopLayerTest, AReportOfAStateReadBeforeTheProgramChangedItDoesNotUndoTheChange) {
  if (!startLayer(ownerProcedure)) return;
  const auto [owner, ownerShown] = showWindow("the owner", 100, 100);
  const auto [tool, toolShown] = showWindow("the tool window", 500, 100);
  if (HasFailure()) return;
  settle();
  if (HasFatalFailure()) return;

  // The user minimises the owner, and the program its tool window, before the program has heard of
  // the owner: Qt reads both states from the server in one round and tells them after each other.
  // The owner's minimise brings the tool window back; the tool window's minimise, read before,
  // comes to it after that.
  x().minimize(ownerShown);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  user::ShowWindow(tool, user::SW_SHOWMINIMIZED);
  ASSERT_TRUE(x().syncWithWindowManager()) << "the window manager does not answer";
  toolWindow = tool;
  toolSizes.clear();
  user::PumpEvents();
  EXPECT_TRUE(user::IsIconic(owner)) << "the owner did not hear of its minimise";
  ASSERT_FALSE(toolSizes.empty()) << "the tool window was not brought back";
  EXPECT_EQ(toolSizes.back(), user::WPARAM(user::SIZE_RESTORED)) << "the tool window heard of its minimise again";
  EXPECT_FALSE(user::IsIconic(tool)) << "the tool window believes itself minimised";

  settle();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(x().viewable(toolShown) && !x().iconified(toolShown)) << "the tool window is minimised";
  EXPECT_FALSE(user::IsIconic(tool)) << "the tool window believes itself minimised";
  toolWindow = nullptr;
  user::DestroyWindow(tool);
  user::DestroyWindow(owner);
  user::PumpEvents();
}

}  // namespace
