#pragma once
// The application object of the GUI class library: owns the event loop of the one GUI thread.
#include <string>

class APP {
 public:
  APP(int& argc, char** argv);
  ~APP();
  APP(const APP&) = delete;
  APP& operator=(const APP&) = delete;

  // The program's own start, defined by the application: everything the program does happens
  // inside it. Returns the exit code.
  int START();

  // Runs the event loop until the last top-level window closes; returns the exit code.
  int EXEC();

  // Shows an empty top-level window with the given caption and outer size (until the shell's
  // main window takes its place).
  void SHOWPLACEHOLDERWINDOW(const std::string& caption, int width, int height);

 private:
  struct IMPL;
  IMPL* _impl;
};
