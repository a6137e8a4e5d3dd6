// Windows and messages of the window layer: procedures, posted messages, timers, the tree of
// child windows and the link to objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

using namespace user;

namespace {

// Records every message a test window's procedure hears, with the window it was sent to, in order
// of arrival; count tallies one message over all windows.
struct Log {
  std::vector<std::pair<HWND, UINT>> messages;
  int count(UINT msg) const {
    int n = 0;
    for (auto& m : messages) n += m.second == msg;
    return n;
  }
};
// The fixture points this at its own Log in SetUp and sets it back to null in TearDown, so
// procedures record only while a test runs and drop messages otherwise.
Log* logTarget = nullptr;

// Answers WM_USER + 7 with wp + 1, so a test can tell that a result came from this procedure;
// every other message goes on to DefWindowProcA.
LRESULT loggingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (logTarget) logTarget->messages.push_back({h, msg});
  if (msg == WM_USER + 7) return LRESULT(wp + 1);
  return DefWindowProcA(h, msg, wp, lp);
}

// Every test of the fixture calls this, and the static flag keeps the class from being registered
// more than once per process.
void registerTestClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA c;
  c.lpfnWndProc = loggingProc;
  c.lpszClassName = "TsmTestWindow";
  c.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  ASSERT_TRUE(RegisterClassA(&c));
}

// TearDown expects no window device context left open, so each test must hand every GetDC back
// with ReleaseDC before it ends.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestClass();
    logTarget = &log;
  }
  void TearDown() override {
    logTarget = nullptr;
    EXPECT_EQ(CountWindowDCs(), 0);
  }
  Log log;
};

TEST_F(WindowTest, SendMessageIsASynchronousCallOfTheProcedure) {
  HWND h = CreateWindowExA(0, "TsmTestWindow", "one", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                           nullptr, 0);
  ASSERT_NE(h, nullptr);
  // 41 in, 42 out: the result SendMessageA returns is the procedure's own.
  EXPECT_EQ(SendMessageA(h, WM_USER + 7, 41, 0), 42);
  EXPECT_EQ(log.count(WM_CREATE), 1);
  EXPECT_EQ(GetWindowText(h), "one");
  SetWindowTextA(h, "zwei \xC3\xBC");
  EXPECT_EQ(GetWindowText(h), "zwei \xC3\xBC");
  // "zwei " is five bytes and the ü two (C3 BC), so seven bytes of text plus the terminator need
  // eight; a buffer of 7 holds only "zwei " and its terminator.
  char small[7];
  // a copy cut to the buffer never splits a UTF-8 character
  EXPECT_EQ(GetWindowTextA(h, small, 7), 5);
  EXPECT_STREQ(small, "zwei ");
  DestroyWindow(h);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(log.count(WM_DESTROY), 1);
  // a destroyed window's handle reaches nothing
  EXPECT_EQ(SendMessageA(h, WM_USER + 7, 1, 0), 0);
}

TEST_F(WindowTest, PostedMessagesArriveInOrderAndOnlyWhileTheWindowLives) {
  HWND a = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
  HWND b = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
  log.messages.clear();
  PostMessageA(a, WM_USER + 1, 0, 0);
  PostMessageA(b, WM_USER + 2, 0, 0);
  PostMessageA(a, WM_USER + 3, 0, 0);
  // Posting only queues, so no procedure has run yet.
  EXPECT_EQ(log.messages.size(), 0u);
  DestroyWindow(b);
  // Clears the messages of b's destruction, so the log holds only what the pump delivers.
  log.messages.clear();
  PumpEvents();
  std::vector<UINT> got;
  for (auto& m : log.messages)
    if (m.second >= WM_USER) got.push_back(m.second);
  EXPECT_EQ(got, (std::vector<UINT>{WM_USER + 1, WM_USER + 3}));
  DestroyWindow(a);
}

TEST_F(WindowTest, ChildrenAreWalkedInCreationOrderAndDieWithTheirParent) {
  HWND top = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, 0);
  // This count already includes top, so the children add three.
  const int before = CountWindows();
  std::vector<HWND> kids;
  for (int i = 0; i < 3; ++i)
    kids.push_back(CreateWindowExA(0, i == 1 ? "BUTTON" : "STATIC", "x", WS_CHILD | WS_VISIBLE,
                                   10 * i, 10, 20, 20, top, 100 + i));
  EXPECT_EQ(GetWindow(top, GW_CHILD), kids[0]);
  EXPECT_EQ(GetWindow(kids[0], GW_HWNDNEXT), kids[1]);
  EXPECT_EQ(GetWindow(kids[1], GW_HWNDNEXT), kids[2]);
  EXPECT_EQ(GetWindow(kids[2], GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetDlgItem(top, 101), kids[1]);
  EXPECT_EQ(GetParent(kids[2]), top);
  EXPECT_EQ(CountWindows(), before + 3);
  DestroyWindow(top);
  for (HWND k : kids) EXPECT_FALSE(IsWindow(k));
  // Destroying top takes its three children with it, one below the count taken before they were
  // made.
  EXPECT_EQ(CountWindows(), before - 1);
}

TEST_F(WindowTest, ATimerTicksUntilItIsKilledAndDiesWithItsWindow) {
  HWND h = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, 0);
  SetTimer(h, 5, 20);
  ASSERT_TRUE(RunEventsUntil([&] { return log.count(WM_TIMER) >= 3; }, 5000));
  KillTimer(h, 5);
  // Ticks counted right after the kill; the next 100 ms must add none.
  const int ticks = log.count(WM_TIMER);
  RunEventsFor(100);
  EXPECT_EQ(log.count(WM_TIMER), ticks);
  // Timer 6 is never killed: destroying the window must remove it.
  SetTimer(h, 6, 20);
  DestroyWindow(h);
  EXPECT_FALSE(HasTimer(h, 6));
}

TEST_F(WindowTest, PaintIsAskedForOnceForAllThatBecameInvalid) {
  HWND h = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 150,
                           nullptr, 0);
  // Waits for the first paint of the shown window, so that paint is not counted below.
  RunEventsUntil([&] { return log.count(WM_PAINT) >= 1; }, 3000);
  log.messages.clear();
  RECT a{0, 0, 10, 10}, b{50, 50, 60, 60};
  InvalidateRect(h, &a, FALSE);
  InvalidateRect(h, &b, FALSE);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // The update rectangle is the box around both: {0,0,10,10} and {50,50,60,60} give {0,0,60,60}.
  EXPECT_EQ(u, (RECT{0, 0, 60, 60}));
  RunEventsFor(50);
  EXPECT_EQ(log.count(WM_PAINT), 1);
  EXPECT_FALSE(GetUpdateRect(h, &u, FALSE));
  DestroyWindow(h);
}

TEST_F(WindowTest, AWindowContextDrawsIntoThePictureTheDesktopShows) {
  HWND h = CreateWindowExA(0, "TsmTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80,
                           nullptr, 0);
  RunEventsFor(30);
  // Counts the live drawing objects before, so the end can check that everything made here was
  // deleted.
  const auto live = gdi::GetLiveObjects().total();
  gdi::HDC dc = GetDC(h);
  gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(255, 0, 0));
  RECT r{10, 10, 20, 20};
  gdi::FillRect(dc, &r, red);
  gdi::DeleteObject(red);
  ReleaseDC(h, dc);
  gdi::HBITMAP copy = CopyWindowImage(h);
  gdi::HDC mem = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP old = gdi::SelectObject(mem, copy);
  EXPECT_EQ(gdi::GetPixel(mem, 15, 15), gdi::RGB(255, 0, 0));
  // A pixel just outside the red square keeps the class background brush, COLOR_WINDOW.
  EXPECT_EQ(gdi::GetPixel(mem, 25, 15), GetSysColor(COLOR_WINDOW));
  gdi::SelectObject(mem, old);
  gdi::DeleteDC(mem);
  gdi::DeleteObject(copy);
  gdi::HBITMAP shot = CaptureWindow(h);
  ASSERT_NE(shot, nullptr);
  gdi::BITMAP bm;
  gdi::GetObjectA(shot, sizeof bm, &bm);
  RECT client;
  GetClientRect(h, &client);
  // The capture is the size of the client area, not of the outer rectangle.
  EXPECT_EQ(bm.bmWidth, client.right);
  EXPECT_EQ(bm.bmHeight, client.bottom);
  gdi::DeleteObject(shot);
  EXPECT_EQ(gdi::GetLiveObjects().total(), live);
  DestroyWindow(h);
}

LRESULT neverValidatingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (logTarget) logTarget->messages.push_back({h, msg});
  if (msg == WM_PAINT) return 0;  // the window leaves its update region as it is
  return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(WindowTest, AWindowThatDoesNotValidateIsNotAskedToPaintOverAndOver) {
  WNDCLASSA c;
  c.lpfnWndProc = neverValidatingProc;
  c.lpszClassName = "TsmNeverValidating";
  RegisterClassA(&c);
  HWND h = CreateWindowExA(0, "TsmNeverValidating", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                           100, 100, nullptr, 0);
  RunEventsFor(200);
  // one WM_PAINT for the invalidation; the still-invalid region does not make the event loop spin
  EXPECT_EQ(log.count(WM_PAINT), 1);
  RECT u;
  EXPECT_TRUE(GetUpdateRect(h, &u, FALSE));
  // A fresh invalidation asks for paint again, but only once, for a total of two.
  InvalidateRect(h, nullptr, FALSE);
  RunEventsFor(100);
  EXPECT_EQ(log.count(WM_PAINT), 2);
  DestroyWindow(h);
}

}  // namespace
