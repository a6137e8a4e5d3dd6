// Timers with a procedure: thread timers without a window, run by the GUI thread's event loop,
// and window timers whose ticks go to the procedure instead of the window.
#include <gtest/gtest.h>

#include <map>
#include <thread>
#include <vector>

#include "platform/user/user.h"
#include "platform/user/wnd.h"

using namespace user;

namespace {

struct TICK {
  HWND hwnd;
  UINT msg;
  uintptr_t id;
};
std::vector<TICK> ticks;
std::thread::id tickThread;

void recordTick(HWND h, UINT msg, uintptr_t id, DWORD) {
  ticks.push_back({h, msg, id});
  tickThread = std::this_thread::get_id();
}

int countOf(uintptr_t id) {
  int n = 0;
  for (const TICK& t : ticks) n += t.id == id;
  return n;
}

TEST(ThreadTimers, TickOnTheGuiThreadUntilKilled) {
  detail::EnsureApplication();
  ticks.clear();
  const UINT a = SetTimer(nullptr, 0, 20, recordTick);
  const UINT b = SetTimer(nullptr, 0, 20, recordTick);
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, 0u);
  EXPECT_NE(a, b);  // each thread timer has an id of its own
  ASSERT_TRUE(RunEventsUntil([&] { return countOf(a) >= 2 && countOf(b) >= 2; }, 5000));
  EXPECT_EQ(tickThread, std::this_thread::get_id());
  for (const TICK& t : ticks) {
    EXPECT_EQ(t.hwnd, nullptr);
    EXPECT_EQ(t.msg, UINT(WM_TIMER));
  }
  // an id given without a window restarts that timer; an unknown one makes a new timer
  EXPECT_EQ(SetTimer(nullptr, a, 30, recordTick), a);
  const UINT c = SetTimer(nullptr, 0x6FFF, 30, recordTick);
  EXPECT_NE(c, 0x6FFFu);
  EXPECT_NE(c, a);
  EXPECT_TRUE(KillTimer(nullptr, a));
  EXPECT_TRUE(KillTimer(nullptr, b));
  EXPECT_TRUE(KillTimer(nullptr, c));
  EXPECT_FALSE(KillTimer(nullptr, a));
  const std::size_t before = ticks.size();
  RunEventsFor(100);
  EXPECT_EQ(ticks.size(), before);
}

TEST(ThreadTimers, RefusedWithoutProcedureOrOffTheGuiThread) {
  detail::EnsureApplication();
  EXPECT_EQ(SetTimer(nullptr, 0, 20, nullptr), 0u);
  UINT off = 1;
  std::thread([&] { off = SetTimer(nullptr, 0, 20, recordTick); }).join();
  EXPECT_EQ(off, 0u);
}

TEST(ThreadTimers, AWindowTimerWithAProcedureCallsTheProcedure) {
  detail::EnsureApplication();
  ticks.clear();
  const HWND h = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, 0);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(SetTimer(h, 9, 20, recordTick), 9u);
  ASSERT_TRUE(RunEventsUntil([&] { return countOf(9) >= 2; }, 5000));
  EXPECT_EQ(ticks.front().hwnd, h);
  DestroyWindow(h);
  EXPECT_FALSE(HasTimer(h, 9));
}

}  // namespace
