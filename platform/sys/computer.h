#pragma once
// The user, the computer, its locale and its memory.
#include <cstdint>
#include <string>
#include <vector>

namespace sys {

// The name of the user the program runs as / the computer's host name, copied with a NUL into
// `buf`. *size: in, the buffer size; out, the length without the NUL. False (and nothing copied)
// when there is none or it does not fit with its NUL.
bool GetUserName(char* buf, uint32_t* size);
bool GetComputerName(char* buf, uint32_t* size);

// The system's default locale ("de_DE"), as the system-wide locale settings name it (not the
// user's environment); "" when none is set. `files` are the settings files, tried in order.
std::string GetSystemDefaultLocale(const std::vector<std::string>& files = {"/etc/default/locale",
                                                                           "/etc/locale.conf"});
// The English name of the country of a locale name ("de_DE" gives "Germany"); "" when the name
// holds no known country.
std::string GetLocaleEnglishCountry(const std::string& locale);

// Language identifiers (primary language in bits 0-9; the sublanguage is always the default one,
// 1). The user's comes from the locale the user's environment chooses for messages (LC_ALL, then
// LC_MESSAGES, then LANG), the system's from the system-wide locale settings; 0 when the locale
// names no language of the table ("C", "POSIX", unset).
uint16_t GetUserDefaultLangID();
uint16_t GetSystemDefaultLangID();
// The identifier of a locale name such as "de_DE.UTF-8"; 0 when it names no known language.
uint16_t LangIdOfLocale(const std::string& locale);

struct MEMORYSTATUSEX {
  uint32_t dwLength = 64;
  uint32_t dwMemoryLoad = 0;      // percent of physical memory in use
  uint64_t ullTotalPhys = 0;      // bytes
  uint64_t ullAvailPhys = 0;      // bytes
  uint64_t ullTotalPageFile = 0;  // physical memory plus swap
  uint64_t ullAvailPageFile = 0;
  uint64_t ullTotalVirtual = 0;
  uint64_t ullAvailVirtual = 0;
  uint64_t ullAvailExtendedVirtual = 0;
};
// Fills the record from /proc/meminfo; false when that cannot be read or dwLength is not 64.
bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status);
// The run-time library's own memory figure: 0 total and 1 available physical memory in bytes
// (from sysconf), 0 for any other selector.
double RuntimeMemory(uint32_t selector);

}  // namespace sys
