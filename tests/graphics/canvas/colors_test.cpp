// The colour table and the conversions between colour numbers, colour objects and values.
#include "graphics/canvas/color_table.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "test_surface.h"

namespace {

// Every test starts and ends with SETCOLORARRAY, so colours appended by SETCOLORCODE in one test
// never shift the row numbers another test expects; g draws on s, a surface of type 2 and 20 x 20
// pixels.
class Colours : public ::testing::Test {
 protected:
  void SetUp() override { SETCOLORARRAY(); }  // a fresh table of 411 rows for every test
  // Resetting afterwards as well matters because the table is shared by every canvas, so rows
  // appended here are gone before any other test runs.
  void TearDown() override { SETCOLORARRAY(); }
  TESTSURFACE s{2, 20, 20};
  GRAPHICS g{&s};
};

// Packs red into the low byte, green into the next and blue into the third, the layout
// CHANGENUM2RGB returns: Rgb(10, 20, 30) is 0x1E140A.
uint32_t Rgb(int r, int gr, int b) { return uint32_t(r) | uint32_t(gr) << 8 | uint32_t(b) << 16; }

TEST_F(Colours, TellingRowsOfTheTable) {
  // Rows are numbered from 1, so the valid numbers are 1 to 411.
  ASSERT_EQ(GACOLORARRAY().size(), 411u);
  struct Row {
    int n, r, g, b;
  };
  // the basic palette, rows named by their X11 names, and the grey ramp
  const Row rows[] = {
      {1, 0, 0, 160},      {5, 255, 0, 255},    {7, 192, 192, 192},  {8, 128, 128, 128},
      {13, 255, 160, 255}, {15, 255, 255, 255}, {16, 0, 0, 0},       {17, 240, 248, 255},
      {39, 0, 0, 139},     {142, 139, 105, 20}, {143, 32, 32, 32},   {144, 64, 64, 64},
      {145, 96, 96, 96},   {146, 128, 128, 128}, {147, 160, 160, 160}, {148, 192, 192, 192},
      {149, 210, 210, 210}, {150, 240, 240, 240}, {151, 0, 238, 0},   {232, 139, 0, 139},
      {287, 144, 238, 144}, {322, 205, 0, 0},   {383, 205, 133, 63}, {411, 139, 139, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(g.CHANGENUM2RGB(r.n), Rgb(r.r, r.g, r.b)) << "row " << r.n;
  // The grey ramp's rows 146 and 148 repeat the palette greys of rows 8 and 7, which is why the
  // nearest-colour search must break ties by the lower row.
  EXPECT_EQ(g.CHANGENUM2RGB(146), g.CHANGENUM2RGB(8));
  EXPECT_EQ(g.CHANGENUM2RGB(148), g.CHANGENUM2RGB(7));
}

// The X11 rows in their order; "name1-4" stands for the names with the suffixes 1 to 4, "GREYS"
// for the eight rows of the grey ramp.
constexpr const char* X11ROWS =
    "AliceBlue AntiqueWhite AntiqueWhite1-4 aquamarine aquamarine2-4 azure azure2-4 beige bisque "
    "bisque2-4 BlanchedAlmond blue2-4 BlueViolet brown1-4 burlywood burlywood1-4 CadetBlue "
    "CadetBlue1-4 chartreuse chartreuse2-4 chocolate chocolate1-4 coral coral1-4 CornflowerBlue "
    "cornsilk cornsilk2-4 cyan2-4 DarkGoldenrod DarkGoldenrod1-4 DarkGreen DarkKhaki "
    "DarkOliveGreen DarkOliveGreen1-4 DarkOrange DarkOrange1-4 DarkOrchid DarkOrchid1-4 "
    "DarkSalmon DarkSeaGreen DarkSeaGreen1-4 DarkSlateBlue DarkSlateGray DarkSlateGray1-4 "
    "DarkTurquoise DarkViolet DeepPink DeepPink2-4 DeepSkyBlue DeepSkyBlue2-4 DodgerBlue "
    "DodgerBlue2-4 firebrick firebrick1-4 FloralWhite ForestGreen gainsboro GhostWhite gold "
    "gold2-4 goldenrod goldenrod1-4 GREYS green2-4 GreenYellow honeydew honeydew2-4 HotPink "
    "HotPink1-4 IndianRed IndianRed1-4 ivory ivory2-4 khaki khaki1-4 lavender LavenderBlush "
    "LavenderBlush2-4 LawnGreen LemonChiffon LemonChiffon2-4 LightBlue1-4 LightCoral "
    "LightCyan2-4 LightGoldenrod LightGoldenrod1-4 LightGoldenrodYellow LightPink LightPink1-4 "
    "LightSalmon LightSalmon2-4 LightSeaGreen LightSkyBlue LightSkyBlue1-4 LightSlateBlue "
    "LightSlateGray LightSteelBlue LightSteelBlue1-4 LightYellow LightYellow2-4 LimeGreen linen "
    "magenta2-4 maroon maroon1-4 MediumOrchid MediumOrchid1-4 MediumPurple MediumPurple1-4 "
    "MediumSeaGreen MediumSlateBlue MediumSpringGreen MediumTurquoise MediumVioletRed "
    "MidnightBlue MintCream MistyRose MistyRose2-4 moccasin NavajoWhite NavajoWhite2-4 navy "
    "OldLace OliveDrab OliveDrab1-4 orange orange2-4 OrangeRed OrangeRed2-4 orchid orchid1-4 "
    "PaleGoldenrod PaleGreen PaleGreen1-4 PaleTurquoise PaleTurquoise1-4 PaleVioletRed "
    "PaleVioletRed1-4 PapayaWhip PeachPuff PeachPuff2-4 pink pink1-4 plum plum1-4 PowderBlue "
    "purple purple1-4 red2-4 RosyBrown RosyBrown1-4 RoyalBlue RoyalBlue1-4 salmon salmon1-4 "
    "SandyBrown SeaGreen SeaGreen1-3 seashell seashell2-4 sienna sienna1-4 SkyBlue SkyBlue2-4 "
    "SlateBlue SlateBlue1-4 SlateGray SlateGray1-4 snow snow2-4 SpringGreen SpringGreen2-4 "
    "SteelBlue SteelBlue1-4 tan tan1-4 thistle thistle1-4 tomato tomato2-4 turquoise1-4 violet "
    "VioletRed VioletRed1-4 wheat wheat1-4 yellow2-4";

// X11's own colour list: name without blanks, lower case -> (r, g, b), the first entry of a name.
std::map<std::string, uint32_t> ReadRgbTxt(const std::string& path) {
  std::map<std::string, uint32_t> out;
  // A missing file leaves the stream failed, so the loop never runs and the empty map makes the
  // caller skip.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream s(line);
    int r, gr, b;
    // The empty check comes first so line[0] is never read on an empty line; lines not starting
    // with three integers are skipped too.
    if (line.empty() || line[0] == '!' || !(s >> r >> gr >> b)) continue;
    std::string word, name;
    while (s >> word) name += word;
    // Words are joined without blanks and lowered, so "alice blue" and "AliceBlue" give the same
    // key.
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // emplace leaves an existing key alone, so the first entry of a repeated name wins.
    out.emplace(name, Rgb(r, gr, b));
  }
  return out;
}

TEST_F(Colours, TheX11RowsHoldTheValuesX11GivesTheirNames) {
  const std::string path = "/usr/share/X11/rgb.txt";
  const auto x11 = ReadRgbTxt(path);
  if (x11.empty()) GTEST_SKIP() << path << " is not installed (Debian package x11-common)";
  std::vector<std::string> names;
  std::istringstream list(X11ROWS);
  std::string tok;
  while (list >> tok) {
    // A token with a dash is a range: for AntiqueWhite1-4 the stem drops the digit before the dash
    // and the loop appends the characters '1' to '4'; this works only for single-digit bounds.
    const std::size_t dash = tok.find('-');
    if (dash == std::string::npos) {
      names.push_back(tok);
      continue;
    }
    const std::string stem = tok.substr(0, dash - 1);
    for (char d = tok[dash - 1]; d <= tok[dash + 1]; ++d) names.push_back(stem + d);
  }
  // Rows 17 to 411 are 395 rows; the eight grey rows count as the single token GREYS, hence 388
  // names.
  ASSERT_EQ(names.size(), 395u - 8u + 1u);
  // Row 17 is the first X11 row, AliceBlue (240, 248, 255) in the first test.
  int row = 17;
  for (const std::string& n : names) {
    if (n == "GREYS") {
      // These are rows 143 to 150 of the first test; row advances inside this loop, so the name
      // after GREYS, green2, lands on row 151.
      for (int v : {32, 64, 96, 128, 160, 192, 210, 240})
        EXPECT_EQ(g.CHANGENUM2RGB(row++), Rgb(v, v, v)) << "grey ramp";
      continue;
    }
    std::string key = n;
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    const auto it = x11.find(key);
    ASSERT_NE(it, x11.end()) << n << " is no X11 colour";
    EXPECT_EQ(g.CHANGENUM2RGB(row), it->second) << "row " << row << " " << n;
    ++row;
  }
  // 412 means the names reached row 411 exactly, none left over or missing.
  EXPECT_EQ(row, 412);
}

TEST_F(Colours, TheX11RowsAreDistinctAndAvoidTheBasicPalette) {
  const auto& t = GACOLORARRAY();
  // Index i is row i + 1: starting at 16 compares every row from 17 on with all earlier rows, the
  // basic palette included, while palette rows are not compared among themselves.
  for (std::size_t i = 16; i < t.size(); ++i) {
    if (i >= 142 && i < 150) continue;  // the grey ramp repeats palette greys on purpose
    for (std::size_t j = 0; j < i; ++j) {
      if (j >= 142 && j < 150) continue;
      EXPECT_NE(t[i], t[j]) << "rows " << j + 1 << " and " << i + 1;
    }
  }
}

TEST_F(Colours, NumbersOutsideTheTableAreBlackAndAppendedColoursCount) {
  // Zero, a negative number and 412, one past the table, all give black.
  for (int n : {0, -5, 412}) EXPECT_EQ(g.CHANGENUM2RGB(n), 0u) << n;
  // SETCOLORCODE appends a row and returns its number, 412 after the 411 rows of a fresh table.
  EXPECT_EQ(g.SETCOLORCODE(10, 20, 30), 412);
  TESTSURFACE other(2, 20, 20);
  GRAPHICS g2(&other);
  EXPECT_EQ(g2.SETCOLORCODE(1, 2, 3), 413) << "the table is shared by every canvas";
  EXPECT_EQ(g.CHANGENUM2RGB(412), Rgb(10, 20, 30));
  // CHANGENUM2BGR puts red in the high byte, the reverse of Rgb: Rgb(1, 2, 3) is 0x030201.
  EXPECT_EQ(g.CHANGENUM2BGR(413), 0x010203u);
  EXPECT_EQ(g.CHANGERGB2NUM(Rgb(1, 2, 3)), 413);
}

TEST_F(Colours, NearestColourTakesTheLowestRowOfTheSmallestDistance) {
  struct Case {
    uint32_t value;
    int row;
  };
  // Rgb(100, 100, 100) is 12 from row 145 (96) but 84 from row 146; greys 128 and 192 match two
  // rows exactly and the lower wins; the last case's high byte is ignored.
  const Case cases[] = {
      {Rgb(100, 100, 100), 145}, {Rgb(200, 0, 0), 322}, {Rgb(128, 128, 128), 8},
      {Rgb(192, 192, 192), 7},   {Rgb(255, 255, 255), 15}, {Rgb(0, 0, 0), 16},
      {Rgb(240, 248, 255), 17},  {0xFF000000u | Rgb(0, 0, 139), 39},
  };
  for (const Case& c : cases) EXPECT_EQ(g.CHANGERGB2NUM(c.value), c.row) << std::hex << c.value;
  // independently: the result's distance is the smallest, and no lower row has it
  const uint32_t probe = Rgb(77, 140, 201);
  const int found = g.CHANGERGB2NUM(probe);
  // The distance is the sum of the absolute differences of the three components.
  auto dist = [&](int n) {
    const uint32_t v = g.CHANGENUM2RGB(n);
    return std::abs(int(v & 0xFF) - 77) + std::abs(int((v >> 8) & 0xFF) - 140) +
           std::abs(int((v >> 16) & 0xFF) - 201);
  };
  // Every row is at least as far as the result and every lower row strictly farther, which pins
  // down the lowest-row tie rule.
  for (int n = 1; n <= 411; ++n) {
    EXPECT_GE(dist(n), dist(found));
    if (n < found) {
      EXPECT_GT(dist(n), dist(found));
    }
  }
}

TEST_F(Colours, GreyInvertAndObjectConversions) {
  // Equal components stay; otherwise the integer mean (r / 3 + g + b / 2) / 3 moves halfway to
  // white: (255, 0, 0) gives 85 / 3 = 28, then 28 + 227 / 2 = 141; (1, 0, 0) gives 0 + 255 / 2 =
  // 127.
  auto grey = [](int r, int gr, int b) {
    if (r == gr && gr == b) return Rgb(r, r, r);
    int v = (r / 3 + gr + b / 2) / 3;
    v = v + (255 - v) / 2;
    return Rgb(v, v, v);
  };
  const int samples[][3] = {{192, 192, 192}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255},
                            {255, 255, 0},   {1, 0, 0},   {17, 99, 250}};
  for (const auto& c : samples)
    EXPECT_EQ(g.CHANGERGB2GRAY(Rgb(c[0], c[1], c[2])), grey(c[0], c[1], c[2]));
  EXPECT_EQ(g.CHANGERGB2GRAY(Rgb(255, 0, 0)), Rgb(141, 141, 141));
  EXPECT_EQ(g.CHANGERGB2GRAY(Rgb(1, 0, 0)), Rgb(127, 127, 127));
  EXPECT_EQ(g.CHANGERGB2INVERT(Rgb(255, 255, 255)), 0u);
  // Each component becomes 255 minus itself: (0, 160, 255) turns into (255, 95, 0).
  EXPECT_EQ(g.CHANGERGB2INVERT(Rgb(0, 160, 255)), Rgb(255, 95, 0));
  const COLOR c(10, 20, 30);
  EXPECT_EQ(g.CHANGECOLOR2RGB(c), 0x1E140Au);
  EXPECT_EQ(g.CHANGECOLOR2BGR(c), 0x0A141Eu);
  EXPECT_EQ(g.CHANGERGB2COLOR(0xFF1E140Au), c) << "only the three low bytes count";
}

TEST_F(Colours, BlackAndWhiteMode) {
  // The setters return the canvas so they chain; these values show that black-and-white mode
  // overrides them.
  g.SETLINECOLOR(12).SETFILLCOLOR(3).SETRASTERMODE(7);
  g.SETBLACKANDWHITE();
  EXPECT_TRUE(g._LBLACKWHITE);
  // Switching on forces black lines, light grey (192) fill and shadow and raster mode 13, whatever
  // was set before.
  EXPECT_EQ(g._NLINECOLOR, 0u);
  EXPECT_EQ(g._NFILLCOLOR, Rgb(192, 192, 192));
  EXPECT_EQ(g._NSHADOWCOLOR, Rgb(192, 192, 192));
  EXPECT_EQ(g._NRASTERMODE, 13);
  g.SETBLACKANDWHITE(false);
  EXPECT_FALSE(g._LBLACKWHITE);
  EXPECT_EQ(g._NFILLCOLOR, Rgb(192, 192, 192)) << "the colours stay until set again";
  g.SETBLACKANDWHITE("yes");
  EXPECT_FALSE(g._LBLACKWHITE) << "only a logical switches";
}

}  // namespace
