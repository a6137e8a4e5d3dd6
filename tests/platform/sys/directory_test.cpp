/*
 * Checks sys::WithoutTrailingSlash on a table of paths: trailing slashes go, a path of only
 * slashes keeps the root, and doubled inner slashes stay.
 */
#include "platform/sys/directory.h"

#include <gtest/gtest.h>

namespace {

TEST(WithoutTrailingSlash, TakesEveryTrailingSlashButKeepsTheRoot) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"", ""},         {"/", "/"},        {"//", "/"},         {"a", "a"},
      {"a/", "a"},      {"a//", "a"},      {"/a/b/", "/a/b"},   {"/a//b", "/a//b"},
      {"./", "."},      {"~/x/", "~/x"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::WithoutTrailingSlash(c.path), c.expected) << c.path;
}

}  // namespace
