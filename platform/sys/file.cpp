#include "platform/sys/file.h"

#include "platform/sys/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace sys {

namespace {
thread_local uint32_t lastError = 0;

uint32_t failWith(int err) {
  lastError = static_cast<uint32_t>(err);
  return lastError;
}

int fd(HFILE h) { return (h < 0 || h > INT_MAX) ? -1 : static_cast<int>(h); }

// Writes everything, at `offset` or (offset < 0) at the file position, retrying short writes;
// returns what was written.
std::size_t writeAll(int f, std::string_view data, off_t offset = -1) {
  std::size_t done = 0;
  while (done < data.size()) {
    ssize_t n = offset < 0 ? ::write(f, data.data() + done, data.size() - done)
                           : ::pwrite(f, data.data() + done, data.size() - done,
                                      offset + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      failWith(errno);
      break;
    }
    if (n == 0) {
      failWith(EIO);
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  return done;
}

// The length of the UTF-8 character starting with byte b (1 for a stray byte).
std::size_t utf8Length(unsigned char b) {
  if (b >= 0xF0 && b <= 0xF4) return 4;
  if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
  if (b >= 0xC2) return 2;
  return 1;
}
}  // namespace

uint32_t GetLastError() { return lastError; }
void SetLastError(uint32_t code) { lastError = code; }

namespace {

// The rest of an open file from its current position; nullopt on a read error.
std::optional<std::string> readRest(int f) {
  std::string data;
  char chunk[65536];
  for (;;) {
    ssize_t n = ::read(f, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      failWith(errno);
      return std::nullopt;
    }
    if (n == 0) return data;
    data.append(chunk, static_cast<std::size_t>(n));
  }
}


}  // namespace

int OpenRegularFile(const std::string& path, int flags) {
  const int f = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (f < 0) return failWith(errno), -1;
  struct stat st {};
  if (::fstat(f, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int err = errno;
    ::close(f);
    return failWith(S_ISDIR(st.st_mode) ? EISDIR : st.st_mode != 0 ? ENXIO : err), -1;
  }
  const int status = ::fcntl(f, F_GETFL);
  if (status < 0 || ::fcntl(f, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int err = errno;
    ::close(f);
    return failWith(err), -1;
  }
  return f;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int f = OpenRegularFile(path);
  if (f < 0) return std::nullopt;
  std::optional<std::string> data;
  try {
    data = readRest(f);
  } catch (const std::bad_alloc&) {
    failWith(ENOMEM);
    data.reset();
  }
  ::close(f);
  return data;
}

namespace {

// The file a write to `path` replaces: the path itself, or the file a symbolic link points at
// (renaming over the link would replace the link). A link that points at nothing is refused with
// ENOENT and kept, a loop of links with ELOOP.
bool linkTarget(const std::string& path, std::string& target) {
  target = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return failWith(errno), false;
  target = real;
  std::free(real);
  return true;
}

// The file a whole-file write goes to: nothing yet (exists false), or an existing regular file
// we may write, through a symbolic link to it if need be (target is then the link's target).
bool writeTarget(const std::string& path, struct stat& st, bool& exists, std::string& target) {
  if (!linkTarget(path, target)) return false;
  exists = ::stat(target.c_str(), &st) == 0;
  if (!exists) return errno == ENOENT ? true : (failWith(errno), false);
  if (!S_ISREG(st.st_mode)) return failWith(S_ISDIR(st.st_mode) ? EISDIR : EINVAL), false;
  // The file must be writable for us, as it would be for an in-place write.
  int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (probe < 0) return failWith(errno), false;
  ::close(probe);
  return true;
}

// A file written beside its target under a hidden temporary name, which replaces the target only
// through commit(), synced first, so that the target is never seen half written, not even after a
// power cut. Given up or failed, it removes itself.
class TempBeside {
 public:
  explicit TempBeside(const std::string& target) : target_(target) {
    std::string::size_type slash = target.rfind('/');
    folder_ = slash == std::string::npos ? "./" : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // A name near the longest the folder takes leaves no room for the additions: shorten it.
    base.resize(std::min<std::size_t>(base.size(), NAME_MAX - 8));
    std::string pattern = folder_ + "." + base + ".XXXXXX";
    name_.assign(pattern.begin(), pattern.end());
    name_.push_back('\0');
    f_ = ::mkostemp(name_.data(), O_CLOEXEC);
    if (f_ < 0) failWith(errno);
    created_ = f_ >= 0;
  }
  ~TempBeside() {
    if (f_ >= 0) ::close(f_);
    if (created_ && !committed_) ::unlink(name_.data());
  }
  TempBeside(const TempBeside&) = delete;
  TempBeside& operator=(const TempBeside&) = delete;

  // False when the folder let no file be created in it (the last error tells why).
  bool created() const { return created_; }
  int fd() const { return f_; }
  bool write(std::string_view data) { return writeAll(f_, data) == data.size(); }

  // mkostemp makes the file private: it takes the mode (and the owner, where we may) of `keep`,
  // the file it replaces, or the usual permissions of a new file when keep is null.
  void takeMode(const struct stat* keep) {
    if (keep != nullptr) {
      (void)::fchmod(f_, keep->st_mode & 07777);
      if (::fchown(f_, keep->st_uid, keep->st_gid) != 0) { /* keeping our own ownership is fine */ }
    } else {
      mode_t mask = ::umask(0);
      ::umask(mask);
      (void)::fchmod(f_, 0666 & ~mask);
    }
  }

  // Syncs, closes and renames the file over the target, then syncs the folder, so that after a
  // power cut the target is either the old file or the whole new one.
  bool commit() {
    if (::fsync(f_) != 0) return failWith(errno), false;
    int f = f_;
    f_ = -1;
    if (::close(f) != 0) return failWith(errno), false;
    if (::rename(name_.data(), target_.c_str()) != 0) return failWith(errno), false;
    committed_ = true;
    int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      (void)::fsync(dir);
      ::close(dir);
    }
    return true;
  }

 private:
  std::string target_;
  std::string folder_;
  std::vector<char> name_;
  int f_ = -1;
  bool created_ = false;
  bool committed_ = false;
};

// Writes data through a temporary file beside target. keep: the file being replaced, whose mode
// the new one keeps; null for a new file. *noTemp tells that the folder let no file be created.
bool writeThroughTemp(const std::string& target, std::string_view data, const struct stat* keep,
                      bool* noTemp) {
  TempBeside temp(target);
  *noTemp = !temp.created();
  if (!temp.created() || !temp.write(data)) return false;
  temp.takeMode(keep);
  return temp.commit();
}

// Rewrites an existing file where it stands, for a folder that lets no file be created beside it
// (a writable settings file in a read-only shared folder). The file never gets shorter before its
// new content is on disk: a longer content first reserves its length, and a refusal (a full disk,
// the file-size limit) leaves the file untouched; only the bytes from the first difference on are
// written; the file is cut to a shorter length only after they are synced. A write that fails
// half-way puts the old bytes back, so the call fails with the file as it was.
bool rewriteInPlace(const std::string& target, std::string_view data) {
  const int g = OpenRegularFile(target, O_RDWR);
  if (g < 0) return false;
  struct Closer {
    int f;
    ~Closer() { ::close(f); }
  } closer{g};
  std::optional<std::string> old = readRest(g);
  if (!old) return false;
  const std::string_view before = *old;
  const off_t oldSize = static_cast<off_t>(before.size());
  const off_t newSize = static_cast<off_t>(data.size());
  std::size_t first = 0;
  while (first < before.size() && first < data.size() && before[first] == data[first]) ++first;
  if (first == before.size() && first == data.size()) return true;

  // Failed half-way: the old bytes go back over what was written, a reserved tail goes again, and
  // the error of the failure is the one reported.
  auto undo = [&](std::size_t written) {
    const uint32_t error = lastError;
    std::size_t back = std::min(written, before.size() - std::min(first, before.size()));
    writeAll(g, before.substr(first, back), static_cast<off_t>(first));
    struct stat now {};
    if (::fstat(g, &now) == 0 && now.st_size > oldSize) (void)::ftruncate(g, oldSize);
    (void)::fsync(g);
    lastError = error;
    return false;
  };

  if (newSize > oldSize) {
    int err = ::posix_fallocate(g, oldSize, newSize - oldSize);
    if (err != 0) return failWith(err), undo(0);
  }
  std::string_view rest = data.substr(first);
  std::size_t written = writeAll(g, rest, static_cast<off_t>(first));
  if (written != rest.size()) return undo(written);
  if (::fsync(g) != 0) return failWith(errno), undo(written);
  if (newSize < oldSize) {
    if (::ftruncate(g, newSize) != 0) return failWith(errno), undo(written);
    if (::fsync(g) != 0) return failWith(errno), false;
  }
  return true;
}

}  // namespace

bool WriteWholeFile(const std::string& path, std::string_view data) {
  struct stat st {};
  bool exists = false;
  std::string target;
  if (!writeTarget(path, st, exists, target)) return false;
  if (!exists) {
    // A new file: created directly with the usual permissions (umask applies).
    int f = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (f < 0) return failWith(errno), false;
    bool ok = writeAll(f, data) == data.size();
    if (ok && ::fsync(f) != 0) ok = (failWith(errno), false);
    if (::close(f) != 0 && ok) ok = (failWith(errno), false);
    if (!ok) ::unlink(target.c_str());
    return ok;
  }
  bool noTemp = false;
  const bool replaced = writeThroughTemp(target, data, &st, &noTemp);
  if (!noTemp) return replaced;
  return rewriteInPlace(target, data);
}

bool ReplaceWholeFile(const std::string& path, std::string_view data) {
  struct stat st {};
  bool exists = false;
  std::string target;
  if (!writeTarget(path, st, exists, target)) return false;
  bool noTemp = false;
  return writeThroughTemp(target, data, exists ? &st : nullptr, &noTemp);
}

HFILE FCreate(const std::string& path) {
  const int f = OpenRegularFile(path, O_RDWR | O_CREAT | O_TRUNC);
  return f < 0 ? F_ERROR : f;
}

HFILE FOpenAppend(const std::string& path, bool truncate) {
  const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (truncate ? O_TRUNC : 0);
  int f = ::open(path.c_str(), flags, 0666);
  if (f < 0) failWith(errno);
  return f < 0 ? F_ERROR : f;
}

std::string SystemErrorText(uint32_t code) { return std::strerror(int(code)); }

std::string WriteTestText(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    failWith(errno);
    return SystemErrorText(uint32_t(errno));
  }
  if (S_ISDIR(st.st_mode)) return failWith(EISDIR), SystemErrorText(EISDIR);
  if (!S_ISREG(st.st_mode)) return failWith(ENXIO), SystemErrorText(ENXIO);
  const int f = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (f < 0) {
    const int err = errno;
    failWith(err);
    return SystemErrorText(uint32_t(err));
  }
  // no other writer may hold the file locked
  std::string text;
  if (::flock(f, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    failWith(err);
    text = SystemErrorText(uint32_t(err));
  } else {
    ::flock(f, LOCK_UN);
  }
  ::close(f);
  return text;
}

HFILE FOpen(const std::string& path) {
  const int f = OpenRegularFile(path, O_RDWR);
  return f < 0 ? F_ERROR : f;
}

bool FClose(HFILE h) {
  if (::close(fd(h)) != 0) return failWith(errno), false;
  return true;
}

bool FCommit(HFILE h) {
  if (::fsync(fd(h)) != 0) return failWith(errno), false;
  return true;
}

std::size_t FWrite(HFILE h, std::string_view data) {
  if (fd(h) < 0) return failWith(EBADF), 0;
  return writeAll(fd(h), data);
}

std::string FRead(HFILE h, std::size_t n) {
  std::string out(n, '\0');
  std::size_t got = 0;
  while (got < n) {
    ssize_t r = ::read(fd(h), out.data() + got, n - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      failWith(errno);
      break;
    }
    if (r == 0) break;
    got += static_cast<std::size_t>(r);
  }
  out.resize(got);
  return out;
}

std::string FReadLine(HFILE h, std::size_t maxBytes, bool* atEnd) {
  if (atEnd) *atEnd = false;
  int64_t start = FTell(h);
  if (start < 0) {
    if (atEnd) *atEnd = true;
    return {};
  }
  // Read the line and one byte more, to see its line end.
  std::string block = FRead(h, maxBytes + 2);
  if (block.empty()) {
    if (atEnd) *atEnd = true;
    return {};
  }
  std::size_t end = block.find_first_of("\r\n");
  std::size_t next;
  if (end != std::string::npos && end <= maxBytes) {
    next = end + 1;
    if (block[end] == '\r' && next < block.size() && block[next] == '\n') ++next;
    block.resize(end);
  } else {
    end = std::min(maxBytes, block.size());
    // Do not split a character; a line length below one character still takes that character.
    if (end < block.size()) {
      end = CutPoint(block, end);
      if (end == 0) end = std::min(block.size(), utf8Length(static_cast<unsigned char>(block[0])));
    }
    next = end;
    block.resize(end);
  }
  FSeek(h, start + static_cast<int64_t>(next), FS_SET);
  return block;
}

int64_t FSeek(HFILE h, int64_t offset, int origin) {
  int whence = origin == FS_SET ? SEEK_SET : origin == FS_END ? SEEK_END : SEEK_CUR;
  off_t r = ::lseek(fd(h), static_cast<off_t>(offset), whence);
  if (r < 0) return failWith(errno), -1;
  return r;
}

int64_t FTell(HFILE h) { return FSeek(h, 0, FS_RELATIVE); }

int64_t FSize(HFILE h) {
  struct stat st {};
  if (::fstat(fd(h), &st) != 0) return failWith(errno), -1;
  return st.st_size;
}

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool CopyFile(const std::string& from, const std::string& to) {
  std::string target;
  if (!linkTarget(to, target)) return false;
  const int src = OpenRegularFile(from);
  if (src < 0) return false;
  struct Closer {
    int f;
    ~Closer() { ::close(f); }
  } closer{src};
  struct stat st {};
  if (::fstat(src, &st) != 0) return failWith(errno), false;
  TempBeside copy(target);
  if (!copy.created()) return false;
  std::vector<char> chunk(1 << 16);
  for (;;) {
    ssize_t n = ::read(src, chunk.data(), chunk.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return failWith(errno), false;
    }
    if (n == 0) break;
    if (!copy.write(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) return false;
  }
  // A copy gets the usual permissions of a new file, and the source's times.
  copy.takeMode(nullptr);
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  if (::futimens(copy.fd(), times) != 0) return failWith(errno), false;
  return copy.commit();
}

bool DeleteFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return failWith(errno), false;
  if (S_ISDIR(st.st_mode)) return failWith(EISDIR), false;
  if (::unlink(path.c_str()) != 0) return failWith(errno), false;
  return true;
}

std::string ModuleFileName() {
  std::vector<char> buf(PATH_MAX + 1);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return {};
  return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace sys
