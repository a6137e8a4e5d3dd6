// Columns: rectangles and widths of bar, stacked and grouped columns, the colour list repaired in
// the caller's array, mirrored axes, and rows that cannot be drawn.
#include <cmath>

#include "chart_fixture.h"
#include "platform/sys/whole.h"

namespace {

using namespace charttest;

// First axis 0..200 world for the values 0..10, second axis 0..200 world for 0..100; origin
// (100, 50). A value v lies at 100 + 20 v in x and 50 + 2 v in y.
ARRAY columnsChart(GRAPHICS& g) {
  ARRAY a{0, 200, 0, 10, 1};
  a.resize(59);
  a[25] = 0, a[26] = 200, a[27] = 0, a[28] = 100, a[29] = 10;
  a[12] = 16;  // black outlines
  a[9] = 0, a[33] = 0;
  g.PAINTCHARTEMPTY(100, 50, a);
  return a;
}

class ChartColumns : public ChartTest {
 protected:
  // The columns of row y that are not white, as [first, last] runs.
  std::vector<std::pair<int, int>> runs(int y, int from = 101, int to = 399) {
    std::vector<std::pair<int, int>> r;
    for (int x = from; x <= to; ++x) {
      if (at(x, y) == WHITE) continue;
      if (!r.empty() && r.back().second == x - 1) {
        r.back().second = x;
      } else {
        r.push_back({x, x});
      }
    }
    return r;
  }
};

TEST_F(ChartColumns, BarsStandOnTheFirstAxisWithTheDefaultOrTheirOwnWidth) {
  GRAPHICS& g = canvas();
  const ARRAY a = columnsChart(g);
  // n = 3 rows: default width 200 / 3 * 0.6 = 40
  const ARRAY data{ARRAY{2, 50}, ARRAY{5, 80, 10}, ARRAY{8, 30, -4}};
  g.PAINTCHARTBAR(100, 50, a, data, 12);
  const double w0 = 200.0 / 3 * 0.6;
  const struct {
    double x, w, v;
  } bars[] = {{2, w0, 50}, {5, 10, 80}, {8, w0, 30}};
  for (const auto& b : bars) {
    const double xc = 100 + 20 * b.x;
    const int left = whole(xc - b.w / 2), right = whole(xc + b.w / 2), top = whole(50 + 2 * b.v);
    EXPECT_EQ(at(left, 60), BLACK) << b.x;
    EXPECT_EQ(at(right, 60), BLACK) << b.x;
    EXPECT_EQ(at(left - 1, 60), WHITE) << b.x;
    EXPECT_EQ(at(right + 1, 60), WHITE) << b.x;
    EXPECT_EQ(at(int(xc), top), BLACK) << b.x;
    EXPECT_EQ(at(int(xc), top + 1), WHITE) << b.x;
    EXPECT_EQ(at(int(xc), top - 2), RED_PIXEL) << b.x;
  }
  // a width of 0 is a rectangle of no width: one column of outline
  GRAPHICS& h = canvas();
  const ARRAY b = columnsChart(h);
  h.PAINTCHARTBAR(100, 50, b, ARRAY{ARRAY{5, 50, 0.0}}, 12);
  EXPECT_EQ(runs(80), (std::vector<std::pair<int, int>>{{200, 200}}));
}

TEST_F(ChartColumns, StackedColumnsCountTheAxisOffsetOnce) {
  // the second axis shows -50 .. 50 on 0 .. 200: value v at 50 + 2 (v + 50)
  GRAPHICS& g = canvas();
  ARRAY a = columnsChart(g);
  a[27] = -50, a[28] = 50;
  g.PAINTCHARTBAR(100, 50, a, ARRAY{ARRAY{2, 50}}, 9);
  ARRAY colours{12, 10};
  g.PAINTCHARTPILLAR(100, 50, a, ARRAY{ARRAY{7, ARRAY{20, 30}}}, colours);
  const int bar = 100 + 20 * 2, pillar = 100 + 20 * 7;
  auto topOf = [&](int x) {
    int y = 299;
    while (y > 0 && at(x, y) == WHITE) --y;
    return y;
  };
  EXPECT_EQ(topOf(pillar), topOf(bar)) << "a stack ends where the column of its total ends";
  EXPECT_EQ(topOf(bar), whole(50 + 2 * (50 + 50)));
  // segment 1 from the axis to the mapped 20, segment 2 from there to the mapped 50
  const int seam = whole(50 + 2 * (20 + 50));
  EXPECT_EQ(at(pillar, seam - 3), RED_PIXEL);
  EXPECT_EQ(at(pillar, seam + 3), GREEN_PIXEL);
  EXPECT_EQ(at(pillar, 55), RED_PIXEL);
}

TEST_F(ChartColumns, GroupedColumnsTouchAroundTheirX) {
  GRAPHICS& g = canvas();
  const ARRAY a = columnsChart(g);
  // fOverlap 0 and m = 3: w0 = 200 / 1 / 4.33333333, the three columns touch around x 5
  g.PAINTCHARTMULTIBAR(100, 50, a, ARRAY{ARRAY{5, ARRAY{40, 60, 80}}}, ARRAY{12, 10, 9}, 0.0);
  const double w = 200.0 / (2 + 2.33333333), xc = 200;
  EXPECT_EQ(at(int(xc - w), 70), RED_PIXEL);
  EXPECT_EQ(at(int(xc), 70), GREEN_PIXEL);
  EXPECT_EQ(at(int(xc + w), 70), BLUE_PIXEL);
  EXPECT_EQ(at(whole(xc - 1.5 * w), 70), BLACK);
  EXPECT_EQ(at(whole(xc - 1.5 * w) - 1, 70), WHITE);
  EXPECT_EQ(at(whole(xc + 1.5 * w), 70), BLACK);
  EXPECT_EQ(at(whole(xc + 1.5 * w) + 1, 70), WHITE);
  EXPECT_EQ(at(int(xc), whole(50 + 2 * 60.0) + 2), WHITE) << "the middle column ends at 60";
  EXPECT_EQ(at(int(xc + w), whole(50 + 2 * 60.0) + 2), BLUE_PIXEL);
  // fOverlap missing or out of range: all columns of a group on the same x, the last on top
  for (const USUAL& overlap : {USUAL(), USUAL(1.5), USUAL("x"), USUAL(1.0)}) {
    GRAPHICS& h = canvas();
    const ARRAY b = columnsChart(h);
    h.PAINTCHARTMULTIBAR(100, 50, b, ARRAY{ARRAY{5, ARRAY{40, 60, 80}}}, ARRAY{12, 10, 9}, overlap);
    const double w1 = 200.0 / 2.33333333;
    EXPECT_EQ(at(200, 70), BLUE_PIXEL);
    EXPECT_EQ(at(whole(200 - w1 / 2), 70), BLACK);
    EXPECT_EQ(at(whole(200 - w1 / 2) - 1, 70), WHITE);
  }
}

TEST_F(ChartColumns, ColourListsAreRepairedInTheCallersArray) {
  GRAPHICS& g = canvas();
  const ARRAY a = columnsChart(g);
  g.SETFILLCOLOR(14);
  const ARRAY data{ARRAY{3, ARRAY{10, 10, 10, 10}}, ARRAY{6, ARRAY{5}}};
  ARRAY two{12, "no colour"};
  g.PAINTCHARTPILLAR(100, 50, a, data, two);
  ASSERT_EQ(two.size(), 4u);
  EXPECT_EQ(two[1], USUAL(12));
  for (std::size_t j : {2u, 3u, 4u}) {
    ASSERT_NE(two[j].objectAs<COLOR>(), nullptr) << j;
    EXPECT_EQ(g.CHANGECOLOR2RGB(*two[j].objectAs<COLOR>()), g.CHANGENUM2RGB(14)) << j;
  }
  USUAL missing;
  g.PAINTCHARTMULTIBAR(100, 50, a, data, missing);
  EXPECT_TRUE(missing.isNil()) << "a missing list is not handed back";
  EXPECT_EQ(at(160, 55), 0xFFFF00u) << "values without a colour take the current fill colour";
}

TEST_F(ChartColumns, MirroredAxesAndRowsThatCannotBeDrawn) {
  GRAPHICS& g = canvas();
  ARRAY a = columnsChart(g);
  a[1] = 200, a[2] = 0, a[21] = 1;  // first axis mirrored: value v at 100 - 20 v
  a[25] = 200, a[26] = 0, a[45] = 1;  // second axis mirrored: columns grow downward
  g.PAINTCHARTBAR(250, 250, a, ARRAY{ARRAY{5, 50}}, 12);
  EXPECT_EQ(at(150, 200), RED_PIXEL);
  EXPECT_EQ(at(150, 252), WHITE);
  EXPECT_EQ(at(350, 200), WHITE);
  // empty data, short rows, element 2 not a list, an axis without a scale: nothing drawn
  GRAPHICS& h = canvas();
  ARRAY b = columnsChart(h);
  const std::size_t before = runs(120).size();
  h.PAINTCHARTBAR(100, 50, b, ARRAY(), 12);
  h.PAINTCHARTBAR(100, 50, b, ARRAY{ARRAY{5}}, 12);
  h.PAINTCHARTPILLAR(100, 50, b, ARRAY{ARRAY{5, 20}, "row"}, ARRAY{12});
  h.PAINTCHARTMULTIBAR(100, 50, b, ARRAY{ARRAY{5, 20}}, "not a list");
  b[28] = 0;  // start value = end value
  h.PAINTCHARTBAR(100, 50, b, ARRAY{ARRAY{5, 50}}, 12);
  EXPECT_EQ(runs(120).size(), before);
}

}  // namespace
