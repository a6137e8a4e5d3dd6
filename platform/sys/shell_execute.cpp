/*
 * Turns a verb and target into a detached run of the desktop opener, or hands the request to a
 * test recorder when one is set. The recorder and any opener command are copied under
 * shellConfigLock and used after it is released, so a recorder may change either setting. A
 * failing exit status reaches the caller's callback through the main thread.
 */
#include "platform/sys/shell_execute.h"

#include <cctype>
#include <filesystem>
#include <mutex>

#include "platform/sys/file.h"
#include "platform/sys/main_thread.h"
#include "platform/sys/process.h"

namespace sys {

namespace {

std::mutex shellConfigLock;
std::function<intptr_t(const SHELLEXECUTECALL&)> recorder;
std::vector<std::string> openerOverride;

// "https://host/...", "mailto:someone@host": a scheme of letters, digits, "+", "-", "." before the
// first colon. A single letter is no scheme, so "C:/..." stays a path.
bool hasScheme(const std::string& target) {
  const std::size_t colon = target.find(':');
  // colon < 2 also rules out a colon at the very start.
  if (colon == std::string::npos || colon < 2) return false;
  if (!std::isalpha(static_cast<unsigned char>(target[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(target[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

bool isOpenVerb(const std::string& verb) {
  // The verb is compared without regard to case, so "Open" and "OPEN" pass.
  if (verb.empty()) return true;
  if (verb.size() != 4) return false;
  std::string lower;
  for (char c : verb) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "open";
}

}  // namespace

intptr_t ShellExecute(const void* hOwner, const std::string& cVerb, const std::string& cFile,
                      const std::string& cParameters, const std::string& cDirectory, int32_t nShow,
                      SHELLOPENFAILED fFailed) {
  std::function<intptr_t(const SHELLEXECUTECALL&)> record;
  std::vector<std::string> command;
  {
    std::lock_guard<std::mutex> lock(shellConfigLock);
    record = recorder;
    command = openerOverride;
  }
  if (record) return record(SHELLEXECUTECALL{hOwner, cVerb, cFile, cParameters, cDirectory, nShow});

  if (!isOpenVerb(cVerb) || cFile.empty()) return SE_ERR_NOASSOC;
  std::string target = cFile;
  if (!hasScheme(target)) {
    // Relative paths are joined to cDirectory with exactly one slash between them.
    if (target.front() != '/' && !cDirectory.empty())
      target = cDirectory + (cDirectory.back() == '/' ? "" : "/") + target;
    std::error_code error;
    // The error_code overload reports a failure to check as not existing instead of throwing.
    if (!std::filesystem::exists(target, error)) return SE_ERR_FILENOTFOUND;
    // the opener must never read a document's name as one of its options
    if (target.front() == '-') target = "./" + target;
  }
  if (command.empty()) {
    std::string opener = FindProgram("xdg-open");
    if (opener.empty()) return SE_ERR_NOASSOC;
    command = {opener};
  }
  // The target is always the opener's last argument.
  command.push_back(target);
  std::function<void(int)> ended;
  if (fFailed)
    ended = [fFailed, target](int status) {
      // The callback holds its own copies of the target and fFailed, since the opener may end long
      // after this call returns; exit status 0 calls nothing.
      if (status != 0) PostToMainThread([fFailed, target, status] { fFailed(target, status); });
    };
  return StartDetached(command, std::move(ended)) ? SE_OPENED : SE_ERR_OOM;
}

void SetShellExecuteRecorder(std::function<intptr_t(const SHELLEXECUTECALL&)> fRecorder) {
  std::lock_guard<std::mutex> lock(shellConfigLock);
  recorder = std::move(fRecorder);
}

void SetShellOpener(const std::vector<std::string>& command) {
  std::lock_guard<std::mutex> lock(shellConfigLock);
  openerOverride = command;
}

}  // namespace sys
