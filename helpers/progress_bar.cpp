// The helper library's extension of the progress bar: progress in percent of a maximum, and one
// thread timer shared by all progress bars that paces how often a caller redraws (TIMEOK).
#include <cmath>
#include <cstdint>

#include "platform/gui/progress_bar.h"
#include "platform/user/message.h"

namespace {

// Shared by every progress bar of the program.
uint16_t timerId = 0;
bool timeOk = false;
uint32_t interval = 25;  // milliseconds
double maximum = 100.0;

void TIMERPROGRESS(user::HWND, user::UINT, uintptr_t, user::DWORD) { timeOk = true; }

void stopTimer() {
  if (timerId != 0 && user::KillTimer(nullptr, timerId)) timerId = 0;
}

const bool destroyHooked = (PROGRESSBAREXTENSIONS().DESTROYED = [](PROGRESSBAR&) { stopTimer(); }, true);

}  // namespace

PROGRESSBAR& PROGRESSBAR::START() {
  (void)destroyHooked;
  SETRANGE(::RANGE(0, 100));
  SETPOSITION(0);
  return *this;
}

PROGRESSBAR& PROGRESSBAR::SETMAX(const USUAL& newMaximum, const USUAL& intervalMs) {
  // a maximum of 0, below 0 or not finite would make every percentage meaningless (UPDATE
  // divides by it): it counts as the default
  const double m = newMaximum.isNumeric() ? newMaximum.asFloat() : 100.0;
  maximum = std::isfinite(m) && m > 0 ? m : 100.0;
  const double i = intervalMs.isNumeric() ? intervalMs.asFloat() : 25.0;
  interval = std::isfinite(i) && i >= 1 && i <= 0x7FFFFFFF ? uint32_t(i) : 25u;
  if (timerId == 0) timerId = uint16_t(user::SetTimer(nullptr, 0, interval, TIMERPROGRESS));
  return *this;
}

PROGRESSBAR& PROGRESSBAR::UPDATE(double value) {
  double percent = value / maximum * 100.0;
  // held to the bar's range before the conversion, so no value can wrap round
  if (!(percent >= 0)) percent = 0;  // also not a number
  if (percent > 100) percent = 100;
  const uint32_t position = uint32_t(percent);  // cut to a whole number
  // compared with what the bar shows now: the position before its last change would keep a bar
  // that START put back to 0 there when the next value gives the percentage it showed before
  if (int32_t(position) != POSITION()) SETPOSITION(int32_t(position));
  return *this;
}

bool PROGRESSBAR::TIMEOK() {
  if (!timeOk) return false;
  timeOk = false;
  return true;
}

PROGRESSBAR& PROGRESSBAR::FINISH() {
  stopTimer();
  SETPOSITION(100);
  timeOk = false;
  return *this;
}
