// Writing a result file safely: everything goes to a temporary file in the target's folder, which
// replaces the target only when it is complete. A failure or an abandoned write leaves an existing
// target byte for byte as it was and leaves no temporary file behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace terrix {

class TargetFile {
 public:
  explicit TargetFile(const std::string& target);
  ~TargetFile();  // removes the temporary file unless commit() succeeded
  TargetFile(const TargetFile&) = delete;
  TargetFile& operator=(const TargetFile&) = delete;

  void write(const void* data, size_t size);
  uint64_t written() const { return written_; }
  // Completes the file and renames it over the target.
  void commit();

  const std::string& temporaryPath() const { return temp_; }

 private:
  [[noreturn]] void fail(const std::string& reason);

  std::string target_;
  std::string temp_;
  std::FILE* file_ = nullptr;
  std::vector<char> buffer_;
  uint64_t written_ = 0;
  bool committed_ = false;
};

// Throws when both paths name the same file (same device and inode), also through links.
void refuseSameFile(const std::string& source, const std::string& target);

}  // namespace terrix
