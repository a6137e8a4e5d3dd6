// Modal windows under a window manager: every window with an owner is transient for its owner's
// top-level window, so that a click on the (blocked) owner brings the owner up with its modal
// window still above it; a question box blocks every window of the program, and a click on any of
// them (the main window while an operation window asks) brings the question up; the message
// service's boxes, which have no owner, stay above the program's windows while they show; a window
// run again stays above the main window after the question whether to run it again.
#include <algorithm>
#include <filesystem>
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
  const XWindow analysis = analyseSample();
  if (HasFatalFailure()) return;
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

  auto modalQuestion = [&](XWindow w) { return isQuestion(w); };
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

// The question whether to run an operation again blocks every window of the program: a click on
// the main window behind it (which takes no click while the question is open) brings the question
// up again with the keyboard, above the main window, for each operation window.
TEST_F(DesktopTest, AClickOnTheMainWindowBringsUpEachOperationWindowsQuestion) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  const std::string out = folder().file("out");
  std::filesystem::create_directories(out);
  const std::string samples = std::string(TSM_BIN_DIR) + "/UserData/";
  std::filesystem::copy_file(samples + "BETA2007.gsb", out + "/target.gsb");
  std::filesystem::copy_file(samples + "ntf_r93.gsb", out + "/source.gsb");
  // the operation windows overlap the lower right corner of the main window, away from its menu
  // bar and the form's controls the test uses, so their questions stand partly over the main
  // window and the click reaches the main window's menu bar
  std::string placed = "Ansicht=" + positionString(10, 60, 820, 760) + "\n";
  for (const char* section : {"Analyse", "AsciiConv", "BinaryConv", "Extraction", "Export", "Import"})
    placed += std::string("\n[") + section + "]\nAnsicht=" + positionString(640, 40, 400, 300) + "\n";
  writeSettings(placed);
  startProgram();
  if (HasFatalFailure()) return;
  // a bound of the extraction typed into its field
  auto bound = [&](int id, const std::string& value) {
    clickForm(id);
    x().key("a", {"ctrl"});
    x().type(value);
  };
  struct Case {
    std::string what;
    std::string section;            // of the window's texts
    std::function<void()> prepare;  // fills the slots
    int start;
  };
  const std::vector<Case> cases = {
      {"analysis", "DLGANALYSE", [&] { chooseFile(101, "BETA2007.gsb"); }, 116},
      {"ASCII to binary", "DLGASCII", [&] { chooseFile(125, "BETA2007.gsa"); chooseFile(127, ""); }, 129},
      {"binary to ASCII", "DLGBINARY", [&] { chooseFile(132, "BETA2007.gsb"); chooseFile(131, ""); }, 130},
      {"extraction", "DLGEXTRACT",
       [&] {
         chooseFile(138, "BETA2007.gsb");
         chooseFile(139, "");
         bound(143, "8");
         bound(144, "10");
         bound(145, "52");
         bound(146, "50");
       },
       140},
      {"export", "DLGEXPORT", [&] { chooseFile(155, "BETA2007.gsb"); chooseFile(156, out + "/sub.gsb"); }, 159},
      {"import", "DLGIMPORT", [&] { chooseFile(163, out + "/target.gsb"); chooseFile(164, out + "/source.gsb"); }, 167},
  };
  auto question = [&](XWindow w) { return isQuestion(w); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.prepare();
    if (HasFatalFailure()) return;
    // the first run asks nothing; it leaves the operation window open
    runOperation([&] { clickForm(c.start); });
    if (HasFatalFailure()) return;
    const XWindow window = waitWindowNamed(languageText("eng", c.section + "_STRING", "STRING_001"));
    ASSERT_NE(window, 0u) << "no operation window";
    clickForm(c.start);
    const XWindow asked = waitWindow(question);
    ASSERT_NE(asked, 0u) << "no question";
    EXPECT_EQ(x().transientFor(asked), window);
    // a click before the desktop has given the new question the keyboard would be overtaken by
    // that move
    ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(asked); }, 30000)) << "the question has no keyboard";
    clickOn(mainWindow());
    x().syncWithWindowManager();
    EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(asked) && x().above(asked, mainWindow()); }, 30000))
        << "the question stayed behind the main window; the active window is " << x().activeWindow();
    EXPECT_TRUE(x().above(asked, window)) << "it went behind its owner";
    EXPECT_TRUE(x().viewable(asked));
    EXPECT_TRUE(screenshot("question_of_" + c.section + "_over_main_window.png"));
    x().key("Escape");
    ASSERT_TRUE(waitGone(asked)) << "Escape did not close the question";
    EXPECT_TRUE(x().waitUntil([&] { return mainUnlocked(); }));
    // the keyboard goes back to the question's owner; a click on the form before the desktop has
    // moved it there would be overtaken by that move
    EXPECT_TRUE(x().waitUntil([&] { return x().hasKeyboard(window); }, 30000)) << "the owner did not get the keyboard back";
  }
}

// The user answers the question whether to run the analysis again with Escape and clicks a file
// chooser of the form right after; the program, held meanwhile as a busy machine holds it, reads
// the key and the click at once. The click comes after the answer: it reaches the form once the
// analysis has taken the answer, and its file dialog opens.
TEST_F(DesktopTest, AClickRightAfterAQuestionsAnswerReachesTheForm) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the analysis window, and the question over it, away from the form's ASCII chooser
  writeSettings("\n[Analyse]\nAnsicht=" + positionString(640, 40, 400, 300) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  chooseFile(101, "BETA2007.gsb");
  if (HasFatalFailure()) return;
  runOperation([&] { clickForm(116); });
  if (HasFatalFailure()) return;
  clickForm(116);
  const XWindow asked = waitWindow([&](XWindow w) { return isQuestion(w); });
  ASSERT_NE(asked, 0u) << "no question";
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(asked); })) << "the question has no keyboard";
  pauseProgram(true);
  x().key("Escape");
  clickForm(125);
  const bool answered = x().syncWithWindowManager();
  pauseProgram(false);
  ASSERT_TRUE(answered) << "the window manager does not answer";
  const XWindow dialog = waitWindow([&](XWindow w) { return x().name(w).rfind(GCTITEL + " -- ", 0) == 0; });
  ASSERT_NE(dialog, 0u) << "the click after the answer was lost; the program shows " << programWindows();
  EXPECT_FALSE(x().viewable(asked));
  x().key("Escape");
  EXPECT_TRUE(waitGone(dialog)) << "the file dialog did not close";
}

// The Start button of a window that shows already brings it to the top before the run; the
// question whether to run again and its answer leave it there: after the run the window stands
// above the main window, the result in it.
TEST_F(DesktopTest, AWindowRunAgainStaysAboveTheMainWindow) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the windows stand over the right half of the main window, one above the other, clear of its
  // menu bar and of the form's left column, where the test clicks
  writeSettings("\n[Gitter]\nAnsicht=" + positionString(600, 34, 400, 300) + "\n" +
                "\n[Analyse]\nAnsicht=" + positionString(600, 364, 400, 300) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  struct Case {
    std::string what;
    int chooser;
    std::string file;
    int start;
    std::string caption;  // section of the window's texts
    std::string shot;
  };
  const std::vector<Case> cases = {
      {"the sub-grid map", 120, "ntf_r93.gsb", 119, "CAWGITTER", "sub_grid_map_drawn_again.png"},
      {"the analysis", 101, "BETA2007.gsb", 116, "DLGANALYSE", "analysis_run_again.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    chooseFile(c.chooser, c.file);
    runOperation([&] { clickForm(c.start); });
    if (HasFatalFailure()) return;
    const XWindow window = waitWindowNamed(languageText("eng", c.caption + "_STRING", "STRING_001"));
    ASSERT_NE(window, 0u) << "no window came up";
    // the main window comes over it
    clickOn(mainWindow());
    ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(mainWindow()) && x().above(mainWindow(), window); }))
        << "the main window did not come over the window";
    // the same file again: the question is answered Yes, and the run ends
    runOperation([&] { clickForm(c.start); });
    if (HasFatalFailure()) return;
    ASSERT_TRUE(x().syncWithWindowManager());
    ASSERT_TRUE(x().syncWithProgram(mainWindow()));
    EXPECT_TRUE(x().above(window, mainWindow())) << "the window stayed behind the main window";
    EXPECT_TRUE(screenshot(c.shot));
  }
  // the map shows its sub-grid, outlined in dark red, on the screen
  const XWindow map = waitWindowNamed(languageText("eng", "CAWGITTER_STRING", "STRING_001"));
  ASSERT_NE(map, 0u);
  const std::vector<uint32_t> shown = x().pixels(x().clientRect(map));
  EXPECT_GT(std::count(shown.begin(), shown.end(), 0xA00000u), 100) << "no map on the screen";
}

}  // namespace
