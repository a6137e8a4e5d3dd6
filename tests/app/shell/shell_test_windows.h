#pragma once
// Stand-ins for the tool form and the tool windows in tests of the main window: each writes what
// the main window asks of it into one journal, in the order asked.
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/win_shell_fenster.h"
#include "graphics/windows/g_data_window.h"
#include "platform/gui/app_window.h"
#include "platform/gui/late_bind.h"

namespace tsmtest {

inline std::vector<std::string>& journal() {
  static std::vector<std::string> entries;
  return entries;
}

// A tool window of its own, registered under its key while it is open.
class TESTWINDOW : public CHILDAPPWINDOW {
 public:
  TESTWINDOW(std::string name, const std::string& key) : _name(std::move(name)) {
    REGISTERCHILD(this, key, 1, "tsm_" + _name, 1);
  }
  ~TESTWINDOW() override { REMOVECHILD(this); }
  const char* CLASSNAME() const override { return "TESTWINDOW"; }
  void SPRACHE() { journal().push_back("SPRACHE " + _name); }
  void TOOLTIPNEU() { journal().push_back("TOOLTIPNEU " + _name); }
  // closes as a tool window does: it leaves the registry
  void BUTBEENDEN() {
    journal().push_back("BUTBEENDEN " + _name);
    REMOVECHILD(this);
    DESTROY();
  }

 private:
  std::string _name;
};

// The tool form inside the main window, standing in GOCALCTOOLS while it lives.
class TESTFORM : public GDATAWINDOW {
 public:
  explicit TESTFORM(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID("TsmTestToolForm")) { GOCALCTOOLS = this; }
  ~TESTFORM() override {
    if (GOCALCTOOLS == this) GOCALCTOOLS = nullptr;
  }
  const char* CLASSNAME() const override { return "TESTFORM"; }
  void SPRACHE() { journal().push_back("SPRACHE form"); }
  void TOOLTIPNEU() { journal().push_back("TOOLTIPNEU form"); }
  void BUTEDITPROTODATEI() { journal().push_back("BUTEDITPROTODATEI form"); }
#define TSMTEST_LAUNCHER(name) \
  void name() { journal().push_back(#name " form"); }
  TSMTEST_LAUNCHER(BUTANALYSESTART)
  TSMTEST_LAUNCHER(BUTGITTERSTART)
  TSMTEST_LAUNCHER(BUTPOLYSTART)
  TSMTEST_LAUNCHER(BUTSHIFTSTART)
  TSMTEST_LAUNCHER(BUTASCIISTART)
  TSMTEST_LAUNCHER(BUTBINARYSTART)
  TSMTEST_LAUNCHER(BUTEXTRACTSTART)
  TSMTEST_LAUNCHER(BUTEXPORTSTART)
  TSMTEST_LAUNCHER(BUTIMPORTSTART)
#undef TSMTEST_LAUNCHER
};

inline const bool testWindowMethods = DEFINEMETHODS<TESTWINDOW>({{"SPRACHE", &TESTWINDOW::SPRACHE},
                                                                  {"TOOLTIPNEU", &TESTWINDOW::TOOLTIPNEU},
                                                                  {"BUTBEENDEN", &TESTWINDOW::BUTBEENDEN}});
inline const bool testFormMethods = DEFINEMETHODS<TESTFORM>({{"SPRACHE", &TESTFORM::SPRACHE},
                                                              {"TOOLTIPNEU", &TESTFORM::TOOLTIPNEU},
                                                              {"BUTEDITPROTODATEI", &TESTFORM::BUTEDITPROTODATEI},
                                                              {"BUTANALYSESTART", &TESTFORM::BUTANALYSESTART},
                                                              {"BUTGITTERSTART", &TESTFORM::BUTGITTERSTART},
                                                              {"BUTPOLYSTART", &TESTFORM::BUTPOLYSTART},
                                                              {"BUTSHIFTSTART", &TESTFORM::BUTSHIFTSTART},
                                                              {"BUTASCIISTART", &TESTFORM::BUTASCIISTART},
                                                              {"BUTBINARYSTART", &TESTFORM::BUTBINARYSTART},
                                                              {"BUTEXTRACTSTART", &TESTFORM::BUTEXTRACTSTART},
                                                              {"BUTEXPORTSTART", &TESTFORM::BUTEXPORTSTART},
                                                              {"BUTIMPORTSTART", &TESTFORM::BUTIMPORTSTART}});

}  // namespace tsmtest
