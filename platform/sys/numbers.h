#pragma once
// Numbers and text of the run-time library, with fixed rules whatever the user's locale: the
// decimal separator is always ".".
#include <string>
#include <string_view>

namespace sys {

// The number a text begins with: leading blanks, an optional sign, digits, an optional "." with
// digits and an optional exponent; 0 when the text does not begin with a number.
double Val(std::string_view text);

// `value` with `decimals` decimals (rounded to nearest, halves away from zero), right-aligned in a
// field of `width` characters; `width` stars when it does not fit (also for values that are not
// finite). A width of 0 or less means no field: the text as long as it is. A negative value that
// rounds to zero keeps its sign ("-0.0").
std::string Str(double value, int width, int decimals);

// Makes the process's own C conversions follow the same fixed rules: the numeric and time
// categories of the C library go back to "C" (the character type stays, so UTF-8 stays UTF-8). The GUI
// library adopts the user's locale when it starts (a German locale would make every printf and
// strtod of the process use a decimal comma), so the program calls this once right after it.
// Dates are always day.month.year with a four-digit year and times 24-hour (DATE, Directory).
void SetFixedConventions();

}  // namespace sys
