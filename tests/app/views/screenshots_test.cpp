// Pictures of the three views on real grids for a person to look at: each view run through the
// tool form on BETA2007 and CHENYX06, its window saved as a PNG in the test output folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "map_view_fixture.h"
#include "platform/user/desktop.h"

namespace tsmtest {
namespace {

using MapViewPictures = MapViews;

TEST_F(MapViewPictures, EachViewOnRealGrids) {
  const char* const names[] = {"BETA2007", "CHENYX06"};
  for (const std::string name : names)
    if (!std::filesystem::exists("/usr/share/proj/" + name + ".gsb"))
      GTEST_SKIP() << "/usr/share/proj/" << name << ".gsb (Debian package proj-data) is not installed";
  for (const std::string name : names) {
    const std::string path = "/usr/share/proj/" + name + ".gsb";
    for (const char* key : {"GITTER", "POLY", "SHIFT"}) {
      CAWVIEW* v = start(key, path);
      ASSERT_NE(v, nullptr);
      EXPECT_TRUE(v->ISPAINTED()) << name << " " << key;
      canvas(*v, 640, 520);
      v->PAINTNEW();
      user::PumpEvents();
      const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/map_view_" + key + "_" + name + ".png";
      EXPECT_TRUE(user::SaveWindowScreenshot(v->HANDLE(), file.c_str()));
      v->ENDWINDOW();
      user::RunEventsFor(10);
    }
  }
}

}  // namespace
}  // namespace tsmtest
