/*
 * Implements the exact read on top of readSome, plus two sources: one that copies from a borrowed
 * memory buffer and one that reads a regular file. The file source takes its size and modification
 * time from the opened descriptor, and requireUnchanged later compares them with a fresh fstat.
 * File reads use pread, so no shared file position moves.
 */
#include "terrix/byte_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

namespace fs = std::filesystem;

void ByteSource::readAt(uint64_t offset, void* dst, size_t n) {
  // readSome comes up short only at the end of the data, so a short count means the data ends
  // before offset plus n.
  if (readSome(offset, dst, n) != n)
    throw Error(Msg::FileShrunk, {formatInteger(static_cast<int64_t>(offset))});
}

size_t MemorySource::readSome(uint64_t offset, void* dst, size_t n) {
  // This also keeps size_ - offset below from wrapping.
  if (offset >= size_) return 0;
  // For example, size 10, offset 8 and n 5 copy 2 bytes.
  size_t count = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
  std::memcpy(dst, data_ + offset, count);
  return count;
}

FileSource::FileSource(const std::string& path) {
  if (path.empty()) throw Error(Msg::NoPath);
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) throw Error(Msg::FileMissing);
  // A status error other than not-found falls through to open, whose errno then names the cause.
  if (!ec && st.type() != fs::file_type::regular) throw Error(Msg::NotAFile);
  // O_NONBLOCK: a FIFO put in the file's place after the check must not block the open.
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd_ < 0) throw Error(Msg::FileUnreadable, {std::strerror(errno)});
  // The size and time of the opened file itself: a file renamed over the path later is not the
  // one being read.
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0) {
    // errno is saved first because close may overwrite it.
    int err = errno;
    ::close(fd_);
    throw Error(Msg::FileUnreadable, {std::strerror(err)});
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd_);
    throw Error(Msg::NotAFile);
  }
  path_ = path;
  size_ = static_cast<uint64_t>(opened.st_size);
  modifiedSeconds_ = opened.st_mtim.tv_sec;
  modifiedNanoseconds_ = opened.st_mtim.tv_nsec;
}

void FileSource::requireUnchanged() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || static_cast<uint64_t>(st.st_size) != size_ ||
      st.st_mtim.tv_sec != modifiedSeconds_ || st.st_mtim.tv_nsec != modifiedNanoseconds_)
    throw Error(Msg::SourceChanged, {path_});
}

FileSource::~FileSource() {
  if (fd_ >= 0) ::close(fd_);
}

size_t FileSource::readSome(uint64_t offset, void* dst, size_t n) {
  if (offset >= size_ || n == 0) return 0;
  static_assert(sizeof(off_t) >= 8, "file offsets need a 64-bit off_t");
  auto* out = static_cast<char*>(dst);
  size_t got = 0;
  while (got < n) {
    ssize_t r = ::pread(fd_, out + got, n - got, static_cast<off_t>(offset + got));
    if (r < 0) {
      // A read interrupted by a signal is retried.
      if (errno == EINTR) continue;
      throw Error(Msg::FileUnreadable, {std::strerror(errno)});
    }
    // End of file: the short count reached so far is returned.
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return got;
}

}  // namespace terrix
