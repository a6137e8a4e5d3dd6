// One picture with every painting method of the canvas on a 1000 x 1000 memory surface, written
// as canvas_demonstration.png into the test output folder for a person to look at. The test
// itself checks only that the picture was drawn and written and that nothing leaked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture_save.h"

namespace {

ARRAY pt(double x, double y) { return ARRAY{x, y}; }
ARRAY pt(double x, double y, USUAL c) { return ARRAY{x, y, c}; }

// Texts: plain lines with anchors, shadowed, 3-D and on a ring.
void texts(GRAPHICS& g) {
  g.SETSTRINGFONT("Arial", 0, 22, 2, 2, 0.0).SETSTRINGCOLOR(1);
  g.PAINTSTRING(30, 960, "PAINTSTRING, anchor 0");
  g.SETSTRINGCOLOR(4).PAINTSTRING(560, 960, "anchor 6 (lower right)", 6);
  g.SETBACKGROUNDCOLOR(13).PAINTSTRING(580, 960, "opaque", 0, 11).SETBACKGROUNDCOLOR(15);
  g.SETSTRINGFONT("Arial", 0, 30, 2, 2, 0.0).SETSTRINGCOLOR(9);
  g.SETSTRINGSHADOW(4.0, 8, 7).PAINTSTRINGSHADOW(200, 900, "PAINTSTRINGSHADOW", 10);
  g.SETSTRINGSHADOW(8.0, 3, 6).SETSTRINGCOLOR(14).PAINTSTRING3D(200, 840, "PAINTSTRING3D", 10);
  g.SETSTRINGSHADOW(4.0, 8, 7);
  g.SETSTRINGFONT("Arial", 0, 18, 0, 2, 30.0).SETSTRINGCOLOR(16);
  g.PAINTSTRING(420, 800, "turned by 30 degrees", 0);
  g.SETSTRINGFONT("Arial", 0, 16, 2, 2, 0.0).SETSTRINGCOLOR(2);
  g.PAINTSTRINGRING(820, 850, 110, 0, 2, 3, "PAINTSTRINGRING, side 3, along the bottom");
  g.SETSTRINGCOLOR(4).PAINTSTRINGRING(820, 850, 110, 180, 2, 1, "and the other side on top");
  g.SETLINECOLOR(8).SETMARKERSURFACE(2).SETMARKERSIZE(6.0).PAINTMARKER(820, 850);
}

// Markers: every kind at three sizes, and a group whose points bring their colours.
void markers(GRAPHICS& g) {
  g.SETSTRINGFONT("Arial", 0, 14, 0, 2, 0.0).SETSTRINGCOLOR(16);
  g.SETLINECOLOR(16).SETFILLCOLOR(11).SETMARKERLINEWIDTH(1);
  for (int kind = 1; kind <= 14; ++kind) {
    const double x = 40 + 45 * (kind - 1);
    g.PAINTSTRING(x, 640, std::to_string(kind), 7);
    g.SETMARKERSURFACE(kind);
    for (int k = 0; k < 3; ++k) g.SETMARKERSIZE(5.67 + 6 * k).PAINTMARKER(x, 615 - 35 * k);
  }
  g.SETMARKERSURFACE(6).SETMARKERSIZE(9.0).SETLINECOLOR(4);
  ARRAY group;
  for (int i = 0; i < 14; ++i) {
    const double x = 40 + 45 * i, y = 505 + 12 * std::sin(i * 0.8);
    group.add(i % 4 == 2 ? pt(x, y, 2 + i) : pt(x, y));
  }
  g.PAINTMARKERGROUP(group);
  g.PAINTSTRING(40, 470, "PAINTMARKER (kinds 1-14, three sizes), PAINTMARKERGROUP", 0);
}

// Splines: the same points interpolated, smoothed and smoothed hard, with their markers.
void splines(GRAPHICS& g) {
  const double xs[] = {660, 690, 720, 750, 780, 810, 840, 870, 900, 930, 960};
  const double ys[] = {560, 640, 590, 690, 610, 540, 600, 680, 650, 560, 620};
  ARRAY points;
  for (int i = 0; i < 11; ++i) points.add(pt(xs[i], ys[i], 8.0));
  g.SETMARKERSURFACE(7).SETMARKERSIZE(5.0).SETLINECOLOR(16).PAINTMARKERGROUP(points);
  g.SETLINEWIDTH(2).SETLINECOLOR(12).PAINTSPLINE(points, 0.0);
  g.SETLINECOLOR(10).PAINTSPLINE(points, 8.0);
  g.SETLINEWIDTH(1).SETLINEPATTERN(1).SETLINECOLOR(1).PAINTSPLINE(points, 1e6);
  g.SETLINEPATTERN(0);
  g.SETSTRINGFONT("Arial", 0, 14, 0, 2, 0.0).SETSTRINGCOLOR(16);
  g.PAINTSTRING(660, 520, "PAINTSPLINE: smoothing 0, 8 and 1e6", 0);
}

// Shapes, lines, points and Bezier curves, in the band from y 250 to 450: fill codes, pens and
// their ends, the parts of an ellipse, a star, smooth Bezier chains and a flood fill.
void shapes(GRAPHICS& g) {
  g.SETFILLHATCH(32);
  g.SETSTRINGFONT("Arial", 0, 14, 0, 2, 0.0).SETSTRINGCOLOR(16).SETLINECOLOR(16);
  // rectangles with the fill codes: solid, the six hatches, a transparent hatch and the pattern
  const int codes[] = {32, 0, 1, 2, 3, 4, 5, 130, 64};
  ARRAY pattern;
  for (int i = 0; i < 8; ++i) {
    ARRAY row;
    for (int j = 0; j < 8; ++j) row.add((i + j) % 4 == 0 ? 12 : (i % 2 ? 14 : 15));
    pattern.add(row);
  }
  g.SETFILLPATTERN(pattern).SETFILLCOLOR(11).SETFILLHATCHCOLOR(1);
  g.SETLINECOLOR(10).PAINTLINE(30, 420, 560, 380).SETLINECOLOR(16);
  for (int i = 0; i < 9; ++i) {
    g.SETFILLHATCH(codes[i]).PAINTRECTANGLE(30 + 60 * i, 380, 50, 50, 1);
    g.PAINTSTRING(55 + 60 * i, 365, std::to_string(codes[i]), 7);
  }
  g.SETFILLHATCH(32);
  // rounded rectangle, ellipse and the three parts of an ellipse
  g.SETFILLCOLOR(13).PAINTRECTANGLEROUNDED(600, 380, 70, 50, 20, 20, 1);
  g.SETFILLCOLOR(7).PAINTELLIPSE(720, 405, 35, 25, 1);
  g.SETLINEWIDTH(3).SETLINECOLOR(4).PAINTELLIPSECURVE(800, 405, 25, 25, 30, 300);
  g.SETLINEWIDTH(1).SETLINECOLOR(16).SETFILLCOLOR(6);
  g.PAINTELLIPSESECTOR(870, 405, 25, 25, 0, 90, 1).PAINTELLIPSESEGMENT(940, 405, 25, 25, 180, 330, 1);
  g.PAINTSTRING(600, 365, "ROUNDED, ELLIPSE, CURVE, SECTOR, SEGMENT", 0);
  // a star drawn in one run, filled alternate, with a dashed outline over a transparent fill
  ARRAY star;
  for (int k = 0; k < 5; ++k)
    star.add(pt(80 + 45 * std::sin(k * 144 * GPI / 180), 300 + 45 * std::cos(k * 144 * GPI / 180)));
  g.SETFILLCOLOR(14).SETLINEPATTERN(1).SETFILLHATCH(160).PAINTPOLYGON(star, 1);
  g.SETLINEPATTERN(0).SETFILLHATCH(32);
  // lines: flat, round and square ends at width 9, a dash-dot line, a line group and points
  for (int cap = 0; cap <= 2; ++cap)
    g.SETLINEWIDTH(9).SETLINECAP(cap).SETLINECOLOR(2 + cap).PAINTLINE(160, 330 - 20 * cap, 300, 330 - 20 * cap);
  g.SETLINEWIDTH(2).SETLINECAP(0).SETLINEPATTERN(3).SETLINECOLOR(16).PAINTLINE(160, 265, 300, 265);
  g.SETLINEPATTERN(0).SETLINEWIDTH(1).SETLINECOLOR(5);
  g.PAINTLINEGROUP(ARRAY{pt(320, 260), pt(350, 340), pt(380, 260), ARRAY{400.0, 260.0, 430.0, 340.0}, pt(460, 260)});
  ARRAY dots;
  for (int i = 0; i < 40; ++i) dots.add(i % 10 == 0 ? pt(480 + 3 * i, 300 + 30 * std::sin(i / 4.0), 1 + i / 10) : pt(480 + 3 * i, 300 + 30 * std::sin(i / 4.0)));
  g.PAINTPOINTGROUP(dots).SETLINECOLOR(16).PAINTPOINT(600, 300);
  // Bezier chains: as given and smoothed, and a filled closed one
  const ARRAY chain{pt(620, 260), pt(640, 340), pt(680, 340), pt(700, 300), pt(740, 330), pt(760, 260), pt(790, 300)};
  g.SETLINECOLOR(8).PAINTBEZIER(chain).SETLINECOLOR(12).SETLINEWIDTH(2).PAINTBEZIER(chain, true);
  g.SETLINEWIDTH(1).SETLINECOLOR(16).SETFILLCOLOR(10);
  g.PAINTBEZIER(ARRAY{pt(810, 270), pt(800, 340), pt(880, 340), pt(860, 300), pt(850, 270), pt(830, 260), pt(810, 270)}, true, 1);
  // a flood fill inside an outline, below its diagonal
  g.PAINTRECTANGLE(900, 260, 80, 70).PAINTLINE(900, 260, 980, 330);
  g.SETFILLHATCH(5).SETFILLHATCHCOLOR(4).SETFILLCOLOR(15).PAINTFLOODFILL(960, 280).SETFILLHATCH(32);
  g.PAINTSTRING(30, 240, "PAINTPOLYGON, PAINTLINE (ends 0-2, dash-dot), PAINTLINEGROUP, PAINTPOINTGROUP, PAINTBEZIER (plain, smooth, filled), PAINTFLOODFILL", 0);
}

// Sets the background and gradient colours of the gradients that follow.
void gradientColours(GRAPHICS& g, COLOR& from, COLOR& to) {
  g.SETBACKGROUNDCOLOR(USUAL(&from)).SETGRADIENTCOLOR(USUAL(&to));
}

// The background of the whole picture: erased, then a light spot from the top-left corner.
void background(GRAPHICS& g) {
  static COLOR white(255, 255, 255), blue(200, 215, 240);
  g.SETBACKGROUNDCOLOR(15).PAINTERASECANVAS();
  gradientColours(g, white, blue);
  g.PAINTSPOTCANVAS(8, 7);
}

// Gradients: the straight gradient of the canvas seen through a clip, gradient rectangles of the
// four directions with a hole erased in one, spot rectangles of the four corners, and the frame.
void gradients(GRAPHICS& g) {
  static COLOR white(255, 255, 255), sand(250, 240, 200), wine(150, 20, 60), teal(0, 110, 120),
      gold(250, 200, 40), navy(20, 30, 110), mint(200, 250, 220), plum(110, 40, 120);
  static COLOR* pairs[4][2] = {{&sand, &wine}, {&white, &teal}, {&gold, &navy}, {&mint, &plum}};
  g.SETSTRINGFONT("Arial", 0, 14, 0, 2, 0.0).SETSTRINGCOLOR(16);
  gradientColours(g, sand, teal);
  g.SETCLIPREGION(25, 212, 955, 12, 0).PAINTGRADIENTCANVAS(10, 3).SETCLIPREGION();
  for (int dir = 0; dir <= 3; ++dir) {
    const double x = 25 + 245 * dir;
    gradientColours(g, *pairs[dir][0], *pairs[dir][1]);
    g.PAINTGRADIENTAREA(x, 122, 220, 70, 10, 0, dir);
    g.PAINTSTRING(x, 194, "PAINTGRADIENTAREA, direction " + std::to_string(dir), 0);
  }
  g.SETBACKGROUNDCOLOR(15).PAINTERASEAREA(135, 157, 80, 30, 10);
  g.PAINTSTRING(135, 157, "PAINTERASEAREA", 10);
  for (int dir = 4; dir <= 7; ++dir) {
    const double x = 25 + 245 * (dir - 4);
    gradientColours(g, *pairs[dir - 4][0], *pairs[dir - 4][1]);
    g.PAINTSPOTAREA(x, 30, 220, 70, 5, 0, dir);
    g.PAINTSTRING(x, 102, "PAINTSPOTAREA, direction " + std::to_string(dir), 0);
  }
  g.PAINTSTRING(25, 12, "PAINTGRADIENTCANVAS (the strip above), PAINTSPOTCANVAS (the background), "
                        "PAINTFRAMECANVAS (the frame)", 0);
  // a saved area and the control pictures belong to screen windows: on a memory bitmap these
  // draw nothing
  g.SETSAVEAREA(25, 30, 220, 70).PAINTSAVEDAREA(760, 30, 220, 70);
  g.SETLINECOLOR(16).SETLINEWIDTH(4).PAINTFRAMECANVAS().SETLINEWIDTH(1);
}

class DEMONSTRATION : public GMEMORY {
 public:
  DEMONSTRATION() { INIT(2, 1000, 1000); }
  GMEMORY& PAINT() override {
    GRAPHICS& g = *_OGRAPHICS;
    background(g);
    gradients(g);
    texts(g);
    markers(g);
    splines(g);
    shapes(g);
    return *this;
  }
};

TEST(Demonstration, EveryPaintingMethodInOnePicture) {
  const std::size_t before = gdi::GetLiveObjects().total();
  {
    DEMONSTRATION picture;
    ASSERT_NE(picture._PBITMAP, nullptr);
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/canvas_demonstration.png";
    std::filesystem::remove(file);
    ASSERT_TRUE(gdi::SavePictureFile(picture._PBITMAP, file.c_str()));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
    std::printf("demonstration picture: %s\n", file.c_str());
  }
  EXPECT_EQ(gdi::GetLiveObjects().total(), before);
}

}  // namespace
