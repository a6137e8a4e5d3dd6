// Anchor points, the effective text angle, the numeric helpers, world coordinates and the
// device queries.
#include <cmath>

#include "graphics/canvas/functions.h"
#include "test_surface.h"

namespace {

class Anchors : public ::testing::Test {};
class World : public ::testing::Test {};

// The table lists each anchor code and the amounts GETORIGINPOINT subtracts for a 30 x 20 item.
// Code 3, for example, moves (100, 100) to (85, 80). Codes 0, 8, 9 and 99 leave the point where it
// is.
TEST_F(Anchors, AnchorCodesMoveThePointToTheLowerLeftCorner) {
  TESTSURFACE s(2, 200, 100);
  GRAPHICS g(&s);
  struct Case {
    int code;
    double dx, dy;  // subtracted, for a 30 x 20 item
  };
  const Case cases[] = {{1, 0, 10}, {2, 0, 20}, {3, 15, 20}, {4, 30, 20}, {5, 30, 10},
                        {6, 30, 0}, {7, 15, 0},  {10, 15, 10}, {0, 0, 0},  {8, 0, 0},
                        {9, 0, 0},  {99, 0, 0}};
  for (const Case& c : cases) {
    double x = 100, y = 100;
    g.GETORIGINPOINT(x, y, 30, 20, c.code);
    EXPECT_EQ(x, 100 - c.dx) << c.code;
    EXPECT_EQ(y, 100 - c.dy) << c.code;
  }
  double x = 100, y = 100;
  // With an odd size the halves are fractional. Code 10 on 31 x 21 subtracts 15.5 and 10.5, so the
  // double overload gives 84.5 and 89.5.
  g.GETORIGINPOINT(x, y, 31, 21, 10);
  EXPECT_EQ(x, 84.5);
  EXPECT_EQ(y, 89.5);
  int32_t ix = 100, iy = 100;
  // The int32_t overload takes the same steps but rounds the result, so 84.5 becomes 85 and 89.5
  // becomes 90.
  g.GETORIGINPOINT(ix, iy, 31, 21, 10);
  EXPECT_EQ(ix, 85) << "whole numbers round halves away from zero";
  EXPECT_EQ(iy, 90);
}

TEST_F(Anchors, TheEffectiveTextAngleSeesTheAreaAsSquare) {
  TESTSURFACE wide(2, 200, 100), square(2, 100, 100);
  GRAPHICS gw(&wide), gs(&square);
  // The lambda sets the font angle field directly, so only EFFECTIVETEXTANGLE is under test.
  auto angle = [](GRAPHICS& g, double a) {
    g._FFONTANGLE = a;
    return g.EFFECTIVETEXTANGLE();
  };
  // the direction of (W cos a, H sin a)
  EXPECT_NEAR(angle(gw, 45), std::atan2(100.0, 200.0) * 180 / GPI, 1e-9);
  EXPECT_NEAR(angle(gw, 45), 26.565, 1e-3);
  // On a square area the effective angle equals the font angle.
  EXPECT_NEAR(angle(gs, 45), 45, 1e-9);
  EXPECT_EQ(angle(gw, -30), 30);
  EXPECT_EQ(angle(gw, 90), 90);
  EXPECT_EQ(angle(gw, 0), 0);
  EXPECT_NEAR(angle(gw, 135), std::atan2(100.0, -200.0) * 180 / GPI, 1e-9);
  // For 300 degrees the direction is atan2(-86.6, 100), about -40.9 degrees. The expected value
  // adds 360, giving about 319.1.
  EXPECT_NEAR(angle(gw, 300), 360 + std::atan2(-100 * std::sqrt(3.0) / 2, 200 * 0.5) * 180 / GPI,
              1e-9);
}

TEST_F(Anchors, AnchoredAtAnAngle) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  g._FFONTANGLE = 90;
  double x = 50, y = 50;
  // Turned by 90 degrees, the 30 x 20 box has its height along x. Code 2 therefore moves x back by
  // 20 and leaves y alone.
  g.GETORIGINPOINTANGLE(x, y, 30, 20, 2);  // upper-left corner of a text turned by 90
  EXPECT_EQ(x, 50 - 20);
  EXPECT_EQ(y, 50);
  g._FFONTANGLE = 0;
  // At angle 0, each listed code must give the same point as the plain GETORIGINPOINT.
  for (int code : {1, 2, 3, 4, 5, 6, 7, 10}) {
    double ax = 40, ay = 40, bx = 40, by = 40;
    g.GETORIGINPOINTANGLE(ax, ay, 30, 20, code);
    g.GETORIGINPOINT(bx, by, 30, 20, code);
    EXPECT_EQ(ax, bx) << code;
    EXPECT_EQ(ay, by) << code;
  }
}

TEST_F(Anchors, IntegerPartAndArcTangent) {
  // GINTEG truncates toward zero, so -2.7 gives -2 and -0.5 gives 0.
  EXPECT_EQ(GINTEG(2.7), 2);
  EXPECT_EQ(GINTEG(-2.7), -2);
  EXPECT_EQ(GINTEG(-0.5), 0);
  // GATAN2 takes y first, as GATAN2(1, 0) == pi/2 shows. It returns 0 for the origin.
  EXPECT_EQ(GATAN2(0, 0), 0.0);
  EXPECT_EQ(GATAN2(0, -1), -GPI) << "the negative x axis gives -pi";
  EXPECT_EQ(GATAN2(1, 0), GPI / 2);
  EXPECT_EQ(GATAN2(-1, 0), -GPI / 2);
  EXPECT_NEAR(GATAN2(-1, -1), -3 * GPI / 4, 1e-15);
  EXPECT_NEAR(GATAN2(1, -1), 3 * GPI / 4, 1e-15);
  EXPECT_NEAR(GATAN2(2, 3), std::atan(2.0 / 3.0), 1e-15);
}

TEST_F(World, TheTransformConvertsTheProductThenAddsTheOffset) {
  TESTSURFACE s(2, 200, 100);
  GRAPHICS g(&s);
  // A device coordinate is the world value times the factor, rounded, plus the origin. World 5 at
  // factor 2 and origin 10 gives 20.
  g.SETWORLDSYSTEM(2.0, 2.0).SETWORLDORIGIN(10, 20);
  EXPECT_EQ(g.DEVICEX(0), 10);
  EXPECT_EQ(g.DEVICEY(0), 20);
  EXPECT_EQ(g.DEVICEX(5), 20);
  EXPECT_EQ(g.DEVICEY(5), 30);
  EXPECT_EQ(g.GETPHYSCOORDX(5), 20.0);
  g.SETWORLDSYSTEM(0.5, 0.5).SETWORLDORIGIN(3, 0);
  EXPECT_EQ(g.DEVICEX(3), 2 + 3) << "1.5 converts to 2 before the offset";
  // -1.5 rounds away from zero to -2, and adding the origin 3 gives 1.
  EXPECT_EQ(g.DEVICEX(-3), -2 + 3);
  EXPECT_EQ(g.EXTENTX(3), 2) << "an extent gets no offset";
  g.SETWORLDORIGIN(10.7, 0);
  // A fractional origin is rounded before it is stored.
  EXPECT_EQ(g._NORIGINX, 11);
  for (double f : {0.37, -2.5, 1000.0})
    for (double x : {-7.25, 0.0, 3.5, 1234.5}) {
      g.SETWORLDSYSTEM(f, f);
      // The unrounded physical and world conversions undo each other for every listed factor,
      // negative ones included.
      EXPECT_NEAR(g.GETWORLDCOORDX(g.GETPHYSCOORDX(x)), x, 1e-9);
      EXPECT_NEAR(g.GETWORLDCOORDY(g.GETPHYSCOORDY(x)), x, 1e-9);
    }
  // offsets keep the drawing area's position
  GRAPHICS placed(&s, 30, 40, 100, 50);
  placed.SETWORLDORIGIN(5, 6);
  // The offset is the drawing area's position plus the world origin: 30 + 5 and 40 + 6.
  EXPECT_EQ(placed._NOFFSETX, 35);
  EXPECT_EQ(placed._NOFFSETY, 46);
  // Recomputing the device parameters must keep that offset.
  placed.INTERNSETDEVPAR();
  EXPECT_EQ(placed._NOFFSETX, 35);
}

TEST_F(World, NormalisedSystem) {
  TESTSURFACE s(2, 400, 300);
  GRAPHICS g(&s);
  g.SETWORLDSYSNORM(true);
  // The normalised system divides the device size by 1000 and puts the origin at the centre. World
  // -500..500 thus spans 0..400, since 500 x 0.4 + 200 = 400.
  EXPECT_DOUBLE_EQ(g._FFACTORX, 0.4);
  EXPECT_DOUBLE_EQ(g._FFACTORY, 0.3);
  EXPECT_EQ(g._NORIGINX, 200);
  EXPECT_EQ(g._NORIGINY, 150);
  EXPECT_EQ(g.DEVICEX(-500), 0);
  EXPECT_EQ(g.DEVICEY(-500), 0);
  EXPECT_EQ(g.DEVICEX(500), 400);
  EXPECT_EQ(g.DEVICEY(500), 300);
  // Each of these arguments, the string "TRUE" and the number 1 among them, leaves the origin at
  // (1, 1).
  for (USUAL arg : {USUAL(), USUAL("TRUE"), USUAL(false), USUAL(1)}) {
    g.SETWORLDSYSNORM(arg);
    EXPECT_EQ(g._NORIGINX, 1);
    EXPECT_EQ(g._NORIGINY, 1);
  }
}

TEST_F(World, PointsAndDeviceQueries) {
  TESTSURFACE s(2, 400, 300), printer(1, 400, 300);
  GRAPHICS g(&s), p(&printer);
  // 72 points convert to 96 device units at factor 1. The world value is that divided by the
  // factor: 96 / 2 = 48 and 96 / 4 = 24.
  EXPECT_DOUBLE_EQ(g.GETWORLDPOINTX(72), 96.0);
  g.SETWORLDSYSTEM(2.0, 4.0);
  EXPECT_DOUBLE_EQ(g.GETWORLDPOINTX(72), 48.0);
  EXPECT_DOUBLE_EQ(g.GETWORLDPOINTY(72), 24.0);
  EXPECT_EQ(g.GETDEVICETYPE(), 2);
  EXPECT_EQ(g.GETDEVICEWIDTH(), 400);
  EXPECT_EQ(g.GETDEVICEHEIGHT(), 300);
  const int draws = printer.draws;
  // For the printer surface the query returns 0xFFFFFFFF, and the draw counter shows nothing was
  // drawn.
  EXPECT_EQ(p.GETPOINTCOLOR(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(printer.draws, draws) << "nothing drawn";
  EXPECT_EQ(g.GETPOINTCOLOR(5, 5), 0xFFFFFFFFu) << "a memory bitmap has no backing bitmap";
}

TEST_F(World, PointColourOfAWindowComesFromTheBackingBitmap) {
  TESTSURFACE s(0, 50, 40);
  GRAPHICS g(&s);
  g.SETWORLDORIGIN(2, 3);
  // The colour is read from the backing bitmap at the point plus the world origin: (5 + 2, 5 + 3)
  // = (7, 8).
  gdi::SetPixelV(g._PREFRESHMEMDC, 7, 8, 0x123456);
  EXPECT_EQ(g.GETPOINTCOLOR(5, 5), 0x123456u);
  EXPECT_EQ(gdi::GetPixel(s.dc, 7, 8), 0u) << "the window itself may show something else";
}

TEST_F(World, StringMeasuresInWorldUnits) {
  TESTSURFACE s(2, 640, 480);
  GRAPHICS g(&s);
  g.SETSTRINGFONT("Arial", 0, 20, 0, 2, 0.0);
  // Selecting the canvas font into the surface's context, then restoring the old one, gives the
  // reference extent.
  gdi::HFONT old = gdi::SelectObject(s.dc, g._PFONT);
  gdi::SIZE ext;
  gdi::GetTextExtentPoint32A(s.dc, "Measure", 7, &ext);
  gdi::SelectObject(s.dc, old);
  EXPECT_DOUBLE_EQ(g.GETSTRINGWIDTH("Measure"), ext.cx);
  EXPECT_DOUBLE_EQ(g.GETSTRINGHEIGHT("Measure"), ext.cy);
  g.SETWORLDSYSTEM(2.0, 1.0);
  // NIL arguments keep the earlier font settings; only the angle changes, to 90.
  g.SETSTRINGFONT(NIL, NIL, NIL, NIL, NIL, 90.0);
  old = gdi::SelectObject(s.dc, g._PFONT);
  gdi::GetTextExtentPoint32A(s.dc, "Measure", 7, &ext);
  gdi::SelectObject(s.dc, old);
  // a vertical run: its length divides by the y factor, its height by the x factor
  EXPECT_NEAR(g.GETSTRINGWIDTH("Measure"), ext.cx / 1.0, 1e-9);
  EXPECT_NEAR(g.GETSTRINGHEIGHT("Measure"), ext.cy / 2.0, 1e-9);
}

}  // namespace
