/*
 * Turns numbers into text by fixed rules with std::to_chars, and turns a raw text field of a file
 * into UTF-8 for display. displayText checks the whole field once with isValidUtf8, and only when
 * that fails does it map each high byte through kCp1252High or appendUtf8.
 */
#include "terrix/number_text.h"

#include <charconv>
#include <cmath>

namespace terrix {
namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned codes, shown as '?'.
constexpr char32_t kCp1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Writes at most three bytes, which is enough for every value passed here: a byte up to 0xFF or a
// table entry below 0x10000. For example, 0xE9 becomes 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool isValidUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t extra;
    // Stray continuation bytes (0x80..0xBF), 0xC0, 0xC1 and leads above 0xF4 fail at once.
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c < 0xE0) extra = 1;
    else if (c >= 0xE0 && c < 0xF0) extra = 2;
    else if (c >= 0xF0 && c < 0xF5) extra = 3;
    else return false;
    // Written as a subtraction so that it cannot overflow; i < size keeps the left side at zero or
    // above.
    if (s.size() - i - 1 < extra) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string formatNumber(double value) {
  if (value == 0) value = 0;  // turns -0 into +0
  char buf[400];
  // Without a precision, to_chars gives the shortest text that reads back exactly; 400 bytes holds
  // even the 309 integer digits of the largest double.
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return std::string(buf, result.ptr);
}

std::string formatDecimal(double value) {
  // A file value keeps its sign even at zero, so that it reads back bit for bit.
  char buf[400];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, result.ptr);
  // "169200" becomes "169200.0"; the texts of infinity and NaN are left as they are.
  if (std::isfinite(value) && text.find('.') == std::string::npos) text += ".0";
  return text;
}

std::string formatInteger(int64_t value) {
  char buf[24];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, result.ptr);
}

std::string displayText(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  bool utf8 = isValidUtf8(raw);
  for (char ch : raw) {
    auto c = static_cast<unsigned char>(ch);
    // Tab and newline become blanks too, even in a field that is valid UTF-8.
    if (c < 0x20 || c == 0x7F) {
      out += ' ';
    } else if (c < 0x80 || utf8) {
      out += ch;
    } else if (c < 0xA0) {
      char32_t mapped = kCp1252High[c - 0x80];
      appendUtf8(out, mapped ? mapped : U'?');
    } else {
      // Bytes 0xA0..0xFF have the same value as their Unicode code point.
      appendUtf8(out, c);
    }
  }
  return out;
}

}  // namespace terrix
