/*
 * Maps a sound alias to a freedesktop sound file and plays it through a detached player process,
 * or sounds a tone through an observer or the terminal bell. Folder, player and observer overrides
 * are shared under soundConfigLock; each is copied out under the lock and used after it is
 * released.
 */
#include "platform/sys/sound.h"

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

#include "platform/sys/file.h"
#include "platform/sys/process.h"

namespace sys {

namespace {

std::mutex soundConfigLock;
std::vector<std::string> playerOverride;
std::vector<std::string> folderOverride;
std::function<void(uint32_t, uint32_t)> toneObserver;

std::vector<std::string> soundFolders() {
  std::lock_guard<std::mutex> lock(soundConfigLock);
  if (!folderOverride.empty()) return folderOverride;
  return {"/usr/share/sounds/freedesktop/stereo", "/usr/local/share/sounds/freedesktop/stereo"};
}

std::string findSoundFile(const std::string& name) {
  // Folders are tried before extensions: a .wav in the first folder wins over an .oga in the
  // second.
  for (const std::string& folder : soundFolders())
    for (const char* ext : {".oga", ".ogg", ".wav"}) {
      std::string path = folder + "/" + name + ext;
      if (IsRegularFile(path)) return path;
    }
  return {};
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
    std::lock_guard<std::mutex> lock(soundConfigLock);
    command = playerOverride;
  }
  if (command.empty()) {
    // The first of these that FindProgram finds is used; ogg123 and play also get -q.
    for (const char* player : {"paplay", "pw-play", "ogg123", "play"}) {
      std::string found = FindProgram(player);
      if (found.empty()) continue;
      command = {found};
      if (std::string(player) == "ogg123" || std::string(player) == "play") command.push_back("-q");
      break;
    }
  }
  if (command.empty()) return false;
  // The sound file is the player's last argument.
  command.push_back(file);
  return StartDetached(command);
}

bool Beep(uint32_t frequency, uint32_t milliseconds) {
  {
    std::function<void(uint32_t, uint32_t)> observer;
    {
      std::lock_guard<std::mutex> lock(soundConfigLock);
      observer = toneObserver;
    }
    if (observer) {
      // The observer is called outside the lock, so it may itself set a new observer.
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
  std::lock_guard<std::mutex> lock(soundConfigLock);
  playerOverride = command;
}

void SetToneObserver(std::function<void(uint32_t, uint32_t)> observer) {
  std::lock_guard<std::mutex> lock(soundConfigLock);
  toneObserver = std::move(observer);
}

void SetSoundFolders(const std::vector<std::string>& folders) {
  std::lock_guard<std::mutex> lock(soundConfigLock);
  folderOverride = folders;
}

}  // namespace sys
