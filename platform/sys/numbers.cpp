#include "platform/sys/numbers.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <string>

namespace sys {

double Val(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::size_t start = i, digits = 0;
  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  while (isDigit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (isDigit(i)) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t k = i + 1;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    if (isDigit(k)) {
      while (isDigit(k)) ++k;
      i = k;
    }
  }
  double v = 0.0;
  std::from_chars(text.data() + start, text.data() + i, v);
  return negative ? -v : v;
}

namespace {

// Exact fixed-point text; to_chars, unlike printf, ignores the locale's decimal separator.
std::string printFixed(double v, int decimals) {
  char buf[512];  // 309 integer digits, a sign, a point and at most 85 decimals
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  return std::string(buf, r.ptr);
}

// Adds one unit of the last digit to the magnitude of a fixed-point text.
void incrementMagnitude(std::string& s) {
  std::size_t i = s.size();
  while (i-- > 0) {
    char& c = s[i];
    if (c == '.') continue;
    if (c == '-') break;
    if (c < '9') {
      ++c;
      return;
    }
    c = '0';
  }
  s = (!s.empty() && s[0] == '-') ? "-1" + s.substr(1) : "1" + s;
}

// Fixed-point text rounded half away from zero. printFixed rounds exactly, but exact ties to even;
// a tie is seen as a 5 followed only by zeros in the exact expansion (25 further digits are
// enough: a double near a tie cannot differ from it in so few digits without being it).
std::string fixedAwayFromZero(double v, int decimals) {
  std::string exact = printFixed(v, decimals + 25);
  std::size_t point = exact.find('.');
  std::size_t cut = point + 1 + static_cast<std::size_t>(decimals);
  bool tie = exact[cut] == '5' && exact.find_first_not_of('0', cut + 1) == std::string::npos;
  if (!tie) return printFixed(v, decimals);
  std::string s = exact.substr(0, decimals == 0 ? point : cut);
  incrementMagnitude(s);
  return s;
}

}  // namespace

std::string Str(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 60) decimals = 60;
  std::string s;
  if (!std::isfinite(value)) {
    s.assign(static_cast<std::size_t>(width > 0 ? width : 1), '*');
    return s;
  }
  if (value == 0.0) value = 0.0;  // no sign for a negative zero
  s = fixedAwayFromZero(value, decimals);
  if (width <= 0) return s;
  if (s.size() > static_cast<std::size_t>(width)) return std::string(static_cast<std::size_t>(width), '*');
  return std::string(static_cast<std::size_t>(width) - s.size(), ' ') + s;
}

void SetFixedConventions() {
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
}

}  // namespace sys
