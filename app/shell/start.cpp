// The program's start: data folders, the fixed conventions, the geodetic library, the windows and
// the event loop.
#include "app/shell/start.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/toolform/dta_calc_tools.h"
#include "platform/gui/app.h"
#include "platform/gui/text_box.h"
#include "platform/sys/numbers.h"
#include "platform/user/message.h"
#include "terrix/terrix.h"

STARTSYSTEM::STARTSYSTEM()
    : fDllInit([] { return setdllinit() != 0; }),
      fSchlafen([](uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }) {}

int STARTEN(APP& oApp, const STARTSYSTEM& oSystem) {
  if (!GETPFADE(oSystem.oPfade)) {
    // the failure has shown its own message; nothing else of the program has started
    user::PumpEvents();
    oApp.QUIT(1);
    return 1;
  }

  sys::SetFixedConventions();

  if (!oSystem.fDllInit()) {
    char* text = nullptr;
    geterrorcode(&text);
    ERRORBOX(nullptr, text ? std::string(text) : std::string()).SHOW();
    oApp.QUIT(1);
    return 1;
  }
  setmultithreading(0);
  setstaticuse(1);
  setstringallocate(1);
  // long engine runs let the windows live through the GUI library's one pass of pending events
  terrix_set_event_pump(&user::PumpEvents);

  WINSHELL::SETPAUSESCHLAF(oSystem.fSchlafen);
  WINSHELL::_LBEGRUESST = false;
  auto shell = std::make_unique<WINSHELL>(&oApp);
  shell->SHOW();
  // the window cannot be closed during the pause (it is disabled), but nothing is built on a
  // window that has gone
  int code = 0;
  std::unique_ptr<DTACALCTOOLS> form;
  if (GOSHELL != nullptr && shell->HANDLE() != nullptr) {
    // the tool form fills the main window; the main window ends it when it closes
    form = std::make_unique<DTACALCTOOLS>(shell.get());
    // the form's building lets events run: the user may have closed the main window meanwhile
    if (GOSHELL != nullptr && shell->HANDLE() != nullptr && form->HANDLE() != nullptr) {
      form->SHOW();
      code = oApp.EXEC();
    }
  }
  terrix_set_event_pump(nullptr);
  return code;
}

int APP::START() { return STARTEN(*this, STARTSYSTEM()); }
