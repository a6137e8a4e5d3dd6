#pragma once
// A desktop whose opener cannot open anything: a folder to put first on PATH whose "xdg-open"
// ends at once with xdg-open's own status for "a required tool could not be found" (3), as the
// real one does on a desktop without a browser; and an empty folder for a PATH without any opener.
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

namespace tsmtest {

class FailingOpener {
 public:
  static constexpr int STATUS = 3;
  FailingOpener() {
    std::filesystem::create_directories(withOpener_);
    std::filesystem::create_directories(withoutOpener_);
    const std::string script = (withOpener_ / "xdg-open").string();
    std::ofstream(script) << "#!/bin/sh\necho \"xdg-open: no method available for opening '$1'\" >&2\nexit "
                          << STATUS << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  // A PATH on which xdg-open is found and fails.
  std::string failingPath() const { return withOpener_.string() + ":/usr/bin:/bin"; }
  // A PATH without xdg-open.
  std::string missingPath() const { return withoutOpener_.string(); }

 private:
  TempDir dir_;
  std::filesystem::path withOpener_ = dir_.path() / "failing";
  std::filesystem::path withoutOpener_ = dir_.path() / "none";
};

}  // namespace tsmtest
