#include "platform/gui/app.h"

#include <xcb/xcb.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// Why the program has no display to show its windows on; "" when it has one. Qt's X platform
// ends the program with an abort when it cannot open its display, so the display is opened here
// first: once to see that it is there, as the platform will open it.
std::string missingDisplay() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const QByteArray display = qgetenv("DISPLAY");
  if (platform.isEmpty()) {
    // a desktop with X11 runs the program on X11, one with Wayland alone on Wayland
    if (display.isEmpty())
      return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "neither DISPLAY nor WAYLAND_DISPLAY is set" : "";
  } else if (platform != "xcb" && !platform.startsWith("xcb:")) {
    return "";  // a platform of the caller's choice, with its own display
  }
  if (display.isEmpty()) return "DISPLAY is not set";
  xcb_connection_t* connection = xcb_connect(display.constData(), nullptr);
  const bool opened = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return opened ? "" : "the X display \"" + display.toStdString() + "\" that DISPLAY names cannot be opened";
}

// Without a display the program would run on unseen, with no window to click and no way to end
// it, or be aborted by the platform: it says so and ends instead.
void requireDisplay(int argc, char** argv) {
  if (QCoreApplication::instance() != nullptr) return;
  const std::string missing = missingDisplay();
  if (missing.empty()) return;
  const char* name = argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "tesselmar";
  std::fprintf(stderr,
               "%s: no display: %s.\n"
               "The program shows windows and needs a graphical desktop. Start it on one, over ssh\n"
               "with X forwarding (ssh -X), or on a virtual display (xvfb-run %s).\n",
               name, missing.c_str(), name);
  std::exit(EXIT_FAILURE);
}

}  // namespace

struct APP::IMPL {
  QEventLoop* loop = nullptr;
};

APP::APP(int& argc, char** argv) : _impl(new IMPL) {
  requireDisplay(argc, argv);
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
