/*
 * Answers the header's questions through the platform layer. The user and computer names share one
 * fixed-buffer helper, and the country comes from the system default locale. Memory figures come
 * from the extended memory status, with the run-time library as a fallback. The help setting is
 * written under two registry keys of the local machine.
 */
#include "helpers/computer_info.h"

#include "platform/sys/computer.h"
#include "platform/sys/registry.h"

namespace {

constexpr uint32_t kNameBuffer = 100;

template <class Query>
std::string askName(Query query) {
  char buf[kNameBuffer];
  uint32_t size = kNameBuffer;
  // A failed query or an empty name gives ""; otherwise the result is the text up to its first
  // zero byte.
  if (!query(buf, &size) || size == 0) return {};
  return std::string(buf);
}

}  // namespace

std::string GETNETUSERNAME() { return askName(sys::GetUserName); }

std::string GETCOMPUTERNAMEE() { return askName(sys::GetComputerName); }

std::string GETCOUNTRYNAME() { return sys::GetLocaleEnglishCountry(sys::GetSystemDefaultLocale()); }

double MEMORYEX(uint32_t dwSelector) {
  double result = 0.0;
  if (dwSelector == 0 || dwSelector == 1 || dwSelector == 100) {
    sys::MEMORYSTATUSEX status;
    status.dwLength = 64;
    if (sys::GlobalMemoryStatusEx(&status)) {
      if (dwSelector == 0) result = static_cast<double>(status.ullTotalPhys);
      else if (dwSelector == 1) result = static_cast<double>(status.ullAvailPhys);
      else result = status.dwMemoryLoad;
    }
  }
  // Also reached when the platform call fails or reports a genuine 0, for example a memory load of
  // 0 percent.
  if (result == 0.0) result = sys::RuntimeMemory(dwSelector);
  return result;
}

int SETREGCHMHELP() {
  const char* keys[] = {"Software\\Microsoft\\HTMLHelp\\1.x\\HHRestrictions",
                        "Software\\Microsoft\\HTMLHelp\\1.x\\ItssRestrictions"};
  for (const char* path : keys) {
    sys::HKEY key = 0;
    uint32_t disposition = 0;
    if (sys::RegCreateKeyEx(sys::HKEY_LOCAL_MACHINE, path, sys::KEY_QUERY_VALUE | sys::KEY_SET_VALUE,
                            &key, &disposition) != sys::ERROR_SUCCESS)
      continue;
    // A newly created key, or an existing one whose value is missing, not a 4-byte DWORD, or 0,
    // gets MaxAllowedZone 1.
    bool write = true;
    if (disposition == sys::REG_OPENED_EXISTING_KEY) {
      uint32_t type = 0, value = 0, size = sizeof value;
      if (sys::RegQueryValueEx(key, "MaxAllowedZone", &type, reinterpret_cast<uint8_t*>(&value),
                               &size) == sys::ERROR_SUCCESS &&
          type == sys::REG_DWORD && size == 4 && value >= 1)
        write = false;  // a zone already as wide or wider stays
    }
    if (write) {
      uint32_t one = 1;
      sys::RegSetValueEx(key, "MaxAllowedZone", sys::REG_DWORD, reinterpret_cast<const uint8_t*>(&one),
                         sizeof one);
    }
    sys::RegCloseKey(key);
  }
  return 0;
}
