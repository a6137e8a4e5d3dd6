// Hatch tiles (rows, phase fixed to device (0, 0), background by mode) and DIB pattern tiles.
#include "surface.h"

#include <cstring>
#include <vector>

namespace gdi_test {
namespace {

class Brushes : public GdiTest {};

constexpr COLORREF HATCH = RGB(200, 0, 0);
constexpr COLORREF BACK = RGB(0, 0, 120);
constexpr COLORREF UNDER = RGB(10, 200, 10);

// The tiles as the platform defines them: rows top to bottom, bit 0x80 leftmost.
const uint8_t TILES[6][8] = {
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},
};

TEST_F(Brushes, HatchRowsAndTilePhaseOnBothSurfaceKinds) {
  // drawn as a shape's interior and through pattern blits, which read the tile on their own path
  enum HOW { SHAPE, PATCOPY_BLIT, PATINVERT_BLIT };
  for (HOW how : {SHAPE, PATCOPY_BLIT, PATINVERT_BLIT}) {
    for (bool yUp : {false, true}) {
      for (int style = HS_HORIZONTAL; style <= HS_DIAGCROSS; ++style) {
        for (int mode : {OPAQUE, TRANSPARENT}) {
          Surface s(29, 27, yUp, UNDER);
          SetBkMode(s.dc, mode);
          SetBkColor(s.dc, BACK);
          Selected<HPEN> pen(s.dc, static_cast<HPEN>(GetStockObject(NULL_PEN)));
          Selected<HBRUSH> brush(s.dc, CreateHatchBrush(style, HATCH));
          // odd offsets: the tile must still start at device (0, 0)
          if (how == SHAPE) Rectangle(s.dc, 3, 5, 26, 24);
          else PatBlt(s.dc, 3, 5, 23, 19, how == PATCOPY_BLIT ? PATCOPY : PATINVERT);
          POINT a{3, 5}, b{26, 24};
          LPtoDP(s.dc, &a, 1);
          LPtoDP(s.dc, &b, 1);
          // without a pen the rectangle fills one column and one row less than its device box
          // (the blits fill at least that much)
          const RECT box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) - 1,
                         std::max(a.y, b.y) - 1};
          for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
              const bool fg = TILES[style][y & 7] & (0x80 >> (x & 7));
              const COLORREF brushed = fg ? HATCH : mode == OPAQUE ? BACK : UNDER;
              // a transparent hatch's gaps are left as they are, also by an inverting blit
              const COLORREF want = how != PATINVERT_BLIT || (!fg && mode == TRANSPARENT) ? brushed : brushed ^ UNDER;
              ASSERT_EQ(s.At(x, y), want) << "style " << style << " mode " << mode << " at " << x << "," << y
                                          << (yUp ? " y-up" : "") << " drawn " << how;
            }
          }
        }
      }
    }
  }
}

TEST_F(Brushes, UnknownHatchStylesAreRefused) {
  EXPECT_EQ(CreateHatchBrush(6, HATCH), nullptr);
  EXPECT_EQ(CreateHatchBrush(-1, HATCH), nullptr);
}

// A packed 8 x 8 32-bit DIB, bottom-up; cell (col, dibRow) holds a colour that names it.
std::vector<uint8_t> PackedDib(bool topDown = false) {
  std::vector<uint8_t> dib(40 + 64 * 4);
  BITMAPINFOHEADER h;
  h.biWidth = 8;
  h.biHeight = topDown ? -8 : 8;
  h.biPlanes = 1;
  h.biBitCount = 32;
  std::memcpy(dib.data(), &h, 40);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      uint8_t* px = dib.data() + 40 + (r * 8 + c) * 4;
      px[0] = uint8_t(c * 16);  // blue
      px[1] = uint8_t(r * 16);  // green
      px[2] = 0x80;             // red
    }
  return dib;
}

TEST_F(Brushes, PatternTilesStartAtDeviceOriginWithDibRowZeroAtTheBottom) {
  for (bool topDown : {false, true}) {
    const auto dib = PackedDib(topDown);
    Surface s(20, 19);
    HBRUSH b = CreateDIBPatternBrushPt(dib.data(), DIB_RGB_COLORS);
    ASSERT_NE(b, nullptr);
    RECT r{1, 2, 20, 19};
    FillRect(s.dc, &r, b);
    DeleteObject(b);
    for (int y = 2; y < 19; ++y)
      for (int x = 1; x < 20; ++x) {
        const int dibRow = topDown ? (y & 7) : 7 - (y & 7);
        ASSERT_EQ(s.At(x, y), RGB(0x80, dibRow * 16, (x & 7) * 16)) << x << "," << y;
      }
  }
}

TEST_F(Brushes, GetObjectDescribesABrush) {
  HBRUSH b = CreateHatchBrush(HS_CROSS, HATCH);
  LOGBRUSH lb;
  ASSERT_EQ(GetObjectA(b, sizeof lb, &lb), int(sizeof lb));
  EXPECT_EQ(lb.lbStyle, BS_HATCHED);
  EXPECT_EQ(lb.lbColor, HATCH);
  EXPECT_EQ(lb.lbHatch, uintptr_t(HS_CROSS));
  DeleteObject(b);
  EXPECT_EQ(GetObjectA(b, sizeof lb, &lb), 0) << "a deleted handle describes nothing";
}

}  // namespace
}  // namespace gdi_test
