#include "platform/sys/profile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/text.h"

namespace sys {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

enum class Kind { OTHER, BLANK, HEADER, KEY };

struct Line {
  std::string text;  // without its line end
  std::string end;   // the line end as the file has it: LF, CR LF, or none for an open last line
  Kind kind = Kind::OTHER;
  std::string name;   // section or key name, trimmed
  std::string value;  // key value, trimmed
};

struct Profile {
  std::vector<Line> lines;
  std::string eol = "\r\n";  // the line end of lines that a write adds
};

Line classify(std::string text, bool first) {
  Line l;
  std::string_view body = text;
  if (first && body.substr(0, kBom.size()) == kBom) body.remove_prefix(kBom.size());
  std::string_view t = TrimBlanks(body);
  if (t.empty()) {
    l.kind = Kind::BLANK;
  } else if (t.front() == '[') {
    l.kind = Kind::HEADER;
    std::string_view inner = t.substr(1);
    std::size_t close = inner.find(']');
    l.name = std::string(TrimBlanks(inner.substr(0, close)));
  } else if (t.front() != ';') {
    std::size_t eq = t.find('=');
    if (eq != std::string_view::npos) {
      l.kind = Kind::KEY;
      l.name = std::string(TrimBlanks(t.substr(0, eq)));
      l.value = std::string(TrimBlanks(t.substr(eq + 1)));
    }
  }
  l.text = std::move(text);
  return l;
}

Profile parse(const std::string& data) {
  Profile p;
  std::size_t firstLf = data.find('\n');
  if (firstLf != std::string::npos && (firstLf == 0 || data[firstLf - 1] != '\r')) p.eol = "\n";
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t lf = data.find('\n', pos);
    std::size_t end = lf == std::string::npos ? data.size() : lf;
    std::size_t textEnd = (end > pos && data[end - 1] == '\r') ? end - 1 : end;
    Line line = classify(data.substr(pos, textEnd - pos), p.lines.empty());
    // Lines keep their own ends, whatever the first line has, so a write changes no byte of the
    // lines it does not touch.
    line.end = data.substr(textEnd, (lf == std::string::npos ? end : lf + 1) - textEnd);
    p.lines.push_back(std::move(line));
    pos = end + 1;
  }
  return p;
}

std::string serialize(const Profile& p) {
  std::string out;
  for (const Line& l : p.lines) {
    out += l.text;
    out += l.end;
  }
  return out;
}

// A line that a write adds at `at`. An open last line before it is ended first: a CR alone gets its
// LF (the bytes it has stay), no line end at all the file's own.
void insertLine(Profile& p, std::size_t at, std::string text) {
  if (at == p.lines.size() && at > 0) {
    std::string& end = p.lines[at - 1].end;
    if (end == "\r") end += '\n';
    else if (end.empty()) end = p.eol;
  }
  Line l = classify(std::move(text), at == 0);
  l.end = p.eol;
  p.lines.insert(p.lines.begin() + static_cast<long>(at), std::move(l));
}

// The line ranges [header, end) of every section of that name, in file order.
std::vector<std::pair<std::size_t, std::size_t>> sectionsNamed(const Profile& p,
                                                               std::string_view name) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  for (std::size_t i = 0; i < p.lines.size(); ++i) {
    if (p.lines[i].kind != Kind::HEADER || !EqualNoCase(p.lines[i].name, name)) continue;
    std::size_t end = i + 1;
    while (end < p.lines.size() && p.lines[end].kind != Kind::HEADER) ++end;
    found.emplace_back(i, end);
  }
  return found;
}

std::optional<std::size_t> findKey(const Profile& p, std::string_view section, std::string_view key) {
  for (auto [begin, end] : sectionsNamed(p, section))
    for (std::size_t i = begin + 1; i < end; ++i)
      if (p.lines[i].kind == Kind::KEY && EqualNoCase(p.lines[i].name, key)) return i;
  return std::nullopt;
}

// Copies a NUL-separated list into the caller's buffer as the platform does: cut lists end with
// two NULs and report size - 2.
uint32_t copyList(const std::vector<std::string>& names, char* buf, uint32_t size) {
  if (!buf || size == 0) return 0;
  std::string list;
  for (const std::string& n : names) {
    list += n;
    list += '\0';
  }
  if (list.size() + 1 <= size) {
    if (!list.empty()) std::memcpy(buf, list.data(), list.size());
    buf[list.size()] = '\0';
    return static_cast<uint32_t>(list.size());
  }
  if (size < 2) {
    buf[0] = '\0';
    return 0;
  }
  std::memcpy(buf, list.data(), size - 2);
  buf[size - 2] = '\0';
  buf[size - 1] = '\0';
  return size - 2;
}

uint32_t copyValue(std::string_view value, char* buf, uint32_t size) {
  if (!buf || size == 0) return 0;
  std::size_t n = CutPoint(value, size - 1);
  if (n > 0) std::memcpy(buf, value.data(), n);
  buf[n] = '\0';
  return static_cast<uint32_t>(n);
}

bool hasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

}  // namespace

uint32_t GetPrivateProfileString(const char* section, const char* key, const char* def, char* buf,
                                 uint32_t size, const std::string& file) {
  std::optional<std::string> data = ReadWholeFile(file);
  Profile p = data ? parse(*data) : Profile{};
  // The names are looked up as a write stores them: without leading and trailing blanks.
  const std::string_view sectionName = section ? TrimBlanks(section) : std::string_view{};
  const std::string_view keyName = key ? TrimBlanks(key) : std::string_view{};
  if (!section) {
    std::vector<std::string> names;
    for (const Line& l : p.lines)
      if (l.kind == Kind::HEADER) names.push_back(l.name);
    return copyList(names, buf, size);
  }
  if (!key) {
    std::vector<std::string> names;
    for (auto [begin, end] : sectionsNamed(p, sectionName))
      for (std::size_t i = begin + 1; i < end; ++i)
        if (p.lines[i].kind == Kind::KEY) names.push_back(p.lines[i].name);
    return copyList(names, buf, size);
  }
  if (std::optional<std::size_t> at = findKey(p, sectionName, keyName))
    return copyValue(p.lines[*at].value, buf, size);
  return copyValue(TrimBlanks(def ? def : ""), buf, size);
}

bool WritePrivateProfileString(const char* section, const char* key, const char* value,
                               const std::string& file, bool afterEmptyLine) {
  if (!section || hasLineBreak(section) || std::strchr(section, ']')) return false;
  if (key && (hasLineBreak(key) || std::strchr(key, '='))) return false;
  std::string_view trimmedKey = key ? TrimBlanks(key) : std::string_view{};
  if (key && (trimmedKey.empty() || trimmedKey.front() == '[' || trimmedKey.front() == ';'))
    return false;
  if (value && hasLineBreak(value)) return false;

  Profile p;
  if (std::optional<std::string> data = ReadWholeFile(file)) {
    p = parse(*data);
  } else if (GetLastError() != ENOENT) {
    return false;  // unreadable: never overwrite what we could not read
  }
  std::string name(TrimBlanks(section));
  auto sections = sectionsNamed(p, name);

  if (!key) {  // delete the section(s) with their keys
    if (sections.empty()) return true;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
      p.lines.erase(p.lines.begin() + static_cast<long>(it->first),
                    p.lines.begin() + static_cast<long>(it->second));
    return WriteWholeFile(file, serialize(p));
  }
  std::string keyLine = std::string(trimmedKey) + "=" + (value ? std::string(TrimBlanks(value)) : "");

  if (!value) {  // delete the key
    bool changed = false;
    for (auto it = sections.rbegin(); it != sections.rend(); ++it)
      for (std::size_t i = it->second; i-- > it->first + 1;)
        if (p.lines[i].kind == Kind::KEY && EqualNoCase(p.lines[i].name, trimmedKey)) {
          p.lines.erase(p.lines.begin() + static_cast<long>(i));
          changed = true;
        }
    return changed ? WriteWholeFile(file, serialize(p)) : true;
  }

  if (std::optional<std::size_t> at = findKey(p, name, trimmedKey)) {
    Line& l = p.lines[*at];
    // Keep the key as the file spells it, and the line's end.
    std::string end = std::move(l.end);
    l = classify(l.name + "=" + std::string(TrimBlanks(value)), *at == 0);
    l.end = std::move(end);
  } else if (!sections.empty()) {
    // Add the key after the last non-empty line of the first section of that name.
    auto [begin, end] = sections.front();
    std::size_t at = end;
    while (at > begin + 1 && p.lines[at - 1].kind == Kind::BLANK) --at;
    insertLine(p, at, keyLine);
  } else {
    bool hasSections = std::any_of(p.lines.begin(), p.lines.end(),
                                   [](const Line& l) { return l.kind == Kind::HEADER; });
    if (hasSections && afterEmptyLine) {
      // Exactly one empty line before the new section, however many the file ended with.
      while (p.lines.back().kind == Kind::BLANK) p.lines.pop_back();
      insertLine(p, p.lines.size(), "");
    }
    insertLine(p, p.lines.size(), "[" + name + "]");
    insertLine(p, p.lines.size(), keyLine);
  }
  return WriteWholeFile(file, serialize(p));
}

}  // namespace sys
