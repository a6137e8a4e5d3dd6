// DIB sections with colour tables, DIB reads and writes at 1 to 32 bits, and the stock palette.
#include "platform/gdi/dib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "surface.h"

namespace {

using namespace gdi_test;

// The fixture counts the live objects before and after each test. A test that leaves any object it
// created undeleted fails in TearDown.
class Dib : public ::testing::Test {
 protected:
  void SetUp() override { before_ = GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(GetLiveObjects().total(), before_); }

 private:
  std::size_t before_ = 0;
};

// A BITMAPINFO block for bits per pixel with a table of the given colours (0x00RRGGBB).
std::vector<uint8_t> Info(int w, int h, int bits, const std::vector<uint32_t>& table = {}) {
  // The block holds 40 header bytes plus 1024 bytes, room for a table of 256 four-byte entries; it
  // starts all zero.
  std::vector<uint8_t> b(40 + 1024, 0);
  BITMAPINFOHEADER hd;
  hd.biWidth = w;
  hd.biHeight = h;
  hd.biBitCount = WORD(bits);
  // An empty table gives biClrUsed 0; the callers use this for the depths that have no colour
  // table.
  hd.biClrUsed = DWORD(table.size());
  std::memcpy(b.data(), &hd, 40);
  for (std::size_t i = 0; i < table.size(); ++i) std::memcpy(b.data() + 40 + i * 4, &table[i], 4);
  return b;
}
// The pointer lives in the vector's storage, so it is valid only while that vector lives and is
// not resized.
BITMAPINFO* Bi(std::vector<uint8_t>& b) { return reinterpret_cast<BITMAPINFO*>(b.data()); }

TEST_F(Dib, SectionsShowOnlyTheirTableColours) {
  const std::vector<uint32_t> table = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
  auto info = Info(4, 2, 8, table);
  Surface src(4, 2);
  // Red (250, 10, 10) lies nearest table entry 1, and (10, 10, 200) lies nearest entry 3.
  src.Clear(RGB(250, 10, 10));  // nearest: red
  SetPixelV(src.dc, 1, 0, RGB(10, 10, 200));
  HDC dc = CreateCompatibleDC(nullptr);
  // The pointer is preset to a non-null value, so the check below shows that the call wrote
  // nullptr into it.
  void* bits = reinterpret_cast<void*>(1);
  HBITMAP sec = CreateDIBSection(dc, Bi(info), DIB_RGB_COLORS, &bits, nullptr, 0);
  ASSERT_NE(sec, nullptr);
  EXPECT_EQ(bits, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObjectA(sec, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 8);
  HBITMAP old = SelectObject(dc, sec);
  ASSERT_TRUE(BitBlt(dc, 0, 0, 4, 2, src.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(Raw(sec, 0, 0), 0xFF0000u);
  EXPECT_EQ(Raw(sec, 1, 0), 0x0000FFu);
  // read back as indices: bottom-up rows, each padded to 4 bytes
  auto out = Info(4, 2, 8);
  std::vector<uint8_t> px(8, 0xEE);
  // With no buffer, the call only fills in the header: 2 rows of 4 one-byte indices, which need no
  // padding, give a biSizeImage of 8.
  ASSERT_EQ(GetDIBits(dc, sec, 0, 2, nullptr, Bi(out), DIB_RGB_COLORS), 2);
  EXPECT_EQ(Bi(out)->bmiHeader.biSizeImage, 8u);
  ASSERT_EQ(GetDIBits(dc, sec, 0, 2, px.data(), Bi(out), DIB_RGB_COLORS), 2);
  // Bottom-up, the first four bytes are bitmap row 1 (all red, index 1), then row 0: red, blue
  // (index 3), red, red.
  EXPECT_EQ(px, (std::vector<uint8_t>{1, 1, 1, 1, 1, 3, 1, 1}));
  // The table is returned with the indices, and entry 2 is pure green.
  EXPECT_EQ(Bi(out)->bmiColors[2].rgbGreen, 0xFF);
  // a bitmap without a table cannot be read at 8 bits
  Surface plain(4, 2);
  EXPECT_EQ(GetDIBits(dc, plain.bmp, 0, 2, nullptr, Bi(out), DIB_RGB_COLORS), 0);
  SelectObject(dc, old);
  DeleteObject(sec);
  DeleteDC(dc);
}

TEST_F(Dib, RowsRoundTripAtEveryDepth) {
  const std::vector<uint32_t> mono = {0x000000, 0xFFFFFF};
  const std::vector<uint32_t> sixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080,
                                         0x800080, 0x008080, 0xC0C0C0, 0x808080, 0xFF0000,
                                         0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF,
                                         0xFFFFFF};
  struct Case {
    int bits;
    std::vector<uint32_t> table;
  };
  const Case cases[] = {{1, mono}, {4, sixteen}, {8, sixteen}, {24, {}}, {32, {}}};
  for (const Case& c : cases) {
    const int w = 13, h = 5;
    // The width 13 is odd, so at most depths each row needs padding up to its stride.
    auto info = Info(w, -h, c.bits, c.table);  // top-down rows
    HDC dc = CreateCompatibleDC(nullptr);
    // Depths with a table need a DIB section that holds the table; the 24- and 32-bit cases use a
    // compatible bitmap.
    HBITMAP bmp = c.table.empty() ? CreateCompatibleBitmap(dc, w, h)
                                  : CreateDIBSection(dc, Bi(info), DIB_RGB_COLORS, nullptr,
                                                     nullptr, 0);
    ASSERT_NE(bmp, nullptr) << c.bits;
    const std::size_t stride = DIBStride(w, c.bits);
    std::vector<uint8_t> rows(stride * h, 0);
    auto expected = [&](int x, int y) {
      const std::size_t n = c.table.empty() ? 0 : c.table.size();
      // For x = 12, y = 4 this is 228 << 16 | 200 << 8 | 7; every channel stays below 256.
      return n ? c.table[std::size_t(x + y) % n] : uint32_t(x * 19 << 16 | y * 50 << 8 | 7);
    };
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* r = rows.data() + y * stride;
        if (c.bits >= 24) {
          const uint32_t p = expected(x, y);
          // The first three little-endian bytes of p are blue, green and red. At 32 bits the
          // fourth byte stays zero.
          std::memcpy(r + x * (c.bits / 8), &p, 3);
        } else {
          const std::size_t bit = std::size_t(x) * c.bits;
          // Pixels are packed with the leftmost in the high bits. At 4 bits, x = 1 starts at bit
          // 4, so the shift is 8 - 4 - 4 = 0 and it fills the low nibble.
          r[bit / 8] |= uint8_t(((x + y) % c.table.size()) << (8 - c.bits - bit % 8));
        }
      }
    ASSERT_EQ(SetDIBits(dc, bmp, 0, h, rows.data(), Bi(info), DIB_RGB_COLORS), h) << c.bits;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) ASSERT_EQ(Raw(bmp, x, y), expected(x, y)) << c.bits;
    auto back = Info(w, -h, c.bits);
    std::vector<uint8_t> got(stride * h, 0xEE);
    ASSERT_EQ(GetDIBits(dc, bmp, 0, h, got.data(), Bi(back), DIB_RGB_COLORS), h) << c.bits;
    // got starts as 0xEE, so equality also shows that GetDIBits wrote the padding bytes as zero.
    EXPECT_EQ(got, rows) << c.bits;
    DeleteObject(bmp);
    DeleteDC(dc);
  }
}

TEST_F(Dib, DecodingRefusesBlocksShorterThanTheirHeader) {
  auto info = Info(8, 8, 24);
  std::vector<uint8_t> packed(info.begin(), info.begin() + 40);
  packed.resize(40 + DIBStride(8, 24) * 8, 0x7F);
  int w = 0, h = 0;
  std::vector<uint32_t> px;
  EXPECT_TRUE(DecodePackedDIB(packed.data(), packed.size(), w, h, px));
  EXPECT_EQ(px.size(), 64u);
  // One byte fewer than the 8 rows of pixel data is refused.
  EXPECT_FALSE(DecodePackedDIB(packed.data(), packed.size() - 1, w, h, px));
  BITMAPINFOHEADER huge;
  huge.biWidth = 1 << 20;
  huge.biHeight = 1 << 20;
  huge.biBitCount = 8;
  std::memcpy(packed.data(), &huge, 40);
  // A 2^20 × 2^20 image at 8 bits claims far more data than the buffer holds.
  EXPECT_FALSE(DecodePackedDIB(packed.data(), packed.size(), w, h, px));
}

TEST_F(Dib, StockPalette) {
  HPALETTE p = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(GetObjectType(p), OBJ_PAL);
  EXPECT_EQ(GetPaletteEntries(p, 0, 0, nullptr), 20u);
  PALETTEENTRY e[20];
  ASSERT_EQ(GetPaletteEntries(p, 0, 20, e), 20u);
  // Entry 0 sums to 0, so it is black; entry 15 sums to 765 (3 × 255), so it is white.
  EXPECT_EQ(e[0].peRed + e[0].peGreen + e[0].peBlue, 0);
  EXPECT_EQ(e[15].peRed + e[15].peGreen + e[15].peBlue, 765);
  // Asking for 5 entries from index 18 of a 20-entry palette returns only the 2 that exist.
  EXPECT_EQ(GetPaletteEntries(p, 18, 5, e), 2u);
  EXPECT_TRUE(DeleteObject(p));  // a stock object stays
  Surface s(2, 2);
  // SelectPalette returns the previously selected palette, and it is p itself: the stock palette
  // was already selected.
  EXPECT_EQ(SelectPalette(s.dc, p, FALSE), p);
  EXPECT_EQ(RealizePalette(s.dc), 0u);
  EXPECT_EQ(SelectObject(s.dc, HGDIOBJ(p)), nullptr) << "palettes go through SelectPalette";
}

}  // namespace
