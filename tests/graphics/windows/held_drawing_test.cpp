// Drawing held in a window's backing bitmap: held rectangles reach the window only when it is
// shown, and then with exactly their own pixels, so that the window ends as the same drawing made
// on it directly leaves it, also where the window no longer showed its backing bitmap, under clips
// that change meanwhile and between shapes that cannot be held; other surfaces draw as always.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas/graphics.h"
#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_memory.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/raster.h"
#include "platform/gui/app_window.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr uint32_t BASE = gdi::RGB(90, 120, 150);

// Paints nothing of its own: the tests draw on its canvas themselves.
class CANVASWINDOW : public GCHILDAPPWINDOW {
 public:
  using GCHILDAPPWINDOW::GCHILDAPPWINDOW;
  void PAINT() override { ++paints; }
  int paints = 0;
};

std::vector<uint32_t> PIXELSOF(gdi::HBITMAP bitmap, bool owned) {
  std::vector<uint32_t> p = gdi::Lookup<gdi::Bitmap>(bitmap)->pixels;
  if (owned) gdi::DeleteObject(bitmap);
  return p;
}

class HeldDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 420, 320, user::FALSE);
    owner->SHOW();
    probe = std::make_unique<CANVASWINDOW>(owner.get());
    user::MoveWindow(probe->HANDLE(), 10, 10, 260, 180, user::FALSE);
    probe->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return probe->paints >= 1; }));
    SETTLE(100);
    ASSERT_NE(g()._PREFRESHBMP, nullptr) << "the window has its backing bitmap";
  }
  void TearDown() override {
    probe.reset();
    owner.reset();
  }
  GRAPHICS& g() { return *probe->_OGRAPHICS; }
  int width() const { return probe->CANVASAREA().WIDTH(); }
  int height() const { return probe->CANVASAREA().HEIGHT(); }
  // the window's picture and the backing bitmap, rows from the top
  std::vector<uint32_t> window() const { return PIXELSOF(user::CopyWindowImage(probe->CANVASHANDLE()), true); }
  std::vector<uint32_t> backing() { return PIXELSOF(g()._PREFRESHBMP, false); }

  // Window and backing bitmap in one colour, no clip; then the window alone spoilt with a colour
  // of its own for every pixel, as a window shows that no longer shows its backing bitmap.
  void start() {
    g().SETCLIPREGION(0, 0, width(), height(), 0);
    FILLCANVAS(g(), BASE, 0, 0, width(), height());
    gdi::HDC dc = user::GetDC(probe->CANVASHANDLE());
    for (int y = 0; y < height(); ++y)
      for (int x = 0; x < width(); ++x) gdi::SetPixelV(dc, x, y, gdi::RGB(x * 7 & 0xFF, y * 5 & 0xFF, (x + y) & 0xFF));
    user::ReleaseDC(probe->CANVASHANDLE(), dc);
  }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<CANVASWINDOW> probe;
};

struct HELDCASE {
  const char* name;
  bool heldOnly;  // every shape is held: nothing reaches the window before it is shown
  std::function<void(GRAPHICS&, int w, int h)> draw;
};

// A column of touching cells and the next columns (one box each), apart from a cell of its own.
void CELLS(GRAPHICS& g, int, int) {
  g.SETFILLCOLOR(3);
  g.SETLINECOLOR(5);
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 6; ++row) g.PAINTRECTANGLE(20 + col * 7, 30 + row * 5, 7, 5, 1, 0);
  g.PAINTRECTANGLE(150, 100, 9, 9, 1, 0);
}

const HELDCASE CASES[] = {
    {"cells", true, CELLS},
    {"an outline leaves its inside alone", true,
     [](GRAPHICS& g, int, int) {
       g.SETLINECOLOR(4);
       g.PAINTRECTANGLEALIGNED(30, 20, 200, 140, 0);
       g.SETFILLHATCH(160);  // filled, but the fill code draws the outline only
       g.PAINTRECTANGLEALIGNED(60, 50, 120, 90, 1);
     }},
    {"a single pixel and a line of pixels", true,
     [](GRAPHICS& g, int, int) {
       g.SETLINECOLOR(2);
       g.PAINTRECTANGLEALIGNED(40, 40, 40, 40, 1);
       g.PAINTRECTANGLEALIGNED(50, 60, 180, 60, 0);
       g.PAINTRECTANGLEALIGNED(70, 10, 70, 120, 0);
     }},
    {"over the edges of the canvas", true,
     [](GRAPHICS& g, int w, int h) {
       g.SETFILLCOLOR(6);
       g.PAINTRECTANGLEALIGNED(-30, -20, 40, 30, 1);
       g.PAINTRECTANGLEALIGNED(w - 25, h - 15, w + 40, h + 30, 1);
       g.PAINTRECTANGLEALIGNED(-10, h / 2, w + 10, h / 2 + 3, 0);
     }},
    {"pattern and opaque hatch fills", true,
     [](GRAPHICS& g, int, int) {
       g.SETFILLHATCHCOLOR(1);
       g.SETBACKGROUNDCOLOR(7);
       g.SETFILLHATCH(2);
       g.PAINTRECTANGLEALIGNED(20, 20, 110, 90, 1);
       ARRAY pattern;
       for (int i = 0; i < 8; ++i) {
         ARRAY row;
         for (int j = 0; j < 8; ++j) row.add((i + j) % 3 == 0 ? 12 : 14);
         pattern.add(row);
       }
       g.SETFILLPATTERN(pattern);
       g.SETFILLHATCH(64);
       g.PAINTRECTANGLEALIGNED(90, 70, 190, 150, 1);
     }},
    // the new clip is set on the window too, which shows first what was held under the old one
    {"a clip set before and another during the drawing", false,
     [](GRAPHICS& g, int, int) {
       g.SETCLIPREGION(0, 0, 100, 200, 0);
       g.SETFILLCOLOR(9);
       g.PAINTRECTANGLEALIGNED(50, 30, 160, 80, 1);
       g.SETCLIPREGION(80, 0, 200, 200, 0);
       g.SETFILLCOLOR(10);
       g.PAINTRECTANGLEALIGNED(50, 90, 160, 140, 1);
     }},
    {"between shapes that cannot be held", false,
     [](GRAPHICS& g, int, int) {
       g.SETFILLCOLOR(11);
       g.PAINTRECTANGLEALIGNED(20, 20, 120, 100, 1);
       g.SETFILLHATCHCOLOR(12);
       g.SETFILLHATCH(131);  // a hatch whose gaps show what lies beneath
       g.PAINTRECTANGLEALIGNED(60, 50, 200, 140, 1);
       g.SETFILLHATCH(32);
       g.SETLINEWIDTH(5);
       g.PAINTRECTANGLEALIGNED(150, 20, 220, 60, 1);
       g.SETLINEWIDTH(1);
       g.SETRASTERMODE(7);  // exclusive or
       g.PAINTRECTANGLEALIGNED(30, 60, 90, 150, 1);
       g.SETRASTERMODE(13);
       g.PAINTRECTANGLE(200, 120, -30, -20, 1, 0);  // corners reversed
       g.PAINTLINE(0, 0, 230, 150);
       g.SETFILLCOLOR(13);
       g.PAINTRECTANGLEALIGNED(100, 100, 130, 130, 1);
     }},
};

// Puts the canvas settings the cases change back to those of a new canvas.
void RESETSTATE(GRAPHICS& g) {
  g.SETFILLCOLOR(15);
  g.SETLINECOLOR(16);
  g.SETFILLHATCHCOLOR(16);
  g.SETFILLHATCH(32);
  g.SETLINEWIDTH(1);
  g.SETRASTERMODE(13);
  g.SETBACKGROUNDCOLOR(15);
}

TEST_F(HeldDrawing, TheWindowEndsAsTheSameDrawingMadeOnItLeavesIt) {
  for (const HELDCASE& c : CASES) {
    SCOPED_TRACE(c.name);
    RESETSTATE(g());
    start();
    const std::vector<uint32_t> spoilt = window();
    c.draw(g(), width(), height());
    const std::vector<uint32_t> direct = window(), directBacking = backing();
    ASSERT_NE(direct, spoilt) << "the case draws something";

    RESETSTATE(g());
    start();
    {
      const HELDDRAWING held(g());
      c.draw(g(), width(), height());
      EXPECT_EQ(backing(), directBacking);
      if (c.heldOnly) { EXPECT_EQ(window(), spoilt) << "nothing is shown before the hold ends"; }
    }
    const std::vector<uint32_t> shown = window();
    ASSERT_EQ(shown.size(), direct.size());
    int differ = 0;
    for (std::size_t i = 0; i < shown.size(); ++i)
      if (shown[i] != direct[i] && ++differ <= 5)
        ADD_FAILURE() << "pixel " << i % width() << ", " << i / width() << " from the top: held " << std::hex
                      << shown[i] << ", drawn on the window " << direct[i];
    EXPECT_EQ(differ, 0);
  }
}

TEST_F(HeldDrawing, AShowInTheMiddleShowsWhatWasDrawnSoFarAndARepaintTheBackingBitmap) {
  RESETSTATE(g());
  start();
  const std::vector<uint32_t> spoilt = window();
  const int w = width();
  auto at = [&](const std::vector<uint32_t>& p, int x, int yUp) { return p[std::size_t(height() - 1 - yUp) * w + x]; };
  const uint32_t red = g().CHANGENUM2RGB(2), blue = g().CHANGENUM2RGB(10);
  const HELDDRAWING held(g());
  g().SETFILLCOLOR(2);
  g().SETLINECOLOR(2);
  g().PAINTRECTANGLEALIGNED(10, 10, 40, 40, 1);
  g().SHOWHELDDRAWING();
  g().SETFILLCOLOR(10);
  g().SETLINECOLOR(10);
  g().PAINTRECTANGLEALIGNED(60, 10, 90, 40, 1);
  std::vector<uint32_t> now = window();
  EXPECT_EQ(at(now, 10, 10), gdi::SwapRB(red)) << "shown: the first square";
  EXPECT_EQ(at(now, 40, 40), gdi::SwapRB(red));
  EXPECT_EQ(at(now, 41, 40), at(spoilt, 41, 40)) << "beside it the window is as it was";
  EXPECT_EQ(at(now, 60, 10), at(spoilt, 60, 10)) << "the second square is still held";
  // a repaint of part of the window takes it from the backing bitmap, held shapes included
  gdi::RECT part{0, 0, w, height()};
  user::InvalidateRect(probe->CANVASHANDLE(), &part, user::FALSE);
  user::UpdateWindow(probe->CANVASHANDLE());
  now = window();
  EXPECT_EQ(at(now, 60, 10), gdi::SwapRB(blue));
  EXPECT_EQ(now, backing());
}

TEST_F(HeldDrawing, AHoldThatOutlivesItsCanvasEndsWithIt) {
  auto held = std::make_unique<HELDDRAWING>(g());
  g().SETFILLCOLOR(2);
  g().PAINTRECTANGLEALIGNED(10, 10, 40, 40, 1);
  EXPECT_FALSE(g()._AHELDBOXES.empty());
  probe->DESTROY();
  held.reset();  // touches nothing of the canvas that went
  probe.reset();
}

TEST(HeldDrawingElsewhere, AMemoryPictureDrawsAtOnceUnderAHold) {
  GMEMORY m(2, 40, 30, false);
  GRAPHICS& g = *m._OGRAPHICS;
  const HELDDRAWING held(g);
  g.SETFILLCOLOR(2);
  g.SETLINECOLOR(2);
  g.PAINTRECTANGLEALIGNED(5, 5, 20, 20, 1);
  EXPECT_EQ(gdi::GetPixel(m.GETMEMORYDC(), 10, 30 - 1 - 10), g.CHANGENUM2RGB(2) & 0xFFFFFF);
  EXPECT_TRUE(g._AHELDBOXES.empty());
}

}  // namespace
