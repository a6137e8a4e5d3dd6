// The NTv2 format as both forms share it: the named records of the overview header and of each
// sub-grid header, their rules, and the sub-grid list with its parent/child links.
//
// A binary file is a sequence of 16-byte records (8-character name, 8-byte value): the overview
// header, then per sub-grid its header and GS_COUNT nodes of four float32 (latitude shift,
// longitude shift, latitude accuracy, longitude accuracy), rows from south to north, each row from
// east to west, and finally the record END. Bounds, increments and shifts are in GS_TYPE units;
// longitudes count positive to the WEST in the file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace terrix {

enum class Form : int32_t { Binary = 0, Ascii = 1 };
enum class ByteOrder { Little, Big };

constexpr uint64_t kRecordSize = 16;
constexpr int kOverviewRecords = 11;
constexpr int kSubGridRecords = 11;
constexpr uint64_t kOverviewBytes = kOverviewRecords * kRecordSize;
constexpr uint64_t kSubGridHeaderBytes = kSubGridRecords * kRecordSize;
constexpr uint64_t kNodeBytes = 16;

extern const std::array<std::string_view, kOverviewRecords> kOverviewNames;
extern const std::array<std::string_view, kSubGridRecords> kSubGridNames;

// Older files name SYSTEM_F/SYSTEM_T DATUM_F/DATUM_T; both are read, and the name is kept on writing.
bool isOverviewName(int index, std::string_view name, bool* datumLabel = nullptr);
std::string_view overviewName(int index, bool datumLabels);

// An 8-byte text field as it stands in a binary file, padded with blanks (some writers pad with NULs).
struct Text8 {
  std::array<char, 8> bytes{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};

  static Text8 from(std::string_view text);  // at most 8 characters, padded with blanks
  std::string_view trimmed() const;          // without trailing blanks and NULs
  bool operator==(const Text8& other) const { return trimmed() == other.trimmed(); }
};

struct OverviewHeader {
  int32_t numOrec = kOverviewRecords;
  int32_t numSrec = kSubGridRecords;
  int32_t numFile = 0;
  Text8 gsType;
  Text8 version;
  Text8 systemF;
  Text8 systemT;
  bool datumLabels = false;
  double majorF = 0, minorF = 0, majorT = 0, minorT = 0;
};

struct SubGridHeader {
  Text8 name;
  Text8 parent;
  Text8 created;
  Text8 updated;
  double sLat = 0, nLat = 0, eLong = 0, wLong = 0, latInc = 0, longInc = 0;
  int32_t gsCount = 0;
};

// Node rows (south to north) and columns (east to west) that a sub-grid's bounds imply.
struct NodeGrid {
  int64_t rows = 0;
  int64_t cols = 0;
  int64_t count() const { return rows * cols; }
};

// A sub-grid's borders in east-positive degrees.
struct Extent {
  double south = 0, north = 0, east = 0, west = 0;
};

struct SubGrid {
  SubGridHeader header;
  NodeGrid nodes;
  uint64_t dataOffset = 0;  // binary form: byte offset of the first node
  int parent = -1;          // index into GridStructure::subGrids, -1 for a top-level sub-grid
  std::vector<int> children;
};

// Everything a file says about itself, without its node values.
struct GridStructure {
  Form form = Form::Binary;
  ByteOrder byteOrder = ByteOrder::Little;
  uint64_t fileSize = 0;
  OverviewHeader overview;
  double unitsPerDegree = 3600;  // GS_TYPE units in one degree
  std::vector<SubGrid> subGrids;

  Extent extent(int index) const;
  Extent envelope() const;  // smallest south and west, largest north and east over all sub-grids
};

// GS_TYPE units per degree: SECONDS 3600, MINUTES 60, DEGREES 1; throws for anything else.
double unitsPerDegree(const Text8& gsType);

// Checks one sub-grid header (number counts from 1) and returns the node grid its bounds imply.
NodeGrid checkSubGridHeader(const SubGridHeader& header, int number);

// Resolves the PARENT names into indices and child lists; throws for an unknown parent or a loop.
void linkSubGrids(std::vector<SubGrid>& subGrids);

bool isNoneParent(const Text8& parent);

}  // namespace terrix
