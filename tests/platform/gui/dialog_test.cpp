// Dialogs and forms from templates: dialog units, binding of control objects to template items,
// modal dialogs, the form surface of a data window.
#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/app_window.h"
#include "platform/gui/buttons.h"
#include "platform/gui/data_window.h"
#include "platform/gui/dialog_window.h"
#include "platform/gui/edits.h"
#include "platform/gui/fixed_controls.h"
#include "platform/gui/hyper_label.h"
#include "platform/gui/late_bind.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"
#include "tests/platform/gui/gui_test_support.h"

namespace {

using user::DLGITEMTEMPLATE;
using user::DLGTEMPLATE;

DLGTEMPLATE testTemplate(const char* name, const char* face = "MS Shell Dlg") {
  DLGTEMPLATE t;
  t.name = name;
  t.style = user::WS_POPUP | user::WS_CAPTION | user::WS_SYSMENU;
  t.cx = 100;
  t.cy = 50;
  t.fontFace = face;
  DLGITEMTEMPLATE b;
  b.className = "BUTTON";
  b.style = user::BS_PUSHBUTTON | user::WS_VISIBLE | user::WS_TABSTOP;
  b.x = 10;
  b.y = 20;
  b.cx = 30;
  b.cy = 15;
  b.id = 101;
  b.text = "Los";
  t.items.push_back(b);
  DLGITEMTEMPLATE e = b;
  e.className = "EDIT";
  e.style = user::ES_READONLY | user::WS_VISIBLE;
  e.id = 102;
  e.text = "";
  e.x = 50;
  t.items.push_back(e);
  return t;
}

TEST(Dialogs, DialogUnitsOfTheDesignFontsAreSixByThirteenPixels) {
  // x * 6 / 4 and y * 13 / 8, rounded half away from zero
  for (const char* face : {"MS Shell Dlg", "MS Sans Serif", "Microsoft Sans Serif"}) {
    const DLGTEMPLATE t = testTemplate("T", face);
    const user::RECT r = user::MapDialogUnits(t, user::RECT{10, 20, 515, 367});
    EXPECT_EQ(r, (user::RECT{15, 33, 773, 596})) << face;
  }
  // another font measures its own base units
  const user::SIZE other = user::DialogBaseUnits("Courier New", 8);
  EXPECT_GT(other.cx, 0);
  EXPECT_NE(other, (user::SIZE{6, 13}));
}

class MODALPROBE : public DIALOGWINDOW {
 public:
  explicit MODALPROBE(OBJECT* owner) : DIALOGWINDOW(owner, RESOURCEID("DlgTest"), true) {}
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_USER + 5) {
      ownerEnabledInside = user::IsWindowEnabled(user::GetTopLevel(OWNERWINDOW()->HANDLE()));
      ENDDIALOG(intptr_t(e.WPARAM));
      return 0;
    }
    return DIALOGWINDOW::DISPATCH(e);
  }
  bool ownerEnabledInside = true;
};

TEST(Dialogs, AModalDialogRunsUntilEndDialogAndDisablesItsOwner) {
  user::RegisterDialogTemplate(testTemplate("dlgtest"));
  TOPAPPWINDOW owner;
  owner.SHOW();
  MODALPROBE dlg(&owner);
  const user::RECT client = [&] {
    user::RECT r;
    user::GetClientRect(dlg.HANDLE(), &r);
    return r;
  }();
  EXPECT_EQ(client, (user::RECT{0, 0, 150, 81}));
  PUSHBUTTON go(&dlg, RESOURCEID(101));
  EXPECT_EQ(go.CAPTION(), "Los");
  EXPECT_EQ(go.HANDLE(), user::GetDlgItem(dlg.HANDLE(), 101));
  // the item's rectangle in the dialog's y-up coordinates: x 15, top 33, 45 x 24
  EXPECT_EQ(go.SIZE(), DIMENSION(45, 24));
  EXPECT_EQ(go.ORIGIN(), POINT(15, 81 - 33 - 24));
  user::PostMessageA(dlg.HANDLE(), user::WM_USER + 5, 7, 0);
  dlg.SHOW();
  EXPECT_EQ(dlg.RESULT, 7);
  EXPECT_FALSE(dlg.ownerEnabledInside);
  EXPECT_TRUE(user::IsWindowEnabled(owner.HANDLE()));
  EXPECT_FALSE(dlg.ISVISIBLE());
}

TEST(Dialogs, ClosingAModalDialogEndsItWithZero) {
  user::RegisterDialogTemplate(testTemplate("dlgtest"));
  MODALPROBE dlg(nullptr);
  user::PostMessageA(dlg.HANDLE(), user::WM_CLOSE, 0, 0);
  dlg.SHOW();
  EXPECT_EQ(dlg.RESULT, 0);
  EXPECT_NE(dlg.HANDLE(), nullptr);
}

// A dialog that opens a second modal dialog from inside its own loop, where the program quits.
class NESTINGPROBE : public MODALPROBE {
 public:
  using MODALPROBE::MODALPROBE;
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_USER + 6) {
      MODALPROBE inner(this);
      user::PostQuitMessage(4);
      inner.SHOW();
      innerEnded = true;
      innerVisible = inner.ISVISIBLE();
      return 0;
    }
    return MODALPROBE::DISPATCH(e);
  }
  bool innerEnded = false, innerVisible = true;
};

TEST(Dialogs, AQuitOfTheProgramEndsEveryModalDialogAndStaysPending) {
  user::RegisterDialogTemplate(testTemplate("dlgtest"));
  TOPAPPWINDOW owner;
  owner.SHOW();
  NESTINGPROBE outer(&owner);
  user::PostMessageA(outer.HANDLE(), user::WM_USER + 6, 0, 0);
  outer.SHOW();
  // both loops ended as a Cancel ends them, hidden, the owner usable again
  EXPECT_TRUE(outer.innerEnded);
  EXPECT_FALSE(outer.innerVisible);
  EXPECT_EQ(outer.RESULT, 0);
  EXPECT_FALSE(outer.ISVISIBLE());
  EXPECT_TRUE(user::IsWindowEnabled(owner.HANDLE()));
  // the quit is still there for the program's own loop; while it is, no dialog holds it up
  int code = -1;
  EXPECT_TRUE(user::QuitPending(&code));
  EXPECT_EQ(code, 4);
  MODALPROBE late(&owner);
  late.SHOW();
  EXPECT_FALSE(late.ISVISIBLE());
  EXPECT_TRUE(user::IsWindowEnabled(owner.HANDLE()));
  user::MSG m;
  EXPECT_FALSE(user::GetMessageA(&m, nullptr, 0, 0));
  EXPECT_FALSE(user::QuitPending());
}

// A modal dialog whose Cancel button is named after its method, and which presses Escape on its
// first button when told to.
class CANCELPROBE : public MODALPROBE {
 public:
  using MODALPROBE::MODALPROBE;
  intptr_t DISPATCH(EVENT& e) override {
    if (e.MESSAGE == user::WM_USER + 7) {
      user::UserKeyDown(user::GetDlgItem(HANDLE(), 101), user::VK_ESCAPE);
      user::UserKeyUp(user::GetDlgItem(HANDLE(), 101), user::VK_ESCAPE);
      // should Escape do nothing, the dialog still ends (with 7), and the test says so
      if (ISVISIBLE()) ENDDIALOG(7);
      return 0;
    }
    return MODALPROBE::DISPATCH(e);
  }
  void BUTCANCEL() {
    ++cancels;
    ENDDIALOG(3);
  }
  int cancels = 0;
};
const bool cancelProbeMethods = DEFINEMETHODS<CANCELPROBE>({{"BUTCANCEL", &CANCELPROBE::BUTCANCEL}});

// Escape in a modal dialog is its Cancel: a dialog with a Cancel button (IDCANCEL) hears that
// button; one without closes as its close box closes it.
TEST(Dialogs, EscapeIsTheCancelOfAModalDialog) {
  (void)cancelProbeMethods;
  for (const bool withCancel : {false, true}) {
    SCOPED_TRACE(withCancel ? "with a Cancel button" : "without one");
    DLGTEMPLATE t = testTemplate("dlgtest");
    if (withCancel) {
      DLGITEMTEMPLATE c = t.items.front();
      c.id = user::IDCANCEL;
      c.y = 2;
      c.text = "Abbrechen";
      t.items.push_back(c);
    }
    user::RegisterDialogTemplate(t);
    TOPAPPWINDOW owner;
    owner.SHOW();
    CANCELPROBE dlg(&owner);
    PUSHBUTTON go(&dlg, RESOURCEID(101));
    std::unique_ptr<PUSHBUTTON> cancel;
    if (withCancel) {
      cancel = std::make_unique<PUSHBUTTON>(&dlg, RESOURCEID(user::IDCANCEL));
      cancel->SETHYPERLABEL(HYPERLABEL(SYMBOL("BUTCANCEL"), "Abbrechen"));
    }
    user::PostMessageA(dlg.HANDLE(), user::WM_USER + 7, 0, 0);
    dlg.SHOW();
    EXPECT_EQ(dlg.RESULT, withCancel ? 3 : 0);
    EXPECT_EQ(dlg.cancels, withCancel ? 1 : 0);
    EXPECT_FALSE(dlg.ISVISIBLE());
    settle();
  }
}

TEST(Dialogs, ADataWindowsControlsSitOnItsFormSurface) {
  DLGTEMPLATE t = testTemplate("FormTest");
  t.style = user::WS_CHILD | user::WS_BORDER;
  user::RegisterDialogTemplate(t);
  TOPAPPWINDOW main;
  user::MoveWindow(main.HANDLE(), 0, 0, 600, 400, user::FALSE);
  DATAWINDOW form(&main, RESOURCEID("formtest"));
  ASSERT_NE(form.FORMWINDOW(), nullptr);
  EXPECT_EQ(form.CANVASHANDLE(), form.FORMWINDOW()->HANDLE());
  EXPECT_EQ(form.CANVASAREA().SIZE(), DIMENSION(150, 81));
  SINGLELINEEDIT edit(&form, RESOURCEID(102));
  EXPECT_EQ(user::GetParent(edit.HANDLE()), form.FORMWINDOW()->HANDLE());
  EXPECT_TRUE(edit.READONLY());
  edit.SETHYPERLABEL(HYPERLABEL(SYMBOL("EDIT"), "caption"));
  EXPECT_EQ(edit.TEXTVALUE(), "");  // a hyperlabel does not change an edit's text
  edit.SETTEXTVALUE("C:/x.gsb");
  EXPECT_EQ(edit.TEXTVALUE(), "C:/x.gsb");
  // the form follows the data window's size
  form.SETSIZE(DIMENSION(300, 200));
  const user::SIZE extra = user::GetFrameExtra(form.HANDLE());
  EXPECT_EQ(form.CANVASAREA().SIZE(), DIMENSION(300 - extra.cx, 200 - extra.cy));
  user::RECT s;
  user::GetClientRect(form.FORMWINDOW()->HANDLE(), &s);
  EXPECT_EQ(s.right, 300 - extra.cx);
}

// The main window gives its form the focus on each activation, and the desktop may activate it
// again late, after the program has placed the focus on a button: the form hands the focus on to
// the control that had it last, as a dialog does, and keeps it itself only while none has had it.
TEST(Dialogs, ADataWindowGivenTheFocusHandsItToTheControlThatHadItLast) {
  DLGTEMPLATE t = testTemplate("FocusForm");
  t.style = user::WS_CHILD | user::WS_BORDER;
  user::RegisterDialogTemplate(t);
  TOPAPPWINDOW main;
  main.SHOW();
  DATAWINDOW form(&main, RESOURCEID("focusform"));
  form.SHOW();
  PUSHBUTTON go(&form, RESOURCEID(101));
  SINGLELINEEDIT edit(&form, RESOURCEID(102));
  TOPAPPWINDOW other;
  other.SHOW();

  user::SetFocus(form.HANDLE());
  EXPECT_EQ(user::GetFocus(), form.HANDLE()) << "no control has had the focus yet";
  for (user::HWND last : {go.HANDLE(), edit.HANDLE()}) {
    user::SetFocus(last);
    user::SetFocus(form.HANDLE());
    EXPECT_EQ(user::GetFocus(), last) << "straight from the control";
    user::SetFocus(other.HANDLE());
    user::SetFocus(form.HANDLE());
    EXPECT_EQ(user::GetFocus(), last) << "after another window had the focus";
  }
  // a control that has gone or is disabled is passed over
  user::EnableWindow(edit.HANDLE(), user::FALSE);
  user::SetFocus(form.HANDLE());
  EXPECT_EQ(user::GetFocus(), form.HANDLE());
  user::SetFocus(go.HANDLE());
  go.DESTROY();
  user::SetFocus(form.HANDLE());
  EXPECT_EQ(user::GetFocus(), form.HANDLE());
}

}  // namespace
