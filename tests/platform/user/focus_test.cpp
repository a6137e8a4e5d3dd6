// Where the keyboard focus goes when the window layer changes the window that holds it: disabling
// it or a parent of it leaves no window with the focus; hiding or destroying it hands the focus to
// its parent. Only the window that loses the focus and the one the rule names hear of it: no
// other control gains the focus on the way, as a toolkit that hands the focus along the tab order
// would give it to the next control.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/user.h"

using namespace user;

namespace {

using FocusLog = std::vector<std::pair<HWND, UINT>>;
FocusLog* focusLog = nullptr;
WNDPROC editProc = nullptr;
WNDPROC buttonProc = nullptr;

void noteFocus(HWND h, UINT msg) {
  if (focusLog != nullptr && (msg == WM_SETFOCUS || msg == WM_KILLFOCUS)) focusLog->push_back({h, msg});
}

LRESULT focusPanelProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  noteFocus(h, msg);
  return DefWindowProcA(h, msg, wp, lp);
}
LRESULT loggingEdit(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  noteFocus(h, msg);
  return CallWindowProcA(editProc, h, msg, wp, lp);
}
LRESULT loggingButton(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  noteFocus(h, msg);
  return CallWindowProcA(buttonProc, h, msg, wp, lp);
}

void registerPanelClass() {
  static bool done = false;
  if (done) return;
  done = true;
  WNDCLASSA c;
  c.lpfnWndProc = focusPanelProc;
  c.lpszClassName = "TsmFocusPanel";
  c.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_TRUE(RegisterClassA(&c));
}

std::string focusName(HWND h, const std::vector<std::pair<HWND, std::string>>& names) {
  for (const auto& [w, n] : names)
    if (w == h) return n;
  return "?";
}

// A main window (or a dialog) with a panel that holds a form of controls in tab order: a button,
// three edits with their focus handlers, another button.
class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerPanelClass();
    main = CreateWindowExA(0, topClass, "main", WS_OVERLAPPEDWINDOW, 20, 20, 400, 300, nullptr, 0);
    panel = CreateWindowExA(0, "TsmFocusPanel", "", WS_CHILD | WS_VISIBLE, 0, 0, 380, 260, main, 1);
    ASSERT_NE(panel, nullptr);
    const DWORD tab = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    start = CreateWindowExA(0, "BUTTON", "Start", tab | BS_PUSHBUTTON, 10, 10, 80, 24, panel, 10);
    for (int i = 0; i < 3; ++i)
      edits[i] = CreateWindowExA(0, "EDIT", "North", tab | WS_BORDER, 10, 40 + 30 * i, 120, 22, panel, 11 + i);
    other = CreateWindowExA(0, "BUTTON", "Other", tab | BS_PUSHBUTTON, 10, 140, 80, 24, panel, 14);
    for (HWND e : edits) {
      ASSERT_NE(e, nullptr);
      editProc = reinterpret_cast<WNDPROC>(SetWindowLongA(e, GWL_WNDPROC, LONG_PTR(&loggingEdit)));
    }
    for (HWND b : {start, other}) {
      ASSERT_NE(b, nullptr);
      buttonProc = reinterpret_cast<WNDPROC>(SetWindowLongA(b, GWL_WNDPROC, LONG_PTR(&loggingButton)));
    }
    names = {{main, "main"}, {panel, "panel"}, {start, "Start"}, {edits[0], "edit 1"},
             {edits[1], "edit 2"}, {edits[2], "edit 3"}, {other, "Other"}};
    ShowWindow(main, SW_SHOW);
    UserActivateWindow(main);
    PumpEvents();
    focusLog = &log;
  }
  void TearDown() override {
    focusLog = nullptr;
    DestroyWindow(main);
    PumpEvents();
  }

  // The controls in tab order: 0 Start, 1 to 3 the edits, 4 Other.
  HWND control(int n) const {
    const HWND all[] = {start, edits[0], edits[1], edits[2], other};
    return all[n];
  }
  // The form made anew, in a main window or in a dialog, with the focus on a control.
  void anewFocusedOn(int n, bool inDialog = false) {
    TearDown();
    topClass = inDialog ? "#32770" : "TsmFocusPanel";
    SetUp();
    focusOn(control(n));
  }
  // The focus is put on a control as a click would put it there; what came of that is forgotten.
  void focusOn(HWND h) {
    SetFocus(h);
    PumpEvents();
    ASSERT_EQ(GetFocus(), h);
    log.clear();
  }
  // What the windows of the form heard, in order.
  std::string heardText() const {
    std::string s;
    for (const auto& [h, msg] : log)
      if (const std::string name = focusName(h, names); name != "?")
        s += name + (msg == WM_SETFOCUS ? " gains, " : " loses, ");
    return s;
  }

  const char* topClass = "TsmFocusPanel";
  HWND main = nullptr, panel = nullptr, start = nullptr, other = nullptr;
  HWND edits[3] = {};
  std::vector<std::pair<HWND, std::string>> names;
  FocusLog log;
};

TEST_F(FocusTest, DisablingTheFocusWindowOrAParentOfItLeavesNoWindowWithTheFocus) {
  struct Case {
    std::string what;
    int focus;                   // which control has the focus: 0 Start, 1..3 the edits
    std::vector<int> disabled;   // what is disabled, in order: -1 the panel, 0..4 the controls
  };
  const Case cases[] = {
      {"the focused button", 0, {0}},
      {"the focused edit", 2, {2}},
      {"the whole form one control after another, the focused button first", 0, {0, 1, 2, 3, 4}},
      {"the whole form one control after another, the focused edit in the middle", 2, {0, 1, 2, 3, 4}},
      {"the panel that holds the focused edit", 1, {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    focusOn(control(c.focus));
    for (int d : c.disabled) EnableWindow(d < 0 ? panel : control(d), FALSE);
    PumpEvents();
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(heardText(), focusName(control(c.focus), names) + " loses, ");
    // enabling again gives nobody the focus
    log.clear();
    for (int d : c.disabled) EnableWindow(d < 0 ? panel : control(d), TRUE);
    PumpEvents();
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(heardText(), "");
    // a click puts the focus on a control again
    UserClick(edits[2], 5, 5);
    PumpEvents();
    EXPECT_EQ(GetFocus(), edits[2]);
  }
}

TEST_F(FocusTest, HidingOrDestroyingTheFocusWindowHandsTheFocusToItsParent) {
  struct Case {
    std::string what;
    int focus;
    bool destroy;
    bool panelGoes;       // the panel goes rather than the control
    bool parentDisabled;  // the parent cannot take the focus: nobody has it afterwards
  };
  const Case cases[] = {
      {"the focused edit hidden", 1, false, false, false},
      {"the focused button hidden", 0, false, false, false},
      {"the panel that holds the focused edit hidden", 2, false, true, false},
      {"the focused edit destroyed", 1, true, false, false},
      {"the panel that holds the focused edit destroyed", 3, true, true, false},
      {"the focused edit hidden, its panel disabled", 1, false, false, true},
      {"the focused edit destroyed, its panel disabled", 2, true, false, true},
      {"the panel that holds the focused edit hidden, the main window disabled", 3, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anewFocusedOn(c.focus);
    const HWND goes = c.panelGoes ? panel : control(c.focus);
    const HWND parent = c.panelGoes ? main : panel;
    if (c.parentDisabled) {
      // the parent is disabled first (the focus leaves), then the program puts the focus on the
      // control inside it again
      EnableWindow(parent, FALSE);
      focusOn(control(c.focus));
    }
    if (c.destroy) DestroyWindow(goes);
    else ShowWindow(goes, SW_HIDE);
    PumpEvents();
    const HWND gains = c.parentDisabled ? nullptr : parent;
    EXPECT_EQ(GetFocus(), gains);
    EXPECT_EQ(heardText(), focusName(control(c.focus), names) + " loses, " +
                               (gains != nullptr ? focusName(gains, names) + " gains, " : std::string()));
  }
}

TEST_F(FocusTest, AWindowActivatedAfterAModalWindowGivesTheFocusBackToTheControlThatHadIt) {
  enum class Meanwhile { Nothing, Disabled, Destroyed };  // what becomes of that control meanwhile
  struct Case {
    std::string what;
    bool dialog;          // the owner is a dialog rather than a main window
    int focus;            // the control that has the focus when the modal window comes
    Meanwhile meanwhile;
    std::string during;   // what the owner's windows hear while the modal window comes
    std::string after;    // and when the owner is active again
  };
  // where the control can no longer take the focus, a main window takes it itself and a dialog
  // gives it to its first control
  const Case cases[] = {
      {"an edit", false, 2, Meanwhile::Nothing, "edit 2 loses, ", "edit 2 gains, "},
      {"a button", false, 0, Meanwhile::Nothing, "Start loses, ", "Start gains, "},
      {"a button disabled meanwhile", false, 0, Meanwhile::Disabled, "Start loses, ", "main gains, "},
      {"an edit of a dialog", true, 2, Meanwhile::Nothing, "edit 2 loses, ", "edit 2 gains, "},
      {"an edit of a dialog destroyed meanwhile", true, 2, Meanwhile::Destroyed, "edit 2 loses, ", "Start gains, "},
      {"a button of a dialog disabled meanwhile", true, 0, Meanwhile::Disabled, "Start loses, ", "edit 1 gains, "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    anewFocusedOn(c.focus, c.dialog);
    // a modal window over the main window: the owner is disabled, the window shown and active
    const HWND modal = CreateWindowExA(0, "TsmFocusPanel", "modal", WS_OVERLAPPEDWINDOW, 60, 60, 200, 100, main, 0);
    const HWND ok =
        CreateWindowExA(0, "BUTTON", "OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, 80, 24, modal, 20);
    ASSERT_NE(ok, nullptr);
    EnableWindow(main, FALSE);
    ShowWindow(modal, SW_SHOW);
    UserActivateWindow(modal);
    SetFocus(ok);
    PumpEvents();
    EXPECT_EQ(heardText(), c.during);
    log.clear();
    if (c.meanwhile == Meanwhile::Disabled) EnableWindow(control(c.focus), FALSE);
    if (c.meanwhile == Meanwhile::Destroyed) DestroyWindow(control(c.focus));
    // it ends: the owner is enabled again, the modal window goes, the desktop activates the owner
    EnableWindow(main, TRUE);
    DestroyWindow(modal);
    UserActivateWindow(main);
    PumpEvents();
    EXPECT_EQ(heardText(), c.after);
  }
}

}  // namespace
