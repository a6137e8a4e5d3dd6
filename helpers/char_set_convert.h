#pragma once
// Code-page conversion of 8-bit text and the language identifiers and default ANSI code pages of
// two-letter language codes.
//
// A code-page designator is a number (0 the system ANSI code page, 1 the OEM code page, 2 UTF-8,
// otherwise a code page; an unknown one counts as 0) or a two-letter language code whose default
// ANSI code page is meant. Any other value is no designator: the converters then return FALSE and
// leave their outputs as they were.
#include <cstdint>
#include <string>

#include "platform/sys/usual.h"

// The platform language identifier of a language code, 0x0400 (the user's default) for codes
// outside the table. Remembers its last argument and result.
uint16_t LANG2LANGID(const std::string& cLang);

// The default ANSI code page of a language code; the system ANSI code page for languages that
// have none. Remembers its last argument and result.
uint32_t LANG2CODEPAGE(const std::string& cLang);

// 8-bit text to UTF-16 (little-endian code units in a byte string, no terminator).
bool CONVMULTIBYTE2UNICODE(const std::string& cText, const USUAL& uCodePage, std::string& cOut,
                           uint32_t& nOutLen);

// UTF-16 text of `nByteLen` bytes to 8-bit text. nByteLen 0: the text runs up to and including its
// first zero unit (or to its end when it has none).
bool CONVUNICODE2MULTIBYTE(const std::string& cUnicode, uint32_t nByteLen, const USUAL& uCodePage,
                           std::string& cOut, uint32_t& nOutLen);

// 8-bit text from one code page into another, through UTF-16. Equal designators copy the text. A
// failed conversion leaves the output at the input text and returns FALSE.
bool CONVMULTIBYTE2MULTIBYTE(const std::string& cText, const USUAL& uSource, std::string& cOut,
                             uint32_t& nOutLen, const USUAL& uTarget);
