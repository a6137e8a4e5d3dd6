#pragma once
// The application object of the GUI class library: owns the event loop of the one GUI thread.
// Made first by a program, it makes sure there is a display to show windows on: where there is
// none (no DISPLAY or WAYLAND_DISPLAY, or an X display that cannot be opened, also with the X
// platform asked for in QT_QPA_PLATFORM) it says which display it tried and how to get one, and
// ends the program with status 1.
#include <memory>
#include <string>

#include "platform/sys/usual.h"

class TOPAPPWINDOW;

class APP : public OBJECT {
 public:
  APP(int& argc, char** argv);
  ~APP() override;
  APP(const APP&) = delete;
  APP& operator=(const APP&) = delete;
  const char* CLASSNAME() const override { return "APP"; }

  // The program's own start, defined by the application: everything the program does happens
  // inside it. Returns the exit code.
  int START();

  // Runs the event loop until QUIT, or until the last top-level application window has been
  // destroyed; returns the exit code.
  int EXEC();
  void QUIT(int code = 0);

 private:
  struct IMPL;
  IMPL* _impl;
};
