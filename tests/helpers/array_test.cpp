#include "helpers/array.h"

#include <gtest/gtest.h>

namespace {

TEST(AClone2, CopiesDeeplyAndKeepsSharing) {
  ARRAY shared{1, 2};
  OBJECT object;
  ARRAY source{USUAL(shared), USUAL(shared), "text", USUAL(&object), NIL, USUAL(ARRAY{})};
  ARRAY copy = ACLONE2(source);
  ASSERT_EQ(copy.size(), source.size());
  ARRAY first = copy[1].asArray(), second = copy[2].asArray();
  EXPECT_TRUE(first.same(second));      // one shared copy...
  EXPECT_FALSE(first.same(shared));     // ...that is new
  first[1] = 99;
  EXPECT_EQ(second[1].asLong(), 99);    // shows through the other element
  EXPECT_EQ(shared[1].asLong(), 1);     // not in the source
  EXPECT_EQ(copy[3].asString(), "text");
  EXPECT_EQ(copy[4].asObject(), &object);  // objects stay shared
  EXPECT_TRUE(copy[5].isNil());
  EXPECT_EQ(copy[6].asArray().size(), 0u);
  EXPECT_FALSE(copy[6].asArray().same(source[6].asArray()));
}

TEST(AClone2, CopiesCyclesAsCycles) {
  ARRAY a{1};
  ARRAY b{USUAL(a)};
  a.add(USUAL(b));  // a -> b -> a
  a.add(USUAL(a));  // a -> a
  ARRAY copy = ACLONE2(a);
  ARRAY copyB = copy[2].asArray();
  EXPECT_TRUE(copyB[1].asArray().same(copy));
  EXPECT_TRUE(copy[3].asArray().same(copy));
  EXPECT_FALSE(copy.same(a));
  // Reference-counted lists in a cycle are freed only when the cycle is broken.
  for (ARRAY* list : {&a, &copy}) {
    (*list)[2].asArray()[1] = NIL;
    (*list)[3] = NIL;
  }
}

TEST(AClone2, NoListGivesNoList) {
  EXPECT_TRUE(ACLONE2(USUAL()).isNil());
  EXPECT_TRUE(ACLONE2(USUAL(5)).isNil());
  USUAL copy = ACLONE2(USUAL(ARRAY{1, 2}));
  ASSERT_TRUE(copy.isArray());
  EXPECT_EQ(copy.asArray()[2].asLong(), 2);
  EXPECT_EQ(ACLONE2(ARRAY{}).size(), 0u);
}

}  // namespace
