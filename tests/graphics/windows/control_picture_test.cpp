// Pictures around controls: PAINTCONTROL draws only on a screen window's canvas, in plain pixels
// of the drawing area whatever the world system is, and puts the world system back afterwards.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/canvas/graphics.h"
#include "platform/gui/app_window.h"
#include "platform/gui/buttons.h"
#include "tests/graphics/canvas/test_surface.h"

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;

class ControlPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    button = std::make_unique<PUSHBUTTON>(owner.get(), 101, POINT(50, 50), DIMENSION(40, 40), "i");
    ASSERT_EQ(button->ORIGIN().X, 50);
    ASSERT_EQ(button->ORIGIN().Y, 50);
    ASSERT_EQ(button->SIZE().WIDTH, 40);
    ASSERT_EQ(button->SIZE().HEIGHT, 40);
  }
  void TearDown() override {
    button.reset();
    owner.reset();
  }
  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<PUSHBUTTON> button;
};

// The figures are painted in pixels of the drawing area, not in world units: for the 40 x 40
// control at (50, 50) centred on (70, 70).
void expectFigures(GRAPHICS& g, TESTSURFACE& s, const GUIWINDOW& control) {
  struct Case {
    int shape, left, bottom, right, top;  // bounds of the painted pixels, inclusive
  } cases[] = {
      {1, 42, 42, 98, 98},   // radii whole(20 / sin 45) = 28
      {2, 42, 42, 98, 98},   // the circle around a square control is that ellipse
      {3, 40, 35, 100, 105}, // outer corners 40 cos 30 = 34.6 from the centre
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shape);
    s.clear(WHITE);
    g.PAINTCONTROL(control, c.shape, 0);
    const gdi::RECT b = BOUNDS(PAINTEDPIXELS(s, WHITE));
    EXPECT_NEAR(b.left, c.left, 1);
    EXPECT_NEAR(b.right - 1, c.right, 1);
    EXPECT_NEAR(b.top, c.bottom, 1);
    EXPECT_NEAR(b.bottom - 1, c.top, 1);
  }
}

TEST_F(ControlPicture, TheWorldSystemIsPutBackWhateverTheShape) {
  TESTSURFACE w(0, 200, 150);
  GRAPHICS g(&w);
  g.SETWORLDSYSTEM(2.5, -0.5).SETWORLDORIGIN(13, 140);
  const std::size_t before = gdi::GetLiveObjects().total();
  for (int shape : {0, 1, 2, 3, 4, 9}) {
    SCOPED_TRACE(shape);
    EXPECT_EQ(&g.PAINTCONTROL(*button, shape, shape % 2), &g);
    EXPECT_EQ(g._FFACTORX, 2.5);
    EXPECT_EQ(g._FFACTORY, -0.5);
    EXPECT_EQ(g._NORIGINX, 13);
    EXPECT_EQ(g._NORIGINY, 140);
    EXPECT_EQ(g._NOFFSETX, 13);
    EXPECT_EQ(g._NOFFSETY, 140);
    EXPECT_EQ(gdi::GetLiveObjects().total(), before);
  }
  expectFigures(g, w, *button);
}

TEST_F(ControlPicture, OnlyAScreenWindowGetsAPicture) {
  for (int type : {1, 2, 3}) {
    SCOPED_TRACE(type);
    TESTSURFACE s(type, 200, 150);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETFILLCOLOR(12);
    for (int shape = 0; shape <= 4; ++shape) g.PAINTCONTROL(*button, shape, 1);
    EXPECT_TRUE(PAINTEDPIXELS(s, WHITE).empty());
  }
}

}  // namespace
