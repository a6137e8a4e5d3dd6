// The figures drawn around controls, from the control's position and size: the rounded
// rectangle and the ellipse through its corners, the circle around it and the two stars.
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/canvas/control_figure.h"
#include "platform/sys/whole.h"

namespace {

const double S45 = std::sqrt(0.5), C30 = std::sqrt(3.0) / 2.0;

TEST(ControlFigure, RoundedRectangleEllipseAndCircle) {
  struct Case {
    int shape, w, h;
    int width, height, corner;
  } cases[] = {
      // r = whole(min / 2); the sides grow by r / sin 45 - r
      {0, 40, 20, whole(30 + 10 / S45), whole(10 + 10 / S45), 10},
      {0, 21, 35, whole(10 + 11 / S45), whole(24 + 11 / S45), 11},
      // the ellipse through the corners: half the sides over sin 45 (28.28.., 14.14..)
      {1, 40, 20, 28, 14, 0},
      // the circle around the control: the larger half side over sin 45
      {2, 40, 20, 28, 28, 0},
      {2, 10, 50, whole(25 / S45), whole(25 / S45), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + ": " + std::to_string(c.w) + " x " + std::to_string(c.h));
    const CONTROLFIGURE f = CONTROLFIGUREOF(POINT(10, 10), DIMENSION(c.w, c.h), c.shape);
    EXPECT_EQ(f.shape, c.shape);
    EXPECT_EQ(f.cx, 10 + c.w / 2);
    EXPECT_EQ(f.cy, 10 + c.h / 2);
    EXPECT_EQ(f.width, c.width);
    EXPECT_EQ(f.height, c.height);
    EXPECT_EQ(f.corner, c.corner);
    EXPECT_TRUE(f.points.empty());
  }
  // an odd size puts the centre on the lower-left of the two middle pixels
  const CONTROLFIGURE odd = CONTROLFIGUREOF(POINT(0, 0), DIMENSION(41, 21), 1);
  EXPECT_EQ(odd.cx, 20);
  EXPECT_EQ(odd.cy, 10);
}

TEST(ControlFigure, StarsStartStraightAboveTheCentreAndRunClockwise) {
  for (int shape : {3, 4}) {
    SCOPED_TRACE(shape);
    const CONTROLFIGURE f = CONTROLFIGUREOF(POINT(10, 20), DIMENSION(40, 30), shape);
    const int corners = shape == 3 ? 12 : 24;
    ASSERT_EQ(f.points.size(), std::size_t(corners));
    EXPECT_EQ(f.cx, 30);
    EXPECT_EQ(f.cy, 35);
    // outer corners at 40 cos 30 (34.6), inner corners at half the larger side (20)
    for (int i = 0; i < corners; ++i) {
      const double angle = 2 * M_PI * i / corners, r = i % 2 == 0 ? 40 * C30 : 20.0;
      EXPECT_NEAR(f.points[i].first, 30 + r * std::sin(angle), 1e-9) << i;
      EXPECT_NEAR(f.points[i].second, 35 + r * std::cos(angle), 1e-9) << i;
    }
    EXPECT_NEAR(f.points[0].second - 35, 34.641, 1e-3) << "the first corner straight above";
    EXPECT_GT(f.points[1].first, 30) << "the next one to the right";
  }
}

TEST(ControlFigure, AnUnknownShapeHasNoFigure) {
  for (int shape : {-1, 5, 9}) EXPECT_EQ(CONTROLFIGUREOF(POINT(0, 0), DIMENSION(40, 20), shape).shape, -1);
}

}  // namespace
