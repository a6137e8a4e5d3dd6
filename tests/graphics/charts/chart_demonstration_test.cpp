// The demonstration of every chart kind: written as charts_demonstration.png into the test output
// folder for a person to look at, and drawn by a graphics window's PAINT, whose screen image after
// a resize equals a memory picture drawn by the same calls.
#include <filesystem>
#include <memory>

#include "chart_demonstration.h"
#include "chart_fixture.h"
#include "graphics/windows/g_child_app_window.h"
#include "platform/gdi/picture_save.h"
#include "platform/gui/app_window.h"
#include "platform/user/desktop.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

using namespace charttest;

TEST(ChartDemonstration, EveryChartKindInOnePicture) {
  const std::size_t before = gdi::GetLiveObjects().total();
  {
    // The memory picture lives in its own block so that its objects are freed before the
    // live-object count is compared with the one taken before.
    GMEMORY picture(2, 1000, 1000);
    drawChartDemonstration(*picture._OGRAPHICS);
    const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/charts_demonstration.png";
    // Removing any earlier file first means the size check below can only pass on the file written
    // by this run.
    std::filesystem::remove(file);
    ASSERT_TRUE(gdi::SavePictureFile(picture._PBITMAP, file.c_str()));
    EXPECT_GT(std::filesystem::file_size(file), 20000u);
    std::printf("chart demonstration picture: %s\n", file.c_str());
  }
  EXPECT_EQ(gdi::GetLiveObjects().total(), before);
}

class CHARTWINDOW : public GCHILDAPPWINDOW {
 public:
  using GCHILDAPPWINDOW::GCHILDAPPWINDOW;
  // Each paint redraws the whole demonstration and counts itself, so the test can wait for a new
  // paint after a resize.
  void PAINT() override {
    drawChartDemonstration(*_OGRAPHICS);
    ++paints;
  }
  int paints = 0;
};

// The window's screen image of its drawing area, rows from the bottom up as the canvas counts.
std::vector<uint32_t> screenImage(CHARTWINDOW& w, int width, int height) {
  // Row y is read from row height - 1 - y, the reverse of memoryImage's direct y, so the two
  // vectors compare index by index.
  gdi::HBITMAP shot = user::CopyWindowImage(w.CANVASHANDLE());
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP old = gdi::SelectObject(dc, shot);
  std::vector<uint32_t> p;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.push_back(gdi::GetPixel(dc, x, height - 1 - y));
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(shot);
  return p;
}

std::vector<uint32_t> memoryImage(int width, int height) {
  // Drawn at the window's drawing-area size, the world of 1000 x 1000 units maps onto the same
  // pixels as on screen.
  GMEMORY m(2, width, height);
  drawChartDemonstration(*m._OGRAPHICS);
  std::vector<uint32_t> p;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.push_back(gdi::GetPixel(m.GETMEMORYDC(), x, y));
  return p;
}

TEST(ChartWindow, RepaintsAfterAResizeAsAMemoryPictureOfTheSameCalls) {
  auto owner = std::make_unique<TOPAPPWINDOW>();
  user::MoveWindow(owner->HANDLE(), 0, 0, 900, 800, user::FALSE);
  owner->SHOW();
  auto w = std::make_unique<CHARTWINDOW>(owner.get());
  user::MoveWindow(w->HANDLE(), 10, 10, 420, 360, user::FALSE);
  w->SHOW();
  ASSERT_TRUE(WAITFOR([&] { return w->paints >= 1; }));
  SETTLE(100);
  // The count taken after the first paint has settled makes the wait below need a paint caused by
  // the resize itself.
  const int painted = w->paints;
  user::UserResizeWindow(w->HANDLE(), 640, 560);
  ASSERT_TRUE(WAITFOR([&] { return w->paints > painted; })) << "a resize repaints the chart";
  SETTLE(300);
  const GRAPHICS& g = *w->_OGRAPHICS;
  // The size comes from the canvas after the resize, and a width above the first 420 shows the
  // resize reached it.
  const int width = g._ODIM.WIDTH, height = g._ODIM.HEIGHT;
  ASSERT_GT(width, 420);
  const std::vector<uint32_t> screen = screenImage(*w, width, height);
  const std::vector<uint32_t> memory = memoryImage(width, height);
  std::size_t differ = 0;
  for (std::size_t i = 0; i < screen.size(); ++i) differ += screen[i] != memory[i];
  EXPECT_EQ(differ, 0u) << "pixels where the window differs from the memory picture";
  user::SaveWindowScreenshot(w->HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/charts_window.png").c_str());
  // The child window is released before the owner it was created with.
  w.reset();
  owner.reset();
}

}  // namespace
