// Top-level windows as the desktop keeps them: what the program does to a shown window (its
// styles, enabling, raising) never takes it off the screen; the outer rectangle the program sets
// is the one it reads back; the activation and the focus the program is told agree with Qt's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/user.h"

using namespace user;

namespace {

std::vector<std::pair<HWND, UINT>>* sink = nullptr;

LRESULT recordingProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (sink && (msg == WM_ACTIVATE || msg == WM_LBUTTONDOWN || msg == WM_SETFOCUS || msg == WM_KILLFOCUS))
    sink->push_back({h, msg});
  return DefWindowProcA(h, msg, wp, lp);
}

// A control of the platform's classes, its messages written down too.
WNDPROC controlProc = nullptr;

LRESULT recordingControlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  if (sink && (msg == WM_LBUTTONDOWN || msg == WM_SETFOCUS || msg == WM_KILLFOCUS)) sink->push_back({h, msg});
  return CallWindowProcA(controlProc, h, msg, wp, lp);
}

HWND recordedButton(HWND parent) {
  HWND b = CreateWindowExA(0, "BUTTON", "B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, parent, 7);
  controlProc = reinterpret_cast<WNDPROC>(SetWindowLongA(b, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(&recordingControlProc)));
  return b;
}

// Counts the times Qt hides a widget or gives it a new native window.
class HideCounter : public QObject {
 public:
  int hides = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide || e->type() == QEvent::WinIdChange) ++hides;
    return false;
  }
};

class TopLevelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA c;
      c.lpfnWndProc = recordingProc;
      c.lpszClassName = "TsmTopLevelTest";
      RegisterClassA(&c);
      registered = true;
    }
    sink = &log;
  }
  void TearDown() override {
    sink = nullptr;
    for (HWND h : made) DestroyWindow(h);
  }
  HWND make(DWORD style, HWND owner = nullptr, int x = 40) {
    HWND h = CreateWindowExA(0, "TsmTopLevelTest", "", style, x, 40, 300, 200, owner, 0);
    made.push_back(h);
    return h;
  }
  int count(HWND h, UINT msg) const {
    int n = 0;
    for (const auto& m : log) n += m.first == h && m.second == msg;
    return n;
  }
  std::vector<std::pair<HWND, UINT>> log;
  std::vector<HWND> made;
};

// The lock of a run switches the main window's system menu and minimise box off and on; a modal
// dialog disables and enables its owner; a result window is raised and shown again. A shown window
// stays shown through all of it, in the same native window.
TEST_F(TopLevelTest, StylesEnablingAndRaisingNeverHideAShownWindow) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  RunEventsFor(50);
  QWidget* widget = WindowWidget(h);
  ASSERT_NE(widget, nullptr);
  const QWindow* native = widget->windowHandle();
  HideCounter counter;
  widget->installEventFilter(&counter);
  auto style = [h](DWORD off, DWORD on) {
    const DWORD s = DWORD(GetWindowLongA(h, GWL_STYLE));
    SetWindowLongA(h, GWL_STYLE, LONG_PTR((s & ~off) | on));
  };
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"system menu off", [&] { style(WS_SYSMENU, 0); }},
      {"minimise box off", [&] { style(WS_MINIMIZEBOX, 0); }},
      {"system menu on", [&] { style(0, WS_SYSMENU); }},
      {"minimise box on", [&] { style(0, WS_MINIMIZEBOX); }},
      {"tool window", [&] { SetWindowLongA(h, GWL_EXSTYLE, WS_EX_TOOLWINDOW); }},
      {"plain window", [&] { SetWindowLongA(h, GWL_EXSTYLE, 0); }},
      {"disabled", [&] { EnableWindow(h, FALSE); }},
      {"enabled", [&] { EnableWindow(h, TRUE); }},
      {"raised", [&] { SetWindowPos(h, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }},
      {"shown again", [&] { ShowWindow(h, SW_SHOW); }},
  };
  for (const auto& [what, step] : steps) {
    SCOPED_TRACE(what);
    step();
    RunEventsFor(20);
    EXPECT_EQ(counter.hides, 0);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->windowHandle(), native);
  }
  // what the styles say is what the window offers
  EXPECT_TRUE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
  style(WS_MINIMIZEBOX, 0);
  EXPECT_FALSE(widget->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(native->flags() & Qt::WindowMinimizeButtonHint);
  widget->removeEventFilter(&counter);
}

// A window with an owner stands above its owner's top-level window, also when its owner is a
// control: the desktop keeps a window above the one it is transient for, and it is told so only for
// the kinds of window it keeps above another (dialogs, tool windows). A window without an owner
// stands on its own. A style change keeps it so.
TEST_F(TopLevelTest, AnOwnedWindowIsTransientForItsOwnersTopLevelWindow) {
  HWND owner = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND control = CreateWindowExA(0, "BUTTON", "B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24, owner, 7);
  HWND byWindow = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, owner, 200);
  HWND byControl = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, control, 260);
  HWND tool = make(WS_POPUP | WS_CAPTION | WS_VISIBLE, owner, 320);
  SetWindowLongA(tool, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  HWND alone = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 380);
  RunEventsFor(50);
  const QWindow* ownerNative = WindowWidget(owner)->windowHandle();
  ASSERT_NE(ownerNative, nullptr);
  auto keptAbove = [](const QWindow* w) { return w->type() == Qt::Dialog || w->type() == Qt::Tool; };
  auto check = [&](HWND h) {
    const QWindow* native = WindowWidget(h)->windowHandle();
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->transientParent(), ownerNative);
    EXPECT_TRUE(keptAbove(native)) << "of the kind " << int(native->type());
  };
  for (HWND h : {byWindow, byControl, tool}) {
    SCOPED_TRACE(h == byWindow ? "owned by the window" : h == byControl ? "owned by a control" : "tool window");
    check(h);
  }
  SetWindowLongA(byWindow, GWL_STYLE, GetWindowLongA(byWindow, GWL_STYLE) & ~LONG_PTR(WS_SYSMENU));
  RunEventsFor(20);
  {
    SCOPED_TRACE("after a style change");
    check(byWindow);
  }
  const QWindow* aloneNative = WindowWidget(alone)->windowHandle();
  EXPECT_EQ(aloneNative->transientParent(), nullptr);
  EXPECT_EQ(aloneNative->type(), Qt::Window);
}

// The outer rectangle the program gives a window is the one it reads back, before the window
// shows and after the desktop has framed it; the client area is what the frame leaves.
TEST_F(TopLevelTest, TheOuterRectangleComesBackAsItWasSet) {
  HWND h = make(WS_OVERLAPPEDWINDOW);
  MoveWindow(h, 60, 70, 420, 310, FALSE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{60, 70, 480, 380}));
  ShowWindow(h, SW_SHOW);
  RunEventsFor(50);
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{60, 70, 480, 380}));
  const QMargins frame = WindowWidget(h)->windowHandle()->frameMargins();
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 420 - frame.left() - frame.right());
  EXPECT_EQ(client.bottom, 310 - frame.top() - frame.bottom());
  // moved only, and moved and sized, while shown
  SetWindowPos(h, nullptr, 90, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  RunEventsFor(20);
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{90, 100, 510, 410}));
  MoveWindow(h, 30, 35, 500, 333, TRUE);
  RunEventsFor(20);
  GetWindowRect(h, &r);
  EXPECT_EQ(r, (RECT{30, 35, 530, 368}));
}

// A click on a window that a modal window blocks brings the modal window up with the keyboard,
// as the platform activates a disabled owner's modal window in its place.
TEST_F(TopLevelTest, ActivatingADisabledOwnerActivatesItsModalWindow) {
  HWND owner = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND modal = make(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, owner, 200);
  EnableWindow(owner, FALSE);
  UserActivateWindow(modal);
  ASSERT_TRUE(RunEventsUntil([&] { return GetActiveWindow() == modal; }, 5000));
  UserActivateWindow(owner);
  RunEventsFor(50);
  EXPECT_TRUE(RunEventsUntil([&] { return GetActiveWindow() == modal; }, 5000));
  EXPECT_EQ(count(owner, WM_ACTIVATE), 0) << "the blocked owner was told it is active";
}

// A click into an inactive window activates the window before the click reaches the control, so
// the control keeps the focus the click gives it.
TEST_F(TopLevelTest, AClickIntoAnInactiveWindowActivatesItFirst) {
  HWND other = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 400);
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND button = recordedButton(h);
  UserActivateWindow(other);
  ASSERT_TRUE(RunEventsUntil([&] { return GetActiveWindow() == other; }, 5000));
  log.clear();
  UserClick(button, 5, 5);
  ASSERT_GE(count(h, WM_ACTIVATE), 1);
  ASSERT_GE(count(button, WM_LBUTTONDOWN), 1);
  auto first = [&](HWND w, UINT msg) {
    for (std::size_t i = 0; i < log.size(); ++i)
      if (log[i].first == w && log[i].second == msg) return i;
    return log.size();
  };
  EXPECT_LT(first(h, WM_ACTIVATE), first(button, WM_LBUTTONDOWN));
  EXPECT_TRUE(RunEventsUntil([&] { return GetFocus() == button; }, 5000));
  RunEventsFor(50);
  EXPECT_EQ(GetFocus(), button);
}

// The focus the program keeps and Qt's agree: a widget of Qt's own (a file dialog's field) that
// takes the keyboard takes it from the program's window, and the program's SetFocus brings it
// back to its control, also when the program still thought the control had it.
TEST_F(TopLevelTest, TheProgramsFocusFollowsQtsFocusAndBringsItBack) {
  HWND h = make(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND button = recordedButton(h);
  UserActivateWindow(h);
  ASSERT_TRUE(RunEventsUntil([&] { return GetActiveWindow() == h; }, 5000));
  SetFocus(button);
  QWidget* buttonWidget = WindowWidget(button);
  ASSERT_TRUE(RunEventsUntil([&] { return QApplication::focusWidget() == buttonWidget; }, 5000));
  QLineEdit foreign;
  foreign.show();
  foreign.activateWindow();
  QApplication::setActiveWindow(&foreign);
  foreign.setFocus();
  ASSERT_TRUE(RunEventsUntil([&] { return QApplication::focusWidget() == &foreign; }, 5000));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_GE(count(button, WM_KILLFOCUS), 1);
  foreign.hide();
  UserActivateWindow(h);
  SetFocus(button);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(RunEventsUntil([&] { return QApplication::focusWidget() == buttonWidget; }, 5000));
}

}  // namespace
