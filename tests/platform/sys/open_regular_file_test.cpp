// Files a user names are opened only when they are regular files: a FIFO under the name would
// block a reader in its open for ever, a device in every read. Each reader of the platform's file
// services, given a FIFO nobody writes to, comes back at once with its failure.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sys/file.h"
#include "platform/sys/profile.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::TempDir;

TEST(OpenRegularFile, OnlyRegularFilesAndThoseForBlockingReads) {
  TempDir dir;
  const std::string file = dir.file("plain.txt"), fifo = dir.file("fifo");
  tsmtest::writeFile(file, "content");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  struct Case {
    std::string path;
    int error;  // 0: opened
  } cases[] = {
      {file, 0},
      {fifo, ENXIO},
      {"/dev/null", ENXIO},
      {dir.path().string(), EISDIR},
      {dir.file("missing"), ENOENT},
  };
  for (const Case& c : cases) {
    int fd = -2;
    uint32_t error = 0;  // the last error is the thread's own
    ASSERT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] {
      fd = sys::OpenRegularFile(c.path);
      error = sys::GetLastError();
    })) << c.path;
    if (c.error == 0) {
      ASSERT_GE(fd, 0) << c.path;
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "reads of the file block as usual";
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0) << "no program started later inherits it";
      ::close(fd);
    } else {
      EXPECT_EQ(fd, -1) << c.path;
      EXPECT_EQ(error, uint32_t(c.error)) << c.path;
    }
  }
}

TEST(OpenRegularFile, EveryReaderOfTheFileServicesRefusesAFifo) {
  TempDir dir;
  const std::string fifo = dir.file("settings.ini");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  const std::string copy = dir.file("copy.ini");
  struct Case {
    const char* reader;
    std::function<bool()> read;  // true: the reader refused the FIFO
  } cases[] = {
      {"ReadWholeFile", [&] { return !sys::ReadWholeFile(fifo).has_value(); }},
      {"GetPrivateProfileString",
       [&] {
         char buf[32] = {};
         return sys::GetPrivateProfileString("A", "k", "none", buf, sizeof buf, fifo) == 4 &&
                std::string(buf) == "none";
       }},
      {"WritePrivateProfileString", [&] { return !sys::WritePrivateProfileString("A", "k", "1", fifo); }},
      {"CopyFile", [&] { return !sys::CopyFile(fifo, copy) && !std::filesystem::exists(copy); }},
      {"FOpen", [&] { return sys::FOpen(fifo) == sys::F_ERROR; }},
      {"FCreate", [&] { return sys::FCreate(fifo) == sys::F_ERROR; }},
  };
  for (const Case& c : cases) {
    bool refused = false;
    EXPECT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] { refused = c.read(); })) << c.reader;
    EXPECT_TRUE(refused) << c.reader;
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo)
        << c.reader << " left the FIFO as it was";
  }
}

}  // namespace
