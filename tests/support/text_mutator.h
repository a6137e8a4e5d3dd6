#pragma once
// Mutations of line-based text files for the brief fuzzing runs inside the test suite: flipped
// bits, bytes that carry the structure of INI files (brackets, equals signs, comment marks, blanks,
// CR and LF, NUL, a byte-order mark, UTF-8 lead bytes) put in or over the text, stretches cut,
// doubled or deleted. A few steps per call, so that mutants kept as seeds pile up.
#include <cstddef>
#include <random>
#include <string>

namespace tsmtest {

inline std::string mutateText(std::string s, std::mt19937& rng) {
  auto pick = [&](std::size_t n) { return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0; };
  static const std::string structure[] = {"[", "]", "=", ";", " ", "\t", "\r", "\n", "\r\n", "\r\r\n",
                                          std::string(1, '\0'), "\xEF\xBB\xBF", "\xC3", "\xE2\x82",
                                          "<LF>", "<#>", "_C", "_D", "STRING_001", "[LANGUAGE]",
                                          "LANG_CODEPAGE_FILE=", "1252", "65001", "-1", "99999999999"};
  int steps = 1 + static_cast<int>(pick(4));
  for (int i = 0; i < steps; ++i) {
    switch (pick(6)) {
      case 0:
        if (!s.empty()) s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1:
        s.insert(pick(s.size() + 1), structure[pick(std::size(structure))]);
        break;
      case 2:
        if (!s.empty()) s.replace(pick(s.size()), 1, structure[pick(std::size(structure))]);
        break;
      case 3:
        s.resize(pick(s.size() + 1));
        break;
      case 4: {
        std::size_t at = pick(s.size() + 1), n = std::min<std::size_t>(pick(256), s.size() - at);
        s.insert(pick(s.size() + 1), s.substr(at, n));
        break;
      }
      case 5: {
        std::size_t at = pick(s.size() + 1);
        s.erase(at, std::min<std::size_t>(1 + pick(32), s.size() - at));
        break;
      }
    }
  }
  return s;
}

}  // namespace tsmtest
