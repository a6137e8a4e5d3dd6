// The printer surface on the PDF printer, read back with poppler's pdfinfo and pdfimages: the
// drawing area from the percentages (portrait and landscape), one PAINT per page, an area too
// small to paint on, the clip of a PAINT that draws beyond its area, and a second DESTROY.
#include "graphics/windows/g_printer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "graphics/canvas/color_table.h"
#include "platform/gdi/gdi.h"
#include "support/command.h"
#include "support/pdf_pages.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

std::string run(const std::string& command) { return tsmtest::commandOutput(command); }
const auto quoted = tsmtest::shellQuoted;


// A page image as pdfimages writes it by default (binary PPM, rows from the top).
struct PAGEIMAGE {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // 0x00RRGGBB of the pixel in column x, row y from the top
  uint32_t at(int x, int y) const {
    const uint8_t* p = rgb.data() + (size_t(y) * width + x) * 3;
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

PAGEIMAGE readPpm(const std::string& path) {
  PAGEIMAGE img;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  in >> magic >> img.width >> img.height >> maxval;
  in.get();
  if (magic != "P6" || maxval != 255 || img.width <= 0 || img.height <= 0) return PAGEIMAGE{};
  img.rgb.resize(size_t(img.width) * img.height * 3);
  in.read(reinterpret_cast<char*>(img.rgb.data()), std::streamsize(img.rgb.size()));
  if (!in) return PAGEIMAGE{};
  return img;
}

uint32_t tableRgb(int number) {
  const COLORROW& r = GACOLORARRAY()[size_t(number - 1)];
  return uint32_t(r[0]) << 16 | uint32_t(r[1]) << 8 | uint32_t(r[2]);
}

// A printer whose pages call PAINTNEW, as the printed map views do; PAINT counts and runs what
// the test gives it.
class PAGES : public GPRINTER {
 public:
  PAGES(const std::string& name, const PRINTINGDEVICE* d, USUAL l, USUAL t, USUAL w, USUAL h,
        int pages = 1)
      : GPRINTER(name, d, l, t, w, h), _pages(pages) {}
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    PAINTNEW();
    return e.PAGENO() < _pages;
  }
  GPRINTER& PAINT() override {
    ++paints;
    if (draw) draw(*_OGRAPHICS);
    return *this;
  }
  int paints = 0;
  std::function<void(GRAPHICS&)> draw;

 private:
  int _pages;
};

class PrinterSurface : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set(PRINTINGDEVICE::DEFAULTDEVICEVARIABLE, "PDF,pdf," + dir.path().string());
  }
  PRINTINGDEVICE device(int orientation) {
    PRINTINGDEVICE d;
    d.SETORIENTATION(orientation);
    return d;
  }
  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
};

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST_F(PrinterSurface, DrawingAreaFromThePercentages) {
  // Expected areas in fractions of the page's width W and height H as the rules give them:
  // {factor, 'W' or 'H'}; a negative edge borrows the other edge's distance, a negative size the
  // other size, and a size that stays 0 or less reaches from the area's edge to the page's edge.
  struct SHARE {
    double f;
    char of;  // 'W', 'H', or 'w'/'h' for the rest of the page beyond the left/lower edge
  };
  struct CASE {
    const char* name;
    USUAL l, t, w, h;
    SHARE left, bottom, width, height;
  };
  const CASE cases[] = {
      {"none", NIL, NIL, NIL, NIL, {0, 'W'}, {0, 'H'}, {1, 'W'}, {1, 'H'}},
      {"10 10 80 80", 10, 10, 80, 80, {.1, 'W'}, {.1, 'H'}, {.8, 'W'}, {.8, 'H'}},
      {"22 10 56 -1", 22, 10, 56, -1, {.22, 'W'}, {.1, 'H'}, {.56, 'W'}, {.56, 'W'}},
      {"-1 10 80 80", -1, 10, 80, 80, {.1, 'H'}, {.1, 'H'}, {.8, 'W'}, {.8, 'H'}},
      {"10 -1 80 80", 10, -1, 80, 80, {.1, 'W'}, {.1, 'W'}, {.8, 'W'}, {.8, 'H'}},
      {"10 10 -1 50", 10, 10, -1, 50, {.1, 'W'}, {.1, 'H'}, {.5, 'H'}, {.5, 'H'}},
      {"10 10 0 0", 10, 10, 0, 0, {.1, 'W'}, {.1, 'H'}, {0, 'w'}, {0, 'h'}},
      {"-1 -1 -1 -1", -1, -1, -1, -1, {0, 'W'}, {0, 'H'}, {1, 'W'}, {1, 'H'}},
      {"-1 0 80 80", -1, 0, 80, 80, {0, 'W'}, {0, 'H'}, {.8, 'W'}, {.8, 'H'}},
      {"10 and no width", 10, NIL, NIL, NIL, {.1, 'W'}, {0, 'H'}, {0, 'w'}, {1, 'H'}},
      {"fractions", 12.5, 7.25, 33.3, 20.02, {.125, 'W'}, {.0725, 'H'}, {.333, 'W'}, {.2002, 'H'}},
      {"not numbers", "10", NaN, true, NaN, {0, 'W'}, {0, 'H'}, {1, 'W'}, {1, 'H'}},
      {"-1 with NaN top", -1, NaN, -5, 30, {0, 'W'}, {0, 'H'}, {.3, 'H'}, {.3, 'H'}},
  };
  for (int orientation : {PRINTINGDEVICE::DMORIENT_PORTRAIT, PRINTINGDEVICE::DMORIENT_LANDSCAPE}) {
    const PRINTINGDEVICE d = device(orientation);
    for (const CASE& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (orientation == 2 ? " landscape" : " portrait"));
      GPRINTER p("Area", &d, c.l, c.t, c.w, c.h);
      const DIMENSION page = p.CANVASAREA().SIZE();
      ASSERT_GT(page.WIDTH, 0);
      if (orientation == 2) EXPECT_GT(page.WIDTH, page.HEIGHT);
      else EXPECT_LT(page.WIDTH, page.HEIGHT);
      const double W = page.WIDTH, H = page.HEIGHT;
      const int32_t left = int32_t(std::lround((c.left.of == 'W' ? W : H) * c.left.f));
      const int32_t bottom = int32_t(std::lround((c.bottom.of == 'W' ? W : H) * c.bottom.f));
      auto size = [&](SHARE s) {
        if (s.of == 'w') return int32_t(W) - left;
        if (s.of == 'h') return int32_t(H) - bottom;
        return int32_t(std::lround((s.of == 'W' ? W : H) * s.f));
      };
      EXPECT_EQ(p._NAREALEFT, left);
      EXPECT_EQ(p._NAREATOP, bottom);
      EXPECT_EQ(p._NAREAWIDTH, size(c.width));
      EXPECT_EQ(p._NAREAHEIGHT, size(c.height));
      EXPECT_EQ(p._NDEVICETYP, 1);
      ASSERT_NE(p._OGRAPHICS, nullptr);
      // the canvas keeps the same rectangle as its fixed drawing area
      EXPECT_EQ(p._OGRAPHICS->_OORIGIN.X, p._NAREALEFT);
      EXPECT_EQ(p._OGRAPHICS->_OORIGIN.Y, p._NAREATOP);
      EXPECT_EQ(p._OGRAPHICS->_ODIM.WIDTH, p._NAREAWIDTH);
      EXPECT_EQ(p._OGRAPHICS->_ODIM.HEIGHT, p._NAREAHEIGHT);
    }
  }
}

TEST_F(PrinterSurface, HugeAndEndlessPercentagesStayInRange) {
  const PRINTINGDEVICE d = device(1);
  struct CASE {
    USUAL l, t, w, h;
    int32_t left, bottom;  // expected; -2: not checked
  };
  const double inf = std::numeric_limits<double>::infinity();
  // edges and sizes are held to 2^28 pixels
  const int32_t L = 1 << 28;
  const CASE cases[] = {
      {1e30, 10, 0, 0, L, -2},
      {inf, -inf, 0, 0, L, L},
      {-inf, inf, 10, 10, L, L},
      {-inf, -inf, -inf, -inf, 0, 0},
  };
  for (const CASE& c : cases) {
    GPRINTER p("Huge", &d, c.l, c.t, c.w, c.h);
    EXPECT_EQ(p._NAREALEFT, c.left);
    if (c.bottom != -2) {
      EXPECT_EQ(p._NAREATOP, c.bottom);
    }
    EXPECT_GE(p._NAREAWIDTH, 0);
    EXPECT_GE(p._NAREAHEIGHT, 0);
    EXPECT_LE(p._NAREAWIDTH, L);
    EXPECT_LE(p._NAREAHEIGHT, L);
    // an area that lies beyond the page has nothing left of the page to reach to
    if (c.w.asFloat() == 0) {
      EXPECT_EQ(p._NAREAWIDTH, 0);
    }
    // painting such an area draws nothing and does not fail
    int paints = 0;
    class ONE : public GPRINTER {
     public:
      using GPRINTER::GPRINTER;
      bool PRINTEREXPOSE(PRINTEREXPOSEEVENT&) override {
        PAINTNEW();
        return false;
      }
      GPRINTER& PAINT() override {
        ++*count;
        _OGRAPHICS->PAINTRECTANGLE(0, 0, 100, 100, 1);
        return *this;
      }
      int* count = nullptr;
    } job("Huge", &d, c.l, c.t, c.w, c.h);
    job.count = &paints;
    EXPECT_TRUE(job.START());
    EXPECT_EQ(tsmtest::PdfPageCount(job.OUTPUTFILE()), 1);
  }
}

TEST_F(PrinterSurface, OnePaintPerPageAndNoneForATinyArea) {
  struct CASE {
    const char* name;
    int orientation, pages;
    USUAL l, t, w, h;
    int paints;
  };
  // At 300 dpi an A4 page is 2480 pixels wide: 0.4 % of it is 10 pixels, 0.5 % 12.
  const CASE cases[] = {
      {"three pages", 1, 3, 10, 10, 80, 80, 3},
      {"landscape, two pages", 2, 2, 22, 10, 56, -1, 2},
      {"10 pixels wide", 1, 2, 10, 10, 0.4, 50, 0},
      {"10 pixels high", 1, 1, 10, 10, 50, 10.0 / 35.08, 0},
      {"12 pixels wide", 1, 1, 10, 10, 0.5, 50, 1},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    const PRINTINGDEVICE d = device(c.orientation);
    PAGES job(c.name, &d, c.l, c.t, c.w, c.h, c.pages);
    ASSERT_TRUE(job.START());
    EXPECT_EQ(job.paints, c.paints);
    // the pages are printed whether or not anything was painted on them
    EXPECT_EQ(tsmtest::PdfPageCount(job.OUTPUTFILE()), c.pages);
  }
}

TEST_F(PrinterSurface, PaintBeyondItsAreaInksOnlyTheClippedArea) {
  // The clip rectangle of a printer counts from the page's lower edge and, like every clip of
  // the canvas, takes in its right column and its upper row: columns left .. left + width and
  // rows bottom .. bottom + height, y upward.
  const int colour = 26;  // a colour of the table, neither white nor black
  for (int orientation : {1, 2}) {
    SCOPED_TRACE(orientation);
    const PRINTINGDEVICE d = device(orientation);
    PAGES job(orientation == 2 ? "clip landscape" : "clip portrait", &d, 22, 10, 56, -1);
    job.draw = [&](GRAPHICS& g) {
      g.SETLINECOLOR(colour);
      g.SETFILLCOLOR(colour);
      // far past the area on every side (world units are pixels from the area's corner)
      g.PAINTRECTANGLE(-500, -500, job._NAREAWIDTH + 1000.0, job._NAREAHEIGHT + 1000.0, 1);
    };
    ASSERT_TRUE(job.START());
    ASSERT_EQ(job.paints, 1);
    const std::string stem = dir.file(orientation == 2 ? "land" : "port");
    run("pdfimages " + quoted(job.OUTPUTFILE()) + " " + quoted(stem));
    const PAGEIMAGE img = readPpm(stem + "-000.ppm");
    const DIMENSION page = job.CANVASAREA().SIZE();
    ASSERT_EQ(img.width, page.WIDTH);
    ASSERT_EQ(img.height, page.HEIGHT);
    const int left = job._NAREALEFT, right = left + job._NAREAWIDTH;
    const int bottom = job._NAREATOP, top = bottom + job._NAREAHEIGHT;
    const uint32_t ink = tableRgb(colour);
    int64_t wrong = 0;
    for (int row = 0; row < img.height; ++row) {
      const int y = img.height - 1 - row;  // y upward
      for (int x = 0; x < img.width; ++x) {
        const bool inside = x >= left && x <= right && y >= bottom && y <= top;
        const uint32_t want = inside ? ink : 0xFFFFFFu;
        if (img.at(x, row) != want && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << img.at(x, row);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(PrinterSurface, PageWithAMapLikePictureAndASecondDestroy) {
  const PRINTINGDEVICE d = device(2);
  PAGES job("Printed map", &d, 22, 10, 56, -1);
  job.draw = [&](GRAPHICS& g) {
    const double w = job._NAREAWIDTH, h = job._NAREAHEIGHT;
    g.SETLINECOLOR(16);
    g.SETFILLCOLOR(4);
    g.PAINTRECTANGLE(0, 0, w, h, 1);
    g.SETFILLCOLOR(12);
    g.PAINTRECTANGLE(w * .2, h * .2, w * .3, h * .5, 1);
    g.SETFILLCOLOR(14);
    g.PAINTRECTANGLE(w * .55, h * .3, w * .3, h * .3, 1);
    g.SETSTRINGFONT("Arial", 0, 60, 2, 1, 0.0);
    g.SETSTRINGCOLOR(16);
    g.PAINTSTRING(w / 2, h * .85, "Printed map", 10);
  };
  ASSERT_TRUE(job.START());
  EXPECT_EQ(job.paints, 1);
  const std::string png = std::string(TSM_TEST_OUTPUT_DIR) + "/gprinter_landscape_page";
  run("pdfimages -png " + quoted(job.OUTPUTFILE()) + " " + quoted(png));
  EXPECT_TRUE(std::filesystem::exists(png + "-000.png"));

  job.DESTROY();
  EXPECT_EQ(job._OGRAPHICS, nullptr);
  EXPECT_FALSE(job.ISVALID());
  job.DESTROY();  // finds no canvas and no job
  EXPECT_EQ(job._OGRAPHICS, nullptr);
  job.PAINTNEW();  // without a canvas nothing is painted
  EXPECT_EQ(job.paints, 1);
}

}  // namespace
