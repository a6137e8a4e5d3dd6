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
  // The profile engine itself places a new section after an empty line, matching section names
  // without regard to case and without any limit on the length of the section list, so a section
  // that exists is always written to in place and never added a second time.
  return sys::WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), file);
}
