// The open and save file dialog driven as a user drives it: typing, Return, Escape, a choice of
// several files; the flag words, the refusals and the question before replacing.
#include "helpers/dlg_open_save.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "support/temp_dir.h"

using namespace comdlg;

namespace {

// Every test gets four fresh files. The upper-case BETA2007.GSB checks that filters ignore case,
// and notes.txt is the file a *.gsb filter must hide.
class FileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    user::EnsureWidgetApplication();
    for (const char* name : {"BETA2007.GSB", "a.gsb", "b.gsb", "notes.txt"}) std::ofstream(dir.file(name)) << "x";
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    SETBOXOBSERVER({});
  }
  // Runs the dialog with the user's actions; the boxes it shows are answered by `answers` in turn.
  bool run(OPENSAVEDIALOG& d, std::function<void(DIALOGUSER&)> act, std::vector<int> answers = {}) {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, std::move(act));
    // answers is captured by value because the observer stays installed after run returns, until
    // TearDown clears it.
    SETBOXOBSERVER([this, answers](const TEXTBOX& box) {
      boxes.push_back(box.TEXT());
      boxTypes.push_back(box.TYPE());
      const std::size_t n = boxes.size() - 1;
      return n < answers.size() ? answers[n] : BOXREPLYOK;
    });
    return d.SHOW();
  }
  std::string path(const char* name) { return dir.file(name); }
  // Waits until the folder's list shows something (the list fills in the background).
  static std::vector<std::string> listed(DIALOGUSER& u) {
    user::RunEventsUntil([&] { return !u.LISTED().empty(); }, 5000);
    user::RunEventsFor(50);
    return u.LISTED();
  }

  tsmtest::TempDir dir;
  std::vector<std::string> boxes;
  std::vector<uint32_t> boxTypes;
};

// An open dialog and a NIL mode give the same flag word. The save word is exactly the four flags
// named on the next line.
TEST_F(FileDialog, FlagWordsAfterInit) {
  EXPECT_EQ(OPENSAVEDIALOG(nullptr, "", true).FLAGS(), 0x881800u);
  EXPECT_EQ(OPENSAVEDIALOG(nullptr, "", NIL).FLAGS(), 0x881800u);
  EXPECT_EQ(OPENSAVEDIALOG(nullptr, "", false).FLAGS(), 0x880804u);
  EXPECT_EQ(OPENSAVEDIALOG(nullptr, "", false).FLAGS(),
            OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_ENABLESIZING | OFN_HIDEREADONLY);
}

// WITHHELP counts HELP calls. With OFN_SHOWHELP the last button is Help: pressing it calls HELP
// once and the dialog stays open. Without the flag there are only two buttons and HELP is never
// called. Escape ends both passes, so run returns false.
TEST_F(FileDialog, TheHelpButtonReachesTheDialogsHelpAndLeavesItOpen) {
  struct WITHHELP : OPENSAVEDIALOG {
    using OPENSAVEDIALOG::OPENSAVEDIALOG;
    void HELP() override { ++asked; }
    int asked = 0;
  };
  for (bool showHelp : {true, false}) {
    WITHHELP d(nullptr, path("a.gsb"), true);
    d.SETSTYLE(OFN_SHOWHELP, showHelp);
    std::vector<std::string> buttons;
    bool openAfterHelp = false;
    EXPECT_FALSE(run(d, [&](DIALOGUSER& u) {
      buttons = u.BUTTONS();
      if (showHelp) {
        // An empty button list makes PRESS receive "" and the expectation fail, rather than
        // indexing an empty vector.
        const std::string help = buttons.empty() ? "" : buttons.back();
        EXPECT_TRUE(u.PRESS(help));
        user::RunEventsFor(20);
        openAfterHelp = u.ISOPEN();
      }
      u.KEY(user::VK_ESCAPE);
    }));
    EXPECT_EQ(d.asked, showHelp ? 1 : 0);
    EXPECT_EQ(openAfterHelp, showHelp) << "help leaves the dialog open";
    EXPECT_EQ(buttons.size(), showHelp ? 3u : 2u) << "a Help button only with OFN_SHOWHELP";
  }
}

TEST_F(FileDialog, EscapeCancelsWithNothingChosen) {
  for (bool open : {true, false}) {
    OPENSAVEDIALOG d(nullptr, path("a.gsb"), open);
    EXPECT_FALSE(run(d, [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); })) << open;
    EXPECT_TRUE(d.FILENAME.isString() && d.FILENAME.asString().empty()) << open;
  }
}

// A name typed relative to the initial directory comes back as its full path, and the hook flag is
// set after the dialog has run.
TEST_F(FileDialog, TypingANameAndReturnOpensItWithItsFullPath) {
  OPENSAVEDIALOG d(nullptr, "", true);
  d.INITIALDIRECTORY(dir.path().string());
  d.CAPTION("Tesselmar -- Open");
  std::string typed;
  EXPECT_TRUE(run(d, [&](DIALOGUSER& u) {
    EXPECT_EQ(u.CAPTION(), "Tesselmar -- Open");
    u.TYPE("a.gsb");
    typed = u.FOCUSTEXT();
    u.KEY(user::VK_RETURN);
  }));
  EXPECT_EQ(typed, "a.gsb");
  EXPECT_EQ(d.FILENAME.asString(), path("a.gsb"));
  EXPECT_TRUE(d.FLAGS() & OFN_ENABLEHOOK);
}

// The first Return names the missing file in a "File not found" box and leaves the dialog open;
// the chosen b.gsb then succeeds. There is exactly one box.
TEST_F(FileDialog, AnOpenDialogRefusesAMissingFileAndStaysOpen) {
  OPENSAVEDIALOG d(nullptr, "", true);
  d.INITIALDIRECTORY(dir.path().string());
  bool stillOpen = false;
  EXPECT_TRUE(run(d, [&](DIALOGUSER& u) {
    u.TYPE("missing.gsb");
    u.KEY(user::VK_RETURN);
    stillOpen = u.ISOPEN();
    u.CHOOSE(path("b.gsb"));
    u.KEY(user::VK_RETURN);
  }));
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("missing.gsb"), std::string::npos);
  EXPECT_NE(boxes[0].find("File not found"), std::string::npos);
  EXPECT_EQ(d.FILENAME.asString(), path("b.gsb"));
}

// The save field proposes only the name new.gsb, not its folder. Choosing the existing a.gsb asks
// a Yes/No question each time Return is pressed: No keeps the dialog open, and Yes accepts the
// file.
TEST_F(FileDialog, ASaveDialogAsksBeforeReplacingAndNoKeepsItOpen) {
  OPENSAVEDIALOG d(nullptr, path("new.gsb"), false);
  d.SETSTYLE(OFN_OVERWRITEPROMPT, true);
  std::string proposed;
  bool openAfterNo = false;
  EXPECT_TRUE(run(
      d,
      [&](DIALOGUSER& u) {
        proposed = u.FOCUSTEXT();
        u.CHOOSE(path("a.gsb"));
        u.KEY(user::VK_RETURN);  // No
        openAfterNo = u.ISOPEN();
        u.KEY(user::VK_RETURN);  // Yes
      },
      {BOXREPLYNO, BOXREPLYYES}));
  EXPECT_EQ(proposed, "new.gsb");
  EXPECT_TRUE(openAfterNo);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_NE(boxes[0].find("already exists"), std::string::npos);
  EXPECT_EQ(boxTypes[0] & 0x0F, BOXYESNO);
  EXPECT_EQ(d.FILENAME.asString(), path("a.gsb"));
  // a new name is not asked about
  OPENSAVEDIALOG fresh(nullptr, path("new.gsb"), false);
  fresh.SETSTYLE(OFN_OVERWRITEPROMPT, true);
  // boxes belongs to the fixture and still holds the first dialog's two texts, so it is emptied
  // before the second run.
  boxes.clear();
  EXPECT_TRUE(run(fresh, [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); }));
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(fresh.FILENAME.asString(), path("new.gsb"));
}

// With multiselect, two files come back as an ARRAY, indexed from 1, in the order they were
// chosen. A single file comes back as a plain string.
TEST_F(FileDialog, SeveralFilesComeBackAsAListOneAsAString) {
  OPENSAVEDIALOG d(nullptr, "", true);
  d.SETSTYLE(OFN_ALLOWMULTISELECT, true);
  d.INITIALDIRECTORY(dir.path().string());
  EXPECT_TRUE(run(d, [&](DIALOGUSER& u) {
    u.CHOOSE(ARRAY{path("b.gsb"), path("a.gsb")});
    u.KEY(user::VK_RETURN);
  }));
  ASSERT_TRUE(d.FILENAME.isArray());
  const ARRAY files = d.FILENAME.asArray();
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[1].asString(), path("b.gsb"));
  EXPECT_EQ(files[2].asString(), path("a.gsb"));

  OPENSAVEDIALOG one(nullptr, "", true);
  one.SETSTYLE(OFN_ALLOWMULTISELECT, true);
  EXPECT_TRUE(run(one, [&](DIALOGUSER& u) {
    u.CHOOSE(path("a.gsb"));
    u.KEY(user::VK_RETURN);
  }));
  EXPECT_TRUE(one.FILENAME.isString());
  EXPECT_EQ(one.FILENAME.asString(), path("a.gsb"));
}

// Filter index 1 selects "*.gsb". Although three levels of the initial folder are missing, the
// list shows the temp folder's three grid files, BETA2007.GSB included, and not notes.txt. The
// list is sorted before comparing because its order is not fixed.
TEST_F(FileDialog, FiltersIgnoreCaseAndAMissingFolderOpensItsParent) {
  OPENSAVEDIALOG d(nullptr, "", true);
  d.INITIALDIRECTORY((dir.path() / "no" / "such" / "folder").string());
  d.SETFILTER(ARRAY{"*.gsb", "*.*"}, ARRAY{"NTv2 binary", "All files"}, 1);
  std::vector<std::string> seen;
  run(d, [&](DIALOGUSER& u) {
    seen = listed(u);
    EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/file_dialog_open.png"));
    u.KEY(user::VK_ESCAPE);
  });
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"BETA2007.GSB", "a.gsb", "b.gsb"}));
}

// A save name of ".", or one holding * or ?, leaves the name field empty. The field starts as
// "unset" so that a script that never ran would also fail.
TEST_F(FileDialog, ANameWithWildcardsOrADotProposesNothing) {
  for (const char* name : {".", "*.gsb", "grid?.gsb"}) {
    OPENSAVEDIALOG d(nullptr, path(name), false);
    std::string field = "unset";
    run(d, [&](DIALOGUSER& u) {
      field = u.FOCUSTEXT();
      u.KEY(user::VK_ESCAPE);
    });
    EXPECT_EQ(field, "") << name;
  }
}

}  // namespace
