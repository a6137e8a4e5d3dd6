// What the C interface keeps between calls: the options, the language, the selected grid file,
// the last failure and one text slot per function.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "terrix/error.h"
#include "terrix/grid_file.h"

namespace terrix::api {

struct State {
  Language language = Language::German;
  bool multithreading = false;
  bool staticUse = false;
  bool stringAllocate = false;
  bool polyValid = false;
  std::unique_ptr<GridFile> selected;

  std::optional<Error> lastError;
};

State& state();
std::recursive_mutex& stateMutex();

void recordError(Error error);

// Stores a text in a function's own slot and hands it out; the slot lives until that function is
// called again. Returns FALSE (and records why) when the caller gave no place for the pointer.
int32_t handOut(char** out, std::string& slot, std::string text);

void requirePath(const char* path);
template <typename T>
void requireResult(T* pointer, const char* name) {
  if (!pointer) throw Error(Msg::NullArgument, {name});
}
void requireZero(int64_t value, const char* name);

// Runs one call of the interface: TRUE when the body succeeds, FALSE with the reason recorded as
// the last failure when it throws or returns false. No exception leaves the library.
template <typename Body>
int32_t run(Body&& body) {
  std::unique_lock<std::recursive_mutex> guard(stateMutex(), std::defer_lock);
  if (state().multithreading) guard.lock();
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
