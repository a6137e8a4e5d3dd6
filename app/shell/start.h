#pragma once
// The program's start: the data folders, the fixed conventions, the geodetic library, the main
// window and the event loop, all inside APP::START.
#include <cstdint>
#include <functional>

#include "app/shell/data_folders.h"

class APP;

// What the start asks of the system. The default members ask the real one; tests replace some.
struct STARTSYSTEM {
  PFADSYSTEM oPfade;                         // for GETPFADE
  std::function<bool()> fDllInit;            // starts the geodetic library (setdllinit)
  std::function<void(uint32_t)> fSchlafen;   // the sleep of each pass of the start pause
  STARTSYSTEM();                             // the real system
};

// Runs the program: 0 after the main window has closed, 1 after a failed start (a message has
// been shown, and no window of the program is left).
int STARTEN(APP& oApp, const STARTSYSTEM& oSystem);
