#pragma once
// Small text rules shared by the platform services: internal text is UTF-8, blanks are spaces and
// tabs, names compare without regard to letter case.
#include <string>
#include <string_view>

namespace sys {

// The longest prefix of `s` of at most `maxBytes` bytes that does not end inside a UTF-8 character.
// Text that is not UTF-8 (or a system ANSI code page other than UTF-8) is cut at `maxBytes`.
std::size_t CutPoint(std::string_view s, std::size_t maxBytes);

// `s` without leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view s);

// A case-folded form of `s` for comparing names without regard to letter case: ASCII letters are
// folded directly, other UTF-8 text by its Unicode case folding (so "Ä" and "ä" are equal); bytes
// that are not UTF-8 (a name in another code page) are compared as they are.
std::string FoldCase(std::string_view s);
bool EqualNoCase(std::string_view a, std::string_view b);

}  // namespace sys
