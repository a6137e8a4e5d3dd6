#pragma once
// Stand-ins for the tool windows the Start buttons open: each registers under its key while it is
// made (as the real windows do), records SHOW, ISICONIC, TOTOP and AKTUALISIEREN with its
// arguments, closes on BUTBEENDEN, and can run a piece of the test between the form's lock and
// unlock, as a run does.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/win_shell_fenster.h"
#include "app/toolform/dta_calc_tools.h"
#include "app/toolform/tool_windows.h"
#include "platform/gui/app_window.h"
#include "platform/gui/late_bind.h"

namespace tsmtest {

class STANDIN : public CHILDAPPWINDOW {
 public:
  explicit STANDIN(const std::string& key) : CHILDAPPWINDOW(nullptr), key(key) {
    REGISTERCHILD(this, key, 1, "tsm_" + key, 1);
  }
  ~STANDIN() override {
    REMOVECHILD(this);
    STANDIN::DESTROY();
  }
  const char* CLASSNAME() const override { return "STANDIN"; }
  void SHOW() override {
    calls.push_back("SHOW");
    CHILDAPPWINDOW::SHOW();
  }
  bool ISICONIC() const override {
    calls.push_back("ISICONIC");
    return CHILDAPPWINDOW::ISICONIC();
  }
  void TOTOP() override {
    calls.push_back("TOTOP");
    CHILDAPPWINDOW::TOTOP();
  }
  void BUTBEENDEN() {
    calls.push_back("BUTBEENDEN");
    REMOVECHILD(this);
    DESTROY();
  }
  // A run: busy, the form locked, the test's piece, the form unlocked, not busy.
  void AKTUALISIEREN(const std::vector<USUAL>& args) {
    calls.push_back("AKTUALISIEREN");
    received.push_back(args);
    if (!during) return;
    GLBUSY = true;
    if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "CONTROLSAUSSCHALTEN");
    during();
    if (GOCALCTOOLS != nullptr) SEND(GOCALCTOOLS, "CONTROLSEINSCHALTEN");
    GLBUSY = false;
  }

  std::string key;
  mutable std::vector<std::string> calls;
  std::vector<std::vector<USUAL>> received;
  std::function<void()> during;
};

// Fills the form's table of tool windows with stand-ins for the test's life; keeps every
// stand-in made.
class STANDINS {
 public:
  static constexpr const char* kKeys[9] = {"ANALYSE", "GITTER", "POLY",   "SHIFT", "ASCII",
                                           "BINARY",  "EXTRACT", "EXPORT", "IMPORT"};
  STANDINS() {
    static const bool methods = DEFINEMETHODS<STANDIN>({{"BUTBEENDEN", &STANDIN::BUTBEENDEN}});
    (void)methods;
    for (const char* key : kKeys) {
      SETTOOLWINDOWCLASS(key, {[this, key]() -> GUIWINDOW* {
                                 made.push_back(std::make_unique<STANDIN>(key));
                                 if (during) made.back()->during = during;
                                 return made.back().get();
                               },
                               [](GUIWINDOW& w, const std::vector<USUAL>& args) {
                                 if (auto* s = dynamic_cast<STANDIN*>(&w)) s->AKTUALISIEREN(args);
                               }});
    }
  }
  ~STANDINS() {
    for (const char* key : kKeys) SETTOOLWINDOWCLASS(key, {});
    made.clear();
  }
  STANDINS(const STANDINS&) = delete;
  STANDINS& operator=(const STANDINS&) = delete;

  // The stand-in registered under the key (null: none).
  static STANDIN* open(const std::string& key) {
    GUIWINDOW* w = nullptr;
    return WINGET(key, w) ? dynamic_cast<STANDIN*>(w) : nullptr;
  }

  std::vector<std::unique_ptr<STANDIN>> made;
  std::function<void()> during;
};

}  // namespace tsmtest
