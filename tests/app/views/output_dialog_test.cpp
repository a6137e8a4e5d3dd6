// The window output dialog: its rows for each mode and number of offered windows (texts, ids,
// positions, growth, the pre-checked single row, the picture-format buttons), and what its
// buttons collect.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../toolform/toolform_fixture.h"
#include "app/operations/operation_windows.h"
#include "app/shell/globals.h"
#include "app/views/dlg_fen_out.h"
#include "platform/gui/late_bind.h"
#include "platform/user/desktop.h"
#include "platform/user/message.h"
#include "platform/user/user.h"
#include "platform/user/window.h"

namespace {

// Looks up text number n of the dialog in the language file of the given code, under the
// DLGFENOUT_STRING section. The key is padded to three digits, so n = 5 reads STRING_005.
std::string dialogText(int n, const std::string& code = "eng") {
  char key[16];
  std::snprintf(key, sizeof key, "STRING_%03d", n);
  return tsmtest::languageText(tsmtest::langFile(code), "DLGFENOUT_STRING", key);
}

// Gives the child's rectangle in the dialog's client coordinates. The screen rectangle is mapped
// from the desktop (null source) into the dialog, and both corners are converted at once as two
// POINTs.
user::RECT inClient(user::HWND dialog, user::HWND child) {
  user::RECT r{};
  user::GetWindowRect(child, &r);
  user::MapWindowPoints(nullptr, dialog, reinterpret_cast<user::POINT*>(&r), 2);
  return r;
}

int clientHeight(user::HWND h) {
  user::RECT r{};
  user::GetClientRect(h, &r);
  return r.bottom - r.top;
}

class OutputDialog : public ::testing::Test {
 protected:
  // The next protocol window of its own kind (each kind is open once), shown or hidden, with a
  // protocol or without.
  DLGOPERATION* protocolWindow(const std::string& caption, bool visible, const std::string& protocol) {
    OBJECT* owner = f.window.shell.get();
    std::unique_ptr<DLGOPERATION> w;
    // The kind is picked by how many windows exist already. The first five calls make one window
    // of each operation kind, and any later call makes another export window.
    switch (windows.size()) {
      case 0: w = std::make_unique<DLGANALYSE>(owner); break;
      case 1: w = std::make_unique<DLGASCII>(owner); break;
      case 2: w = std::make_unique<DLGBINARY>(owner); break;
      case 3: w = std::make_unique<DLGEXTRACT>(owner); break;
      default: w = std::make_unique<DLGEXPORT>(owner); break;
    }
    w->SETCAPTION(caption);
    w->OERGEBNIS()->SETTEXTVALUE(protocol);
    if (visible) w->SHOW();
    else w->HIDE();
    windows.push_back(std::move(w));
    return windows.back().get();
  }
  // Windows that still have a handle are ended first, before the vector destroys their objects.
  void TearDown() override {
    for (auto& w : windows)
      if (w->HANDLE() != nullptr) w->ENDWINDOW();
    windows.clear();
  }
  tsmtest::ToolForm f;
  std::vector<std::unique_ptr<DLGOPERATION>> windows;
};

TEST_F(OutputDialog, EachModeListsItsWindowsInRowsThatGrowTheDialog) {
  // the dialog at its resource size: no window holds a result yet
  int baseHeight = 0, baseButtonTop = 0;
  {
    // No window has a result yet, so this dialog keeps its resource size. Its height and the top
    // of button 100 are the baseline that every case's growth is measured from.
    DLGFENOUT empty(f.window.shell.get(), FENOUT_DRUCKERGEBNIS);
    baseHeight = clientHeight(empty.HANDLE());
    baseButtonTop = inClient(empty.HANDLE(), user::GetDlgItem(empty.HANDLE(), 100)).top;
    EXPECT_EQ(empty.COUNT(), 0);
    EXPECT_EQ(user::GetDlgItem(empty.HANDLE(), 171), nullptr);
    EXPECT_EQ(user::GetDlgItem(empty.HANDLE(), 190), nullptr);
    EXPECT_EQ(empty.CAPTION(), dialogText(1));
  }
  ASSERT_GT(baseHeight, 0);
  // These five hidden windows with empty protocols are made once and shared by all cases. Each
  // case rewrites all five through set, so no caption or visibility carries over from the case
  // before.
  for (int i = 0; i < 5; ++i) protocolWindow("unused", false, "");
  const std::string mainRow = GCTITEL + " " + GCVERSION + " " + dialogText(5);

  struct CASE {
    int mode, offered;  // offered: rows the dialog must show
  } const cases[] = {{0, 1}, {0, 3}, {1, 1}, {1, 3}, {2, 0}, {2, 1}, {2, 3}, {3, 0}, {3, 1}, {3, 3}};
  for (const CASE& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", " + std::to_string(c.offered) + " rows");
    // Modes 0 and 1 list the main window as their first row, which counts towards offered. Modes 2
    // and 3 list only windows with results, so offered can be 0 there.
    const bool windowsMode = c.mode <= 1;
    // windows that must be offered, then ones that never are: a hidden one and, for results,
    // one with an empty protocol; the rest hidden
    std::vector<std::string> expected;
    if (windowsMode) expected.push_back(mainRow);
    std::size_t next = 0;
    auto set = [&](const std::string& caption, bool visible, const std::string& protocol) {
      DLGOPERATION* w = windows[next++].get();
      w->SETCAPTION(caption);
      w->OERGEBNIS()->SETTEXTVALUE(protocol);
      if (visible) w->SHOW();
      else w->HIDE();
    };
    while (int(expected.size()) < c.offered) {
      const std::string caption = "Analysis " + std::to_string(expected.size() + 1);
      set(caption, true, "line 1\r\nline 2");
      expected.push_back(caption);
    }
    set("hidden", false, "a protocol");
    // Only the results modes must leave out a visible window whose protocol is empty. At most five
    // windows are used: three offered rows, the hidden one and the empty one.
    if (!windowsMode) set("empty", true, "");
    while (next < windows.size()) set("unused", false, "");

    DLGFENOUT dlg(f.window.shell.get(), c.mode);
    const user::HWND h = dlg.HANDLE();
    ASSERT_EQ(dlg.COUNT(), c.offered);
    EXPECT_EQ(dlg.CAPTION(), dialogText(1));
    // growth by the rule: 19 per row less 1, two radio rows and a gap of 5 when pictures are saved
    const int growth = c.offered == 0 ? 0 : c.offered * 19 - 1 + (c.mode == 1 ? 2 * 19 + 5 : 0);
    EXPECT_EQ(clientHeight(h), baseHeight + growth);
    // The three buttons move down by exactly the same growth as the dialog.
    for (int id : {100, 101, 102}) EXPECT_EQ(inClient(h, user::GetDlgItem(h, id)).top, baseButtonTop + growth);
    user::RECT client{};
    user::GetClientRect(h, &client);
    for (int i = 1; i <= c.offered; ++i) {
      // Row i has control id 170 + i, so the ids run from 171 to 170 + offered.
      const user::HWND box = user::GetDlgItem(h, 170 + i);
      ASSERT_NE(box, nullptr) << i;
      EXPECT_EQ(user::GetWindowText(box), expected[i - 1]);
      const user::RECT r = inClient(h, box);
      // Each row is 18 high on a 19 pitch, which leaves one pixel between rows. The 5-pixel inset
      // on both sides makes a row as wide as the client area less 10.
      EXPECT_EQ(r.top, (i - 1) * 19 + 1);
      EXPECT_EQ(r.bottom - r.top, 18);
      EXPECT_EQ(r.left, 5);
      EXPECT_EQ(r.right - r.left, client.right - 10);
      // A row starts checked only when it is the sole offered row.
      EXPECT_EQ(dlg.CHECKBOXAT(i)->CHECKED(), c.offered == 1);
    }
    EXPECT_EQ(user::GetDlgItem(h, 171 + c.offered), nullptr);
    if (c.mode == 1) {
      for (int which = 0; which < 2; ++which) {
        const user::HWND radio = user::GetDlgItem(h, 190 + which);
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(user::GetWindowText(radio), dialogText(2 + which));
        // The radio rows come after the check rows, 6 lower. With 3 rows the two radios start at
        // 3*19+6 = 63 and 82, and the first one starts pressed.
        EXPECT_EQ(inClient(h, radio).top, (c.offered + which) * 19 + 6);
        EXPECT_EQ(dlg.RADIOAT(which)->PRESSED(), which == 0);
      }
    } else {
      EXPECT_EQ(user::GetDlgItem(h, 190), nullptr);
      EXPECT_EQ(dlg.RADIOAT(0), nullptr);
    }
  }
}

TEST_F(OutputDialog, ButtonsCollectTheCheckedRowsOrNothing) {
  // Two visible windows with protocols give the results dialog two rows, with ids 171 and 172.
  protocolWindow("Analysis 1", true, "a");
  protocolWindow("Analysis 2", true, "b");
  struct CASE {
    const char* button;
    std::vector<int> checks;
    intptr_t result;
    std::vector<std::string> chosen;
  } const cases[] = {
      {"SELECTWEITER", {}, 1, {}},                        // nothing checked: ends, nothing to do
      {"SELECTWEITER", {2}, 1, {"Analysis 2"}},
      {"SELECTWEITER", {1, 2}, 1, {"Analysis 1", "Analysis 2"}},
      {"SELECTABBRECHEN", {1, 2}, 0, {}},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + std::to_string(c.checks.size()));
    DLGFENOUT dlg(f.window.shell.get(), FENOUT_DRUCKERGEBNIS);
    // The lambda runs while the dialog is being shown, acting as the person. It ticks the given
    // rows and then sends the button's command, which closes the dialog.
    tsmtest::WHENSHOWN<DLGFENOUT> person([&](DLGFENOUT& d) {
      for (int i : c.checks) d.CHECKBOXAT(i)->SETCHECKED(true);
      SEND(&d, c.button);
    });
    dlg.SHOW();
    ASSERT_TRUE(person.ran());
    // Output gives RESULT 1 even when nothing is ticked. Cancel gives 0 and leaves CHOSEN empty
    // even though rows were ticked.
    EXPECT_EQ(dlg.RESULT, c.result);
    std::vector<std::string> chosen;
    // CHOSEN is compared by the row texts, in row order.
    for (const auto& row : dlg.CHOSEN) chosen.push_back(row.TEXT);
    EXPECT_EQ(chosen, c.chosen);
  }
}

TEST_F(OutputDialog, ScreenshotsOfPrintingAndSavingWindows) {
  protocolWindow("Analysis of BETA2007.gsb", true, "a");
  protocolWindow("Export of BETA2007.gsb", true, "b");
  for (int mode : {FENOUT_DRUCKFENSTER, FENOUT_SPEICHFENSTER}) {
    DLGFENOUT dlg(f.window.shell.get(), mode);
    bool saved = false;
    tsmtest::WHENSHOWN<DLGFENOUT> person([&](DLGFENOUT& d) {
      // Events are run for 150 ms so the dialog is painted before its picture is saved.
      user::RunEventsFor(150);
      saved = user::SaveWindowScreenshot(
          d.HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/output_dialog_mode" + std::to_string(mode) + ".png").c_str());
      // Cancel closes the dialog after the picture is taken, which ends SHOW.
      SEND(&d, "SELECTABBRECHEN");
    });
    dlg.SHOW();
    EXPECT_TRUE(person.ran());
    EXPECT_TRUE(saved) << mode;
  }
}

}  // namespace
