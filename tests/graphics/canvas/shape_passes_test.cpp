// The passes of the painting methods of shapes, lines, points and Bezier curves: on a window with
// a backing bitmap each draws once on the screen and once into the backing bitmap, with the same
// pixels, so an exposure restores exactly what was drawn; on a printer page, a memory bitmap and
// a metafile each draws once. The raster mode XOR shows a second drawing: it would take the first
// one back.
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class ShapePasses : public CANVASTEST {};

struct Call {
  const char* name;
  std::function<void(GRAPHICS&)> paint;
};

const std::vector<Call>& Calls() {
  static const std::vector<Call> calls = {
      {"PAINTLINE", [](GRAPHICS& g) { g.PAINTLINE(3, 4, 70, 50); }},
      {"PAINTLINE wide", [](GRAPHICS& g) { g.SETLINEWIDTH(5).SETLINECAP(1).PAINTLINE(3, 60, 60, 9); }},
      {"PAINTLINEGROUP",
       [](GRAPHICS& g) { g.PAINTLINEGROUP(ARRAY{pt(5, 5), pt(40, 9), ARRAY{50.0, 50.0, 70.0, 20.0}, pt(10, 60)}, 1.5, 2); }},
      {"PAINTPOINT", [](GRAPHICS& g) { g.PAINTPOINT(33, 44); }},
      {"PAINTPOINTGROUP", [](GRAPHICS& g) { g.PAINTPOINTGROUP(ARRAY{pt(3, 3), pt(9, 9, 12), pt(70, 60)}); }},
      {"PAINTRECTANGLE", [](GRAPHICS& g) { g.PAINTRECTANGLE(5, 5, 50, 40, 1); }},
      {"PAINTRECTANGLE pixel", [](GRAPHICS& g) { g.PAINTRECTANGLE(15, 15, 0, 0, 1); }},
      {"PAINTRECTANGLEALIGNED", [](GRAPHICS& g) { g.PAINTRECTANGLEALIGNED(60, 50, 10, 5, 1, 10); }},
      {"PAINTRECTANGLEROUNDED", [](GRAPHICS& g) { g.PAINTRECTANGLEROUNDED(5, 5, 60, 50, 12, 9, 1); }},
      {"PAINTELLIPSE", [](GRAPHICS& g) { g.PAINTELLIPSE(40, 35, 30, 20, 1); }},
      {"PAINTELLIPSECURVE", [](GRAPHICS& g) { g.PAINTELLIPSECURVE(40, 35, 30, 20, 30, 300); }},
      {"PAINTELLIPSESEGMENT", [](GRAPHICS& g) { g.PAINTELLIPSESEGMENT(40, 35, 30, 20, 30, 300, 1); }},
      {"PAINTELLIPSESECTOR", [](GRAPHICS& g) { g.PAINTELLIPSESECTOR(40, 35, 30, 20, 300, 30, 1); }},
      {"PAINTPOLYGON", [](GRAPHICS& g) { g.PAINTPOLYGON(ARRAY{pt(5, 5), pt(70, 10), pt(20, 60)}, 1); }},
      {"PAINTBEZIER",
       [](GRAPHICS& g) { g.PAINTBEZIER(ARRAY{pt(5, 5), pt(20, 70), pt(50, -20), pt(70, 60)}); }},
      {"PAINTBEZIER filled",
       [](GRAPHICS& g) {
         g.PAINTBEZIER(ARRAY{pt(5, 5), pt(20, 70), pt(50, -20), pt(70, 60), pt(60, 70), pt(40, 70), pt(5, 5)}, true, 1);
       }},
  };
  return calls;
}

// The state every call starts from: XOR, a dashed pen, an opaque hatch over the fill colour.
void Prepare(GRAPHICS& g) {
  g.SETRASTERMODE(gdi::R2_XORPEN).SETLINECOLOR(12).SETLINEPATTERN(gdi::PS_DASHDOT);
  g.SETFILLCOLOR(10).SETFILLHATCHCOLOR(9).SETFILLHATCH(4);
}

TEST_F(ShapePasses, AWindowShowsOnScreenWhatItsBackingBitmapHolds) {
  for (const Call& c : Calls()) {
    SCOPED_TRACE(c.name);
    // the window's drawing area is 80 x 72 under a tool bar of 8 rows
    TESTSURFACE window(0, 80, 80, 8), memory(2, 80, 72);
    window.clear(WHITE);
    memory.clear(WHITE);
    GRAPHICS w(&window), m(&memory);
    Prepare(w);
    Prepare(m);
    PAINTS(window, w, [&] { c.paint(w); });
    PAINTS(memory, m, [&] { c.paint(m); });
    EXPECT_TRUE(SAMEASBACKING(window, w));
    ASSERT_FALSE(PAINTEDPIXELS(memory, WHITE).empty());
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 72; ++y)
        ASSERT_EQ(window.at(x, y), memory.at(x, y)) << "the screen at " << x << ", " << y;
  }
}

TEST_F(ShapePasses, APrinterPageAndAMetafileAreDrawnOnceLikeAMemoryBitmap) {
  for (const Call& c : Calls()) {
    SCOPED_TRACE(c.name);
    TESTSURFACE memory(2, 80, 72);
    memory.clear(WHITE);
    GRAPHICS m(&memory);
    Prepare(m);
    c.paint(m);
    for (int type : {1, 3}) {
      TESTSURFACE s(type, 80, 72);
      s.clear(WHITE);
      GRAPHICS g(&s);
      Prepare(g);
      const int before = s.draws;
      PAINTS(s, g, [&] { c.paint(g); });
      EXPECT_EQ(s.draws - before, 1) << "one DRAW of the surface per painting call";
      for (int x = 0; x < 80; ++x)
        for (int y = 0; y < 72; ++y)
          ASSERT_EQ(s.at(x, y), memory.at(x, y)) << "device type " << type << " at " << x << ", " << y;
    }
  }
}

}  // namespace
