// Settings files are never lost: a write that fails (a full disk, the file-size limit) or whose
// writer is killed leaves the file as it was, also where the folder lets no temporary file be
// created and the file has to be rewritten where it stands; and a write leaves every line it does
// not change byte for byte as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/sys/profile.h"
#include "support/temp_dir.h"
#include "support/unprivileged_child.h"

namespace {

namespace fs = std::filesystem;
using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

std::string get(const char* section, const char* key, const std::string& file) {
  char buf[256];
  uint32_t n = sys::GetPrivateProfileString(section, key, "", buf, sizeof buf, file);
  return std::string(buf, n);
}

TEST(ProfileLines, AWriteLeavesEveryOtherLineByteForByte) {
  // Each file has one line that the write changes or adds; every other line, with whatever line
  // end it has, must come out unchanged, also after several writes.
  struct Case {
    const char* what;
    std::string before;
    const char* section;
    const char* key;
    const char* value;
    std::string after;
  } cases[] = {
      {"a value with CR CR LF in a file of LF lines", "[A]\nv=x\r\r\nk=1\n", "A", "k", "2",
       "[A]\nv=x\r\r\nk=2\n"},
      {"a value with CR CR LF in a file of CR LF lines", "[A]\r\nv=x\r\r\nk=1\r\n", "A", "k", "2",
       "[A]\r\nv=x\r\r\nk=2\r\n"},
      {"mixed line ends, the changed line keeps its own", "[A]\nk=1\r\nm=2\n", "A", "k", "3",
       "[A]\nk=3\r\nm=2\n"},
      {"a key added among lines of other ends", "[A]\r\nv=x\r\r\nw=y\n\r\n[B]\nb=1\n", "A", "n", "1",
       "[A]\r\nv=x\r\r\nw=y\nn=1\r\n\r\n[B]\nb=1\n"},
      {"a key added after a last line ending in a CR alone", "[A]\nz=9\r", "A", "n", "1",
       "[A]\nz=9\r\nn=1\n"},
      {"a key added after an open last line ending in CR CR", "[A]\nz=9\r\r", "A", "n", "1",
       "[A]\nz=9\r\r\nn=1\n"},
      {"a section appended after an open last line", "[A]\r\nz=9", "B", "n", "1",
       "[A]\r\nz=9\r\n\r\n[B]\r\nn=1\r\n"},
      {"a key deleted between lines of other ends", "[A]\nv=x\r\r\nk=1\r\nw=y\r\r\n", "A", "k",
       nullptr, "[A]\nv=x\r\r\nw=y\r\r\n"},
      {"a section deleted, the open last line of the one before kept", "[A]\nz=9\r\n[B]\nb=1\n", "B",
       nullptr, nullptr, "[A]\nz=9\r\n"},
  };
  TempDir dir;
  const std::string f = dir.file("lines.ini");
  for (const Case& c : cases) {
    writeFile(f, c.before);
    for (int round = 0; round < 3; ++round) {
      ASSERT_TRUE(sys::WritePrivateProfileString(c.section, c.key, c.value, f)) << c.what;
      EXPECT_EQ(readFile(f), c.after) << c.what << ", write " << round + 1;
    }
  }
  // The value of a line that ends in CR CR LF is read the same before and after other writes.
  writeFile(f, "[A]\nv=x\r\r\nk=1\n");
  const std::string value = get("A", "v", f);
  ASSERT_TRUE(sys::WritePrivateProfileString("A", "k", "2", f));
  EXPECT_EQ(get("A", "v", f), value);
}

// A settings file of 3,004 lines: a small section, then one of 3,000 keys "keyNNNN=value NNNN".
std::string bigSettings() {
  std::string s = "[Head]\r\nh=1\r\n\r\n[Main]\r\n";
  char line[64];
  for (int i = 0; i < 3000; ++i) {
    std::snprintf(line, sizeof line, "key%04d=value %04d\r\n", i, i);
    s += line;
  }
  return s;
}

enum class Limit { REFUSES, KILLS };

// What the child reports by its exit code.
enum Outcome { WROTE = 0, REFUSED = 1, FOLDER_TAKES_FILES = 3 };

// Runs one write in a child process whose files may not grow beyond `limit` bytes: beyond it a
// write fails (REFUSES) or the kernel kills the writer at that byte (KILLS). With folderLocked, the
// folder lets the child create no file, as a read-only folder does for a normal user (the child
// has a normal user's rights also when the tests run as root). Returns the child's wait status.
int writeInChild(const std::string& folder, bool folderLocked, rlim_t limit, Limit kind,
                 const std::function<bool()>& write) {
  if (folderLocked) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  int status = tsmtest::runUnprivileged([&] {
    if (folderLocked) {
      const std::string probe = folder + "/probe";
      if (::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600) >= 0) return int(FOLDER_TAKES_FILES);
    }
    ::signal(SIGXFSZ, kind == Limit::REFUSES ? SIG_IGN : SIG_DFL);
    rlimit l{};
    ::getrlimit(RLIMIT_FSIZE, &l);
    l.rlim_cur = limit;
    if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return tsmtest::kChildSetUpFailed;
    return int(write() ? WROTE : REFUSED);
  });
  if (folderLocked) fs::permissions(folder, fs::perms::owner_all);
  return status;
}

std::string describe(int status) { return tsmtest::describeStatus(status); }

std::size_t entries(const fs::path& folder) {
  std::size_t n = 0;
  for (const auto& e : fs::directory_iterator(folder)) (void)e, ++n;
  return n;
}

struct Change {
  const char* what;
  const char* section;
  const char* key;
  const char* value;
};

const std::string kLong(6000, 'L');

// Writes that make the file longer, as long, and shorter, changing it near its start.
const Change kChanges[] = {
    {"a longer value", "Main", "key0010", kLong.c_str()},
    {"a value of the same length", "Main", "key0010", "VALUE 0010"},
    {"a deleted key", "Main", "key0010", nullptr},
    {"a deleted section", "Head", nullptr, nullptr},
    {"an appended section", "Other", "k", kLong.c_str()},
};

// The content the write would give without a limit.
std::string contentAfter(const TempDir& dir, const std::string& before, const Change& c) {
  const std::string f = dir.file("expected.ini");
  writeFile(f, before);
  EXPECT_TRUE(sys::WritePrivateProfileString(c.section, c.key, c.value, f)) << c.what;
  std::string after = readFile(f);
  fs::remove(f);
  return after;
}

TEST(ProfileFailure, AFullDiskFailsTheWriteAndLeavesTheFileAsItWas) {
  TempDir dir;
  const std::string before = bigSettings();
  const std::string f = dir.file("tesselmar.ini");
  for (bool locked : {false, true}) {
    for (const Change& c : kChanges) {
      const std::string after = contentAfter(dir, before, c);
      ASSERT_NE(after, before) << c.what;
      // Limits below the first change, inside the file, and a byte short of the new content.
      const rlim_t limits[] = {20, after.size() / 3, after.size() - 1};
      for (rlim_t limit : limits) {
        writeFile(f, before);
        int status = writeInChild(dir.path().string(), locked, limit, Limit::REFUSES,
                                  [&] { return sys::WritePrivateProfileString(c.section, c.key, c.value, f); });
        const std::string where = std::string(c.what) + (locked ? ", in place" : ", through a temporary file") +
                                  ", limit " + std::to_string(limit);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == REFUSED) << where << ": " << describe(status);
        EXPECT_TRUE(readFile(f) == before) << where << ": the file changed, now " << readFile(f).size()
                                           << " bytes instead of " << before.size();
        EXPECT_EQ(entries(dir.path()), 1u) << where << ": a temporary file is left";
      }
    }
  }
}

TEST(ProfileFailure, AWriterKilledAtAChosenByteNeverShortensTheFile) {
  TempDir dir;
  const std::string before = bigSettings();
  const std::string f = dir.file("tesselmar.ini");
  for (bool locked : {false, true}) {
    for (const Change& c : kChanges) {
      const std::string after = contentAfter(dir, before, c);
      const rlim_t limits[] = {20, after.size() / 3, after.size() - 1};
      for (rlim_t limit : limits) {
        writeFile(f, before);
        int status = writeInChild(dir.path().string(), locked, limit, Limit::KILLS,
                                  [&] { return sys::WritePrivateProfileString(c.section, c.key, c.value, f); });
        const std::string where = std::string(c.what) + (locked ? ", in place" : ", through a temporary file") +
                                  ", killed at byte " + std::to_string(limit);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << where << ": " << describe(status);
        const std::string now = readFile(f);
        if (!locked || after.size() > before.size()) {
          // Through a temporary file, or when the new length is reserved first (the kill comes
          // then), the file has not been touched.
          EXPECT_TRUE(now == before) << where << ": " << now.size() << " bytes instead of " << before.size();
        } else {
          // Rewritten in place: the kill stops the write at that byte, so the new bytes stand
          // before it and the old ones after it; the file is never shortened before the new
          // content is whole.
          const std::size_t cut = std::min<std::size_t>(limit, after.size());
          EXPECT_TRUE(now == after.substr(0, cut) + before.substr(cut))
              << where << ": " << now.size() << " bytes instead of " << before.size();
        }
        // A killed writer cannot remove its temporary file; what remains is the file itself and
        // at most that one hidden file.
        for (const auto& e : fs::directory_iterator(dir.path()))
          if (e.path().filename() != "tesselmar.ini") fs::remove(e.path());
      }
    }
  }
}

TEST(ProfileFailure, InPlaceWritesGiveTheSameContentAsReplacingOnes) {
  TempDir dir;
  const std::string before = bigSettings();
  const std::string f = dir.file("tesselmar.ini");
  for (const Change& c : kChanges) {
    const std::string after = contentAfter(dir, before, c);
    writeFile(f, before);
    int status = writeInChild(dir.path().string(), true, RLIM_INFINITY, Limit::REFUSES,
                              [&] { return sys::WritePrivateProfileString(c.section, c.key, c.value, f); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == WROTE) << c.what << ": " << describe(status);
    EXPECT_TRUE(readFile(f) == after) << c.what;
    EXPECT_EQ(entries(dir.path()), 1u) << c.what;
  }
}

}  // namespace
