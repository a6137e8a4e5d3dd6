/*
 * Decodes the bytes of shapefile records: the integer and double readers, the type tables, and
 * layoutOf, which checks a record's counts and part starts and works out where each section lies.
 * CHECKDATA and READGEOMETRY both go through layoutOf, so a record passes one exactly when it
 * passes the other.
 */
#include "graphics/shapefile/shape_record.h"

#include <cstring>

int32_t GCHBIGENDTOL(std::string_view c4) {
  // Bytes missing from a short string stay 0x20, so "AB" reads as 0x41422020.
  unsigned char b[4] = {0x20, 0x20, 0x20, 0x20};
  for (std::size_t i = 0; i < 4 && i < c4.size(); ++i) b[i] = static_cast<unsigned char>(c4[i]);
  return int32_t((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) |
                 uint32_t(b[3]));
}

namespace shp {

uint32_t NORMALISE(int32_t code) {
  switch (code) {
    case 1: case 11: case 21: return POINT;
    case 8: case 18: case 28: return MULTIPOINT;
    case 3: case 13: case 23: return POLYLINE;
    case 5: case 15: case 25: return POLYGON;
    case 31: return MULTIPATCH;
    default: return NULLSHAPE;
  }
}

uint32_t DATASTART(uint32_t type) { return type == POINT ? 4u : 36u; }

// Content is the 4-byte type code plus the data: a point adds 16 bytes (20), a multipoint a
// 32-byte box and its count (40), and the part-based types a box and two counts (44).
uint32_t MINCONTENT(uint32_t type) {
  switch (type) {
    case POINT: return 20;
    case MULTIPOINT: return 40;
    case POLYLINE: case POLYGON: case MULTIPATCH: return 44;
    default: return 4;
  }
}

int32_t LEINT(const unsigned char* p) {
  return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) |
                 (uint32_t(p[3]) << 24));
}

double LEDOUBLE(const unsigned char* p) {
  uint64_t v = 0;
  // Gathers the bytes from the last to the first, then copies the bits unchanged into the double.
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

namespace {

// The layout of a record's data after its counts have been checked: number of parts and points,
// where the part starts, the part types and the points begin.
struct LAYOUT {
  int64_t parts = 0, points = 0, startsAt = 0, typesAt = -1, pointsAt = 0;
};

bool layoutOf(uint32_t type, std::string_view data, LAYOUT& l) {
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  const int64_t size = int64_t(data.size());
  switch (type) {
    case POINT:
      if (size < 16) return false;
      l.points = 1;
      return true;
    case MULTIPOINT:
      if (size < 4) return false;
      l.points = LEINT(d);
      l.pointsAt = 4;
      // The count is checked before it is used, and a 32-bit count times 16 cannot overflow 64
      // bits.
      return l.points >= 0 && l.pointsAt + 16 * l.points <= size;
    case POLYLINE:
    case POLYGON:
    case MULTIPATCH: {
      if (size < 8) return false;
      l.parts = LEINT(d);
      l.points = LEINT(d + 4);
      if (l.parts < 0 || l.points < 0) return false;
      l.startsAt = 8;
      const int64_t perPart = type == MULTIPATCH ? 8 : 4;
      // Multipatch part types follow the part starts, so the points begin 4 bytes per part further
      // on: 2 parts put the types at 16 and the points at 24.
      if (type == MULTIPATCH) l.typesAt = 8 + 4 * l.parts;
      l.pointsAt = 8 + perPart * l.parts;
      // pointsAt is tested first so that size - pointsAt is never negative. Example: a polyline of
      // 2 parts and 5 points needs 8 + 8 + 80 = 96 bytes.
      if (l.pointsAt > size || 16 * l.points > size - l.pointsAt) return false;
      // Part starts rise (or stay) within 0..n.
      int64_t previous = 0;
      for (int64_t k = 0; k < l.parts; ++k) {
        const int64_t s = LEINT(d + l.startsAt + 4 * k);
        if (s < previous || s > l.points) return false;
        previous = s;
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace

bool CHECKDATA(uint32_t type, std::string_view data) {
  LAYOUT l;
  return layoutOf(type, data, l);
}

bool READGEOMETRY(uint32_t type, std::string_view data, GEOMETRY& g) {
  // Reset first, so a refused record leaves g empty.
  g = GEOMETRY();
  LAYOUT l;
  if (!layoutOf(type, data, l)) return false;
  const auto* d = reinterpret_cast<const unsigned char*>(data.data());
  g.points.resize(std::size_t(l.points));
  for (int64_t i = 0; i < l.points; ++i) {
    const unsigned char* p = d + l.pointsAt + 16 * i;
    g.points[std::size_t(i)] = {LEDOUBLE(p), LEDOUBLE(p + 8)};
  }
  if (type == POINT || type == MULTIPOINT) {
    g.counts.push_back(uint32_t(l.points));
    return true;
  }
  // A single part takes every point, whatever its start says.
  if (l.parts == 1) {
    g.counts.push_back(uint32_t(l.points));
  } else {
    for (int64_t k = 0; k < l.parts; ++k) {
      const int64_t s = LEINT(d + l.startsAt + 4 * k);
      const int64_t e = k + 1 < l.parts ? LEINT(d + l.startsAt + 4 * (k + 1)) : l.points;
      g.counts.push_back(uint32_t(e - s));
    }
    // Points before the first part's start belong to no part.
    if (l.parts > 1) {
      // Example: starts 2 and 4 over 6 points give counts 2 and 2, and the first two points are
      // dropped, leaving 4.
      const int64_t first = LEINT(d + l.startsAt);
      g.points.erase(g.points.begin(), g.points.begin() + first);
    }
  }
  if (type == MULTIPATCH)
    for (int64_t k = 0; k < l.parts; ++k) g.partTypes.push_back(LEINT(d + l.typesAt + 4 * k));
  return true;
}

}  // namespace shp
