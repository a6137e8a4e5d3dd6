#include "platform/help/help_file.h"

#include <chm_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/sys/file.h"

namespace help {
namespace {

bool endsWithNoCase(const std::string& s, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  return s.size() >= n && HELPFILE::FOLD(s.substr(s.size() - n)) == suffix;
}

struct ENUMERATION {
  std::vector<std::string> topics;
};

int collectTopic(chmFile*, chmUnitInfo* ui, void* context) {
  auto* e = static_cast<ENUMERATION*>(context);
  ui->path[CHM_MAX_PATHLEN] = 0;
  const std::string path = ui->path;
  if (endsWithNoCase(path, ".htm") || endsWithNoCase(path, ".html")) e->topics.push_back(path);
  return e->topics.size() < HELPFILE::MAX_TOPICS ? CHM_ENUMERATOR_CONTINUE : CHM_ENUMERATOR_SUCCESS;
}

uint64_t littleEndian(const std::string& s, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(s[at + std::size_t(i)]);
  return v;
}


// A chunk number as chmlib reads it: a signed 32-bit value, -1 for none.
int64_t chunkNumber(uint64_t raw) { return int64_t(int32_t(uint32_t(raw))); }

// chmlib's variable-length number: seven bits a byte, the high bit set on all but the last.
// FALSE when the number runs past the end.
bool encodedNumber(const std::string& s, std::size_t& at, std::size_t end, uint64_t* value) {
  uint64_t v = 0;
  for (int n = 0; at < end && n < 10; ++n) {
    const auto b = uint8_t(s[at++]);
    v = v << 7 | (b & 0x7F);
    if ((b & 0x80) == 0) {
      *value = v;
      return true;
    }
  }
  return false;
}

// Whether chmlib's walks over the directory's chunks come to an end. It lists the file by
// following each listing chunk's link to the next one from the first, and finds an object by
// going down the index chunks from the root; it remembers neither, so a link back to a chunk
// already passed would make it read forever. Both are walked here with a record of the chunks
// seen, which also bounds the work by the number of chunks.
bool directoryWalksEnd(const std::string& directory, std::size_t chunkSize, int64_t root,
                       int64_t head) {
  const auto chunks = int64_t(directory.size() / chunkSize);
  const auto at = [&](int64_t chunk) { return std::size_t(chunk) * chunkSize; };
  const auto isA = [&](int64_t chunk, const char* kind) {
    return chunk >= 0 && chunk < chunks && directory.compare(at(chunk), 4, kind) == 0;
  };

  std::vector<uint8_t> seen(std::size_t(chunks), 0);
  for (int64_t chunk = head; chunk != -1;) {
    if (!isA(chunk, "PMGL") || seen[std::size_t(chunk)]) return false;
    seen[std::size_t(chunk)] = 1;
    chunk = chunkNumber(littleEndian(directory, at(chunk) + 0x10, 4));
  }

  // the index: chmlib goes from an index chunk to the chunk named by one of its entries until it
  // reaches a listing chunk; a path that comes back to an index chunk on it is a loop
  const auto children = [&](int64_t chunk) {
    std::vector<int64_t> out;
    const std::size_t base = at(chunk);
    const uint64_t freeSpace = littleEndian(directory, base + 4, 4);
    if (freeSpace > chunkSize - 8) return out;  // chmlib reads no entry of such a chunk
    const std::size_t end = base + chunkSize - std::size_t(freeSpace);
    std::size_t p = base + 8;
    uint64_t nameLength = 0, child = 0;
    while (p < end && encodedNumber(directory, p, end, &nameLength) && nameLength <= end - p) {
      p += std::size_t(nameLength);
      if (!encodedNumber(directory, p, end, &child)) break;
      if (isA(chunkNumber(child), "PMGI")) out.push_back(chunkNumber(child));
    }
    return out;
  };
  std::fill(seen.begin(), seen.end(), 0);  // 1 on the current path, 2 done
  const int64_t start = root < 0 ? head : root;  // chmlib starts at the first listing chunk then
  if (!isA(start, "PMGI")) return true;
  struct STEP {
    int64_t chunk;
    std::vector<int64_t> next;
    std::size_t taken = 0;
  };
  std::vector<STEP> path{{start, children(start)}};
  seen[std::size_t(start)] = 1;
  while (!path.empty()) {
    STEP& s = path.back();
    if (s.taken == s.next.size()) {
      seen[std::size_t(s.chunk)] = 2;
      path.pop_back();
      continue;
    }
    const int64_t c = s.next[s.taken++];
    if (seen[std::size_t(c)] == 1) return false;
    if (seen[std::size_t(c)] == 2) continue;
    seen[std::size_t(c)] = 1;
    path.push_back({c, children(c)});
  }
  return true;
}

}  // namespace

HELPFILE::~HELPFILE() {
  if (_chm != nullptr) chm_close(_chm);
}

std::string HELPFILE::FOLD(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

bool HELPFILE::OPEN(const std::string& path) {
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
  const std::string file = "/proc/self/fd/" + std::to_string(opened.fd);
  if (!DIRECTORYSOUND(file)) return false;
  _chm = chm_open(file.c_str());
  if (_chm == nullptr) return false;
  if (!COMPRESSIONSOUND()) {
    chm_close(_chm);
    _chm = nullptr;
    return false;
  }
  return true;
}

bool HELPFILE::DIRECTORYSOUND(const std::string& path) {
  // chmlib takes the directory's chunk size from the file and allocates it before reading: the
  // headers are checked first, so a damaged size cannot make it ask for gigabytes
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = uint64_t(in.tellg());
  std::string itsf(0x58, '\0');
  in.seekg(0);
  if (!in.read(itsf.data(), std::streamsize(itsf.size())) || itsf.compare(0, 4, "ITSF") != 0)
    return false;
  const uint64_t dirOffset = littleEndian(itsf, 0x48, 8), dirLength = littleEndian(itsf, 0x50, 8);
  if (dirOffset > fileSize || dirLength > fileSize - dirOffset) return false;
  std::string itsp(0x30, '\0');
  in.seekg(std::streamoff(dirOffset));
  if (!in.read(itsp.data(), std::streamsize(itsp.size())) || itsp.compare(0, 4, "ITSP") != 0)
    return false;
  const uint64_t chunk = littleEndian(itsp, 0x10, 4);
  const uint64_t headerLength = littleEndian(itsp, 0x08, 4);
  const uint64_t chunks = littleEndian(itsp, 0x2C, 4);
  if (chunk < 0x100 || chunk > 0x100000 || headerLength > dirLength) return false;
  if (chunks > (dirLength - headerLength) / chunk || chunks * chunk > MAX_DIRECTORY_SIZE) return false;
  std::string directory(std::size_t(chunks * chunk), '\0');
  in.seekg(std::streamoff(dirOffset + headerLength));
  if (!in.read(directory.data(), std::streamsize(directory.size()))) return false;
  return directoryWalksEnd(directory, std::size_t(chunk), chunkNumber(littleEndian(itsp, 0x1C, 4)),
                           chunkNumber(littleEndian(itsp, 0x20, 4)));
}

bool HELPFILE::COMPRESSIONSOUND() const {
  // chmlib divides by the window, the reset interval and the block length the file states and
  // keeps decompressed blocks of that length: values that no compiler writes would crash it or
  // make it ask for gigabytes, so such a file counts as damaged before anything compressed is read
  const auto control = READOBJECT("::DataSpace/Storage/MSCompressed/ControlData", true);
  const auto table = READOBJECT(
      "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
      "InstanceData/ResetTable",
      true);
  if (!control && !table) return true;  // nothing compressed in the file
  if (!control || !table || control->size() < 0x1C || table->size() < 40) return false;
  if (control->compare(4, 4, "LZXC") != 0) return false;
  const uint64_t version = littleEndian(*control, 8, 4);
  uint64_t resetInterval = littleEndian(*control, 12, 4);
  uint64_t window = littleEndian(*control, 16, 4);
  const uint64_t windowsPerReset = littleEndian(*control, 20, 4);
  if (version == 2) {
    resetInterval *= 0x8000;
    window *= 0x8000;
  } else if (version != 1) {
    return false;
  }
  // an LZX window is a power of two from 32 KiB to 2 MiB
  if (window < 0x8000 || window > 0x200000 || (window & (window - 1)) != 0) return false;
  const uint64_t blocksPerReset = resetInterval / (window / 2) * windowsPerReset;
  if (resetInterval == 0 || windowsPerReset == 0 || blocksPerReset == 0 || blocksPerReset > 0x10000)
    return false;
  const uint64_t blockLength = littleEndian(*table, 32, 8);
  return blockLength != 0 && blockLength <= MAX_BLOCK_LENGTH;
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

std::optional<std::string> HELPFILE::READ(const std::string& path) const {
  if (_chm == nullptr) return std::nullopt;
  std::string p = path;
  while (p.compare(0, 2, "./") == 0) p.erase(0, 2);
  if (p.empty() || p.size() > CHM_MAX_PATHLEN) return std::nullopt;
  if (p[0] != '/') p.insert(0, "/");
  return READOBJECT(p);
}

std::optional<std::string> HELPFILE::READOBJECT(const std::string& p, bool storedOnly) const {
  if (_chm == nullptr || p.size() > CHM_MAX_PATHLEN) return std::nullopt;
  chmUnitInfo ui{};
  if (chm_resolve_object(_chm, p.c_str(), &ui) != CHM_RESOLVE_SUCCESS) return std::nullopt;
  if (storedOnly && ui.space != CHM_UNCOMPRESSED) return std::nullopt;
  if (ui.length > MAX_OBJECT_SIZE) return std::nullopt;
  // read in pieces, so a damaged directory that claims a large object costs only what the file
  // really holds
  std::string data;
  constexpr LONGUINT64 PIECE = 64u << 10;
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

std::vector<std::string> HELPFILE::TOPICS() const {
  ENUMERATION e;
  if (_chm != nullptr)
    chm_enumerate(_chm, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES, collectTopic, &e);
  return e.topics;
}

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
