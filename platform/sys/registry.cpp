/*
 * Keeps registry keys as sections of one profile file and values as tagged strings in it, and
 * hands out numeric handles for open keys. A handle maps under handlesLock to its key's full path.
 * rootName turns either predefined root or an open handle into the parent path, so keys can be
 * created below keys already open. Every value call looks up the path, releases the lock, then
 * reads or writes the profile file, which is read anew on each call. A handle stays valid until
 * RegCloseKey removes it.
 */
#include "platform/sys/registry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "platform/sys/profile.h"

namespace sys {

namespace {

std::mutex handlesLock;
std::map<HKEY, std::string> openKeys;  // handle -> full key path
// Handles count up from here and are never handed out twice.
HKEY nextKeyHandle = 0x1000;

// Empty for an unknown or closed handle, which the callers report as ERROR_INVALID_HANDLE.
std::string rootName(HKEY root) {
  if (root == HKEY_LOCAL_MACHINE) return "HKEY_LOCAL_MACHINE";
  if (root == HKEY_CURRENT_USER) return "HKEY_CURRENT_USER";
  std::lock_guard<std::mutex> lock(handlesLock);
  auto it = openKeys.find(root);
  return it == openKeys.end() ? std::string() : it->second;
}

std::string readRaw(const std::string& section, const std::string& name) {
  std::vector<char> buf(65536);
  // The default starts with neither "dword:" nor "sz:", so a missing value ends as
  // ERROR_FILE_NOT_FOUND in RegQueryValueEx rather than as an empty string.
  uint32_t n = GetPrivateProfileString(section.c_str(), name.c_str(), "\x01", buf.data(),
                                       static_cast<uint32_t>(buf.size()), RegistryFile());
  return std::string(buf.data(), n);
}

bool sectionExists(const std::string& section) {
  std::vector<char> buf(65536);
  uint32_t n = GetPrivateProfileString(section.c_str(), nullptr, nullptr, buf.data(),
                                       static_cast<uint32_t>(buf.size()), RegistryFile());
  // This lists the section's key names, so a section without any key lists nothing and counts as
  // missing.
  return n > 0;
}

}  // namespace

std::string RegistryFile() {
  std::string base;
  // XDG_CONFIG_HOME counts only when it is an absolute path.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = std::string(home) + "/.config";
  else base = "/tmp";
  return base + "/tesselmar/registry.ini";
}

long RegCreateKeyEx(HKEY root, const std::string& subKey, uint32_t, HKEY* result,
                    uint32_t* disposition) {
  std::string parent = rootName(root);
  if (parent.empty() || !result) return ERROR_INVALID_HANDLE;
  std::string path = subKey.empty() ? parent : parent + "\\" + subKey;
  bool existed = sectionExists(path);
  if (!existed) {
    std::error_code ec;
    // The folder is made first because writing the profile does not create it; a failure here
    // shows up as the write failing.
    std::filesystem::create_directories(std::filesystem::path(RegistryFile()).parent_path(), ec);
    // A key holds at least its (empty) default value, so that it exists as a section.
    if (!WritePrivateProfileString(path.c_str(), "@", "sz:", RegistryFile()))
      return ERROR_ACCESS_DENIED;
  }
  std::lock_guard<std::mutex> lock(handlesLock);
  *result = nextKeyHandle++;
  openKeys[*result] = path;
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  return ERROR_SUCCESS;
}

long RegOpenKeyEx(HKEY root, const std::string& subKey, uint32_t, HKEY* result) {
  std::string parent = rootName(root);
  if (parent.empty() || !result) return ERROR_INVALID_HANDLE;
  std::string path = subKey.empty() ? parent : parent + "\\" + subKey;
  if (!sectionExists(path)) return ERROR_FILE_NOT_FOUND;
  std::lock_guard<std::mutex> lock(handlesLock);
  *result = nextKeyHandle++;
  openKeys[*result] = path;
  return ERROR_SUCCESS;
}

long RegQueryValueEx(HKEY key, const std::string& name, uint32_t* type, uint8_t* data,
                     uint32_t* size) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(handlesLock);
    auto it = openKeys.find(key);
    if (it == openKeys.end()) return ERROR_INVALID_HANDLE;
    path = it->second;
  }
  std::string raw = readRaw(path, name.empty() ? "@" : name);
  std::vector<uint8_t> bytes;
  uint32_t t;
  // The 14 bytes are "dword:" and eight hex digits; "dword:0000002a" gives 42, copied in the
  // host's byte order.
  if (raw.rfind("dword:", 0) == 0 && raw.size() == 14) {
    t = REG_DWORD;
    uint32_t v = static_cast<uint32_t>(std::strtoul(raw.c_str() + 6, nullptr, 16));
    bytes.resize(4);
    std::memcpy(bytes.data(), &v, 4);
  } else if (raw.rfind("sz:", 0) == 0) {
    t = REG_SZ;
    bytes.assign(raw.begin() + 3, raw.end());
    // The string's size counts this terminating NUL.
    bytes.push_back(0);
  } else {
    return ERROR_FILE_NOT_FOUND;
  }
  if (type) *type = t;
  // Without size only the type is returned; data given without size is refused.
  if (!size) return data ? ERROR_INVALID_HANDLE : ERROR_SUCCESS;
  uint32_t room = *size;
  *size = static_cast<uint32_t>(bytes.size());
  if (!data) return ERROR_SUCCESS;
  // *size already holds the needed length, so the caller can retry with a larger buffer.
  if (room < bytes.size()) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.data(), bytes.size());
  return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, const std::string& name, uint32_t type, const uint8_t* data,
                   uint32_t size) {
  std::string path;
  {
    std::lock_guard<std::mutex> lock(handlesLock);
    auto it = openKeys.find(key);
    if (it == openKeys.end()) return ERROR_INVALID_HANDLE;
    path = it->second;
  }
  std::string raw;
  if (type == REG_DWORD && size == 4 && data) {
    uint32_t v;
    std::memcpy(&v, data, 4);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", v);
    raw = buf;
  } else if (type == REG_SZ) {
    std::string text(reinterpret_cast<const char*>(data), data ? size : 0);
    // A string ends at its first NUL; null data stores an empty string.
    raw = "sz:" + text.substr(0, text.find('\0'));
  } else {
    // Types other than REG_SZ and a four-byte REG_DWORD are refused.
    return ERROR_INVALID_HANDLE;
  }
  return WritePrivateProfileString(path.c_str(), name.empty() ? "@" : name.c_str(), raw.c_str(),
                                   RegistryFile())
             ? ERROR_SUCCESS
             : ERROR_ACCESS_DENIED;
}

long RegCloseKey(HKEY key) {
  std::lock_guard<std::mutex> lock(handlesLock);
  return openKeys.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace sys
