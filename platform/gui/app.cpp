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
  std::unique_ptr<TOPAPPWINDOW> placeholder;
};

APP::APP(int& argc, char** argv) : _impl(new IMPL) {
  user::InitApplication(argc, argv);
  running = this;
  SETLASTWINDOWHOOK(&lastWindowGone);
}

APP::~APP() {
  _impl->placeholder.reset();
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

void APP::SHOWPLACEHOLDERWINDOW(const std::string& caption, int width, int height) {
  _impl->placeholder = std::make_unique<TOPAPPWINDOW>(this);
  TOPAPPWINDOW& w = *_impl->placeholder;
  w.SETCAPTION(caption);
  const int x = (user::GetSystemMetrics(user::SM_CXSCREEN) - width) / 2;
  const int y = (user::GetSystemMetrics(user::SM_CYSCREEN) - height) / 2;
  user::MoveWindow(w.HANDLE(), x, y, width, height, user::FALSE);
  w.SHOW();
}
