// DrawTextA: measuring and placing text in a rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "platform/user/system.h"

namespace {

// Each test gets a 300 by 200 memory bitmap with a 13-pixel Arial font. line is that font's
// tmHeight, the height each line of DrawTextA is expected to take.
class DrawTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dc = gdi::CreateCompatibleDC(nullptr);
    bmp = gdi::CreateCompatibleBitmap(dc, 300, 200);
    // The old objects are kept so that TearDown can select them back before it deletes the bitmap
    // and font, because GDI will not delete an object still selected.
    oldBmp = gdi::SelectObject(dc, bmp);
    font = gdi::CreateFontA(-13, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, gdi::NONANTIALIASED_QUALITY, 0, "Arial");
    oldFont = gdi::SelectObject(dc, font);
    gdi::TEXTMETRICA tm;
    gdi::GetTextMetricsA(dc, &tm);
    line = tm.tmHeight;
  }
  void TearDown() override {
    gdi::SelectObject(dc, oldFont);
    gdi::SelectObject(dc, oldBmp);
    gdi::DeleteObject(font);
    gdi::DeleteObject(bmp);
    gdi::DeleteDC(dc);
  }
  int width(const char* s) {
    gdi::SIZE sz;
    gdi::GetTextExtentPoint32A(dc, s, int(std::strlen(s)), &sz);
    return sz.cx;
  }
  gdi::HDC dc;
  gdi::HBITMAP bmp, oldBmp;
  gdi::HFONT font, oldFont;
  int line = 0;
};

TEST_F(DrawTextTest, MeasuresLinesWordBreaksAndMnemonics) {
  // With a box 1 pixel wide, DT_WORDBREAK puts each of the three words on its own line, so langer
  // is the widest. A single & marks a mnemonic and is not measured unless DT_NOPREFIX is given,
  // and && stands for one &.
  struct Case {
    const char* text;
    unsigned format;
    int boxWidth;
    int lines;
    const char* widest;
  } cases[] = {
      {"Hilfe", user::DT_SINGLELINE, 200, 1, "Hilfe"},
      {"zwei\nZeilen", 0, 200, 2, "Zeilen"},
      {"zwei\r\nZeilen", 0, 200, 2, "Zeilen"},
      {"zwei\nZeilen", user::DT_SINGLELINE, 200, 1, "zweiZeilen"},
      {"ein langer Text", user::DT_WORDBREAK, 1, 3, "langer"},
      {"&Datei", 0, 200, 1, "Datei"},
      {"&Datei", user::DT_NOPREFIX, 200, 1, "&Datei"},
      {"A && B", 0, 200, 1, "A & B"},
  };
  for (const Case& c : cases) {
    gdi::RECT r{10, 20, 10 + c.boxWidth, 180};
    // DT_CALCRECT only measures: the call returns the height and sets the rectangle's bottom and
    // right from the number of lines and the widest line.
    const int h = user::DrawTextA(dc, c.text, -1, &r, c.format | user::DT_CALCRECT);
    EXPECT_EQ(h, c.lines * line) << c.text;
    EXPECT_EQ(r.bottom, 20 + c.lines * line) << c.text;
    EXPECT_EQ(r.right - r.left, width(c.widest)) << c.text;
  }
}

TEST_F(DrawTextTest, PlacesASingleLineInTheMiddleOfTheRectangle) {
  gdi::RECT all{0, 0, 300, 200};
  gdi::HBRUSH white = gdi::CreateSolidBrush(gdi::RGB(255, 255, 255));
  gdi::FillRect(dc, &all, white);
  gdi::DeleteObject(white);
  // Only glyph pixels may differ from the white fill, because the text background is not painted.
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::RECT r{0, 0, 300, 200};
  user::DrawTextA(dc, "IIII", -1, &r, user::DT_CENTER | user::DT_VCENTER | user::DT_SINGLELINE);
  // the ink lies within the text's box centred in the rectangle
  const int w = width("IIII"), left = (300 - w) / 2, top = (200 - line) / 2;
  // The extremes start beyond the opposite edges so that the first non-white pixel sets them.
  int minX = 300, maxX = -1, minY = 200, maxY = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      if (gdi::GetPixel(dc, x, y) != gdi::RGB(255, 255, 255)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // For example, with w at 20 and line at 16, left is 140 and top is 92, so the ink must lie in
  // columns 140 to 159 and rows 92 to 107.
  EXPECT_GE(minX, left);
  EXPECT_LT(maxX, left + w);
  EXPECT_GE(minY, top);
  EXPECT_LT(maxY, top + line);
}

}  // namespace
