// A demonstration form as the tool form looks: a data window with a spot background, ten
// transparent group boxes, a round "i" button and two owner-drawn buttons with shadowed captions,
// written as a PNG picture (a person can look at it) and checked at a few pixels.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "graphics/windows/g_data_window.h"
#include "graphics/windows/g_form_push_button.h"
#include "graphics/windows/g_trans_group_box.h"
#include "graphics/windows/g_trans_push_button.h"
#include "platform/gdi/picture.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

// Lays out a demonstration form and saves it as a picture. The BOX table feeds both the registered
// dialog template and the group box controls, matched by id. The test registers the template,
// sizes the top window, and places a DEMOFORM with a spot background over its whole canvas. It
// attaches the controls, shows everything and waits for the first paint. It then saves a PNG the
// size of the client area and samples screen pixels of the first box's frame and the round "i"
// button.
struct BOX {
  int id;
  const char* caption;
  int x, y, cx, cy;
};

// Each id appears twice: as a template item in demoTemplate and as the RESOURCEID of a
// GTRANSGROUPBOX in the test. Changing an id in only one place would leave a control with no item.
const BOX boxes[] = {
    {100, "NTv2-Datei analysieren", 5, 4, 251, 47},
    {111, "NTv2-Wirkungsbereiche (normal oder polygonal) darstellen", 5, 108, 251, 47},
    {113, "Einstellungen und Aktionen", 261, 285, 251, 59},
    {117, "NTv2-Gitter darstellen", 5, 56, 251, 47},
    {124, "NTv2-ASCII-Datei nach NTv2-Binärdatei konvertieren", 5, 211, 251, 64},
    {133, "NTv2-Binärdatei nach NTv2-ASCII-Datei konvertieren", 5, 280, 251, 64},
    {137, "Geographischen Bereich aus einer NTv2-Datei extrahieren", 261, 4, 251, 94},
    {149, "NTv2-Shiftweiten und Shiftrichtungen darstellen", 5, 160, 251, 46},
    {154, "Ein NTv2-Gitter aus einer NTv2-Quelldatei exportieren", 261, 103, 251, 64},
    {162, "Ein NTv2-Gitter in eine NTv2-Zieldatei importieren", 261, 172, 251, 64},
};

// The name "DemoForm" must equal the RESOURCEID in DEMOFORM's constructor, and the template must
// be registered before a DEMOFORM is built.
user::DLGTEMPLATE demoTemplate() {
  user::DLGTEMPLATE t;
  t.name = "DemoForm";
  t.style = user::WS_CHILD | user::WS_BORDER | user::DS_SETFONT;
  t.cx = 515;
  t.cy = 367;
  for (const BOX& b : boxes)
    t.items.push_back(ITEM("BUTTON", user::BS_GROUPBOX | user::WS_GROUP | user::WS_VISIBLE, b.id,
                           b.caption, b.x, b.y, b.cx, b.cy));
  // Id 102 is claimed later by the GFORMPUSHBUTTON info, and id 115 below by the FIXEDTEXT note.
  t.items.push_back(ITEM("BUTTON",
                         user::BS_PUSHBUTTON | user::BS_CENTER | user::BS_VCENTER | user::WS_TABSTOP |
                             user::WS_VISIBLE,
                         102, "i", 490, 347, 22, 17));
  t.items.push_back(ITEM("STATIC", user::SS_LEFT | user::WS_VISIBLE, 115,
                         "Die Berechnung kann in Abhängigkeit von den verwendeten NTv2-Dateien lange dauern.",
                         301, 297, 205, 27));
  return t;
}

class DEMOFORM : public GDATAWINDOW {
 public:
  explicit DEMOFORM(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID("DemoForm")) {}
  // The tool form's background: the spot gradient between the user colours 4 and 5.
  void PAINT() override {
    GRAPHICS& g = *_OGRAPHICS;
    // Static, so the pointers handed to USUAL point at objects that outlive each PAINT call.
    static COLOR background(153, 204, 153), gradient(222, 240, 222);
    g.SETBACKGROUNDCOLOR(USUAL(&background));
    g.SETGRADIENTCOLOR(USUAL(&gradient));
    g.PAINTSPOTCANVAS(15, 7);
  }
};

TEST(DemoWindow, TheDemonstrationFormIsDrawnAndWrittenAsAPicture) {
  user::RegisterDialogTemplate(demoTemplate());
  TOPAPPWINDOW main;
  main.SETCAPTION("Tesselmar");
  // Sized before the form reads CANVASAREA, so the form fills the 796 x 678 window's canvas from
  // origin (0, 0).
  user::MoveWindow(main.HANDLE(), 0, 0, 796, 678, user::FALSE);
  DEMOFORM form(&main);
  form.ENABLEBORDER(0);
  const BOUNDINGBOX area = main.CANVASAREA();
  form.SETSIZE(area.SIZE());
  form.SETORIGIN(POINT(0, 0));

  FONT boxFont(0, 9, "Arial");
  boxFont.BOLD = true;
  // Owned here so the boxes live until the test ends, past the screenshot.
  std::vector<std::unique_ptr<GTRANSGROUPBOX>> groupBoxes;
  for (const BOX& b : boxes) {
    auto box = std::make_unique<GTRANSGROUPBOX>(&form, RESOURCEID(b.id));
    box->SETHYPERLABEL(HYPERLABEL(SYMBOL("GBOX"), b.caption));
    box->SETTEXTCOLOR(COLOR(0, 0, 128));
    box->SETFONT(boxFont);
    groupBoxes.push_back(std::move(box));
  }
  GFORMPUSHBUTTON info(&form, RESOURCEID(102), std::nullopt, std::nullopt, "i");
  FONT infoFont(0, 16, "Courier New");
  infoFont.BOLD = true;
  info.SETFONT(infoFont);
  info.SETFORM(2);
  FIXEDTEXT note(&form, RESOURCEID(115));
  FONT noteFont(0, 8, "Arial");
  noteFont.BOLD = true;
  note.SETFONT(noteFont);
  note.SETTEXTCOLOR(COLOR(255, 0, 0));
  GTRANSPUSHBUTTON close(&form, 300, POINT(560, 12), DIMENSION(80, 20), "Schließen");
  GTRANSPUSHBUTTON help(&form, 301, POINT(650, 12), DIMENSION(60, 20), "Hilfe");
  // Both buttons get the same shadow and a fresh bold Arial font before being shown.
  for (GTRANSPUSHBUTTON* b : {&close, &help}) {
    b->SETSHADOW(true);
    FONT f(0, 8, "Arial");
    f.BOLD = true;
    b->SETFONT(f);
    b->SHOW();
  }
  // Called only after every control is attached and before anything is shown.
  form.POSTINIT();
  main.SHOW();
  form.SHOW();
  // Waits until the form's _NLASTWIDTH turns positive, then SETTLE lets the remaining paints land
  // before the screenshot.
  ASSERT_TRUE(WAITFOR([&] { return form._NLASTWIDTH > 0; }));
  SETTLE(300);

  const std::string file = std::string(TSM_TEST_OUTPUT_DIR) + "/graphics_demo_window.png";
  // Removing the old file keeps a stale picture from passing the checks below.
  std::filesystem::remove(file);
  ASSERT_TRUE(user::SaveWindowScreenshot(main.HANDLE(), file.c_str()));
  int w = 0, h = 0;
  gdi::HBITMAP picture = gdi::LoadPictureFile(file.c_str(), &w, &h);
  ASSERT_NE(picture, nullptr);
  user::RECT client;
  user::GetClientRect(main.HANDLE(), &client);
  // GetClientRect's left and top are 0, so right and bottom are the client width and height.
  EXPECT_EQ(w, client.right);
  EXPECT_EQ(h, client.bottom);
  gdi::DeleteObject(picture);

  // on the screen: the etched frame of the first box (dark line at its caption's half height),
  // the background inside it, and the round "i" button, whose corner shows the background
  const user::HWND surface = form.CANVASHANDLE();
  const uint32_t dark = user::GetSysColor(user::COLOR_BTNSHADOW);
  bool frame = false;
  // Scans rows 6 to 15 at x 208 for the button-shadow colour and stops at the first match.
  for (int y = 6; y < 16 && !frame; ++y) frame = SCREENPIXEL(surface, 8 + 200, y) == dark;
  EXPECT_TRUE(frame);
  const POINT io = info.ORIGIN();
  const DIMENSION is = info.SIZE();
  EXPECT_EQ(is.WIDTH, is.HEIGHT);
  // Turns the upward y into a window row, e.g. canvas height 600, Y 10 and height 22 give row 568.
  const int top = form.CANVASAREA().HEIGHT() - io.Y - is.HEIGHT;
  // The corner of a round button shows the form, not the button's background.
  EXPECT_NE(SCREENPIXEL(surface, io.X, top), info.BACKGROUND()->COLORVALUE.COLORREF());
  // Seven pixels left of the centre at mid-height lies inside the button.
  EXPECT_EQ(SCREENPIXEL(surface, io.X + is.WIDTH / 2 - 7, top + is.HEIGHT / 2),
            info.BACKGROUND()->COLORVALUE.COLORREF());
}

}  // namespace
