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

namespace {

// The length of the well-formed UTF-8 character at the start of s (no overlong forms, no
// surrogates, nothing above U+10FFFF); 0 when the bytes there are not one.
std::size_t characterLength(std::string_view s) {
  const auto at = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = at(0);
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) n = 2;
  else if (b >= 0xE0 && b <= 0xEF) n = 3, low = b == 0xE0 ? 0xA0 : 0x80, high = b == 0xED ? 0x9F : 0xBF;
  else if (b >= 0xF0 && b <= 0xF4) n = 4, low = b == 0xF0 ? 0x90 : 0x80, high = b == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (s.size() < n || at(1) < low || at(1) > high) return 0;
  for (std::size_t i = 2; i < n; ++i)
    if ((at(i) & 0xC0) != 0x80) return 0;
  return n;
}

std::string foldUtf8(std::string_view s) {
  QByteArray folded =
      QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).toCaseFolded().toUtf8();
  return std::string(folded.constData(), static_cast<std::size_t>(folded.size()));
}

}  // namespace

std::string FoldCase(std::string_view s) {
  std::string out(s);
  bool ascii = true;
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    else if (static_cast<unsigned char>(c) >= 0x80) ascii = false;
  }
  if (ascii) return out;
  // Runs of well-formed UTF-8 are folded by their characters; a byte that is no part of one (text
  // in another code page) stays as it is, so that two such names are never taken for each other.
  // A byte kept so is still no part of a character in the result, whose characters all come from
  // folding: names fold alike exactly when they are equal without regard to case.
  out.clear();
  std::size_t run = 0, i = 0;
  while (i < s.size()) {
    const std::size_t n = characterLength(s.substr(i));
    if (n > 0) {
      i += n;
      continue;
    }
    out += foldUtf8(s.substr(run, i - run));
    out += s[i];
    run = ++i;
  }
  out += foldUtf8(s.substr(run));
  return out;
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
