// Saving through the main window's output commands: protocols as text files and windows as
// pictures in the chosen folder, the closing message by what was really written, a cancelled
// folder dialog, and a target that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../toolform/toolform_fixture.h"
#include "app/operations/operation_windows.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/views/dlg_fen_out.h"
#include "output_commands.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/input.h"
#include "support/command.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) { return tsmtest::readFile(p.string()); }

class OutputSave : public ::testing::Test {
 protected:
  void SetUp() override {
    // the window frees itself once it has closed, as the program's windows do
    analysis = new DLGANALYSE(f.window.shell.get());
    analysis->OERGEBNIS()->SETTEXTVALUE(protocol);
    analysis->SHOW();
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEERFOLG();
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
    if (analysis->HANDLE() != nullptr) analysis->ENDWINDOW();
    user::RunEventsFor(20);
    analysis = nullptr;
  }
  // Runs a command; the person in the dialog checks every row and presses Output; the folder
  // dialog is answered with the folder ("" cancels it).
  void run(const char* command, const std::string& folder, bool bmp = false) {
    tsmtest::RUNOUTPUT(f.window.shell.get(), command, tsmtest::INTOFOLDER(folder), bmp);
  }
  std::string shellText(int n) { return f.window.shell->ASPR()[n]; }

  tsmtest::ToolForm f;
  tsmtest::TempDir dir;
  DLGANALYSE* analysis = nullptr;
  const std::string protocol = "Header\r\n\r\nRecords: 2\r\n  end";
};

TEST_F(OutputSave, AProtocolIsWrittenLineByLineInTheChosenFolderWithItsCaseKept) {
  const fs::path folder = dir.path() / "Out Folder";
  fs::create_directories(folder);
  run("PROSPEICHERG", folder.string());
  // the edit's lines, each followed by CR LF
  EXPECT_EQ(readAll(folder / "tsm_Analyse.txt"), "Header\r\n\r\nRecords: 2\r\n  end\r\n");
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  EXPECT_EQ(GCPFADAUSGABE, folder.string() + "/");
  EXPECT_FALSE(FENOUTLAEUFT());
}

TEST_F(OutputSave, ACancelledFolderDialogWritesAndSaysNothing) {
  const std::string before = GOMSG->GETERFOLG(), error = GOMSG->GETFEHLER(), remembered = GCPFADAUSGABE;
  run("PROSPEICHERG", "");
  EXPECT_EQ(GOMSG->GETERFOLG(), before);
  EXPECT_EQ(GOMSG->GETFEHLER(), error);
  EXPECT_EQ(GCPFADAUSGABE, remembered);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(OutputSave, ATargetThatCannotBeWrittenIsShownAndNeverCountsAsSaved) {
  // a folder under the target's name cannot be replaced by a file, also for root
  const fs::path folder = dir.path() / "Out";
  fs::create_directories(folder / "tsm_Analyse.txt");
  const std::string before = GOMSG->GETERFOLG();
  run("PROSPEICHERG", folder.string());
  EXPECT_TRUE(fs::is_directory(folder / "tsm_Analyse.txt"));
  EXPECT_EQ(GOMSG->GETERFOLG(), before);  // no success box
  EXPECT_EQ(GOMSG->GETFEHLER().rfind((folder / "tsm_Analyse.txt").string() + ":\r\n", 0), 0u) << GOMSG->GETFEHLER();
}

TEST_F(OutputSave, WindowsAreSavedAsPicturesOfTheChosenFormat) {
  struct CASE {
    bool bmp;
    const char* extension;
    const char* format;
  } const cases[] = {{false, ".gif", "GIF"}, {true, ".bmp", "BMP"}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.extension);
    const fs::path folder = dir.path() / (std::string("Pictures") + c.extension);
    fs::create_directories(folder);
    GOMSG->HIDEERFOLG();
    run("PROSPEICHFEN", folder.string(), c.bmp);
    for (const char* name : {"tsm_MainWin", "tsm_Analyse"}) {
      const fs::path file = folder / (std::string(name) + c.extension);
      ASSERT_TRUE(fs::exists(file)) << file;
      int status = -1;
      const std::string format = tsmtest::commandOutput("identify -format '%m' " + tsmtest::shellQuoted(file.string()), &status);
      EXPECT_EQ(status, 0) << file;
      EXPECT_EQ(format.substr(0, std::string(c.format).size()), c.format) << file;
    }
    EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  }
}

}  // namespace
