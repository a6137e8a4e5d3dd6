// The keyboard on the program's dialogs and form as a user meets it under a window manager.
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

}  // namespace
