// Saving the map views through the main window's output commands, end to end: the results as
// 1000 x 1000 pictures beside the protocols, the windows as the pictures the screen shows, the
// output folder as it is chosen, remembered and written to the profile, and views that close
// before their turn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/operations/operation_windows.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/views/dlg_fen_out.h"
#include "helpers/ini_file.h"
#include "map_view_fixture.h"
#include "output_commands.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "support/command.h"
#include "support/file_size_limit.h"
#include "support/image_magick.h"

namespace fs = std::filesystem;

namespace tsmtest {
namespace {

const char* const kBeta = "/usr/share/proj/BETA2007.gsb";

// The bits per pixel a BMP file's header gives (the info header's bit count).
int bmpBitCount(const fs::path& file) {
  const std::string bytes = readFile(file.string());
  if (bytes.size() < 30 || bytes.compare(0, 2, "BM") != 0) return 0;
  return uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8;
}

// What ImageMagick reads of a picture file: "<format> <width> <height> <bits per channel>
// <colour space> <channels>" (24-bit pictures: 8 bits of red, green and blue, no alpha).
std::string identified(const fs::path& file) {
  return commandLine("identify -format '%m %w %h %z %[colorspace] %[channels]' " + shellQuoted(file.string()) + " 2>/dev/null");
}

class OutputMapSave : public MapViews {
 protected:
  OutputMapSave() {
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEERFOLG();
  }
  ~OutputMapSave() override {
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
    // a closed protocol window is freed by the event loop (the map views' fixture runs it)
    GUIWINDOW* w = nullptr;
    if (WINGET("ANALYSE", w)) dynamic_cast<WINDOW*>(w)->ENDWINDOW();
  }

  // An analysis window showing the protocol; it goes when it is closed.
  void openAnalysis(const std::string& text) {
    auto* analysis = new DLGANALYSE(form.window.shell.get());
    analysis->OERGEBNIS()->SETTEXTVALUE(text);
    analysis->SHOW();
  }

  // The folder dialog's user who goes into the folder and confirms.
  static DIALOGOBSERVER into(const fs::path& folder) { return INTOFOLDER(folder.string()); }

  // Runs an output command as a person would (RUNOUTPUT); the names of the rows offered.
  std::vector<std::string> run(const char* command, DIALOGOBSERVER folderUser, bool bmp = false,
                               std::function<bool(const FENOUTKANDIDAT&)> wanted = {}) {
    return RUNOUTPUT(form.window.shell.get(), command, std::move(folderUser), bmp, wanted);
  }
  std::string shellText(int n) const { return form.window.shell->ASPR()[n]; }
};

// Where the map of a view falls on a canvas of w x h pixels with the control bar's band at its
// bottom: the Grid list's extent with 1.5 % of each span added on every side fills the rest.
struct MAPPLACE {
  double west, east, south, north;  // the extent of the file's nodes, degrees
  int width, height, band;
  double mappedWest() const { return west - (east - west) * 0.015; }
  double mappedSouth() const { return south - (north - south) * 0.015; }
  double scaleX() const { return width / ((east - west) * 1.03); }
  double scaleY() const { return (height - band) / ((north - south) * 1.03); }
  // The pixel column of a longitude, and the pixel row (from the top) of a latitude.
  double column(double lon) const { return (lon - mappedWest()) * scaleX(); }
  double row(double lat) const { return height - 1 - ((lat - mappedSouth()) * scaleY() + band); }
};

// The positions in [from, to) where a run of pixels along a row (or a column) has the colour.
std::vector<int> where(const DECODED& p, uint32_t colour, int fixed, bool alongRow, int from, int to) {
  std::vector<int> at;
  for (int i = from; i < to; ++i)
    if ((alongRow ? p.at(i, fixed) : p.at(fixed, i)) == colour) at.push_back(i);
  return at;
}

// Whether every position found lies within the tolerance of one of the expected positions, and
// every expected position has one found near it.
::testing::AssertionResult nearEach(const std::vector<int>& found, const std::vector<double>& expected, double tol) {
  std::string list;
  for (int f : found) list += " " + std::to_string(f);
  for (int f : found) {
    bool near = false;
    for (double e : expected) near = near || std::abs(f - e) <= tol;
    if (!near) return ::testing::AssertionFailure() << "stray pixel at " << f << "; found:" << list;
  }
  for (double e : expected) {
    bool near = false;
    for (int f : found) near = near || std::abs(f - e) <= tol;
    if (!near) return ::testing::AssertionFailure() << "nothing near " << e << "; found:" << list;
  }
  return ::testing::AssertionSuccess();
}

// The user colour 4 the maps of memory pictures stand on, 0x00RRGGBB.
uint32_t groundColour() { return rgb(GAFARBEN[3]->RED, GAFARBEN[3]->GREEN, GAFARBEN[3]->BLUE); }

TEST_F(OutputMapSave, TheGridMapIsSavedAsAThousandPixelPictureBesideTheProtocol) {
  if (!fs::exists(kBeta)) GTEST_SKIP() << kBeta << " (proj-data) is not installed";
  const ntv2test::GdalInfo info = ntv2test::gdalInfo(kBeta);
  ASSERT_EQ(info.subDatasets, 1);
  CAWVIEW* v = start("GITTER", kBeta);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  const std::string protocol = "Analysis of BETA2007\r\n\r\nSub-grids: 1\r\n  DHDN90";
  openAnalysis(protocol);

  const fs::path folder = fs::path(dir.path) / "Map Results";
  fs::create_directories(folder);
  const std::string errorBefore = GOMSG->GETFEHLER();
  const std::vector<std::string> offered = run("PROSPEICHERG", into(folder));
  EXPECT_EQ(offered, (std::vector<std::string>{"tsm_Grids", "tsm_Analyse"}));
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  EXPECT_EQ(GOMSG->GETFEHLER(), errorBefore);

  // the protocol: the edit's lines, each ending in CR LF
  EXPECT_EQ(readFile((folder / "tsm_Analyse.txt").string()), protocol + "\r\n");

  // the picture: 1000 x 1000 pixels of 24 bits
  const fs::path file = folder / "tsm_Grids.bmp";
  ASSERT_TRUE(fs::is_regular_file(file));
  std::string format, space, channels;
  int width = 0, height = 0, depth = 0;
  std::istringstream(identified(file)) >> format >> width >> height >> depth >> space >> channels;
  EXPECT_EQ(format.substr(0, 3), "BMP");
  EXPECT_EQ(width, 1000);
  EXPECT_EQ(height, 1000);
  EXPECT_EQ(depth, 8);
  EXPECT_EQ(channels, "srgb");  // red, green and blue, no alpha
  EXPECT_EQ(bmpBitCount(file), 24);
  DECODED p;
  ASSERT_TRUE(DecodeWithImageMagick(file.string(), p));
  ASSERT_EQ(p.width, 1000);
  ASSERT_EQ(p.height, 1000);
  const std::string png = std::string(TSM_TEST_OUTPUT_DIR) + "/saved_grid_map.png";
  commandOutput("convert " + shellQuoted(file.string()) + " " + shellQuoted(png));

  // a plain ground in user colour 4 (no gradient): every corner
  const uint32_t ground = groundColour();
  EXPECT_EQ(ground, rgb(153, 204, 153));
  for (auto [x, y] : {std::pair{0, 0}, {999, 0}, {0, 999}, {999, 999}}) EXPECT_EQ(p.at(x, y), ground) << x << "," << y;

  // the sub-grid's outline in dark red where the extent, its margins and the band put it
  const MAPPLACE m{info.west(), info.east(), info.south(), info.north(), 1000, 1000,
                   v->_ACONTROLS[0].oControl->SIZE().HEIGHT};
  const double left = m.column(m.west), right = m.column(m.east);
  const double top = m.row(m.north), bottom = m.row(m.south);
  const uint32_t outline = rgb(160, 0, 0);
  const int midRow = int((top + bottom) / 2), midColumn = int((left + right) / 2);
  // the conversion of world values to whole pixels may move a line by one pixel
  const double tol = 1.0;
  EXPECT_TRUE(nearEach(where(p, outline, midRow, true, 0, 1000), {left, right}, tol));
  EXPECT_TRUE(nearEach(where(p, outline, midColumn, false, 0, 1000), {top, bottom}, tol));
  // the outline runs the whole way round: every row between its corners has both sides, every
  // column both the top and the bottom
  int gaps = 0;
  for (int y = int(top + tol) + 1; y < int(bottom - tol); ++y)
    gaps += !nearEach(where(p, outline, y, true, 0, 1000), {left, right}, tol);
  for (int x = int(left + tol) + 1; x < int(right - tol); ++x)
    gaps += !nearEach(where(p, outline, x, false, 0, 1000), {top, bottom}, tol);
  EXPECT_EQ(gaps, 0);

  // the hatch of sub-grid 1 in (255, 195, 195): inside the outline only, rising to the right
  const uint32_t hatch = rgb(255, 195, 195);
  int inside = 0, outside = 0, rising = 0, falling = 0;
  for (int y = 1; y < 999; ++y)
    for (int x = 1; x < 999; ++x) {
      if (p.at(x, y) != hatch) continue;
      const bool within = x > left - tol && x < right + tol && y > top - tol && y < bottom + tol;
      (within ? inside : outside)++;
      rising += p.at(x + 1, y - 1) == hatch;
      falling += p.at(x + 1, y + 1) == hatch;
    }
  EXPECT_EQ(outside, 0);
  EXPECT_GT(inside, int((right - left) * (bottom - top) / 20));  // lines every few pixels
  EXPECT_GT(rising, inside * 8 / 10);
  EXPECT_LT(falling, inside / 10);
  // the ground shows between the hatch lines
  EXPECT_GT(int(where(p, ground, midRow, true, int(left + tol) + 1, int(right - tol)).size()), int((right - left) / 2));
}

TEST_F(OutputMapSave, TheValidityMapIsSavedWithItsCellsInTheBlueOfItsSubGrid) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("POLY", g1);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  const fs::path folder = fs::path(dir.path) / "Scopes";
  fs::create_directories(folder);
  EXPECT_EQ(run("PROSPEICHERG", into(folder)), std::vector<std::string>{"tsm_Scopes"});
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  EXPECT_FALSE(GLBUSY);

  const fs::path file = folder / "tsm_Scopes.bmp";
  EXPECT_EQ(bmpBitCount(file), 24);
  DECODED p;
  ASSERT_TRUE(DecodeWithImageMagick(file.string(), p));
  ASSERT_EQ(p.width, 1000);
  ASSERT_EQ(p.height, 1000);
  commandOutput("convert " + shellQuoted(file.string()) + " " +
                shellQuoted(std::string(TSM_TEST_OUTPUT_DIR) + "/saved_validity_map.png"));
  EXPECT_EQ(p.at(0, 0), groundColour());
  // sub-grid 1 fills its valid cells in (0, 235, 255); a cell is far wider than 4 pixels here, so
  // each shows its border 20 darker in green
  const MAPPLACE m{5, 15, 47, 55, 1000, 1000, v->_ACONTROLS[0].oControl->SIZE().HEIGHT};
  int blue = 0;
  for (int j = 1; j <= 20; ++j)
    for (int i = 1; i <= 16; ++i) {
      const double lon = 5 + j * 0.5 - 0.25, lat = 47 + i * 0.5 - 0.25;
      blue += p.at(int(m.column(lon)), int(m.row(lat))) == rgb(0, 235, 255);
    }
  EXPECT_EQ(blue, 20 * 16);
  // along a row of cells: the borders between the 20 columns, the sub-grid's outline over the
  // outer ones
  std::vector<double> inner;
  for (int j = 1; j < 20; ++j) inner.push_back(m.column(5 + j * 0.5));
  const int row = int(m.row(51.1));
  EXPECT_TRUE(nearEach(where(p, rgb(0, 215, 255), row, true, 0, 1000), inner, 1.0));
  EXPECT_TRUE(nearEach(where(p, rgb(160, 0, 0), row, true, 0, 1000), {m.column(5), m.column(15)}, 1.0));
}

TEST_F(OutputMapSave, AValidityMapSavedWhileAnotherRunIsBusyIsTheBlankPicture) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("POLY", g1);
  ASSERT_NE(v, nullptr);
  const std::string cells = textOf(*v, 4);
  const double scaleX = v->_FSCALEX;
  const fs::path folder = fs::path(dir.path) / "Busy";
  fs::create_directories(folder);
  // another run holds the busy state throughout
  GLBUSY = true;
  run("PROSPEICHERG", into(folder));
  EXPECT_TRUE(GLBUSY) << "the refused drawing must leave the other run's busy state";
  GLBUSY = false;
  // the file is written as the blank picture was made, and counts as written
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  DECODED p, blank;
  ASSERT_TRUE(DecodeWithImageMagick((folder / "tsm_Scopes.bmp").string(), p));
  EXPECT_EQ(bmpBitCount(folder / "tsm_Scopes.bmp"), 24);
  {
    GMEMORY fresh(2, 1000, 1000, false);
    ASSERT_TRUE(fresh.GETMEMORYFILE((folder / "fresh.bmp").string()));
  }
  ASSERT_TRUE(DecodeWithImageMagick((folder / "fresh.bmp").string(), blank));
  EXPECT_EQ(p.width, 1000);
  EXPECT_EQ(p.height, 1000);
  EXPECT_TRUE(p.pixels == blank.pixels) << "not the blank picture";
  // no map, not even the ground
  EXPECT_NE(p.at(0, 0), groundColour());
  EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), p.at(0, 0)), 1000 * 1000);
  // the window keeps its map, counts and factors
  EXPECT_EQ(textOf(*v, 4), cells);
  EXPECT_EQ(v->_FSCALEX, scaleX);
}

// The size of a window's picture as a capture of the whole window takes it: the window with its
// frame where the frame's pixels can be read, else its canvas.
DIMENSION capturedSize(SURFACE& window) {
  const gdi::HDC frame = window.GETWINDOWDC();
  const DIMENSION size = frame != nullptr ? window.OUTERSIZE() : window.CANVASAREA().SIZE();
  if (frame != nullptr) window.RELEASEDC(frame);
  return size;
}

TEST_F(OutputMapSave, WindowsAreSavedAsPicturesOfTheirCapturedSize) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  canvas(*v, 600, 400);
  auto* shell = dynamic_cast<SURFACE*>(form.window.shell.get());
  ASSERT_NE(shell, nullptr);
  const struct {
    const char* name;
    SURFACE* window;
  } windows[] = {{"tsm_MainWin", shell}, {"tsm_Grids", v}};
  const struct {
    bool bmp;
    const char* extension;
    const char* format;
  } formats[] = {{false, ".gif", "GIF"}, {true, ".bmp", "BMP"}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.extension);
    const fs::path folder = fs::path(dir.path) / (std::string("Windows") + f.extension);
    fs::create_directories(folder);
    GOMSG->HIDEERFOLG();
    run("PROSPEICHFEN", into(folder), f.bmp,
        [](const FENOUTKANDIDAT& row) { return row.NAME == "tsm_MainWin" || row.NAME == "tsm_Grids"; });
    EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
    EXPECT_EQ(ntv2test::folderEntries(folder.string()),
              (std::vector<std::string>{std::string("tsm_Grids") + f.extension, std::string("tsm_MainWin") + f.extension}));
    for (const auto& w : windows) {
      const fs::path file = folder / (std::string(w.name) + f.extension);
      const DIMENSION size = capturedSize(*w.window);
      std::istringstream read(identified(file));
      std::string format;
      int width = 0, height = 0;
      read >> format >> width >> height;
      EXPECT_EQ(format.substr(0, 3), f.format) << w.name;
      EXPECT_EQ(width, size.WIDTH) << w.name;
      EXPECT_EQ(height, size.HEIGHT) << w.name;
    }
  }
  for (const char* name : {"tsm_MainWin", "tsm_Grids"})
    commandOutput("convert " + shellQuoted((fs::path(dir.path) / "Windows.bmp" / (std::string(name) + ".bmp")).string()) +
                  " " + shellQuoted(std::string(TSM_TEST_OUTPUT_DIR) + "/saved_window_" + name + ".png"));
  // the lossless picture of the grid map shows the map: the sub-grid's dark red outline
  DECODED p;
  ASSERT_TRUE(DecodeWithImageMagick((fs::path(dir.path) / "Windows.bmp" / "tsm_Grids.bmp").string(), p));
  EXPECT_GT(std::count(p.pixels.begin(), p.pixels.end(), rgb(160, 0, 0)), 2 * 400);
}

TEST_F(OutputMapSave, TheOutputFolderKeepsItsCaseStartsTheNextDialogAndIsWrittenAtClose) {
  const std::string g1 = write("g1.gsb", gridG1());
  ASSERT_NE(start("GITTER", g1), nullptr);
  const fs::path chosen = fs::path(dir.path) / "Map Output" / "Mixed CASE";
  fs::create_directories(chosen / "Inside It");
  fs::create_directories(fs::path(dir.path) / "Map Output" / "mixed case");  // another folder here
  run("PROSPEICHERG", into(chosen));
  const std::string remembered = chosen.string() + "/";
  EXPECT_EQ(GCPFADAUSGABE, remembered);
  EXPECT_TRUE(fs::is_regular_file(chosen / "tsm_Grids.bmp"));
  EXPECT_TRUE(fs::is_empty(fs::path(dir.path) / "Map Output" / "mixed case"));

  // the next folder dialog starts in the remembered folder: it lists what lies inside it
  std::vector<std::string> listed;
  run("PROSPEICHERG", [&listed](DIALOGUSER& u) {
    user::RunEventsUntil([&] { return !u.LISTED().empty(); }, 5000);
    listed = u.LISTED();
    u.KEY(user::VK_ESCAPE);
  });
  EXPECT_EQ(listed, std::vector<std::string>{"Inside It"});
  EXPECT_EQ(GCPFADAUSGABE, remembered);  // a cancelled dialog leaves it

  // the close box of the main window writes it to the profile
  const std::string ini = GCPFADUSER + "tesselmar.ini";
  EXPECT_NE(GETINISTRING("Config", "PfadAusgabe", ini), remembered);
  GLENDENACHFRAGE = false;
  user::UserCloseWindow(form.window.shell->HANDLE());
  user::PumpEvents();
  ASSERT_EQ(form.window.shell->HANDLE(), nullptr);
  EXPECT_EQ(GETINISTRING("Config", "PfadAusgabe", ini), remembered);
}

TEST_F(OutputMapSave, AWindowClosedBeforeItsTurnIsSkippedAndNotCounted) {
  const std::string g1 = write("g1.gsb", gridG1());
  struct CASE {
    const char* what;
    bool withProtocol;
    const char* closed;  // the registry key of the window closed while the folder is asked
    std::vector<std::string> written;
    bool success;
  } const cases[] = {
      {"map view closed, protocol saved", true, "GITTER", {"tsm_Analyse.txt"}, true},
      {"map view closed, nothing else", false, "GITTER", {}, false},
      {"protocol closed, map saved", true, "ANALYSE", {"tsm_Grids.bmp"}, true},
  };
  int n = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(start("GITTER", g1), nullptr);
    if (c.withProtocol) openAnalysis("Header\r\n  line");
    const fs::path folder = fs::path(dir.path) / ("Case " + std::to_string(++n));
    fs::create_directories(folder);
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEERFOLG();
    const std::string errorBefore = GOMSG->GETFEHLER(), successBefore = GOMSG->GETERFOLG();
    // the rows are taken; the window closes while the person picks the folder
    const std::string key = c.closed;
    run("PROSPEICHERG", [&](DIALOGUSER& u) {
      GUIWINDOW* w = nullptr;
      ASSERT_TRUE(WINGET(key, w));
      dynamic_cast<WINDOW*>(w)->ENDWINDOW();
      user::RunEventsFor(20);
      into(folder)(u);
    });
    EXPECT_EQ(ntv2test::folderEntries(folder.string()), c.written);
    if (c.success) {
      EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
      EXPECT_EQ(GOMSG->GETFEHLER(), errorBefore);
    } else {
      EXPECT_EQ(GOMSG->GETERFOLG(), successBefore);
      EXPECT_EQ(GOMSG->GETFEHLER(), shellText(19));
    }
    for (const char* k : {"GITTER", "ANALYSE"}) {
      GUIWINDOW* w = nullptr;
      if (WINGET(k, w)) dynamic_cast<WINDOW*>(w)->ENDWINDOW();
    }
    user::RunEventsFor(20);
  }
}

TEST_F(OutputMapSave, AMapViewClosedWhileAnEarlierMapIsDrawnIsSkipped) {
  // the validity map first (it registers first), with enough cells that its drawing lets the
  // event loop run; the grid map is closed meanwhile
  const std::string fine = write("fine.gsb", gridG1(ntv2test::smoothShift, 5, 15, 47, 55, 300));
  ASSERT_NE(start("POLY", fine), nullptr);
  ASSERT_NE(start("GITTER", fine), nullptr);
  const fs::path folder = fs::path(dir.path) / "Both";
  fs::create_directories(folder);
  bool closed = false;
  std::vector<std::string> offered;
  {
    EACHTURN whileDrawing([&closed] {
      if (!GLBUSY) return false;
      closeAndFree("GITTER");
      return closed = true;
    });
    offered = run("PROSPEICHERG", into(folder));
  }
  EXPECT_EQ(offered, (std::vector<std::string>{"tsm_Scopes", "tsm_Grids"}));
  ASSERT_TRUE(closed) << "the drawing never let the event loop run";
  EXPECT_EQ(view("GITTER"), nullptr);
  EXPECT_EQ(ntv2test::folderEntries(folder.string()), std::vector<std::string>{"tsm_Scopes.bmp"});
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  EXPECT_FALSE(GLBUSY);
}

TEST_F(OutputMapSave, AWindowClosedWhileItIsRaisedForItsPictureIsSkipped) {
  const std::string g1 = write("g1.gsb", gridG1());
  ASSERT_NE(start("GITTER", g1), nullptr);
  const fs::path folder = fs::path(dir.path) / "Raised";
  fs::create_directories(folder);
  // the grid map's turn comes after the main window's picture: its close waits in the event
  // loop that runs once the view is raised
  bool closed = false;
  {
    EACHTURN afterTheMainWindow([&] {
      if (!fs::exists(folder / "tsm_MainWin.gif")) return false;
      closeAndFree("GITTER");
      return closed = true;
    });
    run("PROSPEICHFEN", into(folder), false,
        [](const FENOUTKANDIDAT& row) { return row.NAME == "tsm_MainWin" || row.NAME == "tsm_Grids"; });
  }
  ASSERT_TRUE(closed);
  EXPECT_EQ(view("GITTER"), nullptr);
  EXPECT_EQ(ntv2test::folderEntries(folder.string()), std::vector<std::string>{"tsm_MainWin.gif"});
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
}

TEST_F(OutputMapSave, EveryMapAndTheProtocolGoIntoTheOneFolderChosen) {
  const std::string g1 = write("g1.gsb", gridG1());
  for (const char* key : {"GITTER", "POLY", "SHIFT"}) ASSERT_NE(start(key, g1), nullptr) << key;
  openAnalysis("Header\r\n  line");
  const fs::path folder = fs::path(dir.path) / "All";
  fs::create_directories(folder);
  run("PROSPEICHERG", into(folder));
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  EXPECT_EQ(ntv2test::folderEntries(folder.string()),
            (std::vector<std::string>{"tsm_Analyse.txt", "tsm_Grids.bmp", "tsm_Scopes.bmp", "tsm_Shifts.bmp"}));
  std::vector<std::vector<uint32_t>> pictures;
  for (const char* name : {"tsm_Grids.bmp", "tsm_Scopes.bmp", "tsm_Shifts.bmp"}) {
    DECODED p;
    ASSERT_TRUE(DecodeWithImageMagick((folder / name).string(), p)) << name;
    EXPECT_EQ(p.width, 1000) << name;
    EXPECT_EQ(p.height, 1000) << name;
    EXPECT_EQ(bmpBitCount(folder / name), 24) << name;
    EXPECT_EQ(p.at(0, 0), groundColour()) << name;
    commandOutput("convert " + shellQuoted((folder / name).string()) + " " +
                  shellQuoted(std::string(TSM_TEST_OUTPUT_DIR) + "/saved_all_" + name + ".png"));
    pictures.push_back(std::move(p.pixels));
  }
  // each file holds its own map
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_NE(pictures[0], pictures[1]);
  EXPECT_NE(pictures[1], pictures[2]);
  EXPECT_NE(pictures[0], pictures[2]);
}

TEST_F(OutputMapSave, StopDuringASavedValidityMapLeavesThePartialMapInTheFile) {
  // 1000 columns of 1000 cells
  const std::string big = write("big.gsb", gridG1([](double, double) { return std::array<float, 2>{0.5f, 0.25f}; },
                                                  0, 30, 0, 30, 108));
  // the view's own run is stopped as soon as it draws: its Grid list stays and the map is offered
  CAWVIEW* v = nullptr;
  {
    EACHTURN stopTheRun([this] {
      CAWVIEW* drawing = view("POLY");
      if (!GLBUSY || drawing == nullptr || drawing->_AGRIDLIST.empty()) return false;
      form.form->BUTPOLYSTOP();
      return true;
    });
    v = start("POLY", big);
  }
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  ASSERT_FALSE(GLBUSY);

  const fs::path folder = fs::path(dir.path) / "Stopped";
  fs::create_directories(folder);
  GOMSG->HIDEERFOLG();
  // the person presses Stop on the tool form a few columns into the map's picture
  int passes = 0;
  bool pressed = false;
  {
    EACHTURN stopThePicture([&] {
      if (!GLBUSY || !FENOUTLAEUFT() || ++passes < 5) return false;
      const user::HWND stop = form.form->OCCBUTPOLYSTOP->HANDLE();
      EXPECT_TRUE(user::IsWindowEnabled(stop));
      user::UserClick(stop, 5, 5);
      return pressed = true;
    });
    run("PROSPEICHERG", into(folder));
  }
  ASSERT_TRUE(pressed) << "the picture was drawn before Stop could be pressed";
  EXPECT_FALSE(GLBUSY);
  EXPECT_FALSE(GLABBRUCH);
  EXPECT_TRUE(user::IsWindowEnabled(form.form->OCCBUTPOLYSTART->HANDLE()));
  EXPECT_TRUE(user::IsWindowEnabled(v->HANDLE()));
  // the partial map is the file written
  EXPECT_EQ(GOMSG->GETERFOLG(), shellText(18));
  DECODED p;
  ASSERT_TRUE(DecodeWithImageMagick((folder / "tsm_Scopes.bmp").string(), p));
  commandOutput("convert " + shellQuoted((folder / "tsm_Scopes.bmp").string()) + " " +
                shellQuoted(std::string(TSM_TEST_OUTPUT_DIR) + "/saved_stopped_validity_map.png"));
  ASSERT_EQ(p.width, 1000);
  const MAPPLACE m{0, 30, 0, 30, 1000, 1000, v->_ACONTROLS[0].oControl->SIZE().HEIGHT};
  EXPECT_EQ(p.at(int(m.column(0.1)), int(m.row(15))), rgb(0, 235, 255)) << "the first columns are drawn";
  EXPECT_EQ(p.at(int(m.column(29.9)), int(m.row(15))), groundColour()) << "the last column is not";
  // no sub-grid outlines after a stop
  EXPECT_EQ(std::count(p.pixels.begin(), p.pixels.end(), rgb(160, 0, 0)), 0);
}

TEST_F(OutputMapSave, AFileThatCannotBeWrittenIsShownWithItsReasonAndNeverCountsAsSaved) {
  const std::string g1 = write("g1.gsb", gridG1());
  CAWVIEW* v = start("GITTER", g1);
  ASSERT_NE(v, nullptr);
  canvas(*v, 600, 400);
  openAnalysis("Header\r\n  line");
  struct CASE {
    const char* what;
    const char* command;
    bool bmp;
    const char* row;
    const char* target;
    bool fullDisk;  // else a folder stands under the target's name (root cannot replace it either)
  } const cases[] = {
      {"map picture, a folder in the way", "PROSPEICHERG", false, "tsm_Grids", "tsm_Grids.bmp", false},
      {"map picture, the disk full", "PROSPEICHERG", false, "tsm_Grids", "tsm_Grids.bmp", true},
      {"protocol, a folder in the way", "PROSPEICHERG", false, "tsm_Analyse", "tsm_Analyse.txt", false},
      {"window GIF, a folder in the way", "PROSPEICHFEN", false, "tsm_Grids", "tsm_Grids.gif", false},
      {"window GIF, the disk full", "PROSPEICHFEN", false, "tsm_Grids", "tsm_Grids.gif", true},
      {"window BMP, the disk full", "PROSPEICHFEN", true, "tsm_Grids", "tsm_Grids.bmp", true},
  };
  int n = 0;
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = fs::path(dir.path) / ("Target " + std::to_string(++n));
    const fs::path target = folder / c.target;
    const std::string old = c.fullDisk ? std::string(4096, 'o') : "";
    if (c.fullDisk) {
      fs::create_directories(folder);
      ntv2test::writeFile(target.string(), old);
    } else {
      fs::create_directories(target);
    }
    GOMSG->HIDEERFOLG();
    const std::string successBefore = GOMSG->GETERFOLG();
    {
      std::unique_ptr<FileSizeLimit> full(c.fullDisk ? new FileSizeLimit(1024) : nullptr);
      const std::string row = c.row;
      run(c.command, into(folder), c.bmp, [row](const FENOUTKANDIDAT& r) { return r.NAME == row; });
    }
    // the error names the file and the system's reason; no success box
    EXPECT_EQ(GOMSG->GETFEHLER(), target.string() + ":\r\n" + std::strerror(c.fullDisk ? EFBIG : EISDIR));
    EXPECT_EQ(GOMSG->GETERFOLG(), successBefore);
    // what stood there stays as it was, and nothing else is left behind
    if (c.fullDisk) EXPECT_EQ(ntv2test::readFile(target.string()), old);
    else EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ntv2test::folderEntries(folder.string()), std::vector<std::string>{c.target});
  }
}

}  // namespace
}  // namespace tsmtest
