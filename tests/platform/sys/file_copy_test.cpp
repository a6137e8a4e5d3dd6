/*
 * Tests platform/sys file services on real files in a temporary folder. CopyFile must copy content
 * and modification time, and must leave the target untouched when it fails. DeleteFile must remove
 * regular files only. FileDate must give the local calendar day of the last change, or a null
 * date. ModuleFileName must name the running program.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/sys/directory.h"
#include "platform/sys/file.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

// A failed stat leaves the zeroed struct, so a missing file reads as time zero rather than as
// indeterminate values.
struct stat statOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

TEST(CopyFile, CopiesContentAndTimeOfLastChange) {
  TempDir dir;
  const std::string from = dir.file("master.gsb"), to = dir.file("copy.gsb");
  std::string content(200000, '\0');
  // A varied byte pattern over 200,000 bytes, so a block that is dropped or repeated makes the
  // contents differ.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7 + i / 251);
  writeFile(from, content);
  // Access time and modification time differ, so the checks below show that the copy takes the
  // second one, the modification time.
  struct timespec times[2] = {{1700000000, 0}, {1600000000, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
  // A target that already exists must be overwritten, not refused.
  writeFile(to, "an older copy that is longer than nothing");
  ASSERT_TRUE(sys::CopyFile(from, to));
  EXPECT_EQ(readFile(to), content);
  EXPECT_EQ(statOf(to).st_mtim.tv_sec, 1600000000);
  EXPECT_EQ(statOf(to).st_mtim.tv_nsec, 500000000);
  EXPECT_EQ(sys::FileDate(to), sys::FileDate(from));
  // No temporary file is left beside the copy.
  std::size_t entries = 0;
  // Only the source and the copy may remain, so a leftover temporary file would make the count 3.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++entries;
  EXPECT_EQ(entries, 2u);
}

TEST(CopyFile, AFailedCopyLeavesTheTargetAlone) {
  TempDir dir;
  const std::string to = dir.file("copy.chm");
  writeFile(to, "user's copy");
  EXPECT_FALSE(sys::CopyFile(dir.file("missing.chm"), to));
  EXPECT_FALSE(sys::CopyFile(dir.path().string(), to));  // a folder is no file to copy
  EXPECT_EQ(readFile(to), "user's copy");
  writeFile(dir.file("master.chm"), "master");
  // A target whose parent folders do not exist must fail.
  EXPECT_FALSE(sys::CopyFile(dir.file("master.chm"), dir.file("no/such/folder/copy.chm")));
  std::filesystem::create_directory(dir.file("folder"));
  // A folder as the target must be refused and must stay a folder.
  EXPECT_FALSE(sys::CopyFile(dir.file("master.chm"), dir.file("folder")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder")));
}

TEST(DeleteFile, RemovesFilesOnly) {
  TempDir dir;
  writeFile(dir.file("a.ini"), "x");
  std::filesystem::create_directory(dir.file("sub"));
  EXPECT_TRUE(sys::DeleteFile(dir.file("a.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("a.ini")));
  EXPECT_FALSE(sys::DeleteFile(dir.file("a.ini")));
  EXPECT_FALSE(sys::DeleteFile(dir.file("sub")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("sub")));
}

TEST(FileDate, LocalDayOfTheLastChange) {
  TempDir dir;
  const std::string file = dir.file("f");
  writeFile(file, "");
  struct tm tm {};
  tm.tm_year = 2020 - 1900;
  // tm_mon counts from 0, so 1 is February, and 29 February exists in 2020.
  tm.tm_mon = 1;
  tm.tm_mday = 29;
  // At 23:59 local time, in zones behind UTC the UTC day is already 1 March, so a date taken in
  // UTC would fail this check.
  tm.tm_hour = 23;
  tm.tm_min = 59;
  // -1 lets mktime decide whether daylight saving applies.
  tm.tm_isdst = -1;
  time_t t = mktime(&tm);
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
  EXPECT_EQ(sys::FileDate(file), (DATE{2020, 2, 29}));
  EXPECT_TRUE(sys::FileDate(dir.file("missing")).isNull());
  EXPECT_TRUE(sys::FileDate(dir.path().string()).isNull());
}

TEST(ModuleFileName, TheRunningTestProgram) {
  std::string self = sys::ModuleFileName();
  ASSERT_FALSE(self.empty());
  // /proc/self/exe is the Linux link to the running executable; equivalent compares the files, not
  // how the paths are spelt.
  EXPECT_TRUE(std::filesystem::equivalent(self, "/proc/self/exe"));
}

}  // namespace
