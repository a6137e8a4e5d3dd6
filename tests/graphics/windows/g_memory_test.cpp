// The memory bitmap surface: its sources and sizes, the bottom-up mapping, the copies it hands
// out, PAINTNEW and its drawing hook, and that it releases everything it made.
#include "graphics/windows/g_memory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/canvas/object_shape.h"
#include "platform/gdi/gdi.h"

namespace {

// Each test must leave the count of live GDI objects as it found it, so any bitmap, DC or handle a
// surface fails to release makes TearDown fail.
class Memory : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(gdi::GetLiveObjects().total(), before_); }

 private:
  std::size_t before_ = 0;
};

std::string TestFile(const std::string& name) { return std::string(TSM_TEST_OUTPUT_DIR) + "/" + name; }

// A 24-bit BMP of w x h written byte by byte; pixel (x, y) counted from the top-left corner
// gets colour(x, y) as 0x00RRGGBB.
template <class F>
void WriteBmp(const std::string& path, int w, int h, F colour) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 4 needs 12 bytes, a width of 5 needs
  // 15, rounded up to 16.
  const int stride = (w * 3 + 3) / 4 * 4;
  // 54 is the 14-byte file header plus the 40-byte info header, which is also the pixel offset
  // written at byte 10.
  const uint32_t size = 54 + stride * h;
  std::vector<uint8_t> f(size, 0);
  auto put32 = [&](int at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
  };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(w));
  // A positive height marks the rows as stored bottom-up, which the loop below follows.
  put32(22, uint32_t(h));
  f[26] = 1;
  f[28] = 24;
  for (int row = 0; row < h; ++row)  // bottom-up
    for (int x = 0; x < w; ++x) {
      // File row 0 is the picture's bottom row, so the colour function gets y counted from the top
      // as h - 1 - row.
      const uint32_t c = colour(x, h - 1 - row);
      uint8_t* p = f.data() + 54 + row * stride + x * 3;
      // Each pixel is stored as blue, green, red bytes.
      p[0] = uint8_t(c);
      p[1] = uint8_t(c >> 8);
      p[2] = uint8_t(c >> 16);
    }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), size);
}

TEST_F(Memory, BlankBitmapSizes) {
  struct Case {
    USUAL w, h;
    int32_t ew, eh;
  };
  // NIL, 0, a string and a negative number each fall back to 500 for that side only, while the
  // other side keeps its valid value.
  const Case cases[] = {{NIL, NIL, 500, 500}, {1000, 1000, 1000, 1000}, {300, 0, 300, 500},
                        {"wide", 40, 500, 40}, {-7, 20, 500, 20}};
  for (const Case& c : cases) {
    GMEMORY m(2, c.w, c.h);
    EXPECT_EQ(m._NDEVICETYP, 2);
    EXPECT_EQ(m._NBMPWIDTH, c.ew);
    EXPECT_EQ(m._NBMPHEIGHT, c.eh);
    EXPECT_EQ(m.CANVASAREA(), BOUNDINGBOX(POINT(0, 0), DIMENSION(c.ew, c.eh)));
    ASSERT_NE(m._OGRAPHICS, nullptr);
    EXPECT_EQ(m._OGRAPHICS->_ODIM, DIMENSION(c.ew, c.eh));
    EXPECT_EQ(m._OGRAPHICS->GETDEVICETYPE(), 2);
  }
}

TEST_F(Memory, LogicalOriginIsTheBottomLeftPixel) {
  GMEMORY m(2, 30, 20);
  // The colour given here and read back by GetPixel is 0x0000FF, yet the stored pixel reads
  // 0xFF0000, so the DC colour and the bitmap's pixel words have opposite byte orders.
  gdi::SetPixelV(m.GETMEMORYDC(), 0, 0, 0x0000FF);
  const gdi::HBITMAP copy = m.GETMEMORYHANDLE();
  auto b = gdi::Lookup<gdi::Bitmap>(copy);
  EXPECT_EQ(b->pixels[std::size_t(19) * 30 + 0], 0xFF0000u) << "bottom row, first column";
  EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 0, 0), 0x0000FFu);
}

TEST_F(Memory, NoUsableSourceLeavesTheSurfaceWithoutBitmap) {
  const std::string garbageBmp = TestFile("not_a_picture.BmP");
  const std::string garbageTxt = TestFile("not_a_picture.txt");
  std::ofstream(garbageBmp) << "no picture here";
  std::ofstream(garbageTxt) << "no picture here";
  // None of these gives a picture, including a garbage file whose mixed-case extension claims a
  // bitmap and an array source; PAINTNEW and DESTROY must still run on the empty surface.
  const USUAL sources[] = {NIL, USUAL(3), USUAL(2.5), USUAL("no such file or resource"),
                           USUAL(garbageBmp), USUAL(garbageTxt), USUAL(ARRAY{USUAL("R"), USUAL(0)})};
  for (const USUAL& src : sources) {
    GMEMORY m(src, 10, 10);
    EXPECT_EQ(m._NDEVICETYP, 0);
    EXPECT_EQ(m._OGRAPHICS, nullptr);
    EXPECT_EQ(m.GETMEMORYDC(), nullptr);
    EXPECT_EQ(m.GETMEMORYHANDLE(), nullptr);
    EXPECT_EQ(m.GETMEMORYOBJECT(), nullptr);
    m.PAINTNEW();
    m.DESTROY();
  }
}

TEST_F(Memory, APictureFileTakesItsOwnSizeOrIsStretched) {
  const std::string file = TestFile("memory_source.bmp");
  // The top row is red at x = 0 and black elsewhere, and the second row is blue; as DC colours,
  // red reads 0x0000FF and blue reads 0xFF0000.
  WriteBmp(file, 4, 2, [](int x, int y) { return y == 0 ? 0xFF0000u * (x == 0) : 0x0000FFu; });
  {
    GMEMORY m(file);
    EXPECT_EQ(m._NBMPWIDTH, 4);
    EXPECT_EQ(m._NBMPHEIGHT, 2);
    // top-left pixel of the file is red; in the surface's logical coordinates it is (0, 1)
    EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 0, 1), 0x0000FFu);
    EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 0, 0), 0xFF0000u);
  }
  {
    GMEMORY m(file, 8, 6);
    EXPECT_EQ(m._NBMPWIDTH, 8);
    EXPECT_EQ(m._NBMPHEIGHT, 6);
    // Stretched from 4 x 2 to 8 x 6, the red source pixel covers columns 0 to 1 and the top three
    // rows, logical y 3 to 5, so (1, 5) is red and (1, 2) is blue.
    EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 1, 5), 0x0000FFu) << "the red corner, stretched";
    EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 1, 2), 0xFF0000u);
  }
  std::remove(file.c_str());
}

TEST_F(Memory, ABitmapObjectIsCopiedAndNeverTouched) {
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  BITMAP source(gdi::CreateCompatibleBitmap(screen, 64, 32));
  gdi::DeleteDC(screen);
  auto pixels = gdi::Lookup<gdi::Bitmap>(source.HANDLE());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) pixels->pixels[std::size_t(y) * 64 + x] = uint32_t(x << 8 | y);
  const auto original = pixels->pixels;
  {
    GMEMORY m(USUAL(&source), 128, 64);
    EXPECT_EQ(m._NBMPWIDTH, 128);
    EXPECT_EQ(m._NBMPHEIGHT, 64);
    // nearest-pixel stretch: surface pixel (2x, 2y) from the top shows source pixel (x, y)
    auto copy = gdi::Lookup<gdi::Bitmap>(m.GETMEMORYHANDLE());
    for (int y = 0; y < 64; y += 7)
      for (int x = 0; x < 128; x += 5)
        EXPECT_EQ(copy->pixels[std::size_t(y) * 128 + x], original[std::size_t(y / 2) * 64 + x / 2]);
    // Drawing on the surface must not reach back into the source bitmap checked below.
    gdi::SetPixelV(m.GETMEMORYDC(), 0, 0, 0x00FF00);
  }
  EXPECT_EQ(pixels->pixels, original) << "the caller's bitmap is unchanged and alive";
  EXPECT_EQ(gdi::GetObjectType(source.HANDLE()), gdi::OBJ_BITMAP);
}

TEST_F(Memory, CopiesAreMadeOnce) {
  std::shared_ptr<BITMAP> handedOut;
  gdi::HBITMAP handle;
  {
    GMEMORY m(2, 20, 20);
    handle = m.GETMEMORYHANDLE();
    EXPECT_EQ(m.GETMEMORYHANDLE(), handle);
    handedOut = m.GETMEMORYOBJECT();
    ASSERT_NE(handedOut, nullptr);
    EXPECT_EQ(m.GETMEMORYOBJECT(), handedOut);
    gdi::SetPixelV(m.GETMEMORYDC(), 3, 3, 0x00FF00);
    auto frozen = gdi::Lookup<gdi::Bitmap>(handedOut->HANDLE());
    // Logical y = 3 is stored in row 16 of a 20-row bitmap, since 20 - 1 - 3 = 16; the object
    // fetched before the pixel was set does not show it.
    EXPECT_NE(frozen->pixels[std::size_t(16) * 20 + 3], 0x00FF00u) << "a snapshot";
  }
  EXPECT_EQ(gdi::GetObjectType(handle), 0u) << "the handle copy died with the surface";
  EXPECT_EQ(gdi::GetObjectType(handedOut->HANDLE()), gdi::OBJ_BITMAP) << "the object lives on";
  // The reset happens before TearDown, so the live-object count can return to its starting value.
  handedOut.reset();
}

// A surface whose picture is a frame of pixels, and which counts its paintings.
class FRAMED : public GMEMORY {
 public:
  // A false repaint stops INIT from ending with PAINTNEW.
  FRAMED(USUAL w, USUAL h, USUAL repaint = NIL) { INIT(2, w, h, repaint); }
  FRAMED& PAINT() override {
    ++paints;
    const gdi::HDC dc = GETMEMORYDC();
    // Both y = -1 and any x of 40 or more lie outside a 40-pixel-wide bitmap.
    for (int x = -5; x < 200; ++x) gdi::SetPixelV(dc, x, -1, 0x0000FF);  // below the clip
    gdi::SetPixelV(dc, 0, 0, 0x00FF00);
    return *this;
  }
  int paints = 0;
};

TEST_F(Memory, PaintNewClipsToTheBitmapAndSkipsTinyAreas) {
  FRAMED f(40, 30);
  EXPECT_EQ(f.paints, 1) << "INIT ends with PAINTNEW";
  EXPECT_EQ(gdi::GetPixel(f.GETMEMORYDC(), 0, 0), 0x00FF00u);
  EXPECT_EQ(f._OGRAPHICS->_NCLIPWIDTH, 40);
  FRAMED quiet(40, 30, false);
  EXPECT_EQ(quiet.paints, 0);
  quiet.PAINTNEW();
  EXPECT_EQ(quiet.paints, 1);
  // A width of 10 is skipped, while 11 x 11 is painted once.
  FRAMED narrow(10, 200), small(11, 11);
  EXPECT_EQ(narrow.paints, 0);
  EXPECT_EQ(small.paints, 1);
}

class COUNTER : public OBJECTSHAPE {
 public:
  COUNTER& DRAW() override {
    ++drawn;
    return *this;
  }
  int drawn = 0;
};

TEST_F(Memory, DrawTakesAnObjectOrAList) {
  GMEMORY m(2, 20, 20);
  COUNTER a, b;
  m.DRAW(USUAL(&a));
  EXPECT_EQ(a.drawn, 1);
  // The number 5 and the string "x" are passed over, and a listed twice is drawn twice.
  m.DRAW(USUAL(ARRAY{USUAL(&a), USUAL(5), USUAL("x"), USUAL(&b), USUAL(&a)}));
  EXPECT_EQ(a.drawn, 3);
  EXPECT_EQ(b.drawn, 1);
  // A plain number is neither an object nor a list, so nothing is drawn.
  m.DRAW(USUAL(42));
  EXPECT_EQ(a.drawn + b.drawn, 4);
}

TEST_F(Memory, DestroyReleasesEverythingAndMayRunTwice) {
  const std::size_t before = gdi::GetLiveObjects().total();
  GMEMORY m(2, 50, 50);
  // These calls create the handle copy and the object copy, which DESTROY must release as well.
  m.GETMEMORYHANDLE();
  m.GETMEMORYOBJECT();
  EXPECT_GT(gdi::GetLiveObjects().total(), before);
  m.DESTROY();
  EXPECT_EQ(gdi::GetLiveObjects().total(), before);
  // A second DESTROY finds nothing left to release and must not fail.
  m.DESTROY();
  EXPECT_EQ(m._OGRAPHICS, nullptr);
  EXPECT_EQ(m.GETMEMORYDC(), nullptr);
}

}  // namespace
