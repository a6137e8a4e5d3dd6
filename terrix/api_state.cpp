#include "terrix/api_state.h"

#include "terrix/number_text.h"

namespace terrix::api {

State& state() {
  static State s;
  return s;
}

std::recursive_mutex& stateMutex() {
  static std::recursive_mutex m;
  return m;
}

void recordError(Error error) { state().lastError = std::move(error); }

int32_t handOut(char** out, std::string& slot, std::string text) {
  if (!out) {
    recordError(Error(Msg::NullArgument, {"text"}));
    return 0;
  }
  // assign() keeps the slot's storage when it is large enough, so a pointer handed out earlier
  // stays readable even past the next call that hands out the same text.
  slot.assign(text);
  *out = slot.data();
  return 1;
}

void requirePath(const char* path) {
  if (!path || !*path) throw Error(Msg::NoPath);
}

void requireZero(int64_t value, const char* name) {
  if (value != 0) throw Error(Msg::ArgumentNotZero, {name, formatInteger(value)});
}

}  // namespace terrix::api
