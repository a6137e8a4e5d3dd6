// Writing a result file safely: everything goes to a temporary file in the target's folder, which
// replaces the target only when it is complete and on disk. A failure or an abandoned write leaves
// an existing target byte for byte as it was and leaves no temporary file behind: the destructor
// removes it, and so do SIGINT, SIGTERM and SIGHUP and the program's own exit while it is being
// written. What a killed process or a power cut leaves behind, the next write into the same
// folder removes (see removeStaleTemporaries): at once when its writer has ended for certain.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "terrix/byte_source.h"

namespace terrix {

class TargetFile : public ByteSink {
 public:
  // Refuses a target the user may not replace: a folder or device, a file without write
  // permission (also for the superuser, as the file's read-only mark), a link that points to
  // nothing or into a loop. Through a working link, the file it points to is written.
  explicit TargetFile(const std::string& target);
  ~TargetFile() override;  // removes the temporary file unless commit() succeeded
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  void write(const void* data, size_t size) override;
  uint64_t written() const { return written_; }
  // Runs `fill`, which writes the file's bytes and checks the files they come from. Should it fail,
  // a fault of a source, say, the bytes it wrote before are still handed to the file (the buffer
  // holds up to a megabyte of them), and a failure to write them is thrown instead: they come
  // before the fault, so their failure is the first, as when the buffer was just emptied.
  template <typename Fill>
  void fill(Fill&& fill) {
    try {
      fill();
    } catch (...) {
      writeBuffered();
      throw;
    }
  }
  // Completes the file, syncs it, renames it over the target and syncs the folder, so that after
  // a power cut the target is either the old file or the whole new one.
  void commit();

  const std::string& temporaryPath() const { return temp_; }

 private:
  [[noreturn]] void fail(const std::string& reason);
  // Hands the buffered bytes to the file; throws what fails. A file that failed already has thrown
  // its failure, and is left as it is.
  void writeBuffered();
  void forget();  // closes and removes the temporary file

  std::string target_;
  std::string temp_;
  int slot_ = -1;  // in the list that signal handlers and exit clean up
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  uint64_t written_ = 0;
  bool committed_ = false;
};

// The writer of a temporary file: its process id and, where /proc tells them, the process's start
// time and the scope in which pid and start time mean something (the machine's boot, the pid
// namespace and the time namespace, as 8 hex digits). Names of the older form carry the pid alone.
struct WriterTag {
  long pid = -1;
  std::optional<uint64_t> start;
  std::string scope;
};

// The name of the temporary file for `fileName` written by `writer`: hidden, beside the target,
// ".NAME.terrix-PID-START-SCOPE-RANDOM" (".NAME.terrix-PID-RANDOM" without a start time), and
// never longer than `nameMax` bytes (the file name is shortened for it when needed).
std::string temporaryName(const std::string& fileName, const WriterTag& writer, const std::string& random,
                          size_t nameMax);

// The writer of a temporary name of ours; nothing for any other name.
std::optional<WriterTag> temporaryWriter(const std::string& name);

// Removes from `folder` the temporary files of this program whose writer has ended: at once where
// the name says so for certain (in this process's scope: the pid is gone, its process a zombie, or
// the pid now names a process started at another time); for names of another scope or of the
// older form, once the pid is gone here and the file has not changed for `minimumAge` seconds.
// Everything else stays, whatever its name.
inline constexpr std::time_t kStaleAfterSeconds = 300;
void removeStaleTemporaries(const std::string& folder, std::time_t minimumAge = kStaleAfterSeconds);

// Throws when both paths name the same file (same device and inode), also through links.
void refuseSameFile(const std::string& source, const std::string& target);

}  // namespace terrix
