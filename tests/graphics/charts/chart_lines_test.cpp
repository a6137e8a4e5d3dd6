// Lines, splines, scatter clouds and stacked areas mapped into a chart frame: the points, the
// markers and their fill, reversed splines, point colours, the band layering, the value and
// colour lists completed in the caller's arrays, and the outline in the caller's line colour.
#include <cmath>

#include "chart_fixture.h"
#include "graphics/canvas/color_table.h"
#include "graphics/charts/chart_tools.h"
#include "platform/sys/whole.h"

namespace {

using namespace charttest;

// First axis 0..200 world for 0..10, second 0..200 world for 0..100, origin (100, 50), no
// labels: value (x, y) lies at (100 + 20 x, 50 + 2 y).
ARRAY plainChart(GRAPHICS& g, bool background = false) {
  ARRAY a{0, 200, 0, 10, 1};
  a.resize(59);
  a[25] = 0, a[26] = 200, a[27] = 0, a[28] = 100, a[29] = 10;
  a[9] = 0, a[33] = 0, a[20] = 1, a[44] = 1;  // no axes drawn: only the series shows
  a[53] = 14, a[54] = background ? 1 : 0;
  USUAL chart = a;
  g.PAINTCHARTEMPTY(100, 50, chart);
  return a;
}

class ChartSeries : public ChartTest {
 protected:
  std::vector<uint32_t> picture() {
    std::vector<uint32_t> p;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x) p.push_back(at(x, y));
    return p;
  }
  int inked() {
    int n = 0;
    for (uint32_t c : picture()) n += c != WHITE;
    return n;
  }
};

TEST_F(ChartSeries, LinesRunThroughTheMappedPoints) {
  GRAPHICS& g = canvas();
  const ARRAY a = plainChart(g);
  const ARRAY points{ARRAY{1, 10}, ARRAY{5, 10}, ARRAY{5, 90}};
  g.PAINTCHARTLINE(100, 50, a, points, 0, 12);
  EXPECT_EQ(at(150, 70), RED_PIXEL);   // on the segment from (120, 70) to (200, 70)
  EXPECT_EQ(at(200, 150), RED_PIXEL);  // on the segment from (200, 70) to (200, 230)
  EXPECT_EQ(at(150, 72), WHITE);
  EXPECT_EQ(points[1].asArray().size(), 2u) << "the caller's points are not changed";
}

TEST_F(ChartSeries, MarkersOnlyForTheNumberOneFilledByTheBackgroundSetting) {
  const struct {
    const char* what;
    USUAL markers;
    bool background;
    uint32_t centre;
    bool drawn;
  } cases[] = {
      {"no markers", 0, false, WHITE, false},     {"TRUE is no number", true, false, WHITE, false},
      {"2 is not 1", 2, false, WHITE, false},     {"white fill", 1, false, WHITE, true},
      {"background fill", 1, true, YELLOW_PIXEL, true}, {"1.0 is 1", 1.0, true, YELLOW_PIXEL, true},
  };
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    const ARRAY a = plainChart(g, c.background);
    g.SETMARKERSURFACE(6).SETMARKERSIZE(12);
    // a single point: no line to see, only the marker around (200, 150)
    g.PAINTCHARTLINE(100, 50, a, ARRAY{ARRAY{5, 50}}, c.markers, 12);
    EXPECT_EQ(at(200, 150), c.centre) << c.what;
    bool ring = false;
    for (int x = 185; x <= 215; ++x) ring = ring || at(x, 150) == RED_PIXEL;
    EXPECT_EQ(ring, c.drawn) << c.what;
  }
}

TEST_F(ChartSeries, SplinesReachThePainterInRisingWorldX) {
  const ARRAY rising{ARRAY{1, 10}, ARRAY{3, 60}, ARRAY{6, 30}, ARRAY{9, 80}};
  ARRAY falling;
  for (std::size_t i = rising.size(); i >= 1; --i) falling.add(rising[i]);
  GRAPHICS& g = canvas();
  g.PAINTCHARTSPLINE(100, 50, plainChart(g), rising, NIL, 0, 9);
  const std::vector<uint32_t> first = picture();
  EXPECT_GT(inked(), 150) << "the curve is drawn";
  GRAPHICS& h = canvas();
  h.PAINTCHARTSPLINE(100, 50, plainChart(h), falling, NIL, 0, 9);
  EXPECT_EQ(picture(), first) << "falling x draws the same curve";
  // on a mirrored first axis rising data x falls in world x; the copy is reversed
  GRAPHICS& m = canvas();
  ARRAY a = plainChart(m);
  a[1] = 200, a[2] = 0, a[21] = 1;
  m.PAINTCHARTSPLINE(300, 50, a, rising, NIL, 0, 9);
  EXPECT_GT(inked(), 150) << "the curve is drawn on a mirrored axis";
  // a single point: no curve, one marker
  GRAPHICS& s = canvas();
  s.SETMARKERSURFACE(5).SETMARKERSIZE(12);
  s.PAINTCHARTSPLINE(100, 50, plainChart(s), ARRAY{ARRAY{5, 50}}, NIL, 1, 12);
  EXPECT_GT(inked(), 8);
  EXPECT_EQ(at(200, 150), WHITE) << "a hollow marker";
}

TEST_F(ChartSeries, ScatterPixelsOrMarkersInThePointsColours) {
  GRAPHICS& g = canvas();
  const ARRAY a = plainChart(g);
  g.SETLINECOLOR(9).SETMARKERSURFACE(1);
  const ARRAY points{ARRAY{1, 10}, ARRAY{2, 20, 12}, ARRAY{3, 30}, ARRAY{4, 40, 10}};
  g.PAINTCHARTSCATTER(100, 50, a, points);
  EXPECT_EQ(at(120, 70), BLUE_PIXEL) << "the first point in the current line colour";
  EXPECT_EQ(at(140, 90), RED_PIXEL);
  EXPECT_EQ(at(160, 110), RED_PIXEL) << "a point without a colour takes the one before";
  EXPECT_EQ(at(180, 130), GREEN_PIXEL);
  EXPECT_EQ(inked(), 4) << "marker kind 1: single pixels";
  EXPECT_EQ(points[1].asArray()[1].asFloat(), 1.0) << "the caller's points are not changed";
  GRAPHICS& h = canvas();
  h.SETLINECOLOR(9).SETMARKERSURFACE(5).SETMARKERSIZE(12);
  h.PAINTCHARTSCATTER(100, 50, plainChart(h), points);
  EXPECT_GT(inked(), 4 * 8) << "other kinds: markers";
}

// Stacked areas: value (x, y) at (100 + 20 x, 50 + 2 y).
TEST_F(ChartSeries, StackedBandsTakeTheColoursFromTheTopDown) {
  GRAPHICS& g = canvas();
  const ARRAY a = plainChart(g);
  ARRAY shortRow{20};
  const ARRAY bands{ARRAY{1, ARRAY{20, 30}}, ARRAY{5, shortRow}, ARRAY{9, ARRAY{20, 30}}};
  ARRAY colours{12, 9};
  g.PAINTCHARTINTEGRAL(100, 50, a, bands, colours, 0, 0);
  EXPECT_EQ(shortRow.size(), 2u) << "a short value list is padded with zeros";
  EXPECT_EQ(shortRow[2], USUAL(0));
  // at x 1: value 1 (20) from y 50 to 90 in the last colour, value 2 (30) up to 150 in the first
  EXPECT_EQ(at(121, 70), BLUE_PIXEL);
  EXPECT_EQ(at(121, 120), RED_PIXEL);
  EXPECT_EQ(at(121, 155), WHITE);
  EXPECT_EQ(at(279, 70), BLUE_PIXEL);
  EXPECT_EQ(at(279, 120), RED_PIXEL);
  // in the middle the total falls to 20: only the lower band reaches there
  EXPECT_EQ(at(200, 80), BLUE_PIXEL);
  EXPECT_EQ(at(200, 100), WHITE);
  // entries in falling x draw the same
  const std::vector<uint32_t> rising = picture();
  GRAPHICS& h = canvas();
  h.PAINTCHARTINTEGRAL(100, 50, plainChart(h), ARRAY{bands[3], bands[2], bands[1]}, colours, 0, 0);
  EXPECT_EQ(picture(), rising);
}

uint32_t fixedSeed() { return 4711; }
uint32_t otherSeed() { return 815; }

TEST_F(ChartSeries, MissingBandColoursAreChosenOnceAndKept) {
  GRAPHICS& g = canvas();
  const ARRAY a = plainChart(g);
  const ARRAY bands{ARRAY{1, ARRAY{10, 10, 10}}, ARRAY{9, ARRAY{10, 10, 10}}};
  auto restore = chart::CHARTSEEDSOURCE;
  chart::CHARTSEEDSOURCE = &fixedSeed;
  ARRAY colours{3};
  g.PAINTCHARTINTEGRAL(100, 50, a, bands, colours);
  ASSERT_EQ(colours.size(), 3u);
  EXPECT_EQ(colours[1], USUAL(3));
  const int64_t entries = int64_t(GACOLORARRAY().size());
  for (std::size_t k : {2u, 3u}) {
    ASSERT_TRUE(colours[k].isNumeric());
    EXPECT_GE(colours[k].asLong(), 1);
    EXPECT_LE(colours[k].asLong(), entries - 1);
  }
  const std::vector<uint32_t> first = picture();
  const USUAL second = colours[2], third = colours[3];
  chart::CHARTSEEDSOURCE = &otherSeed;
  g.PAINTCHARTINTEGRAL(100, 50, a, bands, colours);
  EXPECT_EQ(colours[2], second) << "a kept list draws the same colours again";
  EXPECT_EQ(colours[3], third);
  EXPECT_EQ(picture(), first);
  // the same seed chooses the same colours
  ARRAY again{3};
  chart::CHARTSEEDSOURCE = &fixedSeed;
  g.PAINTCHARTINTEGRAL(100, 50, a, bands, again);
  EXPECT_EQ(again[2], second);
  EXPECT_EQ(again[3], third);
  chart::CHARTSEEDSOURCE = restore;
}

TEST_F(ChartSeries, OutlinesTakeTheCallersLineColourAsItWas) {
  GRAPHICS& g = canvas();
  const ARRAY a = plainChart(g);
  // RGB (255, 0, 0) in force: the band edges are red, not colour number 255 of the table
  g.SETLINECOLOR(USUAL::OWN<COLOR>(255, 0, 0)).SETLINEWIDTH(3).SETLINEPATTERN(2);
  const ARRAY bands{ARRAY{1, ARRAY{20, 30}}, ARRAY{9, ARRAY{20, 30}}};
  g.PAINTCHARTINTEGRAL(100, 50, a, bands, ARRAY{9, 10}, 1, 0);
  EXPECT_EQ(at(200, 150), RED_PIXEL) << "top edge of the upper band";
  EXPECT_EQ(at(200, 90), RED_PIXEL) << "top edge of the lower band";
  EXPECT_EQ(at(200, 120), BLUE_PIXEL);
  EXPECT_EQ(at(200, 70), GREEN_PIXEL);
  EXPECT_EQ(g._NLINEWIDTH, 3);
  EXPECT_EQ(g._NLINEPATTERN, 2);
  EXPECT_EQ(g._NLINECOLOR, rgb(255, 0, 0));
}

TEST_F(ChartSeries, NothingIsDrawnOnAnAxisWithoutScaleOrFromEmptyLists) {
  GRAPHICS& g = canvas();
  ARRAY a = plainChart(g);
  a[4] = 0;  // start value = end value
  g.PAINTCHARTLINE(100, 50, a, ARRAY{ARRAY{1, 1}, ARRAY{2, 2}}, 1, 12);
  g.PAINTCHARTSPLINE(100, 50, a, ARRAY{ARRAY{1, 1}, ARRAY{2, 2}}, NIL, 1, 12);
  g.PAINTCHARTSCATTER(100, 50, a, ARRAY{ARRAY{1, 1}});
  g.PAINTCHARTINTEGRAL(100, 50, a, ARRAY{ARRAY{1, ARRAY{1}}, ARRAY{2, ARRAY{1}}}, ARRAY{12});
  const ARRAY b = plainChart(g);
  g.PAINTCHARTLINE(100, 50, b, ARRAY(), 1, 12);
  g.PAINTCHARTSCATTER(100, 50, b, "no list");
  g.PAINTCHARTINTEGRAL(100, 50, b, ARRAY(), NIL, 1, 1);
  g.PAINTCHARTINTEGRAL(100, 50, b, ARRAY{"x", ARRAY{1}}, NIL, 1, 1);
  EXPECT_EQ(inked(), 0);
}

}  // namespace
