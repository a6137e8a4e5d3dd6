// The tool form in the whole program, in-process: the real start on a fresh user folder whose
// protocol folder holds a stale protocol file, the form inside the main window, three slots
// filled through the file dialog, the language switch, a stand-in run that locks the form, and
// the profile written at the end. Screenshots of the main window go to the test output folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/start.h"
#include "platform/gui/app.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/user/user.h"
#include "stand_in.h"
#include "../shell/program_steps.h"
#include "support/scoped_env.h"
#include "toolform_fixture.h"

namespace fs = std::filesystem;

namespace {

// The form is there once the main window is enabled and the tool form shows.
bool formReady() {
  return GOSHELL != nullptr && GOSHELL->ISENABLED() && GOCALCTOOLS != nullptr && GOCALCTOOLS->ISVISIBLE();
}

class WholeFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {GCPFADPROGDATA, GCPFADINI, GCPFADUSER, GCSPRACHE};
    savedTable_ = GASPRACHEN;
    const std::string program = dir.path().string() + "/program/";
    fs::create_directories(program + "ProgData");
    fs::create_directories(program + "UserData");
    for (const char* f : {"tsm_eng.lng", "tsm_ger.lng", "tesselmar_d.chm", "tesselmar_e.chm"})
      fs::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + f, program + "ProgData/" + f);
    for (const char* f : {"BETA2007.gsb", "BETA2007.gsa", "ntf_r93.gsb", "nzgd2kgrid0005.gsb"})
      fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/" + f, program + "UserData/" + f);
    env.set("APPDATA", dir.path().string() + "/appdata");
    env.set("LC_ALL", "en_US.UTF-8");
    system.oPfade.cProgrammPfad = program;
    system.oPfade.fDriveType = [](const std::string&) { return 3u; };
    system.oPfade.fUserName = [] { return std::string("surveyor"); };
    system.fSchlafen = [](uint32_t) {};
    user::OverrideSystemMetric(user::SM_CXSCREEN, 1280);
    user::OverrideSystemMetric(user::SM_CYSCREEN, 1024);
    user::OverrideSystemMetric(user::SM_CMONITORS, 1);
    // a stale protocol of an earlier run in the protocol folder
    fs::create_directories(userFolder() + "UserData");
    std::ofstream(userFolder() + "UserData/protocol.log") << "an earlier run\r\n";
    grids = dir.path().string() + "/Grids/";
    fs::create_directories(grids);
    fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb", grids + "Beta2007.GSB");
    fs::copy_file("/usr/share/proj/ntf_r93.gsb", grids + "ntf_r93.gsb");
    SETBOXOBSERVER([](const TEXTBOX& box) {
      // only the quit question is expected
      EXPECT_EQ(box.TYPE(), uint32_t(BOXYESNO | BOXICONQUESTION)) << box.TEXT();
      return BOXREPLYYES;
    });
  }
  void TearDown() override {
    SETBOXOBSERVER({});
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    user::ClearSystemMetricOverrides();
    GCPFADPROGDATA = saved_[0];
    GCPFADINI = saved_[1];
    GCPFADUSER = saved_[2];
    GCSPRACHE = saved_[3];
    GASPRACHEN = savedTable_;
  }
  std::string userFolder() const { return dir.path().string() + "/appdata/tesselmar/"; }
  static DTACALCTOOLS& form() { return *dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS); }
  static void screenshot(const std::string& name) {
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(user::SaveWindowScreenshot(GOSHELL->HANDLE(), file.c_str())) << file;
  }
  // A file chosen in the dialog of a slot's button, as the user chooses it.
  static void choose(PUSHBUTTON* button, const std::string& path) {
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [path](DIALOGUSER& u) {
      u.CHOOSE(path);
      u.KEY(user::VK_RETURN);
    });
    user::UserClick(button->HANDLE(), 5, 5);
    user::PumpEvents();
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
  }
  int run(std::deque<std::function<void()>> steps) {
    int argc = 1;
    char name[] = "tesselmar";
    char* argv[] = {name, nullptr};
    APP app(argc, argv);
    tsmtest::PROGRAMSTEPS driver(std::move(steps), formReady);
    const int code = STARTEN(app, system);
    EXPECT_TRUE(driver.done()) << "the program ended before every step ran";
    driver.DESTROY();
    return code;
  }

  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
  STARTSYSTEM system;
  std::string grids;

 private:
  std::vector<std::string> saved_;
  std::vector<LANGUAGEROW> savedTable_;
};

TEST_F(WholeFormTest, TheFormLivesInTheMainWindowFromStartToEnd) {
  tsmtest::STANDINS standIns;
  const std::string west = tsmtest::languageText(tsmtest::langFile("eng"), "DTACALCTOOLS_CONTROL", "SLEEXTRACTWEST_C");
  const int code = run({
      [&] {
        // the form fills the canvas less a strip of a menu bar's height, the stale file is gone
        const BOUNDINGBOX canvas = GOSHELL->CANVASAREA();
        EXPECT_EQ(form().ORIGIN().Y, 20);
        EXPECT_EQ(form().SIZE().WIDTH, canvas.WIDTH());
        EXPECT_EQ(form().SIZE().HEIGHT, canvas.HEIGHT() - 20);
        EXPECT_EQ(GCPFADPROTO, userFolder() + "UserData/");
        EXPECT_FALSE(fs::exists(GCPFADPROTO + "protocol.log"));
        EXPECT_EQ(form().ODCSLEEXTRACTWEST->TEXTVALUE(), west);
        EXPECT_EQ(form().ODCSLEEXPORTGITTER->TEXTVALUE(), "1");
        EXPECT_EQ(form().ODCSLEIMPORTGITTER->TEXTVALUE(), "1");
        // the first full paint follows the form's placement once its sizing has come to rest
        user::RunEventsFor(1500);
        screenshot("toolform_eng.png");
      },
      [&] {
        choose(form().OCCBUTANALYSEOPEN, grids + "Beta2007.GSB");
        choose(form().OCCBUTGITTEROPEN, grids + "ntf_r93.gsb");
        choose(form().OCCBUTASCIICREATE, grids + "New Target.gsb");
        EXPECT_EQ(form().ODCSLEANALYSEDATEI->TEXTVALUE(), grids + "Beta2007.GSB");
        EXPECT_EQ(form().ODCSLEGITTERDATEI->TEXTVALUE(), grids + "ntf_r93.gsb");
        EXPECT_EQ(form().ODCSLEASCIIBINDATEI->TEXTVALUE(), grids + "New Target.gsb");
        std::string expected;
        for (const char* f : {"Beta2007.GSB", "ntf_r93.gsb", "New Target.gsb"}) {
          std::string line = tsmtest::formText(7);
          line.replace(line.find('#'), 1, grids + f);
          expected += line + "\r\n\r\n\r\n";
        }
        EXPECT_EQ(tsmtest::readFile(GCPFADPROTO + "protocol.log"), expected);
        screenshot("toolform_slots.png");
      },
      [&] {
        // a run of a stand-in locks the form while it goes on
        standIns.during = [&] {
          screenshot("toolform_locked.png");
          EXPECT_FALSE(form().OCCBUTANALYSESTART->ISENABLED());
          EXPECT_FALSE(form().OCCBUTPOLYSTOP->ISENABLED());
          EXPECT_TRUE(form().OCCBUTHILFE->ISENABLED());
          EXPECT_EQ(GOSHELL->GETSTYLE() & user::WS_MINIMIZEBOX, 0u);
        };
        user::UserClick(form().OCCBUTANALYSESTART->HANDLE(), 5, 5);
        user::PumpEvents();
        tsmtest::STANDIN* w = tsmtest::STANDINS::open("ANALYSE");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->received.size(), 1u);
        EXPECT_EQ(w->received[0][0].asString(), grids + "Beta2007.GSB");
        for (CONTROL* c : form().CONTROLS()) EXPECT_TRUE(c->ISENABLED()) << c->NAMESYM().name;
        w->BUTBEENDEN();
      },
      [&] {
        // the language switch: a number stays, "0.0" takes the new caption
        form().ODCSLEEXTRACTWEST->SETTEXTVALUE("12.5");
        form().ODCSLEEXTRACTEAST->SETTEXTVALUE("0.0");
        GCSPRACHE = "ger";
        GOSHELL->SPRACHE();
        form().SPRACHE();
        user::PumpEvents();
        EXPECT_EQ(form().ODCSLEEXTRACTWEST->TEXTVALUE(), "12.5");
        EXPECT_EQ(form().ODCSLEEXTRACTEAST->TEXTVALUE(),
                  tsmtest::languageText(tsmtest::langFile("ger"), "DTACALCTOOLS_CONTROL", "SLEEXTRACTEAST_C"));
        screenshot("toolform_ger.png");
        user::UserCloseWindow(GOSHELL->HANDLE());
      },
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(GOCALCTOOLS, nullptr);
  // the slot folder keeps its case in the profile
  EXPECT_EQ(tsmtest::languageText(userFolder() + "tesselmar.ini", "Config", "PfadAnalyse"), grids);
}

}  // namespace
