// Drawing shapefiles on white memory canvases: where records land, the scales, the fixed area and
// its clip, polygon holes, multipatch triangles and rings, the fill rules of the device objects,
// and projected coordinates zoomed far in.
#include <gtest/gtest.h>

#include "graphics/shapefile/object_dev.h"
#include "map_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"

using namespace maptest;
using namespace shptest;

namespace {

constexpr uint32_t RED = 0x0000FF, BLUE = 0xFF0000, BLACK = 0;

// Points land on the pixels of the rule: display Xmin on column 0, Ymax on the top row, both
// scales independent; with or without the .shx, on the first painting and on a redraw.
TEST(ShapeDrawing, PointsLandWhereTheRuleSays) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<XY> pts;
    bool shx;
  } cases[] = {
      {"square box", 101, 101, {{0, 0}, {10, 10}, {2.5, 7.5}, {3.3, 1.1}}, true},
      {"wide box into a square", 101, 101, {{0, 0}, {20, 10}, {5, 5}, {13, 2}}, false},
      {"negative world", 64, 48, {{-200, -50}, {-100, -10}, {-133, -27}}, true},
      {"projected", 200, 120, {{500000, 7800000}, {520000, 7810000}, {511111, 7804444}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    File f;
    f.shapeType = 1;
    f.shx = c.shx;
    for (const XY& p : c.pts) f.records.push_back({point(p.x, p.y)});
    Map m(f, c.w, c.h);
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    const Box b = boxOf(c.pts);
    Pixels want;
    for (const XY& p : c.pts)
      want.insert({Column(p.x, b.xmin, b.xmax, c.w), Column(p.y, b.ymin, b.ymax, c.h)});
    EXPECT_TRUE(want.count({0, 0}) && want.count({c.w - 1, c.h - 1}));
    ASSERT_TRUE(m.paint());
    EXPECT_EQ(m.painted(), want);
    m.surface.clear(WHITE);
    ASSERT_TRUE(m.paint());
    EXPECT_EQ(m.painted(), want) << "the redraw from the index";
    EXPECT_EQ(m.file("MAP")->_NSCANS, 1u);
  }
}

// One point, and a flat line: the zero span is widened by half a unit on each side, so the
// records lie on the middle column or row.
TEST(ShapeDrawing, OnePointAndFlatFilesDrawInTheMiddle) {
  File one;
  one.shapeType = 1;
  one.records = {{point(7, 3)}};
  Map a(one, 41, 21);
  a.canvas.SETSHAPEFILEOBJECT("map", a.path);
  ASSERT_TRUE(a.paint());
  EXPECT_EQ(a.painted(), (Pixels{{Column(7, 6.5, 7.5, 41), Column(3, 2.5, 3.5, 21)}}));
  EXPECT_EQ(a.painted(), (Pixels{{20, 10}}));

  File flat;
  flat.shapeType = 8;
  flat.records = {{multipoint({{0, 5}, {4, 5}, {8, 5}})}};
  Map b(flat, 41, 21);
  b.canvas.SETSHAPEFILEOBJECT("map", b.path);
  ASSERT_TRUE(b.paint());
  EXPECT_EQ(b.painted(), (Pixels{{0, 10}, {20, 10}, {40, 10}}));
}

// A fixed area with a display box clips to the area; the earlier clip is back afterwards, and
// without an earlier clip drawing reaches the whole canvas again.
TEST(ShapeDrawing, FixedAreaWithDisplayBoxClipsAndPutsTheClipBack) {
  File f;
  f.shapeType = 3;
  f.records = {{poly(3, {0}, {{0, 0}, {100, 100}})}, {poly(3, {0}, {{0, 100}, {100, 0}})},
               {point(25, 25)}, {point(75, 75)}};
  for (bool earlierClip : {false, true}) {
    SCOPED_TRACE(earlierClip ? "with an earlier clip" : "without one");
    Map m(f);
    if (earlierClip) m.canvas.SETCLIPREGION(5, 5, 90, 90, 0);
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    m.canvas.SETSHAPESELECTAREA("map", 20, 30, 40, 30);
    m.canvas.SETSHAPESELECTBOX("map", 25, 25, 75, 75);
    const int32_t cx = m.canvas._NCLIPX, cy = m.canvas._NCLIPY, cw = m.canvas._NCLIPWIDTH,
                  ch = m.canvas._NCLIPHEIGHT;
    ASSERT_TRUE(m.paint());
    const Pixels p = m.painted();
    ASSERT_FALSE(p.empty());
    // The canvas's clip rectangle holds both of its edges: columns 20..60, rows 30..60.
    for (const auto& [x, y] : p) {
      EXPECT_GE(x, 20);
      EXPECT_LE(x, 60);
      EXPECT_GE(y, 30);
      EXPECT_LE(y, 60);
    }
    // Box corner (25, 25) on the area's lower-left pixel, (75, 75) where the rule puts it.
    EXPECT_TRUE(p.count({20, 30}));
    EXPECT_TRUE(p.count({Column(75, 25, 75, 40, 20), Column(75, 25, 75, 30, 30)}));
    EXPECT_EQ(m.canvas._NCLIPX, cx);
    EXPECT_EQ(m.canvas._NCLIPY, cy);
    EXPECT_EQ(m.canvas._NCLIPWIDTH, cw);
    EXPECT_EQ(m.canvas._NCLIPHEIGHT, ch);
    EXPECT_EQ(m.canvas._LCLIPSET, earlierClip);
    m.surface.clear(WHITE);
    m.canvas.PAINTPOINT(2, 2);   // outside the earlier clip
    m.canvas.PAINTPOINT(10, 80);  // inside it, outside the area
    EXPECT_EQ(m.painted(), (earlierClip ? Pixels{{10, 80}} : Pixels{{2, 2}, {10, 80}}));
  }
  // A fixed area without a display box sets no clip: the box is the file's, scaled into the area.
  Map m(f);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  m.canvas.SETSHAPESELECTAREA("map", 10, 10, 21, 11);
  ASSERT_TRUE(m.paint());
  EXPECT_FALSE(m.canvas._LCLIPSET);
  // Columns 10..30 and rows 10..20; a line leaves out its end point, so column 30 stays empty.
  const gdi::RECT r = BOUNDS(m.painted());
  EXPECT_EQ(r, (gdi::RECT{10, 10, 30, 21}));
}

// Polygon holes stay open (alternate fill over all rings in one call); multipatch rings are
// filled one after the other, so an inner ring is filled over the outer one.
TEST(ShapeDrawing, PolygonHolesAndMultipatchRings) {
  std::vector<XY> rings = Square(0, 0, 100);
  const std::vector<XY> inner = Square(30, 30, 40);
  rings.insert(rings.end(), inner.begin(), inner.end());
  struct {
    const char* name;
    std::string content;
    uint32_t centre;
    int draws;  // platform drawing calls: one for all rings of a polygon, one per multipatch ring
  } cases[] = {
      {"polygon with a hole", poly(5, {0, 5}, rings), WHITE, 1},
      {"multipatch outer and inner ring", poly(31, {0, 5}, rings, {2, 3}), RED, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    File f;
    f.records = {{c.content}};
    Map m(f);
    m.canvas._NFILLCOLOR = RED;
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    m.canvas.SETSHAPECOLORNORMAL("map");
    const int draws = m.surface.draws;
    PAINTS(m.surface, m.canvas, [&] { ASSERT_TRUE(m.paint()); });
    EXPECT_EQ(m.surface.draws - draws, c.draws);
    EXPECT_EQ(m.surface.at(50, 50), c.centre);
    EXPECT_EQ(m.surface.at(10, 10), RED);
    EXPECT_EQ(m.surface.at(30, 50), BLACK) << "the inner ring's outline";
  }
}

// Multipatch strips and fans: a strip of 5 points draws 1-2-3, 2-3-4, 3-4-5, a fan 1-2-3, 1-3-4,
// 1-4-5. The points are chosen so that the third triangle of each lies where the other does not.
TEST(ShapeDrawing, MultipatchStripsAndFans) {
  const std::vector<XY> five = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-10, 20}};
  struct {
    int kind;
    bool stripSample, fanSample;
  } cases[] = {{0, true, false}, {1, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    File f;
    f.records = {{poly(31, {0}, five, {c.kind})}};
    Map m(f, 201, 201);
    m.canvas._NFILLCOLOR = RED;
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    m.canvas.SETSHAPECOLORNORMAL("map");
    const int draws = m.surface.draws;
    ASSERT_TRUE(m.paint());
    EXPECT_EQ(m.surface.draws - draws, 3) << "three triangles";
    auto at = [&](double x, double y) {
      return m.surface.at(Column(x, -10, 10, 201), Column(y, 0, 20, 201));
    };
    EXPECT_EQ(at(8, 1), RED) << "1-2-3 in both";
    EXPECT_EQ(at(3, 12) == RED, c.stripSample) << "3-4-5 of the strip";
    EXPECT_EQ(at(-3, 8) == RED, c.fanSample) << "1-4-5 of the fan";
  }
  // Fewer than 3 points in a strip draw no triangle.
  File f;
  f.records = {{poly(31, {0}, {{0, 0}, {5, 5}}, {0})}};
  Map m(f);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  ASSERT_TRUE(m.paint());
  EXPECT_TRUE(m.painted().empty());
}

// The fill rules of the device polygons: solid, pattern, hatch with and without its gaps, no
// fill at 160 or for a code that names no brush, outline only with fill flag 0, the raster mode.
TEST(ShapeDrawing, DevicePolygonFills) {
  struct Case {
    const char* name;
    int code;
    uint16_t fill;
    int rop;
    // what every interior pixel may be, and what must occur among them
    std::set<uint32_t> allowed, required;
  } cases[] = {
      {"solid", 32, 1, 13, {RED}, {RED}},
      {"solid, fill flag 0", 32, 0, 13, {WHITE}, {WHITE}},
      {"160: outline only", 160, 1, 13, {WHITE}, {WHITE}},
      {"hatch on the fill colour", 4, 1, 13, {RED, BLUE}, {RED, BLUE}},
      {"hatch, gaps untouched", 128 + 4, 1, 13, {WHITE, BLUE}, {WHITE, BLUE}},
      {"pattern", 64, 1, 13, {0x00FF00, 0x808080}, {0x00FF00, 0x808080}},
      {"transparent pattern", 128 + 64, 1, 13, {0x00FF00, 0x808080}, {0x00FF00, 0x808080}},
      {"no brush of that code", 128 + 72, 1, 13, {WHITE}, {WHITE}},
      {"inverting raster mode", 32, 1, gdi::R2_NOT, {BLACK}, {BLACK}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(2, 40, 40);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g._NFILLCOLOR = RED;
    g._NFILLHATCHCOL = BLUE;
    g._NFILLPATTERN = c.code;
    g._NRASTERMODE = c.rop;
    for (int i = 0; i < 64; ++i) g._AFILLPATTERN[std::size_t(i)] = (i % 2) ? 0x00FF00 : 0x808080;
    const gdi::POINT pts[] = {{5, 5}, {5, 34}, {34, 34}, {34, 5}};
    PAINTS(s, g, [&] {
      OBJECTPOLYGONDEV o;
      o.INIT(&g, pts, 4, c.fill);
      DRAWONSURFACE(g, o);
    });
    std::set<uint32_t> seen;
    for (int x = 8; x < 32; ++x)
      for (int y = 8; y < 32; ++y) seen.insert(s.at(x, y));
    for (uint32_t v : seen) EXPECT_TRUE(c.allowed.count(v)) << std::hex << v;
    for (uint32_t v : c.required) EXPECT_TRUE(seen.count(v)) << std::hex << v;
    EXPECT_NE(s.at(5, 20), WHITE) << "the outline";
  }
}

// The group objects draw all their parts in one call each pass, and on a memory bitmap once.
TEST(ShapeDrawing, DeviceGroupsDrawEveryPart) {
  TESTSURFACE s(2, 40, 40);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g._NFILLCOLOR = RED;
  const int draws = s.draws;
  const gdi::POINT pts[] = {{2, 2}, {2, 10}, {10, 10}, {20, 20}, {30, 20}, {30, 30}};
  const gdi::DWORD counts[] = {3, 3};
  PAINTS(s, g, [&] {
    OBJECTLINEGROUPDEV o;
    o.INIT(&g, pts, counts, 2);
    DRAWONSURFACE(g, o);
  });
  EXPECT_EQ(s.at(2, 6), BLACK);
  EXPECT_EQ(s.at(25, 20), BLACK);
  EXPECT_EQ(s.at(15, 15), WHITE) << "no line between the parts";
  EXPECT_EQ(s.draws - draws, 1);
  const int icounts[] = {3, 3};
  PAINTS(s, g, [&] {
    OBJECTPOLYGONGROUPDEV o;
    o.INIT(&g, pts, icounts, 2, 1);
    DRAWONSURFACE(g, o);
  });
  EXPECT_EQ(s.at(28, 22), RED) << "the second triangle filled";
  EXPECT_EQ(s.at(4, 8), RED) << "the first triangle filled";
}

// Projected coordinates zoomed far in: positions are evaluated in 64 bits and held to +-2^27, so
// a record far outside the view neither wraps onto the canvas nor hangs the drawing; the pixels
// inside still follow the rule.
TEST(ShapeDrawing, ZoomedInProjectedCoordinatesDoNotOverflow) {
  File f;
  f.shapeType = 3;
  f.records = {{point(7800000, 7800000)},
               {point(7800001, 7800001)},
               {point(0, 0)},
               {multipoint({{-7.8e9, 7.8e9}, {7800000.5, 7800000.5}})},
               {poly(3, {0}, {{7800000, 7800001}, {-7.8e9, -7.8e9}})},
               {poly(5, {0}, {{7.8e9, 7.8e9}, {7.8e9, -7.8e9}, {-7.8e9, 0}})}};
  Map m(f);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  m.canvas.SETSHAPESELECTBOX("map", 7800000, 7800000, 7800001, 7800001);
  ASSERT_TRUE(m.paint());
  const Pixels p = m.painted();
  EXPECT_TRUE(p.count({0, 0}));
  EXPECT_TRUE(p.count({100, 100}));
  EXPECT_TRUE(p.count({50, 50})) << "the multipoint's near point";
  EXPECT_TRUE(p.count({0, 100})) << "the start of the line towards the far point";
  EXPECT_FALSE(p.count({100, 0}) && p.count({99, 1})) << "nothing wrapped around";
}

// A painting of a file cut short draws the records before the cut and returns FALSE; the
// values are back all the same and the next painting scans again.
TEST(ShapeDrawing, FileCutShortDrawsTheCompleteRecordsAndFails) {
  File f;
  f.shapeType = 1;
  f.shx = false;
  f.records = {{point(0, 0)}, {point(10, 10)}, {point(5, 5)}};
  f.truncateShpTo = 100 + 28 * 2 + 10;
  Map m(f);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  EXPECT_FALSE(m.paint());
  EXPECT_EQ(m.painted(), (Pixels{{0, 0}, {100, 100}}));
  EXPECT_FALSE(m.paint());
  EXPECT_EQ(m.file("MAP")->_NSCANS, 2u);
}

// Selection: a box that contains the whole file changes only the scale; a box that cuts it
// switches the per-record test on (touching boxes drawn), until the box is unset.
TEST(ShapeDrawing, DisplayBoxSelectsRecords) {
  File f;
  f.shapeType = 1;
  f.records = {{point(0, 0)}, {point(10, 10)}, {point(4, 4)}, {point(6, 6)}};
  Map m(f, 11, 11);
  m.canvas.SETSHAPEFILEOBJECT("map", m.path);
  SHAPEFILE* s = m.file("MAP");
  m.canvas.SETSHAPESELECTBOX("map", -10, -10, 20, 20);
  EXPECT_FALSE(s->_LSELECTTEST);
  m.canvas.SETSHAPESELECTBOX("map", 4, 4, 6, 6);
  EXPECT_TRUE(s->_LSELECTTEST);
  ASSERT_TRUE(m.paint());
  EXPECT_EQ(m.painted(), (Pixels{{0, 0}, {10, 10}})) << "the records touching the box";
  m.canvas.SETSHAPESELECTBOX("map", -10, -10, 20, 20);
  EXPECT_TRUE(s->_LSELECTTEST) << "stays on for later boxes";
  m.canvas.SETSHAPESELECTBOX("map", NAN, 0, 1, 1);
  EXPECT_EQ(s->_R8VIEWXMIN, -10) << "a box that is not finite changes nothing";
  m.canvas.SETSHAPEUNSELECTBOX("map");
  EXPECT_FALSE(s->_LSELECTTEST);
  EXPECT_FALSE(s->_LSELECTBOX);
  EXPECT_EQ(s->_R8VIEWXMAX, 10);
  struct {
    double xmin, ymin, xmax, ymax;
    bool in;
  } boxes[] = {{4, 4, 6, 6, true}, {6, 6, 7, 7, true}, {6.01, 0, 9, 9, false},
               {0, 6.5, 9, 9, false}, {-1, -1, 3.9, 3.9, false}, {0, 0, 3.9, 4, false}};
  for (const auto& b : boxes) EXPECT_EQ(s->SETSHAPESELECTBOX(b.xmin, b.ymin, b.xmax, b.ymax).TESTSELECTION(4, 4, 6, 6), b.in);
}

// The record list: only the listed entry positions, or all but them.
TEST(ShapeDrawing, RecordListsAndInversion) {
  File f;
  f.shapeType = 1;
  for (int i = 0; i < 6; ++i) f.records.push_back({point(2 * i, 2 * i)});
  struct {
    ARRAY list;
    bool invert;
    std::vector<int> drawn;  // entry positions
  } cases[] = {{ARRAY{2, 5}, false, {2, 5}},          {ARRAY{2, 5}, true, {1, 3, 4, 6}},
               {ARRAY{}, false, {}},                  {ARRAY{}, true, {1, 2, 3, 4, 5, 6}},
               {ARRAY{USUAL(7), USUAL("x"), USUAL(1.0)}, false, {1}}};
  for (const auto& c : cases) {
    Map m(f, 11, 11);
    m.canvas.SETSHAPEFILEOBJECT("map", m.path);
    m.canvas.SETSHAPEEXTRACTREC("map", c.list, c.invert);
    ASSERT_TRUE(m.paint());
    Pixels want;
    for (int n : c.drawn) want.insert({2 * (n - 1), 2 * (n - 1)});
    EXPECT_EQ(m.painted(), want);
    m.canvas.SETSHAPEUNEXTRACTREC("map");
    m.surface.clear(WHITE);
    ASSERT_TRUE(m.paint());
    EXPECT_EQ(m.painted().size(), 6u);
  }
}

}  // namespace

namespace {

// Line pens carry the canvas's end caps and joins; polygon outlines use the plain pen and ignore
// them.
TEST(ShapeDrawing, LinesUseTheEndCapsPolygonsDoNot) {
  const gdi::POINT line[] = {{10, 20}, {30, 20}};
  const gdi::POINT triangle[] = {{10, 10}, {40, 10}, {25, 35}};
  Pixels lines[2], outlines[2];
  for (int cap : {0, 2}) {
    TESTSURFACE s(2, 50, 50);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETLINEWIDTH(7).SETLINECAP(cap);
    PAINTS(s, g, [&] {
      OBJECTLINEDEV o;
      o.INIT(&g, line, 2);
      DRAWONSURFACE(g, o);
    });
    lines[cap / 2] = PAINTEDPIXELS(s, WHITE);
    s.clear(WHITE);
    PAINTS(s, g, [&] {
      OBJECTPOLYGONDEV o;
      o.INIT(&g, triangle, 3, 0);
      DRAWONSURFACE(g, o);
    });
    outlines[cap / 2] = PAINTEDPIXELS(s, WHITE);
  }
  // Flat ends stop at the end points; square ends reach half the width beyond them in whole
  // pixels (3.5 -> 3).
  EXPECT_EQ(BOUNDS(lines[0]).left, 10);
  EXPECT_EQ(BOUNDS(lines[1]).left, 7);
  EXPECT_EQ(BOUNDS(lines[0]).right, 30);
  EXPECT_EQ(BOUNDS(lines[1]).right, 33) << "through column 32";
  EXPECT_FALSE(outlines[0].empty());
  EXPECT_EQ(outlines[0], outlines[1]);
}

}  // namespace

namespace {

// The wait pointer shows while a window surface is drawn on, and the pointer before it is back
// afterwards; other surfaces have no pointer and keep the current one.
TEST(ShapeDrawing, WaitPointerOnWindowsOnly) {
  class WATCHED : public TESTSURFACE {
   public:
    using TESTSURFACE::TESTSURFACE;
    void DRAW(DRAWOBJECT& o) override {
      seen.insert(user::GetCursor());
      TESTSURFACE::DRAW(o);
    }
    std::set<user::HCURSOR> seen;
  };
  const user::HCURSOR wait = user::LoadStockCursor(user::IDC_WAIT);
  const user::HCURSOR arrow = user::LoadStockCursor(user::IDC_ARROW);
  for (int type : {0, 1, 2, 3}) {
    SCOPED_TRACE(type);
    tsmtest::TempDir dir;
    File f;
    f.records = {{poly(5, {0}, Square(0, 0, 5))}, {poly(5, {0}, Square(5, 5, 5))}};
    write(dir.file("map.shp"), f);
    WATCHED s(type, 40, 40);
    GRAPHICS g(&s);
    g.SETSHAPEFILEOBJECT("map", dir.file("map.shp"));
    user::SetCursor(arrow);
    s.seen.clear();
    g.PAINTSHAPEFIGURES("map");
    EXPECT_TRUE(g._LSHAPEPAINTED);
    EXPECT_EQ(s.seen, (std::set<user::HCURSOR>{type == 0 ? wait : arrow}));
    EXPECT_EQ(user::GetCursor(), arrow);
  }
}

}  // namespace
