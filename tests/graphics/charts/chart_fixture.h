#pragma once
// Shared by the chart tests: a white memory canvas whose world units are its pixels, pixel reads
// by world position (y upward), the live-object check every chart test ends with, and the texts
// an enhanced metafile recorded, read from the file by a reader of our own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/color.h"
#include "support/temp_dir.h"

namespace charttest {

constexpr uint32_t WHITE = 0xFFFFFF, BLACK = 0x000000;
// Colours as a pixel of a chart's bitmap reads them (0xRRGGBB): red in the high byte, where the
// canvas's colour values (rgb below) keep it in the low byte.
constexpr uint32_t RED_PIXEL = 0xFF0000, BLUE_PIXEL = 0x0000FF, GREEN_PIXEL = 0x00FF00,
                   YELLOW_PIXEL = 0xFFFF00;

// RGB value (red in the low byte) of a colour-table row, as the canvas fields hold colours.
inline uint32_t rgb(int r, int g, int b) { return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16; }

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override {
    memory_.reset();
    EXPECT_EQ(gdi::GetLiveObjects().total(), before_) << "GDI objects left behind";
  }
  // A white canvas of w x h pixels, world = pixels.
  GRAPHICS& canvas(int w = 400, int h = 300) {
    memory_ = std::make_unique<GMEMORY>(2, w, h);
    GRAPHICS& g = *memory_->_OGRAPHICS;
    g.SETBACKGROUNDCOLOR(15).PAINTERASECANVAS();
    return g;
  }
  // Pixel at world (x, y) as 0x00RRGGBB.
  uint32_t at(int x, int y) const {
    auto b = gdi::Lookup<gdi::Bitmap>(memory_->_PBITMAP);
    return b->pixels[std::size_t(b->height - 1 - y) * b->width + x] & 0xFFFFFF;
  }
  GMEMORY& memory() { return *memory_; }
  tsmtest::TempDir dir;

 private:
  std::unique_ptr<GMEMORY> memory_;
  std::size_t before_ = 0;
};

// The strings of the EMR_EXTTEXTOUTW records of an enhanced metafile, in file order (UTF-16
// characters below 128 only, as the chart labels are).
inline std::vector<std::string> metafileTexts(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), {});
  auto u32 = [&](std::size_t o) {
    uint32_t v;
    std::memcpy(&v, &b[o], 4);
    return v;
  };
  std::vector<std::string> texts;
  std::size_t o = 0;
  while (o + 8 <= b.size()) {
    const uint32_t type = u32(o), size = u32(o + 4);
    if (size < 8 || o + size > b.size()) break;
    if (type == 84 && size >= 76) {  // EMR_EXTTEXTOUTW: bounds, mode, scales, then the EMRTEXT
      const std::size_t emrtext = o + 8 + 16 + 4 + 4 + 4;
      const uint32_t chars = u32(emrtext + 8), offString = u32(emrtext + 12);
      std::string s;
      for (uint32_t i = 0; i < chars && o + offString + 2 * i + 1 < o + size; ++i)
        s += char(b[o + offString + 2 * i]);
      texts.push_back(s);
    }
    if (type == 14) break;  // EMR_EOF
    o += size;
  }
  return texts;
}

}  // namespace charttest
