// The extended menu: built from a definition table on a real top-level window, chosen by mouse,
// keys and accelerators, greyed as a whole, described in the status bar, relabelled with
// mnemonics per level, and safe against malformed tables.
#include "helpers/men_extra.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/status_bar2.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture.h"
#include "platform/gui/late_bind.h"
#include "platform/user/desktop.h"
#include "platform/user/user.h"

namespace men_extra_test {

using namespace user;

namespace {

SYMBOL S(const char* name) { return SYMBOL(name); }

// The main window's menu table: 44 rows of four popups (program, actions, windows, help).
ARRAY mainMenuTable() {
  // A default-constructed USUAL fills the third column of each item row and any later column that
  // has no value.
  const USUAL none;
  return ARRAY{
      ARRAY{S("MENUE1_1"), S("PROGRAMM"), 0},
      ARRAY{S("MENUE1_1_1"), S("PROSPRACHE"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_1_3"), S("PROFARBENEINSTELLEN"), none, false, false},
      ARRAY{S("MENUE1_1_4"), S("PROEDITOREINSTELLEN"), none, false, false},
      ARRAY{S("MENUE1_1_2"), S("PRODRUCKEREINSTELLEN"), none, false, false},
      ARRAY{S("MENUE1_1_5"), S("PROTOOLTIPEINSTELLEN"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_1_6"), S("PROBEGRUESSUNG"), none, false, false},
      ARRAY{S("MENUE1_1_7"), S("PROENDENACHFRAGE"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_1_9"), S("PROBEENDEN"), none, false, false, 66, 8, "Ctrl+B"},
      ARRAY{S("MENUE1_2"), S("AKTIONEN"), 1},
      ARRAY{S("MENUE1_2_1"), S("PRODRUCKERG"), none, false, false},
      ARRAY{S("MENUE1_2_2"), S("PROSPEICHERG"), none, false, false},
      ARRAY{S("MENUE1_2_3"), S("PRODRUCKFEN"), none, false, false},
      ARRAY{S("MENUE1_2_4"), S("PROSPEICHFEN"), none, false, false},
      ARRAY{S("MENUE1_2_5"), S("PRODATEIBEARBPROTO"), none, false, false},
      ARRAY{S("MENUE1_3"), S("FENSTER"), 2},
      ARRAY{S("MENUE1_3_1"), S("PROANALYSESTART"), none, false, false},
      ARRAY{S("MENUE1_3_2"), S("PROGITTERSTART"), none, false, false},
      ARRAY{S("MENUE1_3_3"), S("PROPOLYSTART"), none, false, false},
      ARRAY{S("MENUE1_3_4"), S("PROSHIFTSTART"), none, false, false},
      ARRAY{S("MENUE1_3_5"), S("PROASCIISTART"), none, false, false},
      ARRAY{S("MENUE1_3_6"), S("PROBINARYSTART"), none, false, false},
      ARRAY{S("MENUE1_3_7"), S("PROEXTRACTSTART"), none, false, false},
      ARRAY{S("MENUE1_3_8"), S("PROEXPORTSTART"), none, false, false},
      ARRAY{S("MENUE1_3_9"), S("PROIMPORTSTART"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_3_8"), S("FENFENSTERANORDNEN"), none, false, false},
      ARRAY{S("MENUE1_3_9"), S("FENFENSTERSCHLIESSEN"), none, false, false},
      ARRAY{S("MENUE1_4"), S("HILFE"), 3},
      ARRAY{S("MENUE1_4_1"), S("HILTESSELMAR"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_4_2"), S("HILHANDBUCHINDEX"), none, false, false, 112, none, "F1"},
      ARRAY{S("MENUE1_4_3"), S("HILSCHLAGWORT"), none, false, false, 112, 8, "Ctrl+F1"},
      ARRAY{-1},
      ARRAY{S("MENUE1_4_6"), S("HILONLINEINFO"), none, false, false},
      ARRAY{S("MENUE1_4_4"), S("HILFAQ"), none, false, false},
      ARRAY{S("MENUE1_4_5"), S("HILREFERENZ1"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_4_9"), S("HILHISTORIE"), none, false, false},
      ARRAY{-1},
      ARRAY{S("MENUE1_4_10"), S("HILURHEBERHINWEIS"), none, false, false},
  };
}

// Our text set: the event name as caption (an author's "&" on each), "About " and the event as
// description; separators get an element that is never read.
ARRAY textSetFor(const ARRAY& table) {
  ARRAY set;
  // One element is made per table row, in row order, so element n of the set belongs to row n.
  for (std::size_t n = 1; n <= table.size(); ++n) {
    const ARRAY row = table[n].asArray();
    // Separator rows carry the number -1 in their first column.
    if (row[1].isNumeric()) {
      set.add(ARRAY{});
      continue;
    }
    const std::string event = row[2].asString();
    std::string caption = event.substr(0, 1) + std::string(event.begin() + 1, event.end());
    for (char& c : caption) c = char(std::tolower(static_cast<unsigned char>(c)));
    // After lowering everything, the first letter is raised again. For example, "PROGRAMM" becomes
    // "Programm", and the element's caption is "&Programm".
    caption[0] = char(std::toupper(static_cast<unsigned char>(caption[0])));
    set.add(ARRAY{"&" + caption, "About " + event});
  }
  return set;
}

// Counts calls to the four methods named by the events of the rows the tests choose, so each test
// can see which row fired.
class MAINWINDOW : public TOPAPPWINDOW {
 public:
  MAINWINDOW() : TOPAPPWINDOW(nullptr) {}
  void PROBEENDEN() { ++quit; }
  void HILHANDBUCHINDEX() { ++contents; }
  void HILSCHLAGWORT() { ++index; }
  void PRODRUCKERG() { ++printResults; }
  int quit = 0, contents = 0, index = 0, printResults = 0;
  int calls() const { return quit + contents + index + printResults; }
};

// Being a namespace-level constant, the registration runs during static initialization, before any
// test. It ties each event name to its method.
const bool registered = DEFINEMETHODS<MAINWINDOW>({{"PROBEENDEN", &MAINWINDOW::PROBEENDEN},
                                                   {"HILHANDBUCHINDEX", &MAINWINDOW::HILHANDBUCHINDEX},
                                                   {"HILSCHLAGWORT", &MAINWINDOW::HILSCHLAGWORT},
                                                   {"PRODRUCKERG", &MAINWINDOW::PRODRUCKERG}});

// Runs the event loop for 30 so that posted messages, such as commands from keys, are handled
// before the next check.
void settle() { RunEventsFor(30); }

// Keys go down in the given order and come up in reverse, the way a user holds a modifier around a
// key.
void press(HWND hwnd, std::vector<WPARAM> chord) {
  for (WPARAM k : chord) UserKeyDown(hwnd, k);
  for (auto it = chord.rbegin(); it != chord.rend(); ++it) UserKeyUp(hwnd, *it);
  settle();
}

// Screenshots and the tool-bar bitmap go to TSM_TEST_OUTPUT_DIR.
std::string output(const std::string& name) { return std::string(TSM_TEST_OUTPUT_DIR) + "/" + name; }

TEST(MenuExtra, TheMainMenuTableRunsOnARealWindow) {
  MAINWINDOW window;
  // A fixed size gives the canvas and outer-size comparisons a known starting point.
  MoveWindow(window.HANDLE(), 40, 40, 796, 678, FALSE);
  auto* status = new STATUSBAR2(&window);
  window.SETSTATUSBAR(status);
  // The status bar must exist before the menu so that hovering can show descriptions in it. The
  // beep is turned off.
  status->ERRORMESSAGEBEEP = false;
  window.SHOW();
  settle();
  const BOUNDINGBOX before = window.CANVASAREA();
  RECT outerBefore;
  GetWindowRect(window.HANDLE(), &outerBefore);

  ARRAY table = mainMenuTable();
  auto* menu = new MENUEXTRA();
  // The third argument is the language number, the fourth the text sets and the sixth the tool-bar
  // bitmap name. The last argument is the mnemonic mode, here 2, so the menu chooses its own
  // letters.
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  // The text set is applied after INIT and gives every row its caption and description.
  menu->SPRACHEARRAY(textSetFor(table));
  settle();

  // the bar takes SM_CYMENU off the canvas, not off the outer size
  EXPECT_EQ(window.MENUOBJECT(), menu);
  EXPECT_EQ(window.CANVASAREA().HEIGHT(), before.HEIGHT() - GetSystemMetrics(SM_CYMENU));
  EXPECT_EQ(window.CANVASAREA().WIDTH(), before.WIDTH());
  RECT outerAfter;
  GetWindowRect(window.HANDLE(), &outerAfter);
  EXPECT_EQ(outerAfter.right - outerAfter.left, outerBefore.right - outerBefore.left);
  EXPECT_EQ(outerAfter.bottom - outerAfter.top, outerBefore.bottom - outerBefore.top);
  EXPECT_EQ(outerAfter.left, outerBefore.left);
  EXPECT_EQ(outerAfter.top, outerBefore.top);

  // IDs: 24500 + row, separators -1; a doubled key finds its first row
  ASSERT_EQ(menu->_AITEMID.size(), 44u);
  for (std::size_t n = 1; n <= 44; ++n) {
    const bool separator = table[n].asArray()[1].isNumeric();
    EXPECT_EQ(menu->_AITEMID[n].asLong(), separator ? -1 : 24500 + int64_t(n)) << n;
  }
  // The key MENUE1_3_8 appears in rows 27 and 30. SUCHEITEM gives the first one, 24527. The same
  // holds for MENUE1_3_9 in rows 28 and 31.
  EXPECT_EQ(menu->SUCHEITEM(S("MENUE1_3_8")), 24527);
  EXPECT_EQ(menu->SUCHEITEM(S("MENUE1_3_9")), 24528);

  // the bar shows the four popups in table order with their entries and separators
  const HMENU bar = GetMenu(window.HANDLE());
  ASSERT_EQ(GetMenuItemCount(bar), 4);
  // Separators count as entries. Popup 0 has rows 2 to 12 (11 entries), popup 1 rows 14 to 18 (5),
  // popup 2 rows 20 to 31 (12) and popup 3 rows 33 to 44 (12).
  const int entries[] = {11, 5, 12, 12};
  for (int p = 0; p < 4; ++p) EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, p)), entries[p]) << p;
  // The shortcut text of the row follows the caption after a tab.
  EXPECT_EQ(GetMenuString(bar, 24512, MF_BYCOMMAND).find("\tCtrl+B") != std::string::npos, true);

  // shortcuts as key events, each calling its method once
  press(window.HANDLE(), {VK_CONTROL, 'B'});
  EXPECT_EQ(window.quit, 1);
  press(window.HANDLE(), {VK_F1});
  EXPECT_EQ(window.contents, 1);
  // Rows 35 and 36 both use key 112 (F1). Only the modifier column tells them apart, so F1 alone
  // must not reach row 36.
  EXPECT_EQ(window.index, 0);
  press(window.HANDLE(), {VK_CONTROL, VK_F1});
  EXPECT_EQ(window.index, 1);
  EXPECT_EQ(window.contents, 1);
  press(window.HANDLE(), {'B'});  // without Ctrl it is no shortcut
  EXPECT_EQ(window.quit, 1);

  // a click on an item
  ASSERT_TRUE(UserOpenMenu(window.HANDLE(), 1));
  UserChooseMenuItem(window.HANDLE(), 24514);
  settle();
  EXPECT_EQ(window.printResults, 1);

  // hovering shows the description in the status bar; closing the menu clears it
  ASSERT_TRUE(UserOpenMenu(window.HANDLE(), 3));
  // Opening popup 3 already shows the description of its header row, before any item is hovered.
  EXPECT_EQ(status->GETTEXT(), "About HILFE");
  UserHoverMenuItem(window.HANDLE(), 24535);
  EXPECT_EQ(status->GETTEXT(), "About HILHANDBUCHINDEX");
  EXPECT_TRUE(SaveWindowScreenshot(window.HANDLE(), output("menu_main_help_open.png").c_str()));
  UserCloseMenu(window.HANDLE());
  settle();
  // Closing the menu empties the status bar.
  EXPECT_EQ(status->GETTEXT(), "");

  // everything disabled: no key and no click calls anything
  menu->DISABLEALLITEMS();
  const int calls = window.calls();
  press(window.HANDLE(), {VK_CONTROL, 'B'});
  press(window.HANDLE(), {VK_F1});
  press(window.HANDLE(), {VK_CONTROL, VK_F1});
  // DISABLEALLITEMS greys the popups as well, so none of them can be opened.
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(UserOpenMenu(window.HANDLE(), p)) << p;
  // The command is sent straight to the window without opening a menu, and a disabled item still
  // calls nothing.
  UserChooseMenuItem(window.HANDLE(), 24514);
  settle();
  EXPECT_EQ(window.calls(), calls);

  // enabled again: they do
  menu->ENABLEALLITEMS();
  press(window.HANDLE(), {VK_CONTROL, 'B'});
  press(window.HANDLE(), {VK_F1});
  press(window.HANDLE(), {VK_CONTROL, VK_F1});
  ASSERT_TRUE(UserOpenMenu(window.HANDLE(), 1));
  UserChooseMenuItem(window.HANDLE(), 24514);
  settle();
  EXPECT_EQ(window.quit, 2);
  EXPECT_EQ(window.contents, 2);
  EXPECT_EQ(window.index, 2);
  EXPECT_EQ(window.printResults, 2);

  // one disabled item: its shortcut does nothing, the others still work
  menu->DISABLEITEM(S("MENUE1_4_2"));
  press(window.HANDLE(), {VK_F1});
  press(window.HANDLE(), {VK_CONTROL, VK_F1});
  EXPECT_EQ(window.contents, 2);
  EXPECT_EQ(window.index, 3);
  window.DESTROY();
}

TEST(MenuExtra, EveryRowWithAKeyGetsAnAccelerator) {
  // 22 rows with keys: a shortcut shown in the menu always works, also beyond the twentieth
  MAINWINDOW window;
  ARRAY table{ARRAY{S("P"), S("POPUP"), 0}};
  // Each row uses the letter 'A' + k with modifier 8 (Ctrl). All 22 rows call PROBEENDEN.
  for (int k = 0; k < 22; ++k) table.add(ARRAY{S(("K" + std::to_string(k)).c_str()), S("PROBEENDEN"), NIL, false, false, 'A' + k, 8});
  auto* menu = new MENUEXTRA();
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  ASSERT_NE(menu->GETACCELERATOR(), nullptr);
  // With no buffer, CopyAcceleratorTableA returns the number of entries: one per row with a key.
  EXPECT_EQ(CopyAcceleratorTableA(menu->_PACCEL, nullptr, 0), 22);
  window.SHOW();
  // 'A' + 21 is 'V', the last of the 22 rows, past the twentieth.
  press(window.HANDLE(), {VK_CONTROL, 'A' + 21});
  EXPECT_EQ(window.quit, 1);
  window.DESTROY();
}

struct AccelCase {
  const char* what;
  ARRAY table;
  std::vector<ACCEL> entries;  // key, flags, command
};

TEST(MenuExtra, AcceleratorEntriesFollowTheRows) {
  const USUAL none;
  // Builds an ACCEL with its key, flags and command, in the order the cases list them.
  auto entry = [](WORD key, BYTE flags, WORD cmd) {
    ACCEL a;
    a.key = key;
    a.fVirt = flags;
    a.cmd = cmd;
    return a;
  };
  // The flags are 1 (FVIRTKEY) added to the row's modifier: 8 (FCONTROL) gives 9, and no modifier
  // gives 1. In the doubled case, row 3 has the key but the command is 24502, the first row with
  // key D, because the command comes from a lookup by key.
  const std::vector<AccelCase> cases = {
      {"Ctrl+B", ARRAY{ARRAY{S("P"), S("X"), 0}, ARRAY{S("Q"), S("QUIT"), none, false, false, 66, 8, "Ctrl+B"}},
       {entry(66, 9, 24502)}},
      {"no modifier column", ARRAY{ARRAY{S("P"), S("X"), 0}, ARRAY{S("Q"), S("QUIT"), none, false, false, 66}},
       {entry(66, 1, 24502)}},
      {"a doubled key fires the first row's command",
       ARRAY{ARRAY{S("P"), S("X"), 0}, ARRAY{S("D"), S("FIRST")}, ARRAY{S("D"), S("SECOND"), none, false, false, 112}},
       {entry(112, 1, 24502)}},
      {"no key", ARRAY{ARRAY{S("P"), S("X"), 0}, ARRAY{S("Q"), S("QUIT")}}, {}},
  };
  for (const AccelCase& c : cases) {
    MAINWINDOW window;
    auto* menu = new MENUEXTRA();
    menu->INIT(&window, c.table, 0, NIL, NIL, NIL, 2);
    // The count is taken first. max guards against a negative result, so the vector's size is
    // never negative.
    std::vector<ACCEL> got(std::size_t(std::max(0, CopyAcceleratorTableA(menu->_PACCEL, nullptr, 0))));
    if (!got.empty()) CopyAcceleratorTableA(menu->_PACCEL, got.data(), int(got.size()));
    ASSERT_EQ(got.size(), c.entries.size()) << c.what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].key, c.entries[i].key) << c.what;
      EXPECT_EQ(got[i].fVirt, c.entries[i].fVirt) << c.what;
      EXPECT_EQ(got[i].cmd, c.entries[i].cmd) << c.what;
    }
    // GETACCELERATOR is null when no row has a key.
    EXPECT_EQ(menu->GETACCELERATOR() != nullptr, !c.entries.empty()) << c.what;
    // DESTROY also runs on a menu with no accelerator table and leaves _PACCEL null.
    menu->DESTROY();  // also without a table
    EXPECT_EQ(menu->_PACCEL, nullptr);
    window.DESTROY();
  }
}

TEST(MenuExtra, ConstructionFillsRowsAndNumbersItems) {
  MAINWINDOW window;
  ARRAY shortRow{S("K"), S("EVENT")};
  ARRAY table{ARRAY{S("P"), S("POPUP"), 0}, shortRow, ARRAY{S("I2"), S("E2")}, ARRAY{-1},
              ARRAY{-1}, ARRAY{S("I6"), S("E6")}};
  auto* menu = new MENUEXTRA();
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  // the caller's own row, filled up with the defaults
  ASSERT_EQ(shortRow.size(), 9u);
  EXPECT_TRUE(shortRow[1] == USUAL(S("K")));
  EXPECT_TRUE(shortRow[2] == USUAL(S("EVENT")));
  EXPECT_TRUE(shortRow[3].isNil());
  EXPECT_TRUE(shortRow[4].isLogic() && !shortRow[4].asLogic());
  EXPECT_TRUE(shortRow[5].isLogic() && !shortRow[5].asLogic());
  for (std::size_t c = 6; c <= 9; ++c) EXPECT_TRUE(shortRow[c].isNil()) << c;
  // Each separator row gets the event DUMMY in its second column.
  EXPECT_TRUE(table[4].asArray()[2] == USUAL(S("DUMMY")));
  // separators use up their row numbers
  const std::vector<int64_t> ids = {24501, 24502, 24503, -1, -1, 24506};
  // Rows 4 and 5 are separators and get -1, yet row 6 still gets 24506: numbers follow rows, not
  // items.
  for (std::size_t n = 1; n <= ids.size(); ++n) EXPECT_EQ(menu->_AITEMID[n].asLong(), ids[n - 1]) << n;
  const HMENU bar = GetMenu(window.HANDLE());
  ASSERT_EQ(GetMenuItemCount(bar), 1);
  // The popup holds rows 2 to 6: three items and two separators.
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(bar, 0)), 5);
  // no row with an image: the owner gets no tool bar
  EXPECT_EQ(window.TOOLBAROBJECT(), nullptr);
  window.DESTROY();
}

TEST(MenuExtra, LanguageNumberAndTextSets) {
  const ARRAY setA{ARRAY{"Alpha", "a"}, ARRAY{"One", "1"}};
  const ARRAY setB{ARRAY{"Beta", "b"}, ARRAY{"Two", "2"}};
  struct Case {
    const char* what;
    USUAL language;
    USUAL sets;
    // Captions get "&" here because INIT is given mnemonic mode 2.
    const char* popupCaption;  // "" when no text is applied
  } const cases[] = {
      {"0 and no sets", 0, NIL, ""},
      {"nothing at all", NIL, NIL, ""},
      {"5 with two sets reads as 1", 5, ARRAY{setA.clone(), setB.clone()}, "&Alpha"},
      {"2 of two sets", 2, ARRAY{setA.clone(), setB.clone()}, "&Beta"},
  };
  for (const Case& c : cases) {
    MAINWINDOW window;
    auto* menu = new MENUEXTRA();
    // The fifth and sixth arguments stay NIL, so the cases differ only in language and sets.
    menu->INIT(&window, ARRAY{ARRAY{S("P"), S("POPUP"), 0}, ARRAY{S("I"), S("ITEM")}}, c.language, c.sets, NIL, NIL, 2);
    EXPECT_EQ(window.MENUOBJECT(), menu) << c.what;
    // Language 5 with two sets falls back to set 1. With language 0 or NIL, and no sets, no
    // caption is applied.
    EXPECT_EQ(GetMenuString(GetMenu(window.HANDLE()), 0, MF_BYPOSITION), c.popupCaption) << c.what;
    window.DESTROY();
  }
}

TEST(MenuExtra, AMalformedTableOrShortTextSetDoesNoHarm) {
  MAINWINDOW window;
  ARRAY table{ARRAY{S("P"), S("POPUP"), 0}, NIL, ARRAY{}, "text", ARRAY{S("I"), S("PROBEENDEN")}};
  auto* menu = new MENUEXTRA();
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  const std::vector<int64_t> ids = {24501, -1, -1, -1, 24505};
  for (std::size_t n = 1; n <= ids.size(); ++n) EXPECT_EQ(menu->_AITEMID[n].asLong(), ids[n - 1]) << n;
  // a text set of one element for five rows, and one whose element is no list
  menu->SPRACHEARRAY(ARRAY{ARRAY{"Program"}});
  // With a set of one element, only the popup gets a caption, "Program", which mode 2 marks as
  // "&Program". Row 5 stays empty.
  EXPECT_EQ(GetMenuString(GetMenu(window.HANDLE()), 0, MF_BYPOSITION), "&Program");
  EXPECT_EQ(GetMenuString(GetMenu(window.HANDLE()), 24505, MF_BYCOMMAND), "");
  // An element that is a string and not a list leaves the caption of its row empty.
  menu->SPRACHEARRAY(ARRAY{ARRAY{"Program"}, NIL, NIL, NIL, "Item"});
  EXPECT_EQ(GetMenuString(GetMenu(window.HANDLE()), 24505, MF_BYCOMMAND), "");
  // These calls return the menu itself, so they chain.
  menu->DISABLEALLITEMS().ENABLEALLITEMS().CHECKITEM(S("I"));
  EXPECT_TRUE(menu->ISCHECKED(S("I")));
  window.DESTROY();
}

TEST(MenuExtra, ItemStateIsTheRowsAndReachesThePlatformOnlyOnAChange) {
  MAINWINDOW window;
  const USUAL none;
  // Row A gets 24502, the two D rows get 24503 and 24504, and X gets 24505 and starts disabled
  // (its fifth column is true).
  ARRAY table{ARRAY{S("P"), S("POPUP"), 0},  ARRAY{S("A"), S("EA")}, ARRAY{S("D"), S("E1")},
              ARRAY{S("D"), S("E2")},        ARRAY{S("X"), S("EX"), none, false, true}};
  auto* menu = new MENUEXTRA();
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  const HMENU bar = GetMenu(window.HANDLE());

  menu->CHECKITEM(S("A"));
  EXPECT_TRUE(GetMenuState(bar, 24502, MF_BYCOMMAND) & MF_CHECKED);
  // a second CHECKITEM does not reach the platform: a mark taken away behind its back stays away
  CheckMenuItem(bar, 24502, MF_BYCOMMAND | MF_UNCHECKED);
  menu->CHECKITEM(S("A"));
  // CHECKITEM compares with the row's fourth column and calls the platform only on a change. The
  // mark removed behind its back therefore stays removed, while ISCHECKED still reads true from
  // the row.
  EXPECT_FALSE(GetMenuState(bar, 24502, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(menu->ISCHECKED(S("A")));
  // UNCHECKITEM of an unchecked item calls nothing either
  menu->UNCHECKITEM(S("D"));
  EXPECT_FALSE(menu->ISCHECKED(S("D")));

  // two rows of one key: only the first changes
  menu->CHECKITEM(S("D"));
  // The checked state lives in the row's fourth column. Only row 3, the first row with key D, was
  // set.
  EXPECT_TRUE(table[3].asArray()[4].asLogic());
  EXPECT_FALSE(table[4].asArray()[4].asLogic());
  EXPECT_TRUE(GetMenuState(bar, 24503, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, 24504, MF_BYCOMMAND) & MF_CHECKED);

  // keys compare by type and value
  EXPECT_EQ(menu->SUCHEITEM("A"), -1);
  EXPECT_EQ(menu->SUCHEITEM(S("A")), 24502);
  EXPECT_FALSE(menu->ISCHECKED(S("NONE")));
  EXPECT_FALSE(menu->ISDISABLED(S("NONE")));
  // The fifth column set in the table makes X disabled from construction on.
  EXPECT_TRUE(menu->ISDISABLED(S("X")));

  // disabling all and enabling all leaves every row enabled, also one disabled before
  menu->DISABLEALLITEMS();
  // Every row, the popup row included, gets true in its fifth column.
  for (std::size_t n = 1; n <= table.size(); ++n) EXPECT_TRUE(table[n].asArray()[5].asLogic()) << n;
  EXPECT_TRUE(GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED);  // the popup itself
  menu->ENABLEALLITEMS();
  // ENABLEALLITEMS also clears the initial disabled state of row X.
  for (std::size_t n = 1; n <= table.size(); ++n) EXPECT_FALSE(table[n].asArray()[5].asLogic()) << n;
  EXPECT_FALSE(GetMenuState(bar, 24505, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_FALSE(GetMenuState(bar, 0, MF_BYPOSITION) & MF_GRAYED);
  window.DESTROY();
}

struct MnemonicCase {
  const char* what;
  int mode;
  // The header is row 1, and items are rows 2 onward with commands 24502 onward.
  std::vector<std::string> captions;  // the popup header first, then its items
  std::vector<std::string> shown;     // as the menu shows them (before the shortcut text)
};

TEST(MenuExtra, MnemonicsAreUniquePerLevel) {
  // In mode 1 an author's letter that is still free is kept. A taken one moves to the next free
  // letter, as "&Send" becomes "S&end". Mode 0 removes every mark, and mode 2 ignores the author's
  // mark. In mode 2 a first letter another caption can use is left to it: "Options" gets "p",
  // since "Open" takes "O". "Über" takes "ü", so "über" gets "b" after lowering.
  const std::vector<MnemonicCase> cases = {
      {"mode 1 keeps the first author's letter", 1, {"&File", "&Save", "&Send"}, {"&File", "&Save", "S&end"}},
      {"mode 1: a marked hyphen is no mnemonic", 1, {"&File", "&-Minus"}, {"&File", "-&Minus"}},
      {"mode 0 has none", 0, {"&File", "&Open", "E&xit"}, {"File", "Open", "Exit"}},
      {"mode 2 chooses its own", 2, {"&File", "E&xit"}, {"&File", "&Exit"}},
      {"bar and popup are separate levels", 1, {"&File", "&Find"}, {"&File", "&Find"}},
      {"only non-mnemonic characters", 2, {"File", "--"}, {"&File", "--"}},
      {"first letters stay free for their captions", 2, {"Menu", "Open", "Options", "Close"},
       {"&Menu", "&Open", "O&ptions", "&Close"}},
      {"accented letters count, capitals lowered", 2, {"Menu", "Über", "über"}, {"&Menu", "&Über", "ü&ber"}},
  };
  for (const MnemonicCase& c : cases) {
    MAINWINDOW window;
    ARRAY table{ARRAY{S("P"), S("POPUP"), 0}};
    // The set's first element is the popup header, followed by one element per item row.
    ARRAY set{ARRAY{c.captions[0], "d"}};
    for (std::size_t i = 1; i < c.captions.size(); ++i) {
      table.add(ARRAY{S(("I" + std::to_string(i)).c_str()), S("E")});
      set.add(ARRAY{c.captions[i], "d"});
    }
    auto* menu = new MENUEXTRA();
    menu->INIT(&window, table, 0, NIL, NIL, NIL, c.mode);
    menu->SPRACHEARRAY(set);
    const HMENU bar = GetMenu(window.HANDLE());
    std::vector<std::string> shown{GetMenuString(bar, 0, MF_BYPOSITION)};
    for (std::size_t i = 1; i < c.captions.size(); ++i) shown.push_back(GetMenuString(bar, UINT(24501 + i), MF_BYCOMMAND));
    EXPECT_EQ(shown, c.shown) << c.what;
    // the caller's set reads back as the menu shows it
    for (std::size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(set[i + 1].asArray()[1].asString(), c.shown[i]) << c.what;
    window.DESTROY();
  }
}

TEST(MenuExtra, ShortcutTextsEmptyElementsAndOutOfRangeSets) {
  MAINWINDOW window;
  const USUAL none;
  ARRAY table{ARRAY{S("P"), S("POPUP"), 0}, ARRAY{S("O"), S("E"), none, false, false, 79, 8, "Ctrl+O"},
              ARRAY{S("Q"), S("E"), none, false, false, 81, 8, "Ctrl+Q"}};
  ARRAY empty;
  // Row 3's element is an empty list, and row 2's has a caption and description. The header
  // element has a caption only.
  ARRAY set{ARRAY{"File"}, ARRAY{"Open", "Opens"}, empty};
  auto* menu = new MENUEXTRA();
  menu->INIT(&window, table, 0, NIL, NIL, NIL, 2);
  menu->SPRACHEARRAY(set);
  const HMENU bar = GetMenu(window.HANDLE());
  EXPECT_EQ(GetMenuString(bar, 24502, MF_BYCOMMAND), "&Open\tCtrl+O");
  // An empty caption still shows the shortcut text after the tab.
  EXPECT_EQ(GetMenuString(bar, 24503, MF_BYCOMMAND), "\tCtrl+Q");
  // The empty element is filled in place with two empty strings.
  EXPECT_EQ(empty.size(), 2u);
  EXPECT_EQ(empty[1].asString(), "");
  EXPECT_EQ(set[1].asArray()[2].asString(), "");  // a caption alone gets an empty description
  // sets out of range change nothing
  menu->SPRACHE(0);
  // There is only one set, so language 0 and language 2 are both out of range and ignored.
  menu->SPRACHE(2);
  menu->SPRACHEARRAY("not a list");
  EXPECT_EQ(GetMenuString(bar, 24502, MF_BYCOMMAND), "&Open\tCtrl+O");
  // the mode takes effect at the next application
  menu->SHORTCUT(0);
  EXPECT_EQ(GetMenuString(bar, 24502, MF_BYCOMMAND), "&Open\tCtrl+O");
  menu->SPRACHE(1);
  EXPECT_EQ(GetMenuString(bar, 24502, MF_BYCOMMAND), "Open\tCtrl+O");
  window.DESTROY();
}

// A tool-bar bitmap of two 16-pixel pictures: red, then blue.
std::string writeToolBarBitmap() {
  const std::string file = output("menu_toolbar_strip.bmp");
  gdi::BITMAPINFOHEADER h;
  h.biWidth = 32;
  h.biHeight = 16;
  h.biBitCount = 32;
  // One 32-bit word per pixel, row after row, 32 pixels wide and 16 high. The left 16 columns get
  // one value and the right 16 the other.
  std::vector<uint32_t> rows(32 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) rows[std::size_t(y * 32 + x)] = x < 16 ? 0x00FF0000u : 0x000000FFu;
  // The pixel data length is 4 bytes per pixel.
  gdi::WriteBitmapFile(file, &h, sizeof h, rows.data(), rows.size() * 4);
  return file;
}

TEST(MenuExtra, TheToolBarFollowsTheImagesOfTheRows) {
  REGISTERBITMAPRESOURCE("IDB_MENUTOOLS", writeToolBarBitmap());
  const USUAL none;
  auto tableOf = [&] {
    // The ninth column is the image: 3 for row A, and -2 for row B, where the negative value asks
    // for a button from the named bitmap.
    return ARRAY{ARRAY{S("P0"), S("POPUP0"), 0},
                 ARRAY{S("A"), S("PROBEENDEN"), none, false, false, none, none, none, 3},
                 ARRAY{S("P1"), S("POPUP1"), 1},
                 ARRAY{S("B"), S("PRODRUCKERG"), none, false, false, none, none, none, -2}};
  };
  using ITEM = TOOLBAR::ITEM;
  auto describe = [](const std::vector<ITEM>& items) {
    std::vector<std::string> out;
    for (const ITEM& i : items)
      out.push_back(i.separator ? "separator"
                    : i.image >= 0 ? "image " + std::to_string(i.image) + " for " + std::to_string(i.menuId)
                                   : "button " + std::to_string(i.button) + " picture " + std::to_string(i.picture) +
                                         " for " + std::to_string(i.menuId));
    return out;
  };
  {
    MAINWINDOW window;
    MoveWindow(window.HANDLE(), 40, 40, 400, 300, FALSE);
    const int canvas = window.CANVASAREA().HEIGHT();
    auto* menu = new MENUEXTRA();
    // a list of text sets (one set alone would be read as a list of sets)
    const ARRAY set{ARRAY{"&Program", "p"}, ARRAY{"Quit", "Quits"}, ARRAY{"&Output", "o"}, ARRAY{"Print", "Prints"}};
    // The one set is wrapped in a list, and language 1 picks it.
    menu->INIT(&window, tableOf(), 1, ARRAY{set}, NIL, "IDB_MENUTOOLS", 2);
    EXPECT_EQ(GetMenuString(GetMenu(window.HANDLE()), 1, MF_BYPOSITION), "&Output");
    ASSERT_NE(window.TOOLBAROBJECT(), nullptr);
    // Row A gives image 3 for command 24502. Row B gives a separator, then a button with picture 2
    // for command 24504.
    EXPECT_EQ(describe(window.TOOLBAROBJECT()->ITEMS()),
              (std::vector<std::string>{"image 3 for 24502", "separator", "button 133 picture 2 for 24504"}));
    window.SHOW();
    settle();
    // The tool bar takes height from the canvas on top of the menu bar.
    EXPECT_LT(window.CANVASAREA().HEIGHT(), canvas - GetSystemMetrics(SM_CYMENU));
    // a button is its menu command; checking the item presses it
    EXPECT_TRUE(UserClickToolButton(window.HANDLE(), 24504));
    settle();
    EXPECT_EQ(window.printResults, 1);
    menu->CHECKITEM(S("B"));
    // CHECKITEM on row B also shows its button as pressed.
    EXPECT_TRUE(window.TOOLBAROBJECT()->ITEMS()[2].pressed);
    menu->DISABLEITEM(S("A"));
    // DISABLEITEM on row A also disables its tool-bar item.
    EXPECT_FALSE(window.TOOLBAROBJECT()->ITEMS()[0].enabled);
    ASSERT_TRUE(UserOpenMenu(window.HANDLE(), 1));
    UserHoverMenuItem(window.HANDLE(), 24504);
    EXPECT_TRUE(SaveWindowScreenshot(window.HANDLE(), output("menu_open_with_toolbar.png").c_str()));
    UserCloseMenu(window.HANDLE());
    window.DESTROY();
  }
  {
    // without a bitmap name the second row gets no button and no separator comes
    MAINWINDOW window;
    auto* menu = new MENUEXTRA();
    menu->INIT(&window, tableOf(), 0, NIL, NIL, NIL, 2);
    ASSERT_NE(window.TOOLBAROBJECT(), nullptr);
    // Without a bitmap name, only the row with a non-negative image gets a tool-bar item.
    EXPECT_EQ(describe(window.TOOLBAROBJECT()->ITEMS()), (std::vector<std::string>{"image 3 for 24502"}));
    window.DESTROY();
  }
}

}  // namespace
}  // namespace men_extra_test
