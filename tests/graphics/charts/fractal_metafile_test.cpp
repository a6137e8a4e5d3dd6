// A metafile records every pixel a fractal fills, one record per fill in the order of filling:
// the counting surface of the drawing orders. Each order fills every pixel exactly once, in the
// stated sequence.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "graphics/windows/g_enh_meta_file.h"
#include "tests/graphics/charts/fractal_picture_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using CELL = std::pair<int, int>;  // (row, col)

constexpr uint32_t EMR_EOF = 14, EMR_BITBLT = 76, PATCOPY = 0x00F00021;

// The one-pixel fills of an enhanced metafile in the order recorded, as logical (x, y) of the
// rectangle's first corner: a bit-block transfer of the brush's pattern of 1 x 1 pixels.
std::vector<std::pair<int, int>> pixelFills(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  std::vector<std::pair<int, int>> fills;
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    const uint32_t type = u32(at), size = u32(at + 4);
    if (size < 8 || at + size > bytes.size()) break;
    if (type == EMR_BITBLT && size >= 44 && u32(at + 40) == PATCOPY && u32(at + 32) == 1 &&
        u32(at + 36) == 1)
      fills.push_back({int(int32_t(u32(at + 24))), int(int32_t(u32(at + 28)))});
    if (type == EMR_EOF) break;
    at += size;
  }
  return fills;
}

class FractalMetafile : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    perMmX = double(gdi::GetDeviceCaps(screen, gdi::HORZRES)) / gdi::GetDeviceCaps(screen, gdi::HORZSIZE);
    perMmY = double(gdi::GetDeviceCaps(screen, gdi::VERTRES)) / gdi::GetDeviceCaps(screen, gdi::VERTSIZE);
    gdi::DeleteDC(screen);
  }
  // The cells a w x h fractal in the canvas's top-left corner fills, in the order of filling.
  std::vector<CELL> filled(int w, int h, ARRAY slots) {
    const std::string file = dir.file("order.emf");
    int top = 0;
    {
      GENHMETAFILE meta(file, std::ceil(80 / perMmX), std::ceil(60 / perMmY), "Test;Order", false);
      top = meta._OGRAPHICS->_ODIM.HEIGHT - 1;
      meta._OGRAPHICS->PAINTFRACTAL(0, top, w, h, 0, slots, false);
    }
    std::vector<CELL> cells;
    for (const auto& [x, y] : pixelFills(file)) cells.push_back({top - (y + 1), x});
    return cells;
  }
  tsmtest::TempDir dir;
  double perMmX = 1, perMmY = 1;
};

TEST_F(FractalMetafile, EveryOrderFillsEveryPixelExactlyOnce) {
  for (int order = 0; order <= 4; ++order) {
    for (const auto& [w, h] : {std::pair{9, 7}, std::pair{4, 11}, std::pair{12, 2}}) {
      SCOPED_TRACE(testing::Message() << "order " << order << " on " << w << " x " << h);
      const std::vector<CELL> cells = filled(w, h, SLOTS({{17, order}}));
      ASSERT_EQ(cells.size(), std::size_t(w * h));
      std::vector<int> seen(std::size_t(w * h), 0);
      for (const auto& [row, col] : cells) {
        ASSERT_TRUE(row >= 0 && row < h && col >= 0 && col < w) << row << ", " << col;
        ++seen[std::size_t(row * w + col)];
      }
      for (const int s : seen) EXPECT_EQ(s, 1);
    }
  }
}

TEST_F(FractalMetafile, OrdersFillInTheirSequence) {
  // order 1 starts with the bottom row
  std::vector<CELL> cells = filled(3, 4, SLOTS({{17, 1}}));
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells.front(), (CELL{3, 0}));
  EXPECT_EQ(cells.back(), (CELL{0, 2}));
  // order 2 with h = 10: rows 0, 8, 2, 6, 4, 5, 3, 7, 1, 9
  cells = filled(2, 10, SLOTS({{17, 2}}));
  std::vector<int> rows;
  for (std::size_t k = 0; k < cells.size(); k += 2) rows.push_back(cells[k].first);
  EXPECT_EQ(rows, (std::vector<int>{0, 8, 2, 6, 4, 5, 3, 7, 1, 9}));
  // order 3 on 5 x 5 spirals out from the centre
  cells = filled(5, 5, SLOTS({{17, 3}}));
  ASSERT_GE(cells.size(), 10u);
  EXPECT_EQ(std::vector<CELL>(cells.begin(), cells.begin() + 10),
            (std::vector<CELL>{{2, 2}, {3, 2}, {3, 3}, {2, 3}, {1, 3},
                               {1, 2}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
  // undrawn pixels are not filled: only the set, in black
  cells = filled(9, 7, SLOTS({{11, 0}, {14, 1}}));
  int inside = 0;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 9; ++col)
      inside += ref::iterate(ref::planeX(-1.5f, 0.5f, col, 9), ref::planeY(-1.1f, 1.1f, row, 7)).n > 64;
  EXPECT_EQ(int(cells.size()), inside);
}

TEST_F(FractalMetafile, PlaysBackTheSamePictureWithItsZoomFrame) {
  const double mmW = std::ceil(60 / perMmX), mmH = std::ceil(45 / perMmY);
  const int w = int(std::lround(mmW * perMmX)), h = int(std::lround(mmH * perMmY));
  // rainbow outside, black inside: no pixel of the picture is the sentinel or blank
  const ARRAY slots = SLOTS({{11, 7}, {14, 1}, {21, 1}, {18, 1}});
  const std::string file = dir.file("fractal.emf");
  {
    GENHMETAFILE meta(file, mmW, mmH, "Test;Fractal", false);
    meta._OGRAPHICS->PAINTFRACTAL(0, h - 1, w, h, 0, slots.clone(), false);
  }
  FRACTALPICTURE direct(w, h), played(w, h);
  direct.DRAW(slots.clone());
  played.canvas().PAINTENHMETACANVAS(file);
  int differ = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) differ += !(direct.AT(row, col) == played.AT(row, col));
  EXPECT_EQ(differ, 0);
  EXPECT_FALSE(direct.AT(h / 2, w / 2) == (ref::RGBV{1, 2, 3}));
}

}  // namespace
