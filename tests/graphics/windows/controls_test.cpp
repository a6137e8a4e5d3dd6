// The graphics library's controls: owner-drawn push buttons (shapes, faces of their states, the
// Enter key, the hand cursor), the transparent group box, the additions to the GUI library's
// controls (GWM_CONTROLCHANGED, the transparent repaint of text controls, GETLOGFONTSTRUCT).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "graphics/windows/classes.h"
#include "graphics/windows/g_child_app_window.h"
#include "graphics/windows/g_data_window.h"
#include "graphics/windows/g_dialog_window.h"
#include "graphics/windows/g_form_push_button.h"
#include "graphics/windows/g_trans_fixed_icon.h"
#include "graphics/windows/g_trans_group_box.h"
#include "graphics/windows/g_trans_push_button.h"
#include "platform/gui/edits.h"
#include "platform/gui/late_bind.h"
#include "platform/sys/sound.h"
#include "tests/graphics/windows/window_test_support.h"

namespace {

constexpr uint32_t CANVASCOLOUR = gdi::RGB(90, 140, 90);

// A graphics window with a plain background that counts its method BUTINFO.
class HOST : public GCHILDAPPWINDOW {
 public:
  using GCHILDAPPWINDOW::GCHILDAPPWINDOW;
  void PAINT() override {
    FILLCANVAS(*_OGRAPHICS, CANVASCOLOUR, 0, 0, _OGRAPHICS->_ODIM.WIDTH, _OGRAPHICS->_ODIM.HEIGHT);
  }
  void BUTINFO() { ++calls; }
  int calls = 0;
};
const bool hostMethods = DEFINEMETHODS<HOST>({{"BUTINFO", &HOST::BUTINFO}});

class ButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 600, 400, user::FALSE);
    owner->SHOW();
    host = std::make_unique<HOST>(owner.get());
    user::MoveWindow(host->HANDLE(), 0, 0, 500, 320, user::FALSE);
    host->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return host->_NLASTWIDTH > 0; }));
  }
  void TearDown() override {
    host.reset();
    owner.reset();
  }
  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<HOST> host;
};

bool inRegion(const GUIWINDOW& w, int x, int y) {
  gdi::HRGN r = gdi::CreateRectRgn(0, 0, 0, 0);
  const bool has = user::GetWindowRgn(w.HANDLE(), r) != gdi::ERROR;
  const bool in = has && gdi::PtInRegion(r, x, y);
  gdi::DeleteObject(r);
  return in;
}

TEST_F(ButtonTest, SetFormShapesTheButtonAndCutsItsRegion) {
  struct Case {
    USUAL shape;
    DIMENSION size;
    uint16_t form;
    int32_t corner;
    DIMENSION after;
    POINT moved;  // change of ORIGIN
  };
  const Case cases[] = {
      {2, DIMENSION(80, 20), 1, 10, DIMENSION(20, 20), POINT(30, 0)},
      {2, DIMENSION(20, 50), 1, 10, DIMENSION(20, 20), POINT(0, 15)},
      {6, DIMENSION(80, 20), 0, 20, DIMENSION(80, 20), POINT(0, 0)},
      {3, DIMENSION(80, 20), 0, 10, DIMENSION(80, 20), POINT(0, 0)},
      {-1, DIMENSION(80, 20), 0, 10, DIMENSION(80, 20), POINT(0, 0)},
      {"round", DIMENSION(80, 20), 0, 10, DIMENSION(80, 20), POINT(0, 0)},
      {5, DIMENSION(80, 20), 5, 10, DIMENSION(80, 20), POINT(0, 0)},
  };
  int id = 100;
  for (const Case& c : cases) {
    GTRANSPUSHBUTTON b(host.get(), id++, POINT(100, 100), c.size, "x");
    b.SETFORM(c.shape);
    EXPECT_EQ(b._WFORM, c.form);
    EXPECT_EQ(b._NCORNER, c.corner);
    EXPECT_EQ(b.SIZE(), c.after);
    EXPECT_EQ(b.ORIGIN(), POINT(100 + c.moved.X, 100 + c.moved.Y));
    const DIMENSION s = b.SIZE();
    // the corner pixel lies outside every shape but the rectangle; the middle inside all
    EXPECT_EQ(inRegion(b, 0, 0), c.form == 5);
    EXPECT_TRUE(inRegion(b, s.WIDTH / 2, s.HEIGHT / 2));
    EXPECT_EQ(inRegion(b, s.WIDTH + 1, s.HEIGHT / 2), false);
  }
  // shapes 1 and 5 keep the corner of the rounded rectangle before
  GTRANSPUSHBUTTON b(host.get(), id, POINT(10, 10), DIMENSION(80, 20), "x");
  b.SETFORM(6);
  b.SETFORM(1);
  EXPECT_EQ(b._NCORNER, 20);
  b.SETFORM(5);
  EXPECT_EQ(b._NCORNER, 20);
}

TEST_F(ButtonTest, TheFrameLinesShowTheState) {
  GTRANSPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(80, 30), "", NIL, 5);
  b.SHOW();
  SETTLE();
  const uint32_t light = user::GetSysColor(user::COLOR_BTNHIGHLIGHT);
  const uint32_t dark = user::GetSysColor(user::COLOR_3DDKSHADOW);
  const user::HWND h = b.HANDLE();
  // neither pressed nor focused: light outside, dark inside; the owner's canvas shows through
  EXPECT_EQ(WINDOWPIXEL(h, 40, 0), light);
  EXPECT_EQ(WINDOWPIXEL(h, 40, 1), dark);
  EXPECT_EQ(WINDOWPIXEL(h, 40, 15), CANVASCOLOUR);
  b._LPRESSED = true;
  b.PAINTNEW();
  EXPECT_EQ(WINDOWPIXEL(h, 40, 0), dark);
  EXPECT_EQ(WINDOWPIXEL(h, 40, 1), light);
  EXPECT_EQ(WINDOWPIXEL(h, 40, 4), CANVASCOLOUR);  // no focus ring
  b._LPRESSED = false;
  b._LFOCUSED = true;
  b.PAINTNEW();
  EXPECT_EQ(WINDOWPIXEL(h, 40, 0), dark);
  // the focus ring: every other pixel of the line at inset 4
  const bool a = WINDOWPIXEL(h, 40, 4) == dark, c = WINDOWPIXEL(h, 41, 4) == dark;
  EXPECT_NE(a, c);
}

TEST_F(ButtonTest, AFormButtonsPressedAndFocusedFacesDiffer) {
  GFORMPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(60, 40), "", NIL, 5);
  b.SHOW();
  SETTLE();
  auto face = [&] {
    b.PAINTNEW();
    std::vector<uint32_t> px;
    for (int i = 0; i < 8; ++i) px.push_back(WINDOWPIXEL(b.HANDLE(), 30, i));
    return px;
  };
  const auto normal = face();
  b._LPRESSED = true;
  const auto pressed = face();
  b._LPRESSED = false;
  b._LFOCUSED = true;
  const auto focused = face();
  EXPECT_NE(normal, pressed);
  EXPECT_NE(pressed, focused);
  EXPECT_NE(normal, focused);
  // its background fills the face
  EXPECT_EQ(WINDOWPIXEL(b.HANDLE(), 30, 20), b.BACKGROUND()->COLORVALUE.COLORREF());
}

TEST_F(ButtonTest, EnterOnAFocusedButtonCallsTheOwnersMethodOnceOnKeyUp) {
  GTRANSPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(80, 30), "Info", SYMBOL("ButInfo"));
  GTRANSPUSHBUTTON other(host.get(), 101, POINT(120, 20), DIMENSION(80, 30), "x", SYMBOL("ButInfo"));
  b.SHOW();
  other.SHOW();
  ASSERT_NE(b.HYPERLABEL(), nullptr);
  EXPECT_EQ(b.CAPTION(), "Info");
  user::SetFocus(b.HANDLE());
  EXPECT_TRUE(b._LFOCUSED);
  user::UserKeyDown(b.HANDLE(), user::VK_RETURN);
  EXPECT_TRUE(b._LPRESSED);
  EXPECT_EQ(host->calls, 0);
  user::UserKeyUp(b.HANDLE(), user::VK_RETURN);
  EXPECT_EQ(host->calls, 1);
  EXPECT_FALSE(b._LPRESSED);
  SETTLE();
  EXPECT_EQ(host->calls, 1);
  // the same keys on a button without the focus do nothing
  user::UserKeyDown(other.HANDLE(), user::VK_RETURN);
  user::UserKeyUp(other.HANDLE(), user::VK_RETURN);
  EXPECT_EQ(host->calls, 1);
  EXPECT_FALSE(other._LPRESSED);
  // an event name that is no method of the owner gives no hyperlabel
  GTRANSPUSHBUTTON none(host.get(), 102, POINT(220, 20), DIMENSION(80, 30), "y", SYMBOL("NOSUCH"));
  EXPECT_EQ(none.HYPERLABEL(), nullptr);
  EXPECT_EQ(none.CAPTION(), "y");
}

// The colours found on the caption of a button whose font draws without smoothing.
std::vector<uint32_t> captionColours(GUIWINDOW& b) {
  std::vector<uint32_t> seen;
  const DIMENSION s = b.SIZE();
  for (int y = 4; y < s.HEIGHT - 4; ++y)
    for (int x = 6; x < s.WIDTH - 6; ++x) {
      const uint32_t c = WINDOWPIXEL(b.HANDLE(), x, y);
      if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
    }
  return seen;
}

TEST_F(ButtonTest, ADisabledButtonWritesItsCaptionOnceInTheGreyTextColour) {
  GTRANSPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(90, 36), "MMMM", NIL, 5);
  FONT f(0, 14, "Arial");
  f.BOLD = true;
  b.SETFONT(f);
  b.SETSHADOW(true);
  b.SHOW();
  SETTLE();
  const uint32_t text = b.TEXTCOLOR()->COLORREF();
  EXPECT_EQ(gdi::GetRValue(text), std::max(1, gdi::GetRValue(user::GetSysColor(user::COLOR_BTNTEXT))));
  auto enabled = captionColours(b);
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), text), enabled.end());
  EXPECT_NE(std::find(enabled.begin(), enabled.end(), text ^ 0xFFFFFFu), enabled.end());  // the shadow
  b.DISABLE();
  SETTLE();
  auto disabled = captionColours(b);
  const uint32_t grey = user::GetSysColor(user::COLOR_GRAYTEXT);
  EXPECT_NE(std::find(disabled.begin(), disabled.end(), grey), disabled.end());
  EXPECT_EQ(std::find(disabled.begin(), disabled.end(), text), disabled.end());
  EXPECT_EQ(std::find(disabled.begin(), disabled.end(), text ^ 0xFFFFFFu), disabled.end());
}

TEST_F(ButtonTest, TheHandIsTheButtonsOwnCursor) {
  GTRANSPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(80, 30), "x");
  PUSHBUTTON plain(host.get(), 101, POINT(120, 20), DIMENSION(80, 30), "plain");
  b.SHOW();
  plain.SHOW();
  const uintptr_t classCursor = user::GetClassLongA(plain.HANDLE(), user::GCL_HCURSOR);
  user::UserMouseMove(b.HANDLE(), 10, 10);
  user::UserMouseMove(plain.HANDLE(), 10, 10);
  EXPECT_EQ(user::GetWindowCursor(b.HANDLE()), b._PCURSOR);
  int w, h, hx, hy;
  ASSERT_TRUE(user::GetCursorInfo(b._PCURSOR, &w, &h, &hx, &hy));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(hx, 12);
  EXPECT_EQ(hy, 1);
  // the class of push buttons keeps its cursor: the other buttons keep theirs
  EXPECT_EQ(user::GetClassLongA(plain.HANDLE(), user::GCL_HCURSOR), classCursor);
  EXPECT_NE(classCursor, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(user::GetWindowCursor(plain.HANDLE())), classCursor);
}

TEST_F(ButtonTest, ATransparentButtonOffACanvasMakesItsOwnerRepaintUnderIt) {
  GTRANSPUSHBUTTON b(owner.get(), 100, POINT(300, 300), DIMENSION(60, 30), "x");
  EXPECT_FALSE(b._LONCANVAS);
  b.SHOW();
  SETTLE();
  b._LPRESSED = true;
  user::SendMessageA(b.HANDLE(), user::WM_LBUTTONUP, 0, 0);
  // rounded: the area 2 pixels beyond the left and top edges, 1 beyond right and bottom
  user::RECT u;
  ASSERT_TRUE(user::GetUpdateRect(owner->HANDLE(), &u, user::FALSE));
  user::RECT r;
  user::GetWindowRect(b.HANDLE(), &r);
  user::POINT tl{r.left, r.top};
  user::ScreenToClient(owner->HANDLE(), &tl);
  EXPECT_EQ(u.left, tl.x - 2);
  EXPECT_EQ(u.top, tl.y - 2);
  EXPECT_EQ(u.right, tl.x + 60 + 1);
  EXPECT_EQ(u.bottom, tl.y + 30 + 1);
  EXPECT_EQ(b.BACKGROUND().STOCK, gdi::NULL_BRUSH);
}

TEST_F(ButtonTest, PicturesAreDrawnThroughTheirTransparentColourOrMask) {
  // a 10 x 10 picture: magenta (its top-left colour, transparent) around a red 4 x 4 square
  std::vector<uint32_t> px(100, 0xFF00FFu);
  for (int y = 3; y < 7; ++y)
    for (int x = 3; x < 7; ++x) px[std::size_t(y * 10 + x)] = 0xFF0000u;
  auto bitmap = std::make_shared<::BITMAP>(gdi::CreateBitmap(10, 10, 1, 32, px.data()));
  GFORMPUSHBUTTON b(host.get(), 100, POINT(20, 20), DIMENSION(40, 40), "", NIL, 5);
  b.SETSTYLE(user::BS_BITMAP);
  b.SETSTRETCH(false, false, true);  // centred in its own size, inside the frame
  b.SETIMAGE(bitmap);
  b.SHOW();
  SETTLE();
  b.PAINTNEW();
  // inset 6: the picture stands centred at (15, 15)
  const uint32_t face = b.BACKGROUND()->COLORVALUE.COLORREF();
  EXPECT_EQ(WINDOWPIXEL(b.HANDLE(), 19, 19), gdi::RGB(255, 0, 0));
  EXPECT_EQ(WINDOWPIXEL(b.HANDLE(), 15, 15), face);
  EXPECT_EQ(WINDOWPIXEL(b.HANDLE(), 24, 24), face);
  // an icon draws through its own mask
  std::vector<uint32_t> argb(16 * 16, 0);
  for (int i = 0; i < 16; ++i) argb[std::size_t(i * 16 + i)] = 0xFF0000FFu;  // an opaque blue diagonal
  auto icon = std::shared_ptr<::ICON>(ICON::FROMHANDLE(user::CreateIconFromPixels(16, 16, argb.data())));
  GFORMPUSHBUTTON c(host.get(), 101, POINT(100, 20), DIMENSION(40, 40), "", NIL, 5);
  c.SETSTYLE(user::BS_ICON);
  c.SETSTRETCH(false, false, false);
  c.SETIMAGE(icon);
  c.SHOW();
  SETTLE();
  c.PAINTNEW();
  // 16 x 16 centred in 28 x 28 inside inset 6: at (12, 12)
  EXPECT_EQ(WINDOWPIXEL(c.HANDLE(), 12 + 5, 12 + 5), gdi::RGB(0, 0, 255));
  EXPECT_EQ(WINDOWPIXEL(c.HANDLE(), 12 + 5, 12 + 6), face);
}

TEST_F(ButtonTest, AGroupBoxOfTwoHundredByOneHundredLeavesItsCaptionAGap) {
  GTRANSGROUPBOX box(host.get(), 300, POINT(40, 100), DIMENSION(200, 100));
  box.SETCAPTION("Gitter");
  box.SHOW();
  SETTLE();
  // the caption measured in the box's caption font, the stock GUI font
  gdi::HDC mem = gdi::CreateCompatibleDC(nullptr);
  gdi::HGDIOBJ old = gdi::SelectObject(mem, gdi::GetStockObject(gdi::DEFAULT_GUI_FONT));
  gdi::SIZE ext{};
  gdi::GetTextExtentPoint32A(mem, "Gitter", 6, &ext);
  gdi::SelectObject(mem, old);
  gdi::DeleteDC(mem);
  const int t = ext.cx, m = ext.cy / 2, w = 200, h = 100;
  // the box's top-left pixel on the canvas window (its origin is its lower-left corner, y upward)
  const int x0 = 40, y0 = host->CANVASAREA().HEIGHT() - (100 + h);
  const user::HWND canvas = host->CANVASHANDLE();
  const uint32_t dark = user::GetSysColor(user::COLOR_BTNSHADOW);
  const uint32_t light = user::GetSysColor(user::COLOR_BTNHIGHLIGHT);
  auto at = [&](int x, int y) { return WINDOWPIXEL(canvas, x0 + x, y0 + y); };
  // the dark top line from 0 to 5 and from 14 + t to w - 2 at y m, then the dark right side; the
  // light line one pixel lower from 1 to 5 and from 14 + t on, with the dark sides over its ends
  for (int x = 0; x < w + 1; ++x) {
    const bool gap = x >= 6 && x < 14 + t;
    if (gap) {
      if (x < 10 || x >= 10 + t) {  // beside the caption: the canvas
        EXPECT_EQ(at(x, m), CANVASCOLOUR) << x;
        EXPECT_EQ(at(x, m + 1), CANVASCOLOUR) << x;
      }
      continue;
    }
    EXPECT_EQ(at(x, m), x < w ? dark : CANVASCOLOUR) << x;
    EXPECT_EQ(at(x, m + 1), x == 0 || x == w - 1 ? dark : light) << x;
  }
  // the bottom: dark at y h from 0 to w - 1, light one lower from 1 to w
  EXPECT_EQ(at(0, h), dark);
  EXPECT_EQ(at(w - 1, h), dark);
  EXPECT_EQ(at(w, h), light);
  EXPECT_EQ(at(1, h + 1), light);
  EXPECT_EQ(at(w, h + 1), light);
  EXPECT_EQ(at(0, h + 1), CANVASCOLOUR);
  // the caption stands at x 10, y 0 (the stock font draws it smoothed): its first ink lies at
  // x 10 or a pixel further right, none in the gap before it
  int leftmost = w;
  for (int y = 0; y < ext.cy; ++y)
    for (int x = 6; x < 10 + t; ++x)
      if (at(x, y) != CANVASCOLOUR) leftmost = std::min(leftmost, x);
  EXPECT_GE(leftmost, 10);
  EXPECT_LE(leftmost, 11);
  // the canvas shows inside the frame
  EXPECT_EQ(at(w / 2, h / 2), CANVASCOLOUR);
}

// The pixels an icon leaves on a plain background through its mask and colour bitmaps: the mask
// keeps the background (SRCAND), the colour bitmap is laid over it (SRCINVERT).
std::vector<uint32_t> iconOver(user::HICON icon, uint32_t background, int size) {
  user::ICONINFO ii;
  EXPECT_TRUE(user::GetIconInfo(icon, &ii));
  std::vector<uint32_t> px;
  gdi::HDC mask = gdi::CreateCompatibleDC(nullptr), colour = gdi::CreateCompatibleDC(nullptr);
  gdi::HBITMAP oldMask = gdi::SelectObject(mask, ii.hbmMask), oldColour = gdi::SelectObject(colour, ii.hbmColor);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      px.push_back(((background & gdi::GetPixel(mask, x, y)) ^ gdi::GetPixel(colour, x, y)) & 0xFFFFFFu);
  gdi::SelectObject(mask, oldMask);
  gdi::SelectObject(colour, oldColour);
  gdi::DeleteDC(mask);
  gdi::DeleteDC(colour);
  gdi::DeleteObject(ii.hbmMask);
  gdi::DeleteObject(ii.hbmColor);
  return px;
}

TEST_F(ButtonTest, AFixedIconDrawsItsIconThroughItsMaskOnTheCanvas) {
  // an icon of the program: an opaque red upper half over a transparent lower half
  const int n = user::GetSystemMetrics(user::SM_CXICON);
  std::vector<uint32_t> argb(std::size_t(n * n), 0);
  for (int i = 0; i < n * n / 2; ++i) argb[std::size_t(i)] = 0xFFFF0000u;
  user::RegisterIconResource("TSMTESTICON", n, n, argb);
  GTRANSFIXEDICON question(host.get(), 400, POINT(300, 50));
  GTRANSFIXEDICON named(host.get(), 401, POINT(360, 50));
  named.SETHYPERLABEL(HYPERLABEL(SYMBOL("ICON"), "TSMTESTICON"));
  EXPECT_EQ(question._NICONWIDTH, n);
  EXPECT_EQ(question.SIZE(), DIMENSION(n, n));
  const int icons = user::CountIconsAndCursors();
  question.SHOW();
  named.SHOW();
  SETTLE();
  user::HICON stock = user::LoadIconA(nullptr, user::MAKEINTRESOURCEA(user::IDI_QUESTION));
  const std::vector<uint32_t> expected = iconOver(stock, CANVASCOLOUR, n);
  ASSERT_NE(std::count(expected.begin(), expected.end(), CANVASCOLOUR), std::ptrdiff_t(expected.size()));
  const user::HWND canvas = host->CANVASHANDLE();
  const int top = host->CANVASAREA().HEIGHT() - (50 + n);
  auto shown = [&](int left) {
    std::vector<uint32_t> px;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) px.push_back(WINDOWPIXEL(canvas, left + x, top + y));
    return px;
  };
  EXPECT_EQ(shown(300), expected);
  const std::vector<uint32_t> red = shown(360);
  EXPECT_EQ(red.front(), gdi::RGB(255, 0, 0));
  EXPECT_EQ(red.back(), CANVASCOLOUR);
  // every drawing destroys the icon it loaded
  EXPECT_EQ(user::CountIconsAndCursors(), icons);
  // the owner's repaint brings it back, quietly; erasing is answered with 1
  int tones = 0;
  sys::SetToneObserver([&](uint32_t, uint32_t) { ++tones; });
  SCRIBBLE(canvas, gdi::RECT{300, top, 300 + n, top + n}, gdi::RGB(0, 255, 0));
  host->PAINTNEW();
  SETTLE();
  EXPECT_EQ(shown(300), expected);
  sys::SetToneObserver({});
  EXPECT_EQ(tones, 0);
  EXPECT_EQ(user::SendMessageA(question.HANDLE(), user::WM_ERASEBKGND, 0, 0), 1);
}

TEST(GetLogFontStruct, CopiesTheAttributesAndAtMost31BytesOfTheName) {
  FONT bold(0, 10, "Arial");
  bold.BOLD = true;
  const gdi::LOGFONTA a = GETLOGFONTSTRUCT(bold);
  EXPECT_EQ(a.lfWeight, gdi::FW_BOLD);
  EXPECT_EQ(a.lfHeight, -13);  // 10 points at 96 pixels per inch
  EXPECT_STREQ(a.lfFaceName, "Arial");
  const gdi::LOGFONTA e = GETLOGFONTSTRUCT(FONT(0, 8, ""));
  EXPECT_EQ(e.lfFaceName[0], '\0');
  const std::string longName(40, 'N');
  const gdi::LOGFONTA l = GETLOGFONTSTRUCT(FONT(0, 8, longName));
  EXPECT_EQ(std::string(l.lfFaceName), std::string(31, 'N'));
}

// ---- forms

user::DLGTEMPLATE formTemplate(const char* name) {
  user::DLGTEMPLATE t;
  t.name = name;
  t.style = user::WS_CHILD;
  t.cx = 200;
  t.cy = 120;
  t.items = {ITEM("BUTTON", user::BS_GROUPBOX | user::WS_VISIBLE, 100, "Gitter", 10, 10, 100, 60),
             ITEM("BUTTON", user::BS_AUTOCHECKBOX | user::WS_VISIBLE | user::WS_TABSTOP, 101, "Check",
                  20, 30, 60, 12),
             ITEM("STATIC", user::SS_LEFT | user::WS_VISIBLE, 102, "Text", 120, 10, 60, 10)};
  return t;
}

class FORM : public GDATAWINDOW {
 public:
  explicit FORM(OBJECT* owner) : GDATAWINDOW(owner, RESOURCEID("CtlForm")) {}
  intptr_t DISPATCH(EVENT& e) override {
    if (ISGWMCONTROLCHANGED(e.MESSAGE, e.WPARAM) && check) changes.push_back(check->CHECKED());
    return GDATAWINDOW::DISPATCH(e);
  }
  CHECKBOX* check = nullptr;
  std::vector<bool> changes;  // the check state when GWM_CONTROLCHANGED arrived
};

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user::RegisterDialogTemplate(formTemplate("CtlForm"));
    owner = std::make_unique<TOPAPPWINDOW>();
    user::MoveWindow(owner->HANDLE(), 0, 0, 600, 400, user::FALSE);
    form = std::make_unique<FORM>(owner.get());
    check = std::make_unique<CHECKBOX>(form.get(), RESOURCEID(101));
    text = std::make_unique<FIXEDTEXT>(form.get(), RESOURCEID(102));
    form->check = check.get();
  }
  void show() {
    owner->SHOW();
    form->SHOW();
    ASSERT_TRUE(WAITFOR([&] { return form->_NLASTWIDTH > 0; }));
    SETTLE();
  }
  std::unique_ptr<TOPAPPWINDOW> owner;
  std::unique_ptr<FORM> form;
  std::unique_ptr<CHECKBOX> check;
  std::unique_ptr<FIXEDTEXT> text;
};

TEST_F(FormTest, ACheckBoxTellsItsVisibleOwnerBeforeItsCheckChanges) {
  show();
  user::RECT u;
  user::ValidateRect(check->HANDLE(), nullptr);
  check->SETCHECKED(true);
  // the owner invalidated the control (it has no focus): it repaints over a restored canvas
  EXPECT_TRUE(user::GetUpdateRect(check->HANDLE(), &u, user::FALSE));
  user::UserClick(check->HANDLE(), 5, 5);  // the user's click goes the same road
  EXPECT_EQ(form->changes, (std::vector<bool>{false, true}));
  EXPECT_FALSE(check->CHECKED());
  SETTLE();
  // a control with the keyboard focus is left as it is
  user::SetFocus(check->HANDLE());
  user::ValidateRect(check->HANDLE(), nullptr);
  check->SETCHECKED(true);
  EXPECT_EQ(form->changes.size(), 3u);
  EXPECT_FALSE(user::GetUpdateRect(check->HANDLE(), &u, user::FALSE));
}

TEST_F(FormTest, AHiddenOwnerHearsNothing) {
  check->SETCHECKED(true);
  EXPECT_TRUE(form->changes.empty());
  EXPECT_TRUE(check->CHECKED());
  // nor does a visible owner of a hidden check box
  show();
  check->HIDE();
  check->SETCHECKED(false);
  EXPECT_TRUE(form->changes.empty());
  EXPECT_FALSE(check->CHECKED());
}

// What the procedure of the window's class answers to a colour request (the form's procedure
// passes every message there first).
intptr_t classAnswer(user::HWND hwnd, uint32_t msg, gdi::HDC dc, user::HWND control) {
  const auto proc = reinterpret_cast<user::WNDPROC>(user::GetClassLongA(hwnd, user::GCL_WNDPROC));
  return user::CallWindowProcA(proc, hwnd, msg, reinterpret_cast<uintptr_t>(dc), reinterpret_cast<intptr_t>(control));
}

TEST_F(FormTest, TheFormsProcedureAnswersColourRequestsForTransparency) {
  std::vector<uint32_t> px(8 * 8, 0x123456u);
  SINGLELINEEDIT edit(form.get(), 200, POINT(5, 5), DIMENSION(60, 20));
  edit.SETREADONLY(true);
  FIXEDBITMAP image(form.get(), 201, POINT(80, 5), DIMENSION(8, 8),
                    std::make_shared<::BITMAP>(gdi::CreateBitmap(8, 8, 1, 32, px.data())));
  show();
  for (GUIWINDOW* c : std::initializer_list<GUIWINDOW*>{&edit, &image}) c->SHOW();
  const user::HWND surface = form->CANVASHANDLE();
  // a child window some other code made has no object
  const user::HWND foreign =
      user::CreateWindowExA(0, "STATIC", "", user::WS_CHILD | user::WS_VISIBLE, 150, 5, 10, 10, surface, 202);
  const auto hollow = reinterpret_cast<intptr_t>(form->_PTRANSBRUSH);
  const auto canvasBrush = reinterpret_cast<intptr_t>(form->BACKGROUND()->HANDLE());
  enum Answer { HOLLOW, CANVAS, CLASS };
  struct Case {
    const char* what;
    user::HWND control;
    bool transparent, backgroundColour;
    Answer answer;
  } const cases[] = {
      {"fixed text", text->HANDLE(), true, true, HOLLOW},
      {"check box", check->HANDLE(), true, true, HOLLOW},
      {"read-only edit", edit.HANDLE(), true, true, CLASS},
      {"fixed image", image.HANDLE(), true, true, CANVAS},
      {"fixed image, no canvas colour", image.HANDLE(), true, false, CLASS},
      {"fixed text, not transparent", text->HANDLE(), false, true, CLASS},
      {"control without object", foreign, true, true, CLASS},
  };
  for (const Case& c : cases) {
    form->SETTRANSPARENT(c.transparent, c.backgroundColour);
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    const intptr_t expected = c.answer == HOLLOW ? hollow : c.answer == CANVAS ? canvasBrush
                                                                                : classAnswer(surface, user::WM_CTLCOLORSTATIC, dc, c.control);
    gdi::SetBkMode(dc, gdi::OPAQUE);
    const intptr_t got = user::SendMessageA(surface, user::WM_CTLCOLORSTATIC, reinterpret_cast<uintptr_t>(dc),
                                            reinterpret_cast<intptr_t>(c.control));
    EXPECT_EQ(got, expected) << c.what;
    EXPECT_EQ(gdi::GetBkMode(dc), c.answer == HOLLOW ? gdi::TRANSPARENT : gdi::OPAQUE) << c.what;
    if (c.answer == CANVAS) {
      EXPECT_EQ(gdi::GetBkColor(dc), form->_OGRAPHICS->_NBACKGRCOLOR) << c.what;
    }
    gdi::DeleteDC(dc);
  }
  // the procedures find their graphics window through the window's object: a window without one
  // (not yet, or no longer linked) gets its class's answer, a null window 0
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  const intptr_t plain = classAnswer(foreign, user::WM_CTLCOLORSTATIC, dc, text->HANDLE());
  EXPECT_EQ(DATAWINPROC(foreign, user::WM_CTLCOLORSTATIC, reinterpret_cast<uintptr_t>(dc),
                        reinterpret_cast<intptr_t>(text->HANDLE())),
            plain);
  EXPECT_EQ(DIALOGWINPROC(foreign, user::WM_CTLCOLORSTATIC, reinterpret_cast<uintptr_t>(dc),
                          reinterpret_cast<intptr_t>(text->HANDLE())),
            plain);
  EXPECT_EQ(DATAWINPROC(nullptr, user::WM_CTLCOLORSTATIC, 0, 0), 0);
  EXPECT_EQ(DIALOGWINPROC(nullptr, user::WM_CTLCOLORSTATIC, 0, 0), 0);
  gdi::DeleteDC(dc);
}

TEST_F(FormTest, EnablingATextControlRestoresTheCanvasUnderIt) {
  show();
  const user::HWND surface = form->CANVASHANDLE();
  const POINT o = text->ORIGIN();
  const int top = form->CANVASAREA().HEIGHT() - o.Y - text->SIZE().HEIGHT;
  const uint32_t canvas = WINDOWPIXEL(surface, o.X + 1, top + 1);
  SCRIBBLE(surface, gdi::RECT{o.X, top, o.X + 5, top + 5}, gdi::RGB(0, 255, 0));
  text->DISABLE();
  EXPECT_EQ(WINDOWPIXEL(surface, o.X + 1, top + 1), canvas);
  // with transparency off the control is only disabled
  form->SETTRANSPARENT(false, true);
  SETTLE();
  SCRIBBLE(surface, gdi::RECT{o.X, top, o.X + 5, top + 5}, gdi::RGB(0, 255, 0));
  text->ENABLE();
  EXPECT_EQ(WINDOWPIXEL(surface, o.X + 1, top + 1), gdi::RGB(0, 255, 0));
}

// The size of a text and the height of a line in the caption font of a box of that font (the
// font without smoothing).
struct CAPTIONMETRICS {
  gdi::SIZE text;
  int lineHeight;
};
CAPTIONMETRICS captionMetrics(const FONT& font, const char* text) {
  gdi::LOGFONTA lf = GETLOGFONTSTRUCT(font);
  lf.lfQuality = gdi::NONANTIALIASED_QUALITY;
  gdi::HFONT f = gdi::CreateFontIndirectA(&lf);
  gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
  gdi::HFONT old = gdi::SelectObject(dc, f);
  CAPTIONMETRICS m{};
  gdi::GetTextExtentPoint32A(dc, text, int(std::strlen(text)), &m.text);
  gdi::TEXTMETRICA tm;
  gdi::GetTextMetricsA(dc, &tm);
  m.lineHeight = tm.tmHeight;
  gdi::SelectObject(dc, old);
  gdi::DeleteDC(dc);
  gdi::DeleteObject(f);
  return m;
}

TEST_F(FormTest, TheGroupBoxDrawsItsEtchedFrameOnTheCanvas) {
  GTRANSGROUPBOX box(form.get(), RESOURCEID(100));
  box.SETTEXTCOLOR(COLOR(0, 0, 128));
  FONT f(0, 9, "Arial");
  f.BOLD = true;
  box.SETFONT(f);
  show();
  box.REPAINT();
  SETTLE();
  // the frame: 100 x 60 dialog units are 150 x 98 pixels, at (15, 16) on the form
  ASSERT_EQ(box._NBOXWIDTH, 150);
  ASSERT_EQ(box._NBOXHEIGHT, 98);
  const user::HWND surface = form->CANVASHANDLE();
  // the caption measured in the box's own (unsmoothed) font
  const gdi::SIZE ext = captionMetrics(f, "Gitter").text;
  const int t = ext.cx, m = ext.cy / 2, w = 150, h = 98, x0 = 15, y0 = 16;
  const uint32_t dark = user::GetSysColor(user::COLOR_BTNSHADOW);
  const uint32_t light = user::GetSysColor(user::COLOR_BTNHIGHLIGHT);
  auto at = [&](int x, int y) { return WINDOWPIXEL(surface, x0 + x, y0 + y); };

  // dark top line from x 0 to 5 and from 14 + t to w - 2 at y m, the light one a pixel lower
  // from 1 to 5 and from 14 + t on (its last pixel lies under the dark right side)
  for (int x : {0, 5, 14 + t, w - 2}) EXPECT_EQ(at(x, m), dark) << x;
  for (int x : {1, 5, 14 + t, w - 2}) EXPECT_EQ(at(x, m + 1), light) << x;
  EXPECT_NE(at(6, m), dark);
  EXPECT_NE(at(13 + t, m), dark);
  EXPECT_EQ(at(w - 1, m), dark);  // the corner belongs to the right side
  // the sides and the bottom
  EXPECT_EQ(at(0, h / 2), dark);
  EXPECT_EQ(at(1, h / 2), light);
  EXPECT_EQ(at(w - 1, h / 2), dark);
  EXPECT_EQ(at(w, h / 2), light);
  EXPECT_EQ(at(w / 2, h), dark);
  EXPECT_EQ(at(w / 2, h + 1), light);
  // the caption starts at x 10 in the text colour
  bool captionInk = false;
  for (int x = 10; x < 10 + t; ++x)
    for (int y = 0; y < ext.cy; ++y) captionInk = captionInk || at(x, y) == gdi::RGB(0, 0, 128);
  EXPECT_TRUE(captionInk);
  // the box lets the canvas show inside it and answers erasing with 1
  EXPECT_EQ(user::SendMessageA(box.HANDLE(), user::WM_ERASEBKGND, 0, 0), 1);
}

TEST_F(FormTest, TheGroupBoxRepaintsWithTheCanvasAndWithoutASound) {
  GTRANSGROUPBOX box(form.get(), RESOURCEID(100));
  show();
  int tones = 0;
  sys::SetToneObserver([&](uint32_t, uint32_t) { ++tones; });
  const user::HWND surface = form->CANVASHANDLE();
  const uint32_t dark = user::GetSysColor(user::COLOR_BTNSHADOW);
  // the left side of the frame (box at 15, 16 on the form, 98 high)
  ASSERT_EQ(WINDOWPIXEL(surface, 15, 16 + 60), dark);
  SCRIBBLE(surface, gdi::RECT{10, 60, 20, 90}, gdi::RGB(0, 255, 0));
  user::SendMessageA(box.HANDLE(), GWM_PAINTNEW, GWM_PAINTNEW_WPARAM, 0);
  SETTLE();
  EXPECT_EQ(WINDOWPIXEL(surface, 15, 16 + 60), dark);
  form->PAINTNEW();
  SETTLE();
  EXPECT_EQ(WINDOWPIXEL(surface, 15, 16 + 60), dark);
  sys::SetToneObserver({});
  EXPECT_EQ(tones, 0);
}

TEST_F(FormTest, AGroupBoxsNewCaptionWipesTheCaptionStripOfItsOwner) {
  GTRANSGROUPBOX box(form.get(), RESOURCEID(100));
  show();
  user::ValidateRect(form->CANVASHANDLE(), nullptr);
  box.SETCAPTION("Neu");
  user::RECT u;
  ASSERT_TRUE(user::GetUpdateRect(form->CANVASHANDLE(), &u, user::FALSE));
  EXPECT_EQ(u, (user::RECT{15, 16, 15 + 150, 16 + 30}));
  // with a caption taller than 30 pixels the strip takes the caption's height
  FONT tall(0, 36, "Arial");
  box.SETFONT(tall);
  const int lineHeight = captionMetrics(tall, "Hoch").lineHeight;
  ASSERT_GT(lineHeight, 30);
  SETTLE();
  user::ValidateRect(form->CANVASHANDLE(), nullptr);
  box.SETCAPTION("Hoch");
  ASSERT_TRUE(user::GetUpdateRect(form->CANVASHANDLE(), &u, user::FALSE));
  EXPECT_EQ(u.bottom, 16 + lineHeight);
}

}  // namespace

namespace {

// A dialog graphics window painting a plain canvas, counting its PAINTs.
class PLAINDIALOG : public GDIALOGWINDOW {
 public:
  explicit PLAINDIALOG(OBJECT* owner) : GDIALOGWINDOW(owner, RESOURCEID("CtlDialog"), false) {}
  void PAINT() override {
    ++paints;
    FILLCANVAS(*_OGRAPHICS, CANVASCOLOUR, 0, 0, _OGRAPHICS->_ODIM.WIDTH, _OGRAPHICS->_ODIM.HEIGHT);
  }
  int paints = 0;
};

TEST(GraphicsForms, AFixedTextsNewCaptionLeavesNoRemainsOfTheOldOne) {
  user::DLGTEMPLATE t = formTemplate("CtlDialog");
  t.style = user::WS_POPUP | user::WS_CAPTION | user::WS_SYSMENU;
  user::RegisterDialogTemplate(t);
  PLAINDIALOG dlg(nullptr);
  FIXEDTEXT text(&dlg, RESOURCEID(102));
  text.SETCAPTION("WWWWWWWWWW");
  text.SETTEXTCOLOR(COLOR(255, 0, 0));
  dlg.SHOW();
  ASSERT_TRUE(WAITFOR([&] { return dlg.paints == 1; }));
  SETTLE();
  const user::HWND h = dlg.HANDLE();
  const POINT o = text.ORIGIN();
  const DIMENSION s = text.SIZE();
  const int top = dlg.CANVASAREA().HEIGHT() - o.Y - s.HEIGHT;
  auto redPixels = [&] {
    int n = 0;
    for (int y = top; y < top + s.HEIGHT; ++y)
      for (int x = o.X + s.WIDTH / 2; x < o.X + s.WIDTH; ++x) n += SCREENPIXEL(h, x, y) == gdi::RGB(255, 0, 0);
    return n;
  };
  EXPECT_GT(redPixels(), 0);  // the long caption reaches the right half, drawn over the canvas
  text.SETCAPTION("W");
  SETTLE();
  EXPECT_EQ(redPixels(), 0);
  EXPECT_EQ(SCREENPIXEL(h, o.X + s.WIDTH - 2, top + s.HEIGHT / 2), CANVASCOLOUR);
  EXPECT_EQ(dlg.paints, 1);
}

TEST(GraphicsForms, TheEndOfAMoveRepaintsFromTheBackingBitmapAndPutsTheFormBack) {
  user::RegisterDialogTemplate(formTemplate("CtlForm"));
  TOPAPPWINDOW owner;
  user::MoveWindow(owner.HANDLE(), 0, 0, 500, 400, user::FALSE);
  struct DATA : GDATAWINDOW {
    explicit DATA(OBJECT* o) : GDATAWINDOW(o, RESOURCEID("CtlForm")) {}
    void PAINT() override { ++paints; }
    int paints = 0;
  } form(&owner);
  owner.SHOW();
  form.SHOW();
  ASSERT_TRUE(WAITFOR([&] { return form.paints == 1; }));
  const user::HWND surface = form.CANVASHANDLE();
  user::SetWindowPos(surface, nullptr, 7, 9, 0, 0, user::SWP_NOSIZE | user::SWP_NOZORDER);
  EXPECT_EQ(user::SendMessageA(form.HANDLE(), user::WM_SIZING, user::WMSZ_BOTTOMRIGHT, 0), 0);
  EXPECT_TRUE(form._LSIZING);
  user::SendMessageA(form.HANDLE(), user::WM_EXITSIZEMOVE, 0, 0);
  EXPECT_FALSE(form._LSIZING);
  user::RECT r;
  user::GetWindowRect(surface, &r);
  user::POINT p{r.left, r.top};
  user::ScreenToClient(form.FORMFRAMEOBJECT()->HANDLE(), &p);
  EXPECT_EQ(p.x, 0);
  EXPECT_EQ(p.y, 0);
  SETTLE();
  EXPECT_EQ(form.paints, 1);  // the same size: a copy, no PAINT
  // activating the frame repaints; erasing and painting the frame are answered with 1
  EXPECT_EQ(user::SendMessageA(form.HANDLE(), user::WM_ERASEBKGND, 0, 0), 1);
  EXPECT_EQ(user::SendMessageA(form.HANDLE(), user::WM_NCACTIVATE, 1, 0), 1);
  EXPECT_TRUE(user::GetUpdateRect(surface, &r, user::FALSE));
}

}  // namespace
