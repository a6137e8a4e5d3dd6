#pragma once
// Helpers of the GUI library tests: running the event loop until something happened, and the
// message log of a window.
#include <functional>

#include "platform/user/message.h"

// Runs the event loop until the condition holds (a generous limit: CI machines are slow).
inline bool waitFor(const std::function<bool()>& condition, int ms = 5000) {
  return user::RunEventsUntil(condition, ms);
}
// Lets the event loop run a little (posted paints and messages arrive).
inline void settle(int ms = 50) { user::RunEventsFor(ms); }
