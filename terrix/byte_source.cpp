#include "terrix/byte_source.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>

#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

namespace fs = std::filesystem;

void ByteSource::readAt(uint64_t offset, void* dst, size_t n) {
  if (readSome(offset, dst, n) != n)
    throw Error(Msg::FileShrunk, {formatInteger(static_cast<int64_t>(offset))});
}

size_t MemorySource::readSome(uint64_t offset, void* dst, size_t n) {
  if (offset >= size_) return 0;
  size_t count = static_cast<size_t>(std::min<uint64_t>(n, size_ - offset));
  std::memcpy(dst, data_ + offset, count);
  return count;
}

FileSource::FileSource(const std::string& path) {
  if (path.empty()) throw Error(Msg::NoPath);
  std::error_code ec;
  fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found) throw Error(Msg::FileMissing);
  if (!ec && st.type() != fs::file_type::regular) throw Error(Msg::NotAFile);
  file_ = std::fopen(path.c_str(), "rbe");
  if (!file_) throw Error(Msg::FileUnreadable, {std::strerror(errno)});
  // The size and time of the opened file itself: a file renamed over the path later is not the
  // one being read.
  struct stat opened {};
  if (::fstat(::fileno(file_), &opened) != 0) {
    int err = errno;
    std::fclose(file_);
    throw Error(Msg::FileUnreadable, {std::strerror(err)});
  }
  path_ = path;
  size_ = static_cast<uint64_t>(opened.st_size);
  modifiedSeconds_ = opened.st_mtim.tv_sec;
  modifiedNanoseconds_ = opened.st_mtim.tv_nsec;
}

void FileSource::requireUnchanged() const {
  struct stat st {};
  if (::fstat(::fileno(file_), &st) != 0 || static_cast<uint64_t>(st.st_size) != size_ ||
      st.st_mtim.tv_sec != modifiedSeconds_ || st.st_mtim.tv_nsec != modifiedNanoseconds_)
    throw Error(Msg::SourceChanged, {path_});
}

FileSource::~FileSource() {
  if (file_) std::fclose(file_);
}

size_t FileSource::readSome(uint64_t offset, void* dst, size_t n) {
  if (offset >= size_ || n == 0) return 0;
  if (offset != position_) {
    // long is 64 bits on the platforms we build for, so offsets past 4 GB seek correctly.
    static_assert(sizeof(long) >= 8, "file offsets need a 64-bit long");
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0)
      throw Error(Msg::FileUnreadable, {std::strerror(errno)});
    position_ = offset;
  }
  size_t got = std::fread(dst, 1, n, file_);
  position_ += got;
  if (got < n && std::ferror(file_)) {
    std::clearerr(file_);
    position_ = std::numeric_limits<uint64_t>::max();
    throw Error(Msg::FileUnreadable, {std::strerror(errno)});
  }
  return got;
}

}  // namespace terrix
