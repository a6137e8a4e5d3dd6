/*
 * Decodes one fuzz input into a .shp and an optional .shx in a temporary folder for the process,
 * and opens them under a memory canvas. The flag bits choose a colour mode, a first scan by query,
 * and a display box or area. Two paintings follow, each checked to leave the canvas's scale,
 * offset, origin and colours unchanged. Then positions 0 to count + 1 are queried, and each
 * position from 1 to the count must answer a type while every other position answers -1. A failed
 * check prints a message and aborts.
 */
#include "shapefile_fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "graphics/shapefile/shape_handle.h"
#include "graphics/windows/g_memory.h"

namespace shapefuzz {

namespace {

[[noreturn]] void broken(const char* what) {
  std::fprintf(stderr, "shapefile fuzz: broken promise: %s\n", what);
  std::abort();
}

const std::string& folder() {
  static const std::string dir = [] {
    char tmpl[] = "/tmp/tsm-shapefuzz-XXXXXX";
    // If mkdtemp fails, the files go straight into /tmp and no cleanup is registered.
    const char* made = ::mkdtemp(tmpl);
    if (made == nullptr) return std::string("/tmp");
    // kept is static so the atexit lambda, which captures nothing, can reach the path.
    static std::string kept;
    kept = made;
    // The folder goes with the process.
    std::atexit([] {
      ::unlink((kept + "/map.shp").c_str());
      ::unlink((kept + "/map.shx").c_str());
      ::rmdir(kept.c_str());
    });
    return kept;
  }();
  return dir;
}

void put(const std::string& path, const char* data, std::size_t n) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(data, std::streamsize(n));
}

double valueAt(const uint8_t* data, size_t size, size_t at) {
  double d = 0;
  // Past the end of the input the value stays 0, so short inputs still yield a box.
  if (at + 8 <= size) std::memcpy(&d, data + at, 8);
  return d;
}

}  // namespace

std::string pack(uint8_t flags, const std::string& shp, const std::string& shx) {
  // A 100-byte .shp gives the length bytes 64 00 00 00, the little-endian form that shapefile()
  // reads back.
  std::string s(1, char(flags));
  const uint32_t n = uint32_t(shp.size());
  for (int i = 0; i < 4; ++i) s += char(n >> (8 * i));
  return s + shp + shx;
}

void shapefile(const uint8_t* data, size_t size) {
  if (size < 5) return;
  const uint8_t flags = data[0];
  uint32_t n = 0;
  std::memcpy(&n, data + 1, 4);
  // The length is held to what follows, so 0xFFFFFFFF on a 20-byte input gives a 15-byte .shp and
  // an empty .shx.
  const size_t shpSize = std::min<size_t>(n, size - 5);
  const std::string shp = folder() + "/map.shp", shx = folder() + "/map.shx";
  put(shp, reinterpret_cast<const char*>(data + 5), shpSize);
  // Without bit 0, any .shx left by an earlier input is removed.
  if (flags & 1) put(shx, reinterpret_cast<const char*>(data + 5 + shpSize), size - 5 - shpSize);
  else ::unlink(shx.c_str());

  GMEMORY memory(2, 48, 32);
  GRAPHICS& g = *memory._OGRAPHICS;
  g.SETSHAPEFILEOBJECT("fuzz", shp);
  switch ((flags >> 1) & 3) {
    case 1: g.SETSHAPECOLORRANDOM("fuzz"); break;
    case 2: g.SETSHAPECOLORARRAY("fuzz", ARRAY{0x0000FF, 0x00FF00}); break;
    case 3: g.SETSHAPECOLORTRANS("fuzz"); break;
    default: break;
  }
  USUAL records, box;
  if (flags & 0x20) g.GETSHAPEFILEBOX("fuzz", records, box);  // the first scan by a query
  if (flags & 8)
    g.SETSHAPESELECTBOX("fuzz", valueAt(data, size, 5 + 36), valueAt(data, size, 5 + 44),
                        valueAt(data, size, 5 + 52) + 1, valueAt(data, size, 5 + 60) + 1);
  if (flags & 16) g.SETSHAPESELECTAREA("fuzz", 3, 4, 30, 20);
  for (int pass = 0; pass < 2; ++pass) {
    const double fx = g._FFACTORX, fy = g._FFACTORY;
    const int32_t ox = g._NOFFSETX, oy = g._NOFFSETY, rx = g._NORIGINX, ry = g._NORIGINY;
    const uint32_t fill = g._NFILLCOLOR, line = g._NLINECOLOR;
    g.PAINTSHAPEFIGURES("fuzz");
    if (g._FFACTORX != fx || g._FFACTORY != fy || g._NOFFSETX != ox || g._NOFFSETY != oy ||
        g._NORIGINX != rx || g._NORIGINY != ry || g._NFILLCOLOR != fill || g._NLINECOLOR != line)
      broken("a painting changed the canvas's values");
  }
  g.GETSHAPEFILEBOX("fuzz", records, box);
  const int64_t count = records.asLong();
  if (count > 0 && !box.isArray()) broken("a scanned file without its box");
  // The cap of 64 bounds the work on files that claim huge counts.
  for (int64_t pos = 0; pos <= std::min<int64_t>(count + 1, 64); ++pos) {
    USUAL recNo, type, coord, rbox, parts;
    g.GETSHAPEFIGCOORDREC("fuzz", pos, recNo, type, coord);
    g.GETSHAPEFIGBOXREC("fuzz", pos, recNo, type, rbox, parts);
    const bool held = pos >= 1 && pos <= count;
    if (held != (type.asLong() != -1)) broken("a position answered against the record count");
    if (held) {
      USUAL at, idType, idCoord;
      g.GETSHAPEFIGCOORDID("fuzz", recNo, at, idType, idCoord);
      // The record number must be found at or before its position, which allows for an earlier
      // record carrying the same number.
      if (idType.asLong() == -1 || at.asLong() < 1 || at.asLong() > pos)
        broken("a record number that is held was not found at or before its position");
    }
  }
  g.SETSHAPEFILECLOSE("fuzz");
}

}  // namespace shapefuzz
