// The colour window: the grid of the colour table with its cells' geometry and colours, picking a
// colour with a left click (caption, hook, the field redrawn alone), clicks that change nothing,
// the shared current colour, and pictures on other canvases that leave the clicks right.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/canvas/color_table.h"
#include "graphics/windows/g_color_window.h"
#include "graphics/windows/g_memory.h"
#include "platform/user/message.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

class COUNTED : public GCOLORWINDOW {
 public:
  using GCOLORWINDOW::GCOLORWINDOW;
  using GCOLORWINDOW::PAINT;
  void PAINT(GRAPHICS* canvas) override {
    ++paints;
    GCOLORWINDOW::PAINT(canvas);
  }
  uint16_t COLORCHANGED(uint16_t colour) override {
    changes.push_back(colour);
    return colour;
  }
  int paints = 0;
  std::vector<int> changes;
};

uint32_t TABLECOLOUR(int number) {
  const COLORROW& r = GACOLORARRAY()[size_t(number - 1)];
  return gdi::RGB(uint8_t(r[0]), uint8_t(r[1]), uint8_t(r[2]));
}

// The pixels of the window's picture, read from one copy.
class PICTURE {
 public:
  explicit PICTURE(user::HWND hwnd, int height) : _height(height) {
    _bitmap = user::CopyWindowImage(hwnd);
    _dc = gdi::CreateCompatibleDC(nullptr);
    _old = gdi::SelectObject(_dc, _bitmap);
  }
  ~PICTURE() {
    gdi::SelectObject(_dc, _old);
    gdi::DeleteDC(_dc);
    gdi::DeleteObject(_bitmap);
  }
  // at a point of the canvas (y upward)
  uint32_t at(int x, int y) const { return gdi::GetPixel(_dc, x, _height - 1 - y); }

 private:
  int _height;
  gdi::HBITMAP _bitmap, _old;
  gdi::HDC _dc;
};

class ColorWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GWCURRENTCOLOR = 16;
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 700, 560, user::FALSE);
    owner->SHOW();
    window = std::make_unique<COUNTED>(owner.get());
    window->SETORIGIN(POINT(20, 20));
    window->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return window->paints >= 1; }));
    SETTLE(150);
  }
  void TearDown() override {
    window.reset();
    owner.reset();
  }
  // Makes the canvas exactly w x h pixels and waits for the repaint that follows.
  void canvasSize(int w, int h) {
    const DIMENSION outer = window->SIZE(), inner = window->CANVASAREA().SIZE();
    const int before = window->paints;
    window->SETSIZE(DIMENSION(w + outer.WIDTH - inner.WIDTH, h + outer.HEIGHT - inner.HEIGHT));
    window->SETORIGIN(POINT(20, 20));
    ASSERT_TRUE(WAITFOR([&] { return window->paints > before; }));
    SETTLE(2 * user::DRAG_QUIET_MS);
    ASSERT_EQ(window->CANVASAREA().SIZE(), DIMENSION(w, h));
  }
  int height() const { return window->CANVASAREA().HEIGHT(); }
  // A left click at a point of the canvas (y upward).
  void click(int x, int y) {
    user::UserClick(window->CANVASHANDLE(), x, height() - 1 - y);
    SETTLE(50);
  }
  // A mouse release delivered to the window, at a canvas point that need not be on the window.
  void release(uint32_t message, uintptr_t buttons, int x, int y) {
    const int dy = height() - 1 - y;
    EVENT raw(window->CANVASHANDLE(), message, buttons,
              intptr_t(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(dy))) << 16)),
              window.get());
    MOUSEEVENT e(raw, height());
    window->MOUSEBUTTONUP(e);
  }

  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<COUNTED> window;
};

TEST_F(ColorWindowTest, OpensAtItsOuterSizeWithTheCurrentNumberInTheCaption) {
  EXPECT_EQ(window->SIZE(), DIMENSION(512, 383));
  EXPECT_EQ(window->CAPTION(), "Color Window - Current color number is 16");
  EXPECT_LT(window->CANVASAREA().HEIGHT(), 383);
  EXPECT_FALSE(window->_LONLYCURRENT);
}

// 411 colours make 20 columns and 21 rows; on 512 x 300 pixels cw = 25, ch = 14 with 12 and 6
// pixels left over: the columns before the 12th and the rows before the 6th get one more pixel,
// the last column and the last row take what remains.
TEST_F(ColorWindowTest, TheGridOfTheWholeTableOnAKnownCanvas) {
  ASSERT_EQ(GACOLORARRAY().size(), 411u);
  const int W = 512, H = 300;
  canvasSize(W, H);
  std::vector<int> widths, heights;
  for (int k = 1; k <= 19; ++k) widths.push_back(k <= 11 ? 26 : 25);
  int sumWidths = 0;
  for (int w : widths) sumWidths += w;
  widths.push_back(W - sumWidths - 1);
  for (int r = 1; r <= 20; ++r) heights.push_back(r <= 5 ? 15 : 14);
  int sumHeights = 0;
  for (int h : heights) sumHeights += h;
  heights.push_back(H - 1 - sumHeights);  // from its upper edge down to row 0

  ASSERT_EQ(window->_ACOLORCELLS.size(), 411u);
  int top = H - 1;
  int number = 0;
  for (int r = 0; r < 21; ++r) {
    int left = 0;
    for (int k = 0; k < 20 && number < 411; ++k) {
      ++number;
      const auto& cell = window->_ACOLORCELLS[size_t(number - 1)];
      EXPECT_EQ(cell[0], left) << "colour " << number;
      EXPECT_EQ(cell[1], top) << "colour " << number;
      EXPECT_EQ(cell[2], widths[size_t(k)] + 1) << "colour " << number;
      EXPECT_EQ(cell[3], heights[size_t(r)] + 1) << "colour " << number;
      left += widths[size_t(k)];
    }
    if (number == 411) {
      // the last row holds 401 to 411 and the field in the rest
      EXPECT_EQ(r, 20);
      EXPECT_EQ(window->_NCURRENTX, left);
      EXPECT_EQ(window->_NCURRENTY, top);
      EXPECT_EQ(window->_NCURRENTWIDTH, W - left - 1);
      EXPECT_EQ(window->_NCURRENTHEIGHT, heights[20]);
      break;
    }
    top -= heights[size_t(r)];
  }
  EXPECT_EQ(window->_ACOLORCELLS[400][0], 0);  // 401 opens the last row
  EXPECT_EQ(window->_ACOLORCELLS[400][1] - window->_ACOLORCELLS[400][3] + 1, 0);  // reaches row 0

  // every cell shows its table colour inside its outline, which is drawn in colour 16
  PICTURE picture(window->CANVASHANDLE(), H);
  for (int i = 1; i <= 411; ++i) {
    const auto& c = window->_ACOLORCELLS[size_t(i - 1)];
    EXPECT_EQ(picture.at(c[0] + 2, c[1] - 2), TABLECOLOUR(i)) << "colour " << i;
    EXPECT_EQ(picture.at(c[0] + c[2] - 3, c[1] - c[3] + 3), TABLECOLOUR(i)) << "colour " << i;
    EXPECT_EQ(picture.at(c[0], c[1]), TABLECOLOUR(16)) << "outline of " << i;
  }
  EXPECT_EQ(picture.at(window->_NCURRENTX + 2, window->_NCURRENTY - 2), TABLECOLOUR(16));

  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/graphics_color_window.png";
  EXPECT_TRUE(user::SaveWindowScreenshot(owner->HANDLE(), file.c_str()));
}

TEST_F(ColorWindowTest, ALeftClickPicksTheCellUnderIt) {
  const auto cell = window->_ACOLORCELLS[122];
  const int paintsBefore = window->paints;
  click(cell[0] + cell[2] / 2, cell[1] - 2);
  EXPECT_EQ(GWCURRENTCOLOR, 123);
  EXPECT_EQ(window->CAPTION(), "Color Window - Current color number is 123");
  EXPECT_EQ(window->changes, std::vector<int>{123});
  EXPECT_FALSE(window->_LONLYCURRENT);
  EXPECT_EQ(window->paints, paintsBefore + 1);
  PICTURE picture(window->CANVASHANDLE(), height());
  EXPECT_EQ(picture.at(window->_NCURRENTX + 2, window->_NCURRENTY - 2), TABLECOLOUR(123));
  // the cells stay as they were
  EXPECT_EQ(picture.at(cell[0] + 2, cell[1] - 2), TABLECOLOUR(123));
  EXPECT_EQ(picture.at(window->_ACOLORCELLS[0][0] + 2, window->_ACOLORCELLS[0][1] - 2),
            TABLECOLOUR(1));

  // a shared border belongs to the lower number
  const auto c124 = window->_ACOLORCELLS[123];
  click(c124[0], c124[1] - 3);
  EXPECT_EQ(GWCURRENTCOLOR, 123);

  // a colour window opened later shows the last pick
  COUNTED second(owner.get());
  EXPECT_EQ(second.CAPTION(), "Color Window - Current color number is 123");
}

TEST_F(ColorWindowTest, ClicksThatPickNothingChangeNothing) {
  GWCURRENTCOLOR = 40;
  const auto c40 = window->_ACOLORCELLS[39];
  const auto c7 = window->_ACOLORCELLS[6];
  const int W = window->CANVASAREA().WIDTH();
  struct CASE {
    const char* what;
    uint32_t message;
    uintptr_t buttons;
    int x, y;
  } cases[] = {
      {"the current colour's cell", user::WM_LBUTTONUP, 0, c40[0] + 3, c40[1] - 3},
      {"the field", user::WM_LBUTTONUP, 0, window->_NCURRENTX + 5, window->_NCURRENTY - 3},
      {"right of the canvas", user::WM_LBUTTONUP, 0, W + 20, c7[1] - 3},
      {"above the canvas", user::WM_LBUTTONUP, 0, c7[0] + 3, height() + 5},
      {"a right click on a cell", user::WM_RBUTTONUP, 0, c7[0] + 3, c7[1] - 3},
  };
  const std::string caption = window->CAPTION();
  const int paints = window->paints;
  for (const CASE& c : cases) {
    release(c.message, c.buttons, c.x, c.y);
    EXPECT_EQ(GWCURRENTCOLOR, 40) << c.what;
    EXPECT_TRUE(window->changes.empty()) << c.what;
    EXPECT_EQ(window->CAPTION(), caption) << c.what;
    EXPECT_EQ(window->paints, paints) << c.what;
  }
  // the same left release on cell 7 does pick
  release(user::WM_LBUTTONUP, 0, c7[0] + 3, c7[1] - 3);
  EXPECT_EQ(GWCURRENTCOLOR, 7);
}

// A picture of the grid on another canvas (a memory bitmap, a printer page) has other cells; the
// clicks on the window still go by the cells the window shows.
TEST_F(ColorWindowTest, APictureOnAnotherCanvasLeavesTheWindowsCellsAlone) {
  const auto cells = window->_ACOLORCELLS;
  const int x = window->_NCURRENTX, y = window->_NCURRENTY, w = window->_NCURRENTWIDTH;
  GMEMORY memory(2, 200, 150);
  ASSERT_NE(memory._OGRAPHICS, nullptr);
  window->PAINT(memory._OGRAPHICS);
  EXPECT_EQ(window->_ACOLORCELLS, cells);
  EXPECT_EQ(window->_NCURRENTX, x);
  EXPECT_EQ(window->_NCURRENTY, y);
  EXPECT_EQ(window->_NCURRENTWIDTH, w);
  const auto c55 = window->_ACOLORCELLS[54];
  click(c55[0] + 3, c55[1] - 3);
  EXPECT_EQ(GWCURRENTCOLOR, 55);
}

// A request for the field alone never reaches a later full repaint: a pick while the window is
// iconic clears it, and a backing bitmap built anew for a new size gets the whole grid.
TEST_F(ColorWindowTest, TheGridNeverVanishes) {
  const auto c9 = window->_ACOLORCELLS[8];
  user::ShowWindow(window->HANDLE(), user::SW_MINIMIZE);
  SETTLE();
  ASSERT_TRUE(window->ISICONIC());
  release(user::WM_LBUTTONUP, 0, c9[0] + 3, c9[1] - 3);
  EXPECT_EQ(GWCURRENTCOLOR, 9);
  EXPECT_FALSE(window->_LONLYCURRENT);
  user::ShowWindow(window->HANDLE(), user::SW_RESTORE);
  SETTLE(2 * user::DRAG_QUIET_MS);

  window->_LONLYCURRENT = true;  // as if a pick's repaint had not run
  canvasSize(400, 250);
  EXPECT_FALSE(window->_LONLYCURRENT);
  ASSERT_EQ(window->_ACOLORCELLS.size(), 411u);
  EXPECT_EQ(window->_ACOLORCELLS[19][0] + window->_ACOLORCELLS[19][2], 400);
  PICTURE picture(window->CANVASHANDLE(), 250);
  for (int i : {1, 200, 411}) {
    const auto& c = window->_ACOLORCELLS[size_t(i - 1)];
    EXPECT_EQ(picture.at(c[0] + 2, c[1] - 2), TABLECOLOUR(i)) << "colour " << i;
  }
  EXPECT_EQ(picture.at(window->_NCURRENTX + 2, window->_NCURRENTY - 2), TABLECOLOUR(9));
}

// 441 colours fill 21 x 21 cells exactly: the field has no width at the lower right corner; a
// field narrower than its label is drawn without it.
TEST_F(ColorWindowTest, AFullGridLeavesAFieldOfNoWidth) {
  std::vector<COLORROW>& table = GACOLORARRAY();
  const size_t built = table.size();
  table.resize(441, COLORROW{10, 200, 30});
  canvasSize(441, 300);
  table.resize(built);
  EXPECT_EQ(window->_ACOLORCELLS.size(), 441u);
  EXPECT_EQ(window->_ACOLORCELLS[440][0] + window->_ACOLORCELLS[440][2], 441);
  EXPECT_EQ(window->_NCURRENTWIDTH, 0);
  EXPECT_EQ(window->_NCURRENTX, 440);
  EXPECT_EQ(window->_NCURRENTY, 0);
}

}  // namespace
