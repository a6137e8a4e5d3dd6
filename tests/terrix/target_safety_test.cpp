// Every operation that writes a file, failing half-way: a full disk (a file size limit) or a source
// that shrinks while it is read. The target keeps its bytes and no temporary file is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>

#include "terrix/ntv2_fixture.h"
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
  }
  TempDir dir;
};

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
  const std::string gridTarget = toBinary(parentOnly), plainTarget = "precious";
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
      {"big import", gridTarget, [&] { return convntvbin2gridimport(big.c_str(), target.c_str(), 1, &number, 1); }},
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
  writeFile(target, gridTarget);
  EXPECT_TRUE(convntvbin2gridimport(big.c_str(), target.c_str(), 1, &number, 1)) << lastError();
  EXPECT_EQ(number, 3);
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

}  // namespace
