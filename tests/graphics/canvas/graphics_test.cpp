// The canvas and its surface: construction forms, drawing area, backing bitmap, device values,
// destruction, the choice of device context per device type and pass, the pattern brush.
#include "graphics/canvas/graphics.h"

#include <cstring>

#include "graphics/canvas/object_refresh_bmp.h"
#include "graphics/canvas/object_shape.h"
#include "test_surface.h"

namespace {

// Fixture that records the total of live GDI objects before each test and expects the same total
// afterwards, so any canvas, brush, bitmap or context a test leaves alive fails it in TearDown.
class Canvas : public ::testing::Test {
 protected:
  void SetUp() override { before_ = gdi::GetLiveObjects().total(); }
  void TearDown() override { EXPECT_EQ(gdi::GetLiveObjects().total(), before_); }

 private:
  std::size_t before_ = 0;
};

// One, two or four INIT arguments leave the canvas following the 300 x 200 surface at origin 0, 0.
// Three arguments give a width and height of 120 x 80. Five give x, y, width and height. In every
// case the offsets equal the origin.
TEST_F(Canvas, ConstructionFormsByNumberOfArguments) {
  TESTSURFACE s(2, 300, 200);
  struct Case {
    const char* name;
    std::function<void(GRAPHICS&)> init;
    bool follows;
    int32_t x, y, w, h;
  };
  const Case cases[] = {
      {"surface only", [&](GRAPHICS& g) { g.INIT(&s); }, true, 0, 0, 300, 200},
      {"two", [&](GRAPHICS& g) { g.INIT(&s, 50); }, true, 0, 0, 300, 200},
      {"four", [&](GRAPHICS& g) { g.INIT(&s, 1, 2, 3); }, true, 0, 0, 300, 200},
      {"three", [&](GRAPHICS& g) { g.INIT(&s, 120, 80); }, false, 0, 0, 120, 80},
      {"five", [&](GRAPHICS& g) { g.INIT(&s, 10, 20, 120, 80); }, false, 10, 20, 120, 80},
  };
  for (const Case& c : cases) {
    GRAPHICS g;
    c.init(g);
    EXPECT_EQ(g._LSIZEFROMDEVICE, c.follows) << c.name;
    EXPECT_EQ(g._OORIGIN, POINT(c.x, c.y)) << c.name;
    EXPECT_EQ(g._ODIM, DIMENSION(c.w, c.h)) << c.name;
    EXPECT_EQ(g._NOFFSETX, c.x) << c.name;
    EXPECT_EQ(g._NOFFSETY, c.y) << c.name;
  }
}

TEST_F(Canvas, InitSetsTheDefaults) {
  TESTSURFACE s(2, 100, 100);
  GRAPHICS g(&s);
  EXPECT_EQ(g._NBACKGRCOLOR, 0xFFFFFFu);
  EXPECT_EQ(g._NLINECOLOR, 0u);
  EXPECT_EQ(g._NTEXTCOLOR, 0u);
  EXPECT_EQ(g._NFILLCOLOR, 0xFFFFFFu);
  EXPECT_EQ(g._NFILLHATCHCOL, 0u);
  EXPECT_EQ(g._NGRADIENTCOLOR, 0u);
  EXPECT_EQ(g._NSHADOWCOLOR, 0x808080u);
  EXPECT_EQ(g._NLINECAP, 0x11200);
  EXPECT_EQ(g._NRASTERMODE, 13);
  EXPECT_EQ(g._NFILLPATTERN, 32);
  EXPECT_EQ(g._NLINEWIDTH, 1);
  EXPECT_EQ(g._FFACTORX, 1.0);
  EXPECT_EQ(g._FSHADOWSIZE, 4.0);
  EXPECT_EQ(g._NSHADOWDIR, 7u);
  EXPECT_EQ(g._NMARKERSURF, 5);
  EXPECT_DOUBLE_EQ(g._FMARKERSIZE, 5.67);
  EXPECT_EQ(g._AFILLPATTERN, std::vector<uint32_t>(64, 0xFFFFFFu));
  EXPECT_NE(g._PFONT, nullptr);
  EXPECT_EQ(g._UFONTFACE.asLong(), 32);
  EXPECT_EQ(g._NPIXPROINCHX, 96u);
  EXPECT_EQ(g._NPIXPROINCHY, 96u);
  EXPECT_EQ(g._PREFRESHMEMDC, nullptr) << "only screen windows have a backing bitmap";
  EXPECT_GE(s.backgrounds, 1) << "the surface got its background brush";
}

// Type 0 surface with a 25-pixel tool bar: the drawing area loses the band (150 - 25 = 125), while
// the backing bitmap keeps the full 150 rows.
TEST_F(Canvas, AWindowsOwnToolBarIsTakenOffTheDrawingArea) {
  TESTSURFACE s(0, 200, 150, 25);
  GRAPHICS g(&s);
  EXPECT_EQ(g._NTOPSPACE, 25);
  EXPECT_EQ(g._ODIM, DIMENSION(200, 125));
  ASSERT_NE(g._PREFRESHBMP, nullptr);
  gdi::BITMAP bm;
  gdi::GetObjectA(g._PREFRESHBMP, sizeof bm, &bm);
  EXPECT_EQ(bm.bmHeight, 150) << "the backing bitmap holds the tool-bar band too";
  // A surface flagged shellOrScroll keeps its full height even with the same 25-pixel bar.
  TESTSURFACE shell(0, 200, 150, 25);
  shell.shellOrScroll = true;
  GRAPHICS gs(&shell);
  EXPECT_EQ(gs._NTOPSPACE, 0);
  EXPECT_EQ(gs._ODIM.HEIGHT, 150);
  TESTSURFACE memory(2, 200, 150, 25);
  GRAPHICS gm(&memory);
  EXPECT_EQ(gm._NTOPSPACE, 0) << "only windows take a tool bar off";
  // The surface is 10 high with a 25-pixel bar, so 10 - 25 = -15; the test expects the height to
  // stop at 0.
  TESTSURFACE tiny(0, 200, 10, 25);
  GRAPHICS gt(&tiny);
  EXPECT_EQ(gt._ODIM.HEIGHT, 0) << "never negative";
}

// A red mark at (5, 5) shows whether INTERNSETDEVPAR reuses the bitmap at an unchanged size or
// rebuilds it after a resize.
TEST_F(Canvas, TheBackingBitmapIsBuiltOncePerSizeAndClearedToTheBackground) {
  TESTSURFACE s(0, 120, 90);
  GRAPHICS g(&s);
  const gdi::HBITMAP first = g._PREFRESHBMP;
  ASSERT_NE(first, nullptr);
  gdi::SetPixelV(g._PREFRESHMEMDC, 5, 5, 0x0000FF);
  g.INTERNSETDEVPAR();
  EXPECT_EQ(g._PREFRESHBMP, first) << "same size: same bitmap with its content";
  EXPECT_EQ(gdi::GetPixel(g._PREFRESHMEMDC, 5, 5), 0x0000FFu);
  // The background changes before the resize, so a rebuilt bitmap shows colour 3 where the red
  // mark was, proving it was cleared and not copied.
  g.SETBACKGROUNDCOLOR(3);
  s.resize(100, 80);
  g.INTERNSETDEVPAR();
  EXPECT_NE(g._PREFRESHMEMDC, nullptr);
  EXPECT_EQ(g._NREFRESHWIDTH, 100);
  EXPECT_EQ(gdi::GetPixel(g._PREFRESHMEMDC, 5, 5), g.CHANGENUM2RGB(3)) << "cleared anew";
  EXPECT_EQ(gdi::GetBkColor(g._PREFRESHMEMDC), g.CHANGENUM2RGB(3));
}


TEST_F(Canvas, RefreshCopiesTheBoxBackAndNothingForAnEmptyBox) {
  TESTSURFACE s(0, 60, 40);
  GRAPHICS g(&s);
  gdi::HBRUSH red = gdi::CreateSolidBrush(0x0000FF);
  gdi::RECT all{-1, -1, 61, 41};
  gdi::FillRect(g._PREFRESHMEMDC, &all, red);
  gdi::DeleteObject(red);
  // Zero height here and zero width on the next line: neither box may copy anything, so the window
  // pixel stays 0.
  g.INTERNREFRESH(BOUNDINGBOX(POINT(10, 5), DIMENSION(0, 20)));
  g.INTERNREFRESH(BOUNDINGBOX(POINT(10, 5), DIMENSION(20, 0)));
  EXPECT_EQ(s.pixel(15, 30), 0u) << "nothing copied";
  // the box from (10, 5) of 20 x 10: logical rows 5..14, device rows 25..34 of a 40-high image
  g.INTERNREFRESH(BOUNDINGBOX(POINT(10, 5), DIMENSION(20, 10)));
  int copied = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) {
      const bool in = x >= 10 && x < 30 && y >= 25 && y <= 34;
      EXPECT_EQ(s.pixel(x, y) == 0x0000FFu, in) << x << "," << y;
      copied += in;
    }
  // The copied box is 20 columns (10..29) by 10 rows (25..34), so exactly 200 pixels must turn
  // red.
  EXPECT_EQ(copied, 200);
}

// The first DESTROY brings the total back to what the surface alone holds. A second DESTROY leaves
// _ODEVICE null and frees nothing more.
TEST_F(Canvas, DestroyFreesEverythingOnceAndTwiceIsHarmless) {
  const std::size_t before = gdi::GetLiveObjects().total();
  {
    TESTSURFACE s(0, 80, 60);
    const std::size_t withSurface = gdi::GetLiveObjects().total();
    GRAPHICS g(&s);
    EXPECT_GT(gdi::GetLiveObjects().total(), withSurface);
    g.DESTROY();
    EXPECT_EQ(gdi::GetLiveObjects().total(), withSurface);
    g.DESTROY();
    EXPECT_EQ(g._ODEVICE, nullptr);
    EXPECT_EQ(gdi::GetLiveObjects().total(), withSurface);
  }
  EXPECT_EQ(gdi::GetLiveObjects().total(), before);
}

TEST_F(Canvas, RuntimeLevelAndLibraryVersion) {
  // A string without numbers gives 27. The string holding both 2.7 and 2.0 gives 20, and "2.6"
  // gives 26.
  EXPECT_EQ(RUNTIMELEVELOF("no numbers here"), 27);
  EXPECT_EQ(RUNTIMELEVELOF("version 2.7 built on 2.0"), 20);
  EXPECT_EQ(RUNTIMELEVELOF("2.6"), 26);
  INITFUNCTION();
  // After INITFUNCTION the runtime level must equal GETVOVERSION and be 20 or a value from 25 to
  // 28.
  EXPECT_EQ(GWRUNTIMEVERSION, GETVOVERSION());
  EXPECT_TRUE(GWRUNTIMEVERSION == 20 || (GWRUNTIMEVERSION >= 25 && GWRUNTIMEVERSION <= 28));
  EXPECT_DOUBLE_EQ(GETGRAPHICSVERSION(), 12.05);
}

// A drawing object that draws one pixel in every pass it gets a context for.
class PROBE : public OBJECTSHAPE {
 public:
  PROBE& INIT(GRAPHICS* owner) {
    _OOWNER = owner;
    OBJECTSHAPE::INIT();
    return *this;
  }
  // Passes 1 and 2 are asked for in order and the loop stops at the first null context, so passes
  // counts the contexts handed out.
  PROBE& DRAW() override {
    for (int pass = 1; pass <= 2; ++pass) {
      const gdi::HDC dc = SELECTDRAWDC(pass);
      if (dc == nullptr) break;
      gdi::SetPixelV(dc, 3, 3, 0x00FF00);
      ++passes;
    }
    return *this;
  }
  int passes = 0;
};

// Types 0 to 3 get the surface context in pass 1 and type 7 none. Only type 0 also gets the
// backing memory context in pass 2. Passes 0 and 3 are always null.
TEST_F(Canvas, SelectDrawDCByDeviceTypeAndPass) {
  for (int type : {0, 1, 2, 3, 7}) {
    TESTSURFACE s(type, 40, 30);
    GRAPHICS g(&s);
    PROBE p;
    p.INIT(&g);
    {
      // DRAWING is given the surface context only for types 0 and 1, yet pass 1 still expects s.dc
      // for types 2 and 3.
      DRAWOBJECT::DRAWING d(p, type <= 1 ? s.dc : nullptr);
      const gdi::HDC expect1 = type == 0 || type == 1 || type == 2 || type == 3 ? s.dc : nullptr;
      EXPECT_EQ(p.SELECTDRAWDC(1), expect1) << "type " << type;
      EXPECT_EQ(p.SELECTDRAWDC(2), type == 0 ? g._PREFRESHMEMDC : nullptr) << "type " << type;
      EXPECT_EQ(p.SELECTDRAWDC(3), nullptr);
      EXPECT_EQ(p.SELECTDRAWDC(0), nullptr);
    }
    DRAWONSURFACE(g, p);
    // The pass counts follow the contexts above: 2 for a window, 0 for type 7 and 1 otherwise.
    EXPECT_EQ(p.passes, type == 0 ? 2 : type == 7 ? 0 : 1) << "type " << type;
    EXPECT_EQ(p._OOWNER, nullptr) << "destroyed objects let go of their canvas";
  }
}

// A 0 x 0 window builds no backing bitmap, so pass 2 returns null and DRAW stops after the window
// pass.
TEST_F(Canvas, AnEmptyFirstAreaBuildsNoBackingBitmap) {
  TESTSURFACE s(0, 0, 0);
  GRAPHICS g(&s);
  EXPECT_EQ(g._PREFRESHMEMDC, nullptr);
  // drawing then goes to the window only: one pass
  PROBE p;
  p.INIT(&g);
  DRAWONSURFACE(g, p);
  EXPECT_EQ(p.passes, 1);
}

// The same pixel (3, 3) must be green both on the window and in the backing bitmap, since both
// passes draw it.
TEST_F(Canvas, BothPassesOfAWindowDrawTheSamePicture) {
  TESTSURFACE s(0, 40, 30);
  GRAPHICS g(&s);
  PROBE p;
  p.INIT(&g);
  DRAWONSURFACE(g, p);
  EXPECT_EQ(gdi::GetPixel(s.dc, 3, 3), 0x00FF00u);
  EXPECT_EQ(gdi::GetPixel(g._PREFRESHMEMDC, 3, 3), 0x00FF00u);
}

// Cell 0 is set to red in 0x00RRGGBB order. After filling an 8 x 8 tile it appears at (0, 7), the
// lower-left pixel, and GetPixel reads it back as 0x0000FF, with red in the low byte.
TEST_F(Canvas, PatternBrushCellOneIsTheLowerLeftPixelOfTheTile) {
  std::vector<uint32_t> cells(64, 0xFFFFFF);
  cells[0] = 0xFF0000;  // 0x00RRGGBB: red
  gdi::HBRUSH b = OBJECTSHAPE::CREATEBMPBRUSH(cells);
  ASSERT_NE(b, nullptr);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP bmp = gdi::CreateCompatibleBitmap(dc, 8, 8);
  gdi::HBITMAP old = gdi::SelectObject(dc, bmp);
  gdi::RECT r{0, 0, 8, 8};
  gdi::FillRect(dc, &r, b);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(gdi::GetPixel(dc, x, y), (x == 0 && y == 7) ? 0x0000FFu : 0xFFFFFFu) << x << "," << y;
  // The original bitmap is selected back before the bitmap, context and brush are deleted, so the
  // fixture's live-object count balances.
  gdi::SelectObject(dc, old);
  gdi::DeleteObject(bmp);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(b);
}

}  // namespace
