// Every operation that writes a file, failing half-way: a full disk (a file size limit), a source
// that shrinks or is rewritten while it is read, a killed or signalled process; and the targets a
// write must refuse or handle with care: write-protected files, links, very long names. The target
// keeps its bytes and no temporary file is left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>

#include "support/ntv2_fixture.h"
#include "terrix/block_ring.h"
#include "terrix/event_pump.h"
#include "terrix/target_file.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;
namespace fs = std::filesystem;

// Files of this process may not grow beyond `bytes` while it lives: writes past it fail with EFBIG,
// as they would on a full disk (the signal the kernel sends with it is ignored meanwhile).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, oldSignal_);
  }

 private:
  rlimit old_{};
  sighandler_t oldSignal_ = SIG_DFL;
};

// A single sub-grid of rows × cols nodes.
TestGrid bigGrid(int rows, int cols) {
  TestGrid g;
  g.subGrids.push_back(makeSubGrid("BIG", "NONE", 5, 5 + (cols - 1) / 60.0, 47, 47 + (rows - 1) / 60.0, 60, 60,
                                   smoothShift));
  return g;
}

class TargetSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
  }
  void TearDown() override {
    seteventloop(0);
    terrix_set_event_pump(nullptr);
    terrix::setPumpInterval(std::chrono::milliseconds(50));
    terrix::setParallelOptions({});
  }
  TempDir dir;
};

// The temporary files of this program in a folder.
std::vector<std::string> temporaries(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& name : folderEntries(folder))
    if (name.find(".terrix-") != std::string::npos) found.push_back(name);
  return found;
}

// Sets a file's modification time `seconds` into the past.
void age(const std::string& path, int seconds) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  times[1] = times[0];
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// The id of a process that has ended.
pid_t endedProcess() {
  pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(TargetSafety, AFullDiskLeavesEveryTargetAsItWas) {
  // Small results fail when the file is completed, big ones while they are streamed.
  const std::string small = dir.file("small.gsb"), big = dir.file("big.gsb");
  writeFile(small, toBinary(nestedGrid()));
  writeFile(big, toBinary(bigGrid(300, 300)));  // 1.4 MB binary, 4.9 MB ASCII
  const std::string smallAscii = dir.file("small.gsa"), bigAscii = dir.file("big.gsa");
  writeFile(smallAscii, toAscii(nestedGrid()));
  ASSERT_TRUE(convntvbin2ascii(big.c_str(), bigAscii.c_str())) << lastError();
  // The import needs an existing grid as its target; the others replace whatever is there.
  TestGrid parentOnly = nestedGrid();
  parentOnly.subGrids.resize(2);
  // BIG lies where PARENT does, so it goes into a grid far from it.
  TestGrid far;
  far.subGrids.push_back(makeSubGrid("FAR", "NONE", 30, 31, 47, 48, 900, 900, smoothShift));
  const std::string gridTarget = toBinary(parentOnly), farTarget = toBinary(far), plainTarget = "precious";
  const std::string target = dir.file("target.gsb");

  struct Case {
    const char* what;
    const std::string& old;
    std::function<int32_t()> run;
  };
  uint16_t number = 0;
  const Case cases[] = {
      {"binary to ASCII", plainTarget, [&] { return convntvbin2ascii(small.c_str(), target.c_str()); }},
      {"big binary to ASCII", plainTarget, [&] { return convntvbin2ascii(big.c_str(), target.c_str()); }},
      {"ASCII to binary", plainTarget, [&] { return convntvascii2bin(smallAscii.c_str(), target.c_str()); }},
      {"big ASCII to binary", plainTarget, [&] { return convntvascii2bin(bigAscii.c_str(), target.c_str()); }},
      {"area", plainTarget, [&] { return convntvbin2area(small.c_str(), target.c_str(), 5, 22, 47, 55); }},
      {"big area", plainTarget, [&] { return convntvbin2area(big.c_str(), target.c_str(), 5, 10, 47, 52); }},
      {"export", plainTarget, [&] { return convntvbin2gridexport(small.c_str(), target.c_str(), 2); }},
      {"big export", plainTarget, [&] { return convntvbin2gridexport(big.c_str(), target.c_str(), 1); }},
      {"import", gridTarget, [&] { return convntvbin2gridimport(small.c_str(), target.c_str(), 3, &number, 1); }},
      {"big import", farTarget, [&] { return convntvbin2gridimport(big.c_str(), target.c_str(), 1, &number, 1); }},
  };
  for (const Case& c : cases) {
    writeFile(target, c.old);
    const auto entries = folderEntries(dir.path);
    int32_t ok = 0;
    {
      FileSizeLimit limit(4096);
      ok = c.run();
    }
    EXPECT_FALSE(ok) << c.what;
    const std::string error = lastError();
    EXPECT_EQ(error.rfind("The target file ", 0), 0u) << c.what << ": " << error;
    EXPECT_NE(error.find("could not be written completely (File too large); it was left unchanged."),
              std::string::npos)
        << c.what << ": " << error;
    EXPECT_EQ(readFile(target), c.old) << c.what;
    EXPECT_EQ(folderEntries(dir.path), entries) << c.what;
  }
  // Without the limit the same calls succeed, so the limit was the only fault.
  writeFile(target, farTarget);
  EXPECT_TRUE(convntvbin2gridimport(big.c_str(), target.c_str(), 1, &number, 1)) << lastError();
  EXPECT_EQ(number, 2);
  EXPECT_TRUE(convntvascii2bin(bigAscii.c_str(), target.c_str())) << lastError();
  EXPECT_EQ(readFile(target), readFile(big));
}

std::string gShrinkPath;
int gShrinkPumps = 0;
// The user's other program cuts the source short while the conversion runs.
void shrinkSource() {
  if (gShrinkPumps++ == 0) fs::resize_file(gShrinkPath, 1000);
}

TEST_F(TargetSafety, ASourceCutShortDuringAConversionFailsAndLeavesTheTarget) {
  // A million nodes take far longer than the pump's 50 ms to write as text.
  const std::string source = dir.file("big.gsb"), target = dir.file("target.gsa");
  writeFile(source, toBinary(bigGrid(1000, 1000)));
  writeFile(target, "precious");
  gShrinkPath = source;
  gShrinkPumps = 0;
  terrix_set_event_pump(shrinkSource);
  ASSERT_TRUE(seteventloop(1));
  EXPECT_FALSE(convntvbin2ascii(source.c_str(), target.c_str()));
  ASSERT_GE(gShrinkPumps, 1);
  EXPECT_EQ(lastError().rfind("The file ends unexpectedly at byte ", 0), 0u) << lastError();
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"big.gsb", "target.gsa"}));
}

std::string gChangingSource, gChangingFolder;
bool gCutsSource = false, gSourceChanged = false;
// The user's other program changes the source once the write has begun, that is once the target's
// temporary file exists: it cuts the source short, or only gives it another modification time.
void changeSourceOnceWriting() {
  if (gSourceChanged || temporaries(gChangingFolder).empty()) return;
  gSourceChanged = true;
  if (gCutsSource) fs::resize_file(gChangingSource, 1000);
  else age(gChangingSource, 10);
}

TEST_F(TargetSafety, AFullDiskIsReportedBeforeASourceThatChangesAfterTheWriteBegan) {
  // The small results stay well below the megabyte the target buffers, so that only the end of
  // the write hands them to the file. The big source is cut after its first nodes are copied:
  // the headers, 176 bytes each, are written before, and the next nodes cannot be read.
  const std::string small = dir.file("small.gsb"), smallAscii = dir.file("small.gsa"), big = dir.file("big.gsb");
  TestGrid parentOnly = nestedGrid();
  parentOnly.subGrids.resize(2);
  TestGrid far;
  far.subGrids.push_back(makeSubGrid("FAR", "NONE", 30, 31, 47, 48, 900, 900, smoothShift));
  const std::string target = dir.file("target.gsb");
  struct Case {
    const char* what;
    std::string source, bytes;  // the source the other program changes, and its bytes before
    bool cut;
    std::string old;            // the target's bytes before
    std::function<int32_t()> run;
  };
  uint16_t number = 0;
  const std::string plain = "precious";
  const Case cases[] = {
      {"ASCII to binary", smallAscii, toAscii(nestedGrid()), false, plain,
       [&] { return convntvascii2bin(smallAscii.c_str(), target.c_str()); }},
      {"binary to ASCII", small, toBinary(nestedGrid()), false, plain,
       [&] { return convntvbin2ascii(small.c_str(), target.c_str()); }},
      {"area", small, toBinary(nestedGrid()), false, plain,
       [&] { return convntvbin2area(small.c_str(), target.c_str(), 5, 22, 47, 55); }},
      {"export", small, toBinary(nestedGrid()), false, plain,
       [&] { return convntvbin2gridexport(small.c_str(), target.c_str(), 2); }},
      {"import", small, toBinary(nestedGrid()), false, toBinary(parentOnly),
       [&] { return convntvbin2gridimport(small.c_str(), target.c_str(), 3, &number, 1); }},
      {"area, source cut", big, toBinary(bigGrid(200, 200)), true, plain,
       [&] { return convntvbin2area(big.c_str(), target.c_str(), 5, 10, 47, 52); }},
      {"export, source cut", big, toBinary(bigGrid(200, 200)), true, plain,
       [&] { return convntvbin2gridexport(big.c_str(), target.c_str(), 1); }},
      {"import, source cut", big, toBinary(bigGrid(200, 200)), true, toBinary(far),
       [&] { return convntvbin2gridimport(big.c_str(), target.c_str(), 1, &number, 1); }},
  };
  const std::string full =
      "The target file " + target + " could not be written completely (File too large); it was left unchanged.";
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(changeSourceOnceWriting);
  ASSERT_TRUE(seteventloop(1));
  gChangingFolder = dir.path;
  for (const Case& c : cases) {
    for (unsigned threads : {1u, 4u}) {
      terrix::ParallelOptions options;
      options.threads = threads;
      terrix::setParallelOptions(options);
      // Without a limit the source's fault shows; with a limit below the overview header, which
      // every writer writes before it reads a node, the failure to write comes first.
      for (bool limited : {false, true}) {
        const std::string where = std::string(c.what) + ", " + std::to_string(threads) + " threads" +
                                  (limited ? ", 100 bytes of room" : "");
        writeFile(c.source, c.bytes);
        writeFile(target, c.old);
        const auto entries = folderEntries(dir.path);
        gChangingSource = c.source;
        gCutsSource = c.cut;
        gSourceChanged = false;
        int32_t ok = 0;
        {
          std::optional<FileSizeLimit> limit;
          if (limited) limit.emplace(100);
          ok = c.run();
        }
        ASSERT_TRUE(gSourceChanged) << where << ": the write ran without a pump";
        EXPECT_FALSE(ok) << where;
        const std::string error = lastError();
        if (limited) EXPECT_EQ(error, full) << where;
        else if (c.cut) EXPECT_EQ(error.rfind("The file ends unexpectedly at byte ", 0), 0u) << where << ": " << error;
        else EXPECT_EQ(error.rfind("The file " + c.source + " was changed while it was being read", 0), 0u)
            << where << ": " << error;
        EXPECT_EQ(readFile(target), c.old) << where;
        EXPECT_EQ(folderEntries(dir.path), entries) << where;
      }
    }
  }
}

// ---- Temporary files left by a process that did not survive its write ----------------------

TEST_F(TargetSafety, TheNextWriteRemovesStaleTemporariesOfEndedWritersOnly) {
  const std::string source = dir.file("grid.gsb"), target = dir.file("grid.gsa");
  writeFile(source, toBinary(nestedGrid()));
  const std::string ended = std::to_string(endedProcess());
  const std::string running = "1";  // init runs as long as the machine does
  struct Case {
    std::string name;
    int ageSeconds;
    bool folder;
    bool stays;
  };
  const Case cases[] = {
      {".old.gsa.terrix-" + ended + "-0123abcd", 600, false, false},
      {".other name.gsb.terrix-" + ended + "-ffffffff", 3600 * 24, false, false},
      {".young.gsa.terrix-" + ended + "-0123abcd", 10, false, true},              // may still be written
      {".alive.gsa.terrix-" + running + "-0123abcd", 3600, false, true},          // its writer runs
      {".self.gsa.terrix-" + std::to_string(getpid()) + "-0123abcd", 3600, false, true},
      {".folder.gsa.terrix-" + ended + "-0123abcd", 3600, true, true},            // not a file of ours
      {".x.gsa.tmp-0123456789ab", 3600, false, true},                              // another name
      {".x.gsa.terrix-" + ended + "-0123ABCD", 3600, false, true},
      {"x.gsa.terrix-" + ended + "-0123abcd", 3600, false, true},
      {".x.gsa.terrix-" + ended + "-0123abc", 3600, false, true},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file(c.name);
    if (c.folder) fs::create_directory(path);
    else writeFile(path, "left over");
    age(path, c.ageSeconds);
  }
  ASSERT_TRUE(convntvbin2ascii(source.c_str(), target.c_str())) << lastError();
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.file(c.name)), c.stays) << c.name;
}

std::string gProtected;  // the target's old content, which every death below must leave
int gSignal = 0;

void dieInTheMiddle() {
  if (gSignal == 0) std::exit(3);
  raise(gSignal);
}

TEST_F(TargetSafety, ASignalOrAnExitDuringAWriteRemovesTheTemporaryFile) {
  const std::string source = dir.file("big.gsb"), target = dir.file("target.gsa");
  writeFile(source, toBinary(bigGrid(300, 300)));
  for (int sig : {SIGTERM, SIGINT, SIGHUP, 0}) {
    SCOPED_TRACE(sig);
    writeFile(target, "precious");
    gSignal = sig;
    auto convert = [&] {
      terrix::setPumpInterval(std::chrono::milliseconds(0));
      terrix_set_event_pump(dieInTheMiddle);
      seteventloop(1);
      convntvbin2ascii(source.c_str(), target.c_str());
    };
    if (sig) EXPECT_EXIT(convert(), ::testing::KilledBySignal(sig), "");
    else EXPECT_EXIT(convert(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(readFile(target), "precious");
    EXPECT_EQ(folderEntries(dir.path), (std::vector<std::string>{"big.gsb", "target.gsa"}));
  }
}

// The start time of a process (clock ticks after boot, field 22 of /proc/PID/stat), or -1.
long long processStart(pid_t pid) {
  std::string stat;
  try {
    stat = readFile("/proc/" + std::to_string(pid) + "/stat");
  } catch (...) {
    return -1;
  }
  std::istringstream rest(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int k = 3; k <= 22 && rest >> field; ++k)
    if (k == 22) return std::stoll(field);
  return -1;
}

// The parts of a temporary name of this process: "-START-SCOPE-" between the pid and the random
// digits, read from the name of a real temporary file.
struct OwnTag {
  std::string start, scope;
};
OwnTag ownTag(const TempDir& dir) {
  terrix::TargetFile probe(dir.file("probe.gsb"));
  const std::string name = fs::path(probe.temporaryPath()).filename().string();
  const std::string afterPid = name.substr(name.rfind(".terrix-") + 8 + std::to_string(getpid()).size() + 1);
  OwnTag tag;
  tag.start = afterPid.substr(0, afterPid.find('-'));
  tag.scope = afterPid.substr(tag.start.size() + 1, 8);
  return tag;
}

TEST_F(TargetSafety, AWriterRecordsItsStartAndTheNextWriteRemovesTemporariesOfEndedWritersAtOnce) {
  const std::string source = dir.file("grid.gsb"), target = dir.file("grid.gsa");
  writeFile(source, toBinary(nestedGrid()));
  const OwnTag own = ownTag(dir);
  ASSERT_EQ(own.start, std::to_string(processStart(getpid()))) << "the name records this process's start time";
  ASSERT_EQ(own.scope.size(), 8u);
  const std::string otherScope = own.scope == "00000000" ? "11111111" : "00000000";
  const auto tag = [](long long pid, long long start, const std::string& scope) {
    return std::to_string(pid) + "-" + std::to_string(start) + "-" + scope + "-0123abcd";
  };
  const pid_t ended = endedProcess();
  const long long initStart = processStart(1);
  ASSERT_GE(initStart, 0);
  // A child that has ended but is not yet reaped: a zombie, its pid still taken.
  const pid_t zombie = fork();
  if (zombie == 0) _exit(0);
  siginfo_t info{};
  ASSERT_EQ(waitid(P_PID, static_cast<id_t>(zombie), &info, WEXITED | WNOWAIT), 0);
  const long long zombieStart = processStart(zombie);
  struct Case {
    std::string name;
    int ageSeconds;
    bool stays;
  };
  const Case cases[] = {
      {".dead.gsa.terrix-" + tag(ended, 0, own.scope), 0, false},                       // its pid is gone
      {".reused.gsa.terrix-" + tag(1, initStart + 1, own.scope), 0, false},             // pid 1 started later
      {".zombie.gsa.terrix-" + tag(zombie, zombieStart, own.scope), 0, false},          // ended, not yet reaped
      {".earlier.gsa.terrix-" + tag(getpid(), std::stoll(own.start) - 1, own.scope), 0, false},  // our pid before us
      {".alive.gsa.terrix-" + tag(1, initStart, own.scope), 3600, true},                // its writer runs
      {".self.gsa.terrix-" + tag(getpid(), std::stoll(own.start), own.scope), 3600, true},  // our own write
      // Another machine or pid namespace: the pid says nothing here, only the age rule holds.
      {".remote.gsa.terrix-" + tag(ended, 0, otherScope), 10, true},
      {".remote old.gsa.terrix-" + tag(ended, 0, otherScope), 600, false},
      // The older form without a start time: the age rule as before.
      {".old form.gsa.terrix-" + std::to_string(ended) + "-0123abcd", 10, true},
      {".old form aged.gsa.terrix-" + std::to_string(ended) + "-0123abcd", 600, false},
      {".bad scope.gsa.terrix-" + std::to_string(ended) + "-0-0123ABCD-0123abcd", 0, true},  // not a name of ours
  };
  for (const Case& c : cases) {
    writeFile(dir.file(c.name), "left over");
    age(dir.file(c.name), c.ageSeconds);
  }
  ASSERT_TRUE(convntvbin2ascii(source.c_str(), target.c_str())) << lastError();
  waitpid(zombie, nullptr, 0);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dir.file(c.name)), c.stays) << c.name;
}

// The write of a child process, which reports through a pipe once its temporary file exists and
// then waits there to be killed.
int gReady = -1;
void reportAndWait() {
  if (gReady >= 0) {
    (void)!write(gReady, "x", 1);
    close(gReady);
    gReady = -1;
  }
  pause();
}

// In a forked child: converts `source` into `target`, reports on `ready` once the temporary file
// exists and waits there to be killed.
[[noreturn]] void writeAndWait(int ready, const std::string& source, const std::string& target) {
  gReady = ready;
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(reportAndWait);
  seteventloop(1);
  convntvbin2ascii(source.c_str(), target.c_str());
  _exit(0);
}

TEST_F(TargetSafety, AWriterKilledFromOutsideLeavesNothingAfterTheNextWrite) {
  const std::string source = dir.file("big.gsb"), target = dir.file("target.gsa");
  writeFile(source, toBinary(bigGrid(300, 300)));
  writeFile(target, "precious");
  for (bool reaped : {true, false}) {
    SCOPED_TRACE(reaped ? "reaped" : "not yet reaped");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      writeAndWait(ready[1], source, target);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the child did not start its write";
    close(ready[0]);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, reaped ? WEXITED : WEXITED | WNOWAIT), 0);
    EXPECT_EQ(info.si_status, SIGKILL);
    // Nothing cleans up after SIGKILL: the temporary file stays, named for the killed writer.
    const auto left = temporaries(dir.path);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind(".target.gsa.terrix-" + std::to_string(child) + "-", 0), 0u) << left[0];
    // The very next write into the folder removes it.
    ASSERT_TRUE(convntvbin2ascii(source.c_str(), dir.file("other.gsa").c_str())) << lastError();
    EXPECT_TRUE(temporaries(dir.path).empty());
    EXPECT_EQ(readFile(target), "precious");
    if (!reaped) waitpid(child, nullptr, 0);
  }
}

TEST_F(TargetSafety, AWriterWhoseClocksCountFromAnotherStartKeepsItsTemporaryWhileItWrites) {
  // A process in a time namespace of its own (a test run whose clocks start near zero) reads its
  // start time on its own clocks: another number than the one this process reads for its pid.
  // Its write goes on while this process writes into the same folder.
  const std::string source = dir.file("big.gsb"), target = dir.file("target.gsa");
  writeFile(source, toBinary(bigGrid(300, 300)));
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // The namespace takes the children made from now on; its clocks run ten days ahead.
    const std::string offsets = "monotonic 864000 0\nboottime 864000 0\n";
    const int fd = unshare(CLONE_NEWTIME) == 0 ? open("/proc/self/timens_offsets", O_WRONLY) : -1;
    if (fd < 0 || write(fd, offsets.data(), offsets.size()) != static_cast<ssize_t>(offsets.size())) {
      (void)!write(ready[1], "n", 1);
      _exit(0);
    }
    close(fd);
    const pid_t writer = fork();
    if (writer == 0) writeAndWait(ready[1], source, target);
    close(ready[1]);
    waitpid(writer, nullptr, 0);
    _exit(0);
  }
  close(ready[1]);
  char byte = 0;
  const ssize_t got = read(ready[0], &byte, 1);
  close(ready[0]);
  if (got == 1 && byte == 'n') {
    waitpid(child, nullptr, 0);
    GTEST_SKIP() << "no time namespace can be made here (it needs CAP_SYS_ADMIN and Linux 5.6)";
  }
  ASSERT_EQ(got, 1) << "the writer did not start its write";
  const auto left = temporaries(dir.path);
  ASSERT_EQ(left.size(), 1u);
  const auto writer = terrix::temporaryWriter(left[0]);
  ASSERT_TRUE(writer && writer->start) << left[0];
  EXPECT_NE(static_cast<long long>(*writer->start), processStart(static_cast<pid_t>(writer->pid)))
      << "the writer reads its start on other clocks";
  EXPECT_TRUE(convntvbin2ascii(source.c_str(), dir.file("other.gsa").c_str())) << lastError();
  EXPECT_EQ(temporaries(dir.path), left);
  kill(static_cast<pid_t>(writer->pid), SIGKILL);
  waitpid(child, nullptr, 0);
}

// ---- Targets to refuse or to handle with care -------------------------------------------------

// The five operations that write, each into `target` from the nested grid (import: into a grid of
// its first two sub-grids, which `prepare` writes).
struct Writer {
  const char* what;
  std::function<void(const std::string& target)> prepare;
  std::function<int32_t(const std::string& target)> run;
};

std::vector<Writer> writers(const TempDir& dir) {
  const std::string binary = dir.file("nested.gsb"), ascii = dir.file("nested.gsa");
  writeFile(binary, toBinary(nestedGrid()));
  writeFile(ascii, toAscii(nestedGrid()));
  TestGrid parentOnly = nestedGrid();
  parentOnly.subGrids.resize(2);
  const std::string importTarget = toBinary(parentOnly);
  static uint16_t number = 0;
  auto plain = [](const std::string& target) { writeFile(target, "precious"); };
  return {
      {"binary to ASCII", plain, [=](const std::string& t) { return convntvbin2ascii(binary.c_str(), t.c_str()); }},
      {"ASCII to binary", plain, [=](const std::string& t) { return convntvascii2bin(ascii.c_str(), t.c_str()); }},
      {"area", plain, [=](const std::string& t) { return convntvbin2area(binary.c_str(), t.c_str(), 5, 22, 47, 55); }},
      {"export", plain, [=](const std::string& t) { return convntvbin2gridexport(binary.c_str(), t.c_str(), 2); }},
      {"import", [=](const std::string& t) { writeFile(t, importTarget); },
       [=](const std::string& t) { return convntvbin2gridimport(binary.c_str(), t.c_str(), 3, &number, 1); }},
  };
}

TEST_F(TargetSafety, AWriteProtectedTargetIsRefusedAndKept) {
  const std::string target = dir.file("protected.gsb");
  for (const Writer& w : writers(dir)) {
    SCOPED_TRACE(w.what);
    fs::remove(target);
    w.prepare(target);
    const std::string old = readFile(target);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(w.run(target));
    EXPECT_EQ(lastError(), "The target file " + target + " is write-protected; it was left unchanged.");
    EXPECT_EQ(readFile(target), old);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_TRUE(temporaries(dir.path).empty());
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(w.run(target)) << lastError();  // once writable, the same call succeeds
  }
}

TEST_F(TargetSafety, AFileOtherUsersMayNotWriteIsRefusedForThem) {
  if (geteuid() != 0) GTEST_SKIP() << "needs to become another user";
  // A file of the superuser that only she may write, in a folder everyone may write.
  fs::permissions(dir.path, fs::perms::all);
  const std::string source = dir.file("nested.gsb"), target = dir.file("root.gsa");
  writeFile(source, toBinary(nestedGrid()));
  writeFile(target, "precious");
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    if (access(source.c_str(), R_OK) != 0) _exit(4);  // the folder lies where that user cannot go
    bool refused = !convntvbin2ascii(source.c_str(), target.c_str()) &&
                   lastError() == "The target file " + target + " is write-protected; it was left unchanged.";
    _exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 4) GTEST_SKIP() << "the test folder is out of reach for another user";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(target), "precious");
  EXPECT_TRUE(temporaries(dir.path).empty());
}

TEST_F(TargetSafety, ALinkIsWrittenThroughOrRefusedWhenItLeadsNowhere) {
  const std::string source = dir.file("nested.gsb");
  writeFile(source, toBinary(nestedGrid()));
  // What the conversion writes into a plain file.
  ASSERT_TRUE(convntvbin2ascii(source.c_str(), dir.file("plain.gsa").c_str())) << lastError();
  const std::string expected = readFile(dir.file("plain.gsa"));
  fs::create_directory(dir.file("real"));
  writeFile(dir.file("real/grid.gsa"), "old");
  fs::create_symlink("real/grid.gsa", dir.file("link.gsa"));
  fs::create_symlink("link.gsa", dir.file("chain.gsa"));
  fs::create_symlink("real/missing.gsa", dir.file("dangling.gsa"));
  fs::create_symlink("loop-b.gsa", dir.file("loop-a.gsa"));
  fs::create_symlink("loop-a.gsa", dir.file("loop-b.gsa"));
  struct Case {
    const char* name;
    std::string refusal;  // empty: written through to real/grid.gsa
  };
  const Case cases[] = {
      {"link.gsa", ""},
      {"chain.gsa", ""},
      {"dangling.gsa", "The target file " + dir.file("dangling.gsa") +
                           " is a symbolic link to \"real/missing.gsa\", which does not exist; nothing was written."},
      {"loop-a.gsa",
       "The target file " + dir.file("loop-a.gsa") + " is a symbolic link that points round in a loop; nothing was written."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(dir.file("real/grid.gsa"), "old");
    const std::string target = dir.file(c.name);
    const fs::path pointsTo = fs::read_symlink(target);
    EXPECT_EQ(convntvbin2ascii(source.c_str(), target.c_str()) != 0, c.refusal.empty()) << lastError();
    if (!c.refusal.empty()) {
      EXPECT_EQ(lastError(), c.refusal);
    }
    EXPECT_TRUE(fs::is_symlink(target));
    EXPECT_EQ(fs::read_symlink(target), pointsTo);
    EXPECT_EQ(readFile(dir.file("real/grid.gsa")), c.refusal.empty() ? expected : "old");
    EXPECT_FALSE(fs::exists(dir.file("real/missing.gsa")));
    EXPECT_TRUE(temporaries(dir.path).empty());
    EXPECT_TRUE(temporaries(dir.file("real")).empty());
  }
}

TEST_F(TargetSafety, TheLongestLegalFileNamesCanBeWritten) {
  const std::string source = dir.file("nested.gsb");
  writeFile(source, toBinary(nestedGrid()));
  // What the conversion writes into a plain file.
  ASSERT_TRUE(convntvbin2ascii(source.c_str(), dir.file("plain.gsa").c_str())) << lastError();
  const std::string expected = readFile(dir.file("plain.gsa"));
  // Names of 238 to 255 bytes, the longest a name may have; "ü" takes two bytes, so the temporary
  // name must shorten the last one without cutting a letter in half.
  std::string umlauts;
  for (int i = 0; i < 125; ++i) umlauts += "\xC3\xBC";
  const std::string names[] = {std::string(234, 'n') + ".gsa", std::string(246, 'n') + ".gsa",
                               std::string(251, 'n') + ".gsa", umlauts + "x.gsa"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.size());
    ASSERT_LE(name.size(), 255u);
    const std::string target = dir.file(name);
    ASSERT_TRUE(convntvbin2ascii(source.c_str(), target.c_str())) << lastError();
    EXPECT_EQ(readFile(target), expected);
    // and once more, now replacing the file
    ASSERT_TRUE(convntvbin2ascii(source.c_str(), target.c_str())) << lastError();
    EXPECT_EQ(readFile(target), expected);
    fs::remove(target);
    EXPECT_TRUE(temporaries(dir.path).empty());
  }
}

std::string gRewritten;
// Another program writes the file again in place, byte for byte as it was: same size, new time.
void rewriteInPlace() {
  std::this_thread::sleep_for(std::chrono::milliseconds(15));  // past the file system's clock step
  int fd = open(gRewritten.c_str(), O_WRONLY);
  if (fd < 0) return;
  const std::string bytes = readFile(gRewritten);
  if (pwrite(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) std::abort();
  close(fd);
}

TEST_F(TargetSafety, AFileRewrittenWhileAnOperationReadsItFailsTheOperation) {
  const std::string target = dir.file("target.gsb");
  std::vector<Writer> cases = writers(dir);
  const std::string binary = dir.file("nested.gsb");
  double lo = 0, hi = 0;
  cases.push_back({"shift range", [](const std::string&) {},
                   [&](const std::string&) { return getntvminmaxshift(binary.c_str(), 0, 0, &lo, &hi); }});
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(rewriteInPlace);
  for (const Writer& w : cases) {
    // The import reads its target too: either file rewritten fails it.
    const bool import = std::string(w.what) == "import";
    for (const std::string& changed :
         {std::string(w.what) == "ASCII to binary" ? dir.file("nested.gsa") : binary, target}) {
      if (changed == target && !import) continue;
      SCOPED_TRACE(std::string(w.what) + ", rewritten: " + changed);
      fs::remove(target);
      w.prepare(target);
      const std::string old = fs::exists(target) ? readFile(target) : "";
      gRewritten = changed;
      ASSERT_TRUE(seteventloop(1));
      EXPECT_FALSE(w.run(target));
      ASSERT_TRUE(seteventloop(0));
      EXPECT_EQ(lastError(), "The file " + changed +
                                 " was changed while it was being read (its size or modification time); the result "
                                 "was discarded.");
      if (!old.empty()) {
        EXPECT_EQ(readFile(target), old);
      }
      EXPECT_TRUE(temporaries(dir.path).empty());
      // Left alone, the same call succeeds.
      EXPECT_TRUE(w.run(target)) << lastError();
    }
  }
}

}  // namespace
