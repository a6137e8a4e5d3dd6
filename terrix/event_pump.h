// Lets the caller's window messages run during long work. While the event loop switch is on, long
// calls hand control to the installed pump about every 50 ms, on the calling thread.
#pragma once

#include <chrono>
#include <exception>
#include <future>
#include <utility>

namespace terrix {

void setEventLoop(bool on);
bool eventLoopOn();
void setEventPump(void (*pump)());
// How long long calls work between two runs of the pump; tests that must act at a given step of
// a call set it to zero, so the pump runs at every step.
void setPumpInterval(std::chrono::milliseconds interval);

// The pump's clock is the thread's, not the call's: a window that makes several long calls in a
// row (read a header, convert, read the result's header) sees the pump run every 50 ms across the
// hand-over from one call to the next, not 50 ms after each call began.
class PumpTicker {
 public:
  // Cheap enough to call for every chunk of work; runs the pump when its time has come.
  void tick();
  // Whether a pump is installed and may run on this thread now.
  static bool active();
};

// Runs `work` (a blocking system call such as a file's sync) and returns its result. While the
// pump is active the work runs on a helper thread and this thread keeps pumping until it is done,
// so the interface does not stop for as long as the disk takes.
template <typename Work>
auto whilePumping(Work&& work) -> decltype(work()) {
  if (!PumpTicker::active()) return work();
  auto done = std::async(std::launch::async, std::forward<Work>(work));
  // A pump that is due runs first, even when the work is quick: the caller has just written its
  // last bytes and may not have pumped for a while.
  PumpTicker ticker;
  do {
    ticker.tick();
  } while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready);
  return done.get();
}

}  // namespace terrix
