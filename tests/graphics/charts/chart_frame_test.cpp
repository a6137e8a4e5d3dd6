// The empty chart: tick positions by the offset rule and placement, tick lists, the pixels of
// axes and tick marks on a memory canvas, labels as texts of an enhanced metafile, label gap,
// titles, arrows, grid, and axes without a data scale.
#include <cmath>
#include <filesystem>

#include "chart_fixture.h"
#include "graphics/windows/g_enh_meta_file.h"

namespace {

using namespace charttest;

class ChartFrame : public ChartTest {};

std::vector<double> numbers(const USUAL& list) {
  std::vector<double> v;
  for (const USUAL& u : list.asArray().items()) v.push_back(u.asFloat());
  return v;
}

// Tick offsets from the origin computed from the rule: the first tick lies frac(-lo / w) * w from
// the axis start (0 with placement 2), then one every w up to the axis end.
std::vector<double> ruleTicks(double lo, double hi, double w, bool fromStart) {
  double o = 0;
  if (!fromStart) {
    const double q = -lo / w;
    o = (q - std::trunc(q)) * w;
  }
  std::vector<double> v;
  for (double p = o; p <= hi - lo + 1e-6; p += w) v.push_back(lo + p);
  return v;
}

TEST_F(ChartFrame, TickListsFollowTheOffsetRuleAndThePlacement) {
  const struct {
    const char* what;
    double start, end, step;
    int placement;
  } cases[] = {
      {"-95..105 from the origin", -95, 105, 20, 0},
      {"-95..105 from the axis start", -95, 105, 20, 2},
      {"-100..100", -100, 100, 20, 0},
      {"0..130 step 25", 0, 130, 25, 0},
      {"-7..3 step 2", -7, 3, 2, 0},
  };
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    ARRAY a(59);
    a[1] = c.start, a[2] = c.end, a[3] = c.start, a[4] = c.end, a[5] = c.step, a[8] = c.placement;
    a[56] = 1;
    g.PAINTCHARTEMPTY(200, 150, a);
    ASSERT_EQ(a[55].asArray().size(), 2u) << c.what;
    const std::vector<double> got = numbers(a[55].asArray()[1]);
    const std::vector<double> want = ruleTicks(c.start, c.end, c.step, c.placement == 2);
    ASSERT_EQ(got.size(), want.size()) << c.what;
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << c.what;
  }
  // the examples written out: origin ticks -80 .. 100, from the start -95 .. 105
  GRAPHICS& g = canvas();
  ARRAY a{-95, 105, -95, 105, 20};
  a.resize(59);
  a[56] = 2;
  g.PAINTCHARTEMPTY(200, 150, a);
  const std::vector<double> values = numbers(a[55].asArray()[1]);
  ASSERT_EQ(values.size(), 10u);
  EXPECT_NEAR(values.front(), -80, 1e-9);
  EXPECT_NEAR(values.back(), 100, 1e-9);
}

TEST_F(ChartFrame, TickListsOfAHiddenAxisAndOfAnAxisWithoutScale) {
  GRAPHICS& g = canvas();
  ARRAY a(59);
  a[56] = 1, a[44] = 1;  // second axis hidden
  g.PAINTCHARTEMPTY(200, 150, a);
  ASSERT_EQ(a[55].asArray().size(), 1u);
  EXPECT_EQ(numbers(a[55].asArray()[1]).front(), -100.0);
  for (const auto& noScale : {std::pair<std::size_t, std::size_t>{1, 2}, {3, 4}}) {
    ARRAY b(59);
    b[noScale.first] = 30, b[noScale.second] = 30;  // no length, or no value range
    b[56] = 2;
    g.PAINTCHARTEMPTY(200, 150, b);
    ASSERT_EQ(b[55].asArray().size(), 2u);
    EXPECT_EQ(b[55].asArray()[1].asArray().size(), 0u) << "no ticks on an axis without a scale";
    EXPECT_EQ(b[55].asArray()[2].asArray().size(), 11u);
  }
}

TEST_F(ChartFrame, AxesAndTickMarksOnTheMemoryCanvas) {
  GRAPHICS& g = canvas();
  g.PAINTCHARTEMPTY(200, 150);
  // first axis on row 150 from x 100 to 299, tick marks down to row 141 at x 100, 120, ..., 300
  EXPECT_EQ(at(99, 150), WHITE);
  EXPECT_EQ(at(301, 150), WHITE);
  for (int x = 100; x <= 299; ++x) ASSERT_EQ(at(x, 150), BLACK) << x;
  for (int x = 100; x <= 300; x += 20) {
    for (int y = 141; y <= 150; ++y) EXPECT_EQ(at(x, y), BLACK) << x << "," << y;
    EXPECT_EQ(at(x, 151), x == 200 ? BLACK : WHITE) << "marks point down only, " << x;
  }
  for (int x : {110, 130, 150, 250, 270, 290})
    for (int y = 141; y <= 149; ++y) EXPECT_EQ(at(x, y), WHITE) << x << "," << y;
  // second axis in column 200 from y 50 to 249, tick marks in columns 190-199
  EXPECT_EQ(at(200, 49), WHITE);
  EXPECT_EQ(at(200, 250), WHITE) << "the top mark ends before the axis column";
  EXPECT_EQ(at(200, 251), WHITE);
  for (int y = 50; y <= 249; ++y) ASSERT_EQ(at(200, y), BLACK) << y;
  for (int y = 50; y <= 250; y += 20) {
    for (int x = 190; x <= 199; ++x) EXPECT_EQ(at(x, y), BLACK) << x << "," << y;
    EXPECT_EQ(at(201, y), y == 150 ? BLACK : WHITE) << "marks point left only, " << y;
  }
  for (int y : {60, 80, 220, 240})
    for (int x = 190; x <= 199; ++x) EXPECT_EQ(at(x, y), WHITE) << x << "," << y;
}

TEST_F(ChartFrame, TickPlacementOneLeavesOutMarksNearTheOrigin) {
  GRAPHICS& g = canvas();
  ARRAY a(59);
  a[8] = 1;
  g.PAINTCHARTEMPTY(200, 150, a);
  EXPECT_EQ(at(180, 145), BLACK);
  EXPECT_EQ(at(220, 145), BLACK);
  EXPECT_EQ(at(200, 145), BLACK) << "the second axis runs there";
  // with a spacing of 0.5 world units the ticks half a unit beside the origin lose their marks:
  // on a 10-times world the mark at world 200.5 would lie in column 2005
  GRAPHICS& big = canvas(4000, 300);
  big.SETWORLDSYSTEM(10, 1);
  ARRAY b(59);
  b[1] = -10, b[2] = 10, b[3] = -10, b[4] = 10, b[5] = 0.5, b[8] = 1, b[44] = 1, b[56] = 1;
  big.PAINTCHARTEMPTY(200, 150, b);
  EXPECT_EQ(at(2005, 145), WHITE);
  EXPECT_EQ(at(1995, 145), WHITE);
  EXPECT_EQ(at(2000, 145), WHITE);
  EXPECT_EQ(at(2010, 145), BLACK);
  EXPECT_EQ(at(1990, 145), BLACK);
  EXPECT_EQ(b[55].asArray()[1].asArray().size(), 41u) << "the ticks themselves are all there";
}

// Records the chart on an enhanced metafile and returns the texts of its text records.
std::vector<std::string> textsOf(const std::string& file, const std::function<void(GRAPHICS&)>& paint) {
  {
    GENHMETAFILE meta(file, 110, 85, "Test;Chart");
    paint(*meta._OGRAPHICS);
  }
  return metafileTexts(file);
}

std::vector<std::string> sortedLabels(int from, int to, int step, int times) {
  std::vector<std::string> v;
  for (int k = 0; k < times; ++k)
    for (int i = from; i <= to; i += step) v.push_back(std::to_string(i));
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(ChartFrame, LabelsAreRecordedAsTexts) {
  auto texts = textsOf(dir.file("empty.emf"), [](GRAPHICS& g) { g.PAINTCHARTEMPTY(200, 150); });
  ASSERT_EQ(texts.size(), 22u) << "11 labels per axis";
  const std::vector<std::string> firstAxis(texts.begin(), texts.begin() + 11);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(firstAxis[i], std::to_string(-100 + 20 * i));
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, sortedLabels(-100, 100, 20, 2));
  // label gap 5: ticks closer than 5 to the origin lose their labels, one exactly 5 away keeps it
  for (double gap : {5.0, -5.0}) {
    auto gapped = textsOf(dir.file("gap.emf"), [gap](GRAPHICS& g) {
      ARRAY a{-20, 20, -20, 20, 5};
      a.resize(59);
      a[14] = gap;
      a[44] = 1;
      g.PAINTCHARTEMPTY(200, 150, a);
    });
    EXPECT_EQ(gapped, (std::vector<std::string>{"-20", "-15", "-10", "-5", "5", "10", "15", "20"}));
  }
  // a label function: a string is drawn, a number as any number is written (a whole one without
  // decimals, any other with two), anything else not at all
  auto custom = textsOf(dir.file("custom.emf"), [](GRAPHICS& g) {
    ARRAY a{-2, 2, -2, 2, 1};
    a.resize(59);
    a[44] = 1;
    a[11] = CODEBLOCK::UNARY([](const USUAL& v) -> USUAL {
      const double x = v.asFloat();
      if (x < 0) return "m" + std::to_string(int(-x));
      if (x == 0) return NIL;
      return x == 1 ? x / 3.0 + 1.0 : x * 2.0;
    });
    g.PAINTCHARTEMPTY(200, 150, a);
  });
  EXPECT_EQ(custom, (std::vector<std::string>{"m2", "m1", "1.33", "4"}));
  // titles are drawn once per axis, a hidden axis draws nothing
  auto titled = textsOf(dir.file("titles.emf"), [](GRAPHICS& g) {
    ARRAY a(59);
    a[15] = "Months", a[39] = "Sales", a[9] = 0, a[33] = 0;
    g.PAINTCHARTEMPTY(200, 150, a);
  });
  EXPECT_EQ(titled, (std::vector<std::string>{"Months", "Sales"}));
}

TEST_F(ChartFrame, TitlePlacementAndArrowHeads) {
  // a first-axis title at the right end below the labels: its text lies right of the axis end
  // and below the labels' row
  GRAPHICS& g = canvas();
  ARRAY a(59);
  a[15] = "WWWW", a[44] = 1, a[23] = 1, a[24] = 12;
  g.PAINTCHARTEMPTY(200, 150, a);
  // the arrow head (code 1 on a normal axis: right end pointing right) fills red from x 300
  // to 315 around the axis
  EXPECT_EQ(at(303, 150), 0xFF0000u);
  EXPECT_EQ(at(303, 155), 0xFF0000u);
  EXPECT_EQ(at(303, 145), 0xFF0000u);
  EXPECT_EQ(at(320, 150), WHITE);
  // title anchor 4 (upper right) at (300, 150 - D), D = t + label height + a quarter of the
  // title's height, measured in the two fonts
  g.SETSTRINGFONT(32, 6, 9, 0, 4, 0);
  const double labelHeight = g.GETSTRINGHEIGHT("A");
  g.SETSTRINGFONT(32, 8, 12, 0, 4, 0);
  const double titleHeight = g.GETSTRINGHEIGHT("A"), titleWidth = g.GETSTRINGWIDTH("WWWW");
  const double top = 150 - (10 + labelHeight + titleHeight / 4);
  int inked = 0;
  for (int y = 0; y < 150; ++y)
    for (int x = 240; x < 400; ++x) {
      const bool ink = at(x, y) != WHITE;
      if (y < int(top - titleHeight) - 1) { ASSERT_FALSE(ink) << "below the title: " << x << "," << y; }
      if (y < 130 && x > 301) { ASSERT_FALSE(ink) << "right of the axis end: " << x << "," << y; }
      if (ink && y <= int(top) && y < 134 && x >= int(300 - titleWidth) - 1) ++inked;
    }
  EXPECT_GT(inked, 20) << "the title's glyphs lie in its box";
  EXPECT_GT(top - titleHeight, 100);

  // on a mirrored first axis arrow code 1 sits at the left end and points left, code 2 at the
  // right end pointing right
  for (int code : {1, 2}) {
    GRAPHICS& m = canvas();
    ARRAY b(59);
    b[1] = 100, b[2] = -100, b[23] = code, b[24] = 12, b[44] = 1;
    m.PAINTCHARTEMPTY(200, 150, b);
    EXPECT_EQ(at(95, 150), code == 1 ? 0xFF0000u : WHITE) << code;
    EXPECT_EQ(at(305, 150), code == 2 ? 0xFF0000u : WHITE) << code;
  }
}

TEST_F(ChartFrame, LabelsAndTitlesTakeTheirSides) {
  // the first axis alone; ink of label "-80" (tick x = 120) above or below the tick marks, and of
  // a title over the right half
  const struct {
    const char* what;
    int tickSide, labelSide;
    USUAL titleSide;
    bool labelsAbove, titleAbove;
  } cases[] = {
      {"tick side 1 moves labels above", 1, 2, NIL, true, true},
      {"tick side 3 keeps labels below", 3, 2, NIL, false, false},
      {"automatic labels below", 2, 3, NIL, false, false},
      {"tick side 0, automatic: below", 0, 3, NIL, false, false},
      {"title opposite the labels", 2, 3, 1, false, true},
      {"labels above, title below", 0, 1, 2, true, false},
  };
  auto ink = [&](int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) n += at(x, y) != WHITE;
    return n;
  };
  for (const auto& c : cases) {
    GRAPHICS& g = canvas();
    ARRAY a(59);
    a[44] = 1, a[6] = c.tickSide, a[9] = c.labelSide, a[15] = "Title", a[16] = c.titleSide, a[17] = 3;
    g.PAINTCHARTEMPTY(200, 150, a);
    EXPECT_EQ(ink(110, 130, 161, 175) > 0, c.labelsAbove) << c.what;
    EXPECT_EQ(ink(110, 130, 125, 139) > 0, !c.labelsAbove) << c.what;
    // the title is centred on the axis (alignment 3), its ink around x 200 away from the labels
    EXPECT_EQ(ink(185, 215, 151, 190) > ink(185, 215, 110, 149), c.titleAbove) << c.what;
  }
  // a title opposite the labels with tick side 2 sits a quarter of its height above the axis
  GRAPHICS& g = canvas();
  ARRAY a(59);
  a[44] = 1, a[15] = "TTTT", a[16] = 1, a[17] = 3;
  g.PAINTCHARTEMPTY(200, 150, a);
  g.SETSTRINGFONT(32, 8, 12, 0, 4, 0);
  const double quarter = g.GETSTRINGHEIGHT("A") / 4;
  int lowest = 300;
  for (int y = 151; y < 200; ++y)
    for (int x = 185; x <= 215; ++x)
      if (at(x, y) != WHITE) lowest = std::min(lowest, y);
  EXPECT_GE(lowest, int(150 + quarter)) << "the title's box starts a quarter height above the axis";
  EXPECT_LE(lowest, int(150 + quarter) + 4);
}

TEST_F(ChartFrame, GridBackgroundAndFrame) {
  GRAPHICS& g = canvas();
  ARRAY a(59);
  a[52] = 3, a[57] = 9, a[54] = 1, a[53] = 14, a[51] = 1, a[50] = 12, a[49] = 3;
  a[9] = 0, a[33] = 0, a[6] = 0, a[30] = 0;
  g.PAINTCHARTEMPTY(200, 150, a);
  const uint32_t blue = 0x0000FF, yellow = 0xFFFF00, red = 0xFF0000;
  EXPECT_EQ(at(120, 100), blue) << "grid line of the first axis";
  EXPECT_EQ(at(150, 170), blue) << "grid line of the second axis";
  EXPECT_EQ(at(130, 100), yellow) << "background";
  EXPECT_EQ(at(200, 100), BLACK) << "no grid line over the second axis";
  EXPECT_EQ(at(150, 150), BLACK) << "no grid line over the first axis";
  EXPECT_EQ(at(100, 200), red) << "frame";
  EXPECT_EQ(at(300, 80), red) << "frame";
  EXPECT_EQ(at(90, 100), WHITE);
}

}  // namespace
