// Rules of the window output dialog that hold without the dialog: its growth for the candidate
// rows (row pitch 19, two radio rows and a gap of 5 when pictures are saved), the remembered
// output folder, and the protocol text file (CR LF after every line, replaced whole or not at all).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/win_shell_fenster.h"
#include "app/views/dlg_fen_out.h"
#include "platform/gui/app_window.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) { return tsmtest::readFile(p.string()); }

TEST(OutputDialogLayout, TheDialogGrowsByOneRowPerCandidateAndTheRadioRows) {
  struct CASE {
    int count, mode, growth;
  } const cases[] = {
      {0, 0, 0}, {0, 1, 0},               // no candidates: resource size, no radio buttons
      {1, 0, 18}, {3, 0, 3 * 19 - 1},     // 56
      {3, 1, 3 * 19 - 1 + 2 * 19 + 5},    // 99
      {3, 2, 56}, {3, 3, 56}, {10, 1, 10 * 19 - 1 + 43},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " rows, mode " + std::to_string(c.mode));
    EXPECT_EQ(FENOUTZUWACHS(c.count, c.mode), c.growth);
  }
  EXPECT_EQ(FENOUTZUWACHS(3, 1), 99);
  EXPECT_EQ(FENOUTZUWACHS(3, 0), 56);
  // rows 19 apart from 1 below the top; the radio buttons 5 below the last row's band
  EXPECT_EQ(FENOUTCHECKBOXTOP(1), 1);
  EXPECT_EQ(FENOUTCHECKBOXTOP(3), 39);
  EXPECT_EQ(FENOUTRADIOTOP(3, 0), 3 * 19 + 6);
  EXPECT_EQ(FENOUTRADIOTOP(3, 1), 4 * 19 + 6);
  // the last radio button ends 1 above the grown band's end (the band holds whole rows of 18)
  EXPECT_EQ(FENOUTRADIOTOP(3, 1) + 18, FENOUTZUWACHS(3, 1) + 1);
}

TEST(OutputDialogFolder, TheChosenFolderIsFullWithOneTrailingSeparatorAndKeepsItsCase) {
  const std::string cwd = fs::current_path().string();
  struct CASE {
    std::string chosen, folder;
  } const cases[] = {
      {"", ""},
      {"/tmp/Out", "/tmp/Out/"},
      {"/tmp/Out/", "/tmp/Out/"},
      {"/tmp/a/../Out", "/tmp/Out/"},
      {"Out", cwd + "/Out/"},
      {"/", "/"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.chosen);
    EXPECT_EQ(FENOUTORDNER(c.chosen), c.folder);
  }
}

TEST(OutputDialogProtocolFile, LinesEndInCrLfAndAnOldFileIsReplacedWholeOrKept) {
  tsmtest::TempDir dir;
  const fs::path file = dir.path() / "tsm_Analyse.txt";
  struct CASE {
    std::vector<std::string> lines;
    std::string bytes;
  } const cases[] = {
      {{}, ""},
      {{""}, "\r\n"},
      {{"Kopf", "", "a\tb  \xE4"}, "Kopf\r\n\r\na\tb  \xE4\r\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.bytes);
    { std::ofstream(file, std::ios::binary) << "an older and much longer protocol\r\n\r\n\r\n"; }
    ASSERT_TRUE(FENOUTPROTOKOLLSPEICHERN(file.string(), c.lines));
    EXPECT_EQ(readAll(file), c.bytes);
  }
  // a folder that does not exist: reported, nothing made
  EXPECT_FALSE(FENOUTPROTOKOLLSPEICHERN((dir.path() / "missing" / "x.txt").string(), {"a"}));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
  // a folder that takes no new file (for a normal user; root writes anywhere), its old protocol
  // writable: reported, the old protocol stays as it was, no temporary file is left
  const fs::path ro = dir.path() / "ro";
  fs::create_directory(ro);
  { std::ofstream(ro / "p.txt", std::ios::binary) << "old\r\n"; }
  chmod(ro.c_str(), 0555);
  const int status = tsmtest::runUnprivileged(
      [&] { return FENOUTPROTOKOLLSPEICHERN((ro / "p.txt").string(), {"new"}) ? 1 : 0; });
  chmod(ro.c_str(), 0755);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save into the locked folder: "
                                                             << tsmtest::describeStatus(status);
  EXPECT_EQ(readAll(ro / "p.txt"), "old\r\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(ro), fs::directory_iterator()), 1);
  // a name that is a folder: reported, the folder kept
  fs::create_directory(dir.path() / "tsm_Grids.txt");
  EXPECT_FALSE(FENOUTPROTOKOLLSPEICHERN((dir.path() / "tsm_Grids.txt").string(), {"a"}));
  EXPECT_TRUE(fs::is_directory(dir.path() / "tsm_Grids.txt"));
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir.path())) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);  // only tsm_Analyse.txt: no temporary file left
}

// Registered windows: shown or hidden, holding a result or not, of both kinds.
class OutputDialogCandidates : public ::testing::Test {
 protected:
  struct WIN {
    const char* name;
    int kind;
    bool visible, result;
  };
  void SetUp() override {
    WININIT();
    main = std::make_unique<TOPAPPWINDOW>();
    main->SETCAPTION("Tesselmar");
    const WIN wins[] = {{"tsm_Analyse", 1, true, true},  {"tsm_Grids", 2, true, false},
                        {"tsm_Scopes", 2, false, true},  {"tsm_Ascii", 1, true, false},
                        {"tsm_Shifts", 2, true, true},   {"tsm_Export", 1, false, false}};
    for (const WIN& w : wins) {
      auto window = std::make_unique<CHILDAPPWINDOW>();
      window->SETCAPTION(std::string("Caption ") + w.name);
      if (w.visible) window->SHOW();
      REGISTERCHILD(window.get(), w.name, 1, w.name, w.kind);
      if (w.result) results.insert(window.get());
      windows.push_back(std::move(window));
    }
  }
  void TearDown() override {
    for (auto& w : windows) REMOVECHILD(w.get());
    windows.clear();
    main.reset();
    WINEXIT();
  }
  std::vector<std::string> names(const std::vector<FENOUTKANDIDAT>& rows) {
    std::vector<std::string> n;
    for (const auto& r : rows) n.push_back(r.NAME + ":" + std::to_string(r.KIND));
    return n;
  }
  std::unique_ptr<TOPAPPWINDOW> main;
  std::vector<std::unique_ptr<CHILDAPPWINDOW>> windows;
  std::set<const GUIWINDOW*> results;
};

TEST_F(OutputDialogCandidates, EachModeOffersItsWindowsInRegistryOrder) {
  const auto holds = [this](GUIWINDOW& w) { return results.count(&w) > 0; };
  struct CASE {
    int mode;
    std::vector<std::string> rows;
  } const cases[] = {
      // windows: the main window first, every visible one, the kind as registered
      {0, {"tsm_MainWin:1", "tsm_Analyse:1", "tsm_Grids:2", "tsm_Ascii:1", "tsm_Shifts:2"}},
      // pictures: the same windows, all as kind 1
      {1, {"tsm_MainWin:1", "tsm_Analyse:1", "tsm_Grids:1", "tsm_Ascii:1", "tsm_Shifts:1"}},
      // results: visible windows holding one, no main window
      {2, {"tsm_Analyse:1", "tsm_Shifts:2"}},
      {3, {"tsm_Analyse:1", "tsm_Shifts:2"}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.mode);
    const auto rows = FENOUTKANDIDATEN(c.mode, main.get(), "Tesselmar 1.0 main", holds);
    EXPECT_EQ(names(rows), c.rows);
    for (const auto& r : rows) {
      if (r.WINDOW == main.get()) {
        EXPECT_EQ(r.TEXT, "Tesselmar 1.0 main");
      } else {
        EXPECT_EQ(r.TEXT, "Caption " + r.NAME);
        EXPECT_TRUE(r.WINDOW->ISVISIBLE());
      }
    }
  }
  // no result test: no window holds a result
  EXPECT_TRUE(FENOUTKANDIDATEN(2, main.get(), "x", {}).empty());
  // a window that closes without leaving the registry is not offered
  windows[0].reset();
  EXPECT_EQ(names(FENOUTKANDIDATEN(3, main.get(), "x", holds)), (std::vector<std::string>{"tsm_Shifts:2"}));
}

}  // namespace
