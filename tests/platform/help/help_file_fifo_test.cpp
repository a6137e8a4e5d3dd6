// A help file name that names a FIFO: the help file is refused at once instead of waiting for a
// writer for ever.
#include <gtest/gtest.h>

#include <string>

#include "platform/help/help_file.h"
#include "support/fifo.h"
#include "support/temp_dir.h"

namespace {

TEST(HelpFile, AFifoIsRefusedAtOnce) {
  tsmtest::TempDir dir;
  const std::string fifo = dir.file("tesselmar_e.chm");
  ASSERT_TRUE(tsmtest::makeFifo(fifo));
  help::HELPFILE file;
  bool opened = true;
  EXPECT_TRUE(tsmtest::returnsWithoutWriter(fifo, [&] { opened = file.OPEN(fifo); }));
  EXPECT_FALSE(opened);
  EXPECT_FALSE(file.ISOPEN());
}

}  // namespace
