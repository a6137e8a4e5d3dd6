/*
 * Reports the running user, the host name, locale-derived language and country names, and memory
 * figures from POSIX calls, the environment, locale settings files and /proc/meminfo.
 * GetSystemDefaultLangID and GetUserDefaultLangID both reduce a locale string through
 * LangIdOfLocale, and the two name functions share copyName's buffer rules.
 */
#include "platform/sys/computer.h"

#include <pwd.h>
#include <unistd.h>

#include <QLocale>
#include <QString>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/sys/code_page.h"
#include "platform/sys/text.h"

namespace sys {

namespace {

// A 5-letter name needs *size of at least 6 and leaves *size at 5; an empty name or a null buffer
// fails.
bool copyName(const std::string& name, char* buf, uint32_t* size) {
  if (!size || name.empty() || name.size() + 1 > *size || !buf) return false;
  std::memcpy(buf, name.c_str(), name.size() + 1);
  *size = static_cast<uint32_t>(name.size());
  return true;
}

}  // namespace

bool GetUserName(char* buf, uint32_t* size) {
  std::string name;
  // sysconf may give -1 for no limit, and the scratch buffer then gets 16384 bytes.
  long len = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> scratch(static_cast<std::size_t>(len > 0 ? len : 16384));
  struct passwd pw {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(::geteuid(), &pw, scratch.data(), scratch.size(), &found) == 0 && found)
    name = found->pw_name;
  if (name.empty())
    if (const char* env = std::getenv("USER")) name = env;
  return copyName(name, buf, size);
}

bool GetComputerName(char* buf, uint32_t* size) {
  char host[256] = {};
  // host is zeroed and gethostname may use one byte less than its size, so the last byte stays NUL
  // even when the name is truncated.
  if (::gethostname(host, sizeof host - 1) != 0) return false;
  return copyName(host, buf, size);
}

std::string GetSystemDefaultLocale(const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    // A file that cannot be opened yields no lines, so the next file is tried.
    std::ifstream in(file);
    std::string line, lang, all;
    while (std::getline(in, line)) {
      std::string_view t = TrimBlanks(line);
      if (t.rfind("export ", 0) == 0) t = TrimBlanks(t.substr(7));
      std::size_t eq = t.find('=');
      if (eq == std::string_view::npos) continue;
      std::string name(TrimBlanks(t.substr(0, eq)));
      std::string value(TrimBlanks(t.substr(eq + 1)));
      // LANG="de_DE.UTF-8" gives de_DE.UTF-8; a mismatched quote stays in the value.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      if (name == "LANG") lang = value;
      if (name == "LC_ALL") all = value;
    }
    // LC_ALL wins over LANG within one file, wherever it appears; a later file is read only when
    // this one sets neither.
    std::string locale = !all.empty() ? all : lang;
    if (locale.empty()) continue;
    // "de_DE.UTF-8@euro" -> "de_DE"
    return locale.substr(0, locale.find_first_of(".@"));
  }
  return {};
}

std::string GetLocaleEnglishCountry(const std::string& locale) {
  std::size_t sep = locale.find_first_of("_-");
  if (sep == std::string::npos) return {};
  // "de_DE.UTF-8" gives "DE" and "en-US" gives "US"; without a '.' or '@' after the separator the
  // code runs to the end.
  std::string code = locale.substr(sep + 1, locale.find_first_of(".@", sep) - sep - 1);
  QLocale::Territory territory = QLocale::codeToTerritory(QString::fromStdString(code));
  if (territory == QLocale::AnyTerritory) return {};
  return QLocale::territoryToString(territory).toStdString();
}

uint16_t LangIdOfLocale(const std::string& locale) {
  // "de_DE.UTF-8" looks up "de"; bit 10 adds sublanguage 1 to a known primary language.
  std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  uint16_t primary = PrimaryLangIdOfCode(code);
  return primary == 0 ? 0 : static_cast<uint16_t>(primary | (1u << 10));
}

// The first non-empty variable decides even when it names no language, so LC_ALL=C gives 0 without
// looking at LANG.
uint16_t GetUserDefaultLangID() {
  // The categories in the order in which the C library lets them decide the messages' language;
  // an empty variable does not count.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(name); value && *value) return LangIdOfLocale(value);
  return 0;
}

uint16_t GetSystemDefaultLangID() { return LangIdOfLocale(GetSystemDefaultLocale()); }

bool GlobalMemoryStatusEx(MEMORYSTATUSEX* status) {
  if (!status || status->dwLength != 64) return false;
  std::ifstream in("/proc/meminfo");
  if (!in) return false;
  uint64_t total = 0, available = 0, swapTotal = 0, swapFree = 0;
  bool haveTotal = false, haveAvailable = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string key;
    uint64_t kib = 0;
    if (!(fields >> key >> kib)) continue;
    if (key == "MemTotal:") total = kib * 1024, haveTotal = true;
    else if (key == "MemAvailable:") available = kib * 1024, haveAvailable = true;
    else if (key == "SwapTotal:") swapTotal = kib * 1024;
    else if (key == "SwapFree:") swapFree = kib * 1024;
  }
  if (!haveTotal || !haveAvailable || total == 0) return false;
  status->ullTotalPhys = total;
  status->ullAvailPhys = available;
  // The used share, rounded down: 8 GiB total and 2 GiB available give 75; min keeps the
  // subtraction from wrapping.
  status->dwMemoryLoad = static_cast<uint32_t>((total - std::min(available, total)) * 100 / total);
  status->ullTotalPageFile = total + swapTotal;
  status->ullAvailPageFile = available + swapFree;
  status->ullTotalVirtual = status->ullAvailVirtual = static_cast<uint64_t>(1) << 47;
  status->ullAvailExtendedVirtual = 0;
  return true;
}

double RuntimeMemory(uint32_t selector) {
  long page = ::sysconf(_SC_PAGESIZE);
  // Any other selector gives -1 pages, which the next check turns into 0.0, as it does a failing
  // sysconf.
  long pages = selector == 0 ? ::sysconf(_SC_PHYS_PAGES) : selector == 1 ? ::sysconf(_SC_AVPHYS_PAGES) : -1;
  if (page <= 0 || pages <= 0) return 0.0;
  return static_cast<double>(page) * static_cast<double>(pages);
}

}  // namespace sys
