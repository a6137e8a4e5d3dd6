// The main window's menu: the table of 44 rows as the menu bar shows it, the shortcuts and their
// commands, the first check marks, the entries the tool windows check, and the texts of every
// entry in both languages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "dialog_fixture.h"
#include "helpers/men_extra.h"
#include "platform/gui/app_window.h"
#include "platform/user/menu.h"

namespace win_shell_menue_test {

using namespace user;

namespace {

// The menu as it is meant to be: per pull-down its name and its entries, "-" a separator line.
struct PULLDOWN {
  const char* name;
  std::vector<std::string> entries;
};
const PULLDOWN kMenu[] = {
    {"PROGRAMM",
     {"PROSPRACHE", "-", "PROFARBENEINSTELLEN", "PROEDITOREINSTELLEN", "PRODRUCKEREINSTELLEN",
      "PROTOOLTIPEINSTELLEN", "-", "PROBEGRUESSUNG", "PROENDENACHFRAGE", "-", "PROBEENDEN"}},
    {"AKTIONEN", {"PRODRUCKERG", "PROSPEICHERG", "PRODRUCKFEN", "PROSPEICHFEN", "PRODATEIBEARBPROTO"}},
    {"FENSTER",
     {"PROANALYSESTART", "PROGITTERSTART", "PROPOLYSTART", "PROSHIFTSTART", "PROASCIISTART", "PROBINARYSTART",
      "PROEXTRACTSTART", "PROEXPORTSTART", "PROIMPORTSTART", "-", "FENFENSTERANORDNEN", "FENFENSTERSCHLIESSEN"}},
    {"HILFE",
     {"HILTESSELMAR", "-", "HILHANDBUCHINDEX", "HILSCHLAGWORT", "-", "HILONLINEINFO", "HILFAQ", "HILREFERENZ1", "-",
      "HILHISTORIE", "-", "HILURHEBERHINWEIS"}},
};

std::string eventOfRow(const ARRAY& table, std::size_t row) {
  const ARRAY r = table[row].asArray();
  return r.size() >= 2 ? r[2].asString() : std::string();
}

// The number of a row: headers and entries count, so row n is item 24500 + n.
std::size_t rowOfItem(UINT id) { return std::size_t(id) - MENUEXTRA_FIRSTID; }

class WinShellMenue : public ::testing::Test {
 protected:
  const ARRAY& table() const { return main.shell->MENUEITEMS(); }
  MENUEXTRA& menu() const { return *main.shell->MENUE(); }
  HMENU bar() const { return GetMenu(main.shell->HANDLE()); }
  tsmtest::ShellWindow main;
};

TEST_F(WinShellMenue, TheBarShowsTheFourPullDownsWithTheirEntriesInTableOrder) {
  ASSERT_NE(main.shell->MENUE(), nullptr);
  EXPECT_EQ(main.shell->MENUOBJECT(), main.shell->MENUE());
  ASSERT_EQ(table().size(), 44u);
  ASSERT_EQ(GetMenuItemCount(bar()), 4);
  std::size_t rows = 0, separators = 0;
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(kMenu[p].name);
    const HMENU sub = GetSubMenu(bar(), p);
    ASSERT_NE(sub, nullptr);
    // the header row names the pull-down and its place in the bar
    ++rows;
    const ARRAY header = table()[rows].asArray();
    EXPECT_EQ(header.size(), 9u);  // filled up by the menu
    EXPECT_EQ(header[2].asString(), kMenu[p].name);
    EXPECT_EQ(header[3].asLong(), p);
    std::vector<std::string> shown;
    for (int i = 0; i < GetMenuItemCount(sub); ++i) {
      const UINT id = GetMenuItemID(sub, i);
      shown.push_back(id == 0 ? "-" : eventOfRow(table(), rowOfItem(id)));
      ++rows;
      if (id == 0) {
        ++separators;
        EXPECT_EQ(table()[rows].asArray()[1].asLong(), -1) << rows;
      } else {
        EXPECT_EQ(rowOfItem(id), rows);
        EXPECT_TRUE(table()[rows].asArray()[3].isNil()) << rows;
      }
    }
    EXPECT_EQ(shown, kMenu[p].entries);
  }
  EXPECT_EQ(rows, 44u);
  EXPECT_EQ(separators, 8u);
}

TEST_F(WinShellMenue, ThreeShortcutsCarryTheirCommandsAndAreShownAfterTheCaption) {
  struct SHORTCUT {
    std::size_t row;
    WORD key;
    BYTE modifiers;
    const char* text;
  } const shortcuts[] = {{12, 'B', FCONTROL, "Ctrl+B"}, {35, VK_F1, 0, "F1"}, {36, VK_F1, FCONTROL, "Ctrl+F1"}};
  ACCEL entries[8];
  const int count = CopyAcceleratorTableA(menu()._PACCEL, entries, 8);
  ASSERT_EQ(count, 3);
  for (int n = 0; n < count; ++n) {
    const SHORTCUT& s = shortcuts[n];
    SCOPED_TRACE(s.text);
    EXPECT_EQ(entries[n].key, s.key);
    EXPECT_EQ(entries[n].fVirt, BYTE(FVIRTKEY | s.modifiers));
    EXPECT_EQ(entries[n].cmd, WORD(MENUEXTRA_FIRSTID + s.row));
    const ARRAY row = table()[s.row].asArray();
    EXPECT_EQ(row[8].asString(), s.text);
    const std::string caption = GetMenuString(bar(), UINT(MENUEXTRA_FIRSTID + s.row), MF_BYCOMMAND);
    const std::size_t tab = caption.find('\t');
    ASSERT_NE(tab, std::string::npos) << caption;
    EXPECT_EQ(caption.substr(tab + 1), s.text);
  }
  // no other row has a shortcut
  for (std::size_t n = 1; n <= table().size(); ++n) {
    if (n == 12 || n == 35 || n == 36) continue;
    const ARRAY row = table()[n].asArray();
    EXPECT_TRUE(row.size() < 6 || row[6].isNil()) << n;
  }
}

TEST_F(WinShellMenue, TheSwitchesThatAreOnAreCheckedAndNothingIsEverUnchecked) {
  struct CASE {
    bool tooltip, greeting, ask;
    bool before6;  // the greeting's entry checked before
    bool checked5, checked6, checked7;
  } const cases[] = {
      {true, false, true, false, true, false, true},
      {false, false, false, false, false, false, false},
      {true, true, true, false, true, true, true},
      {false, false, false, true, false, true, false},  // it checks, it never unchecks
  };
  for (const CASE& c : cases) {
    for (const char* key : {"MENUE1_1_5", "MENUE1_1_6", "MENUE1_1_7"}) menu().UNCHECKITEM(SYMBOL(key));
    if (c.before6) menu().CHECKITEM(SYMBOL("MENUE1_1_6"));
    GLTOOLTIP = c.tooltip;
    GLBEGRUESSUNG = c.greeting;
    GLENDENACHFRAGE = c.ask;
    main.shell->MENUESHELL();
    const bool want[] = {c.checked5, c.checked6, c.checked7};
    const std::size_t rows[] = {7, 9, 10};
    for (int k = 0; k < 3; ++k) {
      const UINT id = UINT(MENUEXTRA_FIRSTID + rows[k]);
      EXPECT_EQ(table()[rows[k]].asArray()[4].asLogic(), want[k]) << rows[k];
      EXPECT_EQ((GetMenuState(bar(), id, MF_BYCOMMAND) & MF_CHECKED) != 0, want[k]) << rows[k];
    }
  }
  GLENDENACHFRAGE = false;
  // no tool window is open at start: no window entry is checked
  for (std::size_t n = 20; n <= 31; ++n) EXPECT_FALSE(table()[n].asArray()[4].asLogic()) << n;
}

TEST_F(WinShellMenue, AToolWindowChecksItsOwnEntryNeverTheCommandOfTheSameKey) {
  // an export window checks its key on creation and unchecks it on closing
  struct CASE {
    const char* key;
    std::size_t own, other;
  } const cases[] = {{"MENUE1_3_8", 27, 30}, {"MENUE1_3_9", 28, 31}};
  for (const CASE& c : cases) {
    CHILDAPPWINDOW window;
    REGISTERCHILD(&window, "EXPORT", 1, "tsm_Export", 1);
    menu().CHECKITEM(SYMBOL(c.key));
    EXPECT_TRUE(table()[c.own].asArray()[4].asLogic()) << c.key;
    EXPECT_FALSE(table()[c.other].asArray()[4].asLogic()) << c.key;
    EXPECT_TRUE(GetMenuState(bar(), UINT(MENUEXTRA_FIRSTID + c.own), MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(bar(), UINT(MENUEXTRA_FIRSTID + c.other), MF_BYCOMMAND) & MF_CHECKED);
    REMOVECHILD(&window);
    menu().UNCHECKITEM(SYMBOL(c.key));
    EXPECT_FALSE(table()[c.own].asArray()[4].asLogic()) << c.key;
  }
}

TEST_F(WinShellMenue, EveryEntryHasACaptionAndADescriptionInBothLanguages) {
  for (const char* language : {"eng", "ger"}) {
    SCOPED_TRACE(language);
    GCSPRACHE = language;
    main.shell->SPRACHE();
    const ARRAY texts = GETSPRACHFILEMENUE(*main.shell, table());
    ASSERT_EQ(texts.size(), 44u);
    for (std::size_t n = 1; n <= 44; ++n) {
      const ARRAY row = table()[n].asArray();
      const ARRAY text = texts[n].asArray();
      if (row[1].isNumeric()) {
        EXPECT_EQ(text[1].asString(), "-") << n;  // a separator finds no text
        continue;
      }
      ASSERT_EQ(text.size(), 2u) << eventOfRow(table(), n);
      EXPECT_NE(text[1].asString(), "-") << eventOfRow(table(), n);
      EXPECT_FALSE(text[2].asString().empty()) << eventOfRow(table(), n);
      if (row[3].isNumeric()) continue;
      // the entry shows its caption, with a mnemonic of the menu's own and its shortcut
      std::string shown = GetMenuString(bar(), UINT(MENUEXTRA_FIRSTID + n), MF_BYCOMMAND);
      std::erase(shown, '&');
      std::string want = text[1].asString();
      if (row[8].isString()) want += "\t" + row[8].asString();
      EXPECT_EQ(shown, want) << n;
    }
  }
  // the English and German captions differ where the words do
  GCSPRACHE = "ger";
  const ARRAY german = GETSPRACHFILEMENUE(*main.shell, table());
  GCSPRACHE = "eng";
  const ARRAY english = GETSPRACHFILEMENUE(*main.shell, table());
  EXPECT_NE(german[1].asArray()[1].asString(), english[1].asArray()[1].asString());
}

}  // namespace
}  // namespace win_shell_menue_test
