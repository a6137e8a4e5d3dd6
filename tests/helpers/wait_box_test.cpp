// The wait box: its text wrapped and measured, the window sized to it, the picture beside it, the
// countdown in the caption and the end of the countdown (closing, or only hiding).
#include "helpers/wait_box.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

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

}  // namespace
