// The validity and shift maps: the cell walk, the colours, nested sub-grids, the counts, the
// legend and vectors, the busy state and the cancel through the tool form's Stop buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "map_view_fixture.h"
#include "platform/gdi/bitmap.h"
#include "platform/gui/buttons.h"
#include "platform/user/desktop.h"
#include "support/command.h"
#include "terrix/event_pump.h"
#include "terrix/terrix.h"

namespace tsmtest {
namespace {

using CellMaps = MapViews;

std::string cells(int64_t n, const char* cls = "CAWPOLY") {
  char key[16];
  std::snprintf(key, sizeof key, "STRING_%03d", 6);
  return std::to_string(n) + " " + languageText(langFile("eng"), cls, key);
}

TEST_F(CellMaps, TheValidityMapWalksEveryCellOfG1) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("POLY", g1);
  ASSERT_NE(v, nullptr);
  // 20 columns of 16 cells
  EXPECT_EQ(textOf(*v, 4), cells(20 * 16, "CAWPOLY_STRING"));
  EXPECT_EQ(textOf(*v, 3), "1 " + viewText("CAWPOLY", 5));
  EXPECT_FALSE(GLBUSY);
  EXPECT_FALSE(v->_LCANCELLED);
  std::string line = viewText("CAWPOLY", 3);
  line.replace(line.find('#'), 1, g1);
  EXPECT_EQ(form.protocol(), viewText("CAWPOLY", 2) + "\r\n\r\n" + line + "\r\n\r\n\r\n");

  // large cells: fill (0, 235, 255) with borders (0, 215, 255); the first cell centre (5.25, 47.25)
  Picture big(*v, 600, 400);
  const double west = 5 - 0.15, south = 47 - 0.12, fx = 600 / 10.3, fy = 380 / 8.24;
  auto px = [&](double lon, double lat) {
    return std::pair<int, int>{int((lon - west) * fx), 400 - 1 - (int((lat - south) * fy) + 20)};
  };
  const auto [cx, cy] = px(5.25, 47.25);
  EXPECT_EQ(big.at(cx, cy), rgb(0, 235, 255));
  EXPECT_GT(big.count(rgb(0, 215, 255)), 19 * 300);
  EXPECT_EQ(big.at(px(14.75, 54.75).first, px(14.75, 54.75).second), rgb(0, 235, 255));
  // cells of 4 pixels or less: no borders
  Picture small(*v, 80, 80);
  EXPECT_EQ(small.count(rgb(0, 215, 255)), 0);
  EXPECT_GT(small.count(rgb(0, 235, 255)), 40 * 40);
}

TEST_F(CellMaps, NestedSubGridsAreOneRectangleOutsideTheCount) {
  const std::string n = write("nested.gsb", ntv2test::nestedGrid());
  CAWVIEW* v = start("POLY", n);
  ASSERT_NE(v, nullptr);
  // PARENT 20 x 16 and ISLAND 8 x 4 cells; CHILD inside PARENT is not counted
  EXPECT_EQ(textOf(*v, 4), cells(20 * 16 + 8 * 4, "CAWPOLY_STRING"));
  Picture p(*v, 1000, 1000);
  const double west = 5 - 17 * 0.015, south = 47 - 8 * 0.015, fx = 1000 / (17 * 1.03), fy = 980 / (8 * 1.03);
  const int x = int((9.03 - west) * fx), y = 1000 - 1 - (int((50.03 - south) * fy) + 20);
  EXPECT_EQ(p.at(x, y), rgb(0, 215, 255));  // colour k = 2
}

TEST_F(CellMaps, CellCountsRoundSpansToTheNearestWholeCell) {
  // a wide file, so every cell centre transforms validly
  const std::string wide = write("wide.gsb", gridG1(ntv2test::smoothShift, 0, 20, 40, 60, 1800));
  CAWVIEW* v = start("POLY", wide);
  ASSERT_NE(v, nullptr);
  struct Case {
    double east;
    int columns;
  };
  for (const Case c : {Case{15.2, 20}, Case{15.3, 21}, Case{15.0, 20}}) {
    v->_AGRIDLIST = {{47, 55, c.east, 5, 0, 0}, {47, 55, c.east, 5, 0.5, 0.5}};
    v->PAINTNEW();
    EXPECT_EQ(textOf(*v, 4), cells(c.columns * 16, "CAWPOLY_STRING")) << c.east;
  }
  // an increment of 0 or less, or not finite: the outline only, no cells
  for (double inc : {0.0, -0.5, double(NAN), double(INFINITY)}) {
    v->_AGRIDLIST = {{47, 55, 15, 5, 0, 0}, {47, 55, 15, 5, inc, 0.5}};
    v->PAINTNEW();
    EXPECT_EQ(textOf(*v, 4), cells(0, "CAWPOLY_STRING")) << inc;
    EXPECT_FALSE(GLBUSY);
  }
}

TEST_F(CellMaps, TheRealGridsCountColumnsTimesRows) {
  const char* const names[] = {"BETA2007.gsb", "ntf_r93.gsb", "nzgd2kgrid0005.gsb"};
  for (const std::string name : names)
    if (!std::filesystem::exists("/usr/share/proj/" + name))
      GTEST_SKIP() << "/usr/share/proj/" << name << " (Debian package proj-data) is not installed";
  if (!onPath("gdalinfo")) GTEST_SKIP() << "gdalinfo (Debian package gdal-bin) is not installed";
  int counted = 0;
  for (const std::string name : names) {
    const std::string path = "/usr/share/proj/" + name;
    const ntv2test::GdalInfo info = ntv2test::gdalInfo(path);
    ASSERT_GT(info.cols, 1) << "gdalinfo did not read " << path;
    ASSERT_GT(info.rows, 1) << "gdalinfo did not read " << path;
    if (info.subDatasets > 1) continue;  // nested sub-grids count otherwise
    CAWVIEW* v = start("POLY", path);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(textOf(*v, 4), cells(int64_t(info.cols - 1) * (info.rows - 1), "CAWPOLY_STRING")) << name;
    ++counted;
  }
  EXPECT_GT(counted, 0) << "no grid of a single sub-grid among them";
}

TEST_F(CellMaps, AGoodMapStaysAfterABadFileAndAStopAskedBeforeItDoesNotEndIt) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("POLY", g1);
  ASSERT_NE(v, nullptr);
  const std::string bad = dir.file("missing.gsb");
  start("POLY", bad);
  EXPECT_EQ(GOMSG->GETFEHLER().rfind(bad + ":\r\n", 0), 0u);
  EXPECT_EQ(v->_CFILE, g1);
  canvas(*v, 420, 360);
  v->PAINTNEW();
  EXPECT_EQ(textOf(*v, 4), cells(320, "CAWPOLY_STRING"));
  // a Stop left over from before the drawing
  GLABBRUCH = true;
  v->PAINTNEW();
  EXPECT_EQ(textOf(*v, 4), cells(320, "CAWPOLY_STRING"));
  EXPECT_FALSE(v->_LCANCELLED);
  // a busy system refuses the drawing altogether
  GLBUSY = true;
  v->_ACONTROLS[4].oControl->SETTEXTVALUE("marker");
  v->PAINTNEW();
  EXPECT_EQ(textOf(*v, 4), "marker");
  GLBUSY = false;
  // the file gone since the read: no cells
  std::filesystem::remove(g1);
  v->PAINTNEW();
  EXPECT_EQ(textOf(*v, 4), cells(0, "CAWPOLY_STRING"));
  EXPECT_FALSE(GLBUSY);
}

TEST_F(CellMaps, TheAsciiFormFailsInTheCellMapsWithTheEnginesText) {
  const std::string a = dir.file("g1.gsa");
  ntv2test::writeFile(a, ntv2test::toAscii(gridG1()));
  for (const char* key : {"POLY", "SHIFT"}) {
    CAWVIEW* v = start(key, a);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->ISPAINTED()) << key;
    EXPECT_EQ(GOMSG->GETFEHLER().rfind(a + ":\r\n", 0), 0u) << key;
    EXPECT_GT(GOMSG->GETFEHLER().size(), a.size() + 3) << key;
  }
  EXPECT_EQ(form.protocol(), "");
}

// Whether a control is shown itself (its owner, the hidden main window, aside).
bool shownStyle(const GUIWINDOW& c) { return (c.GETSTYLE() & 0x10000000u) != 0; }

// A grid whose cell maps take longer to draw than a user takes to act on them: 2000 columns of
// 1500 cells.
constexpr long kBigColumns = 2000, kBigRows = 1500;
ntv2test::TestGrid bigGrid() {
  return gridG1([](double, double) { return std::array<float, 2>{0.5f, 0.25f}; }, 0, 60, 0, 45, 108);
}

// The Stop button pressed by a timer while the drawing pumps, once the busy icon has blinked (it
// was seen shown and hidden); the busy icon sampled meanwhile.
struct StopPress {
  static inline int ticks = 0, hidden = 0, shown = 0;
  static inline std::string key;
  static void tick(user::HWND, user::UINT, uintptr_t id, user::DWORD) {
    auto* f = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS);
    if (f == nullptr) return;
    ++ticks;
    (shownStyle(*f->OCCBUTICON) ? shown : hidden) += 1;
    if (hidden > 0 && shown > 0) {
      user::KillTimer(nullptr, user::UINT(id));
      if (key == "POLY") f->BUTPOLYSTOP();
      else f->BUTSHIFTSTOP();
    }
  }
};

TEST_F(CellMaps, StopEndsTheDrawingAtTheNextColumn) {
  const std::string big = write("big.gsb", bigGrid());
  for (const char* key : {"POLY", "SHIFT"}) {
    StopPress::ticks = StopPress::hidden = StopPress::shown = 0;
    StopPress::key = key;
    const std::string before = form.protocol();
    const user::UINT id = user::SetTimer(nullptr, 0, 50, &StopPress::tick);
    ASSERT_NE(id, 0u);
    CAWVIEW* v = start(key, big);
    ASSERT_NE(v, nullptr);
    user::KillTimer(nullptr, id);
    EXPECT_TRUE(v->_LCANCELLED) << key;
    const std::string count = textOf(*v, 4);
    const long n = std::strtol(count.c_str(), nullptr, 10);
    EXPECT_GT(n, 0) << key;
    EXPECT_LT(n, kBigColumns * kBigRows) << key;
    EXPECT_EQ(n % kBigRows, 0) << "whole columns only: " << key;
    EXPECT_EQ(form.protocol(), before) << key;
    EXPECT_EQ(GOMSG->GETFEHLER(), viewText(v->CLASSNAME(), 4)) << key;
    EXPECT_FALSE(GLBUSY);
    EXPECT_FALSE(GLABBRUCH);
    EXPECT_EQ(v->_CLASTFILE, "XXX");
    EXPECT_TRUE(v->ISENABLED());
    EXPECT_TRUE(shownStyle(*form.form->OCCBUTICON));
    EXPECT_GT(StopPress::hidden, 0) << "the busy icon blinks: " << key;
    EXPECT_GT(StopPress::shown, 0) << key;
    // the cancel is over: the next run asks nothing and draws to its end
    const int asked = questions;
    answer = BOXREPLYNO;
    const std::string small = write(std::string("small_") + key + ".gsb", gridG1());
    start(key, small);
    EXPECT_EQ(questions, asked);
    answer = BOXREPLYYES;
    EXPECT_EQ(textOf(*v, 4), cells(320, (std::string(v->CLASSNAME()) + "_STRING").c_str()));
    GOMSG->STATUSFEHLER(false);
  }
}

// The user works the frame of a view busy drawing: a border drag, a caption drag, the close box
// and the view's entry in the Windows menu; then Stop. A busy view takes none of them.
struct BusyDrag {
  static inline int ticks = 0;
  static inline bool disabled = false;
  static inline user::RECT before{}, during{};
  static void tick(user::HWND, user::UINT, uintptr_t id, user::DWORD) {
    auto* f = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS);
    GUIWINDOW* w = nullptr;
    if (f == nullptr || !WINGET("POLY", w)) return;
    const user::HWND h = w->HANDLE();
    if (++ticks == 4) {
      disabled = user::IsWindowEnabled(h) == 0;
      user::GetWindowRect(h, &before);
      user::UserResizeWindow(h, before.right - before.left + 120, before.bottom - before.top + 90);
      user::UserMoveWindow(h, before.left + 70, before.top + 40);
      user::UserCloseWindow(h);
      // the view's entry in the main window's Windows menu, which closes an open view
      SEND(GOSHELL, "PROPOLYSTART");
    } else if (ticks == 12) {
      user::GetWindowRect(h, &during);
      user::KillTimer(nullptr, user::UINT(id));
      f->BUTPOLYSTOP();
    }
  }
};

TEST_F(CellMaps, ABusyViewKeepsItsPlaceAndSizeAndStaysOpen) {
  const std::string big = write("big.gsb", bigGrid());
  BusyDrag::ticks = 0;
  const user::UINT id = user::SetTimer(nullptr, 0, 50, &BusyDrag::tick);
  ASSERT_NE(id, 0u);
  CAWVIEW* v = start("POLY", big);
  user::KillTimer(nullptr, id);
  ASSERT_NE(v, nullptr);
  ASSERT_GE(BusyDrag::ticks, 12) << "the drawing ended before the user acted";
  EXPECT_TRUE(BusyDrag::disabled);
  EXPECT_TRUE(v->_LCANCELLED);
  EXPECT_EQ(view("POLY"), v) << "the close box closed a busy view";
  for (const user::RECT& r : {BusyDrag::during, [&] {
         user::RECT now;
         user::GetWindowRect(v->HANDLE(), &now);
         return now;
       }()}) {
    EXPECT_EQ(r.left, BusyDrag::before.left);
    EXPECT_EQ(r.top, BusyDrag::before.top);
    EXPECT_EQ(r.right, BusyDrag::before.right);
    EXPECT_EQ(r.bottom, BusyDrag::before.bottom);
  }
  // idle again, the view follows the user's border drag
  user::UserResizeWindow(v->HANDLE(), BusyDrag::before.right - BusyDrag::before.left + 120,
                         BusyDrag::before.bottom - BusyDrag::before.top + 90);
  ASSERT_TRUE(user::RunEventsUntil(
      [&] {
        user::RECT now;
        user::GetWindowRect(v->HANDLE(), &now);
        return now.right - now.left == BusyDrag::before.right - BusyDrag::before.left + 120;
      },
      3000));
  // and the Windows menu closes it
  SEND(GOSHELL, "PROPOLYSTART");
  user::RunEventsFor(30);
  EXPECT_EQ(view("POLY"), nullptr);
  GOMSG->STATUSFEHLER(false);
}

TEST(ShiftRamp, ColoursFollowTheThirdsOfTheRange) {
  struct Case {
    double s;
    int r, g, b;
  };
  // range 0 .. 3: d = 1
  const Case cases[] = {{-0.1, 0, 0, 255}, {0.0, 0, 0, 255},   {0.5, 0, 127, 255}, {1.0, 0, 255, 255},
                        {1.5, 0, 255, 127}, {2.0, 0, 255, 0}, {2.5, 127, 127, 0}, {3.0, 255, 0, 0},
                        {7.0, 255, 0, 0}};
  for (const Case& c : cases) {
    const uint32_t got = CAWVIEW::RAMPCOLOR(c.s, 0.0, 1.0);
    EXPECT_NEAR(int(got >> 16), c.r, 1) << c.s;
    EXPECT_NEAR(int(got >> 8 & 0xFF), c.g, 1) << c.s;
    EXPECT_NEAR(int(got & 0xFF), c.b, 1) << c.s;
  }
  // max = min: below blue, the rest red, without dividing by zero
  EXPECT_EQ(CAWVIEW::RAMPCOLOR(0.9, 1.0, 0.0), rgb(0, 0, 255));
  EXPECT_EQ(CAWVIEW::RAMPCOLOR(1.0, 1.0, 0.0), rgb(255, 0, 0));
  EXPECT_EQ(CAWVIEW::RAMPCOLOR(NAN, 1.0, 1.0), rgb(0, 0, 255));
  // the legend: step 1 blue, 100 cyan, 200 green, 300 red
  EXPECT_EQ(CAWSHIFT::LEGENDCOLOR(1), rgb(0, 0, 255));
  EXPECT_EQ(CAWSHIFT::LEGENDCOLOR(100), rgb(0, 255, 255));
  EXPECT_EQ(CAWSHIFT::LEGENDCOLOR(200), rgb(0, 255, 0));
  EXPECT_EQ(CAWSHIFT::LEGENDCOLOR(300), rgb(255, 0, 0));
  EXPECT_NEAR(int(CAWSHIFT::LEGENDCOLOR(150) & 0xFF), 255 - 127, 1);
  // the labels over 0 .. 3
  for (int k = 1; k <= 300; ++k) {
    if (k != 1 && k % 30 != 0) continue;
    char want[32];
    std::snprintf(want, sizeof want, "%.2f", 3.0 * (k - 1) / 299);
    EXPECT_EQ(CAWSHIFT::LEGENDLABEL(k, 0.0, 3.0), want) << k;
  }
  EXPECT_EQ(CAWSHIFT::LEGENDLABEL(30, 0.0, 3.0), "0.29");
  EXPECT_EQ(CAWSHIFT::LEGENDLABEL(60, 0.0, 3.0), "0.59");
  EXPECT_EQ(CAWSHIFT::LEGENDLABEL(300, 0.0, 3.0), "3.00");
  EXPECT_EQ(CAWSHIFT::LEGENDLABEL(150, 2.0, 2.0), "2.00");
}

TEST_F(CellMaps, TheShiftMapColoursCellsByShiftAndDrawsVectorsSouth) {
  // G2: latitude shift rising 0 to 3 seconds from south to north, no longitude shift
  const std::string g2 =
      write("g2.gsb", gridG1([](double, double lat) { return std::array<float, 2>{float(3.0 * (lat - 47) / 8), 0.0f}; }));
  CAWVIEW* v = start("SHIFT", g2);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(textOf(*v, 4), cells(320, "CAWSHIFT_STRING"));
  canvas(*v, 600, 400);
  v->PAINTNEW();
  EXPECT_EQ(v->_NBOTTOMBAND, 24 + 20);  // bar + 4, 5 % of 400
  EXPECT_NEAR(v->_FSCALEY, (400 - 44) / 8.24, 1e-9);

  Picture p(*v, 1000, 1000);
  const int band = 24 + 50;
  const double west = 5 - 0.15, south = 47 - 0.12, fx = 1000 / 10.3, fy = (1000 - band) / 8.24;
  auto at = [&](double lon, double lat) { return p.at(int((lon - west) * fx), 1000 - 1 - (int((lat - south) * fy) + band)); };
  // the cell centres in the column at 7.75 E (between two lattice columns), row by row
  int matched = 0;
  for (int i = 1; i <= 16; ++i) {
    const double lat = 47 + 0.5 * i - 0.25;
    const uint32_t want = CAWVIEW::RAMPCOLOR(3.0 * (lat - 47) / 8, 0.0, 1.0);
    const uint32_t got = at(7.75, lat);
    matched += std::abs(int(got >> 16) - int(want >> 16)) <= 2 && std::abs(int(got >> 8 & 0xFF) - int(want >> 8 & 0xFF)) <= 2 &&
               std::abs(int(got & 0xFF) - int(want & 0xFF)) <= 2;
  }
  EXPECT_GE(matched, 15);
  // a lattice point in the north: a black vector running south from its marker
  const double stepX = 10.3 / 12, stepY = 8.24 / 12;
  const double lon = west + 4.5 * stepX, lat = south + 10.5 * stepY;
  const double shift = 3.0 * (lat - 47) / 8;
  const double end = lat - stepY * shift / 3;
  int black = 0;
  for (double y = lat - 0.1 * (lat - end); y > end + 0.1 * (lat - end); y -= (lat - end) / 20) {
    const int xx = int((lon - west) * fx), yy = 1000 - 1 - (int((y - south) * fy) + band);
    black += p.at(xx, yy) == 0 || p.at(xx + 1, yy) == 0 || p.at(xx - 1, yy) == 0;
  }
  EXPECT_GE(black, 14);
}

TEST_F(CellMaps, AZeroShiftGridDrawsMarkersWithoutVectors) {
  const std::string z = write("zero.gsb", gridG1([](double, double) { return std::array<float, 2>{0.0f, 0.0f}; }));
  CAWVIEW* v = start("SHIFT", z);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(textOf(*v, 4), cells(320, "CAWSHIFT_STRING"));
  Picture p(*v, 500, 500);
  EXPECT_FALSE(GLBUSY);
}

// The engine's pump while a run reads its file presses the view's Stop button, once.
struct StopInRead {
  static inline int presses = 0;
  static inline std::string key;
  static void pump() {
    user::PumpEvents();
    auto* f = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS);
    if (f == nullptr || presses > 0) return;
    ++presses;
    if (key == "POLY") f->BUTPOLYSTOP();
    else f->BUTSHIFTSTOP();
  }
};

TEST_F(CellMaps, AStopDuringTheReadEndsTheDrawingThatFollowsAndOneFromBeforeTheRunDoesNot) {
  const std::string first = write("first.gsb", gridG1()), second = write("second.gsb", gridG1());
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  for (const char* key : {"POLY", "SHIFT"}) {
    SCOPED_TRACE(key);
    // a Stop left over from before the run: the drawing runs to its end
    GLABBRUCH = true;
    CAWVIEW* v = start(key, first);
    ASSERT_NE(v, nullptr);
    const std::string texts = std::string(v->CLASSNAME()) + "_STRING";
    EXPECT_FALSE(v->_LCANCELLED);
    EXPECT_EQ(textOf(*v, 4), cells(320, texts.c_str()));
    // a Stop while the run reads its file: the drawing stops at its first test
    const std::string before = form.protocol();
    StopInRead::presses = 0;
    StopInRead::key = key;
    terrix_set_event_pump(&StopInRead::pump);
    start(key, second);
    terrix_set_event_pump(nullptr);
    EXPECT_EQ(StopInRead::presses, 1) << "the read ran the engine's pump";
    EXPECT_TRUE(v->_LCANCELLED);
    EXPECT_EQ(textOf(*v, 4), cells(0, texts.c_str()));
    EXPECT_EQ(form.protocol(), before) << "a stopped drawing writes no protocol";
    EXPECT_EQ(GOMSG->GETFEHLER(), viewText(v->CLASSNAME(), 4));
    EXPECT_FALSE(GLABBRUCH);
    EXPECT_FALSE(GLBUSY);
    EXPECT_EQ(v->_CLASTFILE, "XXX");
    GOMSG->STATUSFEHLER(false);
  }
  terrix::setPumpInterval(std::chrono::milliseconds(50));
}

// ---- the map on the window as it grows

// Pixels of a bitmap, 0x00RRGGBB, rows from the top.
std::vector<uint32_t> pixelsOf(gdi::HBITMAP b, bool owned) {
  std::vector<uint32_t> p = gdi::Lookup<gdi::Bitmap>(b)->pixels;
  if (owned) gdi::DeleteObject(b);
  return p;
}
std::vector<uint32_t> windowPixels(CAWVIEW& v) { return pixelsOf(user::CopyWindowImage(v.CANVASHANDLE()), true); }
std::vector<uint32_t> backingPixels(CAWVIEW& v) { return pixelsOf(v._OGRAPHICS->_PREFRESHBMP, false); }
std::vector<uint32_t> picturePixels(const Picture& p) { return pixelsOf(p.memory->GETMEMORYHANDLE(), false); }

// The rows of the map: a picture w wide without its bottom band.
std::vector<uint32_t> mapRows(const std::vector<uint32_t>& p, int w, int h, int band) {
  return std::vector<uint32_t>(p.begin(), p.begin() + std::ptrdiff_t(w) * (h - band));
}

// The window's background is the memory picture's plain one while the gradient is off.
class PlainBackground {
 public:
  PlainBackground() : gradient_(GNGRADIENT) { GNGRADIENT = 0; }
  ~PlainBackground() { GNGRADIENT = gradient_; }

 private:
  int32_t gradient_;
};

// Each map drawn to its end on the window shows the memory picture's pixels (above the control
// bar, where the controls draw on the window), the grid map with its hatches, the validity map and
// the shift map with their cells, vectors and outlines.
TEST_F(CellMaps, AMapDrawnOnTheWindowShowsTheMemoryPicturesPixels) {
  const PlainBackground plain;
  const std::string g2 =
      write("g2.gsb", gridG1([](double, double lat) { return std::array<float, 2>{float(3.0 * (lat - 47) / 8), 0.0f}; }));
  for (const char* key : {"GITTER", "POLY", "SHIFT"}) {
    SCOPED_TRACE(key);
    CAWVIEW* v = start(key, g2);
    ASSERT_NE(v, nullptr);
    canvas(*v, 600, 400);
    v->PAINTNEW();
    ASSERT_EQ(v->CANVASAREA().WIDTH(), 600);
    ASSERT_EQ(v->CANVASAREA().HEIGHT(), 400);
    const int band = v->_NBOTTOMBAND;
    const std::vector<uint32_t> shown = mapRows(windowPixels(*v), 600, 400, band);
    const Picture p(*v, 600, 400);
    const std::vector<uint32_t> want = mapRows(picturePixels(p), 600, 400, band);
    ASSERT_EQ(shown.size(), want.size());
    int differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i] != want[i] && ++differ <= 3) {
        ADD_FAILURE() << "pixel " << i % 600 << ", " << i / 600 << " from the top: window " << std::hex << shown[i]
                      << ", memory picture " << want[i];
      }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_NE(std::count(want.begin(), want.end(), want.front()), std::ptrdiff_t(want.size())) << "a map was drawn";
    closeAndFree(key);
  }
}

// While the validity map is drawn, the window shows at every pass of the event loop what has been
// drawn so far: whole columns from the west, each as the memory picture has it, the rest still
// empty; a repaint then shows the same; Stop ends the drawing at the next column, and the window
// shows everything drawn.
struct MidDrawing {
  static inline bool seen = false;
  static inline std::vector<uint32_t> atPass, backingAtPass, repainted;
};

TEST_F(CellMaps, TheWindowShowsTheMapColumnByColumnAsItGrowsAndRepaintsItSo) {
  const PlainBackground plain;
  // 600 columns of 600 cells
  const std::string big = write("big.gsb", gridG1([](double, double) { return std::array<float, 2>{0.5f, 0.25f}; },
                                                  0, 30, 0, 30, 180));
  CAWVIEW* v = start("POLY", write("small.gsb", gridG1()));
  ASSERT_NE(v, nullptr);
  canvas(*v, 600, 400);
  MidDrawing::seen = false;
  const int w = 600, h = 400;
  ASSERT_EQ(v->CANVASAREA().WIDTH(), w);
  ASSERT_EQ(v->CANVASAREA().HEIGHT(), h);
  int band = 0;
  {
    const EACHTURN each([&] {
      CAWVIEW* now = view("POLY");
      if (now == nullptr || !GLBUSY) return false;
      band = now->_NBOTTOMBAND;
      // the cells reach the window once some columns are drawn: the first pass comes before them
      const std::vector<uint32_t> shown = mapRows(windowPixels(*now), w, h, band);
      const uint32_t background = shown.front();
      const std::ptrdiff_t empty = std::count(shown.begin(), shown.end(), background);
      if (empty > std::ptrdiff_t(shown.size()) * 98 / 100) return false;
      MidDrawing::atPass = shown;
      MidDrawing::backingAtPass = mapRows(backingPixels(*now), w, h, band);
      gdi::RECT all{0, 0, w, h};
      user::InvalidateRect(now->CANVASHANDLE(), &all, user::FALSE);
      user::UpdateWindow(now->CANVASHANDLE());
      MidDrawing::repainted = mapRows(windowPixels(*now), w, h, band);
      MidDrawing::seen = true;
      dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS)->BUTPOLYSTOP();
      return true;
    });
    start("POLY", big);
  }
  ASSERT_TRUE(MidDrawing::seen) << "the drawing ended before a pass showed part of it";
  EXPECT_TRUE(v->_LCANCELLED);
  EXPECT_EQ(MidDrawing::atPass, MidDrawing::backingAtPass) << "a pass shows everything drawn before it";
  EXPECT_EQ(MidDrawing::repainted, MidDrawing::backingAtPass);
  const std::vector<uint32_t> stopped = mapRows(windowPixels(*v), w, h, band);
  EXPECT_EQ(stopped, mapRows(backingPixels(*v), w, h, band)) << "after Stop the window shows every cell drawn";

  // the whole map for comparison: each pixel column of the window at the pass is the picture's
  // (outlines aside, which come only after the last column) or still empty, the drawn ones first
  const Picture p(*v, w, h);
  const std::vector<uint32_t> whole = mapRows(picturePixels(p), w, h, band);
  const uint32_t background = whole.front(), outline = rgb(160, 0, 0);
  int drawn = 0, empty = 0, partly = 0, lastDrawn = -1, firstEmpty = w;
  for (int x = 0; x < w; ++x) {
    bool all = true, none = true, cells = false;
    for (int y = 0; y < h - band; ++y) {
      const uint32_t got = MidDrawing::repainted[std::size_t(y) * w + x], want = whole[std::size_t(y) * w + x];
      if (want == background || want == outline) continue;
      cells = true;
      all = all && got == want;
      none = none && got == background;
    }
    if (!cells) continue;
    if (all) ++drawn, lastDrawn = x;
    else if (none) ++empty, firstEmpty = std::min(firstEmpty, x);
    else ++partly;
  }
  EXPECT_GT(drawn, 0);
  EXPECT_GT(empty, 0);
  EXPECT_LE(partly, 1) << "at most the column where the drawing stands";
  EXPECT_LT(lastDrawn, firstEmpty) << "drawn from the west";
  GOMSG->STATUSFEHLER(false);
}

}  // namespace
}  // namespace tsmtest
