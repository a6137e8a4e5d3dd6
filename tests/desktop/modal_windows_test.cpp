// Modal windows under a window manager: every window with an owner is transient for its owner's
// top-level window, so that a click on the (blocked) owner brings the owner up with its modal
// window still above it; the message service's boxes, which have no owner, stay above the
// program's windows while they show.
#include <algorithm>
#include <functional>

#include "app/shell/globals.h"
#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, ModalWindowsStayAboveTheirOwnersAfterAClickOnTheOwner) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the analysis window stands right of the main window
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(860, 300, 380, 400) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  EXPECT_TRUE(screenshot("main_window.png"));
  chooseFile(101, "BETA2007.gsb");
  runOperation([&] { clickForm(116); });
  if (HasFatalFailure()) return;
  const XWindow analysis = waitWindowNamed(languageText("eng", "DLGANALYSE_STRING", "STRING_001"));
  ASSERT_NE(analysis, 0u);
  // the operation window has no owner: it stands on its own
  EXPECT_EQ(x().transientFor(analysis), 0u);

  // the message service's success box shows from the analysis (for 15 s, so it is checked first):
  // a click on the main window leaves it above
  const XWindow success = waitWindow([&](XWindow w) {
    return x().name(w).rfind(languageText("eng", "DLGMSG_STRING", "STRING_002") + " -- ", 0) == 0;
  });
  ASSERT_NE(success, 0u) << "no success box";
  clickOn(mainWindow());
  EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(mainWindow()); }, 30000)) << "the main window has no keyboard";
  EXPECT_TRUE(x().above(success, mainWindow()));
  EXPECT_TRUE(x().above(success, analysis));
  EXPECT_TRUE(screenshot("message_box_over_main_window.png"));

  auto modalQuestion = [&](XWindow w) {
    const std::vector<std::string> s = x().netState(w);
    return x().name(w) == GCTITEL && std::find(s.begin(), s.end(), "_NET_WM_STATE_MODAL") != s.end();
  };
  struct Case {
    std::string what;
    XWindow owner;
    std::function<void()> open;
    std::function<bool(XWindow)> isIt;
    std::string shot;  // the screenshot taken after the click on the owner
  };
  const std::vector<Case> cases = {
      {"the language dialog", mainWindow(), [&] { openLanguageDialog(); },
       [&](XWindow w) { return x().name(w) == languageText("eng", "DLGSPRACHE_STRING", "STRING_001"); },
       "language_dialog_over_main_window.png"},
      {"a file dialog", mainWindow(), [&] { clickForm(120); },
       [&](XWindow w) { return x().name(w).rfind(GCTITEL + " -- ", 0) == 0; }, "file_dialog_over_main_window.png"},
      {"the form's question whether to reset it", mainWindow(), [&] { clickForm(106); }, modalQuestion,
       "question_over_main_window.png"},
      {"the analysis window's question whether to analyse again", analysis, [&] { clickForm(116); },
       modalQuestion, "question_over_analysis_window.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    const XWindow modal = waitWindow(c.isIt);
    ASSERT_NE(modal, 0u) << "it did not open";
    EXPECT_EQ(x().transientFor(modal), c.owner);
    // a new modal window takes the keyboard; a click before the desktop has moved it there would be
    // overtaken by that move
    EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(modal); }, 30000)) << "it opened without the keyboard";
    if (c.owner != mainWindow()) {
      // the box blocks its owner only: the main window takes a click and the keyboard, and the box
      // stays above its owner
      // (a click that came while openbox was still settling the new window's focus can go
      // unheeded, as a user's can: a second click must then do it; a blocked window takes neither)
      clickOn(mainWindow());
      auto mainHasKeyboard = [&] { return x().hasKeyboard(mainWindow()); };
      if (!x().waitUntil(mainHasKeyboard, 10000)) clickOn(mainWindow());
      EXPECT_TRUE(x().waitUntil(mainHasKeyboard, 30000)) << "the main window is blocked";
      EXPECT_TRUE(x().above(modal, c.owner)) << "it went behind its owner";
    }
    // a click on the blocked owner: the owner passes the activation on, the modal window has the
    // keyboard and stays above it
    clickOn(c.owner);
    EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(modal); }, 30000)) << "the keyboard went to the owner";
    EXPECT_TRUE(x().viewable(modal));
    EXPECT_TRUE(x().above(modal, c.owner)) << "it went behind its owner";
    EXPECT_TRUE(screenshot(c.shot));
    EXPECT_TRUE(x().hasKeyboard(modal)) << "the keyboard left it for " << x().activeWindow();
    // Escape cancels each of them
    x().key("Escape");
    ASSERT_TRUE(waitGone(modal)) << "it did not close; the active window is " << x().activeWindow() << ", the modal window "
                                 << modal << ", its owner " << c.owner;
    EXPECT_TRUE(x().viewable(c.owner));
  }
}

}  // namespace
