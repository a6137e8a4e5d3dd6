// The main window's menu commands, driven as a user drives them (menu clicks and shortcuts on the
// real main window): quitting, the three switches, help, the project's web documents, the printer
// set-up with its restore on cancel, the tool-window toggles and the cascade.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/dlg_editor.h"
#include "app/shell/dlg_farben.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/dlg_urheber.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "dialog_fixture.h"
#include "graphics/windows/g_data_window.h"
#include "helpers/ini_file.h"
#include "helpers/men_extra.h"
#include "platform/gui/app_window.h"
#include "platform/gui/late_bind.h"
#include "platform/gui/printing_device.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/sys/shell_execute.h"
#include "platform/user/desktop.h"
#include "platform/user/menu.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "shell_test_windows.h"
#include "support/desktop_opener.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

// a namespace of its own, so that its using-directive stays out of the files compiled with it
namespace win_shell_befehle_test {
namespace {

using namespace user;
using tsmtest::journal;
using tsmtest::TESTFORM;
using tsmtest::TESTWINDOW;

// Lets queued window events run, so that what a key or menu click posts has been handled before
// the test checks the result.
void settle() { RunEventsFor(30); }

// The item of a row of the menu table.
UINT item(std::size_t row) { return UINT(MENUEXTRA_FIRSTID + row); }

// Each test gets a fresh shell window in main; the observers that tests install capture the test's
// own locals by reference, so the destructor removes them before those locals are gone.
class WinShellBefehle : public ::testing::Test {
 protected:
  WinShellBefehle() {
    // Entries journalled while the shell was built are dropped, so each test compares only what
    // its own actions recorded.
    journal().clear();
    // shown as the program shows it, without the start pause
    main.shell->GTOPAPPWINDOW::SHOW();
    settle();
  }
  // The three observers are reset to empty ones, so a box, a shell-execute call or a printer
  // set-up in a later test cannot reach a lambda whose captured variables no longer exist.
  ~WinShellBefehle() override {
    SETBOXOBSERVER({});
    sys::SetShellExecuteRecorder({});
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, {});
  }
  HWND hwnd() const { return main.shell->HANDLE(); }
  // A click on an entry of a pull-down.
  void choose(int pulldown, std::size_t row) {
    // UserOpenMenu fails while the menu is disabled; the ASSERT returns only from choose, and the
    // row in the message tells which click it was.
    ASSERT_TRUE(UserOpenMenu(hwnd(), pulldown)) << row;
    UserChooseMenuItem(hwnd(), item(row));
    settle();
  }
  // Keys go down in the given order and come up in reverse, as a user holds a chord: for
  // {VK_CONTROL, 'B'} that is Ctrl down, B down, B up, Ctrl up.
  void press(std::vector<WPARAM> chord) {
    for (WPARAM k : chord) UserKeyDown(hwnd(), k);
    for (auto it = chord.rbegin(); it != chord.rend(); ++it) UserKeyUp(hwnd(), *it);
    settle();
  }
  // Whether a click on the entry showed a dialog of class T (closed again at once).
  template <class T>
  bool opens(int pulldown, std::size_t row) {
    // The watcher must be in place before the click, since the click returns only after the dialog
    // it opens has closed.
    tsmtest::WHENSHOWN<T> person([](T&) {});
    choose(pulldown, row);
    return person.ran();
  }
  // Reads the check mark from the real menu bar by command id rather than from the table, so it
  // checks what the user sees.
  bool checked(std::size_t row) const {
    return (GetMenuState(GetMenu(main.shell->HANDLE()), item(row), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  // Copies both help files from the build's ProgData into the user folder; SPRACHE then runs
  // again, after which the help test finds the English file bound.
  void withHelpFiles() {
    for (const char* file : {"tesselmar_e.chm", "tesselmar_d.chm"})
      std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, GCPFADUSER + file);
    main.shell->SPRACHE();
  }
  std::string ini() const { return GCPFADUSER + "tesselmar.ini"; }

  tsmtest::ShellWindow main;
};

// Ctrl+B is answered No, then Yes: only the Yes closes the window and writes the profile.
TEST_F(WinShellBefehle, CtrlBQuitsOnlyForAYesAndTheProfileIsWritten) {
  GLENDENACHFRAGE = true;
  std::vector<std::string> questions;
  // Read by reference on each box, so setting it to Yes further down changes the answer to the
  // second question only.
  int answer = BOXREPLYNO;
  SETBOXOBSERVER([&](const TEXTBOX& box) {
    questions.push_back(box.TEXT());
    return answer;
  });
  press({VK_CONTROL, 'B'});
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], main.shell->ASPR()[11]);
  EXPECT_NE(main.shell->HANDLE(), nullptr);
  EXPECT_EQ(GOSHELL, main.shell.get());
  // Passes whether the profile was not written at all or holds no "T", since a No must store
  // nothing.
  EXPECT_FALSE(std::filesystem::exists(ini()) && GETINISTRING("Config", "EndeNachfrage", ini()) == "T");

  answer = BOXREPLYYES;
  press({VK_CONTROL, 'B'});
  EXPECT_EQ(questions.size(), 2u);
  EXPECT_EQ(main.shell->HANDLE(), nullptr);
  // After a Yes the profile holds the switch and the language, eng being the fixture's language.
  EXPECT_EQ(GETINISTRING("Config", "EndeNachfrage", ini()), "T");
  EXPECT_EQ(GETINISTRING("Config", "Sprache", ini()), "eng");
}

TEST_F(WinShellBefehle, ShortcutsAndClicksDoNothingWhileTheMenuIsDisabled) {
  withHelpFiles();
  GLENDENACHFRAGE = false;
  main.shell->MENUE()->DISABLEALLITEMS();
  // The function key, the Ctrl+function-key shortcut and Ctrl+B are all pressed while every item
  // is disabled; none of them may reach its command.
  press({VK_F1});
  press({VK_CONTROL, VK_F1});
  press({VK_CONTROL, 'B'});
  EXPECT_NE(main.shell->HANDLE(), nullptr);
  EXPECT_EQ(main.shell->HELPDISPLAYOBJECT()->WINDOW(), nullptr);
  for (int p = 0; p < 4; ++p) EXPECT_FALSE(UserOpenMenu(hwnd(), p)) << p;
  main.shell->MENUE()->ENABLEALLITEMS();
  press({VK_F1});
  // The help files are present, so F1 working once the items are enabled again shows that only the
  // disabling kept it silent before.
  EXPECT_EQ(main.shell->HELPDISPLAYOBJECT()->PANE(), "contents");
}

// Each switch in its row: its global, and its key in the profile; rows 7, 9 and 10 of the first
// pull-down.
TEST_F(WinShellBefehle, EachSwitchClickedTwiceReturnsToItsStartAndOnceIsStoredAsF) {
  struct SWITCH {
    std::size_t row;
    bool* value;
    const char* iniKey;
  } const switches[] = {{7, &GLTOOLTIP, "Tooltip"}, {9, &GLBEGRUESSUNG, "Begruessung"},
                        {10, &GLENDENACHFRAGE, "EndeNachfrage"}};
  for (const SWITCH& s : switches) {
    SCOPED_TRACE(s.iniKey);
    // Both starting states are tried, so a command that only sets or only clears would fail one of
    // them.
    for (const bool start : {true, false}) {
      *s.value = start;
      // Element 1 of the row is the symbol that CHECKITEM and UNCHECKITEM take; the mark is first
      // made to agree with the global.
      if (start) main.shell->MENUE()->CHECKITEM(main.shell->MENUEITEMS()[s.row].asArray()[1]);
      else main.shell->MENUE()->UNCHECKITEM(main.shell->MENUEITEMS()[s.row].asArray()[1]);
      choose(0, s.row);
      EXPECT_EQ(*s.value, !start);
      EXPECT_EQ(checked(s.row), !start);
      choose(0, s.row);
      EXPECT_EQ(*s.value, start);
      EXPECT_EQ(checked(s.row), start);
    }
  }
  // each switched off once; the close stores them without asking
  GLTOOLTIP = GLBEGRUESSUNG = GLENDENACHFRAGE = true;
  // MENUESHELL checks the three entries again from the globals, all true here, before each is
  // clicked off once.
  main.shell->MENUESHELL();
  for (const SWITCH& s : switches) choose(0, s.row);
  // With the ask-before-quitting switch now off, any box shown on the close fails the test.
  SETBOXOBSERVER([](const TEXTBOX&) {
    ADD_FAILURE() << "asked before quitting";
    return BOXREPLYNO;
  });
  main.shell->ENDWINDOW();
  ASSERT_EQ(main.shell->HANDLE(), nullptr);
  // Each switch turned off is stored as "F" when the window closes.
  for (const SWITCH& s : switches) EXPECT_EQ(GETINISTRING("Config", s.iniKey, ini()), "F") << s.iniKey;
}

// The windows and the form live in a block, so all are destroyed before GOCALCTOOLS is checked
// after it.
TEST_F(WinShellBefehle, TheTooltipSwitchReachesTheFormThenTheWindowsInTheirOrder) {
  {
    TESTWINDOW first("First", "ANALYSE"), second("Second", "SHIFT");
    choose(0, 7);
    // no form: the windows are told all the same
    EXPECT_EQ(journal(), (std::vector<std::string>{"TOOLTIPNEU First", "TOOLTIPNEU Second"}));
    journal().clear();
    TESTFORM form(main.shell.get());
    choose(0, 7);
    // With a form present it is told first, then the windows in the order they were registered.
    EXPECT_EQ(journal(), (std::vector<std::string>{"TOOLTIPNEU form", "TOOLTIPNEU First", "TOOLTIPNEU Second"}));
  }
  EXPECT_EQ(GOCALCTOOLS, nullptr);
}

TEST_F(WinShellBefehle, HelpShowsTheContentsTheIndexAndTheProductsTopic) {
  withHelpFiles();
  HELPDISPLAY* help = main.shell->HELPDISPLAYOBJECT();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->FILE(), GCPFADUSER + "tesselmar_e.chm");
  EXPECT_TRUE(help->ISHTMLHELP());
  // F1 is the shortcut of row 35 and Ctrl+F1 that of row 36, so their clicks below must give the
  // same panes as the keys.
  press({VK_F1});
  EXPECT_EQ(help->PANE(), "contents");
  EXPECT_FALSE(help->TOPIC().empty());
  press({VK_CONTROL, VK_F1});
  EXPECT_EQ(help->PANE(), "index");
  // Row 33, the first entry of the help pull-down, shows a topic whose name contains the product's
  // name.
  choose(3, 33);
  EXPECT_NE(help->TOPIC().find("a_tesselmar"), std::string::npos) << help->TOPIC();
  choose(3, 35);
  EXPECT_EQ(help->PANE(), "contents");
  choose(3, 36);
  EXPECT_EQ(help->PANE(), "index");
  // A help request sent to the window shows the contents pane, as F1 does.
  EVENT request(hwnd(), 0x0053 /* WM_HELP */, 0, 0, main.shell.get());
  main.shell->HELPREQUEST(request);
  EXPECT_EQ(help->PANE(), "contents");
}

// The recorder answers SE_OPENED for each call, so nothing is really opened and each request is
// captured in order.
TEST_F(WinShellBefehle, TheWebEntriesOpenTheGermanDocumentsForGermanOnlyAndTheEnglishOtherwise) {
  std::vector<sys::SHELLEXECUTECALL> calls;
  sys::SetShellExecuteRecorder([&](const sys::SHELLEXECUTECALL& call) {
    calls.push_back(call);
    return sys::SE_OPENED;
  });
  const std::string site = "https://tesselmar.example.org/";
  const std::vector<std::string> german = {site + "de/tesselmar.html", site + "de/fragen.html#tesselmar",
                                           site + "de/referenzen.html", site + "de/tesselmar_historie.pdf"};
  const std::vector<std::string> english = {site + "en/tesselmar.html", site + "en/faq.html#tesselmar",
                                            site + "en/references.html", site + "en/tesselmar_history.pdf"};
  // French is there to show that any language other than German gets the English documents.
  for (const char* language : {"ger", "eng", "fre"}) {
    SCOPED_TRACE(language);
    GCSPRACHE = language;
    calls.clear();
    // Row 41 is a separator, so these four rows are the web entries of the help pull-down.
    for (std::size_t row : {38, 39, 40, 42}) choose(3, row);
    ASSERT_EQ(calls.size(), 4u);
    const std::vector<std::string>& want = std::string(language) == "ger" ? german : english;
    for (std::size_t n = 0; n < 4; ++n) {
      EXPECT_EQ(calls[n].cFile, want[n]);
      EXPECT_EQ(calls[n].cVerb, "open");
      EXPECT_EQ(calls[n].cParameters, "");
      EXPECT_EQ(calls[n].cDirectory, "");
      EXPECT_EQ(calls[n].nShow, 1);
      EXPECT_EQ(calls[n].hOwner, main.shell->HANDLE());
    }
  }
  // GCSPRACHE is shared by every test, so it is put back to the fixture's language.
  GCSPRACHE = "eng";
}

TEST_F(WinShellBefehle, TheWebEntriesSayWhenTheDesktopCannotOpenThem) {
  // the message service's own text, then the address on a line of its own
  const std::string reason = GETSPRACHFILETEXT(*GOMSG)[4];
  // A text of "-" stands for none found, which would make the expected message wrong.
  ASSERT_NE(reason, "-");
  const std::string site = "https://tesselmar.example.org/";
  const std::vector<std::pair<std::size_t, std::string>> entries = {
      {38, site + "en/tesselmar.html"}, {39, site + "en/faq.html#tesselmar"},
      {40, site + "en/references.html"}, {42, site + "en/tesselmar_history.pdf"}};
  tsmtest::FailingOpener opener;
  // ScopedEnv puts PATH back when the test ends; each PATH points at a folder where the desktop
  // opener either fails or is missing.
  tsmtest::ScopedEnv env;
  for (const std::string& path : {opener.failingPath(), opener.missingPath()}) {
    SCOPED_TRACE(path);
    env.set("PATH", path);
    for (const auto& [row, address] : entries) {
      SCOPED_TRACE(address);
      // The last error is cleared first, so the wait can only be satisfied by this click's own
      // message.
      GOMSG->HIDEFEHLER();
      choose(3, row);
      // a failing opener reports when it ends; a missing one at once
      EXPECT_TRUE(RunEventsUntil([&] { return GOMSG->GETFEHLER() == reason + "\r\n" + address; }, 30000))
          << GOMSG->GETFEHLER();
      EXPECT_TRUE(GOMSG->FEHLERBOX()->ISVISIBLE());
    }
  }
}

TEST_F(WinShellBefehle, TheSettingsEntriesOpenTheirDialogsOverTheMainWindow) {
  // each person waits for its own dialog while the menu click runs the dialog's modal loop
  EXPECT_TRUE(opens<DLGFARBEN>(0, 4));
  EXPECT_TRUE(opens<DLGEDITOR>(0, 5));
  EXPECT_TRUE(opens<DLGURHEBER>(3, 44));
  // the printer set-up from the menu: cancelled, and no notice, since the menu asks for none
  tsmtest::TempDir here;
  // A PDF printer writing to a temporary folder gives the set-up dialog a printer to show; it is
  // dropped again at the end.
  GODRUCKER = std::make_shared<PRINTINGDEVICE>("PDF,pdf," + here.path().string());
  int shown = 0;
  SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
    ++shown;
    u.KEY(VK_ESCAPE);
  });
  GOMSG->HIDEHINWEIS();
  // Row 6 asks for no notice, so the notice box stays hidden after the Escape.
  choose(0, 6);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(GOMSG->HINWEISBOX()->ISVISIBLE());
  GODRUCKER.reset();
}

// The default-printer variable names printerHere, so the case without a printer gets one made with
// 1 copy, portrait and A4.
TEST_F(WinShellBefehle, APrinterSetUpCancelledRestoresThePrinterAndItsPage) {
  tsmtest::TempDir here, there;
  const std::string printerHere = "PDF,pdf," + here.path().string();
  const std::string printerThere = "PDF,pdf," + there.path().string();
  tsmtest::ScopedEnv env;
  env.set(PRINTINGDEVICE::DEFAULTDEVICEVARIABLE, printerHere);
  struct CASE {
    const char* what;
    bool existing;  // GODRUCKER made before; else the default printer is made
    bool confirm;
    bool notice;
  } const cases[] = {
      {"cancelled", true, false, false},
      {"cancelled, notice asked for", true, false, true},
      {"confirmed", true, true, true},
      {"no printer yet, cancelled", false, false, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    GODRUCKER.reset();
    if (c.existing) {
      GODRUCKER = std::make_shared<PRINTINGDEVICE>(printerHere);
      GODRUCKER->SETCOPIES(2);
      GODRUCKER->SETORIENTATION(PRINTINGDEVICE::DMORIENT_LANDSCAPE);
      GODRUCKER->SETPAPERSIZE(PRINTINGDEVICE::DMPAPER_A5);
    }
    // A second owner of the printer object, as a running printout would hold it.
    const std::shared_ptr<PRINTINGDEVICE> holder = GODRUCKER;  // a printout under way
    const int copies = c.existing ? 2 : 1;
    const int orientation = c.existing ? PRINTINGDEVICE::DMORIENT_LANDSCAPE : PRINTINGDEVICE::DMORIENT_PORTRAIT;
    const int paper = c.existing ? PRINTINGDEVICE::DMPAPER_A5 : PRINTINGDEVICE::DMPAPER_A4;
    int width = 0, height = 0;
    // The expected width and height come from the paper's own lengths; an unknown size stops the
    // case.
    ASSERT_TRUE(PRINTINGDEVICE::PAPERLENGTHS(paper, &width, &height));
    int shown = 0;
    SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER& u) {
      ++shown;
      // The dialog picks the other folder, 3 copies, portrait and A3, then confirms with Enter or
      // cancels with Escape.
      u.CHOOSE(ARRAY{printerThere, 3, PRINTINGDEVICE::DMORIENT_PORTRAIT, PRINTINGDEVICE::DMPAPER_A3});
      u.KEY(c.confirm ? VK_RETURN : VK_ESCAPE);
    });
    GOMSG->HIDEHINWEIS();
    // The call returns true only when the set-up was confirmed.
    EXPECT_EQ(main.shell->PRODRUCKEREINSTELLEN(c.notice), c.confirm);
    EXPECT_EQ(shown, 1);
    ASSERT_TRUE(GODRUCKER);
    EXPECT_TRUE(GODRUCKER->ISVALID());
    if (c.confirm) {
      // A confirmed set-up changes the very object the holder has, so it ends with 3 copies on A3.
      EXPECT_EQ(GODRUCKER, holder);
      EXPECT_EQ(GODRUCKER->DEVICE() + "," + GODRUCKER->DRIVER() + "," + GODRUCKER->PORT(), printerThere);
      EXPECT_EQ(GODRUCKER->COPIES(), 3);
      EXPECT_EQ(GODRUCKER->ORIENTATION(), PRINTINGDEVICE::DMORIENT_PORTRAIT);
      EXPECT_EQ(GODRUCKER->PAPERSIZE(), PRINTINGDEVICE::DMPAPER_A3);
    } else {
      if (holder) {
        // the object replaced lives on for whoever holds it
        EXPECT_NE(GODRUCKER, holder);
        EXPECT_TRUE(holder->ISVALID());
      }
      EXPECT_EQ(GODRUCKER->DEVICE() + "," + GODRUCKER->DRIVER() + "," + GODRUCKER->PORT(), printerHere);
      EXPECT_EQ(GODRUCKER->COPIES(), copies);
      EXPECT_EQ(GODRUCKER->ORIENTATION(), orientation);
      EXPECT_EQ(GODRUCKER->PAPERSIZE(), paper);
      EXPECT_EQ(GODRUCKER->PAPERWIDTH(), width);
      EXPECT_EQ(GODRUCKER->PAPERHEIGHT(), height);
    }
    // The notice appears only when it was asked for and the set-up was cancelled.
    EXPECT_EQ(GOMSG->HINWEISBOX()->ISVISIBLE(), c.notice && !c.confirm);
    if (c.notice && !c.confirm) {
      // the box lays its text out in lines
      std::string notice = GOMSG->HINWEISBOX()->_OFIXEDTEXT->TEXTVALUE();
      // Trailing spaces, CR and LF from the line layout are cut before the comparison.
      notice.erase(notice.find_last_not_of(" \r\n") + 1);
      EXPECT_EQ(notice, main.shell->ASPR()[16]);
    }
  }
  // a printer that is no printer: the error, and no set-up dialog
  GODRUCKER = std::make_shared<PRINTINGDEVICE>("No printer of Tesselmar,cups,");
  ASSERT_FALSE(GODRUCKER->ISVALID());
  int shown = 0;
  SETDIALOGOBSERVER(DIALOGKIND::PRINTSETUP, [&](DIALOGUSER&) { ++shown; });
  EXPECT_FALSE(main.shell->PRODRUCKEREINSTELLEN(true));
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(GOMSG->GETFEHLER(), main.shell->ASPR()[1]);
  // Both boxes and the global printer are cleared, so nothing carries over to later tests.
  GOMSG->HIDEHINWEIS();
  GOMSG->HIDEFEHLER();
  GODRUCKER.reset();
}

TEST_F(WinShellBefehle, AWindowEntryClosesItsOpenWindowElseAsksTheFormToOpenIt) {
  // neither form nor window: nothing happens
  choose(2, 20);
  EXPECT_TRUE(journal().empty());
  {
    TESTWINDOW analysis("Analyse", "ANALYSE");
    // The entry is checked by hand, as the tool window does on creation.
    main.shell->MENUE()->CHECKITEM(SYMBOL("MENUE1_3_1"));
    EXPECT_TRUE(checked(20));
    choose(2, 20);
    EXPECT_EQ(journal(), (std::vector<std::string>{"BUTBEENDEN Analyse"}));
    EXPECT_EQ(WINCOUNT(), 0);
    // the window unchecks its own entry; the command never checks or unchecks (this one does not)
    EXPECT_TRUE(checked(20));
    // Unchecked by hand again, as the closing window would, so the entry is clean for the rows
    // below.
    main.shell->MENUE()->UNCHECKITEM(SYMBOL("MENUE1_3_1"));
  }
  journal().clear();
  TESTFORM form(main.shell.get());
  struct CASE {
    std::size_t row;
    const char* launcher;
  } const cases[] = {{20, "BUTANALYSESTART"}, {21, "BUTGITTERSTART"}, {22, "BUTPOLYSTART"},
                     {23, "BUTSHIFTSTART"},   {24, "BUTASCIISTART"},  {25, "BUTBINARYSTART"},
                     {26, "BUTEXTRACTSTART"}, {27, "BUTEXPORTSTART"}, {28, "BUTIMPORTSTART"}};
  for (const CASE& c : cases) {
    journal().clear();
    // Each window row asks the form to run its own launcher and nothing else; row 29 is a
    // separator and is left out.
    choose(2, c.row);
    EXPECT_EQ(journal(), (std::vector<std::string>{std::string(c.launcher) + " form"})) << c.row;
  }
  // the protocol file through the form
  journal().clear();
  // Row 18 opens the protocol file through the form, and the shell stays open.
  choose(1, 18);
  EXPECT_EQ(journal(), (std::vector<std::string>{"BUTEDITPROTODATEI form"}));
  EXPECT_NE(main.shell->HANDLE(), nullptr);
}

TEST_F(WinShellBefehle, CloseAllClosesEveryWindowTheLastRegisteredFirst) {
  // Row 31 with no window open records nothing.
  choose(2, 31);  // none open: nothing
  EXPECT_TRUE(journal().empty());
  auto a = std::make_unique<TESTWINDOW>("A", "ANALYSE");
  auto b = std::make_unique<TESTWINDOW>("B", "ASCII");
  auto c = std::make_unique<TESTWINDOW>("C", "POLY");
  choose(2, 31);
  // Windows registered A, B, C are closed C, B, A, and none is left in the registry.
  EXPECT_EQ(journal(), (std::vector<std::string>{"BUTBEENDEN C", "BUTBEENDEN B", "BUTBEENDEN A"}));
  EXPECT_EQ(WINCOUNT(), 0);
}

TEST_F(WinShellBefehle, TheCascadePlacesTheVisibleWindowsFromTheTopLeftAndTheMainWindowLast) {
  // Gives left, top, width and height, so sizes and places compare as one vector.
  auto place = [](HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return std::vector<int>{r.left, r.top, r.right - r.left, r.bottom - r.top};
  };
  // none open: the main window alone, at its default size
  main.shell->SETSIZE(DIMENSION(600, 500));
  choose(2, 30);
  // The 600 by 500 set before is not kept: with nothing else open the cascade puts the main window
  // at 10,10 in 796 by 678.
  EXPECT_EQ(place(hwnd()), (std::vector<int>{10, 10, 796, 678}));

  TESTWINDOW first("First", "ANALYSE"), hidden("Hidden", "GITTER"), third("Third", "POLY");
  for (TESTWINDOW* w : {&first, &third}) {
    w->SETSIZE(DIMENSION(300, 200));
    w->SHOW();
  }
  hidden.SETSIZE(DIMENSION(300, 200));
  const std::vector<int> hiddenBefore = place(hidden.HANDLE());
  // The two windows' showing is handled before the cascade, which places only visible windows.
  settle();
  choose(2, 30);
  EXPECT_EQ(place(first.HANDLE()), (std::vector<int>{10, 10, 300, 200}));
  EXPECT_EQ(place(third.HANDLE()), (std::vector<int>{30, 30, 300, 200}));
  EXPECT_EQ(place(hidden.HANDLE()), hiddenBefore);
  EXPECT_FALSE(hidden.ISVISIBLE());
  // The visible windows step by 20 from 10,10: First at 10, Third at 30, and the main window last
  // at 50; Hidden is skipped and keeps its place.
  EXPECT_EQ(place(hwnd()), (std::vector<int>{50, 50, 796, 678}));
}

}  // namespace
}  // namespace win_shell_befehle_test
