/*
 * Tests the file and folder helpers against the real file system, each test in its own TempDir.
 * GETDRIVETYPDATEI is checked against a drive type derived here from /proc/self/mounts. FFILE and
 * ISDIR answer existence questions, DIRMAKEEX makes a single folder level and DIRMAKEPATH makes
 * every missing level. DIRECTORYA and sys::Directory give one row per entry, and sys::MatchesMask
 * matches by characters.
 */
#include "helpers/file_directory.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/sys/directory.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::TempDir;
using tsmtest::writeFile;
namespace fs = std::filesystem;

// The drive type the mount table gives for a path: the file system type of the longest mount
// point above it, mapped by name.
uint32_t driveTypeFromMounts(const std::string& path) {
  // Each mount line starts with the device, the mount point and the file system type, separated by
  // blanks.
  std::ifstream mounts("/proc/self/mounts");
  std::string line, bestType;
  std::size_t bestLen = 0;
  while (std::getline(mounts, line)) {
    std::istringstream in(line);
    std::string dev, point, type;
    in >> dev >> point >> type;
    // The mount table writes a blank inside a mount point as \040; restoring it lets such points
    // compare equal to real paths.
    for (std::string::size_type p; (p = point.find("\\040")) != std::string::npos;)
      point.replace(p, 4, " ");
    // A point is above the path if it equals it, is the root, or is a prefix followed by '/':
    // "/dev" is above "/dev/shm" but not above "/devx".
    bool above = path == point || point == "/" ||
                 (path.compare(0, point.size(), point) == 0 && path[point.size()] == '/');
    // Because the test is >=, a later line for the same point replaces an earlier one, as a later
    // mount covers an earlier mount there.
    if (above && point.size() >= bestLen) {
      bestLen = point.size();
      bestType = type;
    }
  }
  static const std::map<std::string, uint32_t> types = {
      {"nfs", 4}, {"nfs4", 4}, {"cifs", 4}, {"smb3", 4}, {"smbfs", 4}, {"ceph", 4},
      {"afs", 4}, {"coda", 4}, {"iso9660", 5}, {"udf", 5}, {"tmpfs", 6}, {"ramfs", 6},
  };
  // Any type not in the map, such as ext4, gives 3; tmpfs gives 6.
  auto it = types.find(bestType);
  return it == types.end() ? 3 : it->second;
}

TEST(GetDriveTypDatei, FollowsTheFileSystemOfThePath) {
  std::string source = fs::canonical(TSM_SOURCE_DIR).string();
  // Paths missing on this machine are skipped, except the made-up folder. Its expected type is
  // taken from its nearest existing ancestor, so a missing path must answer like that ancestor. An
  // empty path gives 1.
  const std::string paths[] = {"/", "/proc", "/sys", "/dev/shm", source, source + "/no/such/folder"};
  for (const std::string& p : paths) {
    if (!fs::exists(p) && p.find("no/such") == std::string::npos) continue;
    std::string existing = p;
    while (!fs::exists(existing)) existing = fs::path(existing).parent_path().string();
    EXPECT_EQ(GETDRIVETYPDATEI(p), driveTypeFromMounts(existing)) << p;
  }
  EXPECT_EQ(GETDRIVETYPDATEI(""), 1u);
}

// A name without wildcards must match exactly, case included, while patterns ignore case. A folder
// never counts, even when it is the only match.
TEST(FFile, FindsPlainFilesButNotFolders) {
  TempDir dir;
  writeFile(dir.file("a.gsb"), "x");
  writeFile(dir.file("B.GSB"), "x");
  fs::create_directory(dir.path() / "folder.gsa");
  struct Case {
    std::string name;
    bool exists;
  } cases[] = {
      {dir.file("a.gsb"), true},      {dir.file("A.gsb"), false},  // no wildcard: exact name
      {dir.file("*.gsb"), true},      {dir.file("b.*"), true},     // patterns ignore case
      {dir.file("?.gsb"), true},      {dir.file("*.gsa"), false},  // only a folder matches
      {dir.file("folder.gsa"), false}, {dir.file("*.asc"), false},
      {dir.file("*.*"), true},        {dir.file("missing"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(FFILE(c.name), c.exists) << c.name;
}

TEST(IsDir, AnswersTheSameWithATrailingSlashAndIgnoresFiles) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  writeFile(dir.file("file"), "x");
  EXPECT_TRUE(ISDIR(dir.file("sub")));
  EXPECT_TRUE(ISDIR(dir.file("sub") + "/"));
  EXPECT_FALSE(ISDIR(dir.file("file")));
  EXPECT_FALSE(ISDIR(dir.file("file") + "/"));
  EXPECT_FALSE(ISDIR(dir.file("missing")));
  EXPECT_TRUE(ISDIR("/"));
}

// DIRMAKEEX makes one level and succeeds again on an existing folder. It fails when the parent is
// missing, and then creates nothing.
TEST(DirMakeEx, CreatesOneLevelOnly) {
  TempDir dir;
  EXPECT_TRUE(DIRMAKEEX(dir.file("new") + "/"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "new"));
  EXPECT_TRUE(DIRMAKEEX(dir.file("new")));  // exists: TRUE again
  EXPECT_FALSE(DIRMAKEEX(dir.file("missing/child")));
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));
}

// A plain file of the name makes both functions fail, whether it is the last level or one in
// between, and the file itself is left untouched.
TEST(DirMakeEx, AFileOfTheNameIsNoSuccess) {
  TempDir dir;
  writeFile(dir.file("taken"), "x");
  EXPECT_FALSE(DIRMAKEEX(dir.file("taken")));
  EXPECT_FALSE(DIRMAKEPATH(dir.file("taken")));
  EXPECT_FALSE(DIRMAKEPATH(dir.file("taken/below")));
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "taken"));
}

TEST(DirMakePath, CreatesEveryMissingLevel) {
  TempDir dir;
  EXPECT_TRUE(DIRMAKEPATH(dir.file("a/b/c") + "/"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "a/b/c"));
  EXPECT_TRUE(DIRMAKEPATH(dir.file("a/b/c")));
  // "a//x" makes only a/x, with no empty level between the slashes.
  EXPECT_TRUE(DIRMAKEPATH(dir.file("a//x")));  // a doubled slash is no level of its own
  EXPECT_TRUE(fs::is_directory(dir.path() / "a/x"));
}

TEST(DirMakePath, KeepsTheLevelsMadeBeforeAFailure) {
  TempDir dir;
  fs::create_directories(dir.path() / "p");
  writeFile(dir.file("p/q"), "a file where a folder is wanted");
  EXPECT_TRUE(DIRMAKEPATH(dir.file("o/p")));
  // The walk fails at the file p/q, so r is never created below it.
  EXPECT_FALSE(DIRMAKEPATH(dir.file("p/q/r/s")));
  EXPECT_FALSE(fs::exists(dir.path() / "p/q/r"));
}

// The working directory is restored at the end; the EXPECTs do not abort the test, so the restore
// still runs if one fails.
TEST(DirMakePath, WorksForRelativePaths) {
  TempDir dir;
  fs::path old = fs::current_path();
  fs::current_path(dir.path());
  EXPECT_TRUE(DIRMAKEPATH("rel/one/two"));
  EXPECT_TRUE(fs::is_directory(dir.path() / "rel/one/two"));
  fs::current_path(old);
}

TEST(DirectoryA, ListsMaskAfterMask) {
  TempDir dir;
  writeFile(dir.file("one.gsb"), "12345");
  writeFile(dir.file("two.gsb"), "");
  writeFile(dir.file("x.txt"), "abc");
  fs::create_directory(dir.path() / "folder.gsb");
  // The masks are listed in turn. "*.asc" adds nothing, "*.gsb" adds the two files but not
  // folder.gsb, the non-text 42 is skipped and "*.*" adds all three files: five rows, indexed from
  // 1.
  ARRAY rows = DIRECTORYA(ARRAY{dir.file("*.asc"), dir.file("*.gsb"), 42, dir.file("*.*")});
  ASSERT_EQ(rows.size(), 5u);  // nothing, two files, a skipped non-text, three files
  const char* names[] = {"one.gsb", "two.gsb", "one.gsb", "two.gsb", "x.txt"};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rows[i + 1].asArray()[sys::F_NAME].asString(), names[i]);
  ARRAY first = rows[1].asArray();
  EXPECT_EQ(first[sys::F_SIZE].asLong(), 5);
  EXPECT_EQ(first[sys::F_DATE].asDate(), DATE::TODAY());
  EXPECT_EQ(first[sys::F_TIME].asString().size(), 8u);
  EXPECT_EQ(first[sys::F_ATTR].asString(), "A");
  EXPECT_EQ(DIRECTORYA(ARRAY{}).size(), 0u);
}

TEST(Directory, FoldersOnlyWithTheFolderFilter) {
  TempDir dir;
  fs::create_directory(dir.path() / "sub");
  writeFile(dir.file("f"), "x");
  // Without a filter only the file is listed; FA_DIRECTORY adds the folder, whose row is the
  // second here and carries attribute "D".
  EXPECT_EQ(sys::Directory(dir.file("*")).size(), 1u);
  ARRAY both = sys::Directory(dir.file("*"), sys::FA_DIRECTORY);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[2].asArray()[sys::F_ATTR].asString(), "D");
  EXPECT_TRUE(sys::FindFirst(dir.file("su?"), sys::FA_DIRECTORY));
  EXPECT_FALSE(sys::FindFirst(dir.file("su?"), sys::FA_NORMAL));
}

// A mask's ? stands for one character, so the two-byte ä matches it. Matching ignores case even
// for Ä against ä. "*.*" also matches a name with no dot, and an empty name does not match "?".
TEST(Directory, MasksMatchCharactersNotBytes) {
  const struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"\xC3\xA4.txt", "?.txt", true},  // ä is one character
      {"\xC3\x84.TXT", "\xC3\xA4*", true},
      {"abc", "a*c", true},
      {"abc", "a*d", false},
      {"a.b.c", "*.c", true},
      {"noext", "*.*", true},
      {"", "?", false},
  };
  for (const auto& c : cases) EXPECT_EQ(sys::MatchesMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

}  // namespace
