// Whole areas: erasing the drawing area and a rectangle, the frame of the drawing area, a
// rectangle of a window's backing bitmap saved and painted back, and the clip rectangle of a
// window with a tool bar of its own. Pixels are counted on the y-up surface, the platform's
// filled rectangles leaving out their lowest row and right column.
#include "graphics/canvas/graphics.h"
#include "test_surface.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;
constexpr uint32_t WHITE = 0xFFFFFF, MARK = 0x123456;

// The pixels of the columns left..right and rows bottom..top, inclusive.
Pixels box(int left, int bottom, int right, int top) {
  Pixels p;
  for (int y = bottom; y <= top; ++y)
    for (int x = left; x <= right; ++x) p.insert({x, y});
  return p;
}

// The outline of such a box.
Pixels outline(int left, int bottom, int right, int top) {
  Pixels p;
  for (int x = left; x <= right; ++x) p.insert({x, bottom}), p.insert({x, top});
  for (int y = bottom; y <= top; ++y) p.insert({left, y}), p.insert({right, y});
  return p;
}

void setBackground(GRAPHICS& g, uint32_t colourRef) {
  static COLOR c;
  c = COLOR(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
  g.SETBACKGROUNDCOLOR(USUAL(&c));
}

class Areas : public CANVASTEST {};

TEST_F(Areas, ErasingFillsTheAreaOrTheRectangleWithTheBackgroundColour) {
  struct Case {
    const char* name;
    void (*paint)(GRAPHICS&);
    Pixels expected;
  } cases[] = {
      // the drawing area at (20, 10), 50 x 40: exactly its pixels
      {"canvas", [](GRAPHICS& g) { g.PAINTERASECANVAS(); }, box(20, 10, 69, 49)},
      // a 10 x 10 rectangle fills 9 x 9 pixels, from the row above its lower edge
      {"area", [](GRAPHICS& g) { g.PAINTERASEAREA(0, 0, 10, 10); }, box(20, 11, 28, 19)},
      {"area at the centre", [](GRAPHICS& g) { g.PAINTERASEAREA(10, 10, 10, 10, 10); },
       box(25, 16, 33, 24)},
      {"area in world units", [](GRAPHICS& g) { g.SETWORLDSYSTEM(2.0, 3.0).PAINTERASEAREA(1, 1, 5, 4); },
       box(22, 14, 30, 24)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(2, 100, 80);
    s.clear(MARK);
    GRAPHICS g(&s, 20, 10, 50, 40);
    setBackground(g, 0x00C000);
    const std::size_t before = gdi::GetLiveObjects().total();
    c.paint(g);
    EXPECT_EQ(gdi::GetLiveObjects().total(), before);
    EXPECT_EQ(PAINTEDPIXELS(s, MARK), c.expected);
    for (auto [x, y] : c.expected) ASSERT_EQ(s.at(x, y), 0x00C000u);
  }
}

TEST_F(Areas, TheFrameRunsAlongTheEdgesOfTheDrawingArea) {
  TESTSURFACE s(2, 100, 80);
  s.clear(WHITE);
  GRAPHICS g(&s, 20, 10, 50, 40);
  g.SETLINECOLOR(12);
  g.PAINTFRAMECANVAS();
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), outline(20, 10, 69, 49));
  EXPECT_EQ(s.at(20, 10), g._NLINECOLOR);
  // the pen's width and style are the canvas's: a wide frame grows inward and outward, a dotted
  // one leaves gaps
  s.clear(WHITE);
  g.SETLINEWIDTH(3).PAINTFRAMECANVAS();
  EXPECT_TRUE(PAINTEDPIXELS(s, WHITE).count({19, 30}));
  EXPECT_TRUE(PAINTEDPIXELS(s, WHITE).count({21, 30}));
  s.clear(WHITE);
  g.SETLINEWIDTH(1).SETLINEPATTERN(2).PAINTFRAMECANVAS();
  const auto dotted = PAINTEDPIXELS(s, WHITE);
  EXPECT_GT(dotted.size(), 0u);
  EXPECT_LT(dotted.size(), outline(20, 10, 69, 49).size());
}

TEST_F(Areas, ASavedAreaIsPaintedBackWhereverItIsAsked) {
  TESTSURFACE w(0, 200, 150, 12);
  GRAPHICS g(&w);
  // a picture whose colours change along both axes
  setBackground(g, 0x00FFFF);
  g.SETGRADIENTCOLOR(12).PAINTSPOTCANVAS(10, 7);
  const std::size_t before = gdi::GetLiveObjects().total();
  g.SETSAVEAREA(10, 10, 50, 50);
  ASSERT_NE(g._PSAVEMEMDC, nullptr);
  EXPECT_EQ(gdi::GetLiveObjects().total(), before + 2) << "its context and bitmap";
  uint32_t original[50][50];
  for (int dy = 0; dy < 50; ++dy)
    for (int dx = 0; dx < 50; ++dx) original[dy][dx] = w.at(10 + dx, 10 + dy);
  ASSERT_NE(original[0][0], original[49][0]);
  ASSERT_NE(original[0][0], original[0][49]);
  EXPECT_EQ(&g.PAINTSAVEDAREA(120, 20, 50, 50), &g);
  // a block at (x, y) of height h covers the rows y to y + h - 1 on both sides of the copy
  int differ = 0;
  for (int dy = 0; dy < 50; ++dy)
    for (int dx = 0; dx < 50; ++dx) differ += w.at(120 + dx, 20 + dy) != original[dy][dx];
  EXPECT_EQ(differ, 0);
  EXPECT_TRUE(SAMEASBACKING(w, g));
  // anchored at its centre, in world units: the block's lower-left corner at (120, 65)
  g.PAINTSPOTCANVAS(10, 4);
  g.SETWORLDSYSTEM(0.5, 0.5).PAINTSAVEDAREA(290, 180, 100, 100, 10);
  EXPECT_EQ(w.at(120, 65), original[0][0]);
  EXPECT_EQ(w.at(169, 114), original[49][49]);
  EXPECT_TRUE(SAMEASBACKING(w, g));
  g.SETWORLDSYSTEM(1.0, 1.0);
  EXPECT_EQ(gdi::GetLiveObjects().total(), before + 2);
  // a second save replaces the first; a larger block copies only the saved pixels
  g.SETSAVEAREA(100, 50, 20, 20);
  EXPECT_EQ(gdi::GetLiveObjects().total(), before + 2);
  const uint32_t corner = w.at(100, 50), beside = w.at(25, 100), above = w.at(5, 120);
  g.PAINTSAVEDAREA(0, 100, 50, 50);
  EXPECT_EQ(w.at(0, 100), corner);
  EXPECT_EQ(w.at(25, 100), beside);
  EXPECT_EQ(w.at(5, 120), above);
}

TEST_F(Areas, SavingAndPaintingBackWhatCannotBeSaved) {
  // no backing bitmap: memory bitmaps, metafiles and printers save nothing
  for (int type : {1, 2, 3}) {
    TESTSURFACE s(type, 80, 60);
    GRAPHICS g(&s);
    g.SETSAVEAREA(0, 0, 20, 20);
    EXPECT_EQ(g._PSAVEMEMDC, nullptr) << type;
  }
  TESTSURFACE w(0, 80, 60);
  GRAPHICS g(&w);
  w.clear(MARK);
  // painting back before anything was saved paints nothing
  g.PAINTSAVEDAREA(0, 0, 30, 30);
  EXPECT_TRUE(PAINTEDPIXELS(w, MARK).empty());
  // a rectangle of negative or no size is refused, and drops what was saved before
  for (auto [cw, ch] : {std::pair{-20.0, 20.0}, std::pair{20.0, -20.0}, std::pair{0.0, 10.0}}) {
    g.SETSAVEAREA(5, 5, 20, 20);
    ASSERT_NE(g._PSAVEMEMDC, nullptr);
    g.SETSAVEAREA(40, 40, cw, ch);
    EXPECT_EQ(g._PSAVEMEMDC, nullptr);
  }
  // a y-down world turns a size negative: refused as well
  g.SETWORLDSYSTEM(1.0, -1.0).SETSAVEAREA(10, 50, 20, 20);
  EXPECT_EQ(g._PSAVEMEMDC, nullptr);
  // painting a saved area back with a negative size shows nothing of it
  g.SETWORLDSYSTEM(1.0, 1.0);
  setBackground(g, 0x0000FF);
  g.PAINTERASECANVAS();
  g.SETSAVEAREA(0, 0, 20, 20);
  setBackground(g, 0x00FF00);
  g.PAINTERASECANVAS();
  g.PAINTSAVEDAREA(40, 40, -20, 20).PAINTSAVEDAREA(40, 40, 20, -20);
  EXPECT_TRUE(PAINTEDPIXELS(w, 0x00FF00).empty());
}

TEST_F(Areas, AToolBarBandStaysOutsideTheClip) {
  // the same clip rectangles on a window with a tool bar of 20 rows and on one without: the
  // area's pixels reached are the same, the band is never reached
  struct Case {
    const char* name;
    void (*clip)(GRAPHICS&);
    Pixels expected;  // in the drawing area, y upward from its bottom row
  } cases[] = {
      {"rectangle", [](GRAPHICS& g) { g.SETCLIPREGION(10, 20, 50, 40, 0); }, box(10, 20, 60, 60)},
      {"whole area", [](GRAPHICS& g) { g.SETCLIPREGION(); }, box(0, 0, 199, 129)},
      {"reaching above the area", [](GRAPHICS& g) { g.SETCLIPREGION(150, 100, 80, 80, 0); },
       box(150, 100, 199, 129)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int band : {0, 20}) {
      SCOPED_TRACE(band);
      TESTSURFACE w(0, 200, 130 + band, band);
      w.clear(WHITE);  // as the backing bitmap starts
      GRAPHICS g(&w);
      ASSERT_EQ(g._ODIM.HEIGHT, 130);
      c.clip(g);
      setBackground(g, 0x0000FF);
      g.PAINTERASECANVAS();
      g.SETLINECOLOR(1).SETLINEWIDTH(9).PAINTFRAMECANVAS();  // reaches beyond the area
      const Pixels painted = PAINTEDPIXELS(w, WHITE);
      Pixels inArea;
      for (auto p : c.expected)
        if (p.second < 130) inArea.insert(p);
      EXPECT_EQ(painted, inArea);
      EXPECT_TRUE(SAMEASBACKING(w, g));
    }
  }
}

}  // namespace
