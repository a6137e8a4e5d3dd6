/*
 * Tests sys::Val and sys::Str, which convert between text and numbers, and checks that neither
 * follows the locale's decimal separator.
 */
#include "platform/sys/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>

#include "support/german_locale.h"

namespace {

// Val skips leading whitespace, reads a decimal number, and stops at the first character that
// cannot continue it. "1e" gives 1, "7,5" gives 7, "0x10" gives only the 0, and text with no
// number gives 0.
TEST(Val, ReadsTheNumberATextBeginsWith) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},      {"  -3.5xyz", -3.5}, {"+.25", 0.25}, {"1e3", 1000}, {"1e", 1},
      {"2.5E-1", 0.25}, {"abc", 0},         {"", 0},        {"-", 0},      {".", 0},
      {"0x10", 0},     {"inf", 0},          {"7,5", 7},     {"\t8", 8},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(sys::Val(c.text), c.value) << '"' << c.text << '"';
}

// Rounding acts on the stored binary value, so 1.005 and 9.995 round down. A result wider than
// width, and NaN, become width asterisks. -0.4 keeps its sign as "-0", while -0.0 prints "0.0".
// Negative decimals act as 0.
TEST(Str, RoundsHalvesAwayFromZeroAndFillsTheField) {
  struct Case {
    double value;
    int width;
    int decimals;
    std::string text;
  } cases[] = {
      {2.5, 3, 0, "  3"},        {-2.5, 0, 0, "-3"},         {0.125, 0, 2, "0.13"},
      {-0.125, 0, 2, "-0.13"},   {1.005, 0, 2, "1.00"},  // 1.005 is stored just below the half
      {9.995, 0, 2, "9.99"},     {99.5, 0, 0, "100"},        {-0.4, 0, 0, "-0"},
      {-0.0, 0, 1, "0.0"},       {123456.7, 5, 0, "*****"},  {3.14159, 5, 3, "3.142"},
      {1e16, 15, 0, "***************"}, {12, 5, -1, "   12"},  {NAN, 4, 1, "****"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(sys::Str(c.value, c.width, c.decimals), c.text) << c.value << " " << c.width << " " << c.decimals;
}

TEST(Str, IgnoresTheLocalesDecimalSeparator) {
  // Only LC_NUMERIC is switched to German here.
  tsmtest::GermanLocale german(LC_NUMERIC);
  if (!german.available()) GTEST_SKIP() << "no German locale and no locale sources";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%.2f", 3.25);
  ASSERT_STREQ(buf, "3,25");  // the C library does follow it
  EXPECT_EQ(sys::Str(3.25, 0, 2), "3.25");
  // Val also reads the dot under the German numeric locale.
  EXPECT_DOUBLE_EQ(sys::Val("3.25"), 3.25);
}

}  // namespace
