// The protocol print-out: the page layout of both orientations worked out from the margins and the
// line grid (7 % and 10 % margins, 66 or 46 grid lines), the split of a protocol into pages, the
// lines of a protocol edit, and whole jobs on the PDF printer checked with pdfinfo.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/views/prn_ergebnis.h"
#include "app/views/prn_seite.h"
#include "platform/gui/app_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/font.h"
#include "platform/gui/printing_device.h"
#include "support/command.h"
#include "support/pdf_pages.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The layout from the rule, in exact rational arithmetic: margins are the whole part of the
// percentage, the step divides the height between the margins into N - 1 equal parts.
struct EXPECTED {
  int h, w, orientation;
  int m, xL, s;
};

TEST(OutputPageLayout, MarginsAndGridFollowTheOrientation) {
  // 7000 x 4960 portrait: m = 7 % of 7000 = 490, xL = 10 % of 4960 = 496, s = (7000 - 980) / 65.
  // 4960 x 7000 landscape: m = 10 % of 4960 = 496, xL = 7 % of 7000 = 490, s = (4960 - 992) / 45.
  // 3508 x 2480 (A4 at 300 dpi): 7 % of 3508 = 245.56, 10 % of 2480 = 248.
  // Orientation 0 and 1 both count as portrait.
  const EXPECTED cases[] = {
      {7000, 4960, 1, 490, 496, 6020 / 65},
      {7000, 4960, 0, 490, 496, 6020 / 65},
      {4960, 7000, 2, 496, 490, 3968 / 45},
      {3508, 2480, 1, 245, 248, (3508 - 490) / 65},
      {2480, 3508, 2, 248, 245, (2480 - 496) / 45},
  };
  for (const EXPECTED& c : cases) {
    SCOPED_TRACE(std::to_string(c.h) + "x" + std::to_string(c.w) + " o" + std::to_string(c.orientation));
    const PRNSEITE p = PRNSEITEMASS(c.h, c.w, c.orientation);
    EXPECT_EQ(p.N, c.orientation == 2 ? 46 : 66);
    EXPECT_EQ(p.M, c.m);
    EXPECT_EQ(p.XL, c.xL);
    EXPECT_EQ(p.XR, c.w - c.xL);
    EXPECT_EQ(p.WA, c.w - 2 * c.xL);
    EXPECT_EQ(p.S, c.s);
    EXPECT_EQ(p.T, c.h - c.m + c.s);
    EXPECT_EQ(p.B, c.m + c.s);
    EXPECT_EQ(PRNHERSTELLERY(p), c.h * 25 / 1000);
    EXPECT_EQ(PRNHAUPTTITELY(p), c.h / 100);
  }
  // the worked figures of both big pages
  EXPECT_EQ(PRNSEITEMASS(7000, 4960, 1).S, 92);
  EXPECT_EQ(PRNSEITEMASS(4960, 7000, 2).S, 88);
  EXPECT_EQ(PRNHERSTELLERY(PRNSEITEMASS(7000, 4960, 1)), 175);
  EXPECT_EQ(PRNHAUPTTITELY(PRNSEITEMASS(4960, 7000, 2)), 49);
}

TEST(OutputPageLayout, TextsAreCentredBetweenTheMarginsEvenWhenTooWide) {
  const PRNSEITE p = PRNSEITEMASS(7000, 4960, 1);  // text area 496 .. 4464, 3968 wide
  struct CASE {
    int width, x;
  } const cases[] = {{0, 496 + 1984}, {1000, 496 + 1484}, {3968, 496}, {3969, 496}, {5968, 496 - 1000}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_EQ(PRNMITTE(p, c.width), c.x);
  }
}

// The page split, simulated page by page as a print job runs it.
struct SPLIT {
  int h, w, orientation, lines;
  std::vector<int> perPage;  // protocol lines on each page, the last page last
};

TEST(OutputProtocolPages, LinesFillPageOneBelowTheTitleAndLaterPagesFromTheTop) {
  // Portrait 7000 x 4960: the title at T - s = 6510, the first line 4 steps lower at 6142; lines
  // go down while y >= B + s = 674: (6142 - 674) / 92 + 1 = 60 on page 1; later pages start
  // two steps below T at 6418: (6418 - 674) / 92 + 1 = 63.
  // Landscape 4960 x 7000: s = 88, B + s = 672, page 1 from 4112: 40; later from 4376: 43.
  const SPLIT cases[] = {
      {7000, 4960, 1, 0, {0}},
      {7000, 4960, 1, 1, {1}},
      {7000, 4960, 1, 60, {60}},
      {7000, 4960, 1, 61, {60, 1}},
      {7000, 4960, 1, 123, {60, 63}},
      {7000, 4960, 1, 124, {60, 63, 1}},
      {4960, 7000, 2, 40, {40}},
      {4960, 7000, 2, 41, {40, 1}},
      {4960, 7000, 2, 83, {40, 43}},
      {4960, 7000, 2, 200, {40, 43, 43, 43, 31}},
      // a page too small for a line step: every line on one page, and the job ends
      {50, 50, 1, 5, {5}},
      {0, 0, 2, 3, {3}},
  };
  for (const SPLIT& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + ": " + std::to_string(c.lines) + " lines");
    const PRNSEITE p = PRNSEITEMASS(c.h, c.w, c.orientation);
    std::vector<int> perPage;
    int counter = 12345;  // left over from an earlier job: page 1 starts again
    int expectedNext = 1;
    for (int page = 1;; ++page) {
      ASSERT_LE(page, 10);
      const PRNERGEBNISPLAN plan = PRNERGEBNISSEITE(p, page, counter, c.lines);
      EXPECT_EQ(plan.TITLEY, page == 1 ? c.h - p.M : -1);
      const int top = page == 1 ? p.T - 5 * p.S : p.T - 2 * p.S;
      for (std::size_t i = 0; i < plan.LINEY.size(); ++i) EXPECT_EQ(plan.LINEY[i], top - int(i) * p.S);
      if (!plan.LINEY.empty()) {
        EXPECT_EQ(plan.FIRSTLINE, expectedNext);
        EXPECT_GE(plan.LINEY.back(), p.B + p.S);
        // a page that leaves lines for the next one is full
        if (plan.MORE) {
          EXPECT_LT(plan.LINEY.back() - p.S, p.B + p.S);
        }
      }
      EXPECT_EQ(plan.PAGENOY, p.M - 2 * p.S);
      expectedNext += int(plan.LINEY.size());
      perPage.push_back(int(plan.LINEY.size()));
      counter = plan.COUNTER;
      if (!plan.MORE) break;
    }
    EXPECT_EQ(perPage, c.perPage);
    EXPECT_EQ(expectedNext, c.lines + 1);
  }
  // the worked figures
  const PRNSEITE portrait = PRNSEITEMASS(7000, 4960, 1);
  EXPECT_EQ(PRNERGEBNISSEITE(portrait, 1, 0, 100).LINEY.front(), 6142);
  EXPECT_EQ(PRNERGEBNISSEITE(portrait, 2, 60, 100).LINEY.front(), 6418);
  EXPECT_EQ(PRNERGEBNISSEITE(portrait, 2, 60, 100).PAGENOY, 306);
  const PRNSEITE landscape = PRNSEITEMASS(4960, 7000, 2);
  EXPECT_EQ(PRNERGEBNISSEITE(landscape, 1, 0, 100).TITLEY, 4464);
  EXPECT_EQ(PRNERGEBNISSEITE(landscape, 1, 0, 100).LINEY.front(), 4112);
  EXPECT_EQ(PRNERGEBNISSEITE(landscape, 3, 83, 100).LINEY.front(), 4376);
  EXPECT_EQ(PRNERGEBNISSEITE(landscape, 1, 0, 100).PAGENOY, 320);
}

TEST(OutputProtocolPages, PageNumbersAndProtocolLines) {
  EXPECT_EQ(PRNSEITENNUMMER(1), "Seite 1");
  EXPECT_EQ(PRNSEITENNUMMER(12), "Seite 12");
  EXPECT_EQ(PRNSEITENNUMMER(1000), "Seite 1000");  // not cut to three places
  struct CASE {
    std::string text;
    std::vector<std::string> lines;
  } const cases[] = {
      {"", {""}},
      {"a", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\r\n", {"a", ""}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n\r\nb\tc  ", {"a", "", "b\tc  "}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(PRNPROTOKOLLZEILEN(c.text), c.lines);
  }
}

TEST(OutputFonts, PredefinedPrintFontsByNumber) {
  const FONT text = FONT::PREDEFINED(1);
  EXPECT_TRUE(text.PITCHFIXED);
  EXPECT_EQ(text.LOGFONT().lfPitchAndFamily & 0x3, 1);  // fixed pitch reaches the platform
  FONT bold = FONT::PREDEFINED(12);
  bold.BOLD = true;
  const FONT copy = bold;
  EXPECT_TRUE(copy.BOLD);
  EXPECT_FALSE(copy.PITCHFIXED);
  EXPECT_GT(FONT::PREDEFINED(12).POINTSIZE, FONT::PREDEFINED(9).POINTSIZE);
  FONT assigned;
  assigned = text;
  EXPECT_TRUE(assigned.PITCHFIXED);
}

// A protocol print-out that records every text it prints.
class RECORDINGPRN : public PRNERGEBNIS {
 public:
  using PRNERGEBNIS::PRNERGEBNIS;
  struct LINE {
    std::string text;
    POINT at;
    int page;
  };
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    page = e.PAGENO();
    area = e.EXPOSEDAREA();
    return PRNERGEBNIS::PRINTEREXPOSE(e);
  }
  void PRINTTEXT(const std::string& text, POINT point) override {
    printed.push_back({text, point, page});
    PRNERGEBNIS::PRINTTEXT(text, point);
  }
  std::vector<LINE> printed;
  int page = 0;
  BOUNDINGBOX area;
};

class OutputProtocolJob : public ::testing::Test {
 protected:
  void SetUp() override {
    saved = GODRUCKER;
    GODRUCKER = std::make_shared<PRINTINGDEVICE>("PDF,pdf," + dir.path().string());
    ASSERT_TRUE(GODRUCKER->ISVALID());
    window = std::make_unique<TOPAPPWINDOW>();
    window->SETCAPTION("Protokoll Test");
    edit = std::make_unique<MULTILINEEDIT>(window.get(), 100);
  }
  void TearDown() override {
    edit.reset();
    window.reset();
    GODRUCKER = saved;
  }
  tsmtest::TempDir dir;
  std::shared_ptr<PRINTINGDEVICE> saved;
  std::unique_ptr<TOPAPPWINDOW> window;
  std::unique_ptr<MULTILINEEDIT> edit;
};

TEST_F(OutputProtocolJob, ALongProtocolPrintsOnTwoPagesWithTitleNumbersAndFooters) {
  for (const int orientation : {1, 2}) {
    SCOPED_TRACE(orientation);
    GODRUCKER->SETORIENTATION(orientation);
    std::string text;
    const int lines = orientation == 2 ? 45 : 70;
    for (int i = 1; i <= lines; ++i) text += "Zeile " + std::to_string(i) + (i < lines ? "\r\n" : "");
    edit->SETTEXTVALUE(text);
    RECORDINGPRN job(window.get(), edit.get());
    ASSERT_TRUE(job.ISVALID());
    const FONT before = *job.FONT();
    ASSERT_TRUE(job.START());
    EXPECT_EQ(job.FONT()->POINTSIZE, before.POINTSIZE);  // the job's font comes back
    EXPECT_EQ(job.FONT()->FACENAME, before.FACENAME);
    ASSERT_FALSE(job.OUTPUTFILE().empty());
    EXPECT_EQ(tsmtest::PdfPageCount(job.OUTPUTFILE()), 2);
    // kept for a person to look at
    std::error_code ec;
    fs::copy_file(job.OUTPUTFILE(),
                  std::string(TSM_TEST_OUTPUT_DIR) + "/protocol_printout_" + std::to_string(orientation) + ".pdf",
                  fs::copy_options::overwrite_existing, ec);

    const PRNSEITE p = PRNSEITEMASS(job.area.HEIGHT(), job.area.WIDTH(), orientation);
    FONT titleFont = FONT::PREDEFINED(12);
    titleFont.BOLD = true;
    job.SETFONT(titleFont);
    const int titleWidth = job.SIZETEXT("Protokoll Test").WIDTH;
    // every protocol line once, in order, at the left margin on the grid
    std::vector<std::string> got;
    std::vector<std::string> pageNumbers;
    int footers = 0;
    for (const auto& l : job.printed) {
      if (l.text.rfind("Zeile ", 0) == 0) {
        got.push_back(l.text);
        EXPECT_EQ(l.at.X, p.XL);
        EXPECT_EQ((p.T - l.at.Y) % p.S, 0);
        EXPECT_GE(l.at.Y, p.B + p.S);
      } else if (l.text.rfind("Seite ", 0) == 0) {
        pageNumbers.push_back(l.text);
        EXPECT_EQ(l.at.Y, p.M - 2 * p.S);
      } else if (l.text == PRNHERSTELLER()) {
        ++footers;
        EXPECT_EQ(l.at.Y, p.H * 25 / 1000);
      } else if (l.text == "Protokoll Test") {
        EXPECT_EQ(l.page, 1);
        EXPECT_EQ(l.at.Y, p.H - p.M);
        EXPECT_LT(std::abs(l.at.X - (p.W - l.at.X - titleWidth)), 3);  // centred
      }
    }
    ASSERT_EQ(int(got.size()), lines);
    for (int i = 0; i < lines; ++i) EXPECT_EQ(got[std::size_t(i)], "Zeile " + std::to_string(i + 1));
    EXPECT_EQ(pageNumbers, (std::vector<std::string>{"Seite 1", "Seite 2"}));
    EXPECT_EQ(footers, 2);
  }
}

TEST_F(OutputProtocolJob, EachJobStartsAtTheFirstLineAndAShortProtocolIsOnePage) {
  edit->SETTEXTVALUE("erste\r\nzweite");
  for (int run = 0; run < 2; ++run) {
    RECORDINGPRN job(window.get(), edit.get());
    ASSERT_TRUE(job.START());
    EXPECT_EQ(tsmtest::PdfPageCount(job.OUTPUTFILE()), 1);
    std::vector<std::string> body;
    for (const auto& l : job.printed)
      if (l.text == "erste" || l.text == "zweite") body.push_back(l.text);
    EXPECT_EQ(body, (std::vector<std::string>{"erste", "zweite"}));
  }
  // the object lets go of its window
  RECORDINGPRN job(window.get(), edit.get());
  job.DESTROY();
  EXPECT_FALSE(job.ISVALID());
}

}  // namespace
