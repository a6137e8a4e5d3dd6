// The wait box: its text wrapped and measured, the window sized to it, the picture beside it, the
// countdown in the caption and the end of the countdown (closing, or only hiding).
#include "helpers/wait_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gui/window_picture.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "support/scoped_env.h"

namespace {

// Text measured in the box's font (Arial, 10 points) on a context of the test's own.
class Measure {
 public:
  Measure() : font_(0, 10, "Arial"), dc_(gdi::CreateCompatibleDC(nullptr)) {
    old_ = gdi::SelectObject(dc_, font_.HANDLE());
  }
  ~Measure() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteDC(dc_);
  }
  int width(const std::string& s) const { return size(s).cx; }
  int lineHeight() const {
    gdi::TEXTMETRICA tm;
    gdi::GetTextMetricsA(dc_, &tm);
    return tm.tmHeight;
  }

 private:
  gdi::SIZE size(const std::string& s) const {
    gdi::SIZE z{};
    gdi::GetTextExtentPoint32A(dc_, s.data(), int(s.size()), &z);
    return z;
  }
  FONT font_;
  gdi::HDC dc_;
  gdi::HFONT old_;
};

std::vector<std::string> linesOf(const WAITBOX& box) {
  std::vector<std::string> lines;
  std::string t = box._OFIXEDTEXT->CAPTION();
  for (std::size_t at; (at = t.find('\n')) != std::string::npos; t.erase(0, at + 1)) lines.push_back(t.substr(0, at));
  EXPECT_EQ(t, "") << "every line ends with a line feed";
  return lines;
}

TEST(WaitBox, WrapsItsTextAtTheWidthAndTakesTheSizeOfIt) {
  const Measure m;
  // one pixel too narrow for the first three words and the fourth
  const int wrap = m.width("Converting the grid file") - 1;
  ASSERT_GE(wrap, 100);
  WAITBOX box(NIL, "Tesselmar", "Converting the grid file<LF>done", NIL, wrap);
  const std::vector<std::string> expected{"Converting the grid ", "file ", "done "};
  EXPECT_EQ(linesOf(box), expected);
  int widest = 0;
  for (const std::string& l : expected) widest = std::max(widest, m.width(l));
  const int height = 3 * m.lineHeight();
  EXPECT_EQ(box._OFIXEDTEXT->SIZE(), DIMENSION(widest, height));
  EXPECT_EQ(box._OFIXEDTEXT->ORIGIN(), POINT(10, 10));
  EXPECT_EQ(box.CANVASAREA().SIZE(), DIMENSION(widest + 20, height + 20));
  EXPECT_FALSE(box.ISVISIBLE());
  EXPECT_EQ(box.CAPTION(), "Tesselmar");
  // a fixed width keeps the text column at the wrap width, the text control at the text's width
  WAITBOX fixed(NIL, "", "done", NIL, wrap, {}, true);
  EXPECT_EQ(fixed.CANVASAREA().SIZE(), DIMENSION(wrap + 20, m.lineHeight() + 20));
  EXPECT_EQ(fixed._OFIXEDTEXT->SIZE().WIDTH, m.width("done "));
}

TEST(WaitBox, LineBreaksBlanksAndEmptyTexts) {
  struct Case {
    USUAL text;
    std::vector<std::string> lines;
  } const cases[] = {
      {"Gitter<LF>Datei", {"Gitter ", "Datei "}},
      {"Gitter<lf>Datei", {"Gitter ", "Datei "}},
      {"Gitter\r\nDatei", {"Gitter ", "Datei "}},
      {"Gitter\rDatei", {"Gitter\rDatei "}},                     // a lone CR breaks nothing
      {"Gitter<LF><LF>Datei", {"Gitter ", "", "Datei "}},        // an empty line
      {"  Gitter    Datei  ", {"Gitter Datei "}},                // runs of blanks become one
      {"", {"Wait! "}},
      {"   ", {"Wait! "}},
      {NIL, {"Wait! "}},
      {"A&B", {"A&B "}},
  };
  const Measure m;
  WAITBOX box(NIL, "", NIL, NIL, 400);
  for (const Case& c : cases) {
    box.SETTEXT(c.text);
    EXPECT_EQ(linesOf(box), c.lines) << c.text.asString();
    // an empty line counts in the height
    EXPECT_EQ(box.CANVASAREA().HEIGHT(), int(c.lines.size()) * m.lineHeight() + 20) << c.text.asString();
  }
  box.SETTEXTVALUE("Neu");
  EXPECT_EQ(linesOf(box), std::vector<std::string>{"Neu "});
}

TEST(WaitBox, AWordTooWideStandsAloneShortenedInTheMiddle) {
  const Measure m;
  const std::string word = "Gitterverschiebungsdateienverzeichnisse";
  ASSERT_GT(m.width(word), 100);
  // a wrap width of 50 counts as 100
  WAITBOX box(NIL, "", "kurz " + word + " ende", NIL, 50);
  const std::vector<std::string> lines = linesOf(box);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "kurz ");
  EXPECT_EQ(lines[2], "ende ");
  const std::string& s = lines[1];
  const std::size_t dots = s.find("...");
  ASSERT_NE(dots, std::string::npos);
  const std::string left = s.substr(0, dots), right = s.substr(dots + 3);
  // the same number of characters left out on both sides of the middle
  const std::size_t cut = word.size() / 2 - left.size();
  EXPECT_EQ(left, word.substr(0, word.size() / 2 - cut));
  EXPECT_EQ(right, word.substr(word.size() / 2 + cut));
  // measured with the marker ",.," it fits; one more character on each side would not
  EXPECT_LE(m.width(left + ",.," + right), 100);
  EXPECT_GT(m.width(word.substr(0, left.size() + 1) + ",.," + word.substr(word.size() / 2 + cut - 1)), 100);
  // a piece that ends with such a word ends, as every piece, with the line under construction:
  // an empty line, which counts in the height
  box.SETTEXT(word + "<LF>ende");
  EXPECT_EQ(linesOf(box), (std::vector<std::string>{s, "", "ende "}));
  box.SETTEXT(word);
  EXPECT_EQ(linesOf(box), (std::vector<std::string>{s, ""}));
  EXPECT_EQ(box.CANVASAREA().HEIGHT(), 2 * m.lineHeight() + 20);
}

TEST(WaitBox, APictureStandsBesideTheTextAndATallOneSetsTheHeight) {
  const Measure m;
  const int lh = m.lineHeight();
  std::vector<uint32_t> px(30 * 80, 0x336699u);
  for (bool right : {true, false}) {
    auto bitmap = std::make_shared<::BITMAP>(gdi::CreateBitmap(30, 80, 1, 32, px.data()));
    WAITBOX box(NIL, "", "Hinweis", NIL, 300, bitmap, true, right);
    EXPECT_TRUE(box._OPICTURE._LHASBITMAP);
    ASSERT_EQ(DIMENSION(box._OPICTURE._NWIDTH, box._OPICTURE._NHEIGHT), DIMENSION(30, 80));
    // 80 is taller than the text and its margins: the text block stands in the middle
    const int off = (80 - (lh + 20)) / 2;
    EXPECT_EQ(box.CANVASAREA().SIZE(), DIMENSION(300 + 20 + 30 + 10, 80));
    EXPECT_EQ(box._OFIXEDTEXT->ORIGIN(), POINT(right ? 10 : 10 + 30 + 10, 10 + off));
    EXPECT_EQ(box._OPICTURE._OFIXEDBITMAP->ORIGIN(), POINT(right ? 10 + 300 + 10 : 10, 10 + off + lh / 2 - 40));
    // the box owns the picture it was given: DESTROY frees it
    box.DESTROY();
    EXPECT_EQ(bitmap->HANDLE(), nullptr);
  }
  // an icon picture is also the caption bar's icon; a small one leaves the height to the text
  auto icon = std::make_shared<::ICON>(2);
  WAITBOX withIcon(NIL, "", "Fehler", NIL, 200, icon);
  EXPECT_TRUE(withIcon._OPICTURE._LHASICON);
  EXPECT_EQ(withIcon.ICON(), icon);
  const int ih = withIcon._OPICTURE._NHEIGHT;
  EXPECT_EQ(withIcon.CANVASAREA().HEIGHT(), std::max(lh + 20, ih));
  // anything else is no picture; the caption bar then has the library's information icon
  WAITBOX none(NIL, "", "x", NIL, 200, 0);
  EXPECT_FALSE(none._OPICTURE.ANY());
  ASSERT_NE(none.ICON(), nullptr);
  EXPECT_EQ(none.CANVASAREA().WIDTH(), m.width("x ") + 20);
}

TEST(WaitBox, TheCountdownShowsInTheCaptionAndEndsWithOneCloseRequest) {
  struct Case {
    USUAL caption;
    USUAL seconds;
    const char* first;
  } const captions[] = {{"c", 5, "c -- 5"}, {"c", 0, "c"}, {NIL, 0, "0"}, {"", 3, "3"}, {"c", "5", "c"}};
  for (const Case& c : captions) EXPECT_EQ(WAITBOX(NIL, c.caption, "x", c.seconds).CAPTION(), c.first);

  WAITBOX box(NIL, "Hinweis", "Fertig", 5, 300, {}, false, false, true);
  box.SHOW();
  EXPECT_TRUE(box.ISVISIBLE());
  EXPECT_TRUE(user::HasTimer(box.HANDLE(), WINDOW::REGISTEREDTIMER));
  for (const char* expected : {"Hinweis -- 4", "Hinweis -- 3", "Hinweis -- 2", "Hinweis -- 1"}) {
    box.TIMER();
    EXPECT_EQ(box.CAPTION(), expected);
  }
  EXPECT_EQ(box.TIMERVALUE(), 1);
  box.TIMER();  // the fifth tick: the box hides itself and lives on
  EXPECT_FALSE(box.ISVISIBLE());
  ASSERT_NE(box.HANDLE(), nullptr);
  EXPECT_EQ(box.CAPTION(), "Hinweis -- 1");
  // a new countdown shows the full number twice and ends with the sixth tick
  box.RESETTIMER();
  EXPECT_EQ(box.TIMERVALUE(), 6);
  EXPECT_EQ(box.CAPTION(), "Hinweis -- 5");
  box.SHOW();
  box.TIMER();
  EXPECT_EQ(box.CAPTION(), "Hinweis -- 5");
  for (int i = 0; i < 4; ++i) box.TIMER();
  EXPECT_TRUE(box.ISVISIBLE());
  box.TIMER();
  EXPECT_FALSE(box.ISVISIBLE());

  // without hide on close the end of the countdown closes the window
  WAITBOX closing(NIL, "Fehler", "x", 2);
  closing.TIMER();
  EXPECT_NE(closing.HANDLE(), nullptr);
  closing.TIMER();
  EXPECT_EQ(closing.HANDLE(), nullptr);
}

TEST(WaitBox, TheTimerTicksOnceASecond) {
  WAITBOX box(NIL, "c", "x", 3);
  ASSERT_EQ(box.CAPTION(), "c -- 3");
  ASSERT_TRUE(user::RunEventsUntil([&] { return box.CAPTION() == "c -- 2"; }, 5000));
  // no countdown, no timer
  WAITBOX still(NIL, "c", "x", 0);
  EXPECT_FALSE(user::HasTimer(still.HANDLE(), WINDOW::REGISTEREDTIMER));
}

TEST(WaitBox, TheCloseBoxHidesOrClosesIt) {
  WAITBOX hiding(NIL, "a", "x", NIL, 300, {}, false, false, true);
  hiding.SHOW();
  EVENT e(hiding.HANDLE(), user::WM_CLOSE, 0, 0, &hiding);
  EXPECT_FALSE(hiding.QUERYCLOSE(e));
  EXPECT_FALSE(hiding.ISVISIBLE());
  hiding.SHOW();
  user::UserCloseWindow(hiding.HANDLE());
  EXPECT_FALSE(hiding.ISVISIBLE());
  EXPECT_NE(hiding.HANDLE(), nullptr);

  WAITBOX closing(NIL, "b", "x");
  closing.SHOW();
  user::UserCloseWindow(closing.HANDLE());
  EXPECT_EQ(closing.HANDLE(), nullptr);
}

TEST(WaitBox, IsNeverShownFromAnotherThread) {
  WAITBOX box(NIL, "Hinweis", "vom Nebenfaden");
  testing::internal::CaptureStderr();
  std::thread([&] { box.SHOW(); }).join();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("vom Nebenfaden"), std::string::npos);
  user::RunEventsFor(50);
  EXPECT_FALSE(box.ISVISIBLE());
  box.SHOW();
  EXPECT_TRUE(box.ISVISIBLE());
}

// The picture of a window's client area with its children, pixel (x, y) from the top-left, in
// device pixels (a desktop scaled by 2 gives twice as many in each direction).
class PICTURE {
 public:
  explicit PICTURE(const WINDOW& w) : block_(__CREATESELFBITMAP(&w)) {
    if (block_ == nullptr) return;
    const auto* bytes = static_cast<const uint8_t*>(GLOBALDATA(block_));
    gdi::BITMAPINFOHEADER h;
    std::memcpy(&h, bytes, sizeof h);
    width = h.biWidth;
    height = h.biHeight;
    pixels_ = reinterpret_cast<const uint32_t*>(bytes + sizeof h);
  }
  ~PICTURE() { GLOBALFREE(block_); }
  uint32_t at(int x, int y) const { return pixels_[std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)]; }
  // Dark enough to be a glyph's ink on the box's light ground.
  bool ink(int x, int y) const {
    const uint32_t p = at(x, y);
    return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 128;
  }
  int width = 0, height = 0;

 private:
  HGLOBAL block_;
  const uint32_t* pixels_ = nullptr;
};

// Desktops scaled by Qt (QT_SCALE_FACTOR) and with another font resolution (QT_FONT_DPI). Each case
// runs in a process of its own, whose application is made with them.
struct DESKTOP {
  const char* scale;
  const char* fontDpi;
};
class WaitBoxOnADesktop : public ::testing::TestWithParam<DESKTOP> {};

TEST_P(WaitBoxOnADesktop, ALongPathAndAMultiLineReasonShowEveryLine) {
  tsmtest::ScopedEnv env;
  env.set("QT_SCALE_FACTOR", GetParam().scale);
  env.set("QT_FONT_DPI", GetParam().fontDpi);
  // as the message service makes its error box and shows a failed conversion's message
  auto icon = std::make_shared<::ICON>(2);
  WAITBOX box(NIL, "Error", NIL, 15, 300, icon, true, true, true);
  // shown as the message service shows it: placed, on top, without a change of size
  // (a desktop with a window manager frames the box a moment later)
  auto show = [&box] {
    user::SetWindowPos(box.HANDLE(), user::HWND_TOP, 10, 10, 0, 0,
                       user::SWP_NOSIZE | user::SWP_NOACTIVATE | user::SWP_SHOWWINDOW);
    return user::RunEventsUntil(
        [&box] { return box.ISVISIBLE() && box.WINDOWAREA().SIZE() != box.CANVASAREA().SIZE(); }, 30000);
  };
  // an earlier message; the box hides, and takes the next text while it is hidden
  box.SETTEXT("The grid file is analysed.");
  ASSERT_TRUE(show());
  box.HIDE();
  user::PumpEvents();
  const std::string text =
      "The target file cannot be created:<LF>"
      "/home/surveyor/Documents/Grids/Switzerland/CHENYX06_converted_to_ascii_format.gsa<LF>"
      "Permission denied: the folder is read-only.<LF>Choose another folder for the target.";
  box.SETTEXT(text);
  const std::vector<std::string> lines = linesOf(box);
  ASSERT_GE(lines.size(), 4u);
  const int lineHeight = box.SIZETEXT(lines.front()).HEIGHT;
  ASSERT_GT(lineHeight, 0);
  const DIMENSION measured = box._OFIXEDTEXT->SIZE();
  EXPECT_EQ(measured.HEIGHT, int(lines.size()) * lineHeight);
  int widest = 0;
  for (const std::string& l : lines) widest = std::max(widest, box.SIZETEXT(l).WIDTH);
  EXPECT_EQ(measured.WIDTH, widest);
  const DIMENSION client(300 + 20 + box._OPICTURE._NWIDTH + 10,
                         std::max(measured.HEIGHT + 20, box._OPICTURE._NHEIGHT));
  EXPECT_EQ(box.CANVASAREA().SIZE(), client);

  ASSERT_TRUE(show());
  user::PumpEvents();
  // the client area the text was measured for, whatever frame the desktop gives the box
  EXPECT_EQ(box.CANVASAREA().SIZE(), client);

  // the drawn text lies inside the text control, and the control inside the client area: every
  // line shows, the last one's glyphs included
  const PICTURE shot(box);
  ASSERT_GT(shot.width, 0);
  const double scale = double(shot.width) / client.WIDTH;
  EXPECT_NEAR(double(shot.height) / client.HEIGHT, scale, 0.05);
  const POINT at = box._OFIXEDTEXT->ORIGIN();  // lower-left corner, y upward
  const int top = client.HEIGHT - at.Y - measured.HEIGHT;
  ASSERT_GE(top, 0);
  ASSERT_LE(at.X + measured.WIDTH, client.WIDTH);
  // the ink of the text column, row by row: one band per line, all within the control
  std::vector<bool> inkRows(std::size_t(shot.height), false);
  int lowest = -1, rightmost = -1;
  const int columnRight = int(std::lround((at.X + 300) * scale));
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < std::min(shot.width, columnRight); ++x)
      if (shot.ink(x, y)) {
        inkRows[std::size_t(y)] = true;
        lowest = std::max(lowest, y);
        rightmost = std::max(rightmost, x);
      }
  int bands = 0;
  for (std::size_t y = 0; y < inkRows.size(); ++y)
    if (inkRows[y] && (y == 0 || !inkRows[y - 1])) ++bands;
  // (an empty line, as the wrapping leaves after a shortened word, has no ink)
  EXPECT_EQ(bands, int(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); })));
  EXPECT_LT(lowest, int(std::lround((top + measured.HEIGHT) * scale)));
  EXPECT_LT(rightmost, int(std::lround((at.X + measured.WIDTH) * scale)));
  // the lowest line's glyphs: ink in the last line's band
  const int lastTop = int(std::lround((top + measured.HEIGHT - lineHeight) * scale));
  EXPECT_GE(lowest, lastTop);
  const std::string name = std::string("wait_box_long_path_") + GetParam().scale + "_" + GetParam().fontDpi + ".png";
  EXPECT_TRUE(user::SaveWindowScreenshot(box.HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/" + name).c_str()));
}

INSTANTIATE_TEST_SUITE_P(Scales, WaitBoxOnADesktop,
                         ::testing::Values(DESKTOP{"1", "96"}, DESKTOP{"1.25", "96"}, DESKTOP{"1.5", "120"},
                                           DESKTOP{"2", "96"}, DESKTOP{"1", "144"}),
                         [](const ::testing::TestParamInfo<DESKTOP>& info) {
                           std::string n = std::string("scale") + info.param.scale + "_dpi" + info.param.fontDpi;
                           std::replace(n.begin(), n.end(), '.', '_');
                           return n;
                         });

}  // namespace
