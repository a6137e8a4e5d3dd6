#include "terrix/event_pump.h"

#include <atomic>
#include <optional>

namespace terrix {
namespace {

constexpr auto kPumpInterval = std::chrono::milliseconds(50);
std::atomic<std::chrono::milliseconds::rep> gInterval{kPumpInterval.count()};

std::atomic<bool> gEventLoop{false};
std::atomic<void (*)()> gPump{nullptr};
// The pump may call back into the library; a long call made from inside the pump must not pump
// again, or window messages would be dispatched recursively.
thread_local bool tInsidePump = false;
// When the pump last returned on this thread; none yet on a thread that never pumped, whose first
// tick is due. The steady clock's readings tell nothing by themselves: on Linux it counts from the
// machine's start, so a reading can lie less than one interval after the clock's zero.
thread_local std::optional<std::chrono::steady_clock::time_point> tLastPump;

bool due(std::chrono::steady_clock::time_point now) {
  if (!tLastPump) return true;
  // Whole milliseconds against whole milliseconds: any interval a caller sets compares without
  // overflowing the clock's finer unit.
  const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now - *tLastPump);
  return since.count() >= gInterval.load(std::memory_order_relaxed);
}

}  // namespace

void setEventLoop(bool on) { gEventLoop = on; }
bool eventLoopOn() { return gEventLoop; }
void setEventPump(void (*pump)()) { gPump = pump; }
void setPumpInterval(std::chrono::milliseconds interval) { gInterval = interval.count(); }

bool PumpTicker::active() { return gEventLoop.load(std::memory_order_relaxed) && !tInsidePump && gPump.load(); }

void PumpTicker::tick() {
  if (!gEventLoop.load(std::memory_order_relaxed) || tInsidePump) return;
  if (!due(std::chrono::steady_clock::now())) return;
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
