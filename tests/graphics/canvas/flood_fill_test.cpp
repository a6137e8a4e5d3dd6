// The flood fill of the canvas: the area of the seed's colour filled by the fill code on a memory
// bitmap and through the backing bitmap of a window; nothing on a printer, a metafile or a window
// without a backing bitmap; the clip limits it.
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class FloodFill : public CANVASTEST {};

// A black box outline over columns and rows 10..40 on white; the area inside is 11..39.
void drawBox(GRAPHICS& g) { g.PAINTRECTANGLE(10, 10, 30, 30); }

TEST_F(FloodFill, FillsTheAreaOfTheSeedColourByTheFillCode) {
  struct Case {
    int code, rop;
    std::function<uint32_t(int dx, int dy)> inside;  // by device pixel
  } cases[] = {
      {32, gdi::R2_COPYPEN, [](int, int) { return RED; }},
      {32, gdi::R2_XORPEN, [](int, int) { return WHITE ^ RED; }},
      {160, gdi::R2_COPYPEN, [](int, int) { return RED; }},  // solid, transparent
      {2, gdi::R2_COPYPEN, [](int dx, int dy) { return HatchBit(2, dx, dy) ? BLUE : RED; }},
      {130, gdi::R2_COPYPEN, [](int dx, int dy) { return HatchBit(2, dx, dy) ? BLUE : WHITE; }},
      {5, gdi::R2_COPYPEN, [](int dx, int dy) { return HatchBit(5, dx, dy) ? BLUE : RED; }},
      {7, gdi::R2_COPYPEN, [](int, int) { return WHITE; }},  // no such hatch: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "fill code " << c.code << " raster mode " << c.rop);
    TESTSURFACE s(2, 60, 60);
    s.clear(WHITE);
    GRAPHICS g(&s);
    drawBox(g);
    g.SETFILLCOLOR(12).SETFILLHATCHCOLOR(9).SETFILLHATCH(c.code).SETRASTERMODE(c.rop);
    // world (10, 10) at factors 2 is the device pixel (20, 20)
    g.SETWORLDSYSTEM(2, 2);
    PAINTS(s, g, [&] { g.PAINTFLOODFILL(10, 10); });
    for (int x = 0; x < 60; ++x)
      for (int y = 0; y < 60; ++y) {
        const bool border = Outline(10, 10, 40, 40).count({x, y}) > 0;
        const bool inside = x > 10 && x < 40 && y > 10 && y < 40;
        const uint32_t want = border ? BLACK : inside ? c.inside(x, 59 - y) : WHITE;
        ASSERT_EQ(s.at(x, y), want) << x << ", " << y;
      }
  }
}

TEST_F(FloodFill, OnAWindowTheBackingBitmapIsFilledAndTheDrawingAreaShown) {
  // a tool bar of 10 rows above a drawing area of 60 x 60
  TESTSURFACE s(0, 60, 70, 10);
  s.clear(WHITE);
  GRAPHICS g(&s);
  drawBox(g);
  // the screen loses its picture (another window lay over it); the backing bitmap keeps it
  s.clear(GREEN);
  g.SETFILLCOLOR(12);
  PAINTS(s, g, [&] { g.PAINTFLOODFILL(20, 20); });
  EXPECT_TRUE(SAMEASBACKING(s, g));
  EXPECT_EQ(s.at(20, 20), RED);
  EXPECT_EQ(s.at(10, 20), BLACK) << "the outline comes back from the backing bitmap";
  EXPECT_EQ(s.at(5, 5), WHITE);
  for (int x = 0; x < 60; ++x)
    for (int row = 0; row < 10; ++row)
      ASSERT_EQ(s.pixel(x, row), GREEN) << "the tool-bar band is not part of the copy";
}

TEST_F(FloodFill, SurfacesThatCannotBeReadStayUnchanged) {
  struct Case {
    const char* name;
    int type;
    bool backing;  // a window whose first drawing area was not empty
  } cases[] = {{"printer", 1, false}, {"metafile", 3, false}, {"window without backing", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(c.type, 60, 60);
    s.clear(WHITE);
    if (c.type == 0) s.resize(0, 0);  // the first drawing area is empty: no backing bitmap
    GRAPHICS g(&s);
    if (c.type == 0) {
      ASSERT_EQ(g._PREFRESHMEMDC, nullptr);
      s.resize(60, 60);
    }
    drawBox(g);
    ASSERT_EQ(s.at(10, 20), BLACK);
    g.SETFILLCOLOR(12);
    PAINTS(s, g, [&] { g.PAINTFLOODFILL(20, 20); });
    EXPECT_EQ(PixelsOf(s, RED, 60, 60), Pixels{});
    EXPECT_EQ(s.at(20, 20), WHITE);
  }
}

TEST_F(FloodFill, TheClipLimitsTheFillAndASeedOutsideItFillsNothing) {
  TESTSURFACE s(2, 60, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  drawBox(g);
  g.SETFILLCOLOR(12);
  // a clip of 10 x 10 pixels at (15, 15): its region reaches one column and one row further
  g.SETCLIPREGION(15, 15, 10, 10);
  PAINTS(s, g, [&] { g.PAINTFLOODFILL(5, 5); });
  EXPECT_EQ(PixelsOf(s, RED, 60, 60), Pixels{});
  PAINTS(s, g, [&] { g.PAINTFLOODFILL(20, 20); });
  EXPECT_EQ(PixelsOf(s, RED, 60, 60), Block(15, 15, 25, 25));
  g.SETCLIPREGION();
}

}  // namespace
