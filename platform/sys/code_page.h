#pragma once
// Code pages and locale information, over iconv.
//
// The system ANSI code page is UTF-8 (65001) and the OEM code page 850; tests may set others.
// Conversions never fail on content: bytes that are not valid in the source code page become
// U+FFFD, characters the target code page lacks become "?" (or the given default character).
#include <cstdint>
#include <string>
#include <string_view>

namespace sys {

inline constexpr uint32_t CP_ACP = 0;
inline constexpr uint32_t CP_OEMCP = 1;
inline constexpr uint32_t CP_UTF8 = 65001;

uint32_t GetACP();
uint32_t GetOEMCP();
void SetACP(uint32_t cp);    // for tests: another system ANSI code page
void SetOEMCP(uint32_t cp);  // for tests: another OEM code page

// Whether conversions to and from the code page are available (0 and 1 are no code pages here).
bool IsValidCodePage(uint32_t cp);

// srcLen -1: up to and including the terminating NUL. dstLen 0: returns the size needed. Returns
// the number of UTF-16 units (or bytes) written, 0 when the code page is unknown or `dst` is too
// small.
// Appends the UTF-8 bytes of one character; a surrogate or a value above U+10FFFF becomes U+FFFD.
void AppendUtf8(std::string& out, char32_t c);

int MultiByteToWideChar(uint32_t cp, uint32_t flags, const char* src, int srcLen, char16_t* dst,
                        int dstLen);
int WideCharToMultiByte(uint32_t cp, uint32_t flags, const char16_t* src, int srcLen, char* dst,
                        int dstLen, const char* defaultChar = nullptr, bool* usedDefault = nullptr);

// Locale information for a language identifier (primary language in bits 0-9, sublanguage in bits
// 10-15; 0x0400 the user's and 0x0800 the system's default).
inline constexpr uint32_t LOCALE_IDEFAULTANSICODEPAGE = 0x1004;
inline constexpr uint32_t LOCALE_USER_DEFAULT = 0x0400;
inline constexpr uint32_t LOCALE_SYSTEM_DEFAULT = 0x0800;
// Copies the answer and a NUL into `buf`; returns the count including the NUL, 0 when the locale
// or the item is unknown or the buffer too small. For LOCALE_IDEFAULTANSICODEPAGE the answer is
// the language's legacy ANSI code page, "0" for languages that have none, and the system ANSI code
// page for the default locales.
int GetLocaleInfo(uint32_t lcid, uint32_t item, char* buf, int size);

// The primary language identifier of a two-letter language code (ISO 639-1, lower or upper
// case): 0x07 for "de", 0x09 for "en"; 0 for codes outside the table.
uint16_t PrimaryLangIdOfCode(std::string_view code);

// Text in the system ANSI code page as Unicode characters and back (helpers that work character
// by character).
std::u32string AnsiToChars(std::string_view text);
std::string CharsToAnsi(std::u32string_view chars);

// The Windows-1252 byte of a character (-1 when it has none), and the character of such a byte.
int Cp1252Byte(char32_t c);
char32_t Cp1252Char(unsigned char b);

}  // namespace sys
