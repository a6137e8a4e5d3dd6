// The program from its start to its end, in-process: the data folders, the main window with its
// start pause and greeting, the quit question, the profile written at the end; and the two ways a
// start fails, each with exactly one message and no window of the program.
#include "app/shell/start.h"

#include <gtest/gtest.h>

#include <ctime>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/ini_file.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/app.h"
#include "platform/gui/app_window.h"
#include "platform/gui/text_box.h"
#include "platform/user/desktop.h"
#include "platform/user/paint.h"
#include "platform/user/user.h"
#include "program_steps.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "terrix/terrix.h"

namespace fs = std::filesystem;

namespace {


struct SHOWNBOX {
  std::string caption, text;
  uint32_t type;
};

// A program folder with the shipped language and help files and one sample grid, an empty user
// folder below APPDATA, an English user on a 1280 x 1024 screen; boxes answered by the test.
class ProgramRun : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = {GCPFADPROGDATA, GCPFADINI, GCPFADUSER, GCSPRACHE};
    savedTable_ = GASPRACHEN;
    program = dir.path().string() + "/program/";
    fs::create_directories(program + "ProgData");
    fs::create_directories(program + "UserData");
    for (const char* f : {"tsm_eng.lng", "tsm_ger.lng", "tesselmar_d.chm", "tesselmar_e.chm"})
      fs::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + f, program + "ProgData/" + f);
    fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb", program + "UserData/BETA2007.gsb");
    env.set("APPDATA", dir.path().string() + "/appdata");
    env.set("LC_ALL", "en_US.UTF-8");
    system.oPfade.cProgrammPfad = program;
    system.oPfade.fDriveType = [](const std::string&) { return 3u; };
    system.oPfade.fUserName = [] { return std::string("surveyor"); };
    system.fSchlafen = [this](uint32_t ms) {
      EXPECT_EQ(ms, 100u);
      ++passes;
      if (GOSHELL == nullptr || GOSHELL->ISENABLED()) enabledDuringPause = true;
    };
    user::OverrideSystemMetric(user::SM_CXSCREEN, 1280);
    user::OverrideSystemMetric(user::SM_CYSCREEN, 1024);
    user::OverrideSystemMetric(user::SM_CMONITORS, 1);
    SETBOXOBSERVER([this](const TEXTBOX& box) {
      boxes.push_back({box.CAPTION(), box.TEXT(), box.TYPE()});
      if (answers.empty()) return BOXREPLYOK;
      const int answer = answers.front();
      answers.pop_front();
      return answer;
    });
  }
  void TearDown() override {
    SETBOXOBSERVER({});
    user::ClearSystemMetricOverrides();
    GCPFADPROGDATA = saved_[0];
    GCPFADINI = saved_[1];
    GCPFADUSER = saved_[2];
    GCSPRACHE = saved_[3];
    GASPRACHEN = savedTable_;
  }

  std::string userFolder() const { return dir.path().string() + "/appdata/tesselmar/"; }
  std::string ini() const { return userFolder() + "tesselmar.ini"; }

  // Starts the program with the steps to run inside its event loop; the exit code.
  int run(std::deque<std::function<void()>> steps) {
    int argc = 1;
    char name[] = "tesselmar";
    char* argv[] = {name, nullptr};
    APP app(argc, argv);
    tsmtest::PROGRAMSTEPS driver(std::move(steps));
    const int code = STARTEN(app, system);
    EXPECT_TRUE(driver.done()) << "the program ended before every step ran";
    driver.DESTROY();
    return code;
  }

  static std::string todayText() {
    const std::time_t now = std::time(nullptr);
    char text[16];
    std::strftime(text, sizeof text, "%d.%m.%Y", std::localtime(&now));
    return text;
  }

  static void screenshot(const std::string& name) {
    ASSERT_NE(GOSHELL, nullptr);
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/" + name;
    EXPECT_TRUE(user::SaveWindowScreenshot(GOSHELL->HANDLE(), file.c_str())) << file;
  }

  // The canvas's pixels 0x00RRGGBB as the screen shows them.
  static std::vector<uint32_t> canvasPixels(int& width, int& height) {
    gdi::HBITMAP shot = user::CaptureWindow(GOSHELL->CANVASHANDLE());
    gdi::BITMAP info{};
    gdi::GetObjectA(reinterpret_cast<gdi::HGDIOBJ>(shot), sizeof info, &info);
    width = info.bmWidth;
    height = info.bmHeight;
    gdi::BITMAPINFO bi{};
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biBitCount = 32;
    std::vector<uint32_t> px(std::size_t(width) * height);
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::GetDIBits(dc, shot, 0, gdi::UINT(height), px.data(), &bi, gdi::DIB_RGB_COLORS);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(reinterpret_cast<gdi::HGDIOBJ>(shot));
    for (uint32_t& p : px) p &= 0xFFFFFF;
    return px;
  }

  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
  std::string program;
  STARTSYSTEM system;
  int passes = 0;
  bool enabledDuringPause = false;
  std::vector<SHOWNBOX> boxes;
  std::deque<int> answers;

 private:
  std::vector<std::string> saved_;
  std::vector<LANGUAGEROW> savedTable_;
};

TEST_F(ProgramRun, StartsGreetsAsksBeforeQuittingAndSavesTheProfile) {
  const int code = run({
      [&] {
        EXPECT_EQ(GOSHELL->CAPTION(), "Tesselmar 1.00");
        auto* bar = GOSHELL->STATUSBAROBJECT();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GETTEXT(SYMBOL("SB_DATE")), todayText());
        EXPECT_NE(GOMSG, nullptr);
        EXPECT_TRUE(WINSHELL::_LBEGRUESST);
        screenshot("main_window_greeting_eng.png");
        // a No keeps the program running
        answers.push_back(BOXREPLYNO);
        user::UserCloseWindow(GOSHELL->HANDLE());
        ASSERT_NE(GOSHELL, nullptr);
        EXPECT_NE(GOSHELL->HANDLE(), nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, "Tesselmar");
        EXPECT_EQ(boxes[0].text, "Do you really want to quit Tesselmar?");
        EXPECT_EQ(boxes[0].type, 36u);
        // a resize repaints in full: the plain background, the greeting is not drawn again
        user::UserResizeWindow(GOSHELL->HANDLE(), 900, 720);
      },
      [&] {
        user::RunEventsFor(user::DRAG_QUIET_MS + 300);
        // the canvas area: the status bar along the lower edge is a child window of its own; the
        // tool form covers the canvas but a strip of a menu bar's height along its lower edge.
        // The repaint after the drag paints the form too, which takes its time on a busy machine.
        const int strip = user::GetSystemMetrics(user::SM_CYMENU);
        ASSERT_GT(strip, 0);
        std::size_t others = 0;
        auto stripOthers = [&]() {
          int w = 0, h = 0;
          const std::vector<uint32_t> px = canvasPixels(w, h);
          const int canvasHeight = GOSHELL->CANVASAREA().HEIGHT();
          if (w * h <= 0 || canvasHeight > h) return std::size_t(-1);
          std::size_t n = 0;
          for (std::size_t i = std::size_t(w) * (canvasHeight - strip); i < std::size_t(w) * canvasHeight; ++i)
            n += px[i] != 0x99CC99u;
          return n;
        };
        user::RunEventsUntil([&] { return (others = stripOthers()) == 0; }, 5000);
        EXPECT_EQ(others, 0u) << "pixels other than (153, 204, 153) on the canvas";
        screenshot("main_window_resized.png");
        answers.push_back(BOXREPLYYES);
        user::UserCloseWindow(GOSHELL->HANDLE());
      },
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(passes, 40);
  EXPECT_FALSE(enabledDuringPause);
  EXPECT_EQ(boxes.size(), 2u);
  EXPECT_EQ(GOSHELL, nullptr);
  EXPECT_EQ(GOMSG, nullptr);
  EXPECT_EQ(GAFENSTER, nullptr);
  for (std::size_t n = 0; n < FARBENANZAHL; ++n) EXPECT_FALSE(GAFARBEN[n] || GAFARBENSTANDARD[n] || GABRUSHES[n]);

  struct Key {
    const char* key;
    std::string value;
  };
  std::vector<Key> keys = {{"Farben", ""},      {"Gradient", "015"}, {"GradDir", "007"},
                           // the border drag keeps the top edge: the lower edge comes 720 - 678 lower
                           {"Ansicht", "00050000080090000720"},
                           {"Sprache", "eng"},  {"Tooltip", "T"},    {"Begruessung", "T"}, {"EndeNachfrage", "T"}};
  for (const char* folder : {"PfadAnalyse", "PfadGitter", "PfadPoly", "PfadShift", "PfadAsciiAsc", "PfadAsciiBin",
                             "PfadBinaryBin", "PfadBinaryAsc", "PfadExtractAkt", "PfadExtractNew", "PfadExportQuell",
                             "PfadExportZiel", "PfadImportQuell", "PfadImportZiel", "PfadAusgabe", "PfadProto"})
    keys.push_back({folder, userFolder() + "UserData/"});
  for (const Key& k : keys) EXPECT_EQ(GETINISTRING("Config", k.key, ini()), k.value) << k.key;
}

TEST_F(ProgramRun, WithoutTheGreetingThePauseIsShortAndTheWindowSpeaksGerman) {
  // the profile of an earlier run of this version
  fs::create_directories(userFolder());
  WRITEINISTRING("Copyright", "Version", GCTITEL + " " + GCVERSION, ini());
  WRITEINISTRING("Config", "Begruessung", "F", ini());
  WRITEINISTRING("Config", "EndeNachfrage", "F", ini());
  WRITEINISTRING("Config", "Sprache", "ger", ini());
  WRITEINISTRING("Config", "Ansicht", "00100001000079600678", ini());
  const int code = run({[&] {
    EXPECT_EQ(GOSHELL->CAPTION(), "Tesselmar 1.00");
    EXPECT_EQ(GCPFADUSER, userFolder());
    EXPECT_EQ(GCSPRACHE, "ger");
    EXPECT_EQ(GOSHELL->ASPR()[6], "Die Werkzeuge für NTv2-Gitterdateien");
    EXPECT_TRUE(WINSHELL::_LBEGRUESST) << "the greeting is drawn however short the pause";
    screenshot("main_window_greeting_ger.png");
    user::UserCloseWindow(GOSHELL->HANDLE());
  }});
  EXPECT_EQ(code, 0);
  EXPECT_EQ(passes, 5);
  EXPECT_FALSE(enabledDuringPause);
  EXPECT_TRUE(boxes.empty()) << "no question when the user does not want one";
  EXPECT_EQ(GETINISTRING("Config", "Begruessung", ini()), "F");
  EXPECT_EQ(GETINISTRING("Config", "Sprache", ini()), "ger");
  EXPECT_EQ(GETINISTRING("Config", "Ansicht", ini()), "00100001000079600678");
}

TEST_F(ProgramRun, AFailedStartShowsExactlyOneMessageAndNoWindow) {
  // the engine's own text for a failure, read the way the start reads it
  auto engineFails = [] {
    uint16_t count = 0;
    getntvgridcount("/nonexistent/tesselmar/grid.gsb", 0, &count);
    return false;
  };
  engineFails();
  char* text = nullptr;
  geterrorcode(&text);
  ASSERT_NE(text, nullptr);
  const std::string engineText = text;
  ASSERT_FALSE(engineText.empty());

  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string caption, message;
  } const cases[] = {
      {"no sample grids to copy",
       [&] {
         fs::remove(program + "UserData/BETA2007.gsb");
         tsmtest::writeFile(program + "UserData/readme.txt", "");
       },
       "Tesselmar", "Error on copy files to\n" + userFolder() + "UserData/"},
      {"the engine does not start", [&] { system.fDllInit = engineFails; }, "Error", engineText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes.clear();
    passes = 0;
    c.arrange();
    int argc = 1;
    char name[] = "tesselmar";
    char* argv[] = {name, nullptr};
    APP app(argc, argv);
    EXPECT_EQ(STARTEN(app, system), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].text, c.message);
    EXPECT_EQ(passes, 0) << "no main window paused";
    EXPECT_EQ(GOSHELL, nullptr);
    EXPECT_EQ(GOMSG, nullptr);
    fs::copy_file(std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb", program + "UserData/BETA2007.gsb",
                  fs::copy_options::overwrite_existing);
  }
}

}  // namespace
