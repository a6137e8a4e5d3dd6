// The passes of the painting methods of shapes, lines, points and Bezier curves: on a window with
// a backing bitmap each draws once on the screen and once into the backing bitmap, with the same
// pixels, so an exposure restores exactly what was drawn; on a printer page, a memory bitmap and
// a metafile each draws once. The raster mode XOR shows a second drawing: it would take the first
// one back.
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class ShapePasses : public CANVASTEST {};

TEST_F(ShapePasses, AWindowShowsOnScreenWhatItsBackingBitmapHolds) {
  for (const SHAPECALL& c : SHAPECALLS()) {
    SCOPED_TRACE(c.name);
    // the window's drawing area is 80 x 72 under a tool bar of 8 rows
    TESTSURFACE window(0, 80, 80, 8), memory(2, 80, 72);
    window.clear(WHITE);
    memory.clear(WHITE);
    GRAPHICS w(&window), m(&memory);
    PREPARESHAPECALLS(w);
    PREPARESHAPECALLS(m);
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
  for (const SHAPECALL& c : SHAPECALLS()) {
    SCOPED_TRACE(c.name);
    TESTSURFACE memory(2, 80, 72);
    memory.clear(WHITE);
    GRAPHICS m(&memory);
    PREPARESHAPECALLS(m);
    c.paint(m);
    for (int type : {1, 3}) {
      TESTSURFACE s(type, 80, 72);
      s.clear(WHITE);
      GRAPHICS g(&s);
      PREPARESHAPECALLS(g);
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
