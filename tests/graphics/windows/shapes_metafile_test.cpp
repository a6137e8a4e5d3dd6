// Shapes, lines, points and Bezier curves recorded on a metafile surface play back pixel for pixel
// as drawn on a memory surface; a flood fill on a metafile records nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../canvas/picture_fixture.h"
#include "../canvas/shapes_fixture.h"
#include "graphics/windows/g_enh_meta_file.h"
#include "graphics/windows/g_memory.h"

namespace {

using namespace shapetest;

class ShapesOnAMetafile : public picturetest::PictureTest {};

std::vector<uint32_t> Picture(GMEMORY& m) {
  return picturetest::Pixels(
      static_cast<gdi::HBITMAP>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP)));
}

TEST_F(ShapesOnAMetafile, PlayBackAsDrawnOnAMemoryBitmap) {
  // about 80 x 72 pixels given in millimetres of the screen
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const double perMmX = double(gdi::GetDeviceCaps(screen, gdi::HORZRES)) / gdi::GetDeviceCaps(screen, gdi::HORZSIZE);
  const double perMmY = double(gdi::GetDeviceCaps(screen, gdi::VERTRES)) / gdi::GetDeviceCaps(screen, gdi::VERTSIZE);
  gdi::DeleteDC(screen);
  const double mmW = std::ceil(81 / perMmX), mmH = std::ceil(73 / perMmY);
  const int w = int(std::lround(mmW * perMmX)), h = int(std::lround(mmH * perMmY));
  auto paintAll = [](GRAPHICS& g) {
    // a white ground inside an outline, which the flood fill would fill
    g.SETFILLCOLOR(15).PAINTRECTANGLE(0, 0, 79, 71, 1);
    PREPARESHAPECALLS(g);
    for (const SHAPECALL& c : SHAPECALLS()) c.paint(g);
    g.SETRASTERMODE(gdi::R2_COPYPEN).SETFILLHATCH(32).SETFILLCOLOR(12).PAINTFLOODFILL(78, 1);
  };
  GMEMORY direct(2, w, h);
  paintAll(*direct._OGRAPHICS);
  const std::string file = dir.file("shapes.emf");
  {
    GENHMETAFILE meta(file, mmW, mmH, "Test;Shapes");
    paintAll(*meta._OGRAPHICS);
  }
  ASSERT_TRUE(std::filesystem::exists(file));
  GMEMORY played(2, w, h);
  played._OGRAPHICS->PAINTENHMETACANVAS(file);
  const auto drawn = Picture(direct), got = Picture(played);
  ASSERT_EQ(drawn.size(), got.size());
  std::size_t differ = 0, flooded = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // the memory bitmap shows the flood fill in red, the metafile has none
    if (drawn[i] == 0xFF0000u && got[i] != 0xFF0000u) {
      ++flooded;
      continue;
    }
    differ += drawn[i] != got[i];
  }
  EXPECT_EQ(differ, 0u) << "pixels that differ from the direct drawing";
  EXPECT_GT(flooded, 20u) << "the flood fill shows on the memory bitmap only";
}

}  // namespace
