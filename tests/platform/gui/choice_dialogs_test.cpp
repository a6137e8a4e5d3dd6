// The colour and folder dialogs answered and cancelled as a user does it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/gui/app_window.h"
#include "platform/gui/folder_dialog.h"
#include "platform/gui/palette_dialog.h"
#include "platform/gui/standard_dialog.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "platform/user/user.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

class ChoiceDialogs : public ::testing::Test {
 protected:
  // Every test here needs the widget application before any window or dialog is made.
  void SetUp() override { user::EnsureWidgetApplication(); }
  // Both observers are cleared so that a later test doesn't have its dialogs answered by this
  // test's lambdas.
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, {});
    SETDIALOGOBSERVER(DIALOGKIND::FOLDER, {});
  }
};

TEST_F(ChoiceDialogs, TheColourDialogGivesTheChoiceOrKeepsTheStartingColour) {
  TOPAPPWINDOW owner;
  owner.SHOW();
  struct Case {
    const char* what;
    std::function<void(DIALOGUSER&)> act;
    bool confirmed;
    COLOR result;
  } const cases[] = {
      {"chosen", [](DIALOGUSER& u) { u.CHOOSE(0x00332211); u.KEY(user::VK_RETURN); }, true, COLOR(0x11, 0x22, 0x33)},
      {"confirmed as it was", [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); }, true, COLOR(220, 250, 235)},
      {"cancelled after a choice", [](DIALOGUSER& u) { u.CHOOSE(0x00FF0000); u.KEY(user::VK_ESCAPE); }, false,
       COLOR(220, 250, 235)},
  };
  // The screenshot is taken only for the first case, so the picture shows the dialog before any
  // earlier choice is applied.
  bool first = true;
  for (const Case& c : cases) {
    // The observer is replaced on each pass and captures the current case by reference; that holds
    // because SHOW returns within the same pass.
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, [&](DIALOGUSER& u) {
      if (first) {
        EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/colour_dialog.png"));
      }
      first = false;
      c.act(u);
    });
    // Every case starts from (220, 250, 235). A cancelled or unchanged dialog must give that
    // colour back. CHOOSE(0x00332211) must give red 0x11, green 0x22, blue 0x33, so the lowest
    // byte is red.
    PALETTEDIALOG d(&owner, COLOR(220, 250, 235));
    EXPECT_EQ(d.SHOW(), c.confirmed) << c.what;
    EXPECT_EQ(d.COLOR, c.result) << c.what;
  }
  owner.DESTROY();
}

TEST_F(ChoiceDialogs, TheFolderDialogGivesTheFolderWithItsCaseOrNothing) {
  tsmtest::TempDir dir;
  const std::filesystem::path mixed = dir.path() / "NTv2 Grids";
  std::filesystem::create_directories(mixed / "Inner");
  std::vector<std::string> listed;
  std::string caption;
  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [&](DIALOGUSER& u) {
    caption = u.CAPTION();
    // The listing can arrive after the dialog opens. Reading it before it is filled would record
    // an empty list, so the test waits until it is non-empty or the 5000 limit runs out.
    user::RunEventsUntil([&] { return !u.LISTED().empty(); }, 5000);
    listed = u.LISTED();
    EXPECT_TRUE(u.SCREENSHOT(std::string(TSM_TEST_OUTPUT_DIR) + "/folder_dialog.png"));
    u.CHOOSE(mixed.string());
    u.KEY(user::VK_RETURN);
  });
  // a start folder that does not exist opens its nearest existing parent
  STANDARDFOLDERDIALOG d(nullptr, "Tesselmar -- Folder", (dir.path() / "missing" / "deeper").string());
  ASSERT_TRUE(d.SHOW());
  EXPECT_EQ(caption, "Tesselmar -- Folder");
  // The dialog opened in the temporary folder itself, the nearest existing parent of
  // missing/deeper. Only its direct child is listed, not Inner.
  EXPECT_EQ(listed, std::vector<std::string>{"NTv2 Grids"});
  // The name comes back with the mixed case it was created with.
  EXPECT_EQ(d.FOLDERNAME(), mixed.string());

  SETDIALOGOBSERVER(DIALOGKIND::FOLDER, [](DIALOGUSER& u) { u.KEY(user::VK_ESCAPE); });
  STANDARDFOLDERDIALOG cancelled(nullptr, "Tesselmar", mixed.string());
  EXPECT_FALSE(cancelled.SHOW());
  // Cancelling gives an empty name even though a start folder was passed.
  EXPECT_EQ(cancelled.FOLDERNAME(), "");
}

// A window that puts the focus on its first control whenever it is activated, as a form does.
using user::HWND;
// The window procedure takes no user state, so it reads these globals. firstControl is reset
// before the form is destroyed.
HWND firstControl = nullptr;
int activations = 0;

user::LRESULT formProc(HWND h, user::UINT msg, user::WPARAM wp, user::LPARAM lp) {
  // Only activations are counted. Deactivation messages, which carry WA_INACTIVE, are ignored.
  if (msg == user::WM_ACTIVATE && user::LOWORD(wp) != user::WA_INACTIVE) {
    ++activations;
    if (firstControl != nullptr) user::SetFocus(firstControl);
  }
  return user::DefWindowProcA(h, msg, wp, lp);
}

// When a standard dialog's call returns, the window that was active is active again, as the
// program hears it: the focus its caller then places stays there, and no late activation moves it
// back to the form's first control.
TEST_F(ChoiceDialogs, TheFocusPlacedAfterADialogStays) {
  user::WNDCLASSA c;
  c.lpfnWndProc = formProc;
  c.lpszClassName = "TsmFocusAfterDialog";
  user::RegisterClassA(&c);
  HWND form = user::CreateWindowExA(0, "TsmFocusAfterDialog", "", user::WS_OVERLAPPEDWINDOW | user::WS_VISIBLE, 40,
                                    40, 300, 200, nullptr, 0);
  firstControl = user::CreateWindowExA(0, "BUTTON", "First", user::WS_CHILD | user::WS_VISIBLE | user::BS_PUSHBUTTON,
                                       10, 10, 80, 24, form, 1);
  HWND chooser = user::CreateWindowExA(0, "BUTTON", "Chooser", user::WS_CHILD | user::WS_VISIBLE | user::BS_PUSHBUTTON,
                                       10, 50, 80, 24, form, 2);
  user::SetActiveWindow(form);
  // The form must be active before the dialog opens, or its reactivation afterwards could not be
  // told apart.
  ASSERT_TRUE(user::RunEventsUntil([&] { return user::GetActiveWindow() == form; }, 5000));
  user::SetFocus(chooser);
  SETDIALOGOBSERVER(DIALOGKIND::COLOR, [](DIALOGUSER& u) { u.KEY(user::VK_RETURN); });
  PALETTEDIALOG d(nullptr, COLOR(220, 250, 235));
  const int before = activations;
  ASSERT_TRUE(d.SHOW());
  // Each counted activation moves the focus to firstControl. A rise shows the form was reactivated
  // before SHOW returned, not later.
  EXPECT_GT(activations, before) << "the form was not active again when the dialog's call returned";
  user::SetFocus(chooser);
  // The pause lets any late activation be processed; such an activation would pull the focus off
  // chooser.
  user::RunEventsFor(200);
  EXPECT_EQ(user::GetFocus(), chooser);
  firstControl = nullptr;
  user::DestroyWindow(form);
}

TEST_F(ChoiceDialogs, DialogsSpeakTheDesktopsLanguage) {
  tsmtest::ScopedEnv env;
  // LC_ALL and LC_MESSAGES override LANG, so both are unset for the German LANG to decide the
  // language.
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  env.set("LANG", "de_DE.UTF-8");
  std::vector<std::string> buttons;
  SETDIALOGOBSERVER(DIALOGKIND::COLOR, [&](DIALOGUSER& u) {
    buttons = u.BUTTONS();
    u.KEY(user::VK_ESCAPE);
  });
  PALETTEDIALOG d(nullptr, COLOR(1, 2, 3));
  EXPECT_FALSE(d.SHOW());
  EXPECT_NE(std::find(buttons.begin(), buttons.end(), "Abbrechen"), buttons.end());
  // The English word must be absent, so a dialog showing both languages fails.
  EXPECT_EQ(std::find(buttons.begin(), buttons.end(), "Cancel"), buttons.end());
}

}  // namespace
