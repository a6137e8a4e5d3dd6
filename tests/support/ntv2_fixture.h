// Synthetic NTv2 grids for the tests: a small generator that writes both forms byte by byte from
// the published layout (independently of the engine's writers), temporary folders, and helpers that
// run the independent reference tools (PROJ's cct, GDAL's gdalinfo).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "terrix/ntv2_format.h"

namespace ntv2test {

using Node = std::array<float, 4>;  // latitude shift, longitude shift, their accuracies

// Shift of a node as a function of its position (east-positive degrees): {dLat, dLon} in seconds,
// longitude shift positive WEST as the file stores it.
using ShiftFunction = std::function<std::array<float, 2>(double lon, double lat)>;

struct TestSubGrid {
  std::string name;
  std::string parent = "NONE";
  std::string created = "01-02-25";
  std::string updated = "03-04-25";
  double sLat = 0, nLat = 0, eLong = 0, wLong = 0, latInc = 0, longInc = 0;  // file units
  std::optional<int32_t> gsCount;  // default: the node count
  std::vector<Node> nodes;         // rows south to north, each row east to west
};

struct TestGrid {
  int32_t numOrec = 11;
  int32_t numSrec = 11;
  std::optional<int32_t> numFile;  // default: the number of sub-grids
  std::string gsType = "SECONDS";
  std::string version = "NTv2.0";
  std::string systemF = "DHDN90";
  std::string systemT = "ETRS89";
  double majorF = 6377397.155, minorF = 6356078.963, majorT = 6378137.0, minorT = 6356752.314;
  std::vector<TestSubGrid> subGrids;
  bool withEnd = true;
};

// A sub-grid over a rectangle in east-positive degrees with increments in seconds, its nodes
// filled from `shift` (accuracies 0.01 and 0.02).
TestSubGrid makeSubGrid(const std::string& name, const std::string& parent, double west, double east, double south,
                        double north, double latIncSeconds, double lonIncSeconds, const ShiftFunction& shift);

// A smooth field: dLat = 0.5 + 0.1·lat − 0.05·lon + 0.01·lat·lon, dLon (positive west) =
// −1.2 + 0.2·lon + 0.03·lat − 0.004·lat·lon (seconds). Being bilinear in lat and lon it is
// reproduced exactly by bilinear interpolation, up to the float32 rounding of the nodes.
std::array<float, 2> smoothShift(double lon, double lat);

// Three sub-grids: "PARENT" 5..15 E, 47..55 N at 0.5°/0.5°; inside it "CHILD" 8..10 E,
// 49..51 N at 0.1°; and a disjoint "ISLAND" 20..22 E, 47..48 N at 0.25°, with a gap between.
TestGrid nestedGrid();

std::string toBinary(const TestGrid& grid, bool bigEndian = false);
std::string toAscii(const TestGrid& grid, const std::string& lineEnd = "\r\n");

struct TempDir {
  TempDir();
  ~TempDir();
  std::string path;
  std::string file(const std::string& name) const { return path + "/" + name; }
};

void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& folder);

// Runs a command through the shell and returns its standard output.
std::string runCommand(const std::string& command);

// What gdalinfo reports of one sub-grid ("NTv2:<index>:<file>") or of a file's first sub-grid.
struct GdalInfo {
  int cols = 0, rows = 0;
  double originX = 0, originY = 0, pixelX = 0, pixelY = 0;  // pixel-is-area corners
  std::map<std::string, std::string> metadata;
  int subDatasets = 0;
  // Node borders in east-positive degrees (half a pixel inside the pixel corners).
  double west() const { return originX + pixelX / 2; }
  double north() const { return originY + pixelY / 2; }
  double east() const { return west() + (cols - 1) * pixelX; }
  double south() const { return north() + (rows - 1) * pixelY; }
};
GdalInfo gdalInfo(const std::string& dataset);

// How the extraction window reads a sub-grid header text back: every "#" removed, CR LF made a
// blank, each label made the marker "#", then 4 values per row (7 in full mode: also the two
// spacings and the node count), each the number at the start of the first 20 characters after its
// marker; row 0 is the envelope of the borders (south, north, east, west).
std::vector<std::vector<double>> borderTable(std::string text, bool full, bool german);

// The text of the engine's last failure (geterrorcode).
std::string lastError();

// The structure of a binary grid file, read with the engine's reader.
terrix::GridStructure readBinaryFile(const std::string& path);

// The real national grids of Debian's proj-data that the tests compare against.
std::vector<std::string> realGrids();

// PROJ's forward horizontal grid shift of lon/lat pairs; NaN pairs where cct reports an error.
std::vector<std::array<double, 2>> cctShift(const std::string& grid, const std::vector<std::array<double, 2>>& points);

}  // namespace ntv2test
