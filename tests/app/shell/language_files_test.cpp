// The language files the program ships: UTF-8 and declared so, every numbered text unbroken from
// 001 (the lookup stops at the first gap), and a German text for every English key.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "helpers/ini_file.h"
#include "platform/sys/code_page.h"
#include "platform/sys/profile.h"
#include "support/temp_dir.h"

namespace {

const char* const kFiles[] = {"tsm_eng.lng", "tsm_ger.lng"};

std::string shipped(const std::string& name) { return std::string(TSM_BIN_DIR) + "/ProgData/" + name; }

// The names of a NUL-separated list as the profile functions return it.
std::vector<std::string> names(const char* section, const std::string& file) {
  // One megabyte holds the longest name list; GetPrivateProfileString returns the number of
  // characters it copied, and the names in that span are split at each NUL.
  std::vector<char> buf(1 << 20);
  uint32_t n = sys::GetPrivateProfileString(section, nullptr, nullptr, buf.data(),
                                            static_cast<uint32_t>(buf.size()), file);
  std::vector<std::string> out;
  for (std::size_t at = 0; at < n;) {
    std::string name(buf.data() + at);
    out.push_back(name);
    at += name.size() + 1;
  }
  return out;
}

// Section -> its keys.
std::map<std::string, std::set<std::string>> keysOf(const std::string& file) {
  std::map<std::string, std::set<std::string>> keys;
  // A null section lists the sections themselves, and a null key then lists each section's keys.
  for (const std::string& section : names(nullptr, file))
    for (const std::string& key : names(section.c_str(), file)) keys[section].insert(key);
  return keys;
}

TEST(ShippedLanguageFiles, AreUtf8AndSayWhichLanguageTheyHold) {
  const std::map<std::string, std::string> iso = {{"tsm_eng.lng", "eng"}, {"tsm_ger.lng", "ger"}};
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    const std::string file = shipped(name);
    std::string text = tsmtest::readFile(file);
    ASSERT_FALSE(text.empty());
    // The first call only sizes the result; the check then relies on invalid UTF-8 being turned
    // into U+FFFD in the second.
    int units = sys::MultiByteToWideChar(sys::CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0);
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    sys::MultiByteToWideChar(sys::CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
    EXPECT_EQ(wide.find(u'\uFFFD'), std::u16string::npos) << "not valid UTF-8";
    EXPECT_EQ(GETINISTRING("LANGUAGE", "LANG_ISO", file), iso.at(name));
    EXPECT_FALSE(GETINISTRING("LANGUAGE", "LANG_TEXT", file).empty());
    // 65001 is the Windows code page number of UTF-8, declared both for the file and for
    // comparisons.
    EXPECT_EQ(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_FILE", file), "65001");
    EXPECT_EQ(GETINISTRING("LANGUAGE", "LANG_CODEPAGE_COMP", file), "65001");
  }
}

TEST(ShippedLanguageFiles, NumberedTextsRunUnbrokenFromOne) {
  for (const char* name : kFiles) {
    SCOPED_TRACE(name);
    int numbered = 0;
    for (const auto& [section, keys] : keysOf(shipped(name))) {
      // Only sections whose names end in _STRING hold numbered texts.
      if (section.size() < 7 || section.compare(section.size() - 7, 7, "_STRING") != 0) continue;
      SCOPED_TRACE(section);
      ++numbered;
      std::set<int> numbers;
      for (const std::string& key : keys) {
        // Ten characters are "STRING_" and a three-digit number.
        ASSERT_EQ(key.size(), 10u) << key;  // STRING_nnn
        ASSERT_EQ(key.compare(0, 7, "STRING_"), 0) << key;
        numbers.insert(std::stoi(key.substr(7)));
        EXPECT_FALSE(GETINISTRING(section, key, shipped(name), 1000).empty()) << key << " is empty";
      }
      ASSERT_FALSE(numbers.empty());
      EXPECT_EQ(*numbers.begin(), 1);
      EXPECT_LE(*numbers.rbegin(), 100);
      // With distinct numbers starting at 1, the count equals the largest only without a gap: {1,
      // 2, 4} counts 3 against 4.
      EXPECT_EQ(static_cast<int>(numbers.size()), *numbers.rbegin()) << "a number is missing";
    }
    EXPECT_GT(numbered, 0) << "no _STRING section in " << shipped(name);
  }
}

TEST(ShippedLanguageFiles, GermanHasEveryEnglishKey) {
  auto english = keysOf(shipped("tsm_eng.lng"));
  auto german = keysOf(shipped("tsm_ger.lng"));
  ASSERT_TRUE(english.count("LANGUAGE"));
  // Checked both ways: every English key needs a German one, and every German key an English one.
  for (const auto& [section, keys] : english)
    for (const std::string& key : keys)
      EXPECT_TRUE(german[section].count(key)) << section << "/" << key;
  for (const auto& [section, keys] : german)
    for (const std::string& key : keys)
      EXPECT_TRUE(english[section].count(key)) << section << "/" << key << " has no English text";
}

}  // namespace
