// The language dialog and the language switch: the list of the language table with the current
// language selected, Apply, Cancel and the double click, the question before a language whose
// code page does not fit, and the switch that relabels the main window (caption, menu, status
// bar texts, help file), then the tool form, then the tool windows in their order.
#include "app/shell/dlg_sprache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "dialog_fixture.h"
#include "helpers/ini_file.h"
#include "helpers/men_extra.h"
#include "platform/gui/common_dialogs.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/user/desktop.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "shell_test_windows.h"
#include "support/qt_catalogue.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

// a namespace of its own, so that its using-directive stays out of the files compiled with it
namespace dlg_sprache_test {
namespace {

using namespace user;
using tsmtest::journal;
using tsmtest::TESTFORM;
using tsmtest::TESTWINDOW;

// Builds the path of a picture in the test output folder, for example "main_window_menu_ger.png"
// becomes TSM_TEST_OUTPUT_DIR followed by "/main_window_menu_ger.png".
std::string output(const std::string& name) { return std::string(TSM_TEST_OUTPUT_DIR) + "/" + name; }

// The row of the language table with the code (1 = the first); 0 when none has it.
int rowOf(const std::string& code) {
  // Counts rows from 1, as the list box does, so with "ger" as the second entry of GASPRACHEN the
  // loop stops at n = 1 and returns 2. A code that no entry has gives 0, which callers use as "no
  // row".
  for (std::size_t n = 0; n < GASPRACHEN.size(); ++n)
    if (GASPRACHEN[n].cCode == code) return int(n + 1);
  return 0;
}

// The caption of a pull-down of the bar without the mnemonic mark.
std::string pulldown(HWND hwnd, int position) {
  // Reads the pull-down by its position on the bar, then removes every '&', so a caption such as
  // "&Hilfe" compares as "Hilfe".
  std::string caption = GetMenuString(GetMenu(hwnd), UINT(position), MF_BYPOSITION);
  std::erase(caption, '&');
  return caption;
}

// A menu text as the language file holds it.
std::string menuText(const std::string& file, const std::string& key) {
  // Every menu text sits in the section WINSHELL_MENUE of the language file passed in, so one
  // helper serves both the English and the German file.
  return GETINISTRING("WINSHELL_MENUE", key, file);
}

class DlgSpracheTest : public ::testing::Test {
 protected:
  // Clears the journal so that each test sees only the relabel entries it causes itself, then
  // shows the main window and runs its events before any test acts.
  DlgSpracheTest() {
    journal().clear();
    main.shell->GTOPAPPWINDOW::SHOW();
    RunEventsFor(30);
  }
  // Removes any box observer a test left behind and goes back to English, since several tests
  // expect to start from "eng".
  ~DlgSpracheTest() override {
    SETBOXOBSERVER({});
    GCSPRACHE = "eng";
  }
  // Puts the English and German help files into the user folder, then calls SPRACHE() so the shell
  // takes up the help file of the current language.
  void withHelpFiles() {
    for (const char* file : {"tesselmar_e.chm", "tesselmar_d.chm"})
      std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, GCPFADUSER + file);
    main.shell->SPRACHE();
  }
  // Opens the language dialog from the menu; the person acts once it shows.
  bool chooseFromMenu(const std::function<void(DLGSPRACHE&)>& act) {
    // The person is registered before the menu opens, so it acts as soon as the dialog shows.
    // ran() is false when the menu item did not bring up a DLGSPRACHE.
    tsmtest::WHENSHOWN<DLGSPRACHE> person(act);
    EXPECT_TRUE(UserOpenMenu(main.shell->HANDLE(), 0));
    UserChooseMenuItem(main.shell->HANDLE(), MENUEXTRA_FIRSTID + 2);
    RunEventsFor(30);
    return person.ran();
  }
  tsmtest::ShellWindow main;
};

TEST_F(DlgSpracheTest, TheListOffersEveryLanguageWithTheCurrentOneSelected) {
  ASSERT_GE(GASPRACHEN.size(), 2u);
  struct CASE {
    std::string current;
    int selected;
  } const cases[] = {{"eng", rowOf("eng")}, {"ger", rowOf("ger")}, {"xyz", 1}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.current);
    GCSPRACHE = c.current;
    DLGSPRACHE dlg(main.shell.get());
    LISTBOX& list = *dlg.LISTE();
    ASSERT_EQ(list.ITEMCOUNT(), int(GASPRACHEN.size()));
    for (int n = 1; n <= list.ITEMCOUNT(); ++n) {
      // Each row shows the language name, and its item value holds the language code.
      EXPECT_EQ(list.GETITEM(n), GASPRACHEN[std::size_t(n - 1)].cName);
      EXPECT_EQ(list.GETITEMVALUE(n).asString(), GASPRACHEN[std::size_t(n - 1)].cCode);
    }
    EXPECT_EQ(list.CURRENTITEMNO(), c.selected);
    // _NAKTUELL keeps the row that was selected when the dialog opened, the same row the list
    // shows.
    EXPECT_EQ(dlg._NAKTUELL, c.selected);
    EXPECT_EQ(dlg.CSPRACHE(), GASPRACHEN[std::size_t(c.selected - 1)].cCode);
    // The dialog caption is the first entry of its text table.
    EXPECT_EQ(dlg.CAPTION(), dlg._ATEXTE[1]);
  }
}

TEST_F(DlgSpracheTest, SwitchingRelabelsTheMainWindowThenTheFormThenTheWindowsInTheirOrder) {
  withHelpFiles();
  TESTWINDOW first("First", "ANALYSE"), second("Second", "SHIFT");
  TESTFORM form(main.shell.get());
  // cPfad of the German row is its language file, the source of the expected German menu texts.
  const std::string german = GASPRACHEN[std::size_t(rowOf("ger") - 1)].cPfad;
  // Checks that the bar is not German before the switch, so that the later comparison proves the
  // switch did the relabelling.
  ASSERT_NE(pulldown(main.shell->HANDLE(), 0), menuText(german, "PROGRAMM_C"));
  ASSERT_TRUE(chooseFromMenu([](DLGSPRACHE& dlg) {
    dlg.LISTE()->SETCURRENTITEMNO(rowOf("ger"));
    SEND(&dlg, "CHOOSEWEITER");
  }));
  EXPECT_EQ(GCSPRACHE, "ger");
  // The form is relabelled first, then the tool windows in the order they were made.
  EXPECT_EQ(journal(), (std::vector<std::string>{"SPRACHE form", "SPRACHE First", "SPRACHE Second"}));
  // The caption of the main window stays the same in both languages.
  EXPECT_EQ(main.shell->CAPTION(), "Tesselmar 1.00");
  for (int p = 0; p < 4; ++p) {
    const char* names[] = {"PROGRAMM_C", "AKTIONEN_C", "FENSTER_C", "HILFE_C"};
    EXPECT_EQ(pulldown(main.shell->HANDLE(), p), menuText(german, names[p])) << p;
  }
  // the status bar shows the German description of a highlighted entry
  ASSERT_TRUE(UserOpenMenu(main.shell->HANDLE(), 3));
  // Hovers an entry of the pull-down at position 3, whose status bar text must be the German value
  // of HILHANDBUCHINDEX_D.
  UserHoverMenuItem(main.shell->HANDLE(), MENUEXTRA_FIRSTID + 35);
  EXPECT_EQ(main.shell->STATUSBAROBJECT()->GETTEXT(), menuText(german, "HILHANDBUCHINDEX_D"));
  EXPECT_TRUE(SaveWindowScreenshot(main.shell->HANDLE(), output("main_window_menu_ger.png").c_str()));
  UserCloseMenu(main.shell->HANDLE());
  // the German help: F1 shows its contents
  ASSERT_NE(main.shell->HELPDISPLAYOBJECT(), nullptr);
  // The switch to German also points the help display at the German help file.
  EXPECT_EQ(main.shell->HELPDISPLAYOBJECT()->FILE(), GCPFADUSER + "tesselmar_d.chm");
  UserKeyDown(main.shell->HANDLE(), VK_F1);
  UserKeyUp(main.shell->HANDLE(), VK_F1);
  RunEventsFor(30);
  EXPECT_EQ(main.shell->HELPDISPLAYOBJECT()->PANE(), "contents");
  EXPECT_FALSE(main.shell->HELPDISPLAYOBJECT()->TOPIC().empty());

  // and back to English: the English help file again
  journal().clear();
  ASSERT_TRUE(chooseFromMenu([](DLGSPRACHE& dlg) {
    dlg.LISTE()->SETCURRENTITEMNO(rowOf("eng"));
    SEND(&dlg, "CHOOSEWEITER");
  }));
  EXPECT_EQ(GCSPRACHE, "eng");
  EXPECT_EQ(main.shell->HELPDISPLAYOBJECT()->FILE(), GCPFADUSER + "tesselmar_e.chm");
  // Switching back relabels the form and both windows again: three journal entries.
  EXPECT_EQ(journal().size(), 3u);
}

TEST_F(DlgSpracheTest, AfterASwitchTheDesktopsDialogsAndQuestionsSpeakTheNewLanguage) {
  // a desktop in English
  tsmtest::ScopedEnv env;
  // An English desktop with LC_ALL and LC_MESSAGES unset, so any German text in the Qt dialogs can
  // only come from the language switch.
  env.set("LANG", "en_US.UTF-8");
  env.set("LC_ALL", std::nullopt);
  env.set("LC_MESSAGES", std::nullopt);
  // Without Qt's German catalogue the German case could not be checked, so the test stops here.
  ASSERT_FALSE(tsmtest::qtCatalogueText("qtbase_de", "QFileDialog", "Look in:").empty())
      << "Qt's German texts are missing: the package qt6-translations-l10n";
  struct SEEN {
    std::vector<std::string> labels, buttons, question;
  };
  // Records what a file dialog and a yes/no question show. Escape cancels each one, which is why
  // GetOpenFileNameA must return false.
  auto look = [](const std::string& picture) {
    SEEN seen;
    SETDIALOGOBSERVER(DIALOGKIND::FILE, [&seen, &picture](DIALOGUSER& u) {
      seen.labels = u.LABELS();
      seen.buttons = u.BUTTONS();
      EXPECT_TRUE(u.SCREENSHOT(output(picture)));
      u.KEY(VK_ESCAPE);
    });
    char name[512] = "";
    comdlg::OPENFILENAMEA ofn{};
    ofn.lpstrFile = name;
    ofn.nMaxFile = sizeof name;
    EXPECT_FALSE(comdlg::GetOpenFileNameA(&ofn));
    SETDIALOGOBSERVER(DIALOGKIND::FILE, {});
    // Clears the box observer so that the question reaches the dialog observer for DIALOGKIND::BOX
    // and its buttons can be read.
    SETBOXOBSERVER({});
    SETDIALOGOBSERVER(DIALOGKIND::BOX, [&seen](DIALOGUSER& u) {
      seen.question = u.BUTTONS();
      u.KEY(VK_ESCAPE);
    });
    TEXTBOX(nullptr, GCTITEL, "?", BOXYESNO | BOXICONQUESTION).SHOW();
    SETDIALOGOBSERVER(DIALOGKIND::BOX, {});
    return seen;
  };
  auto has = [](const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
  };
  struct CASE {
    const char* code;
    const char* catalogue;  // "" English: Qt's texts as they are
  };
  // German first, then back to English. For English the expected words are Qt's source texts
  // unchanged.
  for (const CASE c : {CASE{"ger", "qtbase_de"}, CASE{"eng", ""}}) {
    SCOPED_TRACE(c.code);
    ASSERT_TRUE(chooseFromMenu([&c](DLGSPRACHE& dlg) {
      dlg.LISTE()->SETCURRENTITEMNO(rowOf(c.code));
      SEND(&dlg, "CHOOSEWEITER");
    }));
    ASSERT_EQ(GCSPRACHE, c.code);
    auto word = [&c](const char* context, const char* text) {
      // Looks up Qt's translation of the text in the catalogue and removes the mnemonic marks,
      // because the labels and buttons that were seen are compared without them.
      std::string w = *c.catalogue ? tsmtest::qtCatalogueText(c.catalogue, context, text) : std::string(text);
      std::erase(w, '&');
      return w;
    };
    const SEEN seen = look(std::string("file_dialog_") + c.code + ".png");
    for (const char* label : {"Look in:", "File &name:"})
      EXPECT_TRUE(has(seen.labels, word("QFileDialog", label))) << ::testing::PrintToString(seen.labels);
    EXPECT_TRUE(has(seen.buttons, word("QFileDialog", "&Open"))) << ::testing::PrintToString(seen.buttons);
    EXPECT_TRUE(has(seen.buttons, word("QPlatformTheme", "Cancel"))) << ::testing::PrintToString(seen.buttons);
    // The question must offer exactly Yes then No, in that order, each in the new language.
    EXPECT_EQ(seen.question, (std::vector<std::string>{word("QPlatformTheme", "&Yes"), word("QPlatformTheme", "&No")}));
  }
}

// In every case the language stays "eng", the journal stays empty and the first pull-down keeps
// its caption.
TEST_F(DlgSpracheTest, TheSameLanguageCancelOrNoSelectionRelabelNothing) {
  TESTWINDOW first("First", "ANALYSE");
  TESTFORM form(main.shell.get());
  struct CASE {
    const char* what;
    std::function<void(DLGSPRACHE&)> act;
    intptr_t result;
  } const cases[] = {
      {"Apply on the current language", [](DLGSPRACHE& dlg) { SEND(&dlg, "CHOOSEWEITER"); }, 0},
      {"Cancel after choosing German",
       [](DLGSPRACHE& dlg) {
         dlg.LISTE()->SETCURRENTITEMNO(rowOf("ger"));
         SEND(&dlg, "CHOOSEABBRECHEN");
       },
       0},
      {"Apply with no row selected",
       [](DLGSPRACHE& dlg) {
         dlg.LISTE()->SETCURRENTITEMNO(0);
         SEND(&dlg, "CHOOSEWEITER");
       },
       0},
      {"closed", [](DLGSPRACHE& dlg) { UserCloseWindow(dlg.HANDLE()); }, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    journal().clear();
    const std::string caption = pulldown(main.shell->HANDLE(), 0);
    // Starts at -1 so that a RESULT that was never set cannot pass as 0.
    intptr_t result = -1;
    tsmtest::WHENSHOWN<DLGSPRACHE> person([&](DLGSPRACHE& dlg) { c.act(dlg); });
    DLGSPRACHE dlg(main.shell.get());
    dlg.SHOW();
    result = dlg.RESULT;
    EXPECT_TRUE(person.ran());
    EXPECT_EQ(result, c.result);
    // Each case also runs through the menu, the path that would relabel the windows if a switch
    // happened.
    ASSERT_TRUE(chooseFromMenu(c.act));
    EXPECT_EQ(GCSPRACHE, "eng");
    EXPECT_TRUE(journal().empty());
    EXPECT_EQ(pulldown(main.shell->HANDLE(), 0), caption);
  }
}

// With no tool form, the tool window is not relabelled either: only the main window changes.
TEST_F(DlgSpracheTest, WithoutTheFormOnlyTheMainWindowIsRelabelled) {
  TESTWINDOW first("First", "ANALYSE");
  ASSERT_TRUE(chooseFromMenu([](DLGSPRACHE& dlg) {
    dlg.LISTE()->SETCURRENTITEMNO(rowOf("ger"));
    SEND(&dlg, "CHOOSEWEITER");
  }));
  EXPECT_EQ(GCSPRACHE, "ger");
  EXPECT_TRUE(journal().empty());
  const std::string german = GASPRACHEN[std::size_t(rowOf("ger") - 1)].cPfad;
  EXPECT_EQ(pulldown(main.shell->HANDLE(), 0), menuText(german, "PROGRAMM_C"));
}

// The current language is on the last row, so a double click near the top of the list hits the
// first row, which holds another language.
TEST_F(DlgSpracheTest, ADoubleClickOnAnotherLanguageActsAsApply) {
  // the current language on a later row; the first row is another one
  const std::string current = GASPRACHEN.back().cCode;
  const std::string first = GASPRACHEN.front().cCode;
  ASSERT_NE(current, first);
  GCSPRACHE = current;
  ASSERT_TRUE(chooseFromMenu([](DLGSPRACHE& dlg) {
    RECT r{};
    GetClientRect(dlg.LISTE()->HANDLE(), &r);
    // A quarter of the width and 5 down from the top lands on the first row.
    UserDoubleClick(dlg.LISTE()->HANDLE(), r.right / 4, 5);
  }));
  EXPECT_EQ(GCSPRACHE, first);
}

TEST_F(DlgSpracheTest, TheHelpButtonShowsTheTopicOfTheLanguageChoice) {
  withHelpFiles();
  ASSERT_TRUE(chooseFromMenu([](DLGSPRACHE& dlg) {
    SEND(&dlg, "CHOOSEHILFE");
    // The help button must show the topic of the language choice. Cancel follows, so the language
    // does not change.
    const std::string topic = GOSHELL->HELPDISPLAYOBJECT()->TOPIC();
    EXPECT_NE(topic.find("a_spracheauswahl"), std::string::npos) << topic;
    SEND(&dlg, "CHOOSEABBRECHEN");
  }));
}

// A language file whose code page this computer does not use, beside the shipped ones.
class DlgSpracheCodePage : public DlgSpracheTest {
 protected:
  // A program data folder with copies of the shipped English and German files plus a Russian file
  // whose two code page entries differ. SPRACHENLADEN rebuilds GASPRACHEN from this folder.
  DlgSpracheCodePage() {
    for (const char* file : {"tsm_eng.lng", "tsm_ger.lng"})
      std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, folder.file(file));
    tsmtest::writeFile(folder.file("tsm_rus.lng"),
                       "[LANGUAGE]\nLANG_ISO=rus\nLANG_TEXT=Russkij\nLANG_CODEPAGE_FILE=65001\n"
                       "LANG_CODEPAGE_COMP=1251\n");
    GCPFADPROGDATA = folder.path().string() + "/";
    WINSHELL::SPRACHENLADEN();
  }
  tsmtest::TempDir folder;
};

TEST_F(DlgSpracheCodePage, ALanguageThatDoesNotFitIsAskedForAndNoKeepsTheLanguage) {
  ASSERT_GT(rowOf("rus"), 0);
  // The Russian row must carry the warning flag, or no question would be asked.
  ASSERT_TRUE(GASPRACHEN[std::size_t(rowOf("rus") - 1)].lWarnung);
  struct CASE {
    const char* current;
    int answer;
    bool withSecondText;
    const char* after;
  } const cases[] = {
      {"eng", BOXREPLYNO, false, "eng"},
      {"ger", BOXREPLYNO, true, "ger"},
      {"eng", BOXREPLYYES, false, "rus"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(std::string(c.current) + (c.answer == BOXREPLYYES ? " yes" : " no"));
    GCSPRACHE = c.current;
    // Relabels to the current language first, so the dialog's texts and its question are in that
    // language.
    main.shell->SPRACHE();
    std::vector<std::string> captions, texts;
    std::vector<uint32_t> types;
    // The observer records the box and answers it at once, without showing a real dialog.
    SETBOXOBSERVER([&](const TEXTBOX& box) {
      captions.push_back(box.CAPTION());
      texts.push_back(box.TEXT());
      types.push_back(box.TYPE());
      return c.answer;
    });
    TEXTTABLE dialogTexts;
    ASSERT_TRUE(chooseFromMenu([&](DLGSPRACHE& dlg) {
      // Keeps the dialog's texts, since the expected question is built from entries 1 to 3 of that
      // table.
      dialogTexts = dlg._ATEXTE;
      dlg.LISTE()->SETCURRENTITEMNO(rowOf("rus"));
      SEND(&dlg, "CHOOSEWEITER");
    }));
    SETBOXOBSERVER({});
    ASSERT_EQ(texts.size(), 1u);
    const std::string want =
        c.withSecondText ? dialogTexts[2] + "\n\n" + dialogTexts[3] : dialogTexts[2];
    EXPECT_EQ(texts[0], want);
    EXPECT_EQ(captions[0], dialogTexts[1]);
    EXPECT_EQ(types[0], 36u);
    // No keeps the current language; Yes switches to Russian.
    EXPECT_EQ(GCSPRACHE, c.after);
  }
  // the German and English wording differ: the question was asked in the current language
  GCSPRACHE = "eng";
}

TEST_F(DlgSpracheCodePage, WithoutLanguageFilesTheOnlyRowSaysSoAndApplyEndsWithNothing) {
  // Empties the language folder, so that the reload finds no language file at all.
  std::filesystem::remove_all(folder.path());
  std::filesystem::create_directories(folder.path());
  WINSHELL::SPRACHENLADEN();
  // With no language files the table still has one row, the message that says so.
  ASSERT_EQ(GASPRACHEN.size(), 1u);
  GCSPRACHE = "eng";
  DLGSPRACHE* seen = nullptr;
  std::string shown;
  int selected = -1;
  tsmtest::WHENSHOWN<DLGSPRACHE> person([&](DLGSPRACHE& dlg) {
    seen = &dlg;
    shown = dlg.LISTE()->GETITEM(1);
    selected = dlg.LISTE()->CURRENTITEMNO();
    SEND(&dlg, "CHOOSEWEITER");
  });
  DLGSPRACHE dlg(main.shell.get());
  dlg.SHOW();
  ASSERT_TRUE(person.ran());
  EXPECT_EQ(seen, &dlg);
  EXPECT_EQ(shown, "No language files found");
  EXPECT_EQ(selected, 1);
  // Apply on that row gives a RESULT of 0.
  EXPECT_EQ(dlg.RESULT, 0);
}

TEST_F(DlgSpracheTest, ScreenshotsOfTheMainWindowWithItsMenuAndOfTheDialogInBothLanguages) {
  for (const char* language : {"eng", "ger"}) {
    SCOPED_TRACE(language);
    GCSPRACHE = language;
    main.shell->SPRACHE();
    // Lets the relabelled window repaint before the screenshots are taken.
    RunEventsFor(50);
    ASSERT_TRUE(UserOpenMenu(main.shell->HANDLE(), 0));
    UserHoverMenuItem(main.shell->HANDLE(), MENUEXTRA_FIRSTID + 7);
    EXPECT_TRUE(SaveWindowScreenshot(main.shell->HANDLE(),
                                     output(std::string("main_window_menu_program_") + language + ".png").c_str()));
    UserCloseMenu(main.shell->HANDLE());
    ASSERT_TRUE(UserOpenMenu(main.shell->HANDLE(), 2));
    EXPECT_TRUE(SaveWindowScreenshot(main.shell->HANDLE(),
                                     output(std::string("main_window_menu_windows_") + language + ".png").c_str()));
    UserCloseMenu(main.shell->HANDLE());
    DLGSPRACHE dlg(main.shell.get());
    tsmtest::WHENSHOWN<DLGSPRACHE> person([&](DLGSPRACHE& d) {
      RunEventsFor(50);
      // Saves the dialog as it shows in each language, then Cancel closes it without a switch.
      EXPECT_TRUE(SaveWindowScreenshot(d.HANDLE(), output(std::string("language_dialog_") + language + ".png").c_str()));
      SEND(&d, "CHOOSEABBRECHEN");
    });
    dlg.SHOW();
    EXPECT_TRUE(person.ran());
  }
}

}  // namespace
}  // namespace dlg_sprache_test
