#pragma once
// The bytes of a compiled help file as the tests damage them, read here independently of the
// program's own reader.
//
// The file header (ITSF) gives the directory's offset (0x48), its length (0x50) and the offset of
// the stored content behind it (0x58); the directory header (ITSP) its own length (0x08), the
// chunk size (0x10), the index root (0x1C, -1 for none) and the chunk count (0x2C). Chunks
// follow the directory header; a listing chunk (PMGL) holds its free space at 0x04, names the
// next one at 0x10 and lists entries from 0x14: a name (its length and its bytes), then the
// section, the start and the length of the object; an index chunk (PMGI) holds entries of a name
// and the chunk to go down to. Numbers inside chunks take seven bits a byte, the high bit set on
// all but the last.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace chmtest {

// Little-endian fields.
inline uint64_t field(const std::string& s, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(s[at + std::size_t(i)]);
  return v;
}
inline void setField(std::string& s, std::size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s[at + std::size_t(i)] = char(v >> (8 * i) & 0xFF);
}

struct DIRECTORY {
  std::size_t dir, header, chunk, chunks;
  explicit DIRECTORY(const std::string& chm)
      : dir(field(chm, 0x48, 8)), header(field(chm, dir + 0x08, 4)), chunk(field(chm, dir + 0x10, 4)),
        chunks(field(chm, dir + 0x2C, 4)) {}
  std::size_t chunkAt(std::size_t n) const { return dir + header + n * chunk; }
};

// An object's entry in the first listing chunk: where its section number stands, and its start
// and length in that section.
struct ENTRY {
  std::size_t sectionAt;
  uint64_t start, length;
};

inline uint64_t encoded(const std::string& s, std::size_t& at) {
  uint64_t v = 0;
  for (;;) {
    const auto b = uint8_t(s.at(at++));
    v = v << 7 | (b & 0x7F);
    if (b < 0x80) return v;
  }
}

inline ENTRY entryOf(const std::string& chm, const std::string& name) {
  const DIRECTORY d(chm);
  const std::size_t base = d.chunkAt(0);
  const std::size_t end = base + d.chunk - field(chm, base + 4, 4);
  for (std::size_t p = base + 0x14; p < end;) {
    const uint64_t n = encoded(chm, p);
    const std::string found = chm.substr(p, n);
    p += n;
    ENTRY e{p, 0, 0};
    encoded(chm, p);
    e.start = encoded(chm, p);
    e.length = encoded(chm, p);
    if (found == name) return e;
  }
  throw std::runtime_error("no entry " + name);
}

// The offset of the stored content (section 0).
inline std::size_t contentAt(const std::string& chm) { return field(chm, 0x58, 8); }

inline const std::string CONTROLDATA = "::DataSpace/Storage/MSCompressed/ControlData";
inline const std::string RESETTABLE =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
inline const std::string CONTENT = "::DataSpace/Storage/MSCompressed/Content";

}  // namespace chmtest
