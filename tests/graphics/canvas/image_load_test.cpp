// Loading pictures and drawing them: the loader order, the loaders' sizes, bitmap objects from
// BMP files, and the bitmap drawing objects' placements, orientations and transparency.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/canvas/bitmap_file.h"
#include "graphics/canvas/graphics.h"
#include "graphics/canvas/image_funct.h"
#include "graphics/canvas/image_gif.h"
#include "graphics/canvas/object_source_bmp.h"
#include "graphics/windows/g_memory.h"
#include "platform/user/input.h"
#include "picture_fixture.h"
#include "test_surface.h"

namespace {

using namespace picturetest;
using IMAGE = OBJECTSOURCEBMP::IMAGE;

class Pictures : public PictureTest {};

// ---- the loader order, seen through loaders that note their calls

std::vector<std::string> calls;
gdi::HBITMAP fakeResult = nullptr;
gdi::HBITMAP FakeOle(const std::string&, int32_t& w, int32_t& h, gdi::HDC) {
  calls.push_back("ole");
  w = h = 0;
  return nullptr;
}
gdi::HBITMAP FakeApi(const std::string&, int32_t& w, int32_t& h) {
  calls.push_back("api");
  w = h = 0;
  return fakeResult;
}
gdi::HBITMAP FakeVo(const std::string&, int32_t& w, int32_t& h, gdi::HDC) {
  calls.push_back("vo");
  w = h = 0;
  return nullptr;
}

TEST_F(Pictures, LoaderOrder) {
  EXPECT_EQ(GWRUNTIMEVERSION, 28) << "the run-time level is fixed";
  EXPECT_EQ(GETVOVERSION(), 28);
  const IMAGELOADERS fakes{FakeOle, FakeApi, FakeVo};
  struct Case {
    const char* file;
    uint16_t level;
    bool apiFinds;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"map.bmp", 28, false, {"ole", "api", "vo"}},
      {"MAP.BMP", 28, true, {"ole", "api"}},
      {"a.BmP.old/picture", 28, false, {"ole", "api", "vo"}},  // ".BMP" anywhere, any case
      {"picture.png", 28, false, {"ole", "vo"}},               // never the BMP loader
      {"picture.bm", 28, false, {"ole", "vo"}},
      {"picture.png", 20, false, {"ole"}},                     // below level 25: no run-time loader
      {"map.bmp", 20, false, {"ole", "api"}},
  };
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    calls.clear();
    GWRUNTIMEVERSION = c.level;
    fakeResult = c.apiFinds ? gdi::CreateCompatibleBitmap(dc, 3, 3) : nullptr;
    int32_t w = -1, h = -1;
    gdi::HBITMAP b = LOADIMAGEFILE(c.file, w, h, dc, fakes);
    EXPECT_EQ(calls, c.expected) << c.file << " at level " << c.level;
    EXPECT_EQ(b, fakeResult);
    gdi::DeleteObject(b);
  }
  GWRUNTIMEVERSION = 28;
  gdi::DeleteDC(dc);
}

// A GIF of the cube pattern written by our encoder: its pixel (i, j), counted from the top-left
// corner, is CubePattern(i, h - 1 - j) (the encoder takes the bitmap's bottom row first).
std::string WriteGif(const tsmtest::TempDir& dir, const std::string& name, int w, int h) {
  MEMORYPICTURE pic(w, h, CubePattern);
  const std::string file = dir.file(name);
  EXPECT_TRUE(SAVEIMAGEGIF(file, pic.dc, pic.bmp));
  return file;
}

TEST_F(Pictures, PictureObjectLoaderSizes) {
  const std::string gif = WriteGif(dir, "p.gif", 12, 7);
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  int32_t w = 0, h = 0;
  gdi::HBITMAP b = LOADIMAGEOLE(gif, w, h, screen);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 7);
  EXPECT_EQ(BitmapPixels(b)[0], CubePattern(0, 6)) << "upright: the top-left pixel first";
  gdi::DeleteObject(b);
  // without a context only the size is measured
  EXPECT_EQ(LOADIMAGEOLE(gif, w, h, nullptr), nullptr);
  EXPECT_EQ(w, 12);
  EXPECT_EQ(h, 7);
  // on a context of twice the screen's resolution the picture is twice as large
  gdi::HDC fine = gdi::CreateCompatibleDC(screen);
  gdi::DEVICECAPS caps = gdi::ScreenCaps();
  caps.logPixelsX = caps.logPixelsY = 192;
  gdi::SetDeviceCaps(fine, caps);
  b = LOADIMAGEOLE(gif, w, h, fine);
  EXPECT_EQ(w, 24);
  EXPECT_EQ(h, 14);
  gdi::DeleteObject(b);
  tsmtest::writeFile(dir.file("text.bmp"), "no picture");
  for (const std::string& bad : {dir.file("text.bmp"), dir.file("missing.gif"), dir.path().string()}) {
    w = h = 5;
    EXPECT_EQ(LOADIMAGEOLE(bad, w, h, screen), nullptr) << bad;
    EXPECT_EQ(w + h, 0);
    w = h = 5;
    EXPECT_EQ(LOADIMAGEAPI(bad, w, h), nullptr) << bad;
    EXPECT_EQ(w + h, 0);
  }
  gdi::DeleteDC(fine);
  gdi::DeleteDC(screen);
}

TEST_F(Pictures, MemorySurfaceAndBitmapObjectsFromFiles) {
  const std::string gif = WriteGif(dir, "m.gif", 9, 6);
  GMEMORY m(gif);
  EXPECT_EQ(m._NBMPWIDTH, 9);
  EXPECT_EQ(m._NBMPHEIGHT, 6);
  EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 4, 0), gdi::SwapRB(CubePattern(4, 0)));
  // a BMP file as a bitmap object
  GMEMORY source(2, 8, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 8; ++x) gdi::SetPixelV(source.GETMEMORYDC(), x, y, gdi::SwapRB(Pattern(x, y)));
  ASSERT_TRUE(source.GETMEMORYFILE(dir.file("b.bmp")));
  BMPFROMFILE bmp(dir.file("b.bmp"));
  ASSERT_NE(bmp.HANDLE(), nullptr);
  EXPECT_EQ(BitmapPixels(bmp.HANDLE())[0], Pattern(0, 4));
  BMPFROMFILE none(dir.file("nothing.bmp"));
  EXPECT_EQ(none.HANDLE(), nullptr);
  BMPFROMFILE gifIsNoBmp(gif);
  EXPECT_EQ(gifIsNoBmp.HANDLE(), nullptr);
}

// ---- orientations

IMAGE Numbered(int w, int h) {
  IMAGE img;
  img.w = w;
  img.h = h;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) img.px.push_back(uint32_t(j * 1000 + i));
  return img;
}

TEST_F(Pictures, Orientations) {
  const IMAGE in = Numbered(40, 10);
  struct Case {
    uint16_t orientation;
    int w, h;
    // where pixel (i, j) goes
    std::function<std::pair<int, int>(int, int)> to;
  };
  const int w = 40, h = 10;
  const Case cases[] = {
      {0, w, h, [](int i, int j) { return std::pair(i, j); }},
      {7, w, h, [](int i, int j) { return std::pair(i, j); }},
      {1, h, w, [&](int i, int j) { return std::pair(h - 1 - j, i); }},
      {2, w, h, [&](int i, int j) { return std::pair(w - 1 - i, h - 1 - j); }},
      {3, h, w, [&](int i, int j) { return std::pair(j, w - 1 - i); }},
      {4, w, h, [&](int i, int j) { return std::pair(i, h - 1 - j); }},
      {5, w, h, [&](int i, int j) { return std::pair(w - 1 - i, j); }},
      {11, h, w, [&](int i, int j) { return std::pair(h - 1 - j, i); }},
      {10, w, h, [](int i, int j) { return std::pair(i, j); }},
  };
  for (const Case& c : cases) {
    const IMAGE out = OBJECTSOURCEBMP::ORIENT(in, c.orientation);
    ASSERT_EQ(out.w, c.w) << c.orientation;
    ASSERT_EQ(out.h, c.h) << c.orientation;
    const uint32_t invert = c.orientation >= 10 ? 0xFFFFFFu : 0u;
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const auto [x, y] = c.to(i, j);
        ASSERT_EQ(out.at(x, y), in.at(i, j) ^ invert) << c.orientation << " " << i << "," << j;
      }
  }
}

// ---- drawing on a canvas

// Canvas pixel (x, y), y counted upward, as 0x00RRGGBB.
uint32_t At(GMEMORY& m, int x, int y) { return gdi::SwapRB(gdi::GetPixel(m.GETMEMORYDC(), x, y)); }

TEST_F(Pictures, PlacementsAndSizes) {
  const std::string gif = WriteGif(dir, "s.gif", 30, 30);  // top row is CubePattern(x, 29)
  // the file's pixel (i, j) counted from its top-left corner
  auto file = [](int i, int j) { return CubePattern(i, 29 - j); };
  {
    GMEMORY m(2, 100, 100);
    m._OGRAPHICS->PAINTBMPORIGINAL(10, 20, gif);
    // upright, lower-left corner on the point
    EXPECT_EQ(At(m, 10, 20), file(0, 29));
    EXPECT_EQ(At(m, 39, 49), file(29, 0));
    EXPECT_EQ(At(m, 10, 19), 0u) << "nothing below the point";
    EXPECT_EQ(At(m, 10, 50), 0u) << "nothing above the picture";
    // width or height 0 draws the picture at its own size
    m._OGRAPHICS->PAINTBMPSTRETCHED(50, 50, 0, 40, gif);
    EXPECT_EQ(At(m, 79, 79), file(29, 0));
    EXPECT_EQ(At(m, 80, 80), 0u);
    // anchor 10 centres the picture on the point
    m._OGRAPHICS->PAINTBMPORIGINAL(85, 15, gif, 10);
    EXPECT_EQ(At(m, 70, 0), file(0, 29));
  }
  {
    GMEMORY m(2, 100, 100);
    m._OGRAPHICS->PAINTBMPSTRETCHED(0, 0, 60, 90, gif);
    EXPECT_EQ(At(m, 0, 0), file(0, 29));
    EXPECT_EQ(At(m, 59, 89), file(29, 0));
    EXPECT_EQ(At(m, 1, 0), file(0, 29)) << "doubled across";
    EXPECT_EQ(At(m, 60, 0), 0u);
  }
  {
    // tiling a 100 x 100 canvas with a 30 x 30 picture: four columns and rows of copies from
    // the top-left corner, the last ones cut to 10 pixels
    GMEMORY m(2, 100, 100);
    m._OGRAPHICS->PAINTBMPREPEAT(gif);
    for (int y = 0; y < 100; y += 7)
      for (int x = 0; x < 100; x += 3) ASSERT_EQ(At(m, x, y), file(x % 30, (99 - y) % 30)) << x << "," << y;
  }
  {
    GMEMORY m(2, 60, 45);
    m._OGRAPHICS->PAINTBMPCANVAS(gif);
    EXPECT_EQ(At(m, 0, 44), file(0, 0));
    EXPECT_EQ(At(m, 59, 0), file(29, 29));
    m._OGRAPHICS->SETWORLDORIGIN(5, 3);
    m._OGRAPHICS->PAINTBMPRESTORE(gif);
    EXPECT_EQ(At(m, 5, 3), file(0, 29)) << "at the canvas offset, its own size";
    EXPECT_EQ(At(m, 34, 32), file(29, 0));
  }
}

TEST_F(Pictures, TransparencyAndTheCallersBitmap) {
  // a caller's bitmap: red border one pixel wide around a blue field, top-left pixel red
  gdi::HDC screen = gdi::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  BITMAP object(gdi::CreateCompatibleBitmap(screen, 6, 4));
  gdi::DeleteDC(screen);
  auto& px = BitmapPixels(object.HANDLE());
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) px[y * 6 + x] = (x == 0 || y == 0 || x == 5 || y == 3) ? 0xFF0000 : 0x0000FF;
  const auto original = px;
  GMEMORY m(2, 20, 20);
  auto& canvas =
      BitmapPixels(static_cast<gdi::HBITMAP>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP)));
  std::fill(canvas.begin(), canvas.end(), 0x00FF00u);
  // 9999: the top-left pixel's colour (red) is transparent
  m._OGRAPHICS->PAINTBMPORIGINAL(2, 2, USUAL(&object), NIL, true, 9999);
  EXPECT_EQ(At(m, 2, 2), 0x00FF00u) << "the red border lets the background through";
  EXPECT_EQ(At(m, 3, 3), 0x0000FFu);
  // an explicit colour (an RGB value, red in the low byte) and orientation 11: the colour is
  // looked for after the colours were inverted, so the blue field is yellow by then
  m._OGRAPHICS->PAINTBMPORIGINAL(10, 2, USUAL(&object), NIL, true, int(gdi::RGB(255, 255, 0)), 11);
  EXPECT_EQ(At(m, 10, 2), 0x00FFFFu) << "inverted red";
  EXPECT_EQ(At(m, 11, 3), 0x00FF00u) << "the (inverted) blue field is transparent";
  EXPECT_EQ(At(m, 13, 7), 0x00FFFFu) << "turned: 4 wide and 6 high";
  EXPECT_EQ(At(m, 14, 2), 0x00FF00u);
  EXPECT_EQ(px, original) << "the caller's bitmap is never changed";
  EXPECT_EQ(gdi::GetObjectType(object.HANDLE()), gdi::OBJ_BITMAP);
}

TEST_F(Pictures, WindowsDrawOnTheSurfaceAndTheBackingBitmap) {
  const std::string gif = WriteGif(dir, "w.gif", 4, 3);
  TESTSURFACE s(0, 30, 20);
  s._OGRAPHICS = new GRAPHICS(&s);
  s._OGRAPHICS->PAINTBMPORIGINAL(5, 6, gif);
  const uint32_t topLeft = CubePattern(0, 2);
  EXPECT_EQ(s.pixel(5, 19 - 8), gdi::SwapRB(topLeft)) << "on the screen image";
  EXPECT_EQ(gdi::SwapRB(gdi::GetPixel(s._OGRAPHICS->_PREFRESHMEMDC, 5, 8)), topLeft)
      << "and in the backing bitmap";
  s._OGRAPHICS->PAINTBMPDIRECT(20, 10, 0, 0, gif);
  EXPECT_EQ(s.pixel(20, 19 - 12), gdi::SwapRB(topLeft)) << "the picture object draws it upright";
  s._OGRAPHICS->PAINTBMPDIRECT(0, 0, 8, 6, gif);
  EXPECT_EQ(s.pixel(1, 19 - 5), gdi::SwapRB(topLeft)) << "stretched to twice its size";
  s._OGRAPHICS->PAINTBMPORIGINAL(1, 1, dir.file("missing.gif"));
  s._OGRAPHICS->PAINTBMPDIRECT(1, 1, 0, 0, dir.file("missing.gif"));
}

// The busy pointer shows from before the surface's context is fetched until the picture is
// drawn, or found missing; the pointer before it is back afterwards.
TEST_F(Pictures, TheBusyPointerShowsWhileABitmapIsDrawn) {
  class WATCHED : public TESTSURFACE {
   public:
    using TESTSURFACE::TESTSURFACE;
    gdi::HDC BITMAPDC() const override {
      seen.insert(user::GetCursor());
      return TESTSURFACE::BITMAPDC();
    }
    mutable std::set<user::HCURSOR> seen;
  };
  const user::HCURSOR wait = user::LoadStockCursor(user::IDC_WAIT);
  const user::HCURSOR arrow = user::LoadStockCursor(user::IDC_ARROW);
  const std::string gif = WriteGif(dir, "b.gif", 4, 3);
  for (const std::string& source : {gif, dir.file("missing.gif")}) {
    SCOPED_TRACE(source);
    WATCHED s(2, 20, 10);
    GRAPHICS g(&s);
    user::SetCursor(arrow);
    s.seen.clear();
    g.PAINTBMPORIGINAL(0, 0, source);
    EXPECT_EQ(s.seen, (std::set<user::HCURSOR>{wait}));
    EXPECT_EQ(user::GetCursor(), arrow);
  }
}

// The opens of one file while a picture object draws it: the file is read once, also when the
// picture is drawn at its own size.
TEST_F(Pictures, TheDirectBitmapReadsItsFileOnce) {
  const std::string gif = WriteGif(dir, "once.gif", 4, 3);
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  // closes are watched too: two opens in a row with nothing read between would come as one event
  ASSERT_GE(inotify_add_watch(watch, gif.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
  auto opens = [&] {
    int n = 0;
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(watch, buffer, sizeof buffer)) > 0;)
      for (char* p = buffer; p < buffer + got; p += sizeof(inotify_event) + reinterpret_cast<inotify_event*>(p)->len)
        n += (reinterpret_cast<inotify_event*>(p)->mask & IN_OPEN) != 0;
    return n;
  };
  TESTSURFACE s(0, 30, 20);
  s._OGRAPHICS = new GRAPHICS(&s);
  struct Case {
    double width, height;
  };
  for (const Case c : {Case{0, 0}, Case{8, 0}, Case{0, 6}, Case{8, 6}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    opens();
    s.clear(gdi::RGB(255, 255, 255));
    s._OGRAPHICS->PAINTBMPDIRECT(2, 2, c.width, c.height, gif);
    EXPECT_EQ(opens(), 1);
    const int side = c.width == 0 || c.height == 0 ? 1 : 2;  // its own size, or twice it
    EXPECT_EQ(s.pixel(2, 19 - 2 - 3 * side + 1), gdi::SwapRB(CubePattern(0, 2))) << "the top-left pixel";
    EXPECT_EQ(s.pixel(2 + 4 * side, 19 - 2), 0xFFFFFFu) << "nothing right of the picture";
  }
  close(watch);
}

}  // namespace
