#pragma once
// The shell's surroundings for one test: a fresh user folder with its UserData/ folder, the
// language files the program ships, an English user, a 1280 x 1024 screen; the shell's globals
// are put back afterwards.
#include <filesystem>
#include <string>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "platform/user/system.h"
#include "platform/user/types.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tsmtest {

class ShellSurroundings {
 public:
  static constexpr int kScreenWidth = 1280;
  static constexpr int kScreenHeight = 1024;

  ShellSurroundings() {
    env_.set("LC_ALL", "en_US.UTF-8");
    savedProgData_ = GCPFADPROGDATA;
    savedUser_ = GCPFADUSER;
    savedLanguage_ = GCSPRACHE;
    savedTable_ = GASPRACHEN;
    GCPFADPROGDATA = std::string(TSM_BIN_DIR) + "/ProgData/";
    GCPFADUSER = dir_.path().string() + "/";
    std::filesystem::create_directories(dir_.path() / "UserData");
    WINSHELL::SPRACHENLADEN();
    GCSPRACHE = "eng";
    user::OverrideSystemMetric(user::SM_CXSCREEN, kScreenWidth);
    user::OverrideSystemMetric(user::SM_CYSCREEN, kScreenHeight);
    user::OverrideSystemMetric(user::SM_CMONITORS, 1);
  }
  ~ShellSurroundings() {
    user::ClearSystemMetricOverrides();
    GCPFADPROGDATA = savedProgData_;
    GCPFADUSER = savedUser_;
    GCSPRACHE = savedLanguage_;
    GASPRACHEN = savedTable_;
  }
  ShellSurroundings(const ShellSurroundings&) = delete;
  ShellSurroundings& operator=(const ShellSurroundings&) = delete;

  std::string userFolder() const { return GCPFADUSER; }
  std::string ini() const { return GCPFADUSER + "tesselmar.ini"; }
  const TempDir& dir() const { return dir_; }

 private:
  ScopedEnv env_;
  TempDir dir_;
  std::string savedProgData_, savedUser_, savedLanguage_;
  std::vector<LANGUAGEROW> savedTable_;
};

}  // namespace tsmtest
