#pragma once
// Fast string functions. Text is in the system ANSI code page (UTF-8) and is worked on character by
// character: widths, lengths and buffer limits count characters, and the character classes of
// FASTANSISELECT take each character's Windows-1252 value (characters without one belong to no
// class).
#include <cstdint>
#include <string>

#include "platform/sys/usual.h"

// Character classes of FASTANSISELECT (low word).
inline constexpr uint32_t FAS_NUL = 0x0001;
inline constexpr uint32_t FAS_CONTROL = 0x0002;
inline constexpr uint32_t FAS_BLANK = 0x0004;
inline constexpr uint32_t FAS_PUNCT = 0x0008;
inline constexpr uint32_t FAS_DIGIT = 0x0010;
inline constexpr uint32_t FAS_UPPER = 0x0020;
inline constexpr uint32_t FAS_LOWER = 0x0040;
inline constexpr uint32_t FAS_HIGH80 = 0x0080;
inline constexpr uint32_t FAS_HIGHA0 = 0x0100;
inline constexpr uint32_t FAS_UPPERACCENT = 0x0200;
inline constexpr uint32_t FAS_LOWERACCENT = 0x0400;
inline constexpr uint32_t FAS_SPECIAL = 0x0800;
inline constexpr uint32_t FAS_UNDERSCORE = 0x1000;
// Options (high word).
inline constexpr uint32_t FAS_FROMOEM = 0x0001 << 16;
inline constexpr uint32_t FAS_FROMUTF8 = 0x0002 << 16;
inline constexpr uint32_t FAS_TOUPPER = 0x0004 << 16;
inline constexpr uint32_t FAS_TOLOWER = 0x0008 << 16;
inline constexpr uint32_t FAS_TRANSLIT = 0x0010 << 16;
inline constexpr uint32_t FAS_BLANKFORDROPPED = 0x0020 << 16;
inline constexpr uint32_t FAS_QUESTIONFORDROPPED = 0x0040 << 16;

// The characters of the selected classes, optionally converted first, case-changed, transliterated
// and with a stand-in for every dropped character.
std::string FASTANSISELECT(const std::string& cText, uint32_t dwFlags);

// Replaces each character found in cSearch by the character at the same position in cReplace
// (pairs as far as the shorter of the two goes); one pass, so replacements are not replaced again.
std::string FASTCHARREPLACE(const std::string& cText, const std::string& cSearch,
                            const std::string& cReplace);

// The tokens of the text separated by runs of the white-space characters, at most wMax of them;
// as numbers (first comma read as a point) when lNumbers is TRUE. A token longer than 2,048
// characters ends the tokenising: it and everything after it are left out.
ARRAY FASTTOKENWHITEARRAY(const std::string& cText, const std::string& cWhite, uint16_t wMax,
                          bool lNumbers);

// Token number wToken (1-based) of the text, counted as FASTTOKENWHITEARRAY counts them; "" when
// there is none, for 0, and for a token longer than 2,048 characters.
std::string FASTTOKENWHITECOUNT3(const std::string& cText, const std::string& cDelimiters,
                                 uint16_t wToken);

// The text word-wrapped to lines of at most wWidth characters (a trailing blank included), joined
// by CR LF; continuation lines begin with cIndent. A word longer than a line stands alone.
std::string FASTMAKELINES(const std::string& cText, uint16_t wWidth, const std::string& cIndent);
