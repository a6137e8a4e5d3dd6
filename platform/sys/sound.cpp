#include "platform/sys/sound.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <mutex>
#include <thread>

#include "platform/sys/file.h"

extern char** environ;

namespace sys {

namespace {

std::mutex configLock;
std::vector<std::string> playerOverride;
std::vector<std::string> folderOverride;
std::function<void(uint32_t, uint32_t)> toneObserver;

std::vector<std::string> soundFolders() {
  std::lock_guard<std::mutex> lock(configLock);
  if (!folderOverride.empty()) return folderOverride;
  return {"/usr/share/sounds/freedesktop/stereo", "/usr/local/share/sounds/freedesktop/stereo"};
}

std::string findSoundFile(const std::string& name) {
  for (const std::string& folder : soundFolders())
    for (const char* ext : {".oga", ".ogg", ".wav"}) {
      std::string path = folder + "/" + name + ext;
      if (IsRegularFile(path)) return path;
    }
  return {};
}

std::string findProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string full = (dir.empty() ? "." : dir) + "/" + name;
    if (::access(full.c_str(), X_OK) == 0 && IsRegularFile(full)) return full;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

// Starts the program without a shell, its output discarded, and reaps it on a detached thread so
// the caller never waits and no zombie stays behind.
bool startDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

std::string SoundNameForAlias(const std::string& alias) {
  if (alias == "SystemHand") return "dialog-error";
  if (alias == "SystemAsterisk") return "dialog-information";
  if (alias == "SystemQuestion") return "dialog-question";
  return "dialog-warning";
}

bool PlaySound(const std::string& alias, uint32_t) {
  std::string file = findSoundFile(SoundNameForAlias(alias));
  if (file.empty()) return false;
  std::vector<std::string> command;
  {
    std::lock_guard<std::mutex> lock(configLock);
    command = playerOverride;
  }
  if (command.empty()) {
    for (const char* player : {"paplay", "pw-play", "ogg123", "play"}) {
      std::string found = findProgram(player);
      if (found.empty()) continue;
      command = {found};
      if (std::string(player) == "ogg123" || std::string(player) == "play") command.push_back("-q");
      break;
    }
  }
  if (command.empty()) return false;
  command.push_back(file);
  return startDetached(command);
}

bool Beep(uint32_t frequency, uint32_t milliseconds) {
  {
    std::function<void(uint32_t, uint32_t)> observer;
    {
      std::lock_guard<std::mutex> lock(configLock);
      observer = toneObserver;
    }
    if (observer) {
      observer(frequency, milliseconds);
      return true;
    }
  }
  // There is no portable tone device; the terminal bell stands in for it.
  int tty = ::open("/dev/tty", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (tty < 0) return false;
  bool ok = ::write(tty, "\a", 1) == 1;
  ::close(tty);
  return ok;
}

void SetSoundPlayer(const std::vector<std::string>& command) {
  std::lock_guard<std::mutex> lock(configLock);
  playerOverride = command;
}

void SetToneObserver(std::function<void(uint32_t, uint32_t)> observer) {
  std::lock_guard<std::mutex> lock(configLock);
  toneObserver = std::move(observer);
}

void SetSoundFolders(const std::vector<std::string>& folders) {
  std::lock_guard<std::mutex> lock(configLock);
  folderOverride = folders;
}

}  // namespace sys
