// The built program started where there is no display at all (over ssh without X forwarding, from
// a cron job): it must say so and end, not run on unseen with no window to click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/command.h"
#include "support/temp_dir.h"

namespace {

TEST(NoDisplay, TheProgramSaysADisplayIsNeededAndEndsWithAFailure) {
  const std::string program = std::string(TSM_BIN_DIR) + "/tesselmar";
  ASSERT_TRUE(std::filesystem::exists(program)) << program;
  tsmtest::TempDir home;
  const std::string errors = home.file("stderr.txt");
  // a fresh user; no platform chosen and no display of any kind. The timeout only turns a
  // program that runs on for ever into a failure instead of a hanging test.
  const std::string command =
      "cd " + tsmtest::shellQuoted(home.path().string()) +
      " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME=" + tsmtest::shellQuoted(home.path().string()) +
      " APPDATA=" + tsmtest::shellQuoted(home.file("appdata")) + " XDG_RUNTIME_DIR= timeout -s KILL 120 " +
      tsmtest::shellQuoted(program) + " >/dev/null 2>" + tsmtest::shellQuoted(errors) + "; echo $?";
  const std::string status = tsmtest::commandLine(command);
  ASSERT_FALSE(status.empty());
  const int code = std::stoi(status);
  EXPECT_NE(code, 137) << "still running when killed: the program ran on without a display";
  EXPECT_NE(code, 0);

  std::ifstream in(errors);
  std::stringstream said;
  said << in.rdbuf();
  const std::string text = said.str();
  EXPECT_NE(text.find("no display"), std::string::npos) << text;
  // and how to get one
  EXPECT_NE(text.find("ssh -X"), std::string::npos) << text;
  EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
  // nothing of the program ran: no user folder was made
  EXPECT_FALSE(std::filesystem::exists(home.file("appdata"))) << "the program started without a display";
}

}  // namespace
