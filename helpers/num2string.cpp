#include "helpers/num2string.h"

#include <algorithm>

#include "platform/sys/numbers.h"

namespace {

std::string withoutLeadingBlanks(std::string s) {
  s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
  return s;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string NORMNUM(const USUAL& uValue, const USUAL& uFieldLen, const USUAL& uTrim,
                    const USUAL& uComma) {
  // Formatting follows fixed rules with "." as the decimal separator whatever the locale, so no
  // run-time setting has to be switched and restored around it.
  int64_t fieldLen = uFieldLen.isNumeric() ? uFieldLen.asLong() : 15;
  fieldLen = std::clamp<int64_t>(fieldLen, 0, 1000);
  const int field = static_cast<int>(fieldLen);
  const bool trim = uTrim.isLogic() && uTrim.asLogic();
  const bool comma = uComma.isLogic() && uComma.asLogic();

  double value = 0.0;
  if (uValue.isNumeric()) {
    value = uValue.asFloat();
  } else if (uValue.isString()) {
    std::string text = uValue.asString();
    std::string::size_type c = text.find(',');
    if (c != std::string::npos) text[c] = '.';
    value = sys::Val(text);
  }

  // The length of the integer part (sign included), at most 15.
  std::string whole = withoutLeadingBlanks(sys::Str(value, 15, 0));
  int integerLen = static_cast<int>(std::min<std::size_t>(whole.find('.') == std::string::npos
                                                              ? whole.size()
                                                              : whole.find('.'),
                                                          15));
  // As many decimals as the 15 characters leave, never fewer than none.
  int decimals = std::clamp(14 - integerLen, 0, 12);
  std::string text = withoutLeadingBlanks(sys::Str(value, 15, decimals));

  if (trim && text.find('.') != std::string::npos && endsWith(text, "0"))
    text.erase(text.find_last_not_of('0') + 1);
  if (endsWith(text, ".")) text += "0";
  if (text.find('.') == std::string::npos) text += ".0";

  if (text.size() > static_cast<std::size_t>(field)) {
    if (endsWith(text, ".0")) {
      text.resize(text.size() - 2);
      if (text.size() > static_cast<std::size_t>(field)) text.assign(static_cast<std::size_t>(field), '*');
    } else {
      int point = static_cast<int>(text.find('.')) + 1;  // 1-based
      if (point - 1 > field) {
        text.assign(static_cast<std::size_t>(field), '*');
      } else {
        // No decimals left when the integer part fills the field exactly: never ask for fewer
        // than none.
        text = sys::Str(value, field, std::max(0, field - point));
      }
    }
  }
  if (comma) {
    std::string::size_type p = text.find('.');
    if (p != std::string::npos) text[p] = ',';
  }
  return text;
}
