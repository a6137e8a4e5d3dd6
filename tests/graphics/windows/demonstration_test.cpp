// One picture with every painting method of the canvas on a 1000 x 1000 memory surface, written
// as canvas_demonstration.png into the test output folder for a person to look at. The test
// itself checks only that the picture was drawn and written and that nothing leaked.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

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
  g.SETSTRINGCOLOR(4).PAINTSTRING(470, 960, "anchor 6 (lower right)", 6);
  g.SETBACKGROUNDCOLOR(13).PAINTSTRING(490, 960, "opaque", 0, 11).SETBACKGROUNDCOLOR(15);
  g.SETSTRINGFONT("Arial", 0, 30, 2, 2, 0.0).SETSTRINGCOLOR(9);
  g.SETSTRINGSHADOW(4.0, 8, 7).PAINTSTRINGSHADOW(170, 900, "PAINTSTRINGSHADOW", 10);
  g.SETSTRINGSHADOW(8.0, 3, 6).SETSTRINGCOLOR(14).PAINTSTRING3D(170, 840, "PAINTSTRING3D", 10);
  g.SETSTRINGSHADOW(4.0, 8, 7);
  g.SETSTRINGFONT("Arial", 0, 18, 0, 2, 30.0).SETSTRINGCOLOR(16);
  g.PAINTSTRING(40, 720, "turned by 30 degrees", 0);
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

class DEMONSTRATION : public GMEMORY {
 public:
  DEMONSTRATION() { INIT(2, 1000, 1000); }
  GMEMORY& PAINT() override {
    GRAPHICS& g = *_OGRAPHICS;
    texts(g);
    markers(g);
    splines(g);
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
