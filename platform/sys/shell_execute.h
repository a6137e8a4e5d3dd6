#pragma once
// Opening a document, a web address or a "mailto:" address in the program the desktop associates
// with it, through the desktop's opener (xdg-open). The opener is started from an argument vector,
// never through a shell, so no character of the address is ever interpreted; the call does not wait
// for it, and the finished opener leaves no zombie behind.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sys {

// Results below 33 are failures, as the platform counts them.
inline constexpr intptr_t SE_ERR_FILENOTFOUND = 2;  // a local document that does not exist
inline constexpr intptr_t SE_ERR_OOM = 8;           // the opener could not be started
inline constexpr intptr_t SE_ERR_NOASSOC = 31;      // no opener, an unknown verb, an empty target
inline constexpr intptr_t SE_OPENED = 42;           // handed to the opener

// One request as the caller made it.
struct SHELLEXECUTECALL {
  const void* hOwner = nullptr;
  std::string cVerb;
  std::string cFile;
  std::string cParameters;
  std::string cDirectory;
  int32_t nShow = 0;
};

// What a caller hears when the opener it started ends with a failure after all (the desktop has
// no program for the target, or that program could not start): the target as handed to the
// opener and the opener's exit status. It runs on the main thread, from its event loop.
using SHELLOPENFAILED = std::function<void(const std::string& cTarget, int nStatus)>;

// Opens cFile: an address with a scheme ("https://...", "mailto:...") as it is, anything else as a
// local document, relative to cDirectory when that is given, which must exist. The verb is "open"
// (an empty verb means the same); parameters are for programs, which this call does not start, and
// are ignored as for documents. The owner window and the show command leave the opener to place
// its own window. Returns SE_OPENED, or one of the failures above. The opener is not waited for
// (a browser it starts may run for hours): a failure it reports later goes to fFailed.
intptr_t ShellExecute(const void* hOwner, const std::string& cVerb, const std::string& cFile,
                      const std::string& cParameters, const std::string& cDirectory, int32_t nShow,
                      SHELLOPENFAILED fFailed = {});

// For tests: while set, every request goes to the recorder, which answers in place of the opener;
// nothing is started. An empty function restores the opener.
void SetShellExecuteRecorder(std::function<intptr_t(const SHELLEXECUTECALL&)> recorder);
// For tests: the opener's command (the target is appended as its last argument); empty restores
// xdg-open from PATH.
void SetShellOpener(const std::vector<std::string>& command);

}  // namespace sys
