#include "platform/sys/text.h"

#include <QString>

#include "platform/sys/code_page.h"

namespace sys {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t CutPoint(std::string_view s, std::size_t maxBytes) {
  if (maxBytes >= s.size()) return s.size();
  if (GetACP() != CP_UTF8) return maxBytes;
  std::size_t k = maxBytes;
  for (int back = 0; k > 0 && back < 3 && isContinuation(s[k]); ++back) --k;
  if (isContinuation(s[k])) return maxBytes;  // not UTF-8 here
  return k;
}

std::string_view TrimBlanks(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string_view::npos) return {};
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

std::string FoldCase(std::string_view s) {
  std::string out(s);
  bool ascii = true;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    else if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  }
  if (ascii) return out;
  QByteArray folded =
      QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toCaseFolded().toUtf8();
  return std::string(folded.constData(), static_cast<std::size_t>(folded.size()));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() == b.size()) {
    bool ascii = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
      unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
      if (x >= 0x80 || y >= 0x80) {
        ascii = false;
        break;
      }
      if (x != y && (x | 0x20) != (y | 0x20)) return false;
      if (x != y && !((x | 0x20) >= 'a' && (x | 0x20) <= 'z')) return false;
    }
    if (ascii) return true;
  }
  return FoldCase(a) == FoldCase(b);
}

}  // namespace sys
