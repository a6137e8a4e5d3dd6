// A window's picture for print-outs: the bitmap taken of a window and its global memory, where
// the picture goes on a printer page (scaled from 96 dpi to the printer's, fitted into 80 % x 70 %
// of the page, centred), and a bitmap stretched upright onto a printer page.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gui/app_window.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/window_picture.h"
#include "platform/user/window.h"
#include "support/temp_dir.h"
#include "gui_test_support.h"

namespace {

TEST(WindowPicture, TheBitmapOfAWindowHasTheWindowsSizeAndIsFreed) {
  TOPAPPWINDOW window;
  user::MoveWindow(window.HANDLE(), 0, 0, 240, 130, user::FALSE);
  window.SHOW();
  settle();
  gdi::RECT client{};
  ASSERT_TRUE(user::GetClientRect(window.HANDLE(), &client));
  const int w = client.right - client.left, h = client.bottom - client.top;
  ASSERT_GT(w, 200);
  ASSERT_GT(h, 100);
  HGLOBAL dib = __CREATESELFBITMAP(&window);
  ASSERT_NE(dib, nullptr);
  gdi::BITMAPINFOHEADER header;
  ASSERT_GE(GLOBALSIZE(dib), sizeof header);
  std::memcpy(&header, GLOBALDATA(dib), sizeof header);
  EXPECT_EQ(header.biWidth, w);
  EXPECT_EQ(header.biHeight, h);
  EXPECT_EQ(header.biBitCount, 32);
  EXPECT_EQ(GLOBALSIZE(dib), sizeof header + std::size_t(w) * 4u * std::size_t(h));
  EXPECT_EQ(GLOBALFREE(dib), nullptr);
  EXPECT_EQ(__CREATESELFBITMAP(nullptr), nullptr);
  EXPECT_EQ(GLOBALFREE(nullptr), nullptr);
  EXPECT_EQ(GLOBALSIZE(nullptr), 0u);
}

class PagePicture : public ::testing::Test {
 protected:
  tsmtest::TempDir dir;
};

TEST_F(PagePicture, PlacementScalesToThePrinterAndFitsTheWindowOnThePage) {
  PRINTINGDEVICE device("PDF,pdf," + dir.path().string());
  struct CASE {
    int orientation, winW, winH;
  } const cases[] = {{1, 400, 300}, {1, 1600, 400}, {1, 300, 1200}, {2, 800, 600}, {2, 2000, 300}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.winW) + "x" + std::to_string(c.winH));
    device.SETORIENTATION(c.orientation);
    PRINTER job("placement", &device);
    ASSERT_TRUE(job.ISVALID());
    TOPAPPWINDOW window;
    user::MoveWindow(window.HANDLE(), 0, 0, c.winW, c.winH, user::FALSE);
    gdi::RECT client{};
    ASSERT_TRUE(user::GetClientRect(window.HANDLE(), &client));
    const int winW = client.right - client.left, winH = client.bottom - client.top;
    gdi::RECT r{};
    ASSERT_TRUE(__PRINTWINDOWRECT(window.HANDLE(), job.HANDLE(), &r));
    const int pageW = job.CANVASAREA().WIDTH(), pageH = job.CANVASAREA().HEIGHT();
    // the scale: 300 / 96 unless the page limits it
    const double scale = std::min({300.0 / 96.0, 0.8 * pageW / winW, 0.7 * pageH / winH});
    EXPECT_NEAR(r.right - r.left, winW * scale, 1.0);
    EXPECT_NEAR(r.top - r.bottom, winH * scale, 1.0);
    EXPECT_LE(r.right - r.left, 0.8 * pageW + 1);
    EXPECT_LE(r.top - r.bottom, 0.7 * pageH + 1);
    EXPECT_LE(std::abs(r.left - (pageW - r.right)), 1);   // centred across
    EXPECT_LE(std::abs(r.bottom - (pageH - r.top)), 1);   // and up and down
  }
  gdi::RECT r{};
  EXPECT_FALSE(__PRINTWINDOWRECT(nullptr, nullptr, &r));
}

// A job that stretches a 2 x 2 bitmap (red above, blue below) over a rectangle and reads back.
class STRETCHJOB : public PRINTER {
 public:
  using PRINTER::PRINTER;
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT&) override {
    // rows bottom-up, pixels B G R X
    const uint32_t blue = 0x000000FF, red = 0x00FF0000;
    const uint32_t rows[4] = {blue, blue, red, red};
    gdi::BITMAPINFOHEADER h;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biBitCount = 32;
    std::vector<uint8_t> bytes(sizeof h + sizeof rows);
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, rows, sizeof rows);
    HGLOBAL dib = GLOBALALLOC(bytes.size(), bytes.data());
    drawn = __STRETCHDIBTOPRINTER(HANDLE(), 100, 200, 400, 600, dib);
    // y upward: the upper half of the rectangle is the top row of the picture
    upper = gdi::GetPixel(HANDLE(), 300, 650);
    lower = gdi::GetPixel(HANDLE(), 300, 350);
    outsideBelow = gdi::GetPixel(HANDLE(), 300, 190);
    outsideAbove = gdi::GetPixel(HANDLE(), 300, 810);
    refused = __STRETCHDIBTOPRINTER(HANDLE(), 0, 0, 10, 10, nullptr);
    GLOBALFREE(dib);
    return false;
  }
  bool drawn = false, refused = true;
  gdi::COLORREF upper = 0, lower = 0, outsideBelow = 0, outsideAbove = 0;
};

TEST_F(PagePicture, ABitmapIsStretchedUprightIntoItsRectangle) {
  PRINTINGDEVICE device("PDF,pdf," + dir.path().string());
  STRETCHJOB job("stretch", &device);
  ASSERT_TRUE(job.START());
  EXPECT_TRUE(job.drawn);
  EXPECT_FALSE(job.refused);
  EXPECT_EQ(job.upper, gdi::COLORREF(0x0000FF));  // red as 0x00BBGGRR
  EXPECT_EQ(job.lower, gdi::COLORREF(0xFF0000));  // blue
  EXPECT_EQ(job.outsideBelow, gdi::COLORREF(0xFFFFFF));
  EXPECT_EQ(job.outsideAbove, gdi::COLORREF(0xFFFFFF));
}

}  // namespace
