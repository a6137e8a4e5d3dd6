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
// When the pump last returned on this thread; the first tick of a thread that never pumped is due.
thread_local std::chrono::steady_clock::time_point tLastPump{};

}  // namespace

void setEventLoop(bool on) { gEventLoop = on; }
bool eventLoopOn() { return gEventLoop; }
void setEventPump(void (*pump)()) { gPump = pump; }
void setPumpInterval(std::chrono::milliseconds interval) { gInterval = interval.count(); }

bool PumpTicker::active() { return gEventLoop.load(std::memory_order_relaxed) && !tInsidePump && gPump.load(); }

void PumpTicker::tick() {
  if (!gEventLoop.load(std::memory_order_relaxed) || tInsidePump) return;
  auto now = std::chrono::steady_clock::now();
  if (now - tLastPump < std::chrono::milliseconds(gInterval.load(std::memory_order_relaxed))) return;
  void (*pump)() = gPump.load();
  if (pump) {
    tInsidePump = true;
    try {
      pump();
    } catch (...) {
      tInsidePump = false;
      tLastPump = std::chrono::steady_clock::now();
      throw;
    }
    tInsidePump = false;
  }
  tLastPump = std::chrono::steady_clock::now();
}

}  // namespace terrix
