// After a switch to German in the language dialog, the windows the program opens afterwards
// speak German: the file dialog of a chooser bears the German title, and a screenshot of it is
// left for the reader (Qt's own labels in it are checked in-process by the platform's tests).
#include "app/shell/dlg_choose_vo.h"
#include "app/shell/globals.h"
#include "desktop/desktop_fixture.h"

namespace {

using namespace tsmtest;

TEST_F(DesktopTest, AfterASwitchToGermanTheFileDialogIsGerman) {
  startDesktop();
  if (IsSkipped() || HasFatalFailure()) return;
  writeSettings();
  startProgram();
  if (HasFatalFailure()) return;
  const std::string dialogName = languageText("eng", "DLGSPRACHE_STRING", "STRING_001");
  openLanguageDialog();
  const XWindow dialog = waitWindowNamed(dialogName);
  ASSERT_NE(dialog, 0u) << "no language dialog";
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(dialog); })) << "the dialog has no focus";
  clickDialogItem(dialog, "DLGCHOOSE_VO", DLGCHOOSE_VO::LISTID);
  x().type("D");
  clickDialogItem(dialog, "DLGCHOOSE_VO", 102);
  ASSERT_TRUE(waitGone(dialog)) << "the language dialog stayed";
  EXPECT_TRUE(screenshot("german_main_window.png"));

  clickForm(101);
  const std::string germanTitle = GCTITEL + " -- " + languageText("ger", "DTACALCTOOLS_STRING", "STRING_002");
  const XWindow files = waitWindowNamed(germanTitle);
  ASSERT_NE(files, 0u) << "no file dialog with the German title \"" << germanTitle << "\"";
  EXPECT_EQ(x().transientFor(files), mainWindow());
  ASSERT_TRUE(x().waitUntil([&] { return x().hasKeyboard(files); })) << "the file dialog has no focus";
  EXPECT_TRUE(screenshot("german_file_dialog.png"));
  x().key("Escape");
  EXPECT_TRUE(waitGone(files)) << "Escape did not close the file dialog";
}

}  // namespace
