// The thread's message queue as a loop of its own sees it: posted messages in order, looked at
// without taking them, taken and dispatched; WM_QUIT pending until taken; the window system's
// events and timer ticks reported as one WM_NULL that runs them.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/user/user.h"
#include "platform/user/wnd.h"

using namespace user;

namespace {

std::vector<UINT> received;

LRESULT queueProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg >= WM_USER || msg == WM_TIMER) received.push_back(msg == WM_TIMER ? UINT(WM_TIMER) : msg);
  return DefWindowProcA(h, msg, wp, lp);
}

HWND makeWindow() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    WNDCLASSA c;
    c.lpfnWndProc = queueProc;
    c.lpszClassName = "TsmQueueWindow";
    RegisterClassA(&c);
  }
  return CreateWindowExA(0, "TsmQueueWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
}

// Takes and dispatches everything pending, as an interactive drawing's pump does.
int drain() {
  int n = 0;
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE)) {
    if (m.message == WM_QUIT) break;
    if (GetMessageA(&m, nullptr, 0, 0)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    ++n;
  }
  return n;
}

TEST(MessageQueue, PostedMessagesArePeekedTakenAndDispatchedInOrder) {
  detail::EnsureApplication();
  HWND h = makeWindow();
  ASSERT_NE(h, nullptr);
  RunEventsFor(20);
  received.clear();
  PostMessageA(h, WM_USER + 1, 0, 0);
  PostMessageA(h, WM_USER + 2, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER + 1));
  EXPECT_EQ(m.hwnd, h);
  // looking does not take it
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER + 1));
  EXPECT_TRUE(received.empty());
  ASSERT_TRUE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_USER + 1));
  DispatchMessageA(&m);
  EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 1}));
  // the event loop delivers the rest, each once
  RunEventsFor(30);
  EXPECT_EQ(received, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
  // a message posted from another thread is pending at once
  std::thread([h] { PostMessageA(h, WM_USER + 3, 0, 0); }).join();
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_USER + 3));
  drain();
  EXPECT_EQ(received.back(), UINT(WM_USER + 3));
  // a message for a window destroyed meanwhile reaches nobody
  PostMessageA(h, WM_USER + 4, 0, 0);
  DestroyWindow(h);
  drain();
  RunEventsFor(20);
  EXPECT_EQ(received.back(), UINT(WM_USER + 3));
}

TEST(MessageQueue, TimerTicksRunFromTheLoopWithinTheEventsInterval) {
  detail::EnsureApplication();
  HWND h = makeWindow();
  received.clear();
  SetTimer(h, 3, 10);
  // nothing runs the events meanwhile; a loop that peeks and fetches serves the tick
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (received.empty() && std::chrono::steady_clock::now() < until) drain();
  KillTimer(h, 3);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front(), UINT(WM_TIMER));
  // right after the events ran, an empty queue has nothing to report
  RunEventsFor(5);
  drain();
  MSG m;
  EXPECT_FALSE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  DestroyWindow(h);
}

TEST(MessageQueue, QuitStaysPendingUntilTakenAndGetMessageThenSaysNo) {
  detail::EnsureApplication();
  PostQuitMessage(3);
  int code = -1;
  EXPECT_TRUE(QuitPending(&code));
  EXPECT_EQ(code, 3);
  MSG m;
  ASSERT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_EQ(m.wParam, WPARAM(3));
  EXPECT_TRUE(PeekMessageA(&m, nullptr, 0, 0, PM_NOREMOVE));  // still there for the next loop
  EXPECT_FALSE(GetMessageA(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, UINT(WM_QUIT));
  EXPECT_FALSE(QuitPending());
  RunEventsFor(10);
}

}  // namespace
