/*
 * Tests the computer information helpers against what Linux itself reports: user and host names,
 * the country of the system locale read from settings files, and physical memory from
 * /proc/meminfo. It also tests the registry, which is kept as an INI file under XDG_CONFIG_HOME.
 * The RegChmHelp fixture points XDG_CONFIG_HOME at a temporary folder and restores or removes the
 * variable afterwards, so SETREGCHMHELP and the registry calls write only there.
 */
#include "helpers/computer_info.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/sys/computer.h"
#include "platform/sys/registry.h"
#include "support/command.h"
#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

std::string commandOutput(const char* command) { return tsmtest::commandLine(command); }

TEST(ComputerInfo, NamesOfUserAndComputer) {
  EXPECT_EQ(GETNETUSERNAME(), commandOutput("id -un"));
  std::ifstream in("/proc/sys/kernel/hostname");
  std::string host;
  std::getline(in, host);
  EXPECT_EQ(GETCOMPUTERNAMEE(), host);
}

TEST(ComputerInfo, NamesThatDoNotFitAreRefused) {
  char buf[4];
  // A size of 1 leaves room for the NUL alone, so any non-empty name is refused.
  uint32_t size = 1;  // not even room for a name of one letter and its NUL
  EXPECT_FALSE(sys::GetComputerName(buf, &size));
}

TEST(ComputerInfo, CountryOfTheSystemLocale) {
  TempDir dir;
  const struct {
    std::string settings;
    std::string locale;
    std::string country;
  } cases[] = {
      {"LANG=\"de_DE.UTF-8\"\n", "de_DE", "Germany"},
      {"# comment\nLANG=en_GB.UTF-8\n", "en_GB", "United Kingdom"},
      {"LANG=de_DE.UTF-8\nLC_ALL=fr_CH.UTF-8\n", "fr_CH", "Switzerland"},
      {"export LANG='de_AT@euro'\n", "de_AT", "Austria"},
      {"LANG=C.UTF-8\n", "C", ""},
      {"", "", ""},
  };
  std::string file = dir.file("locale");
  for (const auto& c : cases) {
    writeFile(file, c.settings);
    // The first path does not exist, so the lookup goes on to the next file in the list. The cases
    // show that LC_ALL wins over LANG, that quotes, export, the encoding and an @ modifier are
    // dropped, that C gives no country, and that an empty file gives no locale.
    std::string locale = sys::GetSystemDefaultLocale({dir.file("missing"), file});
    EXPECT_EQ(locale, c.locale) << c.settings;
    EXPECT_EQ(sys::GetLocaleEnglishCountry(locale), c.country) << c.settings;
  }
  // The user's environment does not count.
  const char* lang = std::getenv("LANG");
  // LANG is saved here and restored or removed at the end, so later tests see the environment
  // unchanged.
  std::string savedLang = lang ? lang : "";
  ::setenv("LANG", "de_DE.UTF-8", 1);
  writeFile(file, "LANG=en_US.UTF-8\n");
  EXPECT_EQ(sys::GetLocaleEnglishCountry(sys::GetSystemDefaultLocale({file})), "United States");
  if (lang) ::setenv("LANG", savedLang.c_str(), 1);
  else ::unsetenv("LANG");
}

TEST(MemoryEx, ReportsPhysicalMemoryAndLoad) {
  std::ifstream in("/proc/meminfo");
  std::string key;
  double totalKiB = 0;
  // Reads one key per line; for any line that is not MemTotal, getline skips the rest of the line.
  while (in >> key) {
    if (key == "MemTotal:") {
      in >> totalKiB;
      break;
    }
    std::getline(in, key);
  }
  ASSERT_GT(totalKiB, 0);
  // MemTotal is given in KiB and MEMORYEX(0) returns bytes. For example, 16000000 KiB is
  // 16384000000 bytes.
  EXPECT_EQ(MEMORYEX(0), totalKiB * 1024);
  double available = MEMORYEX(1);
  EXPECT_GT(available, 0);
  EXPECT_LE(available, totalKiB * 1024);
  // Selector 100 gives the memory load as a percentage.
  double load = MEMORYEX(100);
  EXPECT_GE(load, 0);
  EXPECT_LE(load, 100);
  EXPECT_EQ(MEMORYEX(2), 0);  // no extended query; the run-time figure of selector 2 is 0
}

class RegChmHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    saved_ = old ? old : "";
    hadValue_ = old != nullptr;
    ::setenv("XDG_CONFIG_HOME", dir_.path().c_str(), 1);
  }
  void TearDown() override {
    if (hadValue_) ::setenv("XDG_CONFIG_HOME", saved_.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
  }
  std::string registry() const { return dir_.file("tesselmar/registry.ini"); }
  TempDir dir_;
  std::string saved_;
  bool hadValue_ = false;
};

// The two restriction keys that SETREGCHMHELP creates or repairs.
const char kHh[] = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\HTMLHelp\\1.x\\HHRestrictions";
const char kItss[] = "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\HTMLHelp\\1.x\\ItssRestrictions";

TEST_F(RegChmHelp, CreatesBothKeysWithZoneOne) {
  EXPECT_EQ(sys::RegistryFile(), registry());
  EXPECT_EQ(SETREGCHMHELP(), 0);
  std::string text = readFile(registry());
  for (const char* key : {kHh, kItss})
    EXPECT_NE(text.find(std::string("[") + key + "]\r\n@=sz:\r\nMaxAllowedZone=dword:00000001\r\n"),
              std::string::npos)
        << text;
}

TEST_F(RegChmHelp, KeepsAWiderZoneAndRepairsOtherTypes) {
  std::filesystem::create_directories(dir_.path() / "tesselmar");
  // The first key already allows zone 4, which is wider than 1, and the second key holds the value
  // as a string. SETREGCHMHELP keeps the 4 and rewrites the string as dword 1.
  writeFile(registry(), std::string("[") + kHh + "]\r\nMaxAllowedZone=dword:00000004\r\n\r\n[" + kItss +
                            "]\r\nMaxAllowedZone=sz:1\r\n");
  EXPECT_EQ(SETREGCHMHELP(), 0);
  std::string text = readFile(registry());
  EXPECT_NE(text.find("MaxAllowedZone=dword:00000004"), std::string::npos) << text;
  EXPECT_NE(text.find("MaxAllowedZone=dword:00000001"), std::string::npos) << text;
  EXPECT_EQ(text.find("sz:1"), std::string::npos) << text;
}

TEST_F(RegChmHelp, WithoutRightsChangesNothing) {
  // The configuration folder lies below a file: the registry cannot be written.
  std::string blocked = dir_.file("blocked");
  writeFile(blocked, "x");
  ::setenv("XDG_CONFIG_HOME", blocked.c_str(), 1);
  EXPECT_EQ(SETREGCHMHELP(), 0);
  EXPECT_EQ(readFile(blocked), "x");
}

TEST_F(RegChmHelp, RegistryValuesRoundTrip) {
  sys::HKEY key = 0;
  uint32_t disposition = 0;
  ASSERT_EQ(sys::RegCreateKeyEx(sys::HKEY_CURRENT_USER, "Software\\Test", 3, &key, &disposition), 0);
  // A new key reports REG_CREATED_NEW_KEY. The second create, with the path in other letter case,
  // reports REG_OPENED_EXISTING_KEY, so key paths match regardless of case.
  EXPECT_EQ(disposition, sys::REG_CREATED_NEW_KEY);
  const char text[] = "hello";
  // The 6 bytes include the terminating NUL.
  ASSERT_EQ(sys::RegSetValueEx(key, "Name", sys::REG_SZ, reinterpret_cast<const uint8_t*>(text), 6), 0);
  uint32_t type = 0, size = 0;
  // Value names also match regardless of case. A null data pointer asks for the type and the size
  // only.
  ASSERT_EQ(sys::RegQueryValueEx(key, "name", &type, nullptr, &size), 0);
  EXPECT_EQ(type, sys::REG_SZ);
  EXPECT_EQ(size, 6u);
  char small[3];
  // A 3-byte buffer cannot hold the 6 bytes, so the query answers ERROR_MORE_DATA.
  size = sizeof small;
  EXPECT_EQ(sys::RegQueryValueEx(key, "Name", &type, reinterpret_cast<uint8_t*>(small), &size),
            sys::ERROR_MORE_DATA);
  EXPECT_EQ(sys::RegQueryValueEx(key, "Missing", &type, nullptr, &size), sys::ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(sys::RegCloseKey(key), 0);
  // A key that was already closed is no longer a valid handle.
  EXPECT_EQ(sys::RegCloseKey(key), sys::ERROR_INVALID_HANDLE);
  ASSERT_EQ(sys::RegCreateKeyEx(sys::HKEY_CURRENT_USER, "software\\test", 3, &key, &disposition), 0);
  EXPECT_EQ(disposition, sys::REG_OPENED_EXISTING_KEY);
  sys::RegCloseKey(key);
}

}  // namespace
