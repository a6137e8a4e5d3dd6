// FILESPEC: a path split into folder, name and extension, and put together again.
#include <gtest/gtest.h>

#include "platform/gui/file_spec.h"

namespace {

TEST(FileSpec, SplitsAPathIntoFolderNameAndExtension) {
  struct CASE {
    const char* spec;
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
    const FILESPEC f(c.spec);
    EXPECT_EQ(f.DRIVE(), "") << c.spec;
    EXPECT_EQ(f.PATH(), c.path) << c.spec;
    EXPECT_EQ(f.FILENAME(), c.name) << c.spec;
    EXPECT_EQ(f.EXTENSION(), c.extension) << c.spec;
    // the parts give the specification back, its case kept
    EXPECT_EQ(f.FULLPATH(), c.spec) << c.spec;
  }
}

}  // namespace
