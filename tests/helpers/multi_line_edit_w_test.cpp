// The Unicode multi-line edit: its window replaced by a Unicode window that keeps everything of
// the old one, and UTF-16 text in and out, read by its byte length only.
#include "helpers/multi_line_edit_w.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/gui/app_window.h"
#include "platform/gui/font.h"
#include "platform/user/user.h"

namespace {

// UTF-16 text as the control's byte strings carry it: two bytes per character, low byte first.
std::string bytes(const std::u16string& s) {
  std::string b;
  for (char16_t c : s) {
    b += char(c & 0xFF);
    b += char(c >> 8);
  }
  return b;
}

class MultiLineEditWTest : public ::testing::Test {
 protected:
  void SetUp() override { user::MoveWindow(window.HANDLE(), 0, 0, 400, 300, user::FALSE); }
  TOPAPPWINDOW window;
};

TEST_F(MultiLineEditWTest, TheUnicodeWindowKeepsEverythingOfTheOldOne) {
  MULTILINEEDIT plain(&window, 300, POINT(10, 20), DIMENSION(200, 80));
  MULTILINEEDITW edit(&window, 301, POINT(10, 20), DIMENSION(200, 80));
  ASSERT_NE(edit.HANDLE(), nullptr);
  EXPECT_TRUE(edit.ISUNICODE());
  EXPECT_TRUE(edit._LRECREATED);
  EXPECT_FALSE(user::IsWindowUnicode(plain.HANDLE()));

  FONT font(0, 11, "Courier New");
  edit.SETFONT(font);
  edit.SETCAPTION("Zeile 1");
  const user::HWND old = edit.HANDLE();
  const auto style = user::GetWindowLongA(old, user::GWL_STYLE);
  const auto exStyle = user::GetWindowLongA(old, user::GWL_EXSTYLE);
  const auto hfont = user::SendMessageA(old, user::WM_GETFONT, 0, 0);
  user::RECT before{};
  user::GetWindowRect(old, &before);
  // the private message replaces the window again
  user::SendMessageA(old, user::WM_USER, MULTILINEEDITW::RECREATEWPARAM, 0);
  const user::HWND now = edit.HANDLE();
  ASSERT_NE(now, old);
  EXPECT_FALSE(user::IsWindow(old));
  EXPECT_TRUE(user::IsWindowUnicode(now));
  EXPECT_EQ(user::GetDlgCtrlID(now), 301);
  EXPECT_EQ(user::GetParent(now), window.CANVASHANDLE());
  EXPECT_EQ(user::GetWindowLongA(now, user::GWL_STYLE) & ~user::WS_VISIBLE, style & ~user::WS_VISIBLE);
  EXPECT_EQ(user::GetWindowLongA(now, user::GWL_EXSTYLE), exStyle);
  EXPECT_EQ(user::SendMessageA(now, user::WM_GETFONT, 0, 0), hfont);
  user::RECT after{};
  user::GetWindowRect(now, &after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(edit.CAPTION(), "Zeile 1");
  EXPECT_EQ(edit.ORIGIN(), POINT(10, 20));
  // the object hears its new window
  EXPECT_EQ(GUIWINDOW::OBJECTOFHANDLE(now), &edit);
  EXPECT_EQ(GUIWINDOW::OBJECTOFHANDLE(old), nullptr);
}

TEST_F(MultiLineEditWTest, Utf16TextInAndOut) {
  MULTILINEEDITW edit(&window, 302, POINT(10, 120), DIMENSION(200, 80));
  EXPECT_EQ(edit.TEXTVALUE(), "");  // empty
  const std::u16string text = u"Grüße ★ 北京 zwei";
  const std::string given = bytes(text) + std::string(2, '\0');  // with its terminating zero
  EXPECT_EQ(edit._SETTEXTW(given), given);
  EXPECT_EQ(edit.VALUE(), bytes(text));
  EXPECT_EQ(edit.CAPTION(), "Grüße ★ 北京 zwei");  // the same text in UTF-8
  EXPECT_EQ(user::GetWindowTextLengthW(edit.HANDLE()), int(text.size()));

  struct CASE {
    std::string given;
    std::u16string shown;
  };
  for (const CASE& c : {CASE{bytes(u"ohne Ende"), u"ohne Ende"},            // no terminator
                        CASE{bytes(u"ungerade") + "x", u"ungerade"},          // odd last byte
                        CASE{bytes(u"vor") + std::string(2, '\0') + bytes(u"nach"), u"vor"},
                        CASE{"", u""}}) {
    edit.SETVALUE(c.given);
    EXPECT_EQ(edit.TEXTVALUE(), bytes(c.shown)) << c.given.size();
  }
  // a value that is not a string changes nothing
  edit.SETVALUE(bytes(u"bleibt"));
  EXPECT_EQ(edit._SETTEXTW(USUAL(42)), "");
  edit.SETCURRENTTEXT(USUAL(7.5));
  EXPECT_EQ(edit.CURRENTTEXT(), bytes(u"bleibt"));
}

TEST_F(MultiLineEditWTest, AHiddenControlIsShownAfterItsWindowIsReplaced) {
  MULTILINEEDITW edit(&window, 303, POINT(220, 20), DIMENSION(150, 80));
  edit.HIDE();
  edit._RECREATE();
  EXPECT_TRUE(user::GetWindowLongA(edit.HANDLE(), user::GWL_STYLE) & user::WS_VISIBLE);
  // a control without a window is left alone
  edit.DESTROY();
  edit._RECREATE();
  EXPECT_EQ(edit.HANDLE(), nullptr);
  EXPECT_FALSE(edit.ISUNICODE());
}

}  // namespace
