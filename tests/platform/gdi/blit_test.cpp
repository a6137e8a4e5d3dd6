// Block transfers: save and restore give back the same pixels, opposite extents mirror, the
// destination's clip limits, the ternary operation combines source and destination.
#include "surface.h"

#include <random>

namespace gdi_test {
namespace {

class Blits : public GdiTest {};

void Noise(Surface& s, unsigned seed) {
  std::mt19937 rng(seed);
  auto b = Lookup<Bitmap>(s.bmp);
  for (uint32_t& p : b->pixels) p = rng() & 0xFFFFFF;
}

TEST_F(Blits, SaveAndRestoreIsTheIdentityOnYUpSurfaces) {
  Surface s(64, 48, true), saved(20, 15, true);
  Noise(s, 7);
  const auto before = Lookup<Bitmap>(s.bmp)->pixels;
  // the logical rows 20..34 from column 10, 20 x 15: a block given at y runs from device row
  // H - 1 - y upwards and includes that start row, so it covers the logical rows y to y + h - 1
  BitBlt(saved.dc, 0, 0, 20, 15, s.dc, 10, 20, SRCCOPY);
  s.Clear(RGB(0, 0, 0));
  BitBlt(s.dc, 10, 20, 20, 15, saved.dc, 0, 0, SRCCOPY);
  const auto& after = Lookup<Bitmap>(s.bmp)->pixels;
  std::size_t restored = 0;
  for (std::size_t i = 0; i < after.size(); ++i) {
    if (after[i] != 0) {
      EXPECT_EQ(after[i], before[i]);
      ++restored;
    }
  }
  EXPECT_EQ(restored, 20u * 15u);
}

TEST_F(Blits, OppositeExtentsMirrorTheBlock) {
  Surface src(8, 4), dst(8, 4);
  Noise(src, 3);
  // negative destination width: the block x .. x + w covers [x + w + 1, x + 1), its start
  // column included, and the columns come reversed
  StretchBlt(dst.dc, 7, 0, -8, 4, src.dc, 0, 0, 8, 4, SRCCOPY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, y), src.At(7 - x, y)) << x << "," << y;
  // the same with the source given backwards: mirrored twice is the block as it is
  dst.Clear(RGB(255, 255, 255));
  StretchBlt(dst.dc, 7, 0, -8, 4, src.dc, 7, 0, -8, 4, SRCCOPY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.At(x, y), src.At(x, y)) << x << "," << y;
  // a y-up source into an MM_TEXT destination: the mappings run opposite ways, rows reversed
  Surface up(8, 4, true);
  Noise(up, 5);
  Surface flat(8, 4);
  BitBlt(flat.dc, 0, 0, 8, 4, up.dc, 0, 0, SRCCOPY);
  // the source block runs from device row 3 (logical 0) up to device row 0 (logical 3), all four
  // rows of the bitmap; destination row 0 takes the lowest row on the screen
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(flat.At(x, y), up.At(x, 3 - y)) << x << "," << y;
}

TEST_F(Blits, StretchingPicksTheNearestSourcePixel) {
  Surface src(2, 2), dst(6, 4);
  SetPixelV(src.dc, 0, 0, RGB(255, 0, 0));
  SetPixelV(src.dc, 1, 0, RGB(0, 255, 0));
  SetPixelV(src.dc, 0, 1, RGB(0, 0, 255));
  SetPixelV(src.dc, 1, 1, RGB(0, 0, 0));
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  StretchBlt(dst.dc, 0, 0, 6, 4, src.dc, 0, 0, 2, 2, SRCCOPY);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.At(x, y), src.At(x / 3, y / 2)) << x << "," << y;
}

TEST_F(Blits, TheDestinationClipLimitsAndTernaryOperationsCombine) {
  Surface src(10, 10, false, RGB(0xF0, 0x0F, 0x55)), dst(10, 10, false, RGB(0x33, 0x33, 0x33));
  HRGN clip = CreateRectRgn(0, 0, 5, 10);
  SelectClipRgn(dst.dc, clip);
  DeleteObject(clip);
  BitBlt(dst.dc, 0, 0, 10, 10, src.dc, 0, 0, SRCINVERT);
  EXPECT_EQ(dst.At(2, 2), RGB(0xF0 ^ 0x33, 0x0F ^ 0x33, 0x55 ^ 0x33));
  EXPECT_EQ(dst.At(7, 2), RGB(0x33, 0x33, 0x33));
  BitBlt(dst.dc, 0, 0, 10, 10, nullptr, 0, 0, BLACKNESS);
  EXPECT_EQ(dst.At(2, 2), RGB(0, 0, 0));
  EXPECT_FALSE(BitBlt(dst.dc, 0, 0, 10, 10, nullptr, 0, 0, SRCCOPY)) << "a source is needed";
}

// A plain copy of a block of its source's size: each destination pixel inside the block and the
// destination's clip takes the source pixel at the same offset in the source block, where that
// lies inside the source bitmap; every other pixel stays as it was.
TEST_F(Blits, APlainCopyTakesThePixelsInsideTheClipAndTheSourceAndNoOthers) {
  struct BLOCK {
    const char* name;
    int x, y, w, h, xs, ys;
  };
  const BLOCK blocks[] = {
      {"inside both", 3, 2, 9, 7, 4, 3},
      {"source left of and above its bitmap", 0, 0, 12, 9, -5, -3},
      {"source right of and below its bitmap", 6, 5, 14, 9, 8, 6},
      {"destination over its edges", -4, -2, 30, 20, 0, 0},
  };
  Surface src(16, 12);
  Noise(src, 11);
  for (const BLOCK& b : blocks) {
    SCOPED_TRACE(b.name);
    Surface dst(20, 14);
    Noise(dst, 13);
    const auto before = Lookup<Bitmap>(dst.bmp)->pixels;
    // a clip of two pieces, so that a row may hold two runs
    HRGN clip = CreateRectRgn(0, 0, 9, 14), right = CreateRectRgn(12, 3, 20, 11);
    CombineRgn(clip, clip, right, RGN_OR);
    SelectClipRgn(dst.dc, clip);
    DeleteObject(clip);
    DeleteObject(right);
    BitBlt(dst.dc, b.x, b.y, b.w, b.h, src.dc, b.xs, b.ys, SRCCOPY);
    for (int y = 0; y < 14; ++y)
      for (int x = 0; x < 20; ++x) {
        const bool inClip = x < 9 || (x >= 12 && y >= 3 && y < 11);
        const int sx = x - b.x + b.xs, sy = y - b.y + b.ys;
        const bool copied = inClip && x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h && sx >= 0 && sx < 16 &&
                            sy >= 0 && sy < 12;
        const uint32_t want = copied ? Raw(src.bmp, sx, sy) : before[std::size_t(y) * 20 + x];
        EXPECT_EQ(Raw(dst.bmp, x, y), want) << x << "," << y;
      }
  }
}

TEST_F(Blits, OverlappingBlocksOfOneBitmapReadTheOldPixels) {
  Surface s(10, 1);
  for (int x = 0; x < 10; ++x) SetPixelV(s.dc, x, 0, RGB(x, 0, 0));
  BitBlt(s.dc, 2, 0, 8, 1, s.dc, 0, 0, SRCCOPY);
  for (int x = 2; x < 10; ++x) EXPECT_EQ(s.At(x, 0), RGB(x - 2, 0, 0));
}

}  // namespace
}  // namespace gdi_test
