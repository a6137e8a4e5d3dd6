// Gradients and the spot background recorded on an enhanced metafile: played back, they give the
// pixels the same calls give on a memory bitmap (the spot builds its rows from a strip bitmap of
// its own, which the recording has to carry).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "graphics/windows/g_enh_meta_file.h"
#include "graphics/windows/g_memory.h"
#include "../canvas/picture_fixture.h"
#include "platform/gdi/gdi.h"

namespace {

using namespace picturetest;

class GradientSurfaces : public PictureTest {};

void paintGradients(GRAPHICS& g) {
  static COLOR from(250, 240, 200), to(20, 60, 140);
  g.SETBACKGROUNDCOLOR(USUAL(&from)).SETGRADIENTCOLOR(USUAL(&to));
  g.PAINTSPOTCANVAS(12, 5);
  g.PAINTGRADIENTAREA(20, 20, 60, 40, 15, 0, 3);
  g.PAINTSPOTAREA(100, 30, 50, 50, 9, 0, 7);
  g.PAINTERASEAREA(10, 80, 30, 20);
  g.SETLINECOLOR(12).PAINTFRAMECANVAS();
}

TEST_F(GradientSurfaces, AMetafilePlaysBackWhatAMemoryBitmapShows) {
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const double perMmX = double(gdi::GetDeviceCaps(screen, gdi::HORZRES)) / gdi::GetDeviceCaps(screen, gdi::HORZSIZE);
  const double perMmY = double(gdi::GetDeviceCaps(screen, gdi::VERTRES)) / gdi::GetDeviceCaps(screen, gdi::VERTSIZE);
  gdi::DeleteDC(screen);
  const double mmW = std::ceil(200 / perMmX), mmH = std::ceil(120 / perMmY);
  const int w = int(std::lround(mmW * perMmX)), h = int(std::lround(mmH * perMmY));
  GMEMORY direct(2, w, h);
  paintGradients(*direct._OGRAPHICS);
  const std::string file = dir.file("gradients.emf");
  {
    GENHMETAFILE meta(file, mmW, mmH);
    ASSERT_EQ(meta._NMETAWIDTH, w);
    paintGradients(*meta._OGRAPHICS);
  }
  GMEMORY played(2, w, h);
  played._OGRAPHICS->PAINTENHMETACANVAS(file);
  auto picture = [](GMEMORY& m) {
    return BitmapPixels(static_cast<gdi::HBITMAP>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP)));
  };
  const std::vector<uint32_t> want = picture(direct), got = picture(played);
  ASSERT_EQ(want.size(), got.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < want.size(); ++i) differ += want[i] != got[i];
  EXPECT_EQ(differ, 0u);
}

}  // namespace
