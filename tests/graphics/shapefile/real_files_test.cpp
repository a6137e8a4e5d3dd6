// Real shapefiles (from Debian's r-cran-sf, r-cran-spdata and r-cran-maptools, fetched into the
// build tree by scripts/fetch_shapefiles.sh) read by the canvas and compared with two independent
// readers: shapelib's shpdump (every record's type, box, parts and vertices) and GDAL's ogrinfo
// (count and extent). With and without the .shx, before and after a painting.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>

#include "map_fixture.h"
#include "support/command.h"

namespace fs = std::filesystem;

namespace {

// The path is built once, on the first call, and points at the folder in the build tree where the
// fetched files are kept.
const fs::path& folder() {
  static const fs::path p = fs::path(TSM_BINARY_DIR) / "shapefiles";
  return p;
}

// One record as shpdump lists it. The type stays -1 until a Shape line sets it. The box holds
// xmin, ymin, xmax, ymax, and the vertices are grouped into parts.
struct Shape {
  int type = -1;
  double box[4] = {0, 0, 0, 0};
  std::vector<std::vector<std::pair<double, double>>> parts;
};
// count stays -1 when no '# of Shapes' line appears, and the test's ASSERT_GT then stops.
struct Dump {
  int count = -1;
  double box[4] = {0, 0, 0, 0};
  std::vector<Shape> shapes;
};

// Z and M variants fold onto the plain code, so a PolygonZ record is expected back as 5. An
// unknown name gives -2, which is apart from the -1 default of Shape.
int typeOfName(const std::string& name) {
  static const std::map<std::string, int> t = {
      {"NullShape", 0}, {"Point", 1},      {"Arc", 3},         {"Polygon", 5},
      {"MultiPoint", 8}, {"PointZ", 1},    {"ArcZ", 3},        {"PolygonZ", 5},
      {"MultiPointZ", 8}, {"PointM", 1},   {"ArcM", 3},        {"PolygonM", 5},
      {"MultiPointM", 8}, {"MultiPatch", 31}};
  const auto it = t.find(name);
  return it == t.end() ? -2 : it->second;
}

// shpdump's listing: the header, then per shape its type, bounds and vertices, a vertex line
// starting with "+" opening a new part.
Dump parseShpdump(const std::string& text) {
  Dump d;
  std::istringstream in(text);
  std::string line;
  static const std::regex count(R"(# of Shapes: (\d+))");
  // Bounds lines carry four fields per corner. Only x and y are captured: the minimum corner here
  // and the maximum on the following 'to' line.
  static const std::regex bounds(R"(File Bounds: \(([^,]+),([^,]+),)");
  static const std::regex to(R"(^\s+to\s+\(([^,]+),([^,]+),)");
  static const std::regex shape(R"(^Shape:\d+ \((\w+)\))");
  static const std::regex sbounds(R"(^\s+Bounds:\(([^,]+),([^,]+),)");
  static const std::regex vertex(R"(^\s+(\+?)\s*\(([^,]+),([^,]+),)");
  std::smatch m;
  // Until the first Shape line, Bounds and 'to' lines belong to the file. After it they belong to
  // the last shape parsed.
  bool inHeader = true;
  while (std::getline(in, line)) {
    if (std::regex_search(line, m, count)) d.count = std::stoi(m[1]);
    if (inHeader && std::regex_search(line, m, bounds)) {
      d.box[0] = std::stod(m[1]), d.box[1] = std::stod(m[2]);
    } else if (std::regex_search(line, m, shape)) {
      inHeader = false;
      d.shapes.emplace_back();
      d.shapes.back().type = typeOfName(m[1]);
    } else if (std::regex_search(line, m, sbounds)) {
      d.shapes.back().box[0] = std::stod(m[1]), d.shapes.back().box[1] = std::stod(m[2]);
    } else if (std::regex_search(line, m, to)) {
      // A 'to' line finishes whichever box the preceding Bounds line opened, so the two must come
      // in that order.
      double* b = inHeader ? d.box : d.shapes.back().box;
      b[2] = std::stod(m[1]), b[3] = std::stod(m[2]);
    } else if (!inHeader && std::regex_search(line, m, vertex)) {
      Shape& s = d.shapes.back();
      // The first vertex of a shape opens a part even without a '+', so a shape listed as (0,0),
      // (1,1), + (5,5) gives two parts of sizes 2 and 1.
      if (s.parts.empty() || m[1] == "+") s.parts.emplace_back();
      s.parts.back().push_back({std::stod(m[2]), std::stod(m[3])});
    }
  }
  return d;
}

// shpdump prints 15 significant digits: our value printed the same way must read back the same.
bool agrees(double ours, double theirs) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15g", ours);
  // Both values pass through the same 15-digit text, so 1/3, which shpdump prints as
  // 0.333333333333333, reads back equal even though it differs from the exact double.
  return std::stod(buf) == theirs;
}

// Stems are sorted so the test instances keep a fixed order. The error_code overload turns a
// missing folder into an empty list instead of an exception.
std::vector<std::string> files() {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder(), ec))
    if (e.path().extension() == ".shp") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  // The placeholder keeps at least one instance, and its missing file makes that instance skip.
  if (out.empty()) out.push_back("none");
  return out;
}

class RealShapefile : public ::testing::TestWithParam<std::string> {};

// Compares every query result with the dump; returns nothing, reports through the expectations.
void compare(GRAPHICS& canvas, const std::string& name, const Dump& d) {
  USUAL n, box;
  // The box comes back as two corners read here from index 1: b[1] holds the minimum x,y and b[2]
  // the maximum.
  canvas.GETSHAPEFILEBOX(name, n, box);
  ASSERT_EQ(n.asLong(), d.count);
  const ARRAY b = box.asArray();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_TRUE(agrees(b[1].asArray()[1].asFloat(), d.box[0]));
  EXPECT_TRUE(agrees(b[1].asArray()[2].asFloat(), d.box[1]));
  EXPECT_TRUE(agrees(b[2].asArray()[1].asFloat(), d.box[2]));
  EXPECT_TRUE(agrees(b[2].asArray()[2].asFloat(), d.box[3]));
  for (int i = 0; i < d.count; ++i) {
    SCOPED_TRACE(testing::Message() << "shape " << i);
    const Shape& s = d.shapes[std::size_t(i)];
    USUAL recNo, type, rbox, parts, coord;
    // Records are addressed from 1, so shape i of the dump is record i + 1.
    canvas.GETSHAPEFIGBOXREC(name, i + 1, recNo, type, rbox, parts);
    ASSERT_EQ(type.asLong(), s.type);
    EXPECT_EQ(recNo.asLong(), i + 1);
    const ARRAY rb = rbox.asArray();
    EXPECT_TRUE(agrees(rb[1].asArray()[1].asFloat(), s.box[0]));
    EXPECT_TRUE(agrees(rb[1].asArray()[2].asFloat(), s.box[1]));
    EXPECT_TRUE(agrees(rb[2].asArray()[1].asFloat(), s.box[2]));
    EXPECT_TRUE(agrees(rb[2].asArray()[2].asFloat(), s.box[3]));
    canvas.GETSHAPEFIGCOORDREC(name, i + 1, recNo, type, coord);
    // A point's coordinates come back as a bare x,y pair instead of parts, so it is checked
    // against the only vertex shpdump listed and the part checks are skipped.
    if (s.type == 1) {
      const ARRAY p = coord.asArray();
      ASSERT_EQ(p.size(), 2u);
      EXPECT_TRUE(agrees(p[1].asFloat(), s.parts[0][0].first));
      EXPECT_TRUE(agrees(p[2].asFloat(), s.parts[0][0].second));
      continue;
    }
    if (s.type == 3 || s.type == 5) { EXPECT_EQ(parts.asLong(), int64_t(s.parts.size())); }
    const ARRAY got = coord.asArray();
    // Coordinates come as one array per part, each holding x,y arrays indexed from 1. The sizes
    // must match the dump before indexing into them.
    ASSERT_EQ(got.size(), s.parts.size());
    for (std::size_t k = 0; k < s.parts.size(); ++k) {
      const ARRAY part = got[k + 1].asArray();
      ASSERT_EQ(part.size(), s.parts[k].size());
      for (std::size_t j = 0; j < s.parts[k].size(); ++j) {
        const ARRAY xy = part[j + 1].asArray();
        ASSERT_TRUE(agrees(xy[1].asFloat(), s.parts[k][j].first)) << k << "/" << j;
        ASSERT_TRUE(agrees(xy[2].asFloat(), s.parts[k][j].second)) << k << "/" << j;
      }
    }
  }
}

TEST_P(RealShapefile, AgreesWithShpdumpAndOgrinfo) {
  const fs::path shp = folder() / (GetParam() + ".shp");
  if (!fs::exists(shp))
    GTEST_SKIP() << "no real shapefiles in " << folder()
                 << ": scripts/fetch_shapefiles.sh could not fetch them (no network or apt?)";
  if (!tsmtest::onPath("shpdump")) GTEST_SKIP() << "shpdump (Debian package shapelib) is not installed";
  if (!tsmtest::onPath("ogrinfo")) GTEST_SKIP() << "ogrinfo (Debian package gdal-bin) is not installed";
  const Dump d = parseShpdump(tsmtest::commandOutput("shpdump '" + shp.string() + "'"));
  // compare indexes d.shapes up to d.count, so both must agree before it runs.
  ASSERT_GT(d.count, 0);
  ASSERT_EQ(d.shapes.size(), std::size_t(d.count));

  tsmtest::TempDir dir;
  // The copy in the temporary folder has no .shx beside it, so each pass reads the same records,
  // once with the index and once without.
  const fs::path alone = dir.path() / shp.filename();
  fs::copy_file(shp, alone);
  for (const fs::path& path : {shp, alone}) {
    SCOPED_TRACE(path == shp ? "with its .shx" : "without a .shx");
    // Each pass gets a fresh surface and canvas, so the scan count and index flag checked below
    // belong to that pass alone.
    TESTSURFACE surface(2, 300, 200);
    surface.clear(maptest::WHITE);
    GRAPHICS canvas(&surface);
    canvas.SETSHAPEFILEOBJECT("real", path.string());
    compare(canvas, "real", d);
    canvas.SETSHAPECOLORRANDOM("real");
    canvas.PAINTSHAPEFIGURES("real");
    EXPECT_TRUE(canvas._LSHAPEPAINTED);
    EXPECT_FALSE(PAINTEDPIXELS(surface, maptest::WHITE).empty());
    // Querying again after the painting checks that painting leaves every answer as it was.
    compare(canvas, "real", d);
    auto* f = static_cast<SHAPEHANDLE*>(canvas._OSHAPEHANDLE)->FIND("real");
    // After two rounds of queries and a painting, the test expects a single scan, and expects the
    // index to be used only for the file that has its .shx.
    EXPECT_EQ(f->_LINDEXUSED, path == shp);
    EXPECT_EQ(f->_NSCANS, 1u);
  }

  // -so prints only the summary of every layer. stderr is dropped so that only the report is
  // searched.
  const std::string info = tsmtest::commandOutput("ogrinfo -ro -so -al '" + shp.string() + "' 2>/dev/null");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(info, m, std::regex(R"(Feature Count: (\d+))")));
  EXPECT_EQ(std::stoi(m[1]), d.count);
  ASSERT_TRUE(std::regex_search(
      info, m, std::regex(R"(Extent: \(([-\d.e+]+), ([-\d.e+]+)\) - \(([-\d.e+]+), ([-\d.e+]+)\))")));
  // The extent is checked against the canvas's own header reader, not the dump's box. Rounding to
  // six decimals moves a value by at most 5e-7, so the tolerance of 5.1e-7 leaves a small margin.
  SHAPEFILE own;
  own.INIT("X", nullptr, nullptr, shp.string());
  ASSERT_TRUE(own.READFILEHEADER());
  // ogrinfo prints six decimals.
  EXPECT_NEAR(own._R8FILEXMIN, std::stod(m[1]), 5.1e-7);
  EXPECT_NEAR(own._R8FILEYMIN, std::stod(m[2]), 5.1e-7);
  EXPECT_NEAR(own._R8FILEXMAX, std::stod(m[3]), 5.1e-7);
  EXPECT_NEAR(own._R8FILEYMAX, std::stod(m[4]), 5.1e-7);
}

INSTANTIATE_TEST_SUITE_P(Debian, RealShapefile, ::testing::ValuesIn(files()),
                         [](const auto& info) {
                           // gtest names take only letters, digits and underscores, so fylk-val
                           // becomes fylk_val.
                           std::string n = info.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
