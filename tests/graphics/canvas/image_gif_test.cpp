// The GIF writer: the worked examples byte for byte, the LZW codes against a coder written
// straight from the rule, every file read back by ImageMagick, the colour tables, and the area and
// window captures upright and complete.
#include "graphics/canvas/image_gif.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_memory.h"
#include "picture_fixture.h"
#include "support/file_size_limit.h"
#include "test_surface.h"

namespace {

using namespace picturetest;
using tsmtest::DECODED;
using tsmtest::DecodeWithImageMagick;
using tsmtest::readFile;

// ---- a reference coder, written from the rule without shortcuts

// Packs 9-bit codes, least significant bit first, into sub-blocks of at most 255 bytes.
std::string PackCodes(const std::vector<unsigned>& codes) {
  std::vector<uint8_t> bytes;
  int bit = 8;
  for (unsigned c : codes)
    for (int i = 0; i < 9; ++i) {
      if (bit == 8) {
        bytes.push_back(0);
        bit = 0;
      }
      if (c & (1u << i)) bytes.back() |= uint8_t(1u << bit);
      ++bit;
    }
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, bytes.size() - i);
    out.push_back(char(n));
    out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
  }
  return out;
}

// The codes of one row: a table of byte strings searched from its first slot.
void RowCodes(const std::vector<uint8_t>& row, std::vector<unsigned>& codes) {
  codes.push_back(256);
  std::vector<std::vector<uint8_t>> table;
  std::vector<uint8_t> s;
  unsigned c = row[0];
  for (std::size_t i = 1; i < row.size(); ++i) {
    const uint8_t k = row[i];
    s.push_back(k);
    std::size_t slot = 0;
    while (slot < table.size() && table[slot] != s) ++slot;
    if (slot < table.size()) {
      c = unsigned(258 + slot);
      continue;
    }
    table.push_back(s);
    const unsigned given = unsigned(258 + table.size() - 1);
    codes.push_back(c);
    s = {k};
    c = k;
    if (given == 511) {
      codes.push_back(256);
      table.clear();
    }
  }
  codes.push_back(c);
}

// The whole file for rows given top to bottom (the file's first row is the top one), with a
// colour table of 256 (r, g, b) entries.
std::string ExpectedGif(const std::vector<std::vector<uint8_t>>& rows,
                        const std::vector<uint32_t>& table) {
  const int w = int(rows[0].size()), h = int(rows.size());
  std::string f = "GIF87a";
  auto put16 = [&](int v) {
    f.push_back(char(v & 0xFF));
    f.push_back(char(v >> 8));
  };
  put16(w);
  put16(h);
  f += std::string("\xF7\x00\x00", 3);
  for (uint32_t c : table) {
    f.push_back(char(c >> 16));
    f.push_back(char(c >> 8));
    f.push_back(char(c));
  }
  f.push_back(0x2C);
  put16(0);
  put16(0);
  put16(w);
  put16(h);
  f += std::string("\x07\x08", 2);
  std::vector<unsigned> codes;
  for (const auto& r : rows) RowCodes(r, codes);
  f += PackCodes(codes);
  f += std::string("\x00\x3B", 2);
  return f;
}

// An 8-bit DIB section with the given table whose pixel (x, y), y from the top, has index(x, y);
// selected into a memory context.
class INDEXED {
 public:
  INDEXED(int w, int h, const std::vector<uint32_t>& table,
          const std::function<uint8_t(int, int)>& index)
      : w(w), h(h), table(table) {
    std::vector<uint8_t> info(40 + 1024, 0);
    gdi::BITMAPINFOHEADER hd;
    hd.biWidth = w;
    hd.biHeight = -h;  // rows top to bottom
    hd.biBitCount = 8;
    std::memcpy(info.data(), &hd, 40);
    for (std::size_t i = 0; i < table.size(); ++i) {
      info[40 + i * 4] = uint8_t(table[i]);
      info[40 + i * 4 + 1] = uint8_t(table[i] >> 8);
      info[40 + i * 4 + 2] = uint8_t(table[i] >> 16);
    }
    auto* bi = reinterpret_cast<gdi::BITMAPINFO*>(info.data());
    dc = gdi::CreateCompatibleDC(nullptr);
    bmp = gdi::CreateDIBSection(dc, bi, gdi::DIB_RGB_COLORS, nullptr, nullptr, 0);
    const std::size_t stride = std::size_t(w + 3) / 4 * 4;
    std::vector<uint8_t> bits(stride * h, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) bits[y * stride + x] = index(x, y);
    EXPECT_EQ(gdi::SetDIBits(dc, bmp, 0, h, bits.data(), bi, gdi::DIB_RGB_COLORS), h);
    old = gdi::SelectObject(dc, bmp);
  }
  ~INDEXED() {
    gdi::SelectObject(dc, old);
    gdi::DeleteObject(bmp);
    gdi::DeleteDC(dc);
  }
  // Rows as the file holds them: the bottom row of the bitmap first.
  std::vector<std::vector<uint8_t>> FileRows(const std::function<uint8_t(int, int)>& index) const {
    std::vector<std::vector<uint8_t>> rows;
    for (int y = h - 1; y >= 0; --y) {
      rows.emplace_back();
      for (int x = 0; x < w; ++x) rows.back().push_back(index(x, y));
    }
    return rows;
  }
  int w, h;
  std::vector<uint32_t> table;
  gdi::HDC dc;
  gdi::HBITMAP bmp, old;
};

// 256 distinct colours, so an index is told by its colour.
std::vector<uint32_t> DistinctTable() {
  std::vector<uint32_t> t;
  for (uint32_t i = 0; i < 256; ++i) t.push_back((i * 0x010307u + 0x204060u) & 0xFFFFFF);
  return t;
}

// Reads a GIF of an indexed picture back with ImageMagick: its rows, top to bottom, are the
// picture's rows bottom to top, each pixel the colour of its index.
void ExpectIndexedPicture(const std::string& file, const INDEXED& pic,
                          const std::function<uint8_t(int, int)>& index) {
  DECODED d;
  ASSERT_TRUE(DecodeWithImageMagick(file, d)) << file;
  EXPECT_EQ(d.format, "GIF");
  ASSERT_EQ(d.width, pic.w);
  ASSERT_EQ(d.height, pic.h);
  for (int y = 0; y < pic.h; ++y)
    for (int x = 0; x < pic.w; ++x)
      ASSERT_EQ(d.at(x, y), pic.table[index(x, pic.h - 1 - y)]) << file << " at " << x << "," << y;
}

class Gif : public PictureTest {};

TEST_F(Gif, WorkedExamplesByteForByte) {
  // a single-colour row: clear, first pixel, second pixel, then 259, 260 for two, three pixels
  std::vector<unsigned> codes;
  RowCodes({5, 5, 5, 5, 5, 5, 5}, codes);
  EXPECT_EQ(codes, (std::vector<unsigned>{256, 5, 5, 259, 260}));
  const auto table = DistinctTable();
  {
    auto idx = [](int, int) -> uint8_t { return 0; };
    INDEXED one(1, 1, table, idx);
    const std::string file = dir.file("one.gif");
    ASSERT_TRUE(SAVEIMAGEGIF(file, one.dc, one.bmp));
    const std::string data = readFile(file);
    EXPECT_EQ(data.size(), 798u);
    EXPECT_EQ(data.substr(792), std::string("\x03\x00\x01\x00\x00\x3B", 6));
    EXPECT_EQ(data, ExpectedGif(one.FileRows(idx), table));
    ExpectIndexedPicture(file, one, idx);
  }
  {
    auto idx = [](int x, int) -> uint8_t { return uint8_t(x + 1); };
    INDEXED two(2, 1, table, idx);
    const std::string file = dir.file("two.gif");
    ASSERT_TRUE(SAVEIMAGEGIF(file, two.dc, two.bmp));
    EXPECT_EQ(readFile(file).substr(792), std::string("\x04\x00\x03\x08\x00\x00\x3B", 7));
    ExpectIndexedPicture(file, two, idx);
  }
}

TEST_F(Gif, CodesFollowTheRuleForEveryKindOfRow) {
  const auto table = DistinctTable();
  std::mt19937 rng(7);
  struct Case {
    const char* name;
    int w, h;
    std::function<uint8_t(int, int)> index;
  };
  const Case cases[] = {
      {"one pixel wide", 1, 9, [](int, int y) { return uint8_t(y * 3); }},
      {"single-colour rows", 700, 3, [](int, int y) { return uint8_t(y + 5); }},
      {"noise, many sub-blocks", 97, 41, [&](int, int) { return uint8_t(rng() % 256); }},
      {"few colours", 300, 20, [&](int x, int y) { return uint8_t((x / 3 + y) % 4); }},
      {"stripes that refill the table", 2000, 2, [](int x, int) { return uint8_t(x % 251); }},
  };
  for (const Case& c : cases) {
    // fix the random pixels once, so the bitmap and the expectation see the same
    std::vector<uint8_t> px(std::size_t(c.w) * c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) px[std::size_t(y) * c.w + x] = c.index(x, y);
    auto idx = [&](int x, int y) { return px[std::size_t(y) * c.w + x]; };
    INDEXED pic(c.w, c.h, table, idx);
    const std::string file = dir.file("codes.gif");
    ASSERT_TRUE(SAVEIMAGEGIF(file, pic.dc, pic.bmp)) << c.name;
    const std::string data = readFile(file);
    EXPECT_EQ(data, ExpectedGif(pic.FileRows(idx), table)) << c.name;
    DECODED d;
    ASSERT_TRUE(DecodeWithImageMagick(file, d)) << c.name;
    EXPECT_EQ(d.format, "GIF");
    ASSERT_EQ(d.width, c.w);
    ASSERT_EQ(d.height, c.h);
    // the file shows the bitmap upside down: its first row is the bitmap's bottom row
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x)
        ASSERT_EQ(d.at(x, y), table[idx(x, c.h - 1 - y)]) << c.name << " at " << x << "," << y;
  }
}

TEST_F(Gif, ATableFilledAtTheLastPixelIsClearedBeforeTheNextRow) {
  // A row of 255 different pixels: every pixel from the second on gives out one slot (the first
  // one the row's unmatched one-byte slot 258), so slot 254 (code 511) goes out at the last one.
  std::vector<uint8_t> row(255);
  for (int i = 0; i < 255; ++i) row[i] = uint8_t(i);
  std::vector<unsigned> codes;
  RowCodes(row, codes);
  ASSERT_EQ(codes.size(), 1u + 254u + 2u);
  EXPECT_EQ(codes[codes.size() - 3], 253u) << "the string ending before the last pixel";
  EXPECT_EQ(codes[codes.size() - 2], 256u) << "the clear code after slot 254";
  EXPECT_EQ(codes.back(), 254u) << "the last pixel";
  const auto table = DistinctTable();
  auto idx = [](int x, int) { return uint8_t(x); };
  INDEXED pic(255, 2, table, idx);
  const std::string file = dir.file("full.gif");
  ASSERT_TRUE(SAVEIMAGEGIF(file, pic.dc, pic.bmp));
  EXPECT_EQ(readFile(file), ExpectedGif(pic.FileRows(idx), table));
  ExpectIndexedPicture(file, pic, idx);
}

TEST_F(Gif, HalftoneTable) {
  std::vector<uint8_t> block(40 + 1024, 0xEE);
  EXPECT_EQ(FILLHALFTONEPAL(reinterpret_cast<gdi::BITMAPINFO*>(block.data())), 0);
  auto entry = [&](int i) {
    const uint8_t* q = block.data() + 40 + i * 4;
    return uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
  };
  gdi::PALETTEENTRY stock[20];
  ASSERT_EQ(gdi::GetPaletteEntries(
                static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE)), 0, 20, stock),
            20u);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(entry(i), uint32_t(stock[i].peRed) << 16 | uint32_t(stock[i].peGreen) << 8 |
                            stock[i].peBlue);
  for (int r = 0, i = 20; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b, ++i)
        EXPECT_EQ(entry(i), uint32_t(r * 51) << 16 | uint32_t(g * 51) << 8 | uint32_t(b * 51));
  // the entries after the cube are set: greys rising from dark to light
  for (int i = 236; i < 256; ++i) {
    const uint32_t c = entry(i);
    EXPECT_EQ(c >> 16, c & 0xFF);
    EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF);
    EXPECT_EQ(block[40 + i * 4 + 3], 0);
    if (i > 236) {
      EXPECT_GT(c & 0xFF, entry(i - 1) & 0xFF);
    }
  }
  EXPECT_GT(entry(236) & 0xFF, 0u);
  EXPECT_LT(entry(255) & 0xFF, 255u);
  const uint16_t powers[] = {1, 2, 4, 8, 16, 32, 64, 128, 256};
  for (uint32_t n = 0; n <= 8; ++n) EXPECT_EQ(POW2(n), powers[n]);
}

TEST_F(Gif, TrueColourPicturesAreMatchedToTheHalftoneTable) {
  // cube colours and the stock palette's colours survive exactly; another colour becomes its
  // nearest entry (128, 128, 128 is in the stock palette; 250, 5, 3 is nearest to pure red)
  MEMORYPICTURE pic(23, 11, [](int x, int y) {
    if (x == 0 && y == 0) return 0x808080u;
    if (x == 1 && y == 0) return 0xFA0503u;
    return CubePattern(x, y);
  });
  const std::string file = dir.file("true.gif");
  ASSERT_TRUE(SAVEIMAGEGIF(file, pic.dc, pic.bmp));
  DECODED d;
  ASSERT_TRUE(DecodeWithImageMagick(file, d));
  ASSERT_EQ(d.width, 23);
  ASSERT_EQ(d.height, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 23; ++x) {
      const int src = 10 - y;  // upside down
      uint32_t want = CubePattern(x, src);
      if (x == 0 && src == 0) want = 0x808080u;
      if (x == 1 && src == 0) want = 0xFF0000u;
      ASSERT_EQ(d.at(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(BitmapPixels(pic.bmp)[1], 0xFA0503u) << "the caller's picture is not changed";
}

TEST_F(Gif, FailuresAreReportedAndLeaveNoFile) {
  MEMORYPICTURE pic(4, 4, CubePattern);
  EXPECT_FALSE(SAVEIMAGEGIF(dir.file("no/such/folder/x.gif"), pic.dc, pic.bmp));
  EXPECT_FALSE(SAVEIMAGEGIF("", pic.dc, pic.bmp));
  EXPECT_FALSE(SAVEIMAGEGIF(dir.file("bad.gif"), pic.dc, nullptr));
  EXPECT_FALSE(std::filesystem::exists(dir.file("bad.gif")));
  // a picture wider than the file's 16-bit sizes can hold is refused, not written wrongly
  MEMORYPICTURE wide(65536, 1, [](int, int) { return 0u; });
  EXPECT_FALSE(SAVEIMAGEGIF(dir.file("wide.gif"), wide.dc, wide.bmp));
  EXPECT_FALSE(std::filesystem::exists(dir.file("wide.gif")));
  // an existing file is replaced only by a complete one
  const std::string keep = dir.file("keep.gif");
  tsmtest::writeFile(keep, "old content");
  EXPECT_FALSE(SAVEIMAGEGIF(keep, pic.dc, nullptr));
  EXPECT_EQ(readFile(keep), "old content");
  {
    // the disk fills up while the file is written
    tsmtest::FileSizeLimit full(500);
    EXPECT_FALSE(SAVEIMAGEGIF(keep, pic.dc, pic.bmp));
    GMEMORY m(2, 30, 20);
    m._OGRAPHICS->SETGIFCANVASTOFILE(keep);
    EXPECT_FALSE(m._OGRAPHICS->_LFILESAVED);
    CAPTUREWINDOW w(31, 17, true, CubePattern);
    EXPECT_FALSE(SAVEWIN2GIF(w, keep));
  }
  EXPECT_EQ(readFile(keep), "old content");
  ASSERT_TRUE(SAVEIMAGEGIF(keep, pic.dc, pic.bmp));
  EXPECT_EQ(readFile(keep).substr(0, 6), "GIF87a");
  DECODED d;
  ASSERT_TRUE(DecodeWithImageMagick(keep, d));
  ASSERT_EQ(d.width, 4);
  ASSERT_EQ(d.height, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(d.at(x, y), CubePattern(x, 3 - y)) << x << "," << y;
}

// ---- canvas areas

// Reads a GIF back and compares it with the canvas pixels expected at its rows, top to bottom.
void ExpectPicture(const std::string& file, int w, int h,
                   const std::function<uint32_t(int, int)>& expected) {
  DECODED d;
  ASSERT_TRUE(DecodeWithImageMagick(file, d)) << file;
  ASSERT_EQ(d.width, w);
  ASSERT_EQ(d.height, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(d.at(x, y), expected(x, y)) << x << "," << y;
}

// Fills the canvas of a memory surface through its bottom-up context: canvas pixel (x, y), y
// upward from the bottom row, gets CubePattern(x, y).
void FillCanvas(gdi::HDC dc, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) gdi::SetPixelV(dc, x, y, gdi::SwapRB(CubePattern(x, y)));
}

TEST_F(Gif, WholeCanvasIsUprightAndComplete) {
  GMEMORY m(2, 40, 25);
  FillCanvas(m.GETMEMORYDC(), 40, 25);
  const std::string file = dir.file("canvas.gif");
  m._OGRAPHICS->SETGIFCANVASTOFILE(file);
  EXPECT_TRUE(m._OGRAPHICS->_LFILESAVED);
  // the file's top row is the canvas's top row (y = 24), its bottom row the canvas's y = 0
  ExpectPicture(file, 40, 25, [](int x, int y) { return CubePattern(x, 24 - y); });
}

TEST_F(Gif, AreasAreCutToTheCanvas) {
  GMEMORY m(2, 30, 20);
  FillCanvas(m.GETMEMORYDC(), 30, 20);
  GRAPHICS& g = *m._OGRAPHICS;
  struct Case {
    double x, y, w, h;
    USUAL anchor;
    int ex, ey, ew, eh;  // the canvas area expected: lower-left pixel and size
  };
  const Case cases[] = {
      {5, 4, 10, 6, NIL, 5, 4, 10, 6},
      {25, 15, 10, 10, NIL, 25, 15, 5, 5},     // reaches beyond: cut
      {40, 30, 4, 4, NIL, 29, 19, 1, 1},       // starts beyond: last column and row, 1 x 1
      {-3, -2, 6, 5, NIL, 0, 0, 6, 5},         // starts before the canvas
      {15, 10, 10, 6, USUAL(10), 10, 7, 10, 6},  // centred on the point
      {0, 0, 0, 7, NIL, 0, 0, 30, 20},         // a zero width: the whole canvas
  };
  for (const Case& c : cases) {
    const std::string file = dir.file("area.gif");
    g.SETGIFAREATOFILE(c.x, c.y, c.w, c.h, file, c.anchor);
    EXPECT_TRUE(g._LFILESAVED);
    ExpectPicture(file, c.ew, c.eh,
                  [&](int x, int y) { return CubePattern(c.ex + x, c.ey + c.eh - 1 - y); });
  }
  // world coordinates: a factor of 2 doubles the area
  g.SETWORLDSYSTEM(2.0, 2.0);
  g.SETGIFAREATOFILE(1, 1, 3, 4, dir.file("world.gif"));
  ExpectPicture(dir.file("world.gif"), 6, 8, [](int x, int y) { return CubePattern(2 + x, 9 - y); });
}

TEST_F(Gif, WindowCanvasIsReadFromItsBackingBitmap) {
  for (int bar : {0, 5}) {
    // with a tool bar of its own, the band above the drawing area is not part of the canvas
    TESTSURFACE s(0, 24, 16 + bar, bar);
    s._OGRAPHICS = new GRAPHICS(&s);
    GRAPHICS& g = *s._OGRAPHICS;
    ASSERT_NE(g._PREFRESHMEMDC, nullptr);
    FillCanvas(g._PREFRESHMEMDC, 24, 16);
    for (int y = 16; y < 16 + bar; ++y)
      for (int x = 0; x < 24; ++x) gdi::SetPixelV(g._PREFRESHMEMDC, x, y, 0x000080);
    g.SETGIFCANVASTOFILE(dir.file("window.gif"));
    EXPECT_TRUE(g._LFILESAVED);
    ExpectPicture(dir.file("window.gif"), 24, 16,
                  [](int x, int y) { return CubePattern(x, 15 - y); });
  }
}

TEST_F(Gif, PrintersAndMetafilesWriteNothing) {
  for (int type : {1, 3}) {
    TESTSURFACE s(type, 24, 16);
    s._OGRAPHICS = new GRAPHICS(&s);
    const std::string file = dir.file("none.gif");
    s._OGRAPHICS->SETGIFCANVASTOFILE(file);
    EXPECT_FALSE(s._OGRAPHICS->_LFILESAVED);
    s._OGRAPHICS->SETGIFAREATOFILE(1, 1, 5, 5, file);
    EXPECT_FALSE(s._OGRAPHICS->_LFILESAVED);
    EXPECT_FALSE(std::filesystem::exists(file)) << "device type " << type;
  }
}

TEST_F(Gif, WindowCaptureShowsTheWindowUpright) {
  {
    CAPTUREWINDOW w(31, 17, true, CubePattern);
    ASSERT_TRUE(SAVEWIN2GIF(w, dir.file("client.gif")));
    ExpectPicture(dir.file("client.gif"), 31, 17, CubePattern);
    ASSERT_TRUE(SAVEWIN2GIF(w, dir.file("whole.gif"), true));
    const MEMORYPICTURE& whole = w.whole();
    ExpectPicture(dir.file("whole.gif"), whole.w, whole.h,
                  [&](int x, int y) { return BitmapPixels(whole.bmp)[std::size_t(y) * whole.w + x]; });
    EXPECT_EQ(w.taken, 2);
    EXPECT_EQ(w.released, 2);
  }
  {
    // the window system keeps the frame: the whole-window capture is the client picture
    CAPTUREWINDOW w(31, 17, false, CubePattern);
    ASSERT_TRUE(SAVEWIN2GIF(w, dir.file("fallback.gif"), true));
    ExpectPicture(dir.file("fallback.gif"), 31, 17, CubePattern);
    EXPECT_EQ(w.released, 1);
    EXPECT_FALSE(SAVEWIN2GIF(w, dir.file("missing/x.gif")));
  }
}

}  // namespace
