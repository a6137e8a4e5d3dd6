#include "platform/gui/app.h"

#include <QEventLoop>

#include "platform/gui/app_window.h"
#include "platform/user/message.h"
#include "platform/user/system.h"
#include "platform/user/window.h"

namespace {

APP* running = nullptr;

void lastWindowGone() {
  if (running != nullptr) running->QUIT(0);
}

// WM_QUIT ends the main loop as QUIT does, whichever loop found it.
void quitMessage(int code) {
  if (running != nullptr) running->QUIT(code);
}

}  // namespace

struct APP::IMPL {
  QEventLoop* loop = nullptr;
};

APP::APP(int& argc, char** argv) : _impl(new IMPL) {
  user::InitApplication(argc, argv);
  running = this;
  SETLASTWINDOWHOOK(&lastWindowGone);
  user::SetQuitHandler(&quitMessage);
}

APP::~APP() {
  if (running == this) {
    running = nullptr;
    user::SetQuitHandler(nullptr);
  }
  delete _impl;
}

int APP::EXEC() {
  int code = 0;
  // a WM_QUIT posted before the loop started ends it at once
  if (user::QuitPending(&code)) {
    user::ClearQuitMessage();
    return code;
  }
  QEventLoop loop;
  _impl->loop = &loop;
  code = loop.exec();
  _impl->loop = nullptr;
  // the WM_QUIT that ended the loop has done its work
  user::ClearQuitMessage();
  return code;
}

void APP::QUIT(int code) {
  if (_impl->loop != nullptr) _impl->loop->exit(code);
}
