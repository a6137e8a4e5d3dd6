#include "terrix/event_pump.h"

#include <atomic>

namespace terrix {
namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(50);
std::atomic<std::chrono::milliseconds::rep> gInterval{kPumpInterval.count()};

std::atomic<bool> gEventLoop{false};
std::atomic<void (*)()> gPump{nullptr};
// The pump may call back into the library; a long call made from inside the pump must not pump
// again, or window messages would be dispatched recursively.
thread_local bool tInsidePump = false;

}  // namespace

void setEventLoop(bool on) { gEventLoop = on; }
bool eventLoopOn() { return gEventLoop; }
void setEventPump(void (*pump)()) { gPump = pump; }
void setPumpInterval(std::chrono::milliseconds interval) { gInterval = interval.count(); }

void PumpTicker::tick() {
  if (!gEventLoop.load(std::memory_order_relaxed) || tInsidePump) return;
  auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(gInterval.load(std::memory_order_relaxed))) return;
  void (*pump)() = gPump.load();
  if (pump) {
    tInsidePump = true;
    try {
      pump();
    } catch (...) {
      tInsidePump = false;
      throw;
    }
    tInsidePump = false;
  }
  last_ = std::chrono::steady_clock::now();
}

}  // namespace terrix
