// Whole-file writes that never leave a half-written file: the content goes to a temporary file
// beside the target, which replaces the target only once every byte is written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/sys/file.h"
#include "platform/sys/profile.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

mode_t modeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

std::size_t entries(const TempDir& dir) {
  std::size_t n = 0;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) (void)e, ++n;
  return n;
}

TEST(ReplaceWholeFile, NewAndExistingFilesGetTheWholeContent) {
  TempDir dir;
  const std::string content(300000, 'x');
  const std::string fresh = dir.file("new.gif");
  ASSERT_TRUE(sys::ReplaceWholeFile(fresh, content));
  EXPECT_EQ(readFile(fresh), content);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(modeOf(fresh), 0666 & ~mask) << "a new file gets the usual permissions";

  const std::string old = dir.file("old.bmp");
  writeFile(old, std::string(500000, 'o'));
  ::chmod(old.c_str(), 0640);
  ASSERT_TRUE(sys::ReplaceWholeFile(old, "short"));
  EXPECT_EQ(readFile(old), "short");
  EXPECT_EQ(modeOf(old), 0640u) << "a replaced file keeps its mode";

  // a link keeps pointing at the rewritten file
  const std::string link = dir.file("link.bmp");
  std::filesystem::create_symlink(old, link);
  ASSERT_TRUE(sys::ReplaceWholeFile(link, "through the link"));
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(readFile(old), "through the link");
  EXPECT_EQ(entries(dir), 3u) << "no temporary file is left";
}

TEST(ReplaceWholeFile, AFailedWriteLeavesTheTargetAsItWas) {
  TempDir dir;
  const std::string old = dir.file("keep.gif"), fresh = dir.file("never.gif");
  writeFile(old, "the old picture");
  {
    // the disk fills up after 4 KB
    tsmtest::FileSizeLimit full(4096);
    EXPECT_FALSE(sys::ReplaceWholeFile(old, std::string(100000, 'n')));
    EXPECT_FALSE(sys::ReplaceWholeFile(fresh, std::string(100000, 'n')));
  }
  EXPECT_EQ(readFile(old), "the old picture");
  EXPECT_FALSE(std::filesystem::exists(fresh));
  EXPECT_EQ(entries(dir), 1u) << "no temporary file is left";

  EXPECT_FALSE(sys::ReplaceWholeFile(dir.file("missing/x.gif"), "x"));
  std::filesystem::create_directory(dir.file("folder.gif"));
  EXPECT_FALSE(sys::ReplaceWholeFile(dir.file("folder.gif"), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("folder.gif")));
  EXPECT_FALSE(sys::ReplaceWholeFile("", "x"));
}

TEST(ReplaceWholeFile, NamesUpToTheLongestTheFolderTakes) {
  // The temporary name adds eight characters to the target's; names from 247 to 255 bytes, legal,
  // must be written all the same.
  TempDir dir;
  for (std::size_t length : {246u, 247u, 248u, 254u, 255u}) {
    const std::string name = dir.file(std::string(length - 4, 'n') + ".gif");
    writeFile(name, "old");
    EXPECT_TRUE(sys::ReplaceWholeFile(name, "replaced")) << length;
    EXPECT_EQ(readFile(name), "replaced") << length;
    const std::string copy = dir.file(std::string(length - 4, 'c') + ".gif");
    EXPECT_TRUE(sys::CopyFile(name, copy)) << length;
    EXPECT_EQ(readFile(copy), "replaced") << length;
    EXPECT_EQ(entries(dir), 2u) << length << ": no temporary file is left";
    std::filesystem::remove(name);
    std::filesystem::remove(copy);
  }
}

TEST(ReplaceWholeFile, NeverWritesInPlace) {
  TempDir dir;
  const std::string file = dir.file("keep.bmp");
  writeFile(file, "old");
  // a folder that lets no file be created beside the target: the general write goes in place,
  // the replacing write refuses (with a normal user's rights, also when the tests run as root)
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  int status = tsmtest::runUnprivileged([&] {
    if (sys::ReplaceWholeFile(file, "new")) return 1;
    if (readFile(file) != "old") return 2;
    if (!sys::WriteWholeFile(file, "in place")) return 3;
    return 0;
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << tsmtest::describeStatus(status);
  EXPECT_EQ(readFile(file), "in place");
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  ::chmod(file.c_str(), 0444);
  status = tsmtest::runUnprivileged([&] { return sys::ReplaceWholeFile(file, "new") ? 1 : 0; });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a read-only file is not replaced";
  EXPECT_EQ(readFile(file), "in place");
}

// A symbolic link that points at nothing is kept as it is by every writer: the name it points at
// may be meant to appear there (a drive not yet mounted), and a file in place of the link would
// silently cut the user's link. Through a link that points at a file, the file is written.
TEST(WholeFileWriters, KeepALinkThatPointsAtNothing) {
  TempDir dir;
  const std::string source = dir.file("source.txt");
  writeFile(source, "copied");
  struct Case {
    const char* writer;
    std::function<bool(const std::string&)> write;
    std::string written;  // what the file behind a sound link holds afterwards
  } cases[] = {
      {"ReplaceWholeFile", [](const std::string& p) { return sys::ReplaceWholeFile(p, "new"); }, "new"},
      {"WriteWholeFile", [](const std::string& p) { return sys::WriteWholeFile(p, "new"); }, "new"},
      {"CopyFile", [&](const std::string& p) { return sys::CopyFile(source, p); }, "copied"},
      {"WritePrivateProfileString",
       [](const std::string& p) { return sys::WritePrivateProfileString("A", "k", "1", p); }, "[A]\r\nk=1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    const std::string link = dir.file("tsm_Analyse.txt"), missing = dir.file("missing.txt");
    std::filesystem::remove(link);
    std::filesystem::create_symlink("missing.txt", link);
    EXPECT_FALSE(c.write(link));
    EXPECT_EQ(sys::GetLastError(), uint32_t(ENOENT));
    ASSERT_TRUE(std::filesystem::is_symlink(link)) << "the link is kept";
    EXPECT_EQ(std::filesystem::read_symlink(link), "missing.txt");
    EXPECT_FALSE(std::filesystem::exists(missing)) << "nothing appears where it points";
    EXPECT_EQ(entries(dir), 2u) << "no temporary file is left";

    // A loop of links is refused alike.
    const std::string other = dir.file("other.txt");
    std::filesystem::remove(link);
    std::filesystem::create_symlink("other.txt", link);
    std::filesystem::create_symlink("tsm_Analyse.txt", other);
    EXPECT_FALSE(c.write(link));
    EXPECT_EQ(sys::GetLastError(), uint32_t(ELOOP));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    std::filesystem::remove(other);
    std::filesystem::remove(link);
    std::filesystem::create_symlink("missing.txt", link);

    // Once there is a file where it points, the link leads the write to it.
    writeFile(missing, "");
    ASSERT_TRUE(c.write(link));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(missing), c.written);
    std::filesystem::remove(missing);
  }
}

}  // namespace
