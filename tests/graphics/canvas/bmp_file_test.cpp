// The BMP writers: the canvas's own writer byte for byte (a 13 x 7 area, the 1000 x 1000 memory
// picture), the picture object's save, window capture, and every file read back by an
// independent reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "graphics/canvas/functions.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/image_funct.h"
#include "graphics/windows/g_memory.h"
#include "picture_fixture.h"
#include "platform/gdi/picture.h"
#include "support/file_size_limit.h"
#include "support/unprivileged_child.h"
#include "test_surface.h"

namespace {

using namespace picturetest;
using tsmtest::DECODED;
using tsmtest::DecodeWithImageMagick;
using tsmtest::readFile;

class Bmp : public PictureTest {};

uint32_t Le32(const std::string& f, std::size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = v << 8 | uint8_t(f[at + i]);
  return v;
}

// A 24-bit BMP by the rule: file header, 40-byte information header, rows bottom-up padded to
// 4 bytes; pixel(x, y) with y counted from the bottom row.
std::string ExpectedBmp(int w, int h, const std::function<uint32_t(int, int)>& pixel) {
  const std::size_t stride = (std::size_t(w) * 3 + 3) / 4 * 4, image = stride * h;
  std::string f;
  auto put = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) f.push_back(char((v >> (8 * i)) & 0xFF));
  };
  f += "BM";
  put(uint32_t(54 + image), 4);
  put(0, 4);
  put(54, 4);
  put(40, 4);
  put(uint32_t(w), 4);
  put(uint32_t(h), 4);
  put(1, 2);
  put(24, 2);
  put(0, 4);
  put(uint32_t(image), 4);
  for (int i = 0; i < 4; ++i) put(0, 4);  // resolutions and colour counts
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) put(pixel(x, y), 3);  // blue, green, red
    f.append(stride - std::size_t(w) * 3, '\0');
  }
  return f;
}

void FillCanvas(gdi::HDC dc, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) gdi::SetPixelV(dc, x, y, gdi::SwapRB(Pattern(x, y)));
}

void ExpectDecoded(const std::string& file, int w, int h,
                   const std::function<uint32_t(int, int)>& expected) {
  DECODED d;
  ASSERT_TRUE(DecodeWithImageMagick(file, d)) << file;
  EXPECT_EQ(d.format, "BMP3") << "a BMP with the 40-byte information header";
  ASSERT_EQ(d.width, w);
  ASSERT_EQ(d.height, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ASSERT_EQ(d.at(x, y), expected(x, y)) << x << "," << y;
}

TEST_F(Bmp, AreaOf13By7Is334BytesByTheRule) {
  GMEMORY m(2, 30, 20);
  FillCanvas(m.GETMEMORYDC(), 30, 20);
  const std::string file = dir.file("area.bmp");
  m._OGRAPHICS->SETBMPAREATOFILE(3, 4, 13, 7, file);
  EXPECT_TRUE(m._OGRAPHICS->_LFILESAVED);
  const std::string data = readFile(file);
  EXPECT_EQ(data.size(), 334u);
  EXPECT_EQ(data, ExpectedBmp(13, 7, [](int x, int y) { return Pattern(3 + x, 4 + y); }));
  ExpectDecoded(file, 13, 7, [](int x, int y) { return Pattern(3 + x, 10 - y); });
  // the picture object's save of the same area holds the same picture
  m._OGRAPHICS->SETIMGAREATOFILE(3, 4, 13, 7, dir.file("area.png"));
  EXPECT_TRUE(m._OGRAPHICS->_LFILESAVED);
  EXPECT_EQ(readFile(dir.file("area.png")), data) << "BMP content whatever the extension";
}

TEST_F(Bmp, MemoryPictureOf1000By1000) {
  GMEMORY m(2, 1000, 1000, false);
  FillCanvas(m.GETMEMORYDC(), 1000, 1000);
  const std::string file = dir.file("result.bmp");
  ASSERT_TRUE(m.GETMEMORYFILE(file));
  const std::string data = readFile(file);
  ASSERT_EQ(data.size(), 3000054u);
  EXPECT_EQ(data.substr(0, 2), "BM");
  EXPECT_EQ(Le32(data, 2), 3000054u);
  EXPECT_EQ(Le32(data, 10), 54u);
  EXPECT_EQ(Le32(data, 18), 1000u);
  EXPECT_EQ(Le32(data, 22), 1000u);
  EXPECT_EQ(Le32(data, 34), 3000000u);
  // Qt's reader, through the platform's picture loader
  int w = 0, h = 0;
  gdi::HBITMAP b = gdi::LoadPictureFile(file.c_str(), &w, &h);
  ASSERT_NE(b, nullptr);
  ASSERT_EQ(w, 1000);
  ASSERT_EQ(h, 1000);
  const auto& px = BitmapPixels(b);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1000; ++x)
      ASSERT_EQ(px[std::size_t(y) * 1000 + x], Pattern(x, 999 - y)) << x << "," << y;
  gdi::DeleteObject(b);
}

TEST_F(Bmp, WholeCanvasesOfEveryKind) {
  GMEMORY m(2, 21, 9);
  FillCanvas(m.GETMEMORYDC(), 21, 9);
  TESTSURFACE window(0, 21, 9);
  window._OGRAPHICS = new GRAPHICS(&window);
  FillCanvas(window._OGRAPHICS->_PREFRESHMEMDC, 21, 9);
  // a window with its own tool bar: the band of 6 rows above the drawing area, in the backing
  // bitmap too, is not part of the canvas
  TESTSURFACE withBar(0, 21, 9 + 6, 6);
  withBar._OGRAPHICS = new GRAPHICS(&withBar);
  FillCanvas(withBar._OGRAPHICS->_PREFRESHMEMDC, 21, 9);
  for (int y = 9; y < 15; ++y)
    for (int x = 0; x < 21; ++x) gdi::SetPixelV(withBar._OGRAPHICS->_PREFRESHMEMDC, x, y, 0x123456);
  for (GRAPHICS* g : {m._OGRAPHICS, window._OGRAPHICS, withBar._OGRAPHICS}) {
    g->SETBMPCANVASTOFILE(dir.file("own.bmp"));
    EXPECT_TRUE(g->_LFILESAVED);
    EXPECT_EQ(readFile(dir.file("own.bmp")), ExpectedBmp(21, 9, Pattern));
    ExpectDecoded(dir.file("own.bmp"), 21, 9, [](int x, int y) { return Pattern(x, 8 - y); });
    g->SETIMGCANVASTOFILE(dir.file("ole.bmp"));
    EXPECT_TRUE(g->_LFILESAVED);
    ExpectDecoded(dir.file("ole.bmp"), 21, 9, [](int x, int y) { return Pattern(x, 8 - y); });
  }
}

TEST_F(Bmp, NothingIsWrittenWhereThereAreNoPixels) {
  for (int type : {1, 3}) {
    TESTSURFACE s(type, 24, 16);
    s._OGRAPHICS = new GRAPHICS(&s);
    s._OGRAPHICS->SETBMPCANVASTOFILE(dir.file("a.bmp"));
    EXPECT_FALSE(s._OGRAPHICS->_LFILESAVED);
    s._OGRAPHICS->SETIMGAREATOFILE(0, 0, 5, 5, dir.file("a.bmp"));
    EXPECT_FALSE(s._OGRAPHICS->_LFILESAVED);
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.bmp")));
  }
  GMEMORY none(42);
  EXPECT_FALSE(none.GETMEMORYFILE(dir.file("b.bmp")));
  EXPECT_FALSE(std::filesystem::exists(dir.file("b.bmp")));
}

TEST_F(Bmp, FailedSavesAreReportedAndKeepTheOldFile) {
  GMEMORY m(2, 12, 12);
  EXPECT_FALSE(m.GETMEMORYFILE(dir.file("missing/x.bmp")));
  m._OGRAPHICS->SETIMGCANVASTOFILE(dir.file("missing/x.bmp"));
  EXPECT_FALSE(m._OGRAPHICS->_LFILESAVED);
  std::filesystem::create_directory(dir.file("folder.bmp"));
  EXPECT_FALSE(m.GETMEMORYFILE(dir.file("folder.bmp")));
  const std::string keep = dir.file("keep.bmp");
  tsmtest::writeFile(keep, "old");
  {
    // the disk fills up while the file is written: no save reports success, the old file stays
    tsmtest::FileSizeLimit full(300);
    EXPECT_FALSE(m.GETMEMORYFILE(keep));
    m._OGRAPHICS->SETIMGCANVASTOFILE(keep);
    EXPECT_FALSE(m._OGRAPHICS->_LFILESAVED);
    CAPTUREWINDOW w(19, 13, true, Pattern);
    EXPECT_FALSE(SAVEWIN2BMP(w, keep));
    EXPECT_FALSE(m.GETMEMORYFILE(dir.file("new.bmp")));
  }
  EXPECT_EQ(readFile(keep), "old");
  EXPECT_FALSE(std::filesystem::exists(dir.file("new.bmp")));
  // a folder that takes no new file (for a normal user; root writes anywhere), the old file in it
  // writable: no save reports success, the old file stays, nothing is left beside it
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                               std::filesystem::perms::owner_exec);
  const int status = tsmtest::runUnprivileged([&] {
    if (m.GETMEMORYFILE(keep)) return 1;
    m._OGRAPHICS->SETIMGCANVASTOFILE(keep);
    if (m._OGRAPHICS->_LFILESAVED) return 2;
    CAPTUREWINDOW w(19, 13, true, Pattern);
    if (SAVEWIN2BMP(w, keep)) return 3;
    return 0;
  });
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "saves into the locked folder: "
                                                             << tsmtest::describeStatus(status);
  EXPECT_EQ(readFile(keep), "old");
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) left.push_back(e.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"folder.bmp", "keep.bmp"}));
}

TEST_F(Bmp, PictureObjectSaveKeepsTheCallersBitmap) {
  MEMORYPICTURE pic(5, 3, Pattern);
  const auto palette = static_cast<gdi::HPALETTE>(gdi::GetStockObject(gdi::DEFAULT_PALETTE));
  EXPECT_FALSE(SAVEIMAGEOLE("", pic.bmp, palette));
  EXPECT_FALSE(SAVEIMAGEOLE(dir.file("x.bmp"), nullptr, palette));
  ASSERT_TRUE(SAVEIMAGEOLE(dir.file("x.bmp"), pic.bmp, palette));
  EXPECT_EQ(gdi::GetObjectType(pic.bmp), gdi::OBJ_BITMAP) << "the caller still owns its bitmap";
  ExpectDecoded(dir.file("x.bmp"), 5, 3, Pattern);
  // a picture that owns its bitmap deletes it when released; one that does not leaves it
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::PICTDESC desc;
  desc.picType = gdi::PICTYPE_BITMAP;
  desc.hbitmap = gdi::CreateCompatibleBitmap(dc, 2, 2);
  gdi::OleReleasePicture(gdi::OleCreatePictureIndirect(&desc, gdi::FALSE));
  EXPECT_EQ(gdi::GetObjectType(desc.hbitmap), gdi::OBJ_BITMAP);
  gdi::OleReleasePicture(gdi::OleCreatePictureIndirect(&desc, gdi::TRUE));
  EXPECT_EQ(gdi::GetObjectType(desc.hbitmap), 0u);
  gdi::DeleteDC(dc);
}

TEST_F(Bmp, WindowCapture) {
  {
    CAPTUREWINDOW w(19, 13, true, Pattern);
    ASSERT_TRUE(SAVEWIN2BMP(w, dir.file("client.bmp")));
    ExpectDecoded(dir.file("client.bmp"), 19, 13, Pattern);
    ASSERT_TRUE(SAVEWIN2BMP(w, dir.file("whole.bmp"), true));
    const MEMORYPICTURE& whole = w.whole();
    ExpectDecoded(dir.file("whole.bmp"), whole.w, whole.h,
                  [&](int x, int y) { return BitmapPixels(whole.bmp)[std::size_t(y) * whole.w + x]; });
    EXPECT_EQ(w.released, w.taken);
  }
  {
    CAPTUREWINDOW w(19, 13, false, Pattern);
    ASSERT_TRUE(SAVEWIN2BMP(w, dir.file("fallback.bmp"), true));
    ExpectDecoded(dir.file("fallback.bmp"), 19, 13, Pattern);
    EXPECT_FALSE(SAVEWIN2BMP(w, ""));
    EXPECT_EQ(w.released, w.taken);
  }
}

}  // namespace
