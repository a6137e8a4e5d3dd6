#include "terrix/api_state.h"

#include <mutex>

#include "terrix/number_text.h"

namespace terrix::api {

namespace {

// The selection: changed rarely under a lock, read on every transformation without one. A reader
// compares the generation, one load of a value nobody writes while transformations run, and takes
// the new file only when it changed.
struct Selection {
  std::mutex mutex;
  std::shared_ptr<const GridFile> grid;
  std::atomic<uint64_t> generation{1};
  std::atomic<uint64_t> memoryBudget{GridFile::kDefaultMemoryBudget};
};

Selection& selection() {
  static Selection s;
  return s;
}

struct SeenSelection {
  uint64_t generation = 0;
  std::shared_ptr<const GridFile> grid;
};
thread_local SeenSelection tSeen;

}  // namespace

State& state() {
  static State s;
  return s;
}

Language language() { return state().language.load(std::memory_order_relaxed); }

const GridFile* selectedGrid() {
  Selection& s = selection();
  const uint64_t now = s.generation.load(std::memory_order_acquire);
  if (tSeen.generation != now) {
    std::lock_guard<std::mutex> guard(s.mutex);
    tSeen.grid = s.grid;
    tSeen.generation = s.generation.load(std::memory_order_relaxed);
  }
  return tSeen.grid.get();
}

void selectGrid(std::unique_ptr<const GridFile> grid) {
  Selection& s = selection();
  std::shared_ptr<const GridFile> old;
  {
    std::lock_guard<std::mutex> guard(s.mutex);
    old = std::move(s.grid);
    s.grid = std::move(grid);
    s.generation.fetch_add(1, std::memory_order_release);
  }
  tSeen = {};
  // The old file closes here unless another thread still transforms through it.
  old.reset();
}

void setSelectionMemoryBudget(uint64_t bytes) { selection().memoryBudget = bytes; }
uint64_t selectionMemoryBudget() { return selection().memoryBudget; }

std::optional<Error>& lastError() {
  thread_local std::optional<Error> error;
  return error;
}

void recordError(Error error) { lastError() = std::move(error); }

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
