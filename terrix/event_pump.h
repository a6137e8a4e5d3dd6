// Lets the caller's window messages run during long work. While the event loop switch is on, long
// calls hand control to the installed pump about every 50 ms, on the calling thread.
#pragma once

#include <chrono>

namespace terrix {

void setEventLoop(bool on);
bool eventLoopOn();
void setEventPump(void (*pump)());
// How long long calls work between two runs of the pump; tests that must act at a given step of
// a call set it to zero, so the pump runs at every step.
void setPumpInterval(std::chrono::milliseconds interval);

class PumpTicker {
 public:
  PumpTicker() : last_(std::chrono::steady_clock::now()) {}
  // Cheap enough to call for every chunk of work; runs the pump when its time has come.
  void tick();

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace terrix
