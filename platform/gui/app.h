#pragma once
// The application object of the GUI class library: owns the event loop of the one GUI thread.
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
