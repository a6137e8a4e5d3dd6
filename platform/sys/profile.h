#pragma once
// Private-profile (INI) files: lines of "[section]" headers and "key=value" entries.
//
// - Section and key names match without regard to letter case; the first match in file order
//   wins (a key is looked up through every section of the name, in order, so a section that
//   occurs twice loses nothing).
// - Names and values are read with leading and trailing blanks removed, and the names a caller
//   gives are looked up and written so too; lines starting with ";" are comments. A UTF-8 byte-order mark at the start of the file is skipped.
// - Lines may end with CR LF or LF; lines that are added take the file's own line end (CR LF for a
//   new file).
// - Every call reads the file anew and keeps nothing between calls.
#include <cstdint>
#include <string>

namespace sys {

// section, key given: copies the value (or `def` when the file, section or key is missing) into
// `buf`, at most size - 1 bytes without splitting a UTF-8 character, and a NUL; returns the count
// copied.
// section given, key null: the section's key names, each followed by a NUL, and a final NUL.
// section null: every section name in file order, each followed by a NUL, and a final NUL.
// A list that does not fit is cut and ends with two NULs; the result is then size - 2.
uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const std::string& file);

// section, key and value given: replaces the key's value, or adds the key at the end of its
// section, or appends the section with the key at the end of the file, creating the file when
// needed. A section appended to a file that already has sections stands after one empty line
// (the file's empty lines at its end become that one); with afterEmptyLine false it follows the
// file's last line directly.
// value null: deletes the key. key null: deletes the section with its keys.
// Returns false when the file cannot be written (its folder is missing, it is read-only) and for
// names or values that would break the file's structure (line breaks, "]" in a section name,
// "=" in a key); nothing is written then.
bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file, bool afterEmptyLine = true);

}  // namespace sys
