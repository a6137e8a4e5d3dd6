// The font selection dialog: its starting font from a face, a font string or a style number; the
// font string round trip; a cancelled dialog; the size limits; the FONT it hands out.
#include "helpers/dlg_font_sel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/user/qt_widgets.h"

namespace {

class FontDialog : public ::testing::Test {
 protected:
  void SetUp() override { user::EnsureWidgetApplication(); }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::FONT, {});
    SETBOXOBSERVER({});
  }
  static void answer(std::function<void(DIALOGUSER&)> act) { SETDIALOGOBSERVER(DIALOGKIND::FONT, std::move(act)); }
};

// -MulDiv(points, 96, 72): the character height of a size on a 96-dpi screen.
long heightOf(int points) { return -long((points * 96 + 36) / 72); }

// With no starting font the dialog begins on Times New Roman at 10 points, and Return confirms it
// unchanged. The script installed here stays in place until TearDown, so each later SHOW in this
// test also takes the screenshot and presses Return.
TEST_F(FontDialog, AConfirmedUnchangedChoiceGivesTheStartingFontBack) {
  answer([](DIALOGUSER& u) {
    EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/font_dialog.png"));
    u.KEY(user::VK_RETURN);
  });
  DLGFONTSEL d(nullptr);
  ASSERT_TRUE(d.SHOW());
  // (10 * 96 + 36) / 72 is 996 / 72, which is 13 in integer division, so the height is -13.
  EXPECT_EQ(heightOf(10), -13);
  // The loop below reads the string as four characters of weight, four of height and four of
  // width, then T or F for italic, then the face name. Here that is 400, -13, 0, not italic, Times
  // New Roman.
  EXPECT_EQ(d.FONTTOSTRING(), "0400-0130000FTimes New Roman");
  EXPECT_EQ(d.HEIGHT(), -13);
  EXPECT_EQ(d.WEIGHT(), 400);
  EXPECT_FALSE(d.ITALIC());
  EXPECT_EQ(d.FONTNAME(), "Times New Roman");

  // the string starts a new dialog on the same font, and comes back from it unchanged
  for (const std::string s : {"0700-0160000TArial", "0300-0210000FCourier New", "0400-0130007FTimes New Roman"}) {
    DLGFONTSEL again(nullptr, s);
    const gdi::LOGFONTA* lf = again.LOGFONTBLOCK();
    EXPECT_EQ(lf->lfWeight, std::stol(s.substr(0, 4))) << s;
    EXPECT_EQ(lf->lfHeight, std::stol(s.substr(4, 4))) << s;
    EXPECT_EQ(lf->lfWidth, std::stol(s.substr(8, 4))) << s;
    EXPECT_EQ(lf->lfItalic != 0, s[12] == 'T') << s;
    EXPECT_STREQ(lf->lfFaceName, s.substr(13).c_str()) << s;
    ASSERT_TRUE(again.SHOW()) << s;
    EXPECT_EQ(again.FONTTOSTRING(), s);
  }
}

// Per the table, style 1 gives weight 300 and 2 gives 700, and adding 10 makes either one italic.
// 10 alone gives italic at 400, while 0, 3 and NIL give plain 400. The height stays at the
// 10-point default.
TEST_F(FontDialog, StyleNumbersGiveWeightAndItalic) {
  struct Case {
    USUAL style;
    long weight;
    bool italic;
  } const cases[] = {{1, 300, false}, {2, 700, false}, {11, 300, true}, {12, 700, true},
                     {10, 400, true}, {0, 400, false}, {3, 400, false}, {NIL, 400, false}};
  for (const Case& c : cases) {
    DLGFONTSEL d(nullptr, "Arial", c.style);
    EXPECT_EQ(d.LOGFONTBLOCK()->lfWeight, c.weight) << c.style.asLong();
    EXPECT_EQ(d.LOGFONTBLOCK()->lfItalic != 0, c.italic) << c.style.asLong();
    EXPECT_EQ(d.LOGFONTBLOCK()->lfHeight, heightOf(10));
  }
  // a font string leaves the style unused
  DLGFONTSEL s(nullptr, "0400-0130000FArial", 12);
  EXPECT_EQ(s.LOGFONTBLOCK()->lfWeight, 400);
  EXPECT_EQ(s.LOGFONTBLOCK()->lfItalic, 0);
}

TEST_F(FontDialog, ACancelledDialogGivesNothing) {
  answer([](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); });
  DLGFONTSEL d(nullptr, "Arial", 2);
  EXPECT_FALSE(d.SHOW());
  EXPECT_EQ(d.FONT(), nullptr);
  EXPECT_EQ(d.FONTTOSTRING(), "");
  EXPECT_EQ(d.FONTNAME(), "");
  EXPECT_EQ(d.HEIGHT(), 0);
  EXPECT_EQ(d.WIDTH(), 0);
  EXPECT_EQ(d.WEIGHT(), 0);
  EXPECT_FALSE(d.ITALIC());
}

// Boxes are recorded and answered OK. heightOf(30) is 2916 / 72, which truncates to 40, so 30
// points is refused and the dialog stays open. heightOf(22) is 2148 / 72, which truncates to 29,
// so 22 points is accepted.
TEST_F(FontDialog, SizesOutsideTheLimitsCannotBeChosen) {
  std::vector<std::string> boxes;
  SETBOXOBSERVER([&](const TEXTBOX& b) {
    boxes.push_back(b.TEXT());
    return BOXREPLYOK;
  });
  bool stillOpen = false;
  answer([&](DIALOGUSER& u) {
    u.CHOOSE("0400" "-040" "0000FArial");  // 30 points
    u.KEY(user::VK_RETURN);
    stillOpen = u.ISOPEN();
    u.CHOOSE("0700" "-029" "0000FArial");  // 22 points, the largest
    u.KEY(user::VK_RETURN);
  });
  DLGFONTSEL d(nullptr, "Arial");
  ASSERT_TRUE(d.SHOW());
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("between 4 and 22"), std::string::npos);
  EXPECT_EQ(d.HEIGHT(), heightOf(22));
  EXPECT_EQ(d.WEIGHT(), 700);
}

// Weight 300 maps to LIGHT, 400 to NORMAL and 700 to BOLD, each with the others false. The height
// and face name of the starting string pass through to the FONT unchanged.
TEST_F(FontDialog, TheFontObjectCarriesTheLogicalSizeAndWeightClass) {
  struct Case {
    const char* start;
    bool light, normal, bold, italic;
  } const cases[] = {{"0300-0160000FArial", true, false, false, false},
                     {"0400-0160000TArial", false, true, false, true},
                     {"0700-0160000FArial", false, false, true, false}};
  for (const Case& c : cases) {
    // The script is installed anew on every pass, one per SHOW.
    answer([](DIALOGUSER& u) { u.KEY(user::VK_RETURN); });
    DLGFONTSEL d(nullptr, c.start);
    ASSERT_TRUE(d.SHOW()) << c.start;
    const std::unique_ptr<FONT> f = d.FONT();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->HEIGHT2(), -16) << c.start;
    EXPECT_EQ(f->WIDTH2(), 0) << c.start;
    EXPECT_EQ(f->FACENAME, "Arial");
    EXPECT_EQ(f->FAMILY, 1);
    EXPECT_EQ(f->LIGHT, c.light) << c.start;
    EXPECT_EQ(f->NORMAL, c.normal) << c.start;
    EXPECT_EQ(f->BOLD, c.bold) << c.start;
    EXPECT_EQ(f->ITALIC, c.italic) << c.start;
  }
}

TEST_F(FontDialog, PitchRestrictionsAndLongFaceNames) {
  DLGFONTSEL d(nullptr, "Arial");
  // The setters return the dialog itself, so they chain; calling both the fixed and the variable
  // pitch setter leaves 3 in lfPitchAndFamily.
  d.FIXEDPITCHFONTS().VARIABLEPITCHFONTS().TRUETYPEFONTS();
  EXPECT_EQ(d.LOGFONTBLOCK()->lfPitchAndFamily, 3);
  EXPECT_EQ(d.DIALOGBLOCK()->Flags, 0x1u | 0x40u | 0x400u | 0x2000u | 0x4000u | 0x40000u);
  EXPECT_EQ(d.DIALOGBLOCK()->nSizeMin, 4);
  EXPECT_EQ(d.DIALOGBLOCK()->nSizeMax, 22);
  // A 40-character face name is cut to 31 characters in the LOGFONTA block.
  const std::string longFace(40, 'F');
  DLGFONTSEL l(nullptr, longFace);
  EXPECT_EQ(std::strlen(l.LOGFONTBLOCK()->lfFaceName), 31u);
}

}  // namespace
