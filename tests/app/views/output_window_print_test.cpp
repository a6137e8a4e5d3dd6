// The window picture print-out: the left-edge correction of the picture's rectangle, and a whole
// page on the PDF printer: one page, the caption centred at the top margin, the picture where the
// placement puts it, the two footer lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/views/prn_fenster.h"
#include "platform/gui/app_window.h"
#include "platform/gui/edits.h"
#include "platform/user/message.h"
#include "platform/gui/printing_device.h"
#include "platform/user/window.h"
#include "support/command.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The placed rectangle has its top above its bottom, so Y is taken from the bottom and the height
// is top minus bottom: {-50, 6000, 5010, 1000} gives Y 1000 and height 5000, while the 50 pixels
// left of the page move X to 0 and take 100 off the width 5060, which keeps the centre at 2490.
TEST(OutputWindowPicture, ARectangleLeftOfThePageStartsAtItsEdgeAndKeepsItsCentre) {
  struct CASE {
    gdi::RECT placed;  // left, top, right, bottom
    int x, y, width, height;
  } const cases[] = {
      // overflow 50: from 0, narrowed by 100
      {{-50, 6000, 5010, 1000}, 0, 1000, 5060 - 100, 5000},
      {{30, 6000, 4930, 1000}, 30, 1000, 4900, 5000},
      {{0, 300, 100, 200}, 0, 200, 100, 100},
      {{-1, 300, 100, 200}, 0, 200, 99, 100},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.placed.left);
    const PRNBILD b = PRNBILDLAGE(c.placed);
    EXPECT_EQ(b.X, c.x);
    EXPECT_EQ(b.Y, c.y);
    EXPECT_EQ(b.WIDTH, c.width);
    EXPECT_EQ(b.HEIGHT, c.height);
    // the centre stays where the placement put it
    EXPECT_EQ(2 * b.X + b.WIDTH, c.placed.left + c.placed.right);
  }
}

class RECORDINGWINDOWPRN : public PRNFENSTER {
 public:
  using PRNFENSTER::PRNFENSTER;
  struct TEXT {
    std::string text;
    POINT at;
  };
  bool PRINTEREXPOSE(PRINTEREXPOSEEVENT& e) override {
    ++pages;
    area = e.EXPOSEDAREA();
    // The base print-out is still run, so the page really reaches the PDF and its answer about
    // further pages is passed on.
    const bool more = PRNFENSTER::PRINTEREXPOSE(e);
    return more;
  }
  void PRINTTEXT(const std::string& text, POINT point) override {
    texts.push_back({text, point});
    PRNFENSTER::PRINTTEXT(text, point);
  }
  void PRINTPICTURE(const PRNBILD& where, HGLOBAL dib) override {
    pictures.push_back(where);
    PRNFENSTER::PRINTPICTURE(where, dib);
  }
  // pages counts the exposures, so one page means exactly one call; area keeps the last exposed
  // area, from which the test takes the page height and width.
  int pages = 0;
  BOUNDINGBOX area;
  std::vector<TEXT> texts;
  std::vector<PRNBILD> pictures;
};

class OutputWindowJob : public ::testing::Test {
 protected:
  // The global printer is swapped for a PDF printer writing into the temporary folder, and
  // TearDown puts the earlier one back so later tests find it unchanged.
  void SetUp() override {
    saved = GODRUCKER;
    GODRUCKER = std::make_shared<PRINTINGDEVICE>("PDF,pdf," + dir.path().string());
    ASSERT_TRUE(GODRUCKER->ISVALID());
  }
  void TearDown() override { GODRUCKER = saved; }
  tsmtest::TempDir dir;
  std::shared_ptr<PRINTINGDEVICE> saved;
};

TEST_F(OutputWindowJob, OnePageWithTitlePictureAndFooters) {
  for (const int orientation : {1, 2}) {
    SCOPED_TRACE(orientation);
    GODRUCKER->SETORIENTATION(orientation);
    TOPAPPWINDOW window;
    window.SETCAPTION("Fenster Test");
    // The window is sized before it is shown, and the events run afterwards let it paint, so the
    // picture has content and the client rectangle read below matches it.
    user::MoveWindow(window.HANDLE(), 0, 0, 500, 300, user::FALSE);
    MULTILINEEDIT edit(&window, 100, POINT(20, 20), DIMENSION(300, 150), user::WS_BORDER);
    edit.SETTEXTVALUE("Zeile 1\r\nZeile 2");
    edit.SHOW();
    window.SHOW();
    user::RunEventsFor(50);
    gdi::RECT client{};
    ASSERT_TRUE(user::GetClientRect(window.HANDLE(), &client));
    RECORDINGWINDOWPRN job(&window);
    ASSERT_TRUE(job.ISVALID());
    ASSERT_TRUE(job.START());
    EXPECT_EQ(job.pages, 1);
    const std::string info = tsmtest::commandOutput("pdfinfo " + tsmtest::shellQuoted(job.OUTPUTFILE()));
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+1\\b"))) << info;
    std::error_code ec;
    fs::copy_file(job.OUTPUTFILE(),
                  std::string(TSM_TEST_OUTPUT_DIR) + "/window_printout_" + std::to_string(orientation) + ".pdf",
                  fs::copy_options::overwrite_existing, ec);

    const int h = job.area.HEIGHT(), w = job.area.WIDTH();
    // Same margin rule as the protocol page: portrait 7 % of the height, e.g. 490 of 7000;
    // landscape 10 %, e.g. 496 of 4960.
    const int m = orientation == 2 ? h / 10 : h * 7 / 100;
    // The caption comes first, then the maker's footer line, then the line at one hundredth of the
    // height.
    ASSERT_EQ(job.texts.size(), 3u);
    EXPECT_EQ(job.texts[0].text, "Fenster Test");
    EXPECT_EQ(job.texts[0].at.Y, h - m);
    EXPECT_EQ(job.texts[1].text, PRNHERSTELLER());
    EXPECT_EQ(job.texts[1].at.Y, h * 25 / 1000);
    EXPECT_EQ(job.texts[2].at.Y, h / 100);
    // the picture: the window's client area at 300 / 96 of its size, centred on the page
    ASSERT_EQ(job.pictures.size(), 1u);
    const PRNBILD& p = job.pictures[0];
    // Screen pixels at 96 per inch become printer units at 300 per inch: a client 480 pixels wide
    // gives a picture 1500 wide.
    EXPECT_NEAR(p.WIDTH, (client.right - client.left) * 300.0 / 96.0, 1.0);
    EXPECT_NEAR(p.HEIGHT, (client.bottom - client.top) * 300.0 / 96.0, 1.0);
    EXPECT_LE(std::abs(p.X - (w - p.X - p.WIDTH)), 1);
    EXPECT_LT(p.Y + p.HEIGHT, h - m);  // below the title line
  }
}

TEST_F(OutputWindowJob, AWindowWithoutPictureStillGetsItsTitleAndFooters) {
  // Without a window there is nothing to picture, yet the page still carries the caption line and
  // both footers.
  RECORDINGWINDOWPRN job(nullptr);
  ASSERT_TRUE(job.START());
  EXPECT_EQ(job.pages, 1);
  EXPECT_TRUE(job.pictures.empty());
  EXPECT_EQ(job.texts.size(), 3u);
}

}  // namespace
