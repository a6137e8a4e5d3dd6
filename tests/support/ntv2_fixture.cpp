/*
 * Builds NTv2 grids for tests and reads results back through independent tools. makeSubGrid
 * samples a shift function at every node of a sub-grid, nestedGrid puts three sub-grids together,
 * and toBinary and toAscii both drive the same record walk, writeRecords, with a byte writer or a
 * text writer. The rest covers temporary folders, whole-file reading and writing, and parsing what
 * gdalinfo, cct and a printed border listing produce into plain numbers.
 */
#include "support/ntv2_fixture.h"

#include "support/command.h"
#include "terrix/binary_reader.h"
#include "terrix/terrix.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>

namespace ntv2test {

namespace fs = std::filesystem;

TestSubGrid makeSubGrid(const std::string& name, const std::string& parent, double west, double east, double south,
                        double north, double latIncSeconds, double lonIncSeconds, const ShiftFunction& shift) {
  TestSubGrid s;
  s.name = name;
  s.parent = parent;
  // Bounds are stored in arc seconds, with longitudes negated, so east is the smaller value: west
  // 5 and east 15 give eLong -54000 and wLong -18000.
  s.sLat = south * 3600;
  s.nLat = north * 3600;
  s.eLong = -east * 3600;
  s.wLong = -west * 3600;
  s.latInc = latIncSeconds;
  s.longInc = lonIncSeconds;
  // Counts include both edges: PARENT's 8 degrees at 1800 seconds give 28800/1800 + 1 = 17 rows,
  // and its 10 degrees give 21 columns.
  auto rows = static_cast<int>(std::lround((s.nLat - s.sLat) / s.latInc)) + 1;
  auto cols = static_cast<int>(std::lround((s.wLong - s.eLong) / s.longInc)) + 1;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Rows go north from sLat, and columns go west from the east edge: for PARENT, column c lies
      // at longitude 15 - 0.5c degrees.
      double lat = (s.sLat + r * s.latInc) / 3600;
      double lon = -(s.eLong + c * s.longInc) / 3600;
      auto v = shift(lon, lat);
      // Only the two shifts come from the function; the two accuracy values are the same at every
      // node.
      s.nodes.push_back({v[0], v[1], 0.01f, 0.02f});
    }
  }
  return s;
}

std::array<float, 2> smoothShift(double lon, double lat) {
  return {static_cast<float>(0.5 + 0.1 * lat - 0.05 * lon + 0.01 * lat * lon),
          static_cast<float>(-1.2 + 0.2 * lon + 0.03 * lat - 0.004 * lat * lon)};
}

TestGrid nestedGrid() {
  TestGrid g;
  g.subGrids.push_back(makeSubGrid("PARENT", "NONE", 5, 15, 47, 55, 1800, 1800, smoothShift));
  // The child's field differs from the parent's, so the lookup's choice shows in the result.
  g.subGrids.push_back(makeSubGrid("CHILD", "PARENT", 8, 10, 49, 51, 360, 360, [](double lon, double lat) {
    auto v = smoothShift(lon, lat);
    return std::array<float, 2>{v[0] + 0.25f, v[1] - 0.125f};
  }));
  // ISLAND has no parent and lies outside PARENT, so it is a second top-level grid.
  g.subGrids.push_back(makeSubGrid("ISLAND", "NONE", 20, 22, 47, 48, 900, 900, smoothShift));
  return g;
}

namespace {

int32_t nodeCount(const TestSubGrid& s) {
  // A set gsCount is written instead of the real number of nodes, so a test can write a count that
  // does not match the nodes that follow.
  return s.gsCount ? *s.gsCount : static_cast<int32_t>(s.nodes.size());
}

// Walks a grid's records in file order; both forms are written from the same walk.
template <typename Writer>
void writeRecords(const TestGrid& g, Writer& w) {
  w.record("NUM_OREC", g.numOrec);
  w.record("NUM_SREC", g.numSrec);
  // numFile likewise overrides the real number of sub-grids.
  w.record("NUM_FILE", g.numFile ? *g.numFile : static_cast<int32_t>(g.subGrids.size()));
  w.record("GS_TYPE", g.gsType);
  w.record("VERSION", g.version);
  w.record("SYSTEM_F", g.systemF);
  w.record("SYSTEM_T", g.systemT);
  w.record("MAJOR_F", g.majorF);
  w.record("MINOR_F", g.minorF);
  w.record("MAJOR_T", g.majorT);
  w.record("MINOR_T", g.minorT);
  for (const TestSubGrid& s : g.subGrids) {
    w.startSubGrid();
    w.record("SUB_NAME", s.name);
    w.record("PARENT", s.parent);
    w.record("CREATED", s.created);
    w.record("UPDATED", s.updated);
    w.record("S_LAT", s.sLat);
    w.record("N_LAT", s.nLat);
    w.record("E_LONG", s.eLong);
    w.record("W_LONG", s.wLong);
    w.record("LAT_INC", s.latInc);
    w.record("LONG_INC", s.longInc);
    w.record("GS_COUNT", nodeCount(s));
    for (const Node& n : s.nodes) w.node(n);
  }
  if (g.withEnd) w.end();
}

// The binary form: 8-character names, 4-byte counts padded with zeros, doubles, float32 nodes.
struct BinaryBytes {
  std::string out;
  bool big = false;
  void raw(const void* p, size_t n) {
    const char* c = static_cast<const char*>(p);
    // Bytes are copied in the host's order, or in reverse order when big is set.
    for (size_t i = 0; i < n; ++i) out += c[big ? n - 1 - i : i];
  }
  // Text is cut to 8 characters and padded with blanks, so each name or text value fills exactly 8
  // bytes.
  void padded(const std::string& text) {
    std::string t = text.substr(0, 8);
    t.resize(8, ' ');
    out += t;
  }
  void record(const std::string& name, int32_t v) {
    padded(name);
    raw(&v, 4);
    // A count takes 4 bytes plus 4 zero bytes, so every record is 16 bytes, the same as one with a
    // double.
    out.append(4, '\0');
  }
  void record(const std::string& name, double v) {
    padded(name);
    raw(&v, 8);
  }
  void record(const std::string& name, const std::string& v) {
    padded(name);
    padded(v);
  }
  void startSubGrid() {}
  void node(const Node& n) {
    for (float v : n) raw(&v, 4);
  }
  void end() {
    // The end record is the name END followed by 8 zero bytes.
    padded("END");
    out.append(8, '\0');
  }
};

// The ASCII form: name padded to 8, a blank, the value; nodes with enough digits to read back.
struct AsciiText {
  std::ostringstream out;
  std::string eol;
  explicit AsciiText(std::string lineEnd) : eol(std::move(lineEnd)) {
    // max_digits10 lets every double, and every float widened to double, be read back unchanged.
    out.precision(std::numeric_limits<double>::max_digits10);
  }
  template <typename T>
  void record(const std::string& name, const T& value) {
    std::string padded = name;
    padded.resize(8, ' ');
    out << padded << ' ' << value << eol;
  }
  // Each sub-grid's records follow a blank line.
  void startSubGrid() { out << eol; }
  void node(const Node& n) { out << n[0] << ' ' << n[1] << ' ' << n[2] << ' ' << n[3] << eol; }
  void end() { out << eol << "END" << eol; }
};

}  // namespace

std::string toBinary(const TestGrid& g, bool bigEndian) {
  BinaryBytes b;
  b.big = bigEndian;
  writeRecords(g, b);
  return b.out;
}

std::string toAscii(const TestGrid& g, const std::string& eol) {
  AsciiText a(eol);
  writeRecords(g, a);
  return a.out.str();
}

TempDir::TempDir() {
  // The pid, a counter within the process and a random number together keep the names of folders
  // apart.
  static int counter = 0;
  std::random_device rd;
  fs::path base = fs::temp_directory_path() /
                  ("terrix-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                   std::to_string(rd() % 100000));
  fs::create_directories(base);
  path = base.string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form means the destructor never throws when removal fails.
  fs::remove_all(path, ec);
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream state is checked after the write, so a failed or short write throws.
  if (!f) throw std::runtime_error("cannot write " + path);
}

std::string readFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

std::vector<std::string> folderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // Sorting gives a result that does not depend on the order in which the file system lists
  // entries.
  std::sort(names.begin(), names.end());
  return names;
}

std::string runCommand(const std::string& command) { return tsmtest::commandOutput(command); }

GdalInfo gdalInfo(const std::string& dataset) {
  GdalInfo info;
  std::istringstream lines(runCommand("gdalinfo '" + dataset + "' 2>/dev/null"));
  std::string line;
  bool inMetadata = false;
  while (std::getline(lines, line)) {
    // Each line is matched against the size, origin and pixel-size patterns in turn; the first
    // match wins and skips the rest.
    if (std::sscanf(line.c_str(), "Size is %d, %d", &info.cols, &info.rows) == 2) continue;
    if (std::sscanf(line.c_str(), "Origin = (%lf,%lf)", &info.originX, &info.originY) == 2) continue;
    if (std::sscanf(line.c_str(), "Pixel Size = (%lf,%lf)", &info.pixelX, &info.pixelY) == 2) continue;
    if (line.rfind("Metadata:", 0) == 0) {
      inMetadata = true;
      continue;
    }
    // Each subdataset counts once, through its _NAME line.
    if (line.rfind("  SUBDATASET_", 0) == 0 && line.find("_NAME=") != std::string::npos) ++info.subDatasets;
    // After a "Metadata:" line, lines indented by two spaces are key=value pairs; the first line
    // without that indent ends the block.
    if (inMetadata && line.rfind("  ", 0) == 0) {
      auto eq = line.find('=');
      if (eq != std::string::npos) info.metadata[line.substr(2, eq - 2)] = line.substr(eq + 1);
      continue;
    }
    inMetadata = false;
  }
  return info;
}

std::vector<std::vector<double>> borderTable(std::string text, bool full, bool german) {
  auto replaceAll = [](std::string& s, const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  };
  // Any '#' already in the text is removed first, so the only markers left are the ones put in for
  // the labels.
  replaceAll(text, "#", "");
  // Only CRLF pairs become blanks; a lone LF stays in the text.
  replaceAll(text, "\r\n", " ");
  replaceAll(text, german ? "Begrenzung [Grad]: " : "border [degree]: ", "#");
  if (full) {
    replaceAll(text, german ? "Breite [Grad]: " : "latitude [degree]: ", "#");
    replaceAll(text, german ? "Länge [Grad]: " : "longitude [degree]: ", "#");
    replaceAll(text, german ? "Gitterwerte: " : "grid values: ", "#");
  }
  // A full listing has 7 values per entry (4 border values, latitude, longitude, grid values), a
  // short one 4.
  size_t n = full ? 7 : 4;
  std::vector<std::vector<double>> rows(1);
  // The markers are read in order: the value after marker k goes to column k mod n, and every nth
  // marker starts a new row.
  for (size_t c = 0;; c = (c + 1) % n) {
    auto at = text.find('#');
    if (at == std::string::npos) break;
    if (c == 0) rows.emplace_back(n, 0.0);
    text = text.substr(at + 1);
    text.erase(0, text.find_first_not_of(' '));
    // strtod reads the number at the start of the next 20 characters; text that is not a number
    // gives 0.
    rows.back()[c] = std::strtod(text.substr(0, 20).c_str(), nullptr);
  }
  // Row 0 becomes the overall box: the smallest of column 0, the largest of columns 1 and 2, and
  // the smallest of column 3, over all rows. When no marker was found, row 0 stays empty.
  for (size_t r = 1; r < rows.size(); ++r) {
    if (r == 1) {
      rows[0].assign(rows[1].begin(), rows[1].begin() + 4);
      continue;
    }
    rows[0][0] = std::min(rows[0][0], rows[r][0]);
    rows[0][1] = std::max(rows[0][1], rows[r][1]);
    rows[0][2] = std::max(rows[0][2], rows[r][2]);
    rows[0][3] = std::min(rows[0][3], rows[r][3]);
  }
  return rows;
}

std::string lastError() {
  char* text = nullptr;
  geterrorcode(&text);
  // A null text from geterrorcode becomes "(no text)".
  return text ? text : "(no text)";
}

terrix::GridStructure readBinaryFile(const std::string& path) {
  terrix::FileSource source(path);
  return terrix::readBinaryStructure(source);
}

// Only grids that exist under /usr/share/proj are returned, in the order of the list, so the
// result can be empty.
std::vector<std::string> realGrids() {
  std::vector<std::string> grids;
  for (const char* name : {"BETA2007.gsb", "CHENYX06.gsb", "CHENYX06_etrs.gsb", "CHENYX06a.gsb", "ntf_r93.gsb",
                           "nzgd2kgrid0005.gsb"}) {
    std::string p = std::string("/usr/share/proj/") + name;
    if (fs::exists(p)) grids.push_back(p);
  }
  return grids;
}

std::vector<std::array<double, 2>> cctShift(const std::string& grid, const std::vector<std::array<double, 2>>& points) {
  TempDir dir;
  std::ostringstream in;
  in.precision(17);
  // Each point becomes a line "lon lat 0 0", written at 17 digits.
  for (const auto& p : points) in << p[0] << ' ' << p[1] << " 0 0\n";
  writeFile(dir.file("in.txt"), in.str());
  // One output line per input line; errors are reported on stderr and as a line of "inf" or a
  // comment, depending on the version, so every line is matched to its input by position.
  std::string out = runCommand("PROJ_NETWORK=OFF cct -d 12 +proj=hgridshift +grids=" + grid + " " + dir.file("in.txt") +
                               " 2>/dev/null");
  std::vector<std::array<double, 2>> result;
  std::istringstream lines(out);
  std::string line;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  while (std::getline(lines, line)) {
    // A comment line stands for the input at this position; the line after it is skipped.
    if (!line.empty() && line[0] == '#') {
      result.push_back({nan, nan});
      std::getline(lines, line);  // the reason follows on its own line
      continue;
    }
    std::istringstream fields(line);
    double lon = nan, lat = nan;
    fields >> lon >> lat;
    // A value that is not finite, or larger than 1e6 in magnitude, counts as no result for that
    // point.
    if (!std::isfinite(lon) || !std::isfinite(lat) || std::fabs(lon) > 1e6) lon = lat = nan;
    result.push_back({lon, lat});
  }
  return result;
}

}  // namespace ntv2test
