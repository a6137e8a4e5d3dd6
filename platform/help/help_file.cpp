/*
 * Reads a compiled help file through chmlib after ChmFileIsSound has checked it, and serves its
 * objects, topics, #SYSTEM values, contents, index and A-keywords. OPEN resets every cache and
 * must succeed before any reader returns something; each reader checks _chm itself. CONTENTS,
 * INDEX and ALINK parse on their first call and keep the result, a failure included, until the
 * next OPEN. Paths are brought into the "/name" form chmlib resolves, and keywords and paths
 * compare after FOLD.
 */
#include "platform/help/help_file.h"

#include <chm_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/help/chm_check.h"
#include "platform/sys/file.h"

namespace help {
namespace {

// Only the tail of s is folded, so the suffix must be given in lower case.
bool endsWithNoCase(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && HELPFILE::FOLD(s.substr(s.size() - n)) == suffix;
}

struct ENUMERATION {
  std::vector<std::string> topics;
};

// Enumeration callback: keeps .htm and .html paths and ends the walk once MAX_TOPICS are kept.
int collectTopic(chmFile*, chmUnitInfo* ui, void* context) {
  auto* e = static_cast<ENUMERATION*>(context);
  // Writes a terminator at the end of the path buffer so the string built next cannot run past it.
  ui->path[CHM_MAX_PATHLEN] = 0;
  const std::string path = ui->path;
  if (endsWithNoCase(path, ".htm") || endsWithNoCase(path, ".html")) e->topics.push_back(path);
  return e->topics.size() < HELPFILE::MAX_TOPICS ? CHM_ENUMERATOR_CONTINUE : CHM_ENUMERATOR_SUCCESS;
}

}  // namespace

HELPFILE::~HELPFILE() {
  if (_chm != nullptr) chm_close(_chm);
}

// Only ASCII A to Z are lowered; every other byte, UTF-8 included, stays as it is.
std::string HELPFILE::FOLD(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool HELPFILE::OPEN(const std::string& path) {
  // The old handle and every cache are cleared first, so a failed OPEN leaves the object closed
  // and empty.
  if (_chm != nullptr) chm_close(_chm);
  _chm = nullptr;
  _path = path;
  _contentsRead = _indexRead = _alinksRead = false;
  _contents.reset();
  _index.reset();
  _alinks.clear();
  // A FIFO or a device under the name would block the reads below for ever: only a regular file
  // is read, and only the one found so, through its open descriptor.
  struct OPENED {
    int fd;
    ~OPENED() {
      if (fd >= 0) ::close(fd);
    }
  } opened{sys::OpenRegularFile(path)};
  if (opened.fd < 0) return false;
  // Both the check and chm_open read the file behind the descriptor through its /proc name, so a
  // file put under the path meanwhile is not the one read; OPENED closes the descriptor on every
  // return.
  const std::string file = "/proc/self/fd/" + std::to_string(opened.fd);
  {
    // chmlib trusts what the file states; a damaged file must not reach it
    std::ifstream in(file, std::ios::binary);
    // The stream is closed at the end of this block, before chmlib opens the file.
    if (!in || !ChmFileIsSound(in)) return false;
  }
  _chm = chm_open(file.c_str());
  return _chm != nullptr;
}

std::string HELPFILE::TOPICPATH(const std::string& local) {
  std::string p = local;
  const std::size_t sep = p.find("::");
  if (sep != std::string::npos) p = p.substr(sep + 2);
  else if (p.find("://") != std::string::npos || FOLD(p.substr(0, 7)) == "mailto:") return {};
  const std::size_t hash = p.find('#');
  if (hash != std::string::npos) p.resize(hash);
  while (p.compare(0, 2, "./") == 0) p.erase(0, 2);
  if (p.empty()) return {};
  if (p[0] != '/') p.insert(0, "/");
  return p;
}

// Leading "./" are stripped and a slash is added; "", "./" and a path too long for chmlib give
// nothing.
std::optional<std::string> HELPFILE::READ(const std::string& path) const {
  if (_chm == nullptr) return std::nullopt;
  std::string p = path;
  while (p.compare(0, 2, "./") == 0) p.erase(0, 2);
  if (p.empty() || p.size() > CHM_MAX_PATHLEN) return std::nullopt;
  if (p[0] != '/') p.insert(0, "/");
  return READOBJECT(p);
}

std::optional<std::string> HELPFILE::READOBJECT(const std::string& p) const {
  if (_chm == nullptr || p.size() > CHM_MAX_PATHLEN) return std::nullopt;
  chmUnitInfo ui{};
  if (chm_resolve_object(_chm, p.c_str(), &ui) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  // The size limit is checked against the length the directory states, before anything is read.
  if (ui.length > MAX_OBJECT_SIZE) return std::nullopt;
  // read in pieces, so a damaged directory that claims a large object costs only what the file
  // really holds
  std::string data;
  constexpr LONGUINT64 PIECE = 64u << 10;
  // Example: a 150 KiB object is read as 64, 64 and 22 KiB. A short piece moves the offset on by
  // what came, while a piece that returns nothing or more than asked fails the whole read.
  for (LONGUINT64 at = 0; at < ui.length;) {
    const LONGUINT64 want = std::min(PIECE, ui.length - at);
    const std::size_t old = data.size();
    data.resize(old + std::size_t(want));
    const LONGINT64 got = chm_retrieve_object(
        _chm, &ui, reinterpret_cast<unsigned char*>(data.data() + old), at, LONGINT64(want));
    if (got <= 0 || LONGUINT64(got) > want) return std::nullopt;  // the object is cut short
    data.resize(old + std::size_t(got));
    at += LONGUINT64(got);
  }
  return data;
}

// At most MAX_TOPICS paths, in enumeration order; an unopened file gives none.
std::vector<std::string> HELPFILE::TOPICS() const {
  ENUMERATION e;
  if (_chm != nullptr)
    chm_enumerate(_chm, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectTopic, &e);
  return e.topics;
}

// Skips the 4-byte version word and walks the records; a record whose length runs past the end
// stops the walk. The value is cut at its first NUL, so bytes 02 00 06 00 "a.htm\0" give code 2
// with "a.htm".
std::string HELPFILE::SYSTEMVALUE(unsigned wanted) const {
  // #SYSTEM: a version word, then records of a 16-bit code, a 16-bit length and the data.
  const auto sys = READ("/#SYSTEM");
  if (!sys) return {};
  const std::string& s = *sys;
  std::size_t at = 4;
  while (at + 4 <= s.size()) {
    const unsigned code = unsigned(uint8_t(s[at])) | unsigned(uint8_t(s[at + 1])) << 8;
    const std::size_t len = std::size_t(uint8_t(s[at + 2])) | std::size_t(uint8_t(s[at + 3])) << 8;
    at += 4;
    if (at + len > s.size()) break;
    if (code == wanted) {
      std::string value = s.substr(at, len);
      value.resize(std::strlen(value.c_str()));
      return value;
    }
    at += len;
  }
  return {};
}

std::string HELPFILE::TITLE() const { return SYSTEMVALUE(3); }

std::string HELPFILE::DEFAULTTOPIC() {
  // The #SYSTEM start topic counts only if it reads; a contents path below is taken without being
  // read.
  if (const std::string p = TOPICPATH(SYSTEMVALUE(2)); !p.empty() && READ(p)) return p;
  if (const auto& c = CONTENTS())
    for (const SITEMAPENTRY& e : *c)
      for (const std::string& l : e.locals)
        if (const std::string p = TOPICPATH(l); !p.empty()) return p;
  const std::vector<std::string> t = TOPICS();
  return t.empty() ? std::string() : t.front();
}

const std::optional<std::vector<SITEMAPENTRY>>& HELPFILE::CONTENTS() {
  if (!_contentsRead) {
    _contentsRead = true;
    if (const auto text = READ("/toc.hhc")) _contents = ParseSitemap(*text);
  }
  return _contents;
}

const std::optional<std::vector<INDEXENTRY>>& HELPFILE::INDEX() {
  if (!_indexRead) {
    _indexRead = true;
    if (const auto text = READ("/index.hhk"))
      if (const auto entries = ParseSitemap(*text)) _index = IndexOfSitemap(*entries);
  }
  return _index;
}

// The first call reads every topic's A-keywords in directory order, and emplace keeps the first
// topic for a keyword. Reading stops at the first topic that would reach or pass MAX_ALINK_BYTES.
std::string HELPFILE::ALINK(const std::string& keyword) {
  if (!_alinksRead) {
    _alinksRead = true;
    std::size_t budget = MAX_ALINK_BYTES;
    for (const std::string& topic : TOPICS()) {
      const auto html = READ(topic);
      if (!html) continue;
      if (html->size() >= budget) break;  // a damaged file full of huge topics
      budget -= html->size();
      for (const std::string& name : ParseALinks(*html)) _alinks.emplace(FOLD(name), topic);
    }
  }
  const auto it = _alinks.find(FOLD(keyword));
  return it == _alinks.end() ? std::string() : it->second;
}

// Entries are merged by folded name into the slot of the first one, recorded in at. Topics are
// added once, compared regardless of case, and outside addresses are dropped. Example: "Print"
// with /a.htm and "print" with /A.HTM and /b.htm give one entry "Print" with /a.htm and /b.htm.
std::vector<INDEXENTRY> IndexOfSitemap(const std::vector<SITEMAPENTRY>& entries) {
  std::vector<INDEXENTRY> index;
  std::map<std::string, std::size_t> at;
  for (const SITEMAPENTRY& e : entries) {
    const auto [it, fresh] = at.emplace(HELPFILE::FOLD(e.name), index.size());
    if (fresh) index.push_back(INDEXENTRY{e.name, {}});
    INDEXENTRY& k = index[it->second];
    for (const std::string& l : e.locals) {
      const std::string p = HELPFILE::TOPICPATH(l);
      if (p.empty()) continue;
      bool seen = false;
      for (const std::string& t : k.topics) seen = seen || HELPFILE::FOLD(t) == HELPFILE::FOLD(p);
      if (!seen) k.topics.push_back(p);
    }
  }
  return index;
}

}  // namespace help
