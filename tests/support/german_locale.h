#pragma once
// A German locale (decimal comma) for the length of a scope, to show that the program's number and
// date texts do not follow the user's locale. Built from the system's locale sources into the
// test's own folder when it is not installed; `available()` is false when neither works.
#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace tsmtest {

class GermanLocale {
 public:
  // Switches `category` of the C library to German.
  explicit GermanLocale(int category = LC_ALL) : category_(category) {
    const char* old = std::setlocale(category_, nullptr);
    saved_ = old ? old : "C";
    if (std::setlocale(category_, "de_DE.UTF-8")) {
      available_ = true;
      return;
    }
    std::string command = "localedef -i de_DE -f UTF-8 '" + dir_.file("de_DE.utf8") + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    env_.set("LOCPATH", dir_.path().string());
    available_ = std::setlocale(category_, "de_DE.UTF-8") != nullptr;
  }
  ~GermanLocale() { std::setlocale(category_, saved_.c_str()); }
  GermanLocale(const GermanLocale&) = delete;
  GermanLocale& operator=(const GermanLocale&) = delete;

  bool available() const { return available_; }

 private:
  int category_;
  std::string saved_;
  bool available_ = false;
  TempDir dir_;
  ScopedEnv env_;
};

}  // namespace tsmtest
