// The whole program in-process, linked from the one application library: APP::START settles the
// data folders, starts the geodetic library, shows the main window and runs the event loop until
// the user closes that window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "platform/gui/app.h"
#include "platform/gui/text_box.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using namespace user;

// What the watcher saw of the main window before it closed it.
struct Seen {
  HWND window = nullptr;
  std::string caption;
  bool visible = false;
  int ticks = 0;
};
Seen seen;
APP* program = nullptr;

// A window of the test's own (not an application window, so the program does not wait for it): it
// looks for the program's main window on its timer, looks at it and closes it as the user would.
LRESULT watcherProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_TIMER) return DefWindowProcA(hwnd, msg, wParam, lParam);
  ++seen.ticks;
  const HWND main = GetActiveWindow();
  // the main window refuses to close while its start pause keeps it disabled
  if (main != nullptr && main != hwnd && seen.window == nullptr && IsWindowEnabled(main)) {
    seen.window = main;
    seen.caption = GetWindowText(main);
    seen.visible = IsWindowVisible(main);
    const std::string shot = std::string(TSM_TEST_OUTPUT_DIR) + "/app_main_window.png";
    SaveWindowScreenshot(main, shot.c_str());
    KillTimer(hwnd, 1);
    UserCloseWindow(main);
  } else if (seen.ticks > 200) {
    // about ten seconds without a main window: end the loop so the test reports instead of hanging
    KillTimer(hwnd, 1);
    ADD_FAILURE() << "no main window came up";
    if (program != nullptr) program->QUIT(1);
  }
  return 0;
}

TEST(ProgramStart, ShowsTheMainWindowAndEndsWhenTheUserClosesIt) {
  tsmtest::TempDir home;
  tsmtest::ScopedEnv env;
  env.set("HOME", home.path().string());
  env.set("XDG_CONFIG_HOME", std::nullopt);
  env.set("APPDATA", std::nullopt);
  const std::string savedProgData = GCPFADPROGDATA, savedIni = GCPFADINI, savedUser = GCPFADUSER;

  int argc = 1;
  char name[] = "tesselmar";
  char* argv[] = {name, nullptr};
  APP app(argc, argv);
  program = &app;
  // a message box would wait for a user; here it is recorded, and the quit question answered Yes
  std::vector<uint32_t> boxes;
  SETBOXOBSERVER([&boxes](const TEXTBOX& box) {
    boxes.push_back(box.TYPE());
    return BOXREPLYYES;
  });

  WNDCLASSA cls{};
  cls.lpfnWndProc = watcherProc;
  cls.lpszClassName = "TsmStartTestWatcher";
  RegisterClassA(&cls);
  const HWND watcher = CreateWindowExA(0, "TsmStartTestWatcher", "", 0, 0, 0, 10, 10, nullptr, 0);
  ASSERT_NE(watcher, nullptr);
  SetTimer(watcher, 1, 50);

  const int code = app.START();
  DestroyWindow(watcher);
  program = nullptr;
  SETBOXOBSERVER({});

  EXPECT_EQ(code, 0);
  // the one box is the question before quitting (Yes and No, a question mark)
  EXPECT_EQ(boxes, std::vector<uint32_t>{BOXYESNO | BOXICONQUESTION});
  ASSERT_NE(seen.window, nullptr);
  EXPECT_TRUE(seen.visible);
  EXPECT_EQ(seen.caption.rfind(GCTITEL, 0), 0u) << seen.caption;
  EXPECT_FALSE(IsWindow(seen.window)) << "the main window is gone once the program has ended";
  // the start settled the user's folder below the home folder and wrote the INI file there
  EXPECT_EQ(GCPFADUSER, home.path().string() + "/.config/tesselmar/");
  EXPECT_TRUE(std::filesystem::is_regular_file(GCPFADUSER + "tesselmar.ini"));

  GCPFADPROGDATA = savedProgData;
  GCPFADINI = savedIni;
  GCPFADUSER = savedUser;
}

}  // namespace
