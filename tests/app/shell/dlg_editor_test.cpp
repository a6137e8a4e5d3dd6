// The tool-settings dialog: the text viewer written to the INI file at once, the protocol folder
// handed to the program; each entry applied on its own, the dialog open while either is refused;
// the two choosers, which only fill the entries.
#include "app/shell/dlg_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "dialog_fixture.h"
#include "helpers/ini_file.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/late_bind.h"
#include "platform/help/help_display.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

namespace {

// Each test gets a fresh main window, and both chooser observers are cleared before and after it,
// so no simulated chooser user from one test answers a chooser in the next.
class DlgEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
  }
  // GCPFADUSER is used as it stands and file names are appended to it directly, so every path
  // built here relies on it ending with a separator.
  std::string userFolder() const { return GCPFADUSER; }
  std::string ini() const { return GCPFADUSER + "tesselmar.ini"; }

  // Built with the fixture before SetUp runs and destroyed after TearDown, so the main window
  // exists for the whole test and its observer resets.
  tsmtest::ShellWindow main;
};

TEST_F(DlgEditorTest, EachEntryIsAppliedOnItsOwnAndTheDialogStaysOpenWhileOneIsRefused) {
  const std::string folder = userFolder() + "Protokoll";
  std::filesystem::create_directories(folder);
  const std::string viewer = userFolder() + "Viewer";
  // The viewer is a real shell script made executable, so a check on the viewer's path accepts it.
  tsmtest::writeFile(viewer, "#!/bin/sh\n");
  ::chmod(viewer.c_str(), 0755);
  // The expected messages come from the dialog's own text table, read from an ownerless probe in
  // the current language; the test expects entry 6 for a refused viewer and entry 7 for a refused
  // folder.
  const TEXTTABLE texts = [] {
    DLGEDITOR probe(nullptr);
    return probe._ATEXTE;
  }();
  struct VIEWER {
    std::string entry;
    bool valid;
    std::string stored;
  };
  // Each row gives the typed entry, whether it is accepted, and what the INI file holds
  // afterwards; a refused entry leaves the "old viewer" written before each run, and surrounding
  // spaces are trimmed.
  const VIEWER viewers[] = {
      {"", true, ""},
      {"  " + viewer + "  ", true, viewer},
      {"sh", true, "sh"},  // a bare name found on PATH
      {userFolder() + "Missing/Viewer", false, "old viewer"},
      {"no-such-program-of-tesselmar", false, "old viewer"},
  };
  struct FOLDER {
    std::string entry;
    bool valid;
    std::string stored;
  };
  // An accepted folder is stored with one trailing slash; an empty entry becomes the user data
  // folder, and a refused one leaves "/old/".
  const FOLDER folders[] = {
      {folder, true, folder + "/"},
      {" " + folder + "/ ", true, folder + "/"},
      {"", true, userFolder() + "UserData/"},  // no folder is the data folder, at once
      {userFolder() + "Missing", false, "/old/"},
  };
  // Every viewer row meets every folder row, 5 times 4 combinations, so each entry's outcome is
  // checked independently of the other's.
  for (const VIEWER& v : viewers)
    for (const FOLDER& f : folders) {
      const std::string what = "viewer '" + v.entry + "', folder '" + f.entry + "'";
      // Each combination starts from the same state: the stored viewer, the protocol folder and a
      // cleared error status; before keeps the error text so a fully accepted run can show it
      // unchanged.
      WRITEINISTRING("Config", "TextEditor", "old viewer", ini());
      GCPFADPROTO = "/old/";
      GOMSG->STATUSFEHLER(false);
      const std::string before = GOMSG->GETFEHLER();
      bool open = false;
      std::string shownFolder;
      // Apply either closes the dialog or leaves it visible; a visible dialog means a refusal, and
      // cancelling it then lets PROEDITOREINSTELLEN return.
      tsmtest::WHENSHOWN<DLGEDITOR> person([&](DLGEDITOR& dlg) {
        EXPECT_EQ(dlg.VIEWERFELD()->TEXTVALUE(), "old viewer") << what;
        EXPECT_EQ(dlg.ORDNERFELD()->TEXTVALUE(), "/old/") << what;
        dlg.VIEWERFELD()->SETTEXTVALUE(v.entry);
        dlg.ORDNERFELD()->SETTEXTVALUE(f.entry);
        SEND(&dlg, "EDITWEITER");
        open = dlg.ISVISIBLE();
        shownFolder = dlg.ORDNERFELD()->TEXTVALUE();
        if (open) SEND(&dlg, "EDITABBRECHEN");
      });
      // PROEDITOREINSTELLEN returns only after the dialog closes, so every value the action
      // recorded is ready here.
      main.shell->PROEDITOREINSTELLEN();
      ASSERT_TRUE(person.ran()) << what;
      EXPECT_EQ(GETINISTRING("Config", "TextEditor", ini()), v.stored) << what;
      EXPECT_EQ(GCPFADPROTO, f.stored) << what;
      // With viewer "sh" and the missing folder, the dialog stays open, the INI file holds "sh"
      // and GCPFADPROTO stays "/old/": each entry is applied on its own.
      EXPECT_EQ(open, !(v.valid && f.valid)) << what;
      if (f.entry.empty()) {
        EXPECT_EQ(shownFolder, userFolder() + "UserData/") << what;
      }
      // the folder's message comes last and so stands in the one error box
      const std::string last = !f.valid ? texts[7] : !v.valid ? texts[6] : before;
      EXPECT_EQ(GOMSG->GETFEHLER(), last) << what;
      EXPECT_EQ(GOMSG->STATUSFEHLER(), !(v.valid && f.valid)) << what;
    }
}

TEST_F(DlgEditorTest, AViewerThatCannotBeStoredIsReportedAndTheDialogStaysOpen) {
  // the settings file cannot be written: a folder stands in its place
  std::filesystem::remove(ini());
  // A directory at the INI file's path makes writing the viewer fail while both entries are
  // accepted.
  std::filesystem::create_directories(ini());
  bool open = false;
  std::string message;
  tsmtest::WHENSHOWN<DLGEDITOR> person([&](DLGEDITOR& dlg) {
    dlg.VIEWERFELD()->SETTEXTVALUE("sh");
    dlg.ORDNERFELD()->SETTEXTVALUE("");
    SEND(&dlg, "EDITWEITER");
    open = dlg.ISVISIBLE();
    // The text is read inside the action, where the dialog still exists, and compared with the
    // error box after it closes.
    message = dlg._ATEXTE[8];
  });
  main.shell->PROEDITOREINSTELLEN();
  ASSERT_TRUE(person.ran());
  EXPECT_TRUE(open);
  EXPECT_EQ(GOMSG->GETFEHLER(), message);
  EXPECT_NE(message, "-");
  // The directory at the INI path is empty, so std::filesystem::remove deletes it.
  std::filesystem::remove(ini());
}

TEST_F(DlgEditorTest, TheChoosersFillTheEntriesWithTheChoiceItsCaseKeptOrLeaveThem) {
  const std::string tools = userFolder() + "Tools";
  // The folder holds a subfolder, an executable and a plain text file, so the file chooser has a
  // mix of entries to list.
  std::filesystem::create_directories(tools + "/Abc");
  tsmtest::writeFile(tools + "/MyViewer", "#!/bin/sh\n");
  ::chmod((tools + "/MyViewer").c_str(), 0755);
  tsmtest::writeFile(tools + "/notes.txt", "not a program\n");
  std::string fileCaption, folderCaption;
  std::vector<std::string> listed;
  struct RESULT {
    std::string viewer, folder;
  } chosen, cancelled;
  tsmtest::WHENSHOWN<DLGEDITOR> first([&](DLGEDITOR& dlg) {
    dlg.VIEWERFELD()->SETTEXTVALUE(tools + "/Old");
    dlg.ORDNERFELD()->SETTEXTVALUE(tools + "/");
    // The file observer waits up to 5000 ms for the chooser's listing to fill before recording it,
    // then picks MyViewer and confirms.
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [&](DIALOGUSER& u) {
      fileCaption = u.CAPTION();
      user::RunEventsUntil([&] { return !u.LISTED().empty(); }, 5000);
      listed = u.LISTED();
      u.CHOOSE(tools + "/MyViewer");
      u.KEY(user::VK_RETURN);
    });
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [&](DIALOGUSER& u) {
      folderCaption = u.CAPTION();
      u.CHOOSE(tools + "/Abc");
      u.KEY(user::VK_RETURN);
    });
    SEND(&dlg, "BUTSUCHTEXTED");
    SEND(&dlg, "BUTSUCHPROTOPATH");
    chosen = {dlg.VIEWERFELD()->TEXTVALUE(), dlg.ORDNERFELD()->TEXTVALUE()};
    // In a second round both choosers are cancelled; the entries must keep the first round's
    // choices.
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); });
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); });
    SEND(&dlg, "BUTSUCHTEXTED");
    SEND(&dlg, "BUTSUCHPROTOPATH");
    cancelled = {dlg.VIEWERFELD()->TEXTVALUE(), dlg.ORDNERFELD()->TEXTVALUE()};
    SEND(&dlg, "EDITABBRECHEN");
  });
  main.shell->PROEDITOREINSTELLEN();
  ASSERT_TRUE(first.ran());
  EXPECT_EQ(fileCaption, "Tesselmar -- Choose the program that shows text files");
  EXPECT_EQ(folderCaption, "Tesselmar -- Choose the folder of the protocol file");
  // the file chooser starts in the entry's folder
  EXPECT_NE(std::find(listed.begin(), listed.end(), "MyViewer"), listed.end());
  EXPECT_EQ(chosen.viewer, tools + "/MyViewer");
  EXPECT_EQ(chosen.folder, tools + "/Abc/");
  EXPECT_EQ(cancelled.viewer, chosen.viewer);
  EXPECT_EQ(cancelled.folder, chosen.folder);
  // nothing is stored before "apply"
  EXPECT_EQ(GETINISTRING("Config", "TextEditor", ini()), "");
}

// GETFOLDER gives an empty string when the chooser is cancelled, and the chosen path with a
// trailing slash otherwise.
TEST_F(DlgEditorTest, TheFolderChooserOfTheMainWindowGivesTheFolderWithItsCaseOrNothing) {
  const std::string abc = userFolder() + "Abc";
  std::filesystem::create_directories(abc);
  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [&](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); });
  EXPECT_EQ(main.shell->GETFOLDER(), "");
  std::string caption;
  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [&](DIALOGUSER& u) {
    caption = u.CAPTION();
    u.CHOOSE(abc);
    u.KEY(user::VK_RETURN);
  });
  EXPECT_EQ(main.shell->GETFOLDER(), abc + "/");
  EXPECT_EQ(caption, "Tesselmar -- " + main.shell->ASPR()[15]);
}

// The help files are copied into the user folder so the help display can open topics in either
// language.
TEST_F(DlgEditorTest, TheFormInBothLanguagesAndItsHelpTopic) {
  for (const char* file : {"tesselmar_e.chm", "tesselmar_d.chm"})
    std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, GCPFADUSER + file);
  struct CASE {
    const char* language;
    const char* caption;
    const char* apply;
  };
  const CASE cases[] = {{"eng", "File tools", "Apply"}, {"ger", "Auswahl von Dateiwerkzeugen", "Übernehmen"}};
  for (const CASE& c : cases) {
    GCSPRACHE = c.language;
    // SPRACHE applies the language set in GCSPRACHE to the main window before the dialog is made.
    main.shell->SPRACHE();
    tsmtest::WHENSHOWN<DLGEDITOR> person([&](DLGEDITOR& dlg) {
      EXPECT_EQ(dlg.CAPTION(), c.caption);
      EXPECT_EQ(user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 103)), c.apply);
      dlg.VIEWERFELD()->SETTEXTVALUE("/usr/bin/kate");
      // Events run for 150 ms so the dialog shows the new entry before the screenshot is taken.
      user::RunEventsFor(150);
      EXPECT_TRUE(user::SaveWindowScreenshot(
          dlg.HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/tool_settings_" + c.language + ".png").c_str()));
      SEND(&dlg, "EDITHILFE");
      const std::string topic = GOSHELL->HELPDISPLAYOBJECT()->TOPIC();
      EXPECT_NE(topic.find("a_editoreinstellung"), std::string::npos) << topic;
      SEND(&dlg, "EDITABBRECHEN");
    });
    main.shell->PROEDITOREINSTELLEN();
    EXPECT_TRUE(person.ran());
  }
  // English is set again so any later test starts in it.
  GCSPRACHE = "eng";
}

}  // namespace
