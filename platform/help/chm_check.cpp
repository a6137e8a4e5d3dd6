#include "platform/help/chm_check.h"

#include <chm_lib.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

// The layout of a compiled help file, as far as chmlib reads it:
//   file header (ITSF) at 0: version 0x04 (2 or 3), header length 0x08, directory offset 0x48 and
//     length 0x50 (64 bits each), content offset 0x58 (version 3; version 2: behind the directory);
//   directory header (ITSP) at the directory offset, 0x54 bytes: version 0x04 (1), its length
//     0x08 (0x54), chunk size 0x10, index root 0x1C (-1: none), first listing chunk 0x20, chunk
//     count 0x2C; the chunks follow it;
//   listing chunk (PMGL): free space at its end 0x04, next listing chunk 0x10, entries from 0x14;
//     an entry is a name (its length and bytes) and its section, start and length;
//   index chunk (PMGI): free space 0x04, entries from 0x08: a name and the chunk to go down to;
//   numbers inside chunks take seven bits a byte, the high bit set on all but the last byte;
//   section 0 is stored at the content offset; section 1 is LZX-compressed into the object
//   Content, whose window and reset interval the object ControlData states and whose blocks the
//   object ResetTable lists.

namespace help {
namespace {

const char* const RESETTABLE =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
    "InstanceData/ResetTable";
const char* const CONTROLDATA = "::DataSpace/Storage/MSCompressed/ControlData";
const char* const CONTENT = "::DataSpace/Storage/MSCompressed/Content";

constexpr uint64_t DIRECTORYHEADER = 0x54;
// LZX decompresses in frames of 32 KiB, and help compilers write one frame per block.
constexpr uint64_t BLOCKLENGTH = 0x8000;
// chmlib reads a compressed block into a buffer 6144 bytes longer than a block and its decoder
// looks a few bytes past the block's end: a block may be at most this much longer than a frame
// (one that does not compress well is a few bytes longer).
constexpr uint64_t BLOCKSLACK = 4096;
// chmlib decompresses every block since the last reset before the one it wants; the resets a
// file states bound that work.
constexpr uint32_t MAXBLOCKSPERRESET = 0x10000;

uint64_t littleEndian(const std::string& s, std::size_t at, int bytes) {
  uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | uint8_t(s[at + std::size_t(i)]);
  return v;
}

// Whether [at, at + n) lies inside [0, size), without overflow.
bool inside(uint64_t at, uint64_t n, uint64_t size) { return at <= size && n <= size - at; }

// A chunk number as chmlib reads it: a signed 32-bit value, -1 for none.
int64_t chunkNumber(uint64_t raw) { return int64_t(int32_t(uint32_t(raw))); }

// A number inside a chunk, seven bits a byte; FALSE when it runs past the end.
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

// chmlib looks objects up regardless of ASCII case.
bool sameName(const std::string& a, const char* b) {
  if (a.size() != std::strlen(b)) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

class FILEBYTES {
 public:
  explicit FILEBYTES(std::istream& in) : _in(in) {
    _in.seekg(0, std::ios::end);
    const std::streamoff end = _in.tellg();
    _size = end > 0 ? uint64_t(end) : 0;
  }
  uint64_t SIZE() const { return _size; }
  // The bytes [at, at + n), or nothing when they do not all lie in the file.
  std::optional<std::string> READ(uint64_t at, uint64_t n) {
    if (!inside(at, n, _size)) return std::nullopt;
    std::string s(std::size_t(n), '\0');
    _in.clear();
    _in.seekg(std::streamoff(at));
    if (!_in.read(s.data(), std::streamsize(n))) return std::nullopt;
    return s;
  }

 private:
  std::istream& _in;
  uint64_t _size = 0;
};

struct ENTRY {
  std::string name;  // as chmlib compares it: up to its first NUL
  uint64_t space = 0, start = 0, length = 0;
};

struct CHUNK {
  enum { OTHER, LISTING, INDEX } kind = OTHER;
  int64_t next = -1;              // a listing chunk's successor
  std::vector<ENTRY> entries;     // a listing chunk's objects
  std::vector<int64_t> children;  // the chunks an index chunk leads down to
};

// One chunk read as chmlib reads it. FALSE when its free space is larger than the chunk or an
// entry runs past the used part: chmlib would read past its buffer.
bool readChunk(const std::string& dir, std::size_t base, std::size_t size, CHUNK* c) {
  const bool listing = dir.compare(base, 4, "PMGL") == 0;
  if (!listing && dir.compare(base, 4, "PMGI") != 0) return true;  // chmlib gives up at such a chunk
  c->kind = listing ? CHUNK::LISTING : CHUNK::INDEX;
  const std::size_t header = listing ? 0x14 : 0x08;
  const uint64_t freeSpace = littleEndian(dir, base + 4, 4);
  if (freeSpace > size - header) return false;
  if (listing) c->next = chunkNumber(littleEndian(dir, base + 0x10, 4));
  const std::size_t end = base + size - std::size_t(freeSpace);
  for (std::size_t p = base + header; p < end;) {
    uint64_t nameLength = 0;
    // chmlib copies a name into a buffer of CHM_MAX_PATHLEN + 1 bytes; an empty one it indexes
    // one byte before its start
    if (!encodedNumber(dir, p, end, &nameLength) || nameLength == 0 || nameLength > CHM_MAX_PATHLEN ||
        nameLength > end - p)
      return false;
    ENTRY e;
    e.name = dir.substr(p, std::size_t(nameLength));
    e.name.resize(std::strlen(e.name.c_str()));
    p += std::size_t(nameLength);
    if (listing) {
      if (!encodedNumber(dir, p, end, &e.space) || !encodedNumber(dir, p, end, &e.start) ||
          !encodedNumber(dir, p, end, &e.length))
        return false;
      c->entries.push_back(std::move(e));
    } else {
      uint64_t child = 0;
      if (!encodedNumber(dir, p, end, &child)) return false;
      c->children.push_back(chunkNumber(child));
    }
  }
  return true;
}

// Whether chmlib's walks over the chunks come to an end and stay among them. It lists the file
// by following each listing chunk's link to the next from the first, and finds an object by
// going down the index chunks from the root; it remembers neither, so a link back to a chunk
// already passed would make it read forever, and a link past the chunks makes it read whatever
// lies there as a chunk. Both walks are made here with a record of the chunks seen.
bool walksEnd(const std::vector<CHUNK>& chunks, int64_t root, int64_t head) {
  const auto count = int64_t(chunks.size());
  const auto is = [&](int64_t n, auto kind) { return n >= 0 && n < count && chunks[std::size_t(n)].kind == kind; };

  std::vector<uint8_t> seen(chunks.size(), 0);
  if (!is(head, CHUNK::LISTING)) return false;
  for (int64_t n = head; n != -1; n = chunks[std::size_t(n)].next) {
    if (!is(n, CHUNK::LISTING) || seen[std::size_t(n)]) return false;
    seen[std::size_t(n)] = 1;
  }

  // the index: a path that comes back to an index chunk on it is a loop; a listing chunk ends it
  std::fill(seen.begin(), seen.end(), 0);  // 1 on the current path, 2 done
  const int64_t start = root < 0 ? head : root;  // chmlib starts at the first listing chunk then
  if (is(start, CHUNK::LISTING)) return true;
  if (!is(start, CHUNK::INDEX)) return false;
  struct STEP {
    int64_t chunk;
    std::size_t taken = 0;
  };
  std::vector<STEP> path{{start}};
  seen[std::size_t(start)] = 1;
  while (!path.empty()) {
    STEP& s = path.back();
    const std::vector<int64_t>& next = chunks[std::size_t(s.chunk)].children;
    if (s.taken == next.size()) {
      seen[std::size_t(s.chunk)] = 2;
      path.pop_back();
      continue;
    }
    const int64_t c = next[s.taken++];
    if (c == -1 || is(c, CHUNK::LISTING)) continue;
    if (!is(c, CHUNK::INDEX) || seen[std::size_t(c)] == 1) return false;
    if (seen[std::size_t(c)] == 2) continue;
    seen[std::size_t(c)] = 1;
    path.push_back({c});
  }
  return true;
}

// The one entry of that name, or null when there is none or more than one (chmlib would take
// whichever its index leads to).
const ENTRY* onlyEntry(const std::vector<CHUNK>& chunks, const char* name, bool* duplicate) {
  const ENTRY* found = nullptr;
  for (const CHUNK& c : chunks)
    for (const ENTRY& e : c.entries)
      if (sameName(e.name, name)) {
        if (found != nullptr) *duplicate = true;
        found = &e;
      }
  return found;
}

// The window, reset interval and resets of the compression as chmlib computes them (in 32 bits)
// in chm_open, which already divides by half the window; the number of blocks between resets.
std::optional<uint32_t> blocksPerReset(const std::string& control) {
  if (control.compare(4, 4, "LZXC") != 0) return std::nullopt;
  const auto version = uint32_t(littleEndian(control, 8, 4));
  auto resetInterval = uint32_t(littleEndian(control, 12, 4));
  auto window = uint32_t(littleEndian(control, 16, 4));
  const auto windowsPerReset = uint32_t(littleEndian(control, 20, 4));
  if (version == 2) {
    resetInterval *= 0x8000u;
    window *= 0x8000u;
  } else if (version != 1) {
    return std::nullopt;
  }
  // an LZX window is a power of two from 32 KiB to 2 MiB
  if (window < 0x8000u || window > 0x200000u || (window & (window - 1)) != 0) return std::nullopt;
  if (resetInterval == 0 || resetInterval % (window / 2) != 0 || windowsPerReset == 0) return std::nullopt;
  const uint32_t blocks = resetInterval / (window / 2) * windowsPerReset;
  if (blocks == 0 || blocks > MAXBLOCKSPERRESET || BLOCKLENGTH > window) return std::nullopt;
  return blocks;
}

// The compression statement: chmlib reads the control data and the reset table when the three
// objects are named, each stored plainly (one said to be compressed would be decompressed with
// a reset table not yet read). Then every block address must lie in order, each block must fit
// chmlib's buffer, and every compressed object must lie inside the blocks the table lists.
bool compressionSound(FILEBYTES& file, uint64_t data, const std::vector<CHUNK>& chunks) {
  bool duplicate = false;
  const ENTRY* table = onlyEntry(chunks, RESETTABLE, &duplicate);
  const ENTRY* control = onlyEntry(chunks, CONTROLDATA, &duplicate);
  const ENTRY* content = onlyEntry(chunks, CONTENT, &duplicate);
  if (duplicate) return false;
  if (table == nullptr && control == nullptr && content == nullptr) return true;  // nothing compressed
  if (table == nullptr || control == nullptr || content == nullptr) return false;
  for (const ENTRY* e : {table, control, content})
    if (e->space != CHM_UNCOMPRESSED || data > file.SIZE() || !inside(e->start, e->length, file.SIZE() - data))
      return false;

  // chmlib reads the control data into a buffer of 256 bytes
  if (control->length < 0x18 || control->length > 256) return false;
  const auto controlBytes = file.READ(data + control->start, control->length);
  if (!controlBytes || !blocksPerReset(*controlBytes)) return false;

  if (table->length < 0x28 || table->length > MAX_CHM_RESET_TABLE) return false;
  const auto t = file.READ(data + table->start, table->length);
  if (!t) return false;
  const uint64_t version = littleEndian(*t, 0, 4), blocks = littleEndian(*t, 4, 4),
                 addresses = littleEndian(*t, 12, 4), uncompressed = littleEndian(*t, 16, 8),
                 compressed = littleEndian(*t, 24, 8), blockLength = littleEndian(*t, 32, 8);
  if (version != 2 || blockLength != BLOCKLENGTH || blocks == 0) return false;
  if (!inside(addresses, blocks * 8, t->size()) || uncompressed > blocks * blockLength) return false;
  if (compressed > content->length) return false;
  // the blocks in order, each one at most a frame and the slack long; the last ends at the
  // compressed length
  uint64_t previous = 0;
  for (uint64_t b = 0; b <= blocks; ++b) {
    const uint64_t at = b < blocks ? littleEndian(*t, std::size_t(addresses + b * 8), 8) : compressed;
    if (at > compressed || (b > 0 && (at < previous || at - previous > blockLength + BLOCKSLACK))) return false;
    previous = at;
  }

  for (const CHUNK& c : chunks)
    for (const ENTRY& e : c.entries)
      if (e.space != CHM_UNCOMPRESSED && !inside(e.start, e.length, uncompressed)) return false;
  return true;
}

}  // namespace

bool ChmFileIsSound(std::istream& in) {
  FILEBYTES file(in);
  const auto itsf = file.READ(0, 0x60);  // chmlib reads this much whatever the version
  if (!itsf || itsf->compare(0, 4, "ITSF") != 0) return false;
  const uint64_t version = littleEndian(*itsf, 4, 4), headerLength = littleEndian(*itsf, 8, 4);
  if (!(version == 2 && headerLength >= 0x58) && !(version == 3 && headerLength >= 0x60)) return false;
  const uint64_t dirOffset = littleEndian(*itsf, 0x48, 8), dirLength = littleEndian(*itsf, 0x50, 8);
  if (!inside(dirOffset, dirLength, file.SIZE()) || dirLength < DIRECTORYHEADER) return false;
  const uint64_t data = version == 3 ? littleEndian(*itsf, 0x58, 8) : dirOffset + dirLength;
  if (data > file.SIZE()) return false;

  const auto itsp = file.READ(dirOffset, DIRECTORYHEADER);
  if (!itsp || itsp->compare(0, 4, "ITSP") != 0 || littleEndian(*itsp, 4, 4) != 1 ||
      littleEndian(*itsp, 8, 4) != DIRECTORYHEADER)
    return false;
  // chmlib allocates a chunk of the stated size for every lookup
  const uint64_t chunkSize = littleEndian(*itsp, 0x10, 4), count = littleEndian(*itsp, 0x2C, 4);
  if (chunkSize < 0x100 || chunkSize > 0x100000) return false;
  if (count > (dirLength - DIRECTORYHEADER) / chunkSize || count * chunkSize > MAX_CHM_DIRECTORY) return false;
  const auto directory = file.READ(dirOffset + DIRECTORYHEADER, count * chunkSize);
  if (!directory) return false;

  std::vector<CHUNK> chunks(static_cast<std::size_t>(count));
  for (std::size_t n = 0; n < chunks.size(); ++n)
    if (!readChunk(*directory, n * std::size_t(chunkSize), std::size_t(chunkSize), &chunks[n])) return false;
  if (!walksEnd(chunks, chunkNumber(littleEndian(*itsp, 0x1C, 4)), chunkNumber(littleEndian(*itsp, 0x20, 4))))
    return false;
  return compressionSound(file, data, chunks);
}

}  // namespace help
