#include "terrix/target_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include "terrix/error.h"
#include "terrix/event_pump.h"

namespace terrix {

namespace fs = std::filesystem;

namespace {

// ---- The temporary files being written, for the signal handlers and exit to remove ----------
//
// A signal handler may only read what is already complete, so each slot is filled before it is
// marked in use, and its path is a fixed buffer. Writers beyond the slots still clean up on every
// path the destructor runs; only a signal would leave their file to the next write's clean-up.

constexpr int kSlots = 32;
struct Slot {
  std::atomic<int> state{0};  // 0 free, 1 being filled or emptied, 2 holds a live temporary file
  char path[PATH_MAX];
};
Slot gSlots[kSlots];

void removeAllTemporaries() {
  for (Slot& s : gSlots)
    if (s.state.load() == 2) ::unlink(s.path);
}

extern "C" void onTerminatingSignal(int sig) {
  int saved = errno;
  removeAllTemporaries();
  errno = saved;
  // Die of the same signal, so the parent sees how the program ended.
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

// The handlers go only where nobody else installed one: a program that handles these signals
// itself ends through exit(), which runs the clean-up too.
void installCleanup() {
  static std::once_flag once;
  std::call_once(once, [] {
    std::atexit(removeAllTemporaries);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      if (::sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL || (old.sa_flags & SA_SIGINFO)) continue;
      struct sigaction act {};
      act.sa_handler = onTerminatingSignal;
      sigemptyset(&act.sa_mask);
      ::sigaction(sig, &act, nullptr);
    }
  });
}

int registerTemporary(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  installCleanup();
  for (int i = 0; i < kSlots; ++i) {
    int expected = 0;
    if (!gSlots[i].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gSlots[i].path, path.c_str(), path.size() + 1);
    gSlots[i].state.store(2);
    return i;
  }
  return -1;
}

void unregisterTemporary(int slot) {
  if (slot >= 0) gSlots[slot].state.store(0);
}

// ---- Names ---------------------------------------------------------------------------------

constexpr std::string_view kMarker = ".terrix-";
constexpr size_t kRandomDigits = 8;

std::string randomSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  std::mt19937 gen(seed + counter.fetch_add(1));
  const char* hex = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < kRandomDigits; ++i) s += hex[gen() % 16];
  return s;
}

size_t nameMaxOf(const fs::path& folder) {
  long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  return n > 0 ? static_cast<size_t>(n) : 255;
}

bool isProcessGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the rename is done either way.
  (void)::fsync(fd);
  ::close(fd);
}

bool isLoop(const std::error_code& ec) { return ec == std::errc::too_many_symbolic_link_levels; }

}  // namespace

std::string temporaryName(const std::string& fileName, long pid, const std::string& random, size_t nameMax) {
  std::string suffix = std::string(kMarker) + std::to_string(pid) + "-" + random;
  std::string stem = fileName;
  size_t room = nameMax > suffix.size() + 1 ? nameMax - suffix.size() - 1 : 0;
  if (stem.size() > room) {
    stem.resize(room);
    // Never end inside a UTF-8 sequence: the shortened name stays readable in a file manager.
    size_t lead = stem.size();
    while (lead > 0 && (static_cast<unsigned char>(stem[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead > 0 && static_cast<unsigned char>(stem[lead - 1]) >= 0xC0) {
      auto c = static_cast<unsigned char>(stem[lead - 1]);
      size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
      if (stem.size() - (lead - 1) < length) stem.resize(lead - 1);
    }
  }
  return "." + stem + suffix;
}

long temporaryWriter(const std::string& name) {
  if (name.empty() || name[0] != '.') return -1;
  size_t at = name.rfind(kMarker);
  if (at == std::string::npos || at == 0) return -1;
  std::string_view rest(name);
  rest.remove_prefix(at + kMarker.size());
  size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 10 || rest.size() - dash - 1 != kRandomDigits) return -1;
  long pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return -1;
    pid = pid * 10 + (c - '0');
  }
  for (char c : rest.substr(dash + 1))
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return -1;
  return pid;
}

void removeStaleTemporaries(const std::string& folder, std::time_t minimumAge) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const long self = static_cast<long>(::getpid());
  const std::time_t now = std::time(nullptr);
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    long pid = temporaryWriter(name);
    if (pid <= 0 || pid == self) continue;
    struct stat st {};
    // A link or a folder of that name is not ours, whatever it is called.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (now - st.st_mtime < minimumAge || !isProcessGone(pid)) continue;
    ::unlinkat(::dirfd(dir), name.c_str(), 0);
  }
  ::closedir(dir);
}

TargetFile::TargetFile(const std::string& target) {
  if (target.empty()) throw Error(Msg::NoPath);
  std::error_code ec;
  fs::path path(target);
  // Through a link, write the file it points to; renaming over the link would replace the link.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path real = fs::canonical(path, ec);
    if (isLoop(ec)) throw Error(Msg::TargetLinkLoop, {target});
    if (ec) {
      std::error_code ignored;
      throw Error(Msg::TargetLinkDangling, {target, fs::read_symlink(path, ignored).string()});
    }
    path = real;
  }
  fs::file_status st = fs::status(path, ec);
  if (isLoop(ec)) throw Error(Msg::TargetLinkLoop, {target});
  if (fs::exists(st)) {
    if (!fs::is_regular_file(st)) throw Error(Msg::TargetUnwritable, {target, "not a regular file"});
    // No write permission for anyone marks a file read-only; the superuser could write it, but
    // the user marked it so that it stays as it is.
    if ((st.permissions() & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) ==
        fs::perms::none)
      throw Error(Msg::TargetReadOnly, {target});
    int probe = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) {
      if (errno == EACCES || errno == EPERM || errno == EROFS) throw Error(Msg::TargetReadOnly, {target});
      throw Error(Msg::TargetUnwritable, {target, std::strerror(errno)});
    }
    ::close(probe);
  }
  target_ = path.string();
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  removeStaleTemporaries(folder.string());
  const size_t nameMax = nameMaxOf(folder);
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp_ = (folder / temporaryName(path.filename().string(), static_cast<long>(::getpid()), randomSuffix(), nameMax))
                .string();
    // O_EXCL: never open a file that exists already.
    fd = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    int err = errno;
    temp_.clear();
    throw Error(Msg::TargetUnwritable, {target, std::strerror(err)});
  }
  slot_ = registerTemporary(temp_);
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    int err = errno;
    forget();
    throw Error(Msg::TargetUnwritable, {target, std::strerror(err)});
  }
  buffer_.resize(1 << 20);
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
}

TargetFile::~TargetFile() {
  if (!committed_) forget();
}

void TargetFile::forget() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  unregisterTemporary(slot_);
  slot_ = -1;
}

void TargetFile::fail(const std::string& reason) {
  forget();
  throw Error(Msg::TargetWriteFailed, {target_, reason});
}

void TargetFile::write(const void* data, size_t size) {
  if (!file_) fail("closed");
  if (size && std::fwrite(data, 1, size, file_) != size) fail(std::strerror(errno));
  written_ += size;
  // Every 32 MB the disk starts on what is written so far, alongside the rest of the work, so
  // that the sync at the end has little left to wait for. Only a hint: the sync is what counts.
  constexpr uint64_t kWriteBehind = uint64_t(32) << 20;
  if (written_ / kWriteBehind != (written_ - size) / kWriteBehind)
    (void)::sync_file_range(::fileno(file_), 0, 0, SYNC_FILE_RANGE_WRITE);
}

void TargetFile::commit() {
  if (!file_) fail("closed");
  if (std::fflush(file_) != 0) fail(std::strerror(errno));
  // The sync waits for the disk, seconds for a large file: the interface keeps running meanwhile.
  const int fd = ::fileno(file_);
  if (int err = whilePumping([fd] { return ::fsync(fd) == 0 ? 0 : errno; })) fail(std::strerror(err));
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) fail(std::strerror(errno));
  std::error_code ec;
  // A replaced target keeps its permissions.
  fs::file_status old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);
  if (::rename(temp_.c_str(), target_.c_str()) != 0) fail(std::strerror(errno));
  committed_ = true;
  unregisterTemporary(slot_);
  slot_ = -1;
  fs::path folder = fs::path(target_).parent_path();
  whilePumping([&folder] { syncFolder(folder.empty() ? fs::path(".") : folder); });
}

void refuseSameFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  // equivalent() compares device and inode; it fails (ec set) when either does not exist yet.
  if (fs::equivalent(source, target, ec) && !ec) throw Error(Msg::SameFile);
}

}  // namespace terrix
