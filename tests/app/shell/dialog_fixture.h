#pragma once
// The shell's dialogs in a test: a real main window over the shell's surroundings, and a stand-in
// for the user of a modal dialog, who acts once the dialog shows (the program waits in the
// dialog's modal loop meanwhile).
#include <functional>
#include <memory>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "platform/gui/dialog_window.h"
#include "platform/user/input.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "shell_fixture.h"

namespace tsmtest {

// Runs the action from the event loop once a dialog of class T shows, then closes the dialog
// when the action left it open, so no test waits for a user. ran() tells whether it came.
template <class T>
class WHENSHOWN {
 public:
  explicit WHENSHOWN(std::function<void(T&)> act) {
    pending() = [this, act]() {
      T* d = shown();
      if (d == nullptr) return false;
      _ran = true;
      act(*d);
      if (d->ISVISIBLE()) d->ENDDIALOG();
      return true;
    };
    _timer = user::SetTimer(nullptr, 0, 20, &WHENSHOWN::tick);
  }
  ~WHENSHOWN() {
    if (_timer != 0) user::KillTimer(nullptr, _timer);
    pending() = nullptr;
  }
  WHENSHOWN(const WHENSHOWN&) = delete;
  WHENSHOWN& operator=(const WHENSHOWN&) = delete;
  bool ran() const { return _ran; }

 private:
  static std::function<bool()>& pending() {
    static std::function<bool()> f;
    return f;
  }
  static void tick(user::HWND, user::UINT, uintptr_t id, user::DWORD) {
    // the action runs nested event loops (the dialog's own choosers): no second run meanwhile
    static bool busy = false;
    std::function<bool()> f = pending();
    if (busy || !f) return;
    busy = true;
    const bool done = f();
    busy = false;
    if (done) {
      pending() = nullptr;
      user::KillTimer(nullptr, user::UINT(id));
    }
  }
  static T* shown() {
    for (user::HWND h : {user::GetActiveWindow(), user::GetFocus()}) {
      if (h == nullptr) continue;
      auto* d = dynamic_cast<T*>(GUIWINDOW::OBJECTOFHANDLE(user::GetTopLevel(h)));
      if (d != nullptr && d->ISVISIBLE()) return d;
    }
    return nullptr;
  }

  user::UINT _timer = 0;
  bool _ran = false;
};

// A real main window (not shown) over a fresh user folder; closed without a question at the end.
class ShellWindow {
 public:
  ShellWindow() {
    GLENDENACHFRAGE = false;
    shell = std::make_unique<WINSHELL>(nullptr);
  }
  ~ShellWindow() {
    GLENDENACHFRAGE = false;
    if (shell->HANDLE() != nullptr) shell->ENDWINDOW();
    shell.reset();
  }
  ShellWindow(const ShellWindow&) = delete;
  ShellWindow& operator=(const ShellWindow&) = delete;

  ShellSurroundings surroundings;
  std::unique_ptr<WINSHELL> shell;
};

}  // namespace tsmtest
