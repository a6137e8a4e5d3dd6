#include "terrix/target_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>
#include <string_view>
#include <vector>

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
constexpr size_t kScopeDigits = 8;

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

// ---- Writers -----------------------------------------------------------------------------
//
// A temporary name carries its writer: the process id, the process's start time (clock ticks
// after boot, from /proc/PID/stat) and the scope in which both mean something, a hash of the
// machine's boot, the pid namespace and the time namespace. In our own scope a writer whose pid is
// gone, whose process has ended (a zombie) or whose pid now belongs to a process started at another
// time has ended for good, and its temporary goes at once. A name from another scope (another
// machine writing into a shared folder, a container, an earlier boot, a process whose clocks start
// elsewhere) or of the older form without start time says only that a pid unknown here wrote it;
// it goes once that pid is gone here too and the file has not changed for kStaleAfterSeconds.

std::string readSmallFile(const char* path) {
  int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buf[1024];
  ssize_t n = ::read(fd, buf, sizeof buf);
  ::close(fd);
  return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
}

struct ProcessState {
  bool readable = false;  // /proc told us about it
  bool ended = false;     // a zombie: ended, not yet reaped
  uint64_t start = 0;
};

ProcessState processState(long pid) {
  ProcessState p;
  const std::string stat = readSmallFile(("/proc/" + std::to_string(pid) + "/stat").c_str());
  // "PID (COMMAND) STATE PPID ..."; the command may hold blanks and parentheses, the last ")" ends it.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return p;
  std::vector<std::string_view> fields;
  std::string_view rest(stat);
  rest.remove_prefix(close + 1);
  while (!rest.empty()) {
    const size_t from = rest.find_first_not_of(" \n");
    if (from == std::string_view::npos) break;
    rest.remove_prefix(from);
    const size_t to = std::min(rest.find_first_of(" \n"), rest.size());
    fields.push_back(rest.substr(0, to));
    rest.remove_prefix(to);
  }
  // Field 3 is the state, field 22 the start time.
  if (fields.size() < 20 || fields[0].empty()) return p;
  uint64_t start = 0;
  for (char c : fields[19]) {
    if (c < '0' || c > '9') return p;
    start = start * 10 + static_cast<uint64_t>(c - '0');
  }
  p.readable = true;
  p.ended = fields[0][0] == 'Z' || fields[0][0] == 'X';
  p.start = start;
  return p;
}

// The namespace a /proc/self/ns link names ("pid:[4026531836]"); empty where the kernel has none.
std::string namespaceOf(const char* link) {
  char ns[64] = {};
  ssize_t n = ::readlink(link, ns, sizeof ns - 1);
  return n > 0 ? std::string(ns, static_cast<size_t>(n)) : std::string();
}

// The scope of pids and start times here: 8 hex digits, empty when /proc cannot tell it. A start
// time counts from the boot as the reader's time namespace sets its clocks, so a process in
// another one (unshare --time) reads another start for the same pid; a kernel without time
// namespaces has one clock for all.
std::string currentScope() {
  std::string boot = readSmallFile("/proc/sys/kernel/random/boot_id");
  std::string pids = namespaceOf("/proc/self/ns/pid");
  if (boot.empty() || pids.empty()) return {};
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : boot + pids + namespaceOf("/proc/self/ns/time")) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  char hex[9];
  std::snprintf(hex, sizeof hex, "%08x", hash);
  return hex;
}

// This process as a writer; looked up again after a fork, whose child is another writer.
WriterTag selfTag() {
  static std::mutex mutex;
  static WriterTag tag;
  std::lock_guard<std::mutex> guard(mutex);
  const long pid = static_cast<long>(::getpid());
  if (tag.pid != pid) {
    tag = WriterTag{pid, std::nullopt, {}};
    ProcessState self = processState(pid);
    std::string scope = currentScope();
    if (self.readable && !scope.empty()) {
      tag.start = self.start;
      tag.scope = scope;
    }
  }
  return tag;
}

bool isProcessGone(long pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH; }

// Whether the writer of a temporary in our scope has ended: its pid is gone, or the process now
// under it is a zombie or started at another time. A process /proc does not show (another user's,
// with /proc mounted hidepid) counts as running.
bool hasEnded(const WriterTag& writer) {
  if (isProcessGone(writer.pid)) return true;
  ProcessState now = processState(writer.pid);
  return now.readable && (now.ended || now.start != *writer.start);
}

void syncFolder(const fs::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Some file systems cannot sync a folder; the rename is done either way.
  (void)::fsync(fd);
  ::close(fd);
}

bool isLoop(const std::error_code& ec) { return ec == std::errc::too_many_symbolic_link_levels; }

}  // namespace

std::string temporaryName(const std::string& fileName, const WriterTag& writer, const std::string& random,
                          size_t nameMax) {
  std::string suffix = std::string(kMarker) + std::to_string(writer.pid) + "-";
  if (writer.start) suffix += std::to_string(*writer.start) + "-" + writer.scope + "-";
  suffix += random;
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

namespace {

bool isDecimal(std::string_view s, size_t maxDigits) {
  return !s.empty() && s.size() <= maxDigits && s.find_first_not_of("0123456789") == std::string_view::npos;
}

bool isHex(std::string_view s, size_t digits) {
  return s.size() == digits && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

uint64_t decimal(std::string_view s) {
  uint64_t v = 0;
  for (char c : s) v = v * 10 + static_cast<uint64_t>(c - '0');
  return v;
}

}  // namespace

std::optional<WriterTag> temporaryWriter(const std::string& name) {
  if (name.empty() || name[0] != '.') return std::nullopt;
  size_t at = name.rfind(kMarker);
  if (at == std::string::npos || at == 0) return std::nullopt;
  std::string_view rest(name);
  rest.remove_prefix(at + kMarker.size());
  std::vector<std::string_view> parts;
  for (size_t dash; (dash = rest.find('-')) != std::string_view::npos; rest.remove_prefix(dash + 1))
    parts.push_back(rest.substr(0, dash));
  parts.push_back(rest);
  if (parts.size() != 2 && parts.size() != 4) return std::nullopt;
  if (!isDecimal(parts[0], 10) || !isHex(parts.back(), kRandomDigits)) return std::nullopt;
  WriterTag tag;
  tag.pid = static_cast<long>(decimal(parts[0]));
  if (parts.size() == 4) {
    if (!isDecimal(parts[1], 19) || !isHex(parts[2], kScopeDigits)) return std::nullopt;
    tag.start = decimal(parts[1]);
    tag.scope = std::string(parts[2]);
  }
  return tag;
}

void removeStaleTemporaries(const std::string& folder, std::time_t minimumAge) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  const WriterTag self = selfTag();
  const std::time_t now = std::time(nullptr);
  while (dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    std::optional<WriterTag> writer = temporaryWriter(name);
    if (!writer || writer->pid <= 0) continue;
    const bool ourScope = writer->start && self.start && writer->scope == self.scope;
    // Our own writes go on; the age rule cannot tell our own pid from an earlier process's.
    if (writer->pid == self.pid && (!ourScope || *writer->start == *self.start)) continue;
    struct stat st {};
    // A link or a folder of that name is not ours, whatever it is called.
    if (::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    const bool ended = ourScope ? hasEnded(*writer) : now - st.st_mtime >= minimumAge && isProcessGone(writer->pid);
    if (ended) ::unlinkat(::dirfd(dir), name.c_str(), 0);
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
    temp_ = (folder / temporaryName(path.filename().string(), selfTag(), randomSuffix(), nameMax)).string();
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

void TargetFile::writeBuffered() {
  if (file_ && std::fflush(file_) != 0) fail(std::strerror(errno));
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
