// Printed map views, end to end: the map area, title and footer heights as functions of the page,
// then whole print-outs through the main window's "print results" command on the PDF printer,
// each page rendered by poppler's pdftocairo at 300 dpi and measured: the frame of the square map
// area, the texts compared with the same texts drawn by our GDI at the points the layout rules
// give, the line width of a shift map, a busy system, a cancelled printer setup, a job that cannot
// be made, the Stop button during a printed validity map, and several jobs to one named PDF file. Pages a person looks at are written
// as PNG files into the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/operations/operation_windows.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/views/dlg_fen_out.h"
#include "app/views/prn_ergebnis.h"
#include "app/views/prn_graphik.h"
#include "app/views/prn_seite.h"
#include "map_view_fixture.h"
#include "output_commands.h"
#include "platform/gui/font.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/printer.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/standard_dialog.h"
#include "support/command.h"
#include "support/pdf_pages.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t BLACK = 0x000000;
constexpr uint32_t OUTLINE = 0xA00000;  // colour 4, (160, 0, 0)

// The map area of a page by orientation in percent: left, lower edge above the page bottom,
// width; the height is the width in pixels.
struct AREARULE {
  double left, bottom, width;
};
AREARULE areaRule(int orientation) {
  return orientation == PRINTINGDEVICE::DMORIENT_LANDSCAPE ? AREARULE{22.0, 10.0, 56.0} : AREARULE{12.5, 20.0, 75.0};
}

// ---- the page layout as functions of H and W

TEST(OutputMapPageLayout, MapAreaTitleAndFootersOfTheWorkedPages) {
  // H x W, orientation; the map area's left edge, lower edge and size; title, maker line and
  // main caption heights, all as the rules work them out for the two big pages.
  struct CASE {
    int h, w, orientation;
    int left, bottom, size, top;
    int title, maker, caption;
  } const cases[] = {
      // 56 % of 7000 = 3920 at 22 % of 7000 = 1540 and 10 % of 4960 = 496; 0.93 x 4960 = 4612.8
      {4960, 7000, 2, 1540, 496, 3920, 4416, 4612, 124, 49},
      // 75 % of 4960 = 3720 at 12.5 % of 4960 = 620 and 20 % of 7000 = 1400; 0.93 x 7000 = 6510
      {7000, 4960, 1, 620, 1400, 3720, 5120, 6510, 175, 70},
      {7000, 4960, 0, 620, 1400, 3720, 5120, 6510, 175, 70},  // any other value is portrait
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "x" + std::to_string(c.w) + " o" + std::to_string(c.orientation));
    const PRNKARTENFLAECHE a = PRNKARTENFLAECHEN(c.orientation);
    EXPECT_LT(a.HEIGHT, 0);  // a square: the height is the width in pixels
    EXPECT_EQ(a.LEFT * 2 + a.WIDTH, 100.0);  // centred across the page
    EXPECT_EQ(std::lround(c.w * a.LEFT / 100.0), c.left);
    EXPECT_EQ(std::lround(c.h * a.BOTTOM / 100.0), c.bottom);
    EXPECT_EQ(std::lround(c.w * a.WIDTH / 100.0), c.size);
    EXPECT_EQ(c.bottom + c.size, c.top);
    EXPECT_EQ(PRNKARTENTITELY(c.h), c.title);
    EXPECT_LT(c.top, c.title);  // the map stays below the title
    const PRNSEITE page = PRNGANZESEITE(c.h, c.w);
    EXPECT_EQ(PRNHERSTELLERY(page), c.maker);
    EXPECT_EQ(PRNHAUPTTITELY(page), c.caption);
  }
}

TEST(OutputMapPageLayout, TitleHeightIsCutTowardZeroAndTextsCentreOverTheWholePage) {
  // 93 % of H, cut: from the exact product in hundredths
  for (const int h : {0, 1, 99, 100, 101, 2480, 3508, 4960, 4961, 7000, 7001, 123457}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(PRNKARTENTITELY(h), int(std::floor(h * 0.93 + 1e-9)));
  }
  // centred over the whole width W: x = (W - text width) / 2, cut toward zero; a title wider
  // than the page starts left of it and is not shortened
  struct CASE {
    int w, text, x;
  } const cases[] = {
      {7000, 1000, 3000}, {7000, 1001, 2999}, {7000, 7000, 0}, {7000, 7001, 0},
      {7000, 7003, -1},   {4960, 6000, -520}, {4960, 0, 2480},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " / " + std::to_string(c.text));
    EXPECT_EQ(PRNMITTE(PRNGANZESEITE(1000, c.w), c.text), c.x);
  }
}

// A printer device of the PDF printer in a folder, with a paper given in tenths of a millimetre
// (0: A4) and an orientation.
PRINTINGDEVICE pdfDevice(const std::string& folder, int orientation, int paperW = 0, int paperH = 0) {
  PRINTINGDEVICE d("PDF,pdf," + folder);
  if (paperW > 0) {
    d.SETPAPERSIZE(PRINTINGDEVICE::DMPAPER_USER);
    d.SETPAPERWIDTH(paperW);
    d.SETPAPERHEIGHT(paperH);
  } else {
    d.SETPAPERSIZE(PRINTINGDEVICE::DMPAPER_A4);
  }
  d.SETORIENTATION(orientation);
  return d;
}

TEST(OutputMapPageLayout, ThePrintOutsCanvasIsTheSquareOfTheTable) {
  tsmtest::TempDir dir;
  const std::shared_ptr<PRINTINGDEVICE> saved = GODRUCKER;
  // Papers: A4, Letter-like and one of 420.0 x 592.7 mm, whose landscape page at 300 dpi is
  // 7000 wide and 4961 high (the worked landscape page but for one row).
  struct PAPER {
    int w, h;
  } const papers[] = {{0, 0}, {2159, 2794}, {4200, 5927}};
  for (const PAPER& paper : papers) {
    for (const int orientation : {1, 2}) {
      SCOPED_TRACE(std::to_string(paper.w) + " o" + std::to_string(orientation));
      GODRUCKER = std::make_shared<PRINTINGDEVICE>(pdfDevice(dir.path().string(), orientation, paper.w, paper.h));
      ASSERT_TRUE(GODRUCKER->ISVALID());
      PRNGRAPHIK job(nullptr);
      ASSERT_TRUE(job.ISVALID());
      const double W = job.CANVASAREA().WIDTH(), H = job.CANVASAREA().HEIGHT();
      if (orientation == 2) EXPECT_GT(W, H);
      else EXPECT_LT(W, H);
      const AREARULE r = areaRule(orientation);
      // the layer turns percentages into the nearest whole pixel
      EXPECT_EQ(job._NAREALEFT, std::lround(W * r.left / 100));
      EXPECT_EQ(job._NAREATOP, std::lround(H * r.bottom / 100));
      EXPECT_EQ(job._NAREAWIDTH, std::lround(W * r.width / 100));
      EXPECT_EQ(job._NAREAHEIGHT, job._NAREAWIDTH);
      // centred: equal room on both sides, give or take the rounding of one edge
      EXPECT_LE(std::abs(2 * job._NAREALEFT + job._NAREAWIDTH - int(W)), 1);
      // below the title
      EXPECT_LT(job._NAREATOP + job._NAREAHEIGHT, PRNKARTENTITELY(int(H)));
      if (paper.w == 4200 && orientation == 2) {
        EXPECT_EQ(int(W), 7000);
        EXPECT_EQ(job._NAREALEFT, 1540);
        EXPECT_EQ(job._NAREATOP, 496);
        EXPECT_EQ(job._NAREAWIDTH, 3920);
      }
    }
  }
  GODRUCKER = saved;
}

// ---- whole print-outs

// A page with only the texts of a map page, each drawn by the platform's print job in its font
// at the point the layout rules give: x = (W - width) / 2 cut toward zero, y as given.
class TEXTSPAGE : public PRINTER {
 public:
  struct TEXT {
    std::string text;
    int font;
    bool bold;
    double share;  // y = the whole part of H x share
  };
  TEXTSPAGE(const PRINTINGDEVICE* device, std::vector<TEXT> texts) : PRINTER("texts", device), _texts(std::move(texts)) {}
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    const int w = e.EXPOSEDAREA().WIDTH(), h = e.EXPOSEDAREA().HEIGHT();
    for (const TEXT& t : _texts) {
      ::FONT f = ::FONT::PREDEFINED(t.font);
      f.BOLD = t.bold;
      SETFONT(f);
      const int y = int(std::floor(h * t.share + 1e-9));
      TEXTPRINT(t.text, POINT((w - SIZETEXT(t.text).WIDTH) / 2, y));
    }
    return false;
  }

 private:
  std::vector<TEXT> _texts;
};

// The map area of a rendered page in rows from the top.
struct AREA {
  int left, right, top, bottom;  // inclusive pixel columns and rows of the frame
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

class OutputMapPrint : public tsmtest::MapViews {
 protected:
  void SetUp() override {
    saved = GODRUCKER;
    setPrinter(PRINTINGDEVICE::DMORIENT_PORTRAIT);
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEERFOLG();
    GOMSG->HIDEHINWEIS();
    GOMSG->STATUSFEHLER(false);
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
    GLBUSY = false;
    GLABBRUCH = false;
    GODRUCKER = saved;
  }

  // The PDF printer in the test's folder; its setup is confirmed unchanged (or cancelled).
  void setPrinter(int orientation, bool confirm = true) {
    GODRUCKER = std::make_shared<PRINTINGDEVICE>(pdfDevice(pdfDir.path().string(), orientation));
    ASSERT_TRUE(GODRUCKER->ISVALID());
    const std::string name = "PDF,pdf," + pdfDir.path().string();
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [this, name, orientation, confirm](DIALOGUSER& u) {
      ++setups;
      u.CHOOSE(ARRAY{name, 1, orientation, PRINTINGDEVICE::DMPAPER_A4});
      u.KEY(confirm ? user::VK_RETURN : user::VK_ESCAPE);
    });
  }

  // Runs a print command of the main window; the person in the output dialog checks the rows of
  // the windows given (every row when none) and presses Output.
  void print(const char* command, const std::vector<GUIWINDOW*>& windows = {}) {
    tsmtest::RUNOUTPUT(form.window.shell.get(), command, {}, false, [&](const FENOUTKANDIDAT& row) {
      return windows.empty() || std::find(windows.begin(), windows.end(), row.WINDOW) != windows.end();
    });
  }

  std::vector<std::string> pdfs() const {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(pdfDir.path())) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  std::string pdfOf(const WINDOW& w) const { return (pdfDir.path() / (w.CAPTION() + ".pdf")).string(); }

  // The page's texts alone, drawn by the platform at their computed points on a blank page.
  tsmtest::PAGEPIXELS textsPage(const std::string& title) {
    const PRINTINGDEVICE d = pdfDevice(refDir.path().string(), GODRUCKER->ORIENTATION());
    TEXTSPAGE page(&d, {{title, 12, true, 0.93},
                        {PRNHERSTELLER(), 9, false, 0.025},
                        {GOSHELL->CAPTION(), 9, false, 0.01}});
    EXPECT_TRUE(page.START());
    const tsmtest::PAGEPIXELS img = tsmtest::RenderPdfPage(page.OUTPUTFILE(), 1, 300);
    fs::remove(page.OUTPUTFILE());
    return img;
  }

  // The map area of the table on a page H high and W wide, in rows from the top.
  static AREA mapArea(int orientation, int w, int h) {
    const AREARULE r = areaRule(orientation);
    const int left = int(std::lround(w * r.left / 100)), bottom = int(std::lround(h * r.bottom / 100));
    const int size = int(std::lround(w * r.width / 100));
    return {left, left + size - 1, h - 1 - (bottom + size - 1), h - 1 - bottom};
  }

  // The map area of a page of the current printer settings.
  static AREA pageArea() {
    PRINTER size("size", GODRUCKER.get());
    return mapArea(GODRUCKER->ORIENTATION(), size.CANVASAREA().WIDTH(), size.CANVASAREA().HEIGHT());
  }

  // Pixels that differ between the two pages outside the area (the whole page without one).
  static int differencesOutside(const tsmtest::PAGEPIXELS& a, const tsmtest::PAGEPIXELS& b, const AREA* area) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x)
        if ((area == nullptr || !area->contains(x, y)) && a.at(x, y) != b.at(x, y)) ++n;
    return n;
  }
  static int countOf(const tsmtest::PAGEPIXELS& img, const AREA& a, const std::function<bool(uint32_t)>& which) {
    int n = 0;
    for (int y = a.top; y <= a.bottom; ++y)
      for (int x = a.left; x <= a.right; ++x) n += which(img.at(x, y)) ? 1 : 0;
    return n;
  }
  // The lengths of the runs of a colour along a row of the area.
  static std::vector<int> runsInRow(const tsmtest::PAGEPIXELS& img, const AREA& a, int y, uint32_t colour) {
    std::vector<int> runs;
    int run = 0;
    for (int x = a.left; x <= a.right + 1; ++x) {
      if (x <= a.right && img.at(x, y) == colour) {
        ++run;
      } else if (run > 0) {
        runs.push_back(run);
        run = 0;
      }
    }
    return runs;
  }

  // Checks a printed map page: one page of the printable size, every pixel outside the map area
  // as on the page of its texts alone, and (when framed) the area framed in black with a pen of
  // the given width on white; the rendered page.
  tsmtest::PAGEPIXELS checkMapPage(const std::string& pdf, const std::string& title, bool framed, int pen = 1) {
    EXPECT_EQ(tsmtest::PdfPageCount(pdf), 1) << pdf;
    const tsmtest::PAGEPIXELS page = tsmtest::RenderPdfPage(pdf, 1, 300);
    const tsmtest::PAGEPIXELS texts = textsPage(title);
    if (page.empty() || texts.empty()) {
      ADD_FAILURE() << "not rendered: " << pdf;
      return page;
    }
    // the page image at 300 dpi from the top-left corner of the paper (a paper whose length is
    // no whole number of points is one row or column longer)
    PRINTER size("size", GODRUCKER.get());
    const int w = size.CANVASAREA().WIDTH(), h = size.CANVASAREA().HEIGHT();
    EXPECT_LE(std::abs(page.width - w), 1);
    EXPECT_LE(std::abs(page.height - h), 1);
    if (page.width != texts.width || page.height != texts.height || page.width < w || page.height < h) {
      ADD_FAILURE() << "pages of different sizes";
      return page;
    }
    // the texts are there at all, so that the comparison means something
    const auto inked = [&](int fromY, int toY) {
      int n = 0;
      for (int y = std::max(0, h - 1 - toY); y <= std::min(h - 1, h - 1 - fromY); ++y)
        for (int x = 0; x < page.width; ++x) n += texts.at(x, y) != WHITE;
      return n;
    };
    EXPECT_GT(inked(h * 93 / 100, h * 93 / 100 + 80), 0) << "title";
    EXPECT_GT(inked(h * 25 / 1000, h * 25 / 1000 + 40), 0) << "maker line";
    EXPECT_GT(inked(h / 100, h / 100 + 40), 0) << "main caption";

    const AREA a = mapArea(GODRUCKER->ORIENTATION(), w, h);
    if (!framed) {
      EXPECT_EQ(differencesOutside(page, texts, nullptr), 0) << "a page without a map";
      return page;
    }
    // The canvas clips to the area and the column right of it and the row above it, where the
    // east and north edges of its world land; nothing is drawn beyond.
    const AREA clip{a.left, a.right + 1, a.top - 1, a.bottom};
    EXPECT_EQ(differencesOutside(page, texts, &clip), 0);
    // the frame along the four edges at their middles, its pen centred on the edge pixels and
    // cut by the clip; beside it the paper or the map
    const int midX = (a.left + a.right) / 2, midY = (a.top + a.bottom) / 2, half = pen / 2;
    for (int i = -half; i <= half; ++i) {
      SCOPED_TRACE(i);
      if (i >= 0) {
        EXPECT_EQ(page.at(a.left + i, midY), BLACK) << "left edge";
      }
      if (i <= 1) {
        EXPECT_EQ(page.at(a.right + i, midY), BLACK) << "right edge";
      }
      if (i >= -1) {
        EXPECT_EQ(page.at(midX, a.top + i), BLACK) << "upper edge";
      }
      if (i <= 0) {
        EXPECT_EQ(page.at(midX, a.bottom + i), BLACK) << "lower edge";
      }
    }
    EXPECT_NE(page.at(a.left + half + 1, midY), BLACK);
    EXPECT_NE(page.at(a.right - half - 1, midY), BLACK);
    EXPECT_NE(page.at(midX, a.top + half + 1), BLACK);
    EXPECT_NE(page.at(midX, a.bottom - half - 1), BLACK);  // the empty band at the bottom
    EXPECT_EQ(page.at(a.left - 1, midY), WHITE);
    EXPECT_EQ(page.at(a.right + half + 1, midY), WHITE);
    EXPECT_EQ(page.at(midX, a.top - half - 1), WHITE);
    EXPECT_EQ(page.at(midX, a.bottom + 1), WHITE);
    return page;
  }

  void keepPng(const std::string& pdf, int page, const std::string& name) {
    std::error_code ec;
    fs::copy_file(pdf, std::string(TSM_TEST_OUTPUT_DIR) + "/" + name + ".pdf", fs::copy_options::overwrite_existing, ec);
    EXPECT_TRUE(tsmtest::RenderPdfPagePng(pdf, page, 60, std::string(TSM_TEST_OUTPUT_DIR) + "/" + name + ".png"))
        << name;
  }

  static constexpr const char* kBeta = "/usr/share/proj/BETA2007.gsb";

  tsmtest::TempDir pdfDir, refDir;
  std::shared_ptr<PRINTINGDEVICE> saved;
  int setups = 0;
};

TEST_F(OutputMapPrint, AGridMapPageHasTheFramedSquareTheTitleAndTheFootersWhereTheRulesPutThem) {
  if (!fs::exists(kBeta)) GTEST_SKIP() << kBeta << " (proj-data) is not installed";
  CAWVIEW* v = start("GITTER", kBeta);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  const std::string before = tsmtest::textOf(*v, 3);
  for (const int orientation : {PRINTINGDEVICE::DMORIENT_LANDSCAPE, PRINTINGDEVICE::DMORIENT_PORTRAIT}) {
    SCOPED_TRACE(orientation);
    setPrinter(orientation);
    GOMSG->HIDEERFOLG();
    print("PRODRUCKERG");
    EXPECT_EQ(setups, 1);
    setups = 0;
    ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*v)});
    EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
    const tsmtest::PAGEPIXELS page = checkMapPage(pdfOf(*v), v->CAPTION(), true);
    if (!page.empty()) {
      // the sub-grids: outlines in colour 4 one pixel wide, the first sub-grid's hatch colour
      const AREA a = pageArea();
      const std::vector<int> runs = runsInRow(page, a, (a.top + a.bottom) / 2, OUTLINE);
      ASSERT_GE(runs.size(), 2u);
      for (int r : runs) EXPECT_EQ(r, 1);
      EXPECT_GT(countOf(page, a, [](uint32_t c) { return c == 0xFFC3C3; }), 0);
    }
    EXPECT_EQ(tsmtest::textOf(*v, 3), before);  // the count text is written again with the same count
    keepPng(pdfOf(*v), 1, std::string("map_printout_") + (orientation == 2 ? "landscape" : "portrait"));
    fs::remove(pdfOf(*v));
  }
}

TEST_F(OutputMapPrint, AShiftMapPageDrawsItsLinesThreePixelsWide) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  CAWVIEW* v = start("SHIFT", g1);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  print("PRODRUCKERG");
  ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*v)});
  const tsmtest::PAGEPIXELS page = checkMapPage(pdfOf(*v), v->CAPTION(), true, 3);
  ASSERT_FALSE(page.empty());
  const AREA a = pageArea();
  // the sub-grid's outline, west and east, crosses the middle row 3 pixels wide
  const std::vector<int> runs = runsInRow(page, a, (a.top + a.bottom) / 2, OUTLINE);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], 3);
  EXPECT_EQ(runs[1], 3);
  EXPECT_FALSE(GLBUSY);
  keepPng(pdfOf(*v), 1, "shift_map_printout");
}

TEST_F(OutputMapPrint, WhileAnotherRunIsBusyAValidityMapPageHasTitleAndFootersOnlyEvenAWideTitle) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  CAWVIEW* v = start("POLY", g1);
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  // the same page while nobody is busy has its map
  print("PRODRUCKERG");
  ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*v)});
  const tsmtest::PAGEPIXELS full = checkMapPage(pdfOf(*v), v->CAPTION(), true);
  ASSERT_FALSE(full.empty());
  const AREA a = pageArea();
  EXPECT_GT(countOf(full, a, [](uint32_t c) { return c == 0x00EBFF; }), 0);  // the cells of sub-grid 1
  fs::remove(pdfOf(*v));

  // a caption wider than the page: the title starts left of the page and runs off both sides
  std::string caption = v->CAPTION();
  while (true) {
    PRINTER measure("measure", GODRUCKER.get());
    ::FONT title = ::FONT::PREDEFINED(12);
    title.BOLD = true;
    measure.SETFONT(title);
    if (measure.SIZETEXT(caption).WIDTH > measure.CANVASAREA().WIDTH() + 100) break;
    caption += " of a title longer than the page";
  }
  v->SETCAPTION(caption);
  GLBUSY = true;  // held by another run
  print("PRODRUCKERG");
  EXPECT_TRUE(GLBUSY);  // not taken from its owner
  GLBUSY = false;
  ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*v)});
  checkMapPage(pdfOf(*v), caption, false);
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
  keepPng(pdfOf(*v), 1, "validity_map_busy_printout");
}

TEST_F(OutputMapPrint, ACancelledPrinterSetupPrintsNothingAndShowsOnlyItsNotice) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  ASSERT_NE(start("GITTER", g1), nullptr);
  GOMSG->HIDEERFOLG();
  const std::string success = GOMSG->GETERFOLG(), error = GOMSG->GETFEHLER();
  setPrinter(PRINTINGDEVICE::DMORIENT_PORTRAIT, false);
  print("PRODRUCKERG");
  EXPECT_EQ(setups, 1);
  EXPECT_TRUE(pdfs().empty());
  EXPECT_EQ(GOMSG->GETHINWEIS(), form.window.shell->ASPR()[16]);
  EXPECT_TRUE(GOMSG->HINWEISBOX()->ISVISIBLE());
  EXPECT_EQ(GOMSG->GETERFOLG(), success);
  EXPECT_FALSE(GOMSG->ERFOLGBOX()->ISVISIBLE());
  EXPECT_EQ(GOMSG->GETFEHLER(), error);
  EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
}

// Once the first job's file is there, the printer goes away: the next job cannot be made.
struct PrinterGone {
  static inline fs::path folder;
  static inline bool done = false;
  static void tick(user::HWND, user::UINT, uintptr_t, user::DWORD) {
    if (done || fs::is_empty(folder)) return;
    done = true;
    GODRUCKER = std::make_shared<PRINTINGDEVICE>("No printer of Tesselmar,cups,");
  }
};

TEST_F(OutputMapPrint, AJobThatCannotBeMadeAfterAPrintedOneEndsTheOutputWithTheSuccessText) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  CAWVIEW* grid = start("GITTER", g1);
  CAWVIEW* poly = start("POLY", g1);
  CAWVIEW* shift = start("SHIFT", g1);
  ASSERT_TRUE(grid != nullptr && poly != nullptr && shift != nullptr);
  PrinterGone::folder = pdfDir.path();
  PrinterGone::done = false;
  const user::UINT id = user::SetTimer(nullptr, 0, 20, &PrinterGone::tick);
  ASSERT_NE(id, 0u);
  GOMSG->HIDEERFOLG();
  print("PRODRUCKERG");
  user::KillTimer(nullptr, id);
  EXPECT_TRUE(PrinterGone::done);
  // the first of the three, in the order of the list, and nothing after it
  ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*grid)});
  EXPECT_EQ(tsmtest::PdfPageCount(pdfOf(*grid)), 1);
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
  EXPECT_TRUE(GOMSG->ERFOLGBOX()->ISVISIBLE());
  EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
  EXPECT_FALSE(GLBUSY);
}

TEST_F(OutputMapPrint, AWindowClosedAfterThePrinterSetupIsSkippedAndNothingPrintedIsSaid) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  CAWVIEW* grid = start("GITTER", g1);
  ASSERT_NE(grid, nullptr);
  GOMSG->HIDEERFOLG();
  // the view closes in a pass of the event loop once the printer setup is answered, before its
  // page is made
  bool closed = false;
  {
    tsmtest::EACHTURN afterTheSetup([&] {
      if (setups == 0 || !form.window.shell->ISENABLED()) return false;
      tsmtest::closeAndFree("GITTER");
      return closed = true;
    });
    print("PRODRUCKFEN", {grid});
  }
  ASSERT_TRUE(closed);
  EXPECT_EQ(view("GITTER"), nullptr);
  EXPECT_TRUE(pdfs().empty());
  // nothing was printed: the closing message says so
  EXPECT_EQ(GOMSG->GETFEHLER(), form.window.shell->ASPR()[1]);
  EXPECT_FALSE(GOMSG->ERFOLGBOX()->ISVISIBLE());
}

TEST_F(OutputMapPrint, WhileAnOutputRunsASecondOneAndClosingTheProgramAreRefused) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  CAWVIEW* grid = start("GITTER", g1);
  CAWVIEW* shift = start("SHIFT", g1);
  ASSERT_TRUE(grid != nullptr && shift != nullptr);
  // in the pause after the first page, with no run busy, the person tries both
  bool tried = false, stillRunning = false, mainThere = false;
  {
    tsmtest::EACHTURN inThePause([&] {
      if (!FENOUTLAEUFT() || GLBUSY || !fs::exists(pdfOf(*grid))) return false;
      // a second output would open its dialog here and wait in it
      SEND(form.window.shell.get(), "PROSPEICHERG");
      user::UserCloseWindow(form.window.shell->HANDLE());
      user::PumpEvents();
      stillRunning = FENOUTLAEUFT();
      mainThere = form.window.shell->HANDLE() != nullptr && user::IsWindow(form.window.shell->HANDLE());
      return tried = true;
    });
    print("PRODRUCKERG");
  }
  ASSERT_TRUE(tried);
  EXPECT_TRUE(stillRunning);
  EXPECT_TRUE(mainThere);
  // the output went on to its end
  std::vector<std::string> printed{pdfOf(*grid), pdfOf(*shift)};
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(pdfs(), printed);
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
}

// The Stop button of the validity map, pressed once the drawing has been busy for a few ticks.
struct StopWhileBusy {
  static inline int busyTicks = 0, pressAt = 3;
  static inline bool pressed = false;
  static void tick(user::HWND, user::UINT, uintptr_t, user::DWORD) {
    auto* f = dynamic_cast<DTACALCTOOLS*>(GOCALCTOOLS);
    if (f == nullptr || pressed || !GLBUSY) return;
    if (++busyTicks < pressAt) return;
    pressed = true;
    outputRunning = FENOUTLAEUFT();
    mainEnabled = GOSHELL != nullptr && GOSHELL->ISENABLED();
    f->BUTPOLYSTOP();
  }
  static void arm() {
    busyTicks = 0;
    pressed = outputRunning = mainEnabled = false;
  }
  static inline bool outputRunning = false, mainEnabled = false;
};

TEST_F(OutputMapPrint, StopDuringAPrintedValidityMapEndsTheJobWithThePartialMap) {
  // 1000 columns of 1000 cells, every one valid
  const std::string big = write("big.gsb", tsmtest::gridG1([](double, double) { return std::array<float, 2>{0.5f, 0.25f}; },
                                                           0, 30, 0, 30, 108));
  StopWhileBusy::arm();
  user::UINT id = user::SetTimer(nullptr, 0, 50, &StopWhileBusy::tick);
  ASSERT_NE(id, 0u);
  CAWVIEW* v = start("POLY", big);  // the window's own drawing is stopped too: its list is read
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(v->ISPAINTED());
  ASSERT_TRUE(StopWhileBusy::pressed);
  GOMSG->HIDEFEHLER();
  GOMSG->HIDEERFOLG();
  GOMSG->STATUSFEHLER(false);

  StopWhileBusy::arm();
  print("PRODRUCKERG");
  user::KillTimer(nullptr, id);
  EXPECT_TRUE(StopWhileBusy::pressed) << "the printed drawing ended before Stop";
  // the output ran with the main window usable, as a run does
  EXPECT_TRUE(StopWhileBusy::outputRunning);
  EXPECT_TRUE(StopWhileBusy::mainEnabled);
  EXPECT_FALSE(GLBUSY);
  EXPECT_FALSE(GLABBRUCH);
  EXPECT_TRUE(v->_LCANCELLED);
  EXPECT_TRUE(form.form->ISENABLED());
  EXPECT_TRUE(v->ISENABLED());
  // the job ends with its page: the map as far as it got, without outlines
  ASSERT_EQ(pdfs(), std::vector<std::string>{pdfOf(*v)});
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
  const tsmtest::PAGEPIXELS page = checkMapPage(pdfOf(*v), v->CAPTION(), true);
  ASSERT_FALSE(page.empty());
  const AREA a = pageArea();
  const auto blue = [](uint32_t c) { return c == 0x00EBFF; };
  EXPECT_EQ(countOf(page, a, [](uint32_t c) { return c == OUTLINE; }), 0);
  // columns from the west are filled, the east of the map is empty
  const int midY = (a.top + a.bottom) / 2;
  int firstEmpty = -1, lastBlue = -1;
  for (int x = a.left + 1; x < a.right; ++x) {
    if (blue(page.at(x, midY))) lastBlue = x;
    else if (lastBlue >= 0 && firstEmpty < 0) firstEmpty = x;
  }
  EXPECT_GT(lastBlue, a.left);
  EXPECT_LT(lastBlue, (a.left + a.right) / 2) << "the map was not stopped early";
  for (int x = lastBlue + 1; x < a.right; ++x) EXPECT_EQ(page.at(x, midY), WHITE) << x;
  keepPng(pdfOf(*v), 1, "validity_map_stopped_printout");
}

// The title pdfinfo reads from a PDF file (the job's name), "" when it reads none.
std::string pdfTitle(const std::string& pdf) {
  const std::string info = tsmtest::commandOutput("pdfinfo " + tsmtest::shellQuoted(pdf) + " 2>/dev/null");
  std::smatch m;
  return std::regex_search(info, m, std::regex("Title:\\s+([^\\n]*)")) ? std::string(m[1]) : std::string();
}

TEST_F(OutputMapPrint, JobsOfOneOutputToANamedPdfFileEachKeepTheirOwnFile) {
  const std::string g1 = write("g1.gsb", tsmtest::gridG1());
  form.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(g1);
  form.form->BUTANALYSESTART();
  GUIWINDOW* analysis = nullptr;
  ASSERT_TRUE(WINGET("ANALYSE", analysis));
  CAWVIEW* grid = start("GITTER", g1);
  CAWVIEW* shift = start("SHIFT", g1);
  ASSERT_TRUE(grid != nullptr && shift != nullptr);
  GUIWINDOW* mainWindow = form.window.shell.get();

  const std::string named = (pdfDir.path() / "jobs.pdf").string();
  const std::vector<std::string> files{named, (pdfDir.path() / "jobs-2.pdf").string(),
                                       (pdfDir.path() / "jobs-3.pdf").string()};
  struct CASE {
    const char* what;
    const char* command;
    bool typed;  // the file name typed into the printer set-up, else named by TSM_PRINTER
    std::vector<GUIWINDOW*> windows;
  } const cases[] = {
      {"print windows to the printer TSM_PRINTER names", "PRODRUCKFEN", false, {mainWindow, grid, analysis}},
      {"print results to the file typed in the set-up", "PRODRUCKERG", true, {analysis, grid, shift}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    tsmtest::ScopedEnv env;
    if (c.typed) {
      // the folder printer of the fixture, and in its set-up the person types the file's name
      setPrinter(PRINTINGDEVICE::DMORIENT_PORTRAIT);
      SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
        u.CHOOSE(ARRAY{"PDF,pdf," + named});
        u.KEY(user::VK_RETURN);
      });
    } else {
      // the program started with the variable set; its set-up is confirmed as it is
      env.set(PRINTINGDEVICE::DEFAULTDEVICEVARIABLE, "PDF,pdf," + named);
      GODRUCKER = std::make_shared<PRINTINGDEVICE>();
      ASSERT_EQ(GODRUCKER->PDFFILE(), named);
      SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); });
    }
    GOMSG->HIDEERFOLG();
    GOMSG->HIDEFEHLER();
    std::vector<std::string> order;  // the captions of the chosen windows as the dialog lists them
    tsmtest::RUNOUTPUT(mainWindow, c.command, {}, false, [&](const FENOUTKANDIDAT& row) {
      const bool wanted = std::find(c.windows.begin(), c.windows.end(), row.WINDOW) != c.windows.end();
      if (wanted) order.push_back(row.WINDOW->CAPTION());
      return wanted;
    });
    ASSERT_EQ(order.size(), 3u);
    // the first job writes the named file, the later ones numbered files beside it, in the order
    // of the list; three pages in all
    std::vector<std::string> sorted = files;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(pdfs(), sorted);
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(tsmtest::PdfPageCount(files[i]), 1) << files[i];
      EXPECT_EQ(pdfTitle(files[i]), order[i]) << files[i];
    }
    EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
    EXPECT_TRUE(GOMSG->ERFOLGBOX()->ISVISIBLE());
    EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
    for (std::size_t i = 0; i < files.size(); ++i)
      keepPng(files[i], 1, std::string("named_file_") + (c.typed ? "results_" : "windows_") + std::to_string(i + 1));
    for (const std::string& f : files) fs::remove(f);
  }
}

// Lines of a protocol on its pages of N grid lines (66 portrait): 60 on page 1 under the title,
// 63 on each later page, when the step s = (H - 2m) / 65 exceeds the remainder of that division,
// as at 300 dpi.
int protocolPages(std::size_t lines) { return lines <= 60 ? 1 : 1 + int((lines - 60 + 62) / 63); }

TEST_F(OutputMapPrint, AUserAnalysesAGridDrawsItThenPrintsAndSavesBothResults) {
  if (!fs::exists(kBeta)) GTEST_SKIP() << kBeta << " (proj-data) is not installed";
  const std::string grid = dir.file("BETA2007.gsb");
  fs::copy_file(kBeta, grid);
  form.form->ODCSLEANALYSEDATEI->SETTEXTVALUE(grid);
  form.form->BUTANALYSESTART();
  GUIWINDOW* w = nullptr;
  ASSERT_TRUE(WINGET("ANALYSE", w));
  auto* analysis = dynamic_cast<DLGOPERATION*>(w);
  ASSERT_NE(analysis, nullptr);
  const std::string protocol = analysis->OERGEBNIS()->TEXTVALUE();
  ASSERT_NE(protocol.find(grid), std::string::npos);
  CAWVIEW* map = start("GITTER", grid);
  ASSERT_NE(map, nullptr);
  ASSERT_TRUE(map->ISPAINTED());
  const std::vector<std::string> lines = PRNPROTOKOLLZEILEN(protocol);

  // print results: the protocol on its pages, the map on one
  print("PRODRUCKERG");
  const std::string protocolPdf = pdfOf(*analysis);
  std::vector<std::string> printed{protocolPdf, pdfOf(*map)};
  std::sort(printed.begin(), printed.end());
  EXPECT_EQ(pdfs(), printed);
  EXPECT_EQ(tsmtest::PdfPageCount(protocolPdf), protocolPages(lines.size())) << lines.size() << " lines";
  EXPECT_EQ(tsmtest::PdfPageCount(pdfOf(*map)), 1);
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[17]);
  keepPng(protocolPdf, 1, "analysis_protocol_printout");

  // save results: the same protocol as text, the map as a picture, side by side
  const fs::path folder = fs::path(dir.path) / "Results";
  fs::create_directories(folder);
  tsmtest::RUNOUTPUT(form.window.shell.get(), "PROSPEICHERG", tsmtest::INTOFOLDER(folder.string()));
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  EXPECT_EQ(tsmtest::readFile((folder / "tsm_Analyse.txt").string()), text);
  EXPECT_TRUE(fs::is_regular_file(folder / "tsm_Grids.bmp"));
  EXPECT_EQ(GOMSG->GETERFOLG(), form.window.shell->ASPR()[18]);
  EXPECT_EQ(GCPFADAUSGABE, folder.string() + "/");
  // the grid the user worked on is untouched
  EXPECT_EQ(tsmtest::readFile(grid), tsmtest::readFile(kBeta));
}

TEST_F(OutputMapPrint, PagesForAPersonToLookAt) {
  // the main window's page
  print("PRODRUCKFEN", {form.window.shell.get()});
  const std::string mainPdf = (pdfDir.path() / (form.window.shell->CAPTION() + ".pdf")).string();
  ASSERT_EQ(pdfs(), std::vector<std::string>{mainPdf});
  EXPECT_EQ(tsmtest::PdfPageCount(mainPdf), 1);
  keepPng(mainPdf, 1, "main_window_printout");
  fs::remove(mainPdf);

  // a protocol of two pages; the window frees itself when it is closed, as in the program
  auto* analysis = new DLGANALYSE(form.window.shell.get());
  const std::unique_ptr<DLGANALYSE, void (*)(DLGANALYSE*)> closing(analysis, [](DLGANALYSE* w) {
    if (w->HANDLE() != nullptr) w->ENDWINDOW();
  });
  std::string text;
  for (int i = 1; i <= 80; ++i) text += "Analyse line " + std::to_string(i) + (i < 80 ? "\r\n" : "");
  analysis->OERGEBNIS()->SETTEXTVALUE(text);
  analysis->SHOW();
  print("PRODRUCKERG", {analysis});
  const std::string protocolPdf = pdfOf(*analysis);
  ASSERT_EQ(pdfs(), std::vector<std::string>{protocolPdf});
  EXPECT_EQ(tsmtest::PdfPageCount(protocolPdf), 2);
  keepPng(protocolPdf, 1, "protocol_printout_page1");
  keepPng(protocolPdf, 2, "protocol_printout_page2");
}

}  // namespace
