#pragma once
// Runs steps one after the other from inside the program's event loop: every 30 ms a timer looks
// whether the program is ready for the next step (by default: the main window is enabled, so the
// start pause is over) and runs it.
#include <deque>
#include <functional>
#include <utility>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "platform/gui/app_window.h"
#include "platform/user/message.h"

namespace tsmtest {

class PROGRAMSTEPS : public CHILDAPPWINDOW {
 public:
  explicit PROGRAMSTEPS(std::deque<std::function<void()>> steps,
                        std::function<bool()> ready = [] { return GOSHELL != nullptr && GOSHELL->ISENABLED(); })
      : _steps(std::move(steps)), _ready(std::move(ready)) {
    arm();
  }
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_TIMER && e.WPARAM == kTimer) {
      user::KillTimer(HANDLE(), kTimer);
      if (!_steps.empty() && _ready()) {
        auto step = std::move(_steps.front());
        _steps.pop_front();
        step();
      }
      if (!_steps.empty()) arm();
      return 0;
    }
    return CHILDAPPWINDOW::DISPATCH(e);
  }
  bool done() const { return _steps.empty(); }

 private:
  static constexpr user::UINT kTimer = 77;
  void arm() { user::SetTimer(HANDLE(), kTimer, 30); }
  std::deque<std::function<void()>> _steps;
  std::function<bool()> _ready;
};

}  // namespace tsmtest
