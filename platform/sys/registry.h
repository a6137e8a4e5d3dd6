#pragma once
// A small registry of keys and typed values, kept in the file "registry.ini" in the program's
// folder of the user's configuration folder ($XDG_CONFIG_HOME, or ~/.config, then "tesselmar").
// Each key is a section named by its full path ("HKEY_LOCAL_MACHINE\Software\..."), each value a
// line "name=dword:0000002a" or "name=sz:text"; "@" holds a key's default value.
#include <cstdint>
#include <string>

namespace sys {

using HKEY = uintptr_t;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002;

inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr uint32_t REG_CREATED_NEW_KEY = 1;
inline constexpr uint32_t REG_OPENED_EXISTING_KEY = 2;

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_MORE_DATA = 234;

// The registry file in use.
std::string RegistryFile();

// Opens the key below `root`, creating it (and the file) when needed; ERROR_ACCESS_DENIED when
// the registry file cannot be written.
long RegCreateKeyEx(HKEY root, const std::string& subKey, uint32_t access, HKEY* result,
                    uint32_t* disposition);
// Opens an existing key below `root` without writing anything; ERROR_FILE_NOT_FOUND when the key
// does not exist.
long RegOpenKeyEx(HKEY root, const std::string& subKey, uint32_t access, HKEY* result);
// Reads a value: its type, and its data into `data` of *size bytes (*size gets the length);
// data null asks for the length only.
long RegQueryValueEx(HKEY key, const std::string& name, uint32_t* type, uint8_t* data,
                     uint32_t* size);
long RegSetValueEx(HKEY key, const std::string& name, uint32_t type, const uint8_t* data,
                   uint32_t size);
long RegCloseKey(HKEY key);

}  // namespace sys
