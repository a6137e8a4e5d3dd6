// The multi-button text box: its buttons right-aligned on the strip, the number of the pressed
// button as its result, the captions of the standard buttons in English and German, the text
// wrapped at least as wide as the button row, continuation lines behind a prefix.
#include "helpers/text_box_mb.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "support/qt_catalogue.h"
#include "support/scoped_env.h"

namespace {

constexpr uint32_t WM_TESTSTEP = user::WM_USER + 50;

// Text measured in the box's font on a context of the test's own.
int widthOf(const std::string& s) {
  FONT f(0, 10, "Microsoft Sans Serif");
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HFONT old = gdi::SelectObject(dc, f.HANDLE());
  gdi::SIZE z{};
  gdi::GetTextExtentPoint32A(dc, s.data(), int(s.size()), &z);
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  return z.cx;
}

// A box that runs a step of the test while its modal loop runs.
class DRIVENBOX : public TEXTBOXMB {
 public:
  using TEXTBOXMB::TEXTBOXMB;
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == WM_TESTSTEP) {
      if (step) step();
      return 0;
    }
    return TEXTBOXMB::DISPATCH(e);
  }
  // Runs the dialog and presses the button of that number (by the mouse) once it runs.
  intptr_t press(int number) {
    step = [this, number] {
      running = ISVISIBLE();
      user::UserClick(user::GetDlgItem(HANDLE(), 7316 - number), 5, 5);
    };
    user::PostMessageA(HANDLE(), WM_TESTSTEP, 0, 0);
    SHOW();
    return RESULT;
  }
  std::function<void()> step;
  bool running = false;
};

std::vector<std::string> captionsOf(const TEXTBOXMB& box) {
  std::vector<std::string> c;
  for (const auto& b : box._ABUTTONS) c.push_back(b->CAPTION());
  return c;
}

TEST(TextBoxMB, WithoutButtonsOneCloseButtonEndsWithOne) {
  DRIVENBOX box(nullptr, "Tesselmar", "Fertig");
  ASSERT_EQ(box._ABUTTONS.size(), 1u);
  EXPECT_EQ(box._ABUTTONS[0]->CAPTION(), "Close");
  EXPECT_EQ(box._ABUTTONS[0]->ID(), 7315);
  EXPECT_EQ(box.press(1), 1);
  EXPECT_TRUE(box.running);
  EXPECT_FALSE(box.ISVISIBLE());
}

TEST(TextBoxMB, ButtonsStandRightAlignedAndReturnTheirNumbers) {
  for (int pressed : {2, 5}) {
    DRIVENBOX box(nullptr, "Frage", "Weiter?", NIL, NIL, NIL, {}, {NIL, "Zwei", NIL, NIL, "Fünf"});
    ASSERT_EQ(box._ABUTTONS.size(), 2u);
    const int w = box.CANVASAREA().WIDTH();
    // made from the highest number down: button 5 rightmost, button 2 left of it, 10 apart
    PUSHBUTTON& five = *box._ABUTTONS[0];
    PUSHBUTTON& two = *box._ABUTTONS[1];
    EXPECT_EQ(five.CAPTION(), "Fünf");
    EXPECT_EQ(five.ID(), 7311);
    EXPECT_EQ(five.ORIGIN(), POINT(w - 110, 10));
    EXPECT_EQ(two.ORIGIN(), POINT(w - 220, 10));
    EXPECT_EQ(two.SIZE(), DIMENSION(100, 25));
    EXPECT_EQ(box.press(pressed), pressed);
  }
  // closing the dialog otherwise gives 0
  DRIVENBOX box(nullptr, "Frage", "Weiter?", NIL, NIL, NIL, {}, {"Ja", "Nein"});
  box.step = [&] { user::UserCloseWindow(box.HANDLE()); };
  user::PostMessageA(box.HANDLE(), WM_TESTSTEP, 0, 0);
  box.SHOW();
  EXPECT_EQ(box.RESULT, 0);
}

TEST(TextBoxMB, StandardButtonsTakeTheUsersLanguage) {
  // a language other than German and English in the words Qt's own buttons use for it, as its
  // catalogue holds them: the boxes speak the language the dialogs speak
  std::vector<std::string> french;
  for (const char* text : {"OK", "Cancel", "Abort", "Retry", "Ignore", "&Yes", "&No", "Help"}) {
    const std::string word = tsmtest::qtCatalogueText("qtbase_fr", "QPlatformTheme", text);
    french.push_back(word.empty() ? std::string(text) : word);  // a word French writes as English does
  }
  ASSERT_NE(french[5], "Yes") << "Qt's French texts are missing: the package qt6-translations-l10n";
  struct Case {
    const char* locale;
    std::vector<std::string> captions;  // of the identifiers 1, 2, 3, 4, 5, 6, 7, 9
  } const cases[] = {
      {"de_DE.UTF-8", {"OK", "Abbrechen", "Abbrechen", "Wiederholen", "Ignorieren", "Ja", "Nein", "Hilfe"}},
      {"en_GB.UTF-8", {"OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No", "Help"}},
      {"fr_FR.UTF-8", french},
  };
  for (const Case& c : cases) {
    tsmtest::ScopedEnv env;
    env.set("LC_ALL", std::nullopt);
    env.set("LC_MESSAGES", std::nullopt);
    env.set("LANG", c.locale);
    std::vector<std::string> got;
    for (int id : {1, 2, 3, 4, 5, 6, 7, 9}) got.push_back(GETMSGSTRING(id));
    EXPECT_EQ(got, c.captions) << c.locale;
    for (int id : {0, 8, 10, -1}) EXPECT_EQ(GETMSGSTRING(id), "") << id;
    // a number names a standard button; one the table does not know still makes a button
    TEXTBOXMB box(nullptr, "", "x", NIL, NIL, NIL, {}, {6, 8, "Eigen"});
    EXPECT_EQ(captionsOf(box), (std::vector<std::string>{"Eigen", "", c.captions[5]})) << c.locale;
  }
}

TEST(TextBoxMB, TheTextIsWrappedAtLeastAsWideAsTheButtonRow) {
  // three buttons of 100 and a text width of 100: the text wraps at 3 x 110 - 10 = 320
  const std::string words = "Die Datei wurde umgewandelt und geschrieben und geprueft und abgelegt";
  ASSERT_GT(widthOf(words), 320);
  TEXTBOXMB wide(nullptr, "", words, NIL, 100, NIL, {}, {"A", "B", "C"});
  const std::string caption = wide._OFIXEDTEXT->CAPTION();
  const std::string first = caption.substr(0, caption.find('\n'));
  const std::string next = caption.substr(first.size() + 1, caption.find(' ', first.size() + 1) - first.size() - 1);
  EXPECT_LE(widthOf(first), 320);
  EXPECT_GT(widthOf(first + next), 320);  // the next word did not fit
  EXPECT_EQ(wide.CANVASAREA().WIDTH(), 320 + 20);

  struct Case {
    std::string text;
    int textWidth, clientWidth;
  } const cases[] = {
      {"Fertig.", 400, 320 + 20},  // narrower than the row: the dialog narrows to the row
      {words, 400, 400 + 20},     // wider than the row: the full text width
  };
  for (const Case& c : cases) {
    TEXTBOXMB box(nullptr, "", c.text, NIL, c.textWidth, NIL, {}, {"A", "B", "C"});
    EXPECT_EQ(box.CANVASAREA().WIDTH(), c.clientWidth) << c.text;
  }
  // a button width below 50 counts as 100, a text that is no string reads "Click!"
  TEXTBOXMB odd(nullptr, "", 42, NIL, NIL, 40, {}, {"A"});
  EXPECT_EQ(odd._ABUTTONS[0]->SIZE().WIDTH, 100);
  EXPECT_EQ(odd._OFIXEDTEXT->CAPTION(), "Click! \n");
}

TEST(TextBoxMB, LayoutFromTheBottomStripGapTextAndTopMargin) {
  // wider than the one button's row, narrower than the text width: the column is the text width
  const std::string text = "Die erste Zeile hier<LF>Zeile zwei";
  ASSERT_GT(widthOf("Die erste Zeile hier "), 100);
  ASSERT_LT(widthOf("Die erste Zeile hier "), 200);
  TEXTBOXMB box(nullptr, "", text, NIL, 200, NIL, {}, {"OK"});
  const int lh = box.SIZETEXT("Die erste Zeile hier ").HEIGHT;
  EXPECT_EQ(box._OFIXEDTEXT->ORIGIN(), POINT(10, 55));
  EXPECT_EQ(box._OFIXEDTEXT->SIZE().HEIGHT, 2 * lh);
  EXPECT_EQ(box.CANVASAREA().SIZE(), DIMENSION(200 + 20, 2 * lh + 65));
  // an icon at the left: the text moves right, the picture's middle on the text's middle
  TEXTBOXMB pictured(nullptr, "", text, NIL, 200, NIL, 3, {"OK"});
  ASSERT_TRUE(pictured._OPICTURE._LHASICON);
  const int pw = pictured._OPICTURE._NWIDTH, ph = pictured._OPICTURE._NHEIGHT;
  EXPECT_EQ(pictured._OFIXEDTEXT->ORIGIN(), POINT(10 + pw + 10, 55));
  EXPECT_EQ(pictured._OPICTURE._OFIXEDICON->ORIGIN(), POINT(10, 55 + lh - ph / 2));
  EXPECT_EQ(pictured.CANVASAREA().SIZE(), DIMENSION(200 + 20 + pw + 10, 2 * lh + 65));

  // the strip of the menu colour behind the buttons: the lowest 45 rows
  DRIVENBOX shown(nullptr, "", text, NIL, 200, NIL, {}, {"OK"});
  uint32_t strip = 0, above = 0, lowest = 0;
  shown.step = [&] {
    user::UpdateWindow(shown.HANDLE());
    gdi::HBITMAP image = user::CopyWindowImage(shown.HANDLE());
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP old = gdi::SelectObject(dc, image);
    const int h = shown.CANVASAREA().HEIGHT();
    lowest = gdi::GetPixel(dc, 2, h - 1);
    strip = gdi::GetPixel(dc, 2, h - 45);
    above = gdi::GetPixel(dc, 2, h - 46);
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(image);
    shown.BUT1();
  };
  user::PostMessageA(shown.HANDLE(), WM_TESTSTEP, 0, 0);
  shown.SHOW();
  EXPECT_EQ(shown.RESULT, 1);
  EXPECT_EQ(lowest, user::GetSysColor(user::COLOR_MENU));
  EXPECT_EQ(strip, user::GetSysColor(user::COLOR_MENU));
  EXPECT_EQ(above, user::GetSysColor(user::COLOR_WINDOW));
}

TEST(TextBoxMB, APrefixIndentsContinuationLinesOnly) {
  const std::string para = "eins zwei drei vier fuenf sechs sieben acht neun zehn elf zwoelf";
  TEXTBOXMB box(nullptr, "", para + "<LF>" + para, "   ", 120, 50, {}, {"A"});
  std::string t = box._OFIXEDTEXT->CAPTION();
  std::vector<std::string> lines;
  for (std::size_t at; (at = t.find('\n')) != std::string::npos; t.erase(0, at + 1)) lines.push_back(t.substr(0, at));
  ASSERT_GT(lines.size(), 4u);
  int firsts = 0;
  for (const std::string& l : lines) {
    if (l.rfind("eins ", 0) == 0) {
      ++firsts;  // the first line of each paragraph: no prefix
    } else {
      EXPECT_EQ(l.find_first_not_of(' '), 3u) << l;
    }
  }
  EXPECT_EQ(firsts, 2);
}

TEST(TextBoxMB, RunsOnlyOnTheGuiThread) {
  TEXTBOXMB box(nullptr, "Frage", "vom Nebenfaden", NIL, NIL, NIL, {}, {"Ja"});
  testing::internal::CaptureStderr();
  std::thread([&] { box.SHOW(); }).join();
  EXPECT_NE(testing::internal::GetCapturedStderr().find("vom Nebenfaden"), std::string::npos);
  EXPECT_EQ(box.RESULT, 0);
  EXPECT_FALSE(box.ISVISIBLE());
}

}  // namespace
