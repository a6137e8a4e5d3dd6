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

}  // namespace

struct APP::IMPL {
  QEventLoop* loop = nullptr;
};

APP::APP(int& argc, char** argv) : _impl(new IMPL) {
  user::InitApplication(argc, argv);
  running = this;
  SETLASTWINDOWHOOK(&lastWindowGone);
}

APP::~APP() {
  if (running == this) running = nullptr;
  delete _impl;
}

int APP::EXEC() {
  QEventLoop loop;
  _impl->loop = &loop;
  const int code = loop.exec();
  _impl->loop = nullptr;
  return code;
}

void APP::QUIT(int code) {
  if (_impl->loop != nullptr) _impl->loop->exit(code);
}
