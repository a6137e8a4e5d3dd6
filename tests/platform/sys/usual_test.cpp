/*
 * Checks the run-time value type USUAL: how it converts between numbers, logicals, symbols and
 * strings, and how it compares. It also checks the ARRAY and DATE values it can hold. ARRAY is a
 * one-based list that its copies share, and clone makes a deep copy. DATE is a value with fixed
 * text forms and a null state.
 */
#include "platform/sys/usual.h"

#include <gtest/gtest.h>

namespace {

TEST(Usual, ConversionsFollowTheRunTimeRules) {
  EXPECT_TRUE(USUAL().isNil());
  EXPECT_EQ(USUAL(7).asLong(), 7);
  EXPECT_EQ(USUAL(-7.9).asLong(), -7);  // integer conversion truncates toward zero
  EXPECT_DOUBLE_EQ(USUAL(3).asFloat(), 3.0);
  // A conversion across kinds gives the target's empty value: a string gives 0 here, a number
  // gives an empty string below, and a number gives a null date further down.
  EXPECT_EQ(USUAL("x").asLong(), 0);
  // Only a logical counts as a logical.
  EXPECT_TRUE(USUAL(true).asLogic());
  EXPECT_FALSE(USUAL(1).asLogic());
  EXPECT_FALSE(USUAL("TRUE").asLogic());
  // A symbol reads back as its upper-case text.
  EXPECT_EQ(USUAL(SYMBOL("analyse")).asString(), "ANALYSE");
  EXPECT_EQ(USUAL(12).asString(), "");
}

TEST(Usual, EqualityComparesNumbersByValueAndListsByIdentity) {
  EXPECT_EQ(USUAL(2), USUAL(2.0));
  EXPECT_FALSE(USUAL(2) == USUAL("2"));
  ARRAY a{1, 2};
  ARRAY b{1, 2};
  EXPECT_EQ(USUAL(a), USUAL(a));
  // Lists with equal contents that were made separately are still unequal.
  EXPECT_FALSE(USUAL(a) == USUAL(b));
}

TEST(Array, IsOneBasedAndShared) {
  ARRAY a(2);
  a[1] = 10;
  a[2] = "x";
  // Copying an ARRAY shares the list, so the element added through alias grows a to three.
  ARRAY alias = a;
  alias.add(3.5);
  EXPECT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1].asLong(), 10);
  EXPECT_THROW(a[0], std::out_of_range);
  EXPECT_THROW(a[4], std::out_of_range);
  // ins shifts the elements from that position up by one, and del at 1 shifts them back.
  a.ins(1, 0);
  EXPECT_EQ(a[1].asLong(), 0);
  EXPECT_EQ(a[2].asLong(), 10);
  a.del(1);
  EXPECT_EQ(a[1].asLong(), 10);
}

TEST(Array, CloneCopiesNestedListsDeeply) {
  ARRAY inner{1};
  ARRAY outer{USUAL(inner)};
  ARRAY copy = outer.clone();
  // The nested list is changed through the copy; the original inner list must still hold 1.
  copy[1].asArray()[1] = 99;
  EXPECT_EQ(inner[1].asLong(), 1);
  EXPECT_FALSE(copy.same(outer));
}

}  // namespace

namespace {

TEST(Date, HasAFixedTextFormAndIsAValue) {
  DATE d{2024, 3, 7};
  EXPECT_EQ(d.asString(), "07.03.2024");
  EXPECT_EQ(d.asDigits(), "20240307");
  // An empty DATE shows blanks in the dotted layout of the day, month and year.
  EXPECT_EQ(DATE{}.asString(), "  .  .    ");
  EXPECT_TRUE(DATE{}.isNull());
  USUAL u(d);
  EXPECT_TRUE(u.isDate());
  EXPECT_EQ(u.asDate(), d);
  EXPECT_EQ(u, USUAL(DATE{2024, 3, 7}));
  EXPECT_FALSE(u == USUAL(DATE{2024, 3, 8}));
  EXPECT_TRUE(USUAL(1).asDate().isNull());
  // Day 19789 after 1970-01-01 is 2024-03-07; at noon UTC every time zone is within a day of it.
  DATE fromTime = DATE::FROMTIME(int64_t(19789) * 86400 + 12 * 3600);
  EXPECT_EQ(fromTime.year, 2024);
  EXPECT_EQ(fromTime.month, 3);
  EXPECT_NEAR(fromTime.day, 7, 1);
}

}  // namespace
