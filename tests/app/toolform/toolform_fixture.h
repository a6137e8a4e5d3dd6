#pragma once
// The tool form in a test: a real main window (not shown) over a fresh user folder, and the real
// form inside it, shown, so that its handlers work as in the program. Message boxes of the
// message service are recorded, never waited for.
#include <chrono>
#include <filesystem>
#include <thread>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../shell/dialog_fixture.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/toolform/dta_calc_tools.h"
#include "platform/user/desktop.h"
#include "platform/user/message.h"
#include "support/temp_dir.h"

namespace tsmtest {


// The value of a key of a section in a language file (the first match; "" when absent), with
// "<LF>" as CR LF and "<#>" as "#", read by a reader of the test's own.
inline std::string languageText(const std::string& file, const std::string& section, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  bool inSection = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') {
      inSection = line == "[" + section + "]";
      continue;
    }
    if (!inSection) continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos || line.substr(0, eq) != key) continue;
    std::string v = line.substr(eq + 1);
    for (std::size_t p; (p = v.find("<LF>")) != std::string::npos;) v.replace(p, 4, "\r\n");
    for (std::size_t p; (p = v.find("<#>")) != std::string::npos;) v.replace(p, 3, "#");
    return v;
  }
  return {};
}

inline std::string langFile(const std::string& code) {
  return std::string(TSM_BIN_DIR) + "/ProgData/tsm_" + code + ".lng";
}
// Text n of the form's table in a language.
inline std::string formText(int n, const std::string& code = "eng") {
  char key[16];
  std::snprintf(key, sizeof key, "STRING_%03d", n);
  return languageText(langFile(code), "DTACALCTOOLS_STRING", key);
}

class ToolForm {
 public:
  ToolForm() {
    GLBUSY = false;
    GLABBRUCH = false;
    GCPFADPROTO = window.surroundings.userFolder() + "UserData/";
    // the main window on the screen, without its start pause
    WINSHELL::SETPAUSESCHLAF([](uint32_t) {});
    window.shell->SHOW();
    form = std::make_unique<DTACALCTOOLS>(window.shell.get());
    form->SHOW();
    user::PumpEvents();
  }
  ~ToolForm() {
    if (form && form->HANDLE() != nullptr) form->ENDWINDOW();
    form.reset();
    WINSHELL::SETPAUSESCHLAF([](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); });
    GLBUSY = false;
    GLABBRUCH = false;
  }
  ToolForm(const ToolForm&) = delete;
  ToolForm& operator=(const ToolForm&) = delete;

  std::string protocol() const { return readFile(DTACALCTOOLS::PROTOKOLLDATEI()); }

  ShellWindow window;
  std::unique_ptr<DTACALCTOOLS> form;
};

}  // namespace tsmtest
