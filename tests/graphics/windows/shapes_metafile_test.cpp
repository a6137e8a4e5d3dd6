// Shapes, lines, points and Bezier curves recorded on a metafile surface play back pixel for pixel
// as drawn on a memory surface; a flood fill on a metafile records nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "../canvas/picture_fixture.h"
#include "../canvas/shapes_fixture.h"
#include "graphics/windows/g_enh_meta_file.h"
#include "graphics/windows/g_memory.h"

namespace {

using namespace shapetest;

class ShapesOnAMetafile : public picturetest::PictureTest {};

std::vector<uint32_t> Picture(GMEMORY& m) {
  return picturetest::BitmapPixels(
      static_cast<gdi::HBITMAP>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP)));
}

TEST_F(ShapesOnAMetafile, PlayBackAsDrawnOnAMemoryBitmap) {
  auto paintAll = [](GRAPHICS& g) {
    // a white ground inside an outline, which the flood fill would fill
    g.SETFILLCOLOR(15).PAINTRECTANGLE(0, 0, 79, 71, 1);
    PREPARESHAPECALLS(g);
    for (const SHAPECALL& c : SHAPECALLS()) c.paint(g);
    g.SETRASTERMODE(gdi::R2_COPYPEN).SETFILLHATCH(32).SETFILLCOLOR(12).PAINTFLOODFILL(78, 1);
  };
  // 25 x 22 millimetres: about 80 x 72 pixels of the screen
  const std::string file = dir.file("shapes.emf");
  int w = 0, h = 0;
  {
    GENHMETAFILE meta(file, 25, 22, "Test;Shapes");
    w = meta._NMETAWIDTH;
    h = meta._NMETAHEIGHT;
    ASSERT_GE(w, 80);
    ASSERT_GE(h, 72);
    paintAll(*meta._OGRAPHICS);
  }
  GMEMORY direct(2, w, h);
  paintAll(*direct._OGRAPHICS);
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
