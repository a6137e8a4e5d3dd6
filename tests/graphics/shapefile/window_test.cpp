// End to end: a graphics window whose PAINT shows a shapefile through PAINTSHAPECANVAS, repainted
// from the record index after a resize, written as a screenshot; and the demonstration map of the
// real files on a memory picture, for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_memory.h"
#include "graphics/windows/g_top_app_window.h"
#include "map_fixture.h"
#include "platform/gdi/picture.h"
#include "platform/gdi/picture_save.h"
#include "tests/graphics/windows/window_test_support.h"

using namespace shptest;

namespace {

class MAPWINDOW : public GCHILDAPPWINDOW {
 public:
  MAPWINDOW(WINDOW* owner, std::string file) : GCHILDAPPWINDOW(owner), file_(std::move(file)) {}
  void PAINT() override {
    ++paints;
    _OGRAPHICS->PAINTSHAPECANVAS(file_, true);
  }
  SHAPEFILE* shapefile() const {
    auto* r = static_cast<SHAPEHANDLE*>(_OGRAPHICS->_OSHAPEHANDLE);
    return r == nullptr ? nullptr : r->FIND(file_);
  }
  int paints = 0;

 private:
  std::string file_;
};

// A 4 x 3 chessboard of squares, one polygon record each.
File board() {
  File f;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) f.records.push_back({poly(5, {0}, maptest::Square(x * 10.0, y * 10.0, 9))});
  return f;
}

TEST(ShapefileWindow, PaintShowsTheMapAndAResizeRedrawsFromTheIndex) {
  tsmtest::TempDir dir;
  const std::string path = dir.file("board.shp");
  write(path, board());
  auto owner = std::make_unique<TOPAPPWINDOW>();
  user::MoveWindow(owner->HANDLE(), 0, 0, 700, 520, user::FALSE);
  owner->SHOW();
  auto map = std::make_unique<MAPWINDOW>(owner.get(), path);
  user::MoveWindow(map->HANDLE(), 20, 20, 300, 220, user::FALSE);
  map->SHOW();
  ASSERT_TRUE(WAITFOR([&] { return map->paints >= 1; }));
  SETTLE(150);
  ASSERT_NE(map->shapefile(), nullptr);
  EXPECT_TRUE(map->_OGRAPHICS->_LSHAPEPAINTED);
  // The centre of square (x, y) on the window's picture (device rows count from the top).
  auto centre = [&](int x, int y) {
    const int w = map->CANVASAREA().WIDTH(), h = map->CANVASAREA().HEIGHT();
    const int col = maptest::Column(x * 10 + 4.5, 0, 39, w), row = maptest::Column(y * 10 + 4.5, 0, 29, h);
    return WINDOWPIXEL(map->CANVASHANDLE(), col, h - 1 - row);
  };
  std::vector<uint32_t> colours;
  for (int i = 0; i < 12; ++i) {
    colours.push_back(centre(i % 4, i / 4));
    EXPECT_EQ(colours.back(), map->shapefile()->_PINDEX[std::size_t(i)].colour) << i;
  }
  user::MoveWindow(map->HANDLE(), 20, 20, 420, 300, user::TRUE);
  ASSERT_TRUE(WAITFOR([&] { return map->paints >= 2; }));
  SETTLE(150);
  EXPECT_EQ(map->shapefile()->_NSCANS, 1u) << "repainted from the index";
  for (int i = 0; i < 12; ++i) EXPECT_EQ(centre(i % 4, i / 4), colours[std::size_t(i)]) << i;
  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/shapefile_window.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(gdi::SavePictureFile(user::CaptureWindow(owner->HANDLE()), file.c_str()));
  map.reset();
  owner.reset();
}

// The demonstration map: nc.shp in random colours, world.shp as outlines in a fixed area with a
// display box, fylk-val.shp as lines and baltim.shp as points, each in a quarter of the picture.
TEST(ShapefileWindow, DemonstrationMap) {
  const std::filesystem::path real = std::filesystem::path(TSM_BINARY_DIR) / "shapefiles";
  for (const char* name : {"nc", "world", "fylk-val", "baltim"})
    if (!std::filesystem::exists(real / (std::string(name) + ".shp")))
      GTEST_SKIP() << "no real shapefiles in " << real
                   << ": scripts/fetch_shapefiles.sh could not fetch them";
  GMEMORY picture(2, 1000, 1000);
  GRAPHICS& g = *picture._OGRAPHICS;
  g.SETBACKGROUNDCOLOR(15).PAINTERASECANVAS();
  auto shown = [&](const char* name) { return (real / (std::string(name) + ".shp")).string(); };
  g.SETSHAPEFILEOBJECT("nc", shown("nc"));
  g.SETSHAPESELECTAREA("nc", 10, 510, 480, 480).SETSHAPECOLORRANDOM("nc").PAINTSHAPEFIGURES("nc");
  EXPECT_TRUE(g._LSHAPEPAINTED);
  g.SETSHAPEFILEOBJECT("world", shown("world"));
  g.SETLINECOLOR(2);
  g.SETSHAPESELECTAREA("world", 510, 510, 480, 480)
      .SETSHAPESELECTBOX("world", -30, 20, 60, 75)
      .SETSHAPECOLORTRANS("world")
      .PAINTSHAPEFIGURES("world");
  EXPECT_TRUE(g._LSHAPEPAINTED);
  g.SETSHAPEFILEOBJECT("fylk", shown("fylk-val"));
  g.SETLINECOLOR(4);
  g.SETSHAPESELECTAREA("fylk", 10, 10, 480, 480).SETSHAPECOLORTRANS("fylk").PAINTSHAPEFIGURES("fylk");
  EXPECT_TRUE(g._LSHAPEPAINTED);
  g.SETSHAPEFILEOBJECT("baltim", shown("baltim"));
  g.SETLINECOLOR(16);
  g.SETSHAPESELECTAREA("baltim", 510, 10, 480, 480).PAINTSHAPEFIGURES("baltim");
  EXPECT_TRUE(g._LSHAPEPAINTED);
  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/shapefile_demonstration.png";
  std::filesystem::remove(file);
  ASSERT_TRUE(gdi::SavePictureFile(picture._PBITMAP, file.c_str()));
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
  std::printf("shapefile demonstration: %s\n", file.c_str());
}

}  // namespace
