#pragma once
// The bytes of a shapefile: the big-endian helper, the normalised record types, and the geometry
// of one record read from its data (the bytes from the record's data offset to the end of its
// content). Every count and start is checked against the data before a point is read, so a
// record whose counts do not fit its bytes is refused as a whole and nothing outside it is read.
#include <cstdint>
#include <string_view>
#include <vector>

// The four bytes of c4 as a big-endian 32-bit integer, the first byte the most significant; a
// string shorter than four bytes counts as padded with blanks.
int32_t GCHBIGENDTOL(std::string_view c4);

namespace shp {

// Normalised record types.
enum : uint32_t { NULLSHAPE = 0, POINT = 1, POLYLINE = 3, POLYGON = 5, MULTIPOINT = 8, MULTIPATCH = 31 };

// A type code of a record as its normalised type: the Z and M variants count as their plain type,
// every unknown code as 0.
uint32_t NORMALISE(int32_t code);

// Where the data of a record of that type starts in its content (4 for a point: its X; 36 for
// the others: the count after the box), and the fewest content bytes the type needs.
uint32_t DATASTART(uint32_t type);
uint32_t MINCONTENT(uint32_t type);

int32_t LEINT(const unsigned char* p);
double LEDOUBLE(const unsigned char* p);

struct XY {
  double x = 0, y = 0;
};

// The geometry of one record: its points in file order, split into parts (counts summing to the
// number of points); a point or multipoint has one part per point set. Part types for multipatches.
struct GEOMETRY {
  std::vector<XY> points;
  std::vector<uint32_t> counts;
  std::vector<int32_t> partTypes;
};

// Reads the geometry of a record of a normalised type from its data. False when the data is too
// short for the type, a count is negative or larger than the data holds, or the part starts fall
// or lie outside 0..n; g is then left empty.
bool READGEOMETRY(uint32_t type, std::string_view data, GEOMETRY& g);

// Only checks what READGEOMETRY checks, without building anything.
bool CHECKDATA(uint32_t type, std::string_view data);

}  // namespace shp
