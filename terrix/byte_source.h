// The tiny read interface every reader works on: a size and reads at 64-bit offsets, over a file or
// over bytes in memory (the fuzz targets and tests feed readers from memory).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace terrix {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual uint64_t size() const = 0;
  // Reads up to n bytes at offset; returns how many were read (less only at the end of the data).
  virtual size_t readSome(uint64_t offset, void* dst, size_t n) = 0;
  // Reads exactly n bytes at offset or throws.
  void readAt(uint64_t offset, void* dst, size_t n);
};

// Where a writer's bytes go: a result file (TargetFile) or, for the fuzz targets and tests, memory.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void write(const void* data, size_t size) = 0;
};

class MemorySink : public ByteSink {
 public:
  void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
  std::string bytes;
};

class MemorySource : public ByteSource {
 public:
  MemorySource(const void* data, size_t size) : data_(static_cast<const unsigned char*>(data)), size_(size) {}
  uint64_t size() const override { return size_; }
  size_t readSome(uint64_t offset, void* dst, size_t n) override;

 private:
  const unsigned char* data_;
  size_t size_;
};

class FileSource : public ByteSource {
 public:
  // Opens an existing regular file for reading; throws an Error that says why it cannot.
  explicit FileSource(const std::string& path);
  ~FileSource() override;
  FileSource(const FileSource&) = delete;
  FileSource& operator=(const FileSource&) = delete;

  uint64_t size() const override { return size_; }
  // Reads at the offset without moving a shared file position, so several threads may read
  // through one source at once (a selected grid file serves every transforming thread).
  size_t readSome(uint64_t offset, void* dst, size_t n) override;

  // Throws unless the file still has the size and modification time it had when it was opened:
  // another program that rewrote it meanwhile may have given us a mix of old and new bytes.
  // Every operation calls this after its last read and before it hands out a result.
  void requireUnchanged() const;

 private:
  std::string path_;
  int fd_ = -1;
  uint64_t size_ = 0;
  int64_t modifiedSeconds_ = 0;
  int64_t modifiedNanoseconds_ = 0;
};

}  // namespace terrix
