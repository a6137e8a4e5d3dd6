// The window layer on a real desktop, in the test's own process: a window the program minimises
// and brings back at once comes back. The server maps the window that comes back at once, while
// the minimise asked just before goes through the window manager; here the window manager is
// busy until the layer waits for it, so that it deals with the minimise only after the server has
// dealt with the map.
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>
#include <thread>

#include "desktop/desktop_fixture.h"
#include "platform/user/user.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, AWindowMinimisedAndBroughtBackAtOnceComesBack) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the layer's application is made for this desktop (ctest runs every test in a process of its own)
  if (QCoreApplication::instance() != nullptr)
    GTEST_SKIP() << "this process has made its application already; the test needs a process of its own";
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  ::setenv("DISPLAY", x().displayName().c_str(), 1);
  user::WNDCLASSA c;
  c.lpfnWndProc = user::DefWindowProcA;
  c.lpszClassName = "TsmStateWindow";
  c.hbrBackground = user::GetSysColorBrush(user::COLOR_BTNFACE);
  ASSERT_TRUE(user::RegisterClassA(&c));
  const std::string title = "minimised and brought back";
  const user::HWND w = user::CreateWindowExA(0, "TsmStateWindow", title.c_str(), user::WS_OVERLAPPEDWINDOW, 100, 100,
                                             320, 200, nullptr, 0);
  ASSERT_NE(w, nullptr);
  user::ShowWindow(w, user::SW_SHOW);
  XWindow shown = 0;
  ASSERT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    shown = x().findWindow(::getpid(), [&](const std::string& n) { return n == title; });
    return shown != 0 && x().viewable(shown);
  })) << "the window did not come up";
  ASSERT_TRUE(x().syncWithWindowManager());

  // A connection of its own sees what reaches the window manager: the window manager goes on once
  // a question to it comes after the minimise (the layer's, or at the latest the test's own).
  XDesktop watcher(x().displayName());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  x().pauseWindowManager(true);
  user::ShowWindow(w, user::SW_SHOWMINIMIZED);
  const std::size_t asked = watcher.frameRequests().size();
  std::thread goOn([&] {
    watcher.waitUntil([&] { return watcher.frameRequests().size() > asked; });
    x().pauseWindowManager(false);
  });
  user::ShowWindow(w, user::SW_SHOWNORMAL);
  const bool answered = x().syncWithWindowManager();
  goOn.join();
  ASSERT_TRUE(answered) << "the window manager does not answer";

  // everything asked has reached the window manager and the program has heard what it did
  for (int round = 0; round < 2; ++round) {
    user::PumpEvents();
    ASSERT_TRUE(x().syncWithWindowManager());
  }
  ASSERT_TRUE(x().viewable(shown) && !x().iconified(shown)) << "the window stayed minimised";
  EXPECT_TRUE(x().waitUntil([&] {
    user::PumpEvents();
    return !user::IsIconic(w);
  })) << "the window believes itself minimised";
  user::DestroyWindow(w);
  user::PumpEvents();
}

}  // namespace
