// Texts on the canvas: the extents the measuring text object reports at 0, 90 and 30 degrees,
// a line of text with its anchor and background, shadowed and 3-D text composed of plain texts
// as the direction table says, and text on a circle.
#include <cmath>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "test_surface.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

int roundHalfAway(double v) { return int(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5)); }

// Two surfaces hold the same picture.
::testing::AssertionResult samePicture(const TESTSURFACE& a, const TESTSURFACE& b) {
  auto pa = gdi::Lookup<gdi::Bitmap>(a.bmp), pb = gdi::Lookup<gdi::Bitmap>(b.bmp);
  if (pa->pixels == pb->pixels) return ::testing::AssertionSuccess();
  std::size_t n = 0;
  for (std::size_t i = 0; i < pa->pixels.size(); ++i) n += pa->pixels[i] != pb->pixels[i];
  return ::testing::AssertionFailure() << n << " pixels differ";
}

// The extent of a text in an upright font of the face and pixel height, measured on a plain
// memory context of its own.
gdi::SIZE uprightExtent(const char* face, int pixelHeight, const std::string& text) {
  const gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  const gdi::HFONT f = gdi::CreateFontA(-pixelHeight, 0, 0, 0, 400, 0, 0, 0, 0, 7, 2, 2, 0, face);
  const gdi::HFONT old = gdi::SelectObject(dc, f);
  gdi::SIZE e;
  gdi::GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &e);
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(f);
  gdi::DeleteDC(dc);
  return e;
}

class Text : public CANVASTEST {};

TEST_F(Text, ExtentsInWorldUnitsAtZeroNinetyAndThirtyDegrees) {
  const std::string text = "Grid shift 12.05";
  const gdi::SIZE e = uprightExtent("Arial", 24, text);
  ASSERT_GT(e.cx, 100);
  struct Case {
    double angle, fx, fy;
  } cases[] = {{0, 1, 1},   {0, 2, 1},    {90, 2, 1}, {30, 2, 1},
               {-30, 2, 1}, {30, 1, 0.5}, {180, 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << " degrees, factors " << c.fx << ", " << c.fy);
    TESTSURFACE s(2, 400, 300);
    GRAPHICS g(&s);
    g.SETSTRINGFONT("Arial", 0, 24, 0, 2, c.angle);  // 24 pixels high, whatever the world
    g.SETWORLDSYSTEM(c.fx, c.fy);
    // a turned text: its run and its height, each measured in the world units of the axes it
    // crosses (a = angle + 90 degrees)
    double w = e.cx / c.fx, h = e.cy / c.fy;
    if (c.angle != 0 && c.angle != 180) {
      const double a = (c.angle + 90) * GPI / 180;
      w = std::hypot(e.cx / c.fx * std::sin(a), e.cx / c.fy * std::cos(a));
      h = std::hypot(e.cy / c.fy * std::sin(a), e.cy / c.fx * std::cos(a));
    }
    EXPECT_NEAR(g.GETSTRINGWIDTH(text), w, 1e-9);
    EXPECT_NEAR(g.GETSTRINGHEIGHT(text), h, 1e-9);
  }
  // at 90 degrees with factors 2 and 1 the run is vertical: width over 1, height over 2
  TESTSURFACE s(2, 400, 300);
  GRAPHICS g(&s);
  g.SETSTRINGFONT("Arial", 0, 24, 0, 2, 90.0).SETWORLDSYSTEM(2.0, 1.0);
  EXPECT_NEAR(g.GETSTRINGWIDTH(text), e.cx, 1e-9);
  EXPECT_NEAR(g.GETSTRINGHEIGHT(text), e.cy / 2.0, 1e-9);
}

TEST_F(Text, AnchorAndBackgroundOfALineOfText) {
  const std::string text = "Ntv2";
  const gdi::SIZE e = uprightExtent("Arial", 20, text);
  struct Case {
    int anchor;
    double ox, oy;  // the anchor's offset in halves of the box
  } cases[] = {{0, 0, 0}, {2, 0, 1}, {10, 0.5, 0.5}, {6, 1, 0}, {99, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.anchor);
    TESTSURFACE s(2, 200, 100);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETSTRINGFONT("Arial", 0, 20, 0, 2, 0.0);
    gdi::SetBkColor(s.dc, 0x00FF00);
    g.PAINTSTRING(100, 50, text, c.anchor, 11);  // opaque: the box shows
    // the box's lower-left corner, then the platform leaves out the row at the reference
    const int x = roundHalfAway(100 - c.ox * e.cx), y = roundHalfAway(50 - c.oy * e.cy);
    EXPECT_EQ(BOUNDS(PAINTEDPIXELS(s, WHITE)), (gdi::RECT{x, y + 1, x + e.cx, y + 1 + e.cy}));
    EXPECT_EQ(s.at(x, y + 1), 0x00FF00u) << "the box in the context's background colour";
  }
  // the default background mode leaves the background visible
  TESTSURFACE s(2, 200, 100);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETSTRINGFONT("Arial", 0, 20, 0, 2, 0.0).SETSTRINGCOLOR(12);
  gdi::SetBkColor(s.dc, 0x00FF00);
  g.PAINTSTRING(100, 50, text);
  for (auto [x, y] : PAINTEDPIXELS(s, WHITE)) ASSERT_NE(s.at(x, y), 0x00FF00u);
  EXPECT_FALSE(PAINTEDPIXELS(s, WHITE).empty());
}

// The shadow side of the point for a direction code, as the direction table gives it.
void shadowSide(int dir, double p, double q, double& sx, double& sy) {
  if (dir == 2 || dir == 4)
    sx = -p, sy = -q;
  else if (dir == 1 || dir == 5)
    sx = -p, sy = q;
  else if (dir == 3 || dir == 6)
    sx = p, sy = q;
  else
    sx = p, sy = -q;
}

TEST_F(Text, ShadowedTextIsTheTextTwiceOnOppositeSidesOfThePoint) {
  struct Case {
    int dir;
    double size, fx;
    double d;  // the expected step in pixels
  } cases[] = {{7, 4.0, 1, 2}, {0, 4.0, 1, 2},   {8, 6.0, 1, 3}, {2, 4.0, 1, 2},
               {4, 4.0, 1, 2}, {1, 4.0, 1, 2},   {5, 4.0, 1, 2}, {3, 8.0, 1, 4},
               {6, 8.0, 1, 4}, {7, -50.0, 1, 5}, {7, 4.0, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "direction " << c.dir << " size " << c.size);
    TESTSURFACE a(2, 220, 120), b(2, 220, 120);
    a.clear(WHITE), b.clear(WHITE);
    GRAPHICS ga(&a), gb(&b);
    for (GRAPHICS* g : {&ga, &gb}) g->SETSTRINGFONT("Arial", 0, 20, 2, 2, 0.0).SETSTRINGCOLOR(1);
    ga.SETSTRINGSHADOW(c.size, 8, c.dir).SETWORLDSYSTEM(c.fx, c.fx);
    ga.PAINTSTRINGSHADOW(100 / c.fx, 60 / c.fx, "Tesselmar", 10);
    EXPECT_EQ(ga._NTEXTCOLOR, ga.CHANGENUM2RGB(1)) << "the text colour is put back";
    // by hand in pixels: the shadow in colour 8, then the text on the other side
    double sx, sy;
    shadowSide(c.dir, c.d, c.d, sx, sy);
    gb.SETSTRINGCOLOR(8).PAINTSTRING(100 + sx, 60 + sy, "Tesselmar", 10);
    gb.SETSTRINGCOLOR(1).PAINTSTRING(100 - sx, 60 - sy, "Tesselmar", 10);
    EXPECT_TRUE(samePicture(a, b));
  }
}

TEST_F(Text, ThreeDTextIsABlockOfShadowLayersUnderTheText) {
  // size 4 (d = 2), direction 7 at (100, 60): layers at t = 2, 1, 0, -1 (the half steps change
  // only one floor), then the text one step beyond, at t = -2
  TESTSURFACE a(2, 220, 120), b(2, 220, 120);
  a.clear(WHITE), b.clear(WHITE);
  GRAPHICS ga(&a), gb(&b);
  for (GRAPHICS* g : {&ga, &gb}) g->SETSTRINGFONT("Arial", 0, 20, 2, 2, 0.0).SETSTRINGCOLOR(12);
  ga.PAINTSTRING3D(100, 60, "Block", 10);
  gb.SETSTRINGCOLOR(8);
  for (int t : {2, 1, 0, -1}) gb.PAINTSTRING(100 + t, 60 - t, "Block", 10);
  gb.SETSTRINGCOLOR(12).PAINTSTRING(98, 62, "Block", 10);
  EXPECT_TRUE(samePicture(a, b));
  EXPECT_EQ(ga._NTEXTCOLOR, ga.CHANGENUM2RGB(12));

  // size 0: no layer, only the text at the point
  a.clear(WHITE), b.clear(WHITE);
  ga.SETSTRINGSHADOW(0, 8, 7).PAINTSTRING3D(100, 60, "Block", 10);
  gb.PAINTSTRING(100, 60, "Block", 10);
  EXPECT_TRUE(samePicture(a, b));

  // an absurd depth ends; nothing is left behind
  a.clear(WHITE);
  ga.SETSTRINGSHADOW(1e12, 8, 7).PAINTSTRING3D(100, 60, "Block", 10);
  ga.SETSTRINGSHADOW(std::nan(""), 8, 7).PAINTSTRING3D(100, 60, "Block", 10);
}

TEST_F(Text, RingTextPlacement) {
  const std::string text = "NTV GRID";
  auto ring = [&](int align, int side, double angle, int anchor, double x, double y) {
    auto s = std::make_unique<TESTSURFACE>(2, 300, 300);
    s->clear(WHITE);
    GRAPHICS g(s.get());
    g.SETSTRINGFONT("Arial", 0, 16, 2, 2, 0.0);
    g.PAINTSTRINGRING(x, y, 100, angle, align, side, text, anchor);
    return s;
  };
  // side 3 at angle 0 writes along the bottom of the circle, centred on the angle by default
  auto centred = ring(2, 3, 0, 10, 150, 150);
  const gdi::RECT c = BOUNDS(PAINTEDPIXELS(*centred, WHITE));
  EXPECT_NEAR((c.left + c.right) / 2.0, 150, 3);
  EXPECT_LT(c.top, 70) << "inside the circle near its lowest point";
  EXPECT_GE(c.left, 150 - 100);
  // alignment 0 starts at the angle, alignment 1 ends there
  EXPECT_NEAR(BOUNDS(PAINTEDPIXELS(*ring(0, 3, 0, 10, 150, 150), WHITE)).left, 150, 3);
  EXPECT_NEAR(BOUNDS(PAINTEDPIXELS(*ring(1, 3, 0, 10, 150, 150), WHITE)).right, 150, 3);
  // another side at 180 writes along the top, outside-facing, centred on the angle
  const gdi::RECT top = BOUNDS(PAINTEDPIXELS(*ring(2, 1, 180, 10, 150, 150), WHITE));
  EXPECT_NEAR((top.left + top.right) / 2.0, 150, 3);
  EXPECT_GT(top.bottom, 230);
  EXPECT_LT(top.bottom, 260);
  // the point names a point of the circle's box: upper-left puts the centre r right and r down
  EXPECT_TRUE(samePicture(*ring(2, 3, 0, 2, 50, 250), *ring(2, 3, 0, 10, 150, 150)));
  EXPECT_TRUE(samePicture(*ring(2, 3, 0, 6, 250, 50), *ring(2, 3, 0, 10, 150, 150)));
  // codes 0, 8, 9 and unknown ones name no point of the box: the point is the centre, as with 10
  for (int anchor : {0, 8, 9, 11, 300})
    EXPECT_TRUE(samePicture(*ring(2, 3, 0, anchor, 150, 150), *ring(2, 3, 0, 10, 150, 150))) << anchor;
}

TEST_F(Text, RingTextLimitsAndFaults) {
  auto ring = [](const std::string& text, double radius) {
    auto s = std::make_unique<TESTSURFACE>(2, 300, 300);
    s->clear(WHITE);
    GRAPHICS g(s.get());
    g.SETSTRINGFONT("Arial", 0, 8, 0, 2, 0.0);
    g.PAINTSTRINGRING(150, 150, radius, 90, 0, 3, text);
    return s;
  };
  std::string many;
  for (int i = 0; i < 250; ++i) many += char('A' + i % 26);
  EXPECT_TRUE(samePicture(*ring(many, 120), *ring(many.substr(0, 200), 120)))
      << "only the first 200 characters";
  EXPECT_FALSE(samePicture(*ring(many.substr(0, 199), 120), *ring(many.substr(0, 200), 120)));
  for (const auto& [text, radius] : std::vector<std::pair<std::string, double>>{
           {"", 120}, {"WIDE", 4}, {"A", 0}, {"A", -10}, {"A", std::nan("")}}) {
    SCOPED_TRACE(text + " " + std::to_string(radius));
    EXPECT_TRUE(PAINTEDPIXELS(*ring(text, radius), WHITE).empty());
  }
  // characters of several bytes are single characters
  EXPECT_FALSE(PAINTEDPIXELS(*ring("Größe µ", 60), WHITE).empty());
}

TEST_F(Text, AWindowGetsTheSamePixelsOnScreenAndInItsBackingBitmap) {
  TESTSURFACE w(0, 300, 220, 16);
  w.clear(WHITE);
  GRAPHICS g(&w);
  g.SETSTRINGFONT("Arial", 0, 18, 2, 2, 0.0).SETSTRINGCOLOR(4);
  g.PAINTSTRING(10, 10, "plain", 0, 11);
  g.PAINTSTRINGSHADOW(150, 40, "shadow", 10).PAINTSTRING3D(150, 80, "block", 10);
  g.PAINTSTRINGRING(150, 120, 60, 0, 2, 3, "around the ring")
      .PAINTSTRINGRING(150, 120, 60, 180, 2, 1, "top");
  g.SETSTRINGFONT("Arial", 0, 18, 0, 2, 30.0).PAINTSTRING(20, 150, "turned", 10);
  EXPECT_TRUE(SAMEASBACKING(w, g));
  EXPECT_GT(PAINTEDPIXELS(w, WHITE).size(), 500u);
}

}  // namespace
