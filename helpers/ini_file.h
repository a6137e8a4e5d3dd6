#pragma once
// INI values: the program's only road to its settings and language files. Each call opens the
// file anew; nothing is kept between calls.
#include <cstdint>
#include <string>

// The value of `key` in `section` of the INI file `file`, without leading and trailing blanks;
// "" when the file, the section or the key does not exist. At most nSize - 1 bytes of the value are
// returned (cut silently, never inside a character).
std::string GETINISTRING(const std::string& section, const std::string& key,
                         const std::string& file, uint32_t nSize = 256);

// Writes `value` under `key` in `section`, creating the file, the section and the key as needed.
// A section added to a file that already has sections stands after one empty line, unless its
// name is part of an existing section's name (letter case counting), as "Export" of "ExportAll":
// it then follows the file's last line directly; the first section of a new file has none.
// TRUE when the value was written.
bool WRITEINISTRING(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file);
