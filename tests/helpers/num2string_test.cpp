#include "helpers/num2string.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/german_locale.h"

namespace {

struct Case {
  USUAL value;
  USUAL field;
  USUAL trim;
  USUAL comma;
  std::string text;
};

TEST(NormNum, NormalisesToTheFieldLength) {
  const Case cases[] = {
      // Defaults with trimming: as many decimals as needed.
      {3.14159, NIL, true, NIL, "3.14159"},
      {"12,5", NIL, true, NIL, "12.5"},
      {"  7.25 m", NIL, true, NIL, "7.25"},
      {100, NIL, true, NIL, "100.0"},
      {-0.5, NIL, true, NIL, "-0.5"},
      {-0.4, NIL, true, NIL, "-0.4"},  // the sign counts toward the 15 characters
      {0, NIL, true, NIL, "0.0"},
      {-0.0, NIL, true, NIL, "0.0"},  // no sign for a zero
      {-0.0, NIL, NIL, NIL, "0.000000000000"},
      {123456789012345.0, NIL, true, NIL, "123456789012345"},
      {"abc", NIL, true, NIL, "0.0"},
      {true, NIL, true, NIL, "0.0"},
      // Without trimming the 15 characters are filled with decimals.
      {100, NIL, NIL, NIL, "100.00000000000"},
      {3.14159, NIL, false, NIL, "3.141590000000"},  // at most 12 decimals
      {-12.5, NIL, NIL, NIL, "-12.50000000000"},
      // Short fields: decimals cut with rounding, right-aligned, or stars.
      {3.14159, 5, NIL, NIL, "3.142"},
      {0.125, 4, NIL, NIL, "0.13"},
      {123.456, 4, NIL, NIL, " 123"},
      {12345.6, 5, NIL, NIL, "12346"},  // the integer part fills the field: no decimals
      {99999.6, 5, NIL, NIL, "*****"},  // rounding makes it too long
      {123456.7, 5, NIL, NIL, "*****"},
      {5, 3, true, NIL, "5.0"},
      {42, 2, true, NIL, "42"},          // ".0" dropped to fit
      {1e16, NIL, NIL, NIL, "***************"},
      {-1e15, NIL, true, NIL, "***************"},
      // Separator and defaults of the wrong type.
      {12.5, NIL, true, true, "12,5"},
      {"3,5", "x", 1, "yes", "3.500000000000"},
  };
  for (const Case& c : cases) {
    std::string label = c.value.isString() ? c.value.asString() : std::to_string(c.value.asFloat());
    EXPECT_EQ(NORMNUM(c.value, c.field, c.trim, c.comma), c.text) << label;
  }
}

TEST(NormNum, LeavesTheLocaleAsItFoundIt) {
  // Under a German locale too, whose decimal comma the C library's own formatting would take.
  tsmtest::GermanLocale german(LC_NUMERIC);
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = before ? before : "";
  EXPECT_EQ(NORMNUM("1,25", NIL, true), "1.25");
  EXPECT_EQ(NORMNUM(2.5, 5), "2.500");
  const char* after = std::setlocale(LC_NUMERIC, nullptr);
  EXPECT_EQ(saved, after ? after : "");
}

}  // namespace
