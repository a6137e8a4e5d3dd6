#include "terrix/target_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

#include "terrix/error.h"

namespace terrix {

namespace fs = std::filesystem;

namespace {

std::string randomSuffix() {
  static std::atomic<unsigned> counter{0};
  static const unsigned seed = std::random_device{}();
  std::mt19937 gen(seed + counter.fetch_add(1));
  const char* hex = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 12; ++i) s += hex[gen() % 16];
  return s;
}

}  // namespace

TargetFile::TargetFile(const std::string& target) {
  if (target.empty()) throw Error(Msg::NoPath);
  std::error_code ec;
  fs::path path(target);
  // Through a link, write the file it points to; renaming over the link would replace the link.
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path real = fs::weakly_canonical(path, ec);
    if (!ec) path = real;
  }
  fs::file_status st = fs::status(path, ec);
  if (fs::exists(st) && !fs::is_regular_file(st)) throw Error(Msg::TargetUnwritable, {target, "not a regular file"});
  target_ = path.string();
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  for (int attempt = 0; attempt < 16 && !file_; ++attempt) {
    temp_ = (folder / ("." + path.filename().string() + ".tmp-" + randomSuffix())).string();
    file_ = std::fopen(temp_.c_str(), "wbx");  // "x": never open a file that exists already
    if (!file_ && errno != EEXIST) break;
  }
  if (!file_) throw Error(Msg::TargetUnwritable, {target, std::strerror(errno)});
  buffer_.resize(1 << 20);
  std::setvbuf(file_, buffer_.data(), _IOFBF, buffer_.size());
}

TargetFile::~TargetFile() {
  if (file_) std::fclose(file_);
  if (!committed_ && !temp_.empty()) std::remove(temp_.c_str());
}

void TargetFile::fail(const std::string& reason) {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  std::remove(temp_.c_str());
  temp_.clear();
  throw Error(Msg::TargetWriteFailed, {target_, reason});
}

void TargetFile::write(const void* data, size_t size) {
  if (!file_) fail("closed");
  if (size && std::fwrite(data, 1, size, file_) != size) fail(std::strerror(errno));
  written_ += size;
}

void TargetFile::commit() {
  if (!file_) fail("closed");
  if (std::fflush(file_) != 0) fail(std::strerror(errno));
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) fail(std::strerror(errno));
  std::error_code ec;
  // A replaced target keeps its permissions.
  fs::file_status old = fs::status(target_, ec);
  if (!ec && fs::exists(old)) fs::permissions(temp_, old.permissions(), ec);
  fs::rename(temp_, target_, ec);
  if (ec) fail(ec.message());
  committed_ = true;
}

void refuseSameFile(const std::string& source, const std::string& target) {
  std::error_code ec;
  // equivalent() compares device and inode; it fails (ec set) when either does not exist yet.
  if (fs::equivalent(source, target, ec) && !ec) throw Error(Msg::SameFile);
}

}  // namespace terrix
