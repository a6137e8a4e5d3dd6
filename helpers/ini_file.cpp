#include "helpers/ini_file.h"

#include <new>
#include <vector>

#include "platform/sys/profile.h"
#include "platform/sys/text.h"

std::string GETINISTRING(const std::string& section, const std::string& key,
                         const std::string& file, uint32_t nSize) {
  if (nSize == 0) return {};
  std::vector<char> buffer;
  try {
    buffer.resize(nSize);
  } catch (const std::bad_alloc&) {
    return {};
  }
  uint32_t n = sys::GetPrivateProfileString(section.c_str(), key.c_str(), "", buffer.data(), nSize,
                                            file);
  return std::string(sys::TrimBlanks(std::string_view(buffer.data(), n)));
}

bool WRITEINISTRING(const std::string& section, const std::string& key, const std::string& value,
                    const std::string& file) {
  // A new section stands after an empty line when its name occurs nowhere in the file's section
  // list (every name followed by a NUL; letter case counts): a name that is part of another's, as
  // "Export" beside "ExportAll", counts as present and follows the last line directly. The list is
  // read whole, however long; the engine matches existing sections without regard to case, so a
  // section that exists is always written to in place and never added a second time.
  std::string list;
  for (uint32_t size = 2048;; size *= 2) {
    std::vector<char> buffer;
    try {
      buffer.resize(size);
    } catch (const std::bad_alloc&) {
      return false;
    }
    const uint32_t n = sys::GetPrivateProfileString(nullptr, nullptr, nullptr, buffer.data(), size, file);
    if (n + 2 < size || size > (1u << 30)) {
      list.assign(buffer.data(), n);
      break;
    }
  }
  const bool isNew = !list.empty() && list.find(section) == std::string::npos;
  return sys::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file, isNew);
}
