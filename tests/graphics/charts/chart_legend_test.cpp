// The legend: its seven-slot array completed in place, the box measured in row units and gaps,
// framed or filled, placed by its anchor, rows from the last entry up with the sample pen and the
// line pattern carried from row to row.
#include <cmath>

#include "chart_fixture.h"
#include "graphics/charts/chart_tools.h"
#include "platform/sys/whole.h"

namespace {

using namespace charttest;

class ChartLegend : public ChartTest {
 protected:
  // Row unit, gap and text width of the legend font 6 x 9 (size unit 4) for the texts.
  void measure(GRAPHICS& g, const std::vector<std::string>& texts) {
    const gdi::HFONT kept = g._PFONT;
    g._PFONT = nullptr;
    g.SETSTRINGFONT(32, 6, 9, 0, 4, 0);
    unit = 0.75 * g.GETSTRINGHEIGHT("A");
    gap = unit / 2;
    textWidth = 0;
    for (const std::string& t : texts) textWidth = std::max(textWidth, g.GETSTRINGWIDTH(t));
    gdi::DeleteObject(g._PFONT);
    g._PFONT = kept;
  }
  double unit = 0, gap = 0, textWidth = 0;
};

const ARRAY entries3() {
  return ARRAY{ARRAY{"North", 12}, ARRAY{"South", 10}, ARRAY{"East", 9}};
}

TEST_F(ChartLegend, RowsRunFromTheLastEntryUp) {
  GRAPHICS& g = canvas();
  measure(g, {"North", "South", "East"});
  g.PAINTCHARTLEGEND(50, 100, NIL, entries3());
  // unframed: the bottom row (last entry) one gap above the corner, rows three gaps apart
  const uint32_t colours[] = {RED_PIXEL, GREEN_PIXEL, BLUE_PIXEL};
  for (int i = 0; i < 3; ++i) {
    const int y = whole(100 + gap + 3 * gap * (2 - i));
    EXPECT_EQ(at(whole(50 + 4 * gap), y), colours[i]) << "entry " << i + 1;
    EXPECT_EQ(at(whole(50 + 8 * gap) + 2, y), WHITE) << "the sample line is 8 gaps long";
  }
  // the texts begin 9 gaps right of the corner
  bool text = false;
  for (int x = whole(50 + 9 * gap) - 1; x < whole(50 + 9 * gap + textWidth) + 1; ++x)
    text = text || at(x, whole(100 + gap)) != WHITE;
  EXPECT_TRUE(text);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if (x < 50 || y < 100 - 1 || x > 50 + 9 * gap + textWidth + 2 || y > 100 + 8 * gap + unit + 2) {
        ASSERT_EQ(at(x, y), WHITE) << "outside the box: " << x << "," << y;
      }
}

TEST_F(ChartLegend, FramedBoxesMeasureElevenGapsAndTheText) {
  GRAPHICS& g = canvas();
  measure(g, {"North", "South", "East"});
  g.SETLINECOLOR(16).SETFILLCOLOR(13);
  ARRAY legend(7);
  legend[3] = 1, legend[4] = 12, legend[5] = 1;
  g.PAINTCHARTLEGEND(50, 100, legend, entries3());
  const double width = 11 * gap + textWidth, height = 2 * gap + 2 * gap + 3 * unit;
  const int midY = whole(100 + height / 2), midX = whole(50 + width / 2);
  EXPECT_EQ(at(50, midY), RED_PIXEL);
  EXPECT_EQ(at(49, midY), WHITE);
  EXPECT_EQ(at(whole(50 + width), midY), RED_PIXEL);
  EXPECT_EQ(at(whole(50 + width) + 2, midY), WHITE);
  EXPECT_EQ(at(midX, 100), RED_PIXEL);
  EXPECT_EQ(at(midX, whole(100 + height)), RED_PIXEL);
  EXPECT_EQ(at(midX, whole(100 + height) + 2), WHITE);
  // with the margin the rows move one gap right and up
  EXPECT_EQ(at(whole(50 + gap + 4 * gap), whole(100 + 2 * gap)), BLUE_PIXEL);
  EXPECT_EQ(at(whole(50 + 0.5 * gap), whole(100 + 2 * gap)), WHITE);
  EXPECT_EQ(g._NFILLCOLOR, g.CHANGENUM2RGB(13)) << "a hollow frame leaves the fill colour";
}

TEST_F(ChartLegend, AFilledBoxWithoutFrameIsOutlinedInItsFill) {
  GRAPHICS& g = canvas();
  measure(g, {"North", "South", "East"});
  g.SETLINECOLOR(16);
  ARRAY legend(7);
  legend[6] = 14, legend[7] = 1;
  g.PAINTCHARTLEGEND(50, 100, legend, entries3());
  const double width = 9 * gap + textWidth, height = 2 * gap + 3 * unit;
  // between the sample lines of the two lower rows, and along the top edge
  const int between = whole(100 + 2.5 * gap);
  EXPECT_EQ(at(50, between), YELLOW_PIXEL);
  EXPECT_EQ(at(whole(50 + width), between), YELLOW_PIXEL);
  EXPECT_EQ(at(whole(50 + width) + 2, between), WHITE);
  EXPECT_EQ(at(whole(50 + width / 2), whole(100 + height)), YELLOW_PIXEL);
  EXPECT_EQ(at(whole(50 + width / 2), whole(100 + height) + 2), WHITE);
  EXPECT_EQ(g._NFILLCOLOR, g.CHANGENUM2RGB(14)) << "the box's fill colour stays set";
  EXPECT_EQ(g._NLINECOLOR, g.CHANGENUM2RGB(16));
}

TEST_F(ChartLegend, AnchorsPlaceTheBox) {
  const struct {
    USUAL anchor;
    double dx, dy;  // lower-left corner relative to (200, 150), in box widths and heights
  } cases[] = {{10, -0.5, -0.5}, {8, 0, 0}, {9, 0, 0}, {NIL, 0, 0}, {4, -1, -1}, {6, -1, 0}};
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    measure(g, {"North", "South", "East"});
    ARRAY legend(7);
    legend[5] = 1, legend[4] = 12;
    g.PAINTCHARTLEGEND(200, 150, legend, entries3(), c.anchor);
    const double width = 11 * gap + textWidth, height = 4 * gap + 3 * unit;
    const double left = 200 + c.dx * width, bottom = 150 + c.dy * height;
    EXPECT_EQ(at(whole(left), whole(bottom + height / 2)), RED_PIXEL) << c.anchor.asFloat();
    EXPECT_EQ(at(whole(left) - 2, whole(bottom + height / 2)), WHITE) << c.anchor.asFloat();
    EXPECT_EQ(at(whole(left + width / 2), whole(bottom)), RED_PIXEL) << c.anchor.asFloat();
  }
}

TEST_F(ChartLegend, LinePatternsCarryFromRowToRow) {
  GRAPHICS& g = canvas();
  measure(g, {"a"});
  g.SETLINEPATTERN(0);
  ARRAY legend(7);
  legend[1] = 1;  // a thin sample pen
  g.PAINTCHARTLEGEND(50, 100, legend, ARRAY{ARRAY{"a", 12}, ARRAY{"a", 12, 2}, ARRAY{"a", 12}});
  auto gaps = [&](int row) {
    const int y = whole(100 + gap + 3 * gap * row);
    int n = 0;
    for (int x = whole(50 + gap); x < whole(50 + 7 * gap); ++x) n += at(x, y) != RED_PIXEL;
    return n;
  };
  EXPECT_EQ(gaps(0), 0) << "the last entry: the pattern in force at the call (solid)";
  EXPECT_GT(gaps(1), 2) << "the second entry: its own dotted pattern";
  EXPECT_GT(gaps(2), 2) << "the first entry: the pattern of the entry drawn before it";
  EXPECT_EQ(g._NLINEPATTERN, 0);
}

TEST_F(ChartLegend, SlotsAreRepairedInPlace) {
  const struct {
    std::size_t slot;
    USUAL given;
    USUAL expected;  // NIL: a DIMENSION of 6 x 9
  } cases[] = {
      {1, 11, 5}, {1, 0, 5}, {1, 10, 10}, {2, 60, NIL}, {2, 1, NIL}, {2, 8, 8},
      {3, 51, 1}, {3, 0, 0}, {5, 2, 0},   {7, "x", 0},  {2, USUAL::OWN<CHARTDIMENSION>(10, 51), NIL},
  };
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    ARRAY legend{NIL};
    legend[1] = NIL;
    legend.resize(7);
    legend[c.slot] = c.given;
    g.PAINTCHARTLEGEND(50, 100, legend, entries3());
    if (c.expected.isNil()) {
      USUAL w, h;
      ASSERT_TRUE(legend[c.slot].isObject());
      legend[c.slot].asObject()->IVARGET("WIDTH", w);
      legend[c.slot].asObject()->IVARGET("HEIGHT", h);
      EXPECT_EQ(w.asFloat(), 6.0) << c.slot;
      EXPECT_EQ(h.asFloat(), 9.0) << c.slot;
    } else {
      EXPECT_EQ(legend[c.slot], c.expected) << c.slot;
    }
  }
  GRAPHICS& g = canvas();
  const USUAL big = USUAL::OWN<CHARTDIMENSION>(10, 40);
  ARRAY shortOne{3, big};
  g.SETLINECOLOR(12);
  g.PAINTCHARTLEGEND(50, 100, shortOne, ARRAY());
  ASSERT_EQ(shortOne.size(), 7u);
  EXPECT_EQ(shortOne[2], big);
  EXPECT_EQ(g.CHANGECOLOR2RGB(*shortOne[4].objectAs<COLOR>()), g.CHANGENUM2RGB(12));
  for (int y = 0; y < 300; y += 3)
    for (int x = 0; x < 400; x += 3) ASSERT_EQ(at(x, y), WHITE) << "no entries, nothing drawn";
}

TEST_F(ChartLegend, SampleLinesAreAtLeastOnePixelWide) {
  GRAPHICS& g = canvas();
  g.SETWORLDSYSTEM(1, 0.01);  // a row unit of well under one pixel
  g.PAINTCHARTLEGEND(50, 100, NIL, ARRAY{ARRAY{"a", 12}});
  int red = 0;
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x) red += at(x, y) == RED_PIXEL;
  EXPECT_GT(red, 0);
}

}  // namespace
