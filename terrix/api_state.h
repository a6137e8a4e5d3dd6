// What the C interface keeps between calls: the options and the language, shared by all threads;
// the grid file selected for transformations, shared too but reached without a lock; and, per
// thread, the last failure and the text slots.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "terrix/error.h"
#include "terrix/grid_file.h"

namespace terrix::api {

struct State {
  std::atomic<Language> language{Language::German};
  std::atomic<bool> multithreading{false};
  std::atomic<bool> staticUse{false};
  std::atomic<bool> stringAllocate{false};
  std::atomic<bool> polyValid{false};
};

State& state();
Language language();

// The grid file selected for transformations as the calling thread sees it: the file selected
// last, or nullptr. Each thread keeps its own reference and takes the new one at its first call
// after a change, so a transformation never waits for another and never loses its file to a
// release running meanwhile; a file released or replaced is closed when the last thread that
// used it makes its next transformation or ends.
const GridFile* selectedGrid();
// Selects a grid file for all threads (nullptr releases it); the calling thread lets go of the
// old one at once.
void selectGrid(std::unique_ptr<const GridFile> grid);
// Sub-grids up to this many bytes of shifts are held in memory by a file selected from now on
// (GridFile::kDefaultMemoryBudget unless the tests lower it to reach the reads from the file).
void setSelectionMemoryBudget(uint64_t bytes);
uint64_t selectionMemoryBudget();

// The last failure of the calling thread: a failure in one thread never shows in another.
std::optional<Error>& lastError();
void recordError(Error error);

// Stores a text in a function's own slot and hands it out; the slot lives until that function is
// called again in the same thread. Returns FALSE (and records why) when the caller gave no place
// for the pointer.
int32_t handOut(char** out, std::string& slot, std::string text);

void requirePath(const char* path);
template <typename T>
void requireResult(T* pointer, const char* name) {
  if (!pointer) throw Error(Msg::NullArgument, {name});
}
void requireZero(int64_t value, const char* name);

// Runs one call of the interface: TRUE when the body succeeds, FALSE with the reason recorded as
// the calling thread's last failure when it throws or returns false. No exception leaves the
// library.
template <typename Body>
int32_t run(Body&& body) {
  try {
    return body() ? 1 : 0;
  } catch (const Error& e) {
    recordError(e);
  } catch (const std::bad_alloc&) {
    recordError(Error(Msg::OutOfMemory));
  } catch (const std::system_error& e) {
    recordError(Error(Msg::FileSystem, {e.code().message()}));
  } catch (const std::exception& e) {
    recordError(Error(Msg::Internal, {e.what()}));
  } catch (...) {
    recordError(Error(Msg::Internal, {"unknown exception"}));
  }
  return 0;
}

}  // namespace terrix::api
