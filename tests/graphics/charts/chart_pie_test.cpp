// The pie: sectors ending at the rounded cumulative share, percentages by the largest remainder,
// the entries repaired in place, the sectors' pixels clockwise from the top, explosion, and the
// labels as texts of an enhanced metafile and at their anchor points.
#include <cmath>
#include <numeric>

#include "chart_fixture.h"
#include "graphics/charts/chart_tools.h"
#include "graphics/windows/g_enh_meta_file.h"

namespace {

using namespace charttest;

// Adds nothing to ChartTest; it only gives the pie tests their own suite name.
class ChartPie : public ChartTest {};

// Sector ends from the rule: Round(S_i / sum * 360, 0), the last 360; negative values count 0.
std::vector<double> ruleEnds(const std::vector<double>& v) {
  // sum totals the values with negatives counted as 0, and s carries the running total, so each
  // end comes from the cumulative sum and rounding errors never add up from one sector to the
  // next.
  double sum = 0, s = 0;
  for (double x : v) sum += std::max(x, 0.0);
  std::vector<double> e;
  // For {3, 0, 5, -2, 1} the sum is 9 and the cumulative totals are 3, 3, 8, 8, 9, giving ends
  // 120, 120, 320, 320, 360; a zero or negative value yields an empty sector.
  for (double x : v) e.push_back(std::round((s += std::max(x, 0.0)) / sum * 360));
  // Pins the last end to a full turn whatever the division gives; e.back() needs a non-empty v.
  e.back() = 360;
  return e;
}

TEST_F(ChartPie, SectorsEndAtTheRoundedCumulativeShare) {
  // The cases cover equal shares that divide 360 and shares that don't (7 and 47), zeros and
  // negatives, and a tiny value beside a large one, whose first sector rounds to 0 degrees (0.001
  // / 1000.001 * 360 is about 0.0004).
  const std::vector<std::vector<double>> cases = {
      {1, 1, 1, 1}, std::vector<double>(7, 1), std::vector<double>(47, 1), {3, 0, 5, -2, 1},
      {1, 2, 3, 4, 5, 6}, {0.001, 1000}};
  for (const auto& v : cases) {
    const std::vector<double> got = chart::pieSectorEnds(v);
    EXPECT_EQ(got, ruleEnds(v));
    double start = 0;
    double sum = 0;
    for (double x : v) sum += std::max(x, 0.0);
    for (std::size_t i = 0; i < v.size(); ++i) {
      EXPECT_LE(got[i], 360.0) << "never past a full turn";
      EXPECT_GE(got[i], start) << "never back over an earlier sector";
      // Both ends of a sector are off by at most half a degree after rounding, so its width can
      // miss the exact share by at most one degree.
      EXPECT_LE(std::abs((got[i] - start) - std::max(v[i], 0.0) / sum * 360), 1.0) << i;
      start = got[i];
    }
  }
  EXPECT_EQ(chart::pieSectorEnds({1, 1, 1, 1}), (std::vector<double>{90, 180, 270, 360}));
  std::vector<double> seven = chart::pieSectorEnds(std::vector<double>(7, 1)), widths;
  // adjacent_difference keeps the first end as the first width; 360 / 7 = 51.43 gives ends 51,
  // 103, 154, 206, 257, 309, 360 and so widths alternating 51 and 52.
  std::adjacent_difference(seven.begin(), seven.end(), std::back_inserter(widths));
  EXPECT_EQ(widths, (std::vector<double>{51, 52, 51, 52, 51, 52, 51}));
  const auto many = chart::pieSectorEnds(std::vector<double>(47, 1));
  EXPECT_EQ(many.back(), 360.0);
  // The 46th end is round(46 / 47 * 360) = round(352.34) = 352, so the last sector still gets 8
  // degrees.
  EXPECT_LT(many[45], 360.0) << "the 47th sector is not dropped";
}

TEST_F(ChartPie, PercentagesAddUpToAHundred) {
  const struct {
    std::vector<double> values;
    std::vector<int> percent;
  } cases[] = {
      {{1, 1, 1}, {33, 33, 34}},
      {std::vector<double>(7, 1), {14, 14, 14, 14, 14, 15, 15}},
      {{1, 1, 1, 1}, {25, 25, 25, 25}},
      {{1, 3}, {25, 75}},
      {{2, -5, 0, 2}, {50, 0, 0, 50}},
      {{1, 1, 1, 1, 1, 1}, {16, 16, 17, 17, 17, 17}},
  };
  // The expected lists show largest-remainder ties going to the later entries: six equal values
  // give 16.67 each, the floors sum to 96, and the four missing points go to the last four
  // entries; negative values count as 0.
  for (const auto& c : cases) {
    const std::vector<int> got = chart::piePercentages(c.values);
    EXPECT_EQ(got, c.percent);
    EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), 100);
  }
}

TEST_F(ChartPie, FourEqualValuesFillTheQuartersClockwiseFromTheTop) {
  GRAPHICS& g = canvas(400, 400);
  const double D = 100;
  // Each entry is value, label and colour number; D is the radius, as the white pixel at D + 2
  // shows.
  g.PAINTCHARTPIE(200, 200, D,
                  ARRAY{ARRAY{1, "", 12}, ARRAY{1, "", 10}, ARRAY{1, "", 9}, ARRAY{1, "", 14}});
  const struct {
    int sx, sy;
    uint32_t colour;
  } quarters[] = {{1, 1, RED_PIXEL}, {1, -1, GREEN_PIXEL}, {-1, -1, BLUE_PIXEL}, {-1, 1, YELLOW_PIXEL}};
  for (const auto& q : quarters) {
    for (double r : {0.2, 0.5, 0.9}) {
      // Sample points on the quarter's diagonal at 0.2, 0.5 and 0.9 of the radius; for r = 0.5 and
      // D = 100, d = int(35.36) = 35 along each axis.
      const int d = int(r * D / std::sqrt(2.0));
      EXPECT_EQ(at(200 + q.sx * d, 200 + q.sy * d), q.colour) << q.sx << "," << q.sy << " r " << r;
    }
    // out to radius D along the quarter's edges (a one-pixel rim left aside)
    EXPECT_EQ(at(200 + q.sx * int(D - 2), 200 + q.sy * 3), q.colour);
    EXPECT_EQ(at(200 + q.sx * 3, 200 + q.sy * int(D - 2)), q.colour);
    EXPECT_EQ(at(200 + q.sx * int(D + 2), 200 + q.sy * 3), WHITE);
    // The point at 0.75 * D on both axes lies 75 * sqrt(2) = 106 from the centre, beyond the
    // radius, so the corner of the bounding square stays unpainted.
    EXPECT_EQ(at(200 + q.sx * int(0.75 * D), 200 + q.sy * int(0.75 * D)), WHITE);
  }
}

TEST_F(ChartPie, AnExplodedSectorMovesAFifthOfTheSizeAlongItsMiddle) {
  GRAPHICS& g = canvas(400, 400);
  const double D = 100;
  g.PAINTCHARTPIE(200, 200, D,
                  ARRAY{ARRAY{1, "", 12, true}, ARRAY{1, "", 10}, ARRAY{1, "", 9}, ARRAY{1, "", 14}});
  // square drawing area: the middle direction of sector 1 is 45 degrees
  const double c = D / 5 / std::sqrt(2.0);
  EXPECT_EQ(at(int(200 + c + 3), int(200 + c + 3)), RED_PIXEL);
  // The centre itself is left white: a gap opens between the centre and the moved sector's tip.
  EXPECT_EQ(at(203, 203), WHITE) << "the sector left its place at the centre";
  // A point at 0.95 of the radius from the moved tip, about (281, 281), is still inside the moved
  // sector.
  EXPECT_EQ(at(int(200 + c + 0.95 * D / std::sqrt(2.0)), int(200 + c + 0.95 * D / std::sqrt(2.0))), RED_PIXEL);
  // The neighbouring sector is not moved and still reaches close to the centre.
  EXPECT_EQ(at(200 + 10, 200 - 10), GREEN_PIXEL);
}

TEST_F(ChartPie, EntriesAreRepairedInPlace) {
  GRAPHICS& g = canvas();
  // Fill colour 13 is what a missing colour becomes, as the RGB comparison below checks.
  g.SETFILLCOLOR(13);
  // A one-slot entry grows to four slots: an empty label, a COLOR object, and false for the
  // explosion flag.
  ARRAY shortEntry{5};
  // A number as label becomes "", the colour text becomes an object and the text "yes" becomes
  // false.
  ARRAY wrong{3, 7, "red", "yes"};
  const USUAL notAList = "entry";
  ARRAY data{shortEntry, wrong, notAList};
  g.PAINTCHARTPIE(200, 150, 50, data);
  ASSERT_EQ(shortEntry.size(), 4u);
  EXPECT_EQ(shortEntry[2].asString(), "");
  // ASSERT ends the test before the dereference when slot 3 holds no COLOR object.
  ASSERT_NE(shortEntry[3].objectAs<COLOR>(), nullptr);
  EXPECT_EQ(g.CHANGECOLOR2RGB(*shortEntry[3].objectAs<COLOR>()), g.CHANGENUM2RGB(13));
  EXPECT_EQ(shortEntry[4], USUAL(false));
  EXPECT_EQ(wrong[2], USUAL(""));
  EXPECT_TRUE(wrong[3].isObject());
  EXPECT_EQ(wrong[4], USUAL(false));
  EXPECT_EQ(data[3], notAList) << "an entry that is no list is left as it is";
}

TEST_F(ChartPie, NothingIsDrawnWithoutAPositiveSum) {
  for (const ARRAY& data : {ARRAY(), ARRAY{ARRAY{0, "%", 12}}, ARRAY{ARRAY{-3, "x", 12}, "y"}}) {
    GRAPHICS& g = canvas();
    // The trailing 1 and 16 are set, yet nothing may appear.
    g.PAINTCHARTPIE(200, 150, 50, data, 1, 16);
    // A grid every 4 pixels over 140..260 by 90..210 covers the whole circle of radius 50 around
    // (200, 150).
    for (int x = 140; x <= 260; x += 4)
      for (int y = 90; y <= 210; y += 4) ASSERT_EQ(at(x, y), WHITE) << x << "," << y;
  }
}

std::vector<std::string> pieTexts(const std::string& file, const ARRAY& data) {
  {
    GENHMETAFILE meta(file, 110, 85, "Test;Pie");
    meta._OGRAPHICS->PAINTCHARTPIE(200, 150, 80, data);
  }
  return metafileTexts(file);
}

TEST_F(ChartPie, LabelsShowPercentagesOrValues) {
  EXPECT_EQ(pieTexts(dir.file("thirds.emf"), ARRAY{ARRAY{1, "%", 12}, ARRAY{1, "%", 10}, ARRAY{1, "%", 9}}),
            (std::vector<std::string>{"33%", "33%", "34%"}));
  // Five entries give three texts: the empty label and the blank-only label draw nothing, and "#"
  // in "Total #" becomes the value with two decimals.
  EXPECT_EQ(pieTexts(dir.file("values.emf"),
                     ARRAY{ARRAY{12.5, "Total #", 12}, ARRAY{3, "%", 10}, ARRAY{4, "", 9},
                           ARRAY{2, "#", 11}, ARRAY{1, "   ", 13}}),
            (std::vector<std::string>{"Total 12.50", "%", "2"}));
  // The -1 and 0 entries draw no label; with a positive sum of 2 each of the first two is 50%, and
  // in "Sales % #" only the % is filled in.
  EXPECT_EQ(pieTexts(dir.file("mixed.emf"),
                     ARRAY{ARRAY{1, "A", 12}, ARRAY{1, "Sales % #", 10}, ARRAY{-1, "%", 9},
                           ARRAY{0, "%", 9}}),
            (std::vector<std::string>{"A", "Sales 50% #"}));
}

TEST_F(ChartPie, BareTemplatesAreCentredInsideTheirSectors) {
  GRAPHICS& g = canvas(400, 400);
  const double D = 120;
  g.PAINTCHARTPIE(200, 200, D,
                  ARRAY{ARRAY{1, "%", 15}, ARRAY{1, "%", 15}, ARRAY{1, "%", 15}, ARRAY{1, "%", 15}},
                  0, 16);
  // black label ink of each quarter: its middle lies D / 1.25 from the centre along 45 degrees
  const struct {
    int sx, sy;
  } quarters[] = {{1, 1}, {1, -1}, {-1, -1}, {-1, 1}};
  for (const auto& q : quarters) {
    double sx = 0, sy = 0, n = 0;
    // Averages the non-WHITE pixels strictly inside the quarter, leaving out the two lines through
    // the centre.
    for (int x = 0; x < 400; ++x)
      for (int y = 0; y < 400; ++y)
        if ((x - 200) * q.sx > 0 && (y - 200) * q.sy > 0 && at(x, y) != WHITE) {
          sx += x, sy += y, ++n;
        }
    ASSERT_GT(n, 10) << q.sx << "," << q.sy;
    // 120 / 1.25 / sqrt(2) = 67.9, so the (+, +) label's centre is expected near (268, 268),
    // within 4 pixels.
    const double want = D / 1.25 / std::sqrt(2.0);
    EXPECT_NEAR(sx / n, 200 + q.sx * want, 4) << q.sx << "," << q.sy;
    EXPECT_NEAR(sy / n, 200 + q.sy * want, 4) << q.sx << "," << q.sy;
  }
}

TEST_F(ChartPie, NamedLabelsEndJustInsideTheRim) {
  // two halves: the right one's middle at 90 degrees (text angle 0, right-middle anchor), the left
  // one's at 270 (text angle 180 turned to 0, left-middle anchor); both texts run toward the
  // centre from D / 1.05
  GRAPHICS& g = canvas(400, 400);
  // reach = 150 / 1.05 = 142.9, so the ink should span from about x 57 to x 343.
  const double D = 150, reach = D / 1.05;
  g.PAINTCHARTPIE(200, 200, D, ARRAY{ARRAY{1, "WWW", 15}, ARRAY{1, "MMM", 15}}, 0, 16);
  int left = 400, right = -1;
  double rows = 0, n = 0;
  // Only the band of rows 150..249 around the centre line is scanned for ink.
  for (int y = 150; y < 250; ++y)
    for (int x = 0; x < 400; ++x)
      if (at(x, y) != WHITE) {
        left = std::min(left, x), right = std::max(right, x);
        rows += y, ++n;
      }
  ASSERT_GT(n, 20);
  EXPECT_NEAR(right, 200 + reach, 3) << "the right label ends at the rim";
  EXPECT_NEAR(left, 200 - reach, 3) << "the left label begins at the rim";
  EXPECT_NEAR(rows / n, 200, 3) << "both are centred on the horizontal through the centre";
  // No pixel outside that band may differ from WHITE.
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 400; ++x)
      if (y < 150 || y >= 250) { ASSERT_EQ(at(x, y), WHITE) << x << "," << y; }
}

}  // namespace
