// Numbers and names as the engine writes them: fixed rules, never the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace terrix {

// The shortest fixed-notation text that reads back to the same double ("47.5", "6378137",
// "15.666666666666666"); -0 is written as 0. Fixed notation because the header texts are read by
// simple number parsers that stop at an exponent.
std::string formatNumber(double value);

// For header records of the ASCII form: always with a decimal point ("169200.0"), and -0 stays
// "-0.0" so that the value reads back bit for bit.
std::string formatDecimal(double value);

std::string formatInteger(int64_t value);

// A text field of a file shown in a UTF-8 protocol: valid UTF-8 stays, other bytes are read as
// Windows-1252 (the code page the format grew up with), control characters become blanks.
std::string displayText(std::string_view raw);

}  // namespace terrix
