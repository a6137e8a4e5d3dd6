// The grid map and the frame every map view shares: extent with margins, factors, read-out,
// hatched outlines, counts, the run through the tool form, the protocol and the window profile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "helpers/ini_file.h"
#include "helpers/men_extra.h"
#include "platform/gui/status_bar.h"
#include "map_view_fixture.h"
#include "platform/user/desktop.h"

namespace tsmtest {
namespace {

using GridMap = MapViews;

std::string fmt2(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  return b;
}

TEST_F(GridMap, ExtentFactorsAndReadOutFollowTheMarginRule) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  canvas(*v, 600, 400);
  v->PAINTNEW();
  // 1.5 % of each span on every side, the bar (20 pixels) kept free at the bottom
  const double dLat = 8 * 0.015, dLon = 10 * 0.015;
  const double south = 47 - dLat, north = 55 + dLat, west = 5 - dLon, east = 15 + dLon;
  EXPECT_DOUBLE_EQ(v->_FSOUTH, south);
  EXPECT_DOUBLE_EQ(v->_FNORTH, north);
  EXPECT_DOUBLE_EQ(v->_FWEST, west);
  EXPECT_DOUBLE_EQ(v->_FEAST, east);
  EXPECT_NEAR(v->_FSCALEX, 600 / 10.3, 1e-9);
  EXPECT_NEAR(v->_FSCALEY, 380 / 8.24, 1e-9);
  EXPECT_EQ(v->_NBOTTOMBAND, 20);

  struct Case {
    int x, y;
    std::string text;
  };
  const Case cases[] = {
      {300, 210, fmt2(west + 300 / (600 / 10.3)) + " / " + fmt2(south + 190 / (380 / 8.24))},
      {0, 20, "4.85 / 46.88"},
      {300, 210, "10.00 / 51.00"},
      {0, 0, fmt2(west) + " / " + fmt2(south - 20 / (380 / 8.24))},  // over the bar: below the map
      {1000000, 1000000, "180.00 / 90.00"},
      {-1000000, -1000000, "-180.00 / -90.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(v->POSITIONTEXT(c.x, c.y), c.text) << c.x << "," << c.y;

  // the mouse writes the read-out into the coordinate text
  user::UserMouseMove(v->CANVASHANDLE(), 300, 400 - 1 - 210);
  user::PumpEvents();
  EXPECT_EQ(textOf(*v, 2), "10.00 / 51.00");
}

TEST_F(GridMap, ANewViewReadsNothingUntilItsFirstDrawing) {
  CAWGITTER v(nullptr);
  v.SHOW();
  EXPECT_EQ(textOf(v, 2), "0.00 / 0.00");
  EXPECT_EQ(v.POSITIONTEXT(10, 10), "");
  user::UserMouseMove(v.CANVASHANDLE(), 10, 10);
  user::PumpEvents();
  EXPECT_EQ(textOf(v, 2), "0.00 / 0.00");
  EXPECT_FALSE(v.ISPAINTED());
  v.ENDWINDOW();
}

TEST_F(GridMap, EmptyAndDegenerateListsDrawTheWholeWorld) {
  CAWGITTER v(nullptr);
  v.SHOW();
  struct Case {
    const char* what;
    std::vector<GRIDROW> list;
  };
  const double inf = INFINITY;
  const Case cases[] = {
      {"empty", {}},
      {"no height", {{50, 50, 15, 5}, {50, 50, 15, 5}}},
      {"no width", {{47, 55, 5, 5}}},
      {"reversed", {{55, 47, 5, 15}}},
      {"infinite", {{47, inf, 15, 5}}},
  };
  for (const Case& c : cases) {
    v._AGRIDLIST = c.list;
    v.PAINTNEW();
    EXPECT_EQ(v._FWEST, -180.0) << c.what;
    EXPECT_EQ(v._FEAST, 180.0) << c.what;
    EXPECT_EQ(v._FSOUTH, -90.0) << c.what;
    EXPECT_EQ(v._FNORTH, 90.0) << c.what;
  }
  v._AGRIDLIST.clear();
  v.PAINTNEW();
  EXPECT_EQ(textOf(v, 3), "0 " + viewText("CAWGITTER", 5));
  v.ENDWINDOW();
}

TEST_F(GridMap, APictureLeavesTheWindowsReadOutAndCountsAlone) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  canvas(*v, 600, 400);
  v->PAINTNEW();
  const double scaleX = v->_FSCALEX, scaleY = v->_FSCALEY;
  ASSERT_NEAR(scaleX, 600 / 10.3, 1e-9);
  v->_ACONTROLS[3].oControl->SETTEXTVALUE("marker");
  Picture p(*v, 1000, 1000);
  EXPECT_EQ(v->_FSCALEX, scaleX);
  EXPECT_EQ(v->_FSCALEY, scaleY);
  EXPECT_EQ(v->_NBOTTOMBAND, 20);
  EXPECT_EQ(textOf(*v, 3), "marker");
  EXPECT_EQ(v->POSITIONTEXT(300, 210), "10.00 / 51.00");
  // the picture itself is the map on a plain background in user colour 4
  const uint32_t background = p.at(500, 3);
  EXPECT_EQ(background, p.at(3, 500));
  EXPECT_EQ(p.at(500, 500), background);  // hatch lines are sparse; the middle of a cell shows ground
}

TEST_F(GridMap, SubGridsAreHatchedInTurnWithAlternatingDirections) {
  CAWGITTER v(nullptr);
  v.SHOW();
  // fourteen sub-grids side by side, 1 degree each, along one band of latitude
  std::vector<GRIDROW> list = {{0, 10, 14, 0}};
  for (int k = 0; k < 14; ++k) list.push_back({0, 10, double(k + 1), double(k)});
  v._AGRIDLIST = list;
  Picture p(v, 1400, 600);
  const uint32_t background = p.at(5, 5);  // the margin above the map
  // the hatch colour and direction of sub-grid k, from the counter rule
  for (int k : {1, 2, 13, 14}) {
    const int w = 50 + 10 * ((k - 1) % 13 + 1);
    const uint32_t colour = rgb(255, 255 - w, 255 - w);
    const bool rising = k % 2 == 1;
    // the middle of the sub-grid's column, in pixels
    const double west = 0 - 14 * 0.015, scaleX = 1400 / (14 * 1.03);
    const int x0 = int((k - 1 + 0.5 - west) * scaleX);
    int hatch = 0, along = 0, across = 0, ground = 0;
    for (int y = 150; y < 450; ++y)
      for (int x = x0 - 20; x <= x0 + 20; ++x) {
        const uint32_t c = p.at(x, y);
        if (c == background) ++ground;
        if (c != colour) continue;
        ++hatch;
        // y counted from the top: rising to the right means the pixel up-right is hatched too
        const int dy = rising ? -1 : 1;
        along += p.at(x + 1, y + dy) == colour;
        across += p.at(x + 1, y - dy) == colour;
      }
    EXPECT_GT(hatch, 100) << k;
    EXPECT_GT(along, hatch * 8 / 10) << k;
    EXPECT_LT(across, hatch / 10) << k;
    EXPECT_GT(ground, hatch) << "the ground shows between the lines of " << k;
  }
  // the outline in dark red
  EXPECT_GT(p.count(rgb(160, 0, 0)), 1400);
  v.PAINTNEW();
  EXPECT_EQ(textOf(v, 3), "14 " + viewText("CAWGITTER", 5));
  v.ENDWINDOW();
}

TEST_F(GridMap, ARunDrawsWritesTheProtocolAndAsksBeforeARepeat) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->ISPAINTED());
  ASSERT_EQ(v->_AGRIDLIST.size(), 2u);
  EXPECT_EQ(v->_AGRIDLIST[1].fWest, 5.0);
  EXPECT_EQ(v->_AGRIDLIST[1].fNorth, 55.0);
  std::string line = viewText("CAWGITTER", 3);
  line.replace(line.find('#'), 1, g1);
  const std::string once = viewText("CAWGITTER", 2) + "\r\n\r\n" + line + "\r\n\r\n\r\n";
  EXPECT_EQ(form.protocol(), once);
  EXPECT_EQ(textOf(*v, 3), "1 " + viewText("CAWGITTER", 5));
  EXPECT_FALSE(GLBUSY);

  answer = BOXREPLYNO;
  start("GITTER", g1);
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(form.protocol(), once);
  answer = BOXREPLYYES;
  start("GITTER", g1);
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(form.protocol(), once + once);
}

TEST_F(GridMap, TheAsciiFormIsReadInTheSecondAttempt) {
  const std::string a = dir.file("g1.gsa");
  ntv2test::writeFile(a, ntv2test::toAscii(gridG1()));
  CAWVIEW* v = start("GITTER", a);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->ISPAINTED());
  EXPECT_EQ(v->_CFILE, a);
}

TEST_F(GridMap, AFailingFileKeepsTheOldMapAndProtocol) {
  const std::string g1 = write("g1.gsb", gridG1());
  const std::string bytes = ntv2test::toBinary(gridG1());
  const std::string truncated = dir.file("cut.gsb");
  ntv2test::writeFile(truncated, bytes.substr(0, bytes.size() / 2));
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  const std::string before = form.protocol();
  for (const std::string& bad : {truncated, dir.file("missing.gsb")}) {
    start("GITTER", bad);
    EXPECT_EQ(GOMSG->GETFEHLER().rfind(bad + ":\r\n", 0), 0u) << GOMSG->GETFEHLER();
    EXPECT_GT(GOMSG->GETFEHLER().size(), bad.size() + 3);
    EXPECT_TRUE(v->ISPAINTED());
    EXPECT_EQ(v->_CFILE, g1);
    EXPECT_EQ(v->_AGRIDLIST[0].fWest, 5.0);
    EXPECT_EQ(form.protocol(), before);
    EXPECT_FALSE(GLBUSY);
    EXPECT_TRUE(v->ISENABLED());
  }
}

TEST_F(GridMap, TheWindowKeepsItsPlaceAndItsMinimumSize) {
  CAWVIEW* v = start("GITTER", "");  // an empty slot opens the view but gives it nothing
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->SIZE().WIDTH, 500);
  EXPECT_EQ(v->SIZE().HEIGHT, 500);
  EXPECT_EQ(v->ORIGIN().X, 50);
  EXPECT_EQ(v->ORIGIN().Y, 50);
  // height and width never below their minimums
  v->SETSIZE(DIMENSION(500, 200));
  user::PumpEvents();
  EXPECT_EQ(v->SIZE().HEIGHT, 300);
  v->SETSIZE(DIMENSION(150, 400));
  user::PumpEvents();
  int need = v->SIZE().WIDTH - v->CANVASAREA().WIDTH() + 4;
  for (auto& r : v->_ACONTROLS) need += r.oControl->SIZE().WIDTH + 4;
  EXPECT_EQ(v->SIZE().WIDTH, need);

  v->SETSIZE(DIMENSION(640, 420));
  v->SETORIGIN(POINT(123, 77));
  user::PumpEvents();
  v->ENDWINDOW();
  user::RunEventsFor(20);
  const std::string s = GETINISTRING("Gitter", "Ansicht", GCPFADUSER + "tesselmar.ini");
  EXPECT_EQ(s, "00123000770064000420");
  start("GITTER", "");
  v = view("GITTER");
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->ORIGIN().X, 123);
  EXPECT_EQ(v->ORIGIN().Y, 77);
  EXPECT_EQ(v->SIZE().WIDTH, 640);
}

TEST_F(GridMap, LanguageMenuAndStatusBarFollowTheView) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  MENUEXTRA* menu = form.window.shell->MENUE();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->ISCHECKED(SYMBOL("MENUE1_3_2")));
  // a language switch rewrites the count text with the new word and keeps the number
  GCSPRACHE = "ger";
  v->SPRACHE();
  EXPECT_EQ(textOf(*v, 3), "1 " + viewText("CAWGITTER", 5, "ger"));
  EXPECT_EQ(v->CAPTION(), viewText("CAWGITTER", 1, "ger"));
  GCSPRACHE = "eng";
  v->SPRACHE();
  // hovering the Help button puts its description into the main window's status bar
  auto* bar = dynamic_cast<STATUSBAR*>(form.window.shell->STATUSBAROBJECT());
  ASSERT_NE(bar, nullptr);
  const bool tooltips = GLTOOLTIP;
  GLTOOLTIP = true;
  v->TOOLTIPNEU();
  user::UserRestMouse(v->_ACONTROLS[1].oControl->HANDLE());
  user::RunEventsUntil([&] { return !bar->CONTROLTEXT().empty(); }, 3000);
  EXPECT_EQ(bar->CONTROLTEXT(), languageText(langFile("eng"), "CAWGITTER_CONTROL", "BUTHILFE_D"));
  GLTOOLTIP = tooltips;
  v->TOOLTIPNEU();
  v->ENDWINDOW();
  user::RunEventsFor(10);
  EXPECT_FALSE(menu->ISCHECKED(SYMBOL("MENUE1_3_2")));
  EXPECT_EQ(view("GITTER"), nullptr);
}

TEST(MapViewProfile, PositionStringsHaveFiveCharactersPerValue) {
  struct Case {
    int x, y, w, h;
    const char* text;
  };
  const Case cases[] = {
      {50, 50, 500, 500, "00050000500050000500"},
      {-5, 0, 99999, 100, "-0005000009999900100"},
      {-12345, 7, 123456, 1, "-9999000079999900001"},
  };
  for (const Case& c : cases) EXPECT_EQ(CAWVIEW::POSITIONSTRING(c.x, c.y, c.w, c.h), c.text);
}

}  // namespace
}  // namespace tsmtest
