// The tool form's layout: the 72 controls of its template with their classes, names, ids, German
// default captions, fonts, styles and rectangles, as the layout table gives them; the field
// accessors; the input limits of the edits; and the form's size in pixels.
#include "app/toolform/dta_calc_tools_vo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../shell/dialog_fixture.h"
#include "app/shell/resources.h"
#include "platform/gui/color.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

namespace {

struct Row {
  // Dialog id, 100 to 171 in the table; control() turns it into the index id - 100 into
  // CONTROLS().
  int id;
  std::string cls, name, caption;
  // Index into kFonts counted from 1; 0 means the control must have no font of its own, as BUTICON
  // has.
  int font;
  // Position and size in dialog units, turned into pixels by px() before they are compared with
  // the window's rectangle.
  int x, y, cx, cy;
  // Kind letter from the table legend; bitsOf() maps it to the style bits to check, and the colour
  // test picks out the 'F' frames by it.
  char kind;
};

// The layout table (F frame, B button, C centred button, P picture, I icon, E path edit, W bound
// edit, G grid-number edit, L text left, R text right).
const std::vector<Row> kRows = {
    {100, "GTRANSGROUPBOX", "GBOXANALYSE", "NTv2-Datei analysieren", 1, 5, 4, 251, 47, 'F'},
    {101, "PUSHBUTTON", "BUTANALYSEOPEN", "NTv2-Datei aktivieren", 2, 10, 17, 83, 15, 'B'},
    {102, "GFORMPUSHBUTTON", "BUTINFO", "i", 3, 490, 347, 22, 17, 'C'},
    {103, "PUSHBUTTON", "BUTEDITPROTODATEI", "Protokolldatei ansehen", 2, 5, 349, 96, 15, 'B'},
    {104, "PUSHBUTTON", "BUTSPEICHERG", "Ergebnisse speichern", 2, 389, 327, 117, 15, 'B'},
    {105, "PUSHBUTTON", "BUTDRUCKERG", "Ergebnisse drucken", 2, 266, 327, 118, 15, 'B'},
    {106, "PUSHBUTTON", "BUTSTANDARD", "Standardwerte", 2, 106, 349, 70, 15, 'B'},
    {107, "PUSHBUTTON", "BUTHILFE", "Hilfe", 2, 290, 349, 43, 15, 'B'},
    {108, "PUSHBUTTON", "BUTONLINEINFO", "Online-Info", 2, 338, 349, 56, 15, 'B'},
    {109, "PUSHBUTTON", "BUTBEENDEN", "Programm beenden", 2, 400, 349, 85, 15, 'B'},
    {110, "SINGLELINEEDIT", "SLEANALYSEDATEI", "", 4, 96, 17, 154, 15, 'E'},
    {111, "GTRANSGROUPBOX", "GBOXPOLY", "NTv2-Wirkungsbereiche (normal oder polygonal) darstellen", 1, 5, 108, 251, 47, 'F'},
    {112, "SINGLELINEEDIT", "SLEPOLYDATEI", "", 4, 96, 120, 154, 15, 'E'},
    {113, "GTRANSGROUPBOX", "GBOXAKTION", "Einstellungen und Aktionen", 1, 261, 285, 251, 59, 'F'},
    {114, "PUSHBUTTON", "BUTICON", "", 0, 266, 297, 30, 25, 'I'},
    {115, "FIXEDTEXT", "FTXTDAUER",
     "Die Berechnung kann in Abhängigkeit von den verwendeten NTv2--Dateien lange dauern. Bitte brechen ...", 4, 301,
     297, 205, 27, 'L'},
    {116, "PUSHBUTTON", "BUTANALYSESTART", "Analyse starten", 2, 10, 34, 83, 15, 'B'},
    {117, "GTRANSGROUPBOX", "GBOXGITTER", "NTv2-Gitter darstellen", 1, 5, 56, 251, 47, 'F'},
    {118, "SINGLELINEEDIT", "SLEGITTERDATEI", "", 4, 96, 68, 154, 15, 'E'},
    {119, "PUSHBUTTON", "BUTGITTERSTART", "NTv2-Gitter darstellen", 2, 10, 86, 83, 14, 'B'},
    {120, "PUSHBUTTON", "BUTGITTEROPEN", "NTv2-Datei aktivieren", 2, 10, 68, 83, 15, 'B'},
    {121, "PUSHBUTTON", "BUTPOLYOPEN", "NTv2-Datei aktivieren", 2, 10, 120, 83, 15, 'B'},
    {122, "PUSHBUTTON", "BUTPOLYSTART", "Bereiche darstellen", 2, 10, 137, 83, 15, 'B'},
    {123, "PUSHBUTTON", "BUTPOLYSTOP", "Bearbeitung abbrechen", 2, 96, 137, 82, 15, 'B'},
    {124, "GTRANSGROUPBOX", "GBOXASCII", "NTv2-ASCII-Datei nach NTv2-Binardatei konvertieren", 1, 5, 211, 251, 64, 'F'},
    {125, "PUSHBUTTON", "BUTASCIIOPEN", "ASCII-Datei aktivieren", 2, 10, 224, 83, 14, 'B'},
    {126, "SINGLELINEEDIT", "SLEASCIIASCDATEI", "", 4, 96, 224, 154, 14, 'E'},
    {127, "PUSHBUTTON", "BUTASCIICREATE", "Binärdatei erzeugen", 2, 10, 241, 83, 15, 'B'},
    {128, "SINGLELINEEDIT", "SLEASCIIBINDATEI", "", 4, 96, 241, 154, 15, 'E'},
    {129, "PUSHBUTTON", "BUTASCIISTART", "Konvertierung starten ", 2, 10, 258, 83, 15, 'B'},
    {130, "PUSHBUTTON", "BUTBINARYSTART", "Konvertierung starten ", 2, 10, 327, 83, 15, 'B'},
    {131, "PUSHBUTTON", "BUTBINARYCREATE", "ASCII-Datei erzeugen", 2, 10, 310, 83, 14, 'B'},
    {132, "PUSHBUTTON", "BUTBINARYOPEN", "Binärdatei aktivieren", 2, 10, 292, 83, 15, 'B'},
    {133, "GTRANSGROUPBOX", "GBOXBINARY", "NTv2-Binärdatei nach NTv2-ASCII-Datei konvertieren", 1, 5, 280, 251, 64, 'F'},
    {134, "SINGLELINEEDIT", "SLEBINARYASCDATEI", "", 4, 96, 310, 154, 14, 'E'},
    {135, "SINGLELINEEDIT", "SLEBINARYBINDATEI", "", 4, 96, 292, 154, 15, 'E'},
    {136, "PUSHBUTTON", "BUTDOWNLOAD", "Download NTv2-Dateien", 2, 181, 349, 104, 15, 'B'},
    {137, "GTRANSGROUPBOX", "GBOXEXTRACT", "Geographischen Bereich aus einer NTv2-Datei extrahieren", 1, 261, 4, 251, 94, 'F'},
    {138, "PUSHBUTTON", "BUTEXTRACTOPEN", "NTv2-Datei aktivieren", 2, 266, 17, 83, 15, 'B'},
    {139, "PUSHBUTTON", "BUTEXTRACTCREATE", "Neue Datei erzeugen", 2, 266, 34, 83, 15, 'B'},
    {140, "PUSHBUTTON", "BUTEXTRACTSTART", "Extrktion starten ", 2, 266, 81, 83, 15, 'B'},
    {141, "SINGLELINEEDIT", "SLEEXTRACTAKTDATEI", "", 4, 352, 17, 154, 15, 'E'},
    {142, "SINGLELINEEDIT", "SLEEXTRACTNEWDATEI", "", 4, 352, 34, 154, 15, 'E'},
    {143, "SINGLELINEEDIT", "SLEEXTRACTWEST", "Westen", 4, 381, 66, 40, 15, 'W'},
    {144, "SINGLELINEEDIT", "SLEEXTRACTEAST", "Osten", 4, 466, 66, 40, 15, 'W'},
    {145, "SINGLELINEEDIT", "SLEEXTRACTNORTH", "Norden", 4, 424, 51, 40, 15, 'W'},
    {146, "SINGLELINEEDIT", "SLEEXTRACTSOUTH", "Süden", 4, 424, 81, 40, 15, 'W'},
    {147, "FIXEDTEXT", "FTXTEXTRACTBEREICH", "Zu extrahierender Bereich mit seinen Begrenzungen in Dezimalgrad", 4, 269,
     51, 107, 30, 'L'},
    {148, "PUSHBUTTON", "BUTMERCATOR", "Mercator", 4, 261, 241, 80, 39, 'P'},
    {149, "GTRANSGROUPBOX", "GBOXSHIFT", "NTv2-Shiftweiten und Shiftrichtungen darstellen", 1, 5, 160, 251, 46, 'F'},
    {150, "PUSHBUTTON", "BUTSHIFTOPEN", "NTv2-Datei aktivieren", 2, 10, 172, 83, 15, 'B'},
    {151, "SINGLELINEEDIT", "SLESHIFTDATEI", "", 4, 96, 172, 154, 15, 'E'},
    {152, "PUSHBUTTON", "BUTSHIFTSTART", "Shiftweiten darstellen", 2, 10, 189, 83, 15, 'B'},
    {153, "PUSHBUTTON", "BUTSHIFTSTOP", "Bearbeitung abbrechen", 2, 96, 189, 82, 15, 'B'},
    {154, "GTRANSGROUPBOX", "GBOXEXPORT", "Ein NTv2-Gitter aus einer NTv2-Quelldatei exportieren", 1, 261, 103, 251, 64, 'F'},
    {155, "PUSHBUTTON", "BUTEXPORTOPENQUELL", "Quelldatei aktivieren", 2, 266, 115, 83, 15, 'B'},
    {156, "PUSHBUTTON", "BUTEXPORTCREATEZIEL", "Zieldatei erzeugen", 2, 266, 132, 83, 15, 'B'},
    {157, "SINGLELINEEDIT", "SLEEXPORTQUELLDATEI", "", 4, 352, 115, 154, 15, 'E'},
    {158, "SINGLELINEEDIT", "SLEEXPORTZIELDATEI", "", 4, 352, 132, 154, 15, 'E'},
    {159, "PUSHBUTTON", "BUTEXPORTSTART", "Export starten ", 2, 266, 150, 83, 14, 'B'},
    {160, "FIXEDTEXT", "FTXTEXPORTNUMMER", "Nummer des Export-Gitters", 4, 352, 152, 125, 10, 'R'},
    {161, "SINGLELINEEDIT", "SLEEXPORTGITTER", "", 4, 482, 150, 24, 14, 'G'},
    {162, "GTRANSGROUPBOX", "GBOXIMPORT", "Ein NTv2-Gitter in eine NTv2-Zieldatei importieren", 1, 261, 172, 251, 64, 'F'},
    {163, "PUSHBUTTON", "BUTIMPORTOPENZIEL", "Zieldatei aktivieren", 2, 266, 184, 83, 15, 'B'},
    {164, "PUSHBUTTON", "BUTIMPORTOPENQUELL", "Quelldatei aktivieren", 2, 266, 201, 83, 15, 'B'},
    {165, "SINGLELINEEDIT", "SLEIMPORTZIELDATEI", "", 4, 352, 184, 154, 15, 'E'},
    {166, "SINGLELINEEDIT", "SLEIMPORTQUELLDATEI", "", 4, 352, 201, 154, 15, 'E'},
    {167, "PUSHBUTTON", "BUTIMPORTSTART", "Import starten ", 2, 266, 219, 83, 14, 'B'},
    {168, "FIXEDTEXT", "FTXTIMPORTNUMMER", "Nummer des Export-Gitters", 4, 352, 221, 125, 10, 'R'},
    {169, "PUSHBUTTON", "BUTGAUSS", "Gauss", 4, 346, 241, 80, 39, 'P'},
    {170, "PUSHBUTTON", "BUTHELMERT", "Helmert", 4, 432, 241, 80, 39, 'P'},
    {171, "SINGLELINEEDIT", "SLEIMPORTGITTER", "", 4, 482, 219, 24, 14, 'G'},
};

// The four form fonts: face, points, bold.
struct FontRow {
  // Face name compared byte for byte with the control font's FACENAME.
  const char* face;
  int points;
  bool bold;
};
// Indexed by Row::font - 1: 1 for frames, 2 for plain buttons, 3 for the 'C' button BUTINFO, 4 for
// edits, texts and picture buttons.
const FontRow kFonts[4] = {{"Arial", 9, true}, {"Arial", 8, false}, {"Courier New", 16, true}, {"Arial", 8, true}};

// Dialog units to pixels for 8-point "MS Shell Dlg" (6 x 13 pixels per 4 x 8 units), rounded half
// away from zero.
int px(int units, bool horizontal) {
  // Example: a frame 251 units wide gives 251 * 6 / 4 = 376.5, and 47 units high gives 47 * 13 / 8
  // = 76.375.
  const double v = horizontal ? units * 6.0 / 4.0 : units * 13.0 / 8.0;
  // lround rounds halves away from zero, so 376.5 becomes 377 and 76.375 becomes 76; truncating
  // would give 376 and fail the width checks.
  return int(std::lround(v));
}

// The template style bits each kind must carry, and the ones it must not.
struct Bits {
  // Every bit of on and exOn must be set in the style and extended style; no bit of off may be
  // set.
  uint32_t on, off, exOn;
};
Bits bitsOf(char kind) {
  using namespace user;
  // Bits every edit kind shares; the three edit kinds differ only in their read-only, number and
  // centre bits.
  const uint32_t edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
  switch (kind) {
    case 'F': return {BS_GROUPBOX | WS_GROUP, WS_TABSTOP, 0};
    case 'B': return {WS_TABSTOP, BS_BITMAP | BS_ICON | BS_CENTER, 0};
    case 'C': return {BS_CENTER | BS_VCENTER | WS_TABSTOP, BS_BITMAP | BS_ICON, 0};
    case 'P': return {BS_BITMAP | BS_CENTER | BS_VCENTER | WS_TABSTOP, BS_ICON, 0};
    case 'I': return {BS_ICON | WS_TABSTOP, BS_BITMAP, 0};
    // Path edits are read-only, so typing leaves them unchanged, and they are neither number-only
    // nor centred.
    case 'E': return {ES_READONLY | edit, ES_NUMBER | ES_CENTER, WS_EX_CLIENTEDGE};
    // Bound edits are centred and writable and take any character, since ES_NUMBER is off.
    case 'W': return {ES_CENTER | edit, ES_READONLY | ES_NUMBER, WS_EX_CLIENTEDGE};
    // Grid-number edits take digits only and stay writable.
    case 'G': return {ES_NUMBER | ES_CENTER | edit, ES_READONLY, WS_EX_CLIENTEDGE};
    // Left text: neither the right nor the centre bit, which leaves the left-aligned value of
    // zero.
    case 'L': return {0, SS_RIGHT | SS_CENTER, 0};
    case 'R': return {SS_RIGHT, SS_CENTER, 0};
    // An unknown letter checks nothing beyond WS_CHILD and WS_VISIBLE, which the test adds itself.
    default: return {0, 0, 0};
  }
}

// Each test gets a newly made form on the fixture's shell window and destroys it afterwards.
class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The form is made with the shell of the fixture's window as its only argument, so no data
    // server is attached.
    form = std::make_unique<DTACALCTOOLS_VO>(window.shell.get());
    // Lets the events raised while the form was made run before a test looks at it.
    user::PumpEvents();
  }
  void TearDown() override {
    // Destroys the window only while a handle still exists, then frees the object.
    if (form->HANDLE() != nullptr) form->DESTROY();
    form.reset();
  }
  // Relies on CONTROLS() holding the controls in id order from 100 with no gaps; id 171 maps to
  // index 71. The size is checked first, as the first test does.
  CONTROL* control(int id) const { return form->CONTROLS()[std::size_t(id - 100)]; }

  // Declared before form, so it is destroyed after it, in reverse order of declaration.
  tsmtest::ShellWindow window;
  std::unique_ptr<DTACALCTOOLS_VO> form;
};

TEST_F(LayoutTest, EveryControlHasItsClassNameIdCaptionFontStyleAndRectangle) {
  // Checked first so that control(r.id) stays inside CONTROLS() for every row.
  ASSERT_EQ(form->CONTROLS().size(), kRows.size());
  const user::HWND surface = form->CANVASHANDLE();
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.name);
    CONTROL* c = control(r.id);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->HANDLE(), nullptr);
    EXPECT_EQ(c->CLASSNAME(), r.cls);
    EXPECT_EQ(c->NAMESYM(), SYMBOL(r.name));
    // The platform's own id of the window, not just the object's, must match the table.
    EXPECT_EQ(user::GetDlgCtrlID(c->HANDLE()), r.id);
    // Every control is a child of the canvas surface, not of the form's outer window.
    EXPECT_EQ(user::GetParent(c->HANDLE()), surface);
    // the hyperlabel and the item carry the caption byte for byte; the edits show the template's
    ASSERT_NE(c->HYPERLABEL(), nullptr);
    EXPECT_EQ(c->HYPERLABEL()->CAPTION, r.caption);
    EXPECT_EQ(c->HYPERLABEL()->DESCRIPTION, "");
    EXPECT_EQ(c->CAPTION(), r.caption);
    if (r.font == 0) {
      EXPECT_EQ(c->FONT(), nullptr);
    } else {
      ASSERT_NE(c->FONT(), nullptr);
      // r.font is 1 to 4 here, since 0 was handled above.
      const FontRow& f = kFonts[r.font - 1];
      EXPECT_EQ(c->FONT()->FACENAME, f.face);
      EXPECT_EQ(c->FONT()->POINTSIZE, f.points);
      EXPECT_EQ(c->FONT()->BOLD, f.bold);
      EXPECT_EQ(c->FONT()->FAMILY, 0);
    }
    const Bits b = bitsOf(r.kind);
    const uint32_t style = c->GETSTYLE();
    // Masking with the required bits and comparing the result with them demands that each one is
    // set, whatever else the style holds.
    EXPECT_EQ(style & (b.on | user::WS_CHILD | user::WS_VISIBLE), b.on | user::WS_CHILD | user::WS_VISIBLE);
    EXPECT_EQ(style & b.off, 0u);
    // Only the extended bits named by the kind are demanded; others are allowed.
    EXPECT_EQ(c->GETEXSTYLE() & b.exOn, b.exOn);
    user::RECT wr{};
    user::GetWindowRect(c->HANDLE(), &wr);
    user::POINT topLeft{wr.left, wr.top};
    // GetWindowRect gives screen coordinates, so the corner is moved into the surface's client
    // coordinates before it is compared with the template position; width and height need no
    // conversion.
    user::ScreenToClient(surface, &topLeft);
    // Example: BUTINFO at x = 490 units must sit at 490 * 6 / 4 = 735 pixels.
    EXPECT_EQ(topLeft.x, px(r.x, true));
    EXPECT_EQ(topLeft.y, px(r.y, false));
    EXPECT_EQ(wr.right - wr.left, px(r.cx, true));
    EXPECT_EQ(wr.bottom - wr.top, px(r.cy, false));
  }
}

TEST_F(LayoutTest, KindsCountAndTabOrderFollowTheIds) {
  std::map<std::string, int> counts;
  // Counted from the objects' class names; the five classes add up to 72.
  for (CONTROL* c : form->CONTROLS()) ++counts[c->CLASSNAME()];
  EXPECT_EQ(counts["GTRANSGROUPBOX"], 10);
  EXPECT_EQ(counts["PUSHBUTTON"], 37);
  EXPECT_EQ(counts["GFORMPUSHBUTTON"], 1);
  EXPECT_EQ(counts["SINGLELINEEDIT"], 20);
  EXPECT_EQ(counts["FIXEDTEXT"], 4);
  // the surface's child order is the tab order
  std::vector<int> ids;
  // GW_CHILD gives the surface's first child and GW_HWNDNEXT each next one in z-order, which is
  // the order tabbing follows.
  for (user::HWND h = user::GetWindow(form->CANVASHANDLE(), user::GW_CHILD); h != nullptr;
       h = user::GetWindow(h, user::GW_HWNDNEXT))
    ids.push_back(user::GetDlgCtrlID(h));
  ASSERT_EQ(ids.size(), 72u);
  // The walk must give 100, 101, ... 171 with nothing skipped or repeated.
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], int(100 + i));
}

TEST_F(LayoutTest, TheFormIsTheTemplatesSizeWithoutCaptionAndColoursPicturesAndLimitsAreSet) {
  const BOUNDINGBOX area = form->CANVASAREA();
  // 515 * 6 / 4 = 772.5 rounds to 773, and 367 * 13 / 8 = 596.375 rounds to 596, the literal
  // values checked next.
  EXPECT_EQ(area.WIDTH(), px(515, true));
  EXPECT_EQ(area.HEIGHT(), px(367, false));
  EXPECT_EQ(area.WIDTH(), 773);
  EXPECT_EQ(area.HEIGHT(), 596);
  EXPECT_EQ(form->CAPTION(), "");
  // A form made without a data server has none attached.
  EXPECT_EQ(form->SERVER(), nullptr);
  for (const Row& r : kRows) {
    CONTROL* c = control(r.id);
    // Only the ten frames are checked for the navy text colour here.
    if (r.kind == 'F') {
      ASSERT_NE(c->TEXTCOLOR(), nullptr) << r.name;
      EXPECT_EQ(*c->TEXTCOLOR(), COLOR(0, 0, 128)) << r.name;
    }
  }
  ASSERT_NE(form->ODCFTXTDAUER->TEXTCOLOR(), nullptr);
  EXPECT_EQ(*form->ODCFTXTDAUER->TEXTCOLOR(), COLOR(255, 0, 0));
  // The picture buttons must hold images of these exact types; an image of another class fails the
  // dynamic_cast, which yields null.
  EXPECT_NE(dynamic_cast<BMPMERCATOR*>(form->OCCBUTMERCATOR->IMAGE()), nullptr);
  EXPECT_NE(dynamic_cast<BMPGAUSS*>(form->OCCBUTGAUSS->IMAGE()), nullptr);
  EXPECT_NE(dynamic_cast<BMPHELMERT*>(form->OCCBUTHELMERT->IMAGE()), nullptr);
  EXPECT_NE(dynamic_cast<ICOAPP_VO*>(form->OCCBUTICON->IMAGE()), nullptr);
  // the platform's button shows the picture it was given
  EXPECT_NE(user::SendMessageA(form->OCCBUTMERCATOR->HANDLE(), user::BM_GETIMAGE, user::IMAGE_BITMAP, 0), 0);
  EXPECT_NE(user::SendMessageA(form->OCCBUTICON->HANDLE(), user::BM_GETIMAGE, user::IMAGE_ICON, 0), 0);
}

TEST_F(LayoutTest, TheFormHasItsHyperLabelAndTakesTheDataServerItIsGiven) {
  // The form's hyperlabel is named after the form's class, with empty caption, description and
  // help context.
  EXPECT_EQ(form->HYPERLABEL().NAME, SYMBOL("DTACALCTOOLS_VO"));
  EXPECT_EQ(form->HYPERLABEL().CAPTION, "");
  EXPECT_EQ(form->HYPERLABEL().DESCRIPTION, "");
  EXPECT_EQ(form->HYPERLABEL().HELPCONTEXT, "");
  EXPECT_EQ(form->SERVER(), nullptr) << "none given, none attached";
  OBJECT server, other;
  // The third argument attaches the server as the form is made; the second is passed as 0.
  DTACALCTOOLS_VO served(window.shell.get(), 0, &server);
  EXPECT_EQ(served.SERVER(), &server);
  // USE replaces the attached server, and USE(nullptr) detaches it.
  served.USE(&other);
  EXPECT_EQ(served.SERVER(), &other) << "a later attach replaces it";
  served.USE(nullptr);
  EXPECT_EQ(served.SERVER(), nullptr);
  // served lives on the stack and is not the fixture's form, so TearDown does not destroy its
  // window.
  served.DESTROY();
}

// What the user's typing leaves in an edit of each kind.
TEST_F(LayoutTest, PathEditsRefuseTypingGridEditsTakeThreeDigitsBoundEditsTakeAnything) {
  // The form is shown so that focus and typed keys can reach the edits.
  form->SHOW();
  user::PumpEvents();
  // One edit, the text the user types into it and the text it must hold afterwards.
  struct Case {
    SINGLELINEEDIT* edit;
    const char* typed;
    const char* result;
  };
  const Case cases[] = {
      {form->ODCSLEANALYSEDATEI, "abc", ""},
      {form->ODCSLEIMPORTZIELDATEI, "/tmp/x.gsb", ""},
      {form->ODCSLEEXPORTGITTER, "1x2y34", "123"},
      {form->ODCSLEIMPORTGITTER, "9876", "987"},
      {form->ODCSLEEXTRACTNORTH, "a,b 1", "Nordena,b 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit->NAMESYM().name);
    user::SetFocus(c.edit->HANDLE());
    // the caret at the end of what the edit holds
    const int n = int(c.edit->TEXTVALUE().size());
    c.edit->SETSELECTION({n, n});
    user::UserTypeText(c.edit->HANDLE(), c.typed);
    user::PumpEvents();
    EXPECT_EQ(c.edit->TEXTVALUE(), c.result);
  }
}

TEST_F(LayoutTest, AFieldReadGivesTheEditsTextAndAWriteAlsoKeepsTheValueInItsSlot) {
  // The setter returns the value it wrote.
  EXPECT_EQ(form->SETSLEEXTRACTWEST(USUAL("12.5")).asString(), "12.5");
  EXPECT_EQ(form->ODCSLEEXTRACTWEST->TEXTVALUE(), "12.5");
  EXPECT_EQ(form->SLEEXTRACTWEST().asString(), "12.5");
  // Changes only the edit's text, not the slot.
  form->ODCSLEEXTRACTWEST->SETTEXTVALUE("7");
  // A read goes to the edit and so sees "7".
  EXPECT_EQ(form->SLEEXTRACTWEST().asString(), "7");
  // The slot keeps the value of the last write through the setter.
  EXPECT_EQ(form->SLOTSLEEXTRACTWEST().asString(), "12.5");
  form->SETSLEIMPORTGITTER(USUAL("42"));
  EXPECT_EQ(form->ODCSLEIMPORTGITTER->TEXTVALUE(), "42");
  // A path edit starts empty.
  EXPECT_EQ(form->SLEANALYSEDATEI().asString(), "");
}

}  // namespace
