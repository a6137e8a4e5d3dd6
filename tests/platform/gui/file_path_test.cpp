// FILESPEC: a path split into folder, name and extension, and put together again.
#include <gtest/gtest.h>

#include "platform/gui/file_path.h"

namespace {

TEST(FilePath, SplitsAPathIntoFolderNameAndExtension) {
  struct CASE {
    const char* given;
    const char* path;
    const char* name;
    const char* extension;
  };
  const CASE cases[] = {
      {"/usr/bin/Kate", "/usr/bin/", "Kate", ""},
      {"/home/a/Protokoll/", "/home/a/Protokoll/", "", ""},
      {"/home/a/Data.Grid.GSB", "/home/a/", "Data.Grid", ".GSB"},
      {"notepad.exe", "", "notepad", ".exe"},
      {"kate", "", "kate", ""},
      {"/home/a/.profile", "/home/a/", ".profile", ""},
      {"/", "/", "", ""},
      {"", "", "", ""},
      {"/home/a.b/c", "/home/a.b/", "c", ""},
  };
  for (const CASE& c : cases) {
    const FILESPEC f(c.given);
    EXPECT_EQ(f.DRIVE(), "") << c.given;
    EXPECT_EQ(f.PATH(), c.path) << c.given;
    EXPECT_EQ(f.FILENAME(), c.name) << c.given;
    EXPECT_EQ(f.EXTENSION(), c.extension) << c.given;
    // the parts give the path back, its case kept
    EXPECT_EQ(f.FULLPATH(), c.given) << c.given;
  }
}

}  // namespace
