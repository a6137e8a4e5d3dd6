// The helper library's readers given a FIFO where they expect a file come back at once: the INI
// values read their default and write nothing, the log file stays closed (a log that held the
// FIFO for reading and writing would wait in its first read for ever).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "helpers/ini_file.h"
#include "helpers/log_file.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

namespace {

TEST(FileReaders, AFifoIsRefusedAtOnce) {
  tsmtest::TempDir dir;
  const std::string fifo = dir.file("tesselmar.ini");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  struct Case {
    const char* reader;
    std::function<bool()> read;  // true: the reader refused the FIFO
  } cases[] = {
      {"GETINISTRING", [&] { return GETINISTRING("Main", "Version", fifo).empty(); }},
      {"WRITEINISTRING", [&] { return !WRITEINISTRING("Main", "Version", "1", fifo); }},
      {"GCSLOGFILE (append)", [&] { return !GCSLOGFILE(fifo, true, false, false, true).ISOPEN(); }},
      {"GCSLOGFILE (new)", [&] { return !GCSLOGFILE(fifo, true, false, false, false).ISOPEN(); }},
  };
  for (const Case& c : cases) {
    bool refused = false;
    EXPECT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] { refused = c.read(); })) << c.reader;
    EXPECT_TRUE(refused) << c.reader;
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo) << c.reader;
  }
}

}  // namespace
