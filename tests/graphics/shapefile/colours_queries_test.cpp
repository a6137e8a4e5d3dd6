// Record colours (normal, random, transparent, from an array), the geometry and box queries with
// their failure values, and the registry of a canvas: names, opening, closing, forwarding.
#include <gtest/gtest.h>

#include <random>

#include "graphics/canvas/color_table.h"
#include "graphics/canvas/functions.h"
#include "map_fixture.h"

using namespace maptest;
using namespace shptest;

namespace {

// Six squares side by side, one polygon record each.
File sixSquares() {
  File f;
  for (int i = 0; i < 6; ++i) f.records.push_back({poly(5, {0}, Square(10.0 * i, 0, 8))});
  f.box = Box{0, 0, 58, 8};
  return f;
}

// The fill colour of square i on a 59 x 9 canvas (one pixel per world unit).
uint32_t fillOf(const Map& m, int i) { return m.surface.at(10 * i + 4, 4); }

TEST(ShapeColours, ArrayColoursAndTheirShortfall) {
  Map m(sixSquares(), 59, 9);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  m.canvas.SETSHAPECOLORARRAY("map", ARRAY{0x0000FF, 0x00FF00, 0xFF0000});
  ASSERT_TRUE(m.paint());
  const uint32_t want[] = {0x0000FF, 0x00FF00, 0xFF0000, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(m, i), want[i]) << i;
  // Not an array: array mode with the previous array.
  m.canvas.SETSHAPECOLORNORMAL("map");
  m.canvas.SETSHAPECOLORARRAY("map", USUAL("no list"));
  m.surface.clear(WHITE);
  ASSERT_TRUE(m.paint());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(m, i), want[i]) << i;
  // A fresh file with a value that is not an array: every record black.
  Map n(sixSquares(), 59, 9);
  n.canvas.SETSHAPEFILEOBJECT("map", n.path);
  n.canvas.SETSHAPECOLORARRAY("map", USUAL(5));
  ASSERT_TRUE(n.paint());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(n, i), 0u) << i;
}

TEST(ShapeColours, RandomColoursStableAndNewAfterNormal) {
  SHAPEFILE::SEEDRANDOM(12345);
  Map m(sixSquares(), 59, 9);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  m.canvas.SETSHAPECOLORRANDOM("map");
  ASSERT_TRUE(m.paint());
  std::vector<uint32_t> first;
  SHAPEFILE* f = m.file("MAP");
  for (int i = 0; i < 6; ++i) {
    first.push_back(fillOf(m, i));
    EXPECT_EQ(first.back(), f->_PINDEX[std::size_t(i)].colour) << "stored in the index";
    // Every colour is one of the table's (numbers 1 .. N-1 through the canvas's conversion).
    bool inTable = false;
    for (std::size_t k = 1; k < GACOLORARRAY().size(); ++k)
      inTable |= m.canvas.CHANGENUM2RGB(int64_t(k)) == first.back();
    EXPECT_TRUE(inTable);
  }
  m.surface.clear(WHITE);
  ASSERT_TRUE(m.paint());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(m, i), first[std::size_t(i)]) << "stable";
  // Switching to an array keeps the colours already given.
  m.canvas.SETSHAPECOLORARRAY("map", ARRAY{0x123456});
  m.surface.clear(WHITE);
  ASSERT_TRUE(m.paint());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(m, i), first[std::size_t(i)]) << "kept";
  // Outlines only: the squares' insides stay white, colours are kept in the index.
  m.canvas.SETSHAPECOLORTRANS("map");
  m.surface.clear(WHITE);
  ASSERT_TRUE(m.paint());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(fillOf(m, i), WHITE);
  EXPECT_EQ(f->_PINDEX[0].colour, first[0]);
  // Normal, then random again: new colours at the next painting.
  m.canvas.SETSHAPECOLORNORMAL("map");
  for (const SHAPEINDEXENTRY& e : f->_PINDEX) EXPECT_EQ(e.colour, NOCOLOUR);
  m.canvas.SETSHAPECOLORRANDOM("map");
  m.surface.clear(WHITE);
  ASSERT_TRUE(m.paint());
  int changed = 0;
  for (int i = 0; i < 6; ++i) changed += fillOf(m, i) != first[std::size_t(i)];
  EXPECT_GT(changed, 0);
}

// The random colour number is whole(r x N - 1) + 1 for the generator's r: with the same seed the
// same sequence of numbers comes out.
TEST(ShapeColours, RandomNumbersFollowTheRule) {
  Map m(sixSquares(), 59, 9);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  SHAPEFILE* f = m.file("MAP");
  f->SETSHAPECOLORRANDOM();
  SHAPEFILE::SEEDRANDOM(99);
  std::mt19937_64 engine(99);
  const double n = double(GACOLORARRAY().size());
  for (int i = 0; i < 50; ++i) {
    const double r = std::generate_canonical<double, 53>(engine);
    EXPECT_EQ(f->GETSHAPECOLOR(1), m.canvas.CHANGENUM2RGB(int64_t(GINTEG(r * n - 1) + 1)));
  }
  f->SETSHAPECOLORNORMAL();
  EXPECT_EQ(f->GETSHAPECOLOR(1), 0u);
}

// A query that triggers the first scan in colour mode stores the colours but leaves the canvas's
// line and fill colours alone.
TEST(ShapeColours, QueryScanLeavesCanvasColours) {
  Map m(sixSquares(), 59, 9);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  m.canvas.SETSHAPECOLORARRAY("map", ARRAY{0x0000FF, 0x00FF00});
  const uint32_t line = m.canvas._NLINECOLOR, fill = m.canvas._NFILLCOLOR;
  USUAL n, box;
  m.canvas.GETSHAPEFILEBOX("map", n, box);
  EXPECT_EQ(n.asLong(), 6);
  EXPECT_EQ(m.canvas._NLINECOLOR, line);
  EXPECT_EQ(m.canvas._NFILLCOLOR, fill);
  EXPECT_EQ(m.file("MAP")->_PINDEX[1].colour, 0x00FF00u);
}

File queryFile() {
  File f;
  std::vector<XY> rings = Square(0, 0, 10);
  rings.push_back({2, 2}), rings.push_back({2, 4}), rings.push_back({4, 4}), rings.push_back({2, 2});
  f.records = {{poly(5, {0, 5}, rings)},
               {point(3, 4, 11)},
               {nullShape()},
               {multipoint({{1, 2}, {3, 4}})},
               {poly(31, {0, 3}, {{0, 0}, {1, 0}, {0, 1}, {5, 5}, {6, 5}, {6, 6}}, {0, 1})},
               {point(9, 9)}};
  f.records[3].recNo = 9;
  f.records[5].recNo = 9;  // a duplicate record number
  return f;
}

ARRAY pairs(std::initializer_list<std::pair<double, double>> l) {
  ARRAY a;
  for (auto [x, y] : l) a.add(ARRAY{x, y});
  return a;
}

bool same(const USUAL& a, const USUAL& b) {
  if (a.type() != b.type()) return a.isNumeric() && b.isNumeric() && a.asFloat() == b.asFloat();
  if (a.isArray()) {
    const ARRAY x = a.asArray(), y = b.asArray();
    if (x.size() != y.size()) return false;
    for (std::size_t i = 1; i <= x.size(); ++i)
      if (!same(x[i], y[i])) return false;
    return true;
  }
  if (a.isNumeric()) return a.asFloat() == b.asFloat();
  return a.isNil() && b.isNil();
}

TEST(ShapeQueries, CoordinatesAndBoxesByPositionAndNumber) {
  for (bool paintedFirst : {false, true}) {
    SCOPED_TRACE(paintedFirst ? "after a painting" : "on an unscanned file");
    Map m(queryFile());
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    if (paintedFirst) {
      ASSERT_TRUE(m.paint());
    }
    struct {
      int pos;
      int recNo, type;
      USUAL coord;
    } table[] = {
        {1, 1, 5,
         ARRAY{pairs({{0, 0}, {0, 10}, {10, 10}, {10, 0}, {0, 0}}),
               pairs({{2, 2}, {2, 4}, {4, 4}, {2, 2}})}},
        {2, 2, 1, pairs({{3, 4}}).items()[0]},
        {3, 3, 0, USUAL()},
        {4, 9, 8, pairs({{1, 2}, {3, 4}})},
        {5, 5, 31, ARRAY{pairs({{0, 0}, {1, 0}, {0, 1}}), pairs({{5, 5}, {6, 5}, {6, 6}})}},
        {0, 0, -1, USUAL()},
        {7, 0, -1, USUAL()},
        {-1, 0, -1, USUAL()},
    };
    for (const auto& t : table) {
      SCOPED_TRACE(t.pos);
      USUAL recNo = 77, type = 77, coord = ARRAY{1};
      m.canvas.GETSHAPEFIGCOORDREC("map", t.pos, recNo, type, coord);
      EXPECT_EQ(recNo.asLong(), t.recNo);
      EXPECT_EQ(type.asLong(), t.type);
      EXPECT_TRUE(same(coord, t.coord)) << testing::PrintToString(coord.isArray());
    }
    // By record number: the first entry that holds it.
    USUAL pos, type, coord;
    m.canvas.GETSHAPEFIGCOORDID("map", 9, pos, type, coord);
    EXPECT_EQ(pos.asLong(), 4);
    EXPECT_EQ(type.asLong(), 8);
    m.canvas.GETSHAPEFIGCOORDID("map", 42, pos, type, coord);
    EXPECT_EQ(pos.asLong(), 0);
    EXPECT_EQ(type.asLong(), -1);
    EXPECT_TRUE(coord.isNil());
    // Boxes come from the index.
    USUAL recNo, box, parts = 55;
    m.canvas.GETSHAPEFIGBOXREC("map", 1, recNo, type, box, parts);
    EXPECT_TRUE(same(box, ARRAY{ARRAY{0, 0}, ARRAY{10, 10}}));
    EXPECT_EQ(parts.asLong(), 2);
    m.canvas.GETSHAPEFIGBOXID("map", 2, pos, type, box, parts);
    EXPECT_EQ(pos.asLong(), 2);
    EXPECT_TRUE(same(box, ARRAY{ARRAY{3, 4}, ARRAY{3, 4}}));
    EXPECT_EQ(parts.asLong(), 0);
    parts = 55;
    m.canvas.GETSHAPEFIGBOXREC("map", 99, recNo, type, box, parts);
    EXPECT_EQ(type.asLong(), -1);
    EXPECT_EQ(recNo.asLong(), 0);
    EXPECT_TRUE(box.isNil());
    EXPECT_EQ(parts.asLong(), 55) << "left as it was";
    // The header box, also with a display box set.
    m.canvas.SETSHAPESELECTBOX("map", 1, 1, 2, 2);
    USUAL n;
    m.canvas.GETSHAPEFILEBOX("map", n, box);
    EXPECT_EQ(n.asLong(), 6);
    EXPECT_TRUE(same(box, ARRAY{ARRAY{0, 0}, ARRAY{10, 10}}));
  }
}

TEST(ShapeQueries, FailuresOfUnscannableFiles) {
  File f = queryFile();
  f.shx = false;
  f.truncateShpTo = 150;
  Map m(f);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  USUAL n = 5, box = ARRAY{}, recNo = 3, type, coord = ARRAY{};
  m.canvas.GETSHAPEFILEBOX("map", n, box);
  EXPECT_EQ(n.asLong(), 0);
  EXPECT_TRUE(box.isNil());
  m.canvas.GETSHAPEFIGCOORDREC("map", 1, recNo, type, coord);
  EXPECT_EQ(type.asLong(), -1);
  EXPECT_EQ(recNo.asLong(), 0);
  EXPECT_TRUE(coord.isNil());
}

TEST(ShapeRegistry, NamesMatchWholeAndWithoutCase) {
  File f = sixSquares();
  Map m(f, 59, 9);
  const std::string second = m.dir.file("other.shp");
  File g;
  g.shapeType = 1;
  g.records = {{point(1, 1)}, {point(2, 2)}};
  write(second, g);
  SHAPEHANDLE* r = nullptr;
  auto count = [&](const std::string& name) {
    USUAL n = -5, box;
    m.canvas.GETSHAPEFILEBOX(name, n, box);
    r = static_cast<SHAPEHANDLE*>(m.canvas._OSHAPEHANDLE);
    return n.asLong();
  };
  EXPECT_EQ(count("roads"), 0) << "a query makes an empty registry";
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->_ANAMES.empty());
  m.canvas.SETSHAPEFILEOBJECT("roads2", m.path);
  m.canvas.SETSHAPEFILEOBJECT("roads", second);
  EXPECT_EQ(r->_ANAMES, (std::vector<std::string>{"ROADS2", "ROADS"}));
  EXPECT_EQ(count("ROADS"), 2);
  EXPECT_EQ(count("Roads2"), 6);
  EXPECT_EQ(count("ROAD"), 0);
  EXPECT_EQ(count(""), 0) << "the empty name matches only itself";
  // A second file under a registered name keeps the first.
  m.canvas.SETSHAPEFILEOBJECT("ROADS", m.path);
  EXPECT_EQ(count("roads"), 2);
  // Closing the first of two files leaves the second registered and paintable.
  m.canvas.SETSHAPEFILECLOSE("roads2");
  EXPECT_EQ(r->_ANAMES, (std::vector<std::string>{"ROADS"}));
  EXPECT_EQ(r->_OCURRENT, nullptr);
  EXPECT_TRUE(m.paint("roads"));
  EXPECT_FALSE(m.painted().empty());
  // A file that cannot be opened is not registered.
  m.canvas.SETSHAPEFILEOBJECT("none", m.dir.file("none.shp"));
  EXPECT_EQ(r->_ANAMES.size(), 1u);
  // Unregistered names: queries give their failure values, the rest nothing.
  USUAL recNo = 3, type = 3, coord = ARRAY{1, 2};
  m.canvas.GETSHAPEFIGCOORDREC("none", 1, recNo, type, coord);
  EXPECT_EQ(type.asLong(), -1);
  EXPECT_EQ(recNo.asLong(), 3);
  EXPECT_TRUE(coord.isArray());
  EXPECT_FALSE(m.paint("none"));
}

TEST(ShapeRegistry, PaintShapeCanvasOpensOnceAndCanvasWithoutRegistry) {
  Map m(sixSquares(), 59, 9);
  m.canvas.PAINTSHAPEFIGURES("map");
  EXPECT_EQ(m.canvas._OSHAPEHANDLE, nullptr) << "painting makes no registry";
  EXPECT_FALSE(m.canvas._LSHAPEPAINTED);
  m.canvas.PAINTSHAPECANVAS(m.path, false);
  EXPECT_TRUE(m.canvas._LSHAPEPAINTED);
  EXPECT_EQ(fillOf(m, 0), WHITE) << "outlines only";
  EXPECT_NE(m.surface.at(0, 4), WHITE);
  SHAPEFILE* first = m.file(m.path);
  ASSERT_NE(first, nullptr);
  // Random colours may be white, like the canvas: a ground in no colour of the table shows the
  // fill whatever the colours drawn.
  const uint32_t ground = 0x010203;
  for (std::size_t k = 1; k < GACOLORARRAY().size(); ++k) ASSERT_NE(m.canvas.CHANGENUM2RGB(int64_t(k)), ground);
  m.surface.clear(ground);
  m.canvas.PAINTSHAPECANVAS("  " + m.path + "  ", true);
  // The name is the path as given, blanks and all; the file path is trimmed: another entry.
  m.canvas.PAINTSHAPECANVAS(m.path, true);
  EXPECT_EQ(m.file(m.path), first) << "not reopened";
  EXPECT_EQ(first->_NSCANS, 1u);
  for (int i = 0; i < 6; ++i) {
    // random colours, filled: each square in the colour the canvas chose for its record
    EXPECT_NE(first->_PINDEX[std::size_t(i)].colour, NOCOLOUR) << i;
    EXPECT_EQ(fillOf(m, i), first->_PINDEX[std::size_t(i)].colour) << i;
  }
  // Destroying the canvas destroys the registry and its files.
  m.canvas.DESTROY();
  EXPECT_EQ(m.canvas._OSHAPEHANDLE, nullptr);
}

}  // namespace
