// The keyboard on the program's dialogs and form as a user meets it under a window manager.
#include <algorithm>

#include "app/shell/dlg_choose_vo.h"
#include "app/shell/globals.h"
#include "desktop/desktop_fixture.h"
#include "helpers/ini_file.h"

namespace {

using namespace tsmtest;

// Escape cancels a dialog as its Cancel does: the language dialog closes and the language stays.
TEST_F(DesktopTest, EscapeClosesTheLanguageDialog) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  writeSettings();
  startProgram();
  if (HasFatalFailure()) return;
  openLanguageDialog();
  const XWindow dialog = waitWindowNamed(languageText("eng", "DLGSPRACHE_STRING", "STRING_001"));
  ASSERT_NE(dialog, 0u) << "no language dialog";
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(dialog); })) << "the dialog has no focus";
  // a click into the list's empty part gives it the keyboard; a letter chooses the other language,
  // and Escape drops the choice
  clickDialogItem(dialog, "DLGCHOOSE_VO", DLGCHOOSE_VO::LISTID);
  x().type("D");
  x().key("Escape");
  EXPECT_TRUE(waitGone(dialog)) << "Escape left the dialog open";
  quitProgram();
  EXPECT_EQ(GETINISTRING("Config", "Sprache", userFolder() + "tesselmar.ini"), "eng");
}

// After a file choice the keyboard is back on the chooser's own button: Space presses it again,
// and the chooser, its slot now filled, asks whether to replace the file.
TEST_F(DesktopTest, AfterAFileChoiceSpacePressesTheChooserAgain) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  writeSettings();
  startProgram();
  if (HasFatalFailure()) return;
  chooseFile(101, "BETA2007.gsb");
  if (HasFatalFailure()) return;
  x().key("space");
  const XWindow question = waitWindowNamed(GCTITEL);
  ASSERT_NE(question, 0u) << "Space did not press the chooser's button";
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(question); })) << "the question has no focus";
  x().key("Escape");
  EXPECT_TRUE(waitGone(question));
}

// Enter answers a map view's question whether to draw the map again as it goes down; the drawing
// then locks the form, and the keyboard moves from the disabled Start button to a control that
// stays enabled (the round "i" button). The key comes up there, as a person's key comes up a
// moment later, and presses nothing: no About box, and the drawing runs to its end.
TEST_F(DesktopTest, EnterOnAMapViewsQuestionAnswersItAndPressesNothingBehindIt) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  // the grid map stands right of the main window
  writeSettings("\n[Gitter]\nAnsicht=" + positionString(860, 200, 380, 420) + "\n");
  startProgram();
  if (HasFatalFailure()) return;
  chooseFile(120, "BETA2007.gsb");
  runOperation([&] { clickForm(119); });
  if (HasFatalFailure()) return;
  ASSERT_NE(waitWindowNamed(languageText("eng", "CAWGITTER_STRING", "STRING_001")), 0u) << "no grid map";
  const std::string about = languageText("eng", "DLGURHEBER_STRING", "STRING_001");
  auto question = [&](XWindow w) {
    const std::vector<std::string> s = x().netState(w);
    return x().name(w) == GCTITEL && std::find(s.begin(), s.end(), "_NET_WM_STATE_MODAL") != s.end();
  };
  const int locks = lockChanges();
  // the Start button asks again (the grid map's entry of the window menu would close the map)
  clickForm(119);
  const XWindow asked = waitWindow(question);
  ASSERT_NE(asked, 0u) << "no question";
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(asked); }, 30000)) << "the question has no keyboard";
  x().keyDown("Return");
  EXPECT_TRUE(waitGone(asked)) << "Enter did not answer the question";
  // the drawing has begun: the form is locked
  EXPECT_TRUE(x().waitUntil([&] { return lockChanges() > locks; }, 30000)) << "the map is not drawn";
  x().keyUp("Return");
  EXPECT_TRUE(x().waitUntil([&] { return mainUnlocked(); }, 60000)) << "the drawing did not end";
  // whatever the key's release did has reached the screen
  for (int round = 0; round < 2; ++round) ASSERT_TRUE(x().syncWithProgram(mainWindow()));
  x().syncWithWindowManager();
  EXPECT_EQ(x().findWindow(programId(), [&](const std::string& n) { return n == about; }), 0u)
      << "the key's release pressed the \"i\" button";
  EXPECT_EQ(waitWindow(question, 0), 0u) << "the key's release asked again";
  EXPECT_TRUE(screenshot("after_enter_on_the_map_views_question.png"));
}

}  // namespace
