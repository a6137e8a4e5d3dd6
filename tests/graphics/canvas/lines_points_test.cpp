// Lines, line groups, points and point groups: the geometric line pen with the canvas's end caps
// and dash pattern, the last pixel a line leaves out, the world transform and the shifts of the
// groups, the colours of a point group and the raster mode.
#include "graphics/canvas/object_line_group.h"
#include "shapes_fixture.h"

namespace {

using namespace shapetest;

class LinesAndPoints : public CANVASTEST {};

TEST_F(LinesAndPoints, EndCapsOfAWideLine) {
  // width 5 from (20, 30) to (60, 30): the band covers rows 28 to 32; a flat end ends at the end
  // points (the last column left out as by every line), a square end reaches half the width
  // beyond them in whole pixels (2.5 -> 2: columns 18 to 61), a round one is the pen's pixel
  // ellipse about each end (columns 18 to 62)
  struct Case {
    int cap;
    Pixels want;
  } cases[] = {{0, Block(20, 28, 59, 32)}, {3, Block(20, 28, 59, 32)}, {2, Block(18, 28, 61, 32)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "end code " << c.cap);
    TESTSURFACE s(2, 100, 60);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETLINEWIDTH(5).SETLINECAP(c.cap);
    PAINTS(s, g, [&] { g.PAINTLINE(20, 30, 60, 30); });
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), c.want);
  }
  TESTSURFACE s(2, 100, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETLINEWIDTH(5).SETLINECAP(1);
  PAINTS(s, g, [&] { g.PAINTLINE(20, 30, 60, 30); });
  const Pixels round = PAINTEDPIXELS(s, WHITE);
  EXPECT_EQ(BOUNDS(round), (gdi::RECT{18, 28, 63, 33})) << "half the width beyond each end";
  EXPECT_EQ(round.count({18, 28}) + round.count({18, 32}) + round.count({62, 28}) +
                round.count({62, 32}),
            0u)
      << "but rounded";
  EXPECT_TRUE(round.count({18, 30}) && round.count({62, 30}));
}

TEST_F(LinesAndPoints, TheLinePenDashesInMultiplesOfItsWidthTheOutlinePenInPixels) {
  // runs along row y from x = 10: the geometric dash is 3 widths on and 1 off; the plain pen of
  // the area shapes dashes 18 pixels on and 6 off whatever the end code
  auto runs = [](const TESTSURFACE& s, int y, int from, int to) {
    std::vector<int> r;
    bool on = s.at(from, y) != WHITE;
    int n = 0;
    for (int x = from; x < to; ++x) {
      const bool here = s.at(x, y) != WHITE;
      if (here != on) r.push_back(on ? n : -n), n = 0, on = here;
      ++n;
    }
    r.push_back(on ? n : -n);
    return r;
  };
  TESTSURFACE s(2, 100, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETLINEPATTERN(gdi::PS_DASH);
  PAINTS(s, g, [&] { g.PAINTLINE(10, 10, 34, 10); });
  // 24 pixels: six dashes; the last gap runs into the white beyond the end
  EXPECT_EQ(runs(s, 10, 10, 40), (std::vector<int>{3, -1, 3, -1, 3, -1, 3, -1, 3, -1, 3, -7}));
  g.SETLINEWIDTH(3);
  PAINTS(s, g, [&] { g.PAINTLINE(10, 30, 58, 30); });
  EXPECT_EQ(runs(s, 30, 10, 64), (std::vector<int>{9, -3, 9, -3, 9, -3, 9, -9}));
  g.SETLINEWIDTH(1);
  // the outline starts at its upper-right corner (x = 90) and runs to the left, 18 on and 6 off:
  // x is step 90 - x of the pattern, so x = 10 (step 80) to 18 (step 72) ends a dash, 19 to 24
  // are a gap and 25 to 42 the next dash
  PAINTS(s, g, [&] { g.PAINTRECTANGLE(10, 45, 80, 10); });
  const std::vector<int> edge = runs(s, 55, 10, 91);
  ASSERT_GE(edge.size(), 3u);
  EXPECT_EQ(edge[0], 9);
  EXPECT_EQ(edge[1], -6);
  EXPECT_EQ(edge[2], 18);
}

TEST_F(LinesAndPoints, ALineLeavesOutItsLastPixelUnlessItsEndIsRoundOrSquare) {
  struct Case {
    int cap;
    double x1, y1, x2, y2;
    Pixels want;
  } cases[] = {
      {0, 10, 10, 20, 10, Line(10, 10, 20, 10)},
      {0, 20, 10, 10, 10, Line(20, 10, 10, 10)},
      {0, 10, 10, 10, 25, Line(10, 10, 10, 25)},
      {0, 30, 30, 20, 20, Line(30, 30, 20, 20)},
      {1, 10, 10, 20, 10, Union(Line(10, 10, 20, 10), {{20, 10}})},
      {2, 10, 10, 10, 25, Union(Line(10, 10, 10, 25), {{10, 25}})},
      {0, 12, 12, 12, 12, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.x1 << "," << c.y1 << " to " << c.x2 << ","
                                    << c.y2 << " end code " << c.cap);
    TESTSURFACE s(2, 40, 40);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETLINECAP(c.cap);
    PAINTS(s, g, [&] { g.PAINTLINE(c.x1, c.y1, c.x2, c.y2); });
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), c.want);
  }
}

TEST_F(LinesAndPoints, LinesFollowTheWorldTransformAndTheRasterMode) {
  TESTSURFACE s(2, 60, 60);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(2, 2).SETWORLDORIGIN(10, 20).SETLINECOLOR(12);
  // world (0, 0) to (5, 5) runs from pixel (10, 20) to (20, 30)
  PAINTS(s, g, [&] { g.PAINTLINE(0, 0, 5, 5); });
  EXPECT_EQ(PixelsOf(s, RED, 60, 60), Line(10, 20, 20, 30));
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), Line(10, 20, 20, 30));
  // XOR twice gives the picture back
  g.SETRASTERMODE(gdi::R2_XORPEN).SETLINEWIDTH(4);
  PAINTS(s, g, [&] { g.PAINTLINE(0, 10, 20, 15); });
  EXPECT_FALSE(PixelsOf(s, WHITE ^ RED, 60, 60).empty());
  PAINTS(s, g, [&] { g.PAINTLINE(0, 10, 20, 15); });
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), Line(10, 20, 20, 30));
}

TEST_F(LinesAndPoints, LineGroupsJoinVerticesAndDrawLooseSegments) {
  struct Case {
    const char* name;
    ARRAY points;
    USUAL sx, sy;
    double factor;
    Pixels want;
  } cases[] = {
      {"two connected lines", ARRAY{pt(0, 0), pt(10, 0), pt(10, 10)}, NIL, NIL, 1,
       Union(Line(0, 0, 10, 0), Line(10, 0, 10, 10))},
      {"a segment, then on from its end", ARRAY{ARRAY{0.0, 0.0, 5.0, 5.0}, pt(10, 10)}, NIL, NIL, 1,
       Line(0, 0, 10, 10)},
      {"segments in between", ARRAY{pt(0, 20), pt(10, 20), ARRAY{20.0, 0.0, 20.0, 8.0, 99}, pt(30, 8)},
       NIL, NIL, 1, Union(Union(Line(0, 20, 10, 20), Line(20, 0, 20, 8)), Line(20, 8, 30, 8))},
      {"shift 2.0 at factor 10: 20 pixels to the right", ARRAY{pt(0, 1), pt(1, 1)}, 2.0, NIL, 10,
       Line(20, 10, 30, 10)},
      {"a shift given as a string counts as 0.0", ARRAY{pt(0, 1), pt(1, 1)}, "2.0", 1.0, 10,
       Line(0, 20, 10, 20)},
      {"three values are a vertex", ARRAY{pt(0, 0), ARRAY{8.0, 0.0, 12}, pt(8, 8)}, NIL, NIL, 1,
       Union(Line(0, 0, 8, 0), Line(8, 0, 8, 8))},
      {"foreign elements are passed over", ARRAY{USUAL("x"), ARRAY{1.0}, pt(30, 30), ARRAY{"a", 3.0}, pt(35, 30)},
       NIL, NIL, 1, Line(30, 30, 35, 30)},
      {"a segment needs four numbers", ARRAY{ARRAY{0.0, 0.0, "a", 5.0}, pt(5, 5), pt(9, 5)}, NIL, NIL, 1,
       Line(5, 5, 9, 5)},
      {"one vertex draws nothing", ARRAY{pt(3, 3)}, NIL, NIL, 1, {}},
      {"nothing", ARRAY{}, NIL, NIL, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TESTSURFACE s(2, 50, 50);
    s.clear(WHITE);
    GRAPHICS g(&s);
    // the context's current position is left somewhere else by an earlier line
    g.PAINTLINE(45, 45, 49, 45);
    s.clear(WHITE);
    g.SETWORLDSYSTEM(c.factor, c.factor);
    const ARRAY before = c.points.clone();
    PAINTS(s, g, [&] { g.PAINTLINEGROUP(c.points, c.sx, c.sy); });
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), c.want);
    for (std::size_t i = 1; i <= c.points.size(); ++i) {
      const ARRAY p = c.points[i].asArray();
      if (p.size() >= 1 && p[1].isNumeric()) {
        EXPECT_EQ(p[1].asFloat(), before[i].asArray()[1].asFloat())
            << "the caller's list is not converted";
      }
    }
  }
}

TEST_F(LinesAndPoints, APointIsOnePixelInTheLineColourMixedByTheRasterMode) {
  for (int type : {2, 0}) {
    SCOPED_TRACE(testing::Message() << "device type " << type);
    TESTSURFACE s(type, 40, 40);
    s.clear(WHITE);
    GRAPHICS g(&s);
    g.SETLINECOLOR(12).SETLINEWIDTH(7).SETWORLDSYSTEM(0.5, 0.5).SETWORLDORIGIN(3, 4);
    PAINTS(s, g, [&] { g.PAINTPOINT(21, 11); });  // 10.5 rounds to 11, 5.5 to 6
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{14, 10}}));
    EXPECT_EQ(s.at(14, 10), RED);
    g.SETRASTERMODE(gdi::R2_XORPEN);
    PAINTS(s, g, [&] { g.PAINTPOINT(40, 40); });
    EXPECT_EQ(s.at(23, 24), WHITE ^ RED);
    PAINTS(s, g, [&] { g.PAINTPOINT(40, 40).PAINTPOINT(400, -400); });  // outside: nothing
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{14, 10}}));
    if (type == 0) {
      EXPECT_TRUE(SAMEASBACKING(s, g));
    }
  }
}

TEST_F(LinesAndPoints, PointGroupColoursComeFromThePointsAndTheLineColour) {
  TESTSURFACE s(2, 120, 40);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETLINECOLOR(4);
  COLOR blue(0, 0, 255);
  const uint32_t line = g.CHANGENUM2RGB(4), red = RED, green = GREEN;
  struct Case {
    const char* name;
    ARRAY points;
    std::vector<uint32_t> want;  // at x = 10, 20, ... on row 10
  } cases[] = {
      {"the example", ARRAY{pt(10, 10, 12), pt(20, 10), pt(30, 10, 10)}, {red, red, green}},
      {"no colours", ARRAY{pt(10, 10), pt(20, 10), pt(30, 10)}, {line, line, line}},
      {"a colour object, then the line colour's successor",
       ARRAY{pt(10, 10), pt(20, 10, USUAL(&blue)), pt(30, 10), ARRAY{40.0, 10.0, 12, 99}, pt(50, 10)},
       {line, BLUE, BLUE, red, red}},
      {"a third value that is no colour keeps the colour", ARRAY{pt(10, 10, 10), pt(20, 10, "red")},
       {green, green}},
      {"a foreign element still brings its colour", ARRAY{ARRAY{"x", 1.0, 12}, pt(10, 10)}, {red}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.clear(WHITE);
    PAINTS(s, g, [&] { g.PAINTPOINTGROUP(c.points); });
    Pixels where;
    for (std::size_t i = 0; i < c.want.size(); ++i) {
      EXPECT_EQ(s.at(10 + 10 * int(i), 10), c.want[i]) << "point at x " << 10 + 10 * i;
      where.insert({10 + 10 * int(i), 10});
    }
    EXPECT_EQ(PAINTEDPIXELS(s, WHITE), where);
  }
}

TEST_F(LinesAndPoints, PointGroupsAreShiftedInWorldUnitsAndMixedByTheRasterMode) {
  TESTSURFACE s(0, 80, 40);
  s.clear(WHITE);
  GRAPHICS g(&s);
  g.SETWORLDSYSTEM(10, 2);
  PAINTS(s, g, [&] { g.PAINTPOINTGROUP(ARRAY{pt(1, 5), pt(2, 5, 12)}, 2.0, "no number"); });
  EXPECT_EQ(PAINTEDPIXELS(s, WHITE), (Pixels{{30, 10}, {40, 10}}));
  EXPECT_EQ(s.at(40, 10), RED);
  g.SETRASTERMODE(gdi::R2_XORPEN);
  PAINTS(s, g, [&] { g.PAINTPOINTGROUP(ARRAY{pt(1, 5), pt(2, 5, 12)}, 2, 0); });
  EXPECT_EQ(s.at(40, 10), RED ^ RED);
  PAINTS(s, g, [&] { g.PAINTPOINTGROUP(ARRAY{pt(1, 5), pt(2, 5, 12)}, 2, 0); });
  EXPECT_EQ(s.at(40, 10), RED) << "XOR once more gives the pixel back";
  EXPECT_TRUE(SAMEASBACKING(s, g));
}

}  // namespace
