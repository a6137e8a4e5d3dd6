// Keys and clicks as windows hear of them: a key's release reaches a window only when the key went
// down in that window (a window that acts on the key going down, a question closed by Enter,
// hands the keyboard on, and the release that follows must not act on the control that has it
// next); a double click on a control that has no double click of its own is a second press.
#include <gtest/gtest.h>

#include <string>

#include "platform/user/desktop.h"
#include "platform/user/user.h"

using namespace user;

namespace {

// What the windows of the test heard: key releases of Enter, and clicks of the push button.
struct Heard {
  int enterUps = 0;
  int clicks = 0;
  HWND closesOnKey = nullptr;  // the window that closes on a key going down
  HWND focusAfter = nullptr;   // where the keyboard goes when it has closed
};
Heard* heard = nullptr;

LRESULT keysProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (heard != nullptr) {
    if (msg == WM_KEYDOWN && h == heard->closesOnKey) {
      // as a question answered by the key: it goes, and the keyboard goes back to its owner
      SetFocus(heard->focusAfter);
      DestroyWindow(h);
      return 0;
    }
    if (msg == WM_KEYUP && wp == VK_RETURN) ++heard->enterUps;
    if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) ++heard->clicks;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

void registerKeysClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA c;
  c.lpfnWndProc = keysProc;
  c.lpszClassName = "TsmKeysWindow";
  c.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
  ASSERT_TRUE(RegisterClassA(&c));
}

TEST(InputTest, AKeysReleaseActsOnlyWhereTheKeyWentDown) {
  registerKeysClass();
  struct Case {
    std::string what;
    WPARAM key;
    bool downInAnotherWindow;  // the key goes down in a window that closes on it
    int enterUps, clicks;      // what the window with the keyboard then hears
  };
  const Case cases[] = {
      {"Enter down and up on the control", VK_RETURN, false, 1, 0},
      {"Enter down in a window that closes on it", VK_RETURN, true, 0, 0},
      {"Space down and up on the push button", VK_SPACE, false, 0, 1},
      {"Space down in a window that closes on it", VK_SPACE, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Heard h;
    heard = &h;
    const HWND main = CreateWindowExA(0, "TsmKeysWindow", "main", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, 0);
    // the Enter key goes to a control of the main window's own class (one that acts on the
    // release, as an owner-drawn button does), the space bar to a push button
    const HWND control = c.key == VK_RETURN
                             ? CreateWindowExA(0, "TsmKeysWindow", "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 10,
                                               80, 30, main, 100)
                             : CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                                               10, 10, 80, 30, main, 101);
    ASSERT_NE(control, nullptr);
    ShowWindow(main, SW_SHOW);
    if (c.downInAnotherWindow) {
      const HWND question =
          CreateWindowExA(0, "TsmKeysWindow", "question", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100, nullptr, 0);
      ShowWindow(question, SW_SHOW);
      h.closesOnKey = question;
      h.focusAfter = control;
      SetFocus(question);
    } else {
      SetFocus(control);
    }
    UserKeyDown(nullptr, c.key);
    ASSERT_EQ(GetFocus(), control);
    UserKeyUp(nullptr, c.key);
    PumpEvents();
    EXPECT_EQ(h.enterUps, c.enterUps);
    EXPECT_EQ(h.clicks, c.clicks);
    // the next press and release on the control is heard as usual
    const Heard before = h;
    UserKeyDown(nullptr, c.key);
    UserKeyUp(nullptr, c.key);
    PumpEvents();
    EXPECT_EQ(h.enterUps - before.enterUps, c.key == VK_RETURN ? 1 : 0);
    EXPECT_EQ(h.clicks - before.clicks, c.key == VK_SPACE ? 1 : 0);
    DestroyWindow(main);
    heard = nullptr;
  }
}

TEST(InputTest, ADoubleClickOnAPushButtonPressesItTwice) {
  registerKeysClass();
  Heard h;
  heard = &h;
  const HWND main = CreateWindowExA(0, "TsmKeysWindow", "main", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, nullptr, 0);
  for (const DWORD style : {DWORD(BS_PUSHBUTTON), DWORD(BS_OWNERDRAW)}) {
    SCOPED_TRACE(style == BS_OWNERDRAW ? "owner-drawn" : "push button");
    const HWND button =
        CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 80, 30, main, 101);
    ShowWindow(main, SW_SHOW);
    h.clicks = 0;
    UserDoubleClick(button, 20, 10);
    PumpEvents();
    EXPECT_EQ(h.clicks, 2);
    DestroyWindow(button);
  }
  DestroyWindow(main);
  heard = nullptr;
}

}  // namespace
