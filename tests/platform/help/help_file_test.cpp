// Compiled help files whose headers chmlib would take on trust: each is refused with an error,
// never a crash. chmlib divides, allocates and decompresses by what the file states, so every
// case opens in a child process, and a child killed by a signal shows the fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/help/help_file.h"
#include "support/temp_dir.h"
#include "tests/platform/help/chm_layout.h"

namespace {

using namespace chmtest;

const std::string BUILT_HELP = std::string(TSM_BIN_DIR) + "/ProgData/";
const std::string SEEDS = std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/help/";

// Opens the file in a child: exit 0 when it was refused, 1 when it opened.
void refusedInAChild(const std::string& path) {
  EXPECT_EXIT(
      {
        help::HELPFILE file;
        std::exit(file.OPEN(path) ? 1 : 0);
      },
      ::testing::ExitedWithCode(0), "")
      << path;
}

TEST(HelpFile, FilesThatMadeChmlibDivideByZeroAreRefused) {
  // both once ended the program with SIGFPE inside chm_open: a reset table said to be compressed
  // (chmlib decompresses it before it has read it; the file ends behind its directory, 4,300
  // bytes), and a control data with the window size 0
  for (const char* name : {"reset-table-in-section-2.chm", "window-size-zero.chm"}) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(tsmtest::readFile(SEEDS + name).empty());
    refusedInAChild(SEEDS + name);
  }
}

// The English help file with one statement changed.
struct CASE {
  const char* what;
  std::string bytes;
};

std::vector<CASE> damagedFiles(const std::string& good) {
  const std::size_t data = contentAt(good);
  const ENTRY control = entryOf(good, CONTROLDATA), table = entryOf(good, RESETTABLE),
              content = entryOf(good, CONTENT);
  const std::size_t controlAt = data + control.start, tableAt = data + table.start;
  const auto changed = [](std::string s, std::size_t at, uint64_t value, int bytes) {
    setField(s, at, value, bytes);
    return s;
  };
  const auto section = [&](const ENTRY& e, char value) {
    std::string s = good;
    s[e.sectionAt] = value;
    return s;
  };
  const uint64_t blocks = field(good, tableAt + 4, 4), addresses = tableAt + field(good, tableAt + 12, 4);
  const DIRECTORY d(good);
  return {
      // the control data: version 0x08, reset interval 0x0C, window 0x10, windows per reset 0x14,
      // in units of 32 KiB in version 2
      {"window size 0", changed(good, controlAt + 0x10, 0, 4)},
      {"window size that is 0 in 32 bits", changed(good, controlAt + 0x10, 0x20000, 4)},
      {"window size 1 in version 1", changed(changed(good, controlAt + 0x10, 1, 4), controlAt + 8, 1, 4)},
      {"window size not a power of two", changed(good, controlAt + 0x10, 3, 4)},
      {"reset interval 0", changed(good, controlAt + 0x0C, 0, 4)},
      {"windows per reset 0", changed(good, controlAt + 0x14, 0, 4)},
      {"control data without its signature", changed(good, controlAt + 4, 0, 4)},
      // the objects that state the compression, said to be compressed themselves
      {"reset table in the compressed section", section(table, 2)},
      {"control data in the compressed section", section(control, 2)},
      {"content in the compressed section", section(content, 1)},
      // the reset table: blocks 0x04, offset of the block addresses 0x0C, compressed length 0x18,
      // block length 0x20
      {"block length 0", changed(good, tableAt + 0x20, 0, 8)},
      {"block length larger than the window", changed(good, tableAt + 0x20, 1u << 22, 8)},
      {"no blocks", changed(good, tableAt + 4, 0, 4)},
      {"more blocks than addresses", changed(good, tableAt + 4, blocks + 100, 4)},
      {"block addresses out of order", changed(good, addresses + 8, field(good, addresses + 16, 8) + 1, 8)},
      {"compressed length beyond the content", changed(good, tableAt + 0x18, content.length + 50000, 8)},
      // the file and directory headers
      {"content offset beyond the end", changed(good, 0x58, good.size() + 1, 8)},
      {"content offset that wraps around", changed(good, 0x58, uint64_t(0) - 0x1000, 8)},
      {"directory beyond the end", changed(good, 0x48, good.size() - 10, 8)},
      {"chunk size 0", changed(good, d.dir + 0x10, 0, 4)},
      {"first listing chunk beyond the chunks", changed(good, d.dir + 0x20, d.chunks, 4)},
      {"listing chunk linked past the chunks", changed(good, d.chunkAt(0) + 0x10, d.chunks + 5, 4)},
      {"free space larger than the chunk", changed(good, d.chunkAt(0) + 4, d.chunk + 16, 4)},
      {"free space that cuts the last entry", changed(good, d.chunkAt(0) + 4, field(good, d.chunkAt(0) + 4, 4) + 2, 4)},
  };
}

TEST(HelpFile, StatementsChmlibTrustsAreCheckedBeforeItOpensTheFile) {
  const std::string good = tsmtest::readFile(BUILT_HELP + "tesselmar_e.chm");
  ASSERT_FALSE(good.empty());
  ASSERT_EQ(DIRECTORY(good).chunks, 1u) << "the cases expect one listing chunk";
  tsmtest::TempDir dir;
  {
    // the file itself opens and reads
    tsmtest::writeFile(dir.file("good.chm"), good);
    help::HELPFILE file;
    ASSERT_TRUE(file.OPEN(dir.file("good.chm")));
    EXPECT_TRUE(file.READ("/a_ntv2shifts.htm"));
  }
  int n = 0;
  for (const CASE& c : damagedFiles(good)) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.bytes, good);
    const std::string path = dir.file("case" + std::to_string(++n) + ".chm");
    tsmtest::writeFile(path, c.bytes);
    refusedInAChild(path);
  }
}

}  // namespace
