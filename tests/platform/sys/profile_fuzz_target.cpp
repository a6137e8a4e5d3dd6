#include "platform/sys/profile_fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/profile.h"
#include "platform/sys/text.h"

namespace profilefuzz {

namespace {

[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "INI engine: %s\n", what.c_str());
  std::abort();
}

// The file the target works on, in a private folder of this process that lives as long as it.
const std::string& scratchFile() {
  static const std::string file = [] {
    // Memory-backed where there is such a folder: every write syncs, and syncs on a disk would
    // make the runs a hundred times slower.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    if (!base || !*base) base = "/tmp";
    std::string pattern = std::string(base) + "/tsm-inifuzz-XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) broken("no scratch folder");
    std::string folder = name.data();
    static std::string toRemove = folder;
    std::atexit([] {
      ::unlink((toRemove + "/fuzz.ini").c_str());
      ::rmdir(toRemove.c_str());
    });
    return folder + "/fuzz.ini";
  }();
  return file;
}

// Reads through a buffer with a guard byte behind it, checking the terminating NUL and the count.
std::string get(const char* section, const char* key, uint32_t size, const std::string& file) {
  std::vector<char> buf(size + 1, '\x5A');
  uint32_t n = sys::GetPrivateProfileString(section, key, "", buf.data(), size, file);
  if (buf[size] != '\x5A') broken("wrote past a buffer of " + std::to_string(size));
  if (size > 0 && (n >= size || buf[n] != '\0')) broken("count or terminating NUL wrong");
  if (size == 0 && n != 0) broken("a count for an empty buffer");
  return std::string(buf.data(), n);
}

std::vector<std::string> split(const std::string& list) {
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < list.size();) {
    std::size_t nul = list.find('\0', pos);
    if (nul == std::string::npos) nul = list.size();
    out.push_back(list.substr(pos, nul - pos));
    pos = nul + 1;
  }
  return out;
}

std::string trimmed(std::string_view s) {
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t");
  return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

using Values = std::map<std::pair<std::string, std::string>, std::string>;

// A name every INI file can hold: not blank, without line breaks or other control characters and
// without the characters that mark sections, keys and comments. Writes under such names must
// succeed whatever the rest of the file; under other names they may be refused.
bool plainName(const std::string& s) {
  if (trimmed(s).empty()) return false;
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F || c == '[' || c == ']' || c == '=' || c == ';') return false;
  return true;
}

bool plainNames(const std::pair<std::string, std::string>& name) {
  return plainName(name.first) && plainName(name.second);
}

// The first entry with plain names, else the first of all.
std::pair<std::string, std::string> firstEntry(const Values& values) {
  for (const auto& [name, value] : values)
    if (plainNames(name)) return name;
  return values.begin()->first;
}

// Every value the file holds, by section and key name as the lists give them, without outer
// blanks as lookups take them (a name with a NUL byte comes out of a list in pieces, and the
// pieces "" and " " name the same section).
Values readAll(const std::string& file, std::vector<std::string>* sectionNames = nullptr) {
  Values values;
  // No list or value is longer than the file; a buffer a few bytes longer holds any of them.
  const uint32_t big = static_cast<uint32_t>(sys::ReadWholeFile(file).value_or("").size() + 2);
  std::vector<std::string> sections = split(get(nullptr, nullptr, big, file));
  if (sectionNames) *sectionNames = sections;
  for (const std::string& s : sections)
    for (const std::string& k : split(get(s.c_str(), nullptr, big, file)))
      values.emplace(std::make_pair(trimmed(s), trimmed(k)), get(s.c_str(), k.c_str(), big, file));
  return values;
}

void expectUnchanged(const Values& before, const Values& after, const std::string& section,
                     const std::string& key, const char* operation) {
  for (const auto& [name, value] : before) {
    // Names match without regard to case: a key spelt otherwise is the same key.
    if (sys::EqualNoCase(name.first, trimmed(section)) &&
        (key.empty() || sys::EqualNoCase(name.second, trimmed(key))))
      continue;
    auto it = after.find(name);
    if (it == after.end())
      broken(std::string(operation) + " lost [" + name.first + "] " + name.second);
    if (it->second != value)
      broken(std::string(operation) + " changed [" + name.first + "] " + name.second);
  }
}


}  // namespace

int profile(const uint8_t* data, size_t size) {
  const std::string& file = scratchFile();
  int refused = 0;
  const std::string content(reinterpret_cast<const char*>(data), size);
  if (!sys::WriteWholeFile(file, content)) broken("cannot write the scratch file");

  std::vector<std::string> sections;
  const Values before = readAll(file, &sections);
  // Every buffer size cuts lists and values without breaking them.
  for (uint32_t n : {0u, 1u, 2u, 3u, 7u}) {
    get(nullptr, nullptr, n, file);
    for (const auto& [name, value] : before) {
      get(name.first.c_str(), nullptr, n, file);
      std::string cut = get(name.first.c_str(), name.second.c_str(), n, file);
      if (value.compare(0, cut.size(), cut) != 0) broken("a cut value is no prefix of the value");
    }
  }

  // Writes: a value of a key the file has, a new key in a section it has, a new section; each
  // reads back and leaves every other value as it was.
  const std::string fresh = "fresh value";
  std::vector<std::pair<std::string, std::string>> targets;
  if (!before.empty()) targets.push_back(firstEntry(before));
  if (!sections.empty()) {
    auto plain = std::find_if(sections.rbegin(), sections.rend(), plainName);
    targets.emplace_back(plain != sections.rend() ? *plain : sections.back(), "fuzz key");
  }
  targets.emplace_back("Fuzz Section", "fuzz key");
  for (const auto& target : targets) {
    const auto& [section, key] = target;
    Values now = readAll(file);
    if (!sys::WritePrivateProfileString(section.c_str(), key.c_str(), fresh.c_str(), file)) {
      refused += plainNames(target);
      continue;
    }
    Values after = readAll(file);
    if (get(section.c_str(), key.c_str(), 256, file) != fresh) broken("a written value does not read back");
    expectUnchanged(now, after, section, key, "writing a value");
  }

  // Deleting a key and then a section: gone afterwards, the rest as it was.
  Values now = readAll(file);
  if (!now.empty()) {
    const auto target = firstEntry(now);
    const auto& [section, key] = target;
    if (sys::WritePrivateProfileString(section.c_str(), key.c_str(), nullptr, file)) {
      Values after = readAll(file);
      if (!get(section.c_str(), key.c_str(), 256, file).empty()) broken("a deleted key still reads");
      expectUnchanged(now, after, section, key, "deleting a key");
    } else {
      refused += plainNames(target);
    }
    now = readAll(file);
    if (sys::WritePrivateProfileString(section.c_str(), nullptr, nullptr, file)) {
      Values after = readAll(file);
      if (!get(section.c_str(), nullptr, 256, file).empty()) broken("a deleted section still has keys");
      expectUnchanged(now, after, section, "", "deleting a section");
    } else {
      refused += plainName(section);
    }
  }
  // Names and values of any bytes: refused or written whole.
  if (size >= 2) {
    std::string name(content.substr(0, std::min<size_t>(size / 2, 40)).c_str());
    std::string value(content.substr(size / 2, 60).c_str());
    if (sys::WritePrivateProfileString(name.c_str(), name.c_str(), value.c_str(), file) &&
        get(name.c_str(), name.c_str(), 256, file) != trimmed(value))
      broken("a value of odd bytes does not read back");
  }
  return refused;
}

}  // namespace profilefuzz
