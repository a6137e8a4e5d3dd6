// The tool form as a window inside the real main window: its building (place, texts, erased
// protocol file, grid numbers), the language switch, the status-bar descriptions, tooltips,
// colours, the lock during a run, the command buttons, and the bound edits' filter and normal form
// driven by the platform's key events.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "helpers/men_extra.h"
#include "helpers/status_bar2.h"
#include "platform/gui/app_window.h"
#include "platform/gui/brush.h"
#include "platform/gui/color.h"
#include "platform/gui/text_box.h"
#include "platform/help/help_display.h"
#include "platform/sys/shell_execute.h"
#include "platform/user/user.h"
#include "platform/user/message.h"
#include "stand_in.h"
#include "support/desktop_opener.h"
#include "support/scoped_env.h"
#include "terrix/terrix.h"
#include "toolform_fixture.h"

namespace fs = std::filesystem;

namespace {

// Names of the four bound edits in the order west, east, north, south. This is the same order as
// bound(n), so kBound[n] + "_C" is the caption key of bound(n).
const char* const kBound[4] = {"SLEEXTRACTWEST", "SLEEXTRACTEAST", "SLEEXTRACTNORTH", "SLEEXTRACTSOUTH"};

// Reads the key from the DTACALCTOOLS_CONTROL section of the language file for the code. The tests
// compare against the file's own texts, so they keep holding when those texts change.
std::string controlText(const std::string& code, const std::string& key) {
  return tsmtest::languageText(tsmtest::langFile(code), "DTACALCTOOLS_CONTROL", key);
}

// Each test gets its own fixture f: a main window (f.window) with the tool form (f.form) inside
// it.
class FormTest : public ::testing::Test {
 protected:
  // n must be 0 to 3, in the order west, east, north, south, the same as kBound.
  SINGLELINEEDIT* bound(int n) const {
    SINGLELINEEDIT* edits[4] = {f.form->ODCSLEEXTRACTWEST, f.form->ODCSLEEXTRACTEAST, f.form->ODCSLEEXTRACTNORTH,
                                f.form->ODCSLEEXTRACTSOUTH};
    return edits[n];
  }
  tsmtest::ToolForm f;
};

// Builds the form by hand on a bare main window, so that GCPFADPROTO can point at the stale
// protocol file before the constructor runs.
TEST(FormBuilding, AStaleProtocolFileIsErasedAndTheFormFillsTheCanvasLessAMenuStrip) {
  tsmtest::ShellWindow window;
  GCPFADPROTO = window.surroundings.userFolder() + "UserData/";
  // Only the file's existence matters; its contents are never read.
  std::ofstream(GCPFADPROTO + "protocol.log") << "a protocol of an earlier run\r\n";
  DTACALCTOOLS form(window.shell.get());
  // Constructing the form must erase the file and register the form in GOCALCTOOLS.
  EXPECT_FALSE(fs::exists(GCPFADPROTO + "protocol.log"));
  EXPECT_EQ(GOCALCTOOLS, &form);
  // The form starts below the menu strip and is that much shorter than the canvas: on an 800x600
  // canvas with a strip of 20, the form sits at (0, 20) and measures 800x580.
  const BOUNDINGBOX canvas = window.shell->CANVASAREA();
  const int strip = user::GetSystemMetrics(user::SM_CYMENU);
  EXPECT_EQ(strip, 20);
  EXPECT_EQ(form.ORIGIN().X, 0);
  EXPECT_EQ(form.ORIGIN().Y, strip);
  EXPECT_EQ(form.SIZE().WIDTH, canvas.WIDTH());
  EXPECT_EQ(form.SIZE().HEIGHT, canvas.HEIGHT() - strip);
  // a new size of the main window fits the form again
  window.shell->SETSIZE(DIMENSION(900, 700));
  // The resize reaches the form only as an event, so the events are pumped before the size is
  // checked.
  user::PumpEvents();
  EXPECT_EQ(form.SIZE().WIDTH, window.shell->CANVASAREA().WIDTH());
  EXPECT_EQ(form.SIZE().HEIGHT, window.shell->CANVASAREA().HEIGHT() - strip);
  // every control is a conditional control of the data window
  EXPECT_EQ(form.CONDITIONALCONTROLCOUNT(), 72u);
  form.DESTROY();
}

TEST_F(FormTest, TheLanguageFilesCaptionsReachControlsBoundEditsAndTextsAfterASwitch) {
  // English: captions and descriptions of the language file, the bound edits show their captions
  for (CONTROL* c : f.form->CONTROLS()) {
    const std::string name = c->NAMESYM().name;
    // Names the failing control in the output, since every control is checked in one loop.
    SCOPED_TRACE(name);
    const std::string caption = controlText("eng", name + "_C");
    const std::string description = controlText("eng", name + "_D");
    // A control with no caption in the file keeps its own caption. The description is compared
    // even when it is empty.
    if (!caption.empty()) { EXPECT_EQ(c->HYPERLABEL()->CAPTION, caption); }
    EXPECT_EQ(c->HYPERLABEL()->DESCRIPTION, description);
  }
  EXPECT_EQ(f.form->OCCBUTEXTRACTSTART->CAPTION(), controlText("eng", "BUTEXTRACTSTART_C"));
  // An empty bound edit shows its caption in place of a number.
  for (int n = 0; n < 4; ++n) EXPECT_EQ(bound(n)->TEXTVALUE(), controlText("eng", std::string(kBound[n]) + "_C"));
  EXPECT_EQ(f.form->ODCSLEEXPORTGITTER->TEXTVALUE(), "1");
  EXPECT_EQ(f.form->ODCSLEIMPORTGITTER->TEXTVALUE(), "1");
  // ASPR is the form's table of texts: entry 26 comes from the language file, and entry 13 is the
  // fixed "(unused)".
  EXPECT_EQ(f.form->ASPR()[26], tsmtest::formText(26));
  EXPECT_EQ(f.form->ASPR()[13], "(unused)");
  // German: a number stays, "0.0" and a word take the new caption
  bound(0)->SETTEXTVALUE("12.5");
  bound(1)->SETTEXTVALUE("0.0");
  // GCSPRACHE must be set before SPRACHE(), which reads it to load the other file.
  GCSPRACHE = "ger";
  f.form->SPRACHE();
  EXPECT_EQ(bound(0)->TEXTVALUE(), "12.5");
  EXPECT_EQ(bound(1)->TEXTVALUE(), controlText("ger", "SLEEXTRACTEAST_C"));
  EXPECT_EQ(bound(2)->TEXTVALUE(), controlText("ger", "SLEEXTRACTNORTH_C"));
  EXPECT_EQ(f.form->OCCBUTEXTRACTSTART->CAPTION(), controlText("ger", "BUTEXTRACTSTART_C"));
  EXPECT_EQ(f.form->ASPR()[1], tsmtest::formText(1, "ger"));
  // the engine speaks the language too: a file it cannot read is reported in German
  char* header = nullptr;
  // A file that cannot be read gives a result of 0, and geterrorcode then hands over the engine's
  // message; a null text counts as empty.
  EXPECT_EQ(getntvheader("/nonexistent/x.gsb", 0, &header), 0);
  char* text = nullptr;
  geterrorcode(&text);
  const std::string german = text ? text : "";
  // Switching back shows that the engine's message follows the language. Only the difference
  // between the two texts is checked, not their wording.
  GCSPRACHE = "eng";
  f.form->SPRACHE();
  EXPECT_EQ(getntvheader("/nonexistent/x.gsb", 0, &header), 0);
  geterrorcode(&text);
  const std::string english = text ? text : "";
  EXPECT_FALSE(english.empty());
  EXPECT_NE(german, english);
}

TEST_F(FormTest, AControlsDescriptionReachesTheStatusBarOncePerNotification) {
  // The cast must succeed, because CONTROLTEXT belongs to STATUSBAR.
  auto* bar = dynamic_cast<STATUSBAR*>(f.window.shell->STATUSBAROBJECT());
  ASSERT_NE(bar, nullptr);
  // Tooltips appear only on a shown window, so the window is shown and its events pumped first.
  f.window.shell->SHOW();
  user::PumpEvents();
  // LETZTESNOTIFY is static and outlives each test. Resetting it makes the first notification
  // count as new.
  DTACALCTOOLS::LETZTESNOTIFY = 0;
  // the mouse rests on a button: its tooltip is about to show, the form is told
  user::UserRestMouse(f.form->OCCBUTANALYSEOPEN->HANDLE());
  user::PumpEvents();
  EXPECT_EQ(bar->CONTROLTEXT(), controlText("eng", "BUTANALYSEOPEN_D"));
  // The form remembers the code of the notification it last handled, here 101.
  EXPECT_EQ(DTACALCTOOLS::LETZTESNOTIFY, 101u);
  // the same notification again does nothing, even with the mouse elsewhere
  user::UserMouseMove(f.form->OCCBUTHILFE->HANDLE(), 3, 3);
  // Sending code 101 straight to the canvas, with the mouse now over Help, leaves the bar
  // unchanged: a repeated code is skipped.
  user::SendMessageA(f.form->CANVASHANDLE(), user::WM_NOTIFY, 101, 0);
  EXPECT_EQ(bar->CONTROLTEXT(), controlText("eng", "BUTANALYSEOPEN_D"));
  // another control's notification updates
  user::UserRestMouse(f.form->OCCBUTHILFE->HANDLE());
  user::PumpEvents();
  EXPECT_EQ(bar->CONTROLTEXT(), controlText("eng", "BUTHILFE_D"));
  // tooltips off: no tooltip, no notification
  GLTOOLTIP = false;
  f.form->TOOLTIPNEU();
  for (CONTROL* c : f.form->CONTROLS()) EXPECT_EQ(user::GetWindowToolTip(c->HANDLE()), "") << c->NAMESYM().name;
  user::UserRestMouse(f.form->OCCBUTSTANDARD->HANDLE());
  user::PumpEvents();
  // With tooltips off, the bar still shows Help's description from before.
  EXPECT_EQ(bar->CONTROLTEXT(), controlText("eng", "BUTHILFE_D"));
  // GLTOOLTIP is global, so it is restored and the tooltips renewed for the tests that follow.
  GLTOOLTIP = true;
  f.form->TOOLTIPNEU();
  EXPECT_EQ(user::GetWindowToolTip(f.form->OCCBUTSTANDARD->HANDLE()), controlText("eng", "BUTSTANDARD_D"));
}

TEST_F(FormTest, NewColoursAreTakenByIdentityAndTheSameOnesOnlyRepaint) {
  // The file edit's brush is GABRUSHES[1] and the form's is GABRUSHES[3].
  const BRUSH* before = f.form->ODCSLEANALYSEDATEI->BACKGROUND();
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->COLORVALUE, GABRUSHES[1]->COLORVALUE);
  ASSERT_NE(f.form->BACKGROUND(), nullptr);
  // The form's brush is copied, because the pointer is renewed by each paint (see below).
  const BRUSH formBefore = *f.form->BACKGROUND();
  EXPECT_EQ(formBefore.COLORVALUE, GABRUSHES[3]->COLORVALUE);
  // the same brushes: nothing is set again
  f.form->FARBENNEU();
  // The same brush object is kept by pointer: FARBENNEU replaces a brush only when the object
  // differs.
  EXPECT_EQ(f.form->ODCSLEANALYSEDATEI->BACKGROUND(), before);
  // (the form's own brush is renewed by every paint of its canvas, in the same colour)
  EXPECT_EQ(f.form->BACKGROUND()->COLORVALUE, formBefore.COLORVALUE);
  // new brush objects of the same colours are new brushes all the same
  // (the colour dialog replaces the colours and their brushes together)
  const std::shared_ptr<BRUSH> saved2 = GABRUSHES[1], saved4 = GABRUSHES[3];
  const std::shared_ptr<COLOR> savedColour2 = GAFARBEN[1], savedColour4 = GAFARBEN[3];
  GAFARBEN[1] = std::make_shared<COLOR>(10, 20, 30);
  GAFARBEN[3] = std::make_shared<COLOR>(40, 50, 60);
  // new brushes: the three edits and the form take them
  GABRUSHES[1] = std::make_shared<BRUSH>(COLOR(10, 20, 30));
  GABRUSHES[3] = std::make_shared<BRUSH>(COLOR(40, 50, 60));
  f.form->FARBENNEU();
  // _AFARBCONTROLS lists the controls that take colour 1. The check on its size shows that exactly
  // three edits are coloured.
  for (CONTROL* c : f.form->_AFARBCONTROLS) EXPECT_EQ(c->BACKGROUND()->COLORVALUE, COLOR(10, 20, 30));
  EXPECT_EQ(f.form->_AFARBCONTROLS.size(), 3u);
  EXPECT_EQ(f.form->BACKGROUND()->COLORVALUE, COLOR(40, 50, 60));
  // An edit outside that list keeps no background brush of its own.
  EXPECT_EQ(f.form->ODCSLESHIFTDATEI->BACKGROUND(), nullptr);
  GABRUSHES[1] = saved2;
  GABRUSHES[3] = saved4;
  GAFARBEN[1] = savedColour2;
  GAFARBEN[3] = savedColour4;
  // The saved brushes are different objects from the test brushes, so a further FARBENNEU puts
  // them back on the controls.
  f.form->FARBENNEU();
  EXPECT_EQ(f.form->ODCSLEANALYSEDATEI->BACKGROUND()->COLORVALUE, saved2->COLORVALUE);
}

TEST_F(FormTest, TheLockLeavesEightControlsAndTheUnlockAllAndTheIcon) {
  // During the lock only these eight controls stay enabled; every other control is disabled.
  const std::vector<CONTROL*> usable = {f.form->OCCBUTMERCATOR, f.form->OCCBUTGAUSS,  f.form->OCCBUTHELMERT,
                                        f.form->OCCBUTICON,     f.form->ODCFTXTDAUER, f.form->OCCBUTHILFE,
                                        f.form->OCCBUTONLINEINFO, f.form->OCCBUTINFO};
  // the main window's menu entries (a separator's key is -1, a pull-down header has a position)
  MENUEXTRA* menu = f.window.shell->MENUE();
  ASSERT_NE(menu, nullptr);
  // Collects the key of each real entry. The rows are ARRAY values, and the separators and
  // pull-down headers are skipped by the checks on index 1 and index 3.
  std::vector<USUAL> entries;
  for (const USUAL& row : f.window.shell->MENUEITEMS().items()) {
    const ARRAY r = row.asArray();
    if (r[1].isSymbol() && r.size() >= 3 && r[3].isNil()) entries.push_back(r[1]);
  }
  // 44 − 8 − 4 = 32 entries are expected, so a change in the menu shows up here first.
  ASSERT_EQ(entries.size(), 44u - 8u - 4u) << "44 rows less 8 separators and 4 pull-down headers";
  // The lock disables the controls and every menu entry, and takes the system menu and the
  // minimise box from the main window's style.
  f.form->CONTROLSAUSSCHALTEN();
  for (CONTROL* c : f.form->CONTROLS()) {
    const bool expected = std::find(usable.begin(), usable.end(), c) != usable.end();
    EXPECT_EQ(c->ISENABLED(), expected) << c->NAMESYM().name;
  }
  for (const USUAL& key : entries) EXPECT_TRUE(menu->ISDISABLED(key)) << key.asSymbol().name << " during the lock";
  EXPECT_EQ(f.window.shell->GETSTYLE() & user::WS_SYSMENU, 0u);
  EXPECT_EQ(f.window.shell->GETSTYLE() & user::WS_MINIMIZEBOX, 0u);
  // The icon button is hidden first, so that the unlock's showing it again can be seen.
  f.form->OCCBUTICON->HIDE();
  f.form->CONTROLSEINSCHALTEN();
  for (CONTROL* c : f.form->CONTROLS()) EXPECT_TRUE(c->ISENABLED()) << c->NAMESYM().name;
  EXPECT_TRUE(f.form->OCCBUTICON->ISVISIBLE());
  for (const USUAL& key : entries) EXPECT_FALSE(menu->ISDISABLED(key)) << key.asSymbol().name << " after the lock";
  EXPECT_NE(f.window.shell->GETSTYLE() & user::WS_SYSMENU, 0u);
  EXPECT_NE(f.window.shell->GETSTYLE() & user::WS_MINIMIZEBOX, 0u);
}

TEST_F(FormTest, StandardValuesWithYesResetTheEditsAndCloseTheWindowsWithNoNothing) {
  tsmtest::STANDINS standIns;
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE("/data/a.gsb");
  user::UserClick(f.form->OCCBUTANALYSESTART->HANDLE(), 5, 5);
  ASSERT_NE(tsmtest::STANDINS::open("ANALYSE"), nullptr);
  // The file name held by the form is set directly, to show that standard values leave it alone.
  f.form->_CDATEIANALYSE = "/data/a.gsb";
  bound(0)->SETTEXTVALUE("5.0");
  f.form->ODCSLEEXPORTGITTER->SETTEXTVALUE("12");
  std::vector<std::string> asked;
  // The observer captures answer by reference, so the test can change the reply between the two
  // presses.
  int answer = BOXREPLYNO;
  // The observer answers in place of the user; the caption and the type 36 are checked as the form
  // passes them.
  SETBOXOBSERVER([&](const TEXTBOX& box) {
    asked.push_back(box.TEXT());
    EXPECT_EQ(box.CAPTION(), "Tesselmar");
    EXPECT_EQ(box.TYPE(), 36u);
    return answer;
  });
  f.form->BUTSTANDARD();
  // Exactly one question is asked, with text 12.
  EXPECT_EQ(asked, std::vector<std::string>{tsmtest::formText(12)});
  EXPECT_EQ(f.form->ODCSLEANALYSEDATEI->TEXTVALUE(), "/data/a.gsb");
  EXPECT_EQ(bound(0)->TEXTVALUE(), "5.0");
  EXPECT_NE(tsmtest::STANDINS::open("ANALYSE"), nullptr);
  answer = BOXREPLYYES;
  f.form->BUTSTANDARD();
  // The observer is cleared so that later message boxes are not answered by this test.
  SETBOXOBSERVER({});
  EXPECT_EQ(tsmtest::STANDINS::open("ANALYSE"), nullptr);
  EXPECT_EQ(f.form->ODCSLEANALYSEDATEI->TEXTVALUE(), "");
  // Yes empties the file edit but not the form's own _CDATEIANALYSE.
  EXPECT_EQ(f.form->_CDATEIANALYSE, "/data/a.gsb");
  for (int n = 0; n < 4; ++n) EXPECT_EQ(bound(n)->TEXTVALUE(), controlText("eng", std::string(kBound[n]) + "_C"));
  EXPECT_EQ(f.form->ODCSLEEXPORTGITTER->TEXTVALUE(), "1");
  EXPECT_EQ(f.form->ODCSLEIMPORTGITTER->TEXTVALUE(), "1");
}

TEST_F(FormTest, WebButtonsSayWhenTheDesktopCannotOpenTheirPages) {
  ASSERT_NE(GOMSG, nullptr);
  // Entry 4 of the message window's language texts is the reason given when a page cannot be
  // opened.
  const std::string reason = GETSPRACHFILETEXT(*GOMSG)[4];
  ASSERT_NE(reason, "-");
  // The failing opener's path in PATH makes the desktop fail to open any page; ScopedEnv puts PATH
  // back afterwards.
  tsmtest::FailingOpener opener;
  tsmtest::ScopedEnv env;
  env.set("PATH", opener.failingPath());
  const std::vector<PUSHBUTTON*> buttons = {f.form->OCCBUTONLINEINFO, f.form->OCCBUTICON, f.form->OCCBUTDOWNLOAD,
                                            f.form->OCCBUTMERCATOR, f.form->OCCBUTGAUSS, f.form->OCCBUTHELMERT};
  std::vector<std::string> reported;
  for (PUSHBUTTON* b : buttons) {
    // The error is hidden and its text saved before each click, so a new report can be told apart
    // from the last one.
    GOMSG->HIDEFEHLER();
    const std::string before = GOMSG->GETFEHLER();
    user::UserClick(b->HANDLE(), 5, 5);
    // The page is opened asynchronously, so events run until the error text changes, for at most
    // 30000.
    ASSERT_TRUE(user::RunEventsUntil([&] { return GOMSG->GETFEHLER() != before; }, 30000)) << b->CAPTION();
    const std::string text = GOMSG->GETFEHLER();
    // the reason, then the page's address on a line of its own
    ASSERT_EQ(text.rfind(reason + "\r\n", 0), 0u) << text;
    // The address begins right after the reason and its CR LF: for a reason of 10 characters it
    // starts at 12.
    EXPECT_EQ(text.find("https://tesselmar.example.org/en/"), reason.size() + 2) << text;
    EXPECT_TRUE(GOMSG->FEHLERBOX()->ISVISIBLE());
    reported.push_back(text);
  }
  // Sorting and then unique finds no neighbours that are equal, so every report is distinct.
  std::sort(reported.begin(), reported.end());
  EXPECT_EQ(std::unique(reported.begin(), reported.end()), reported.end()) << "each button its own page";
}

TEST_F(FormTest, WebButtonsOpenTheCurrentLanguagesPageAndHelpItsTopic) {
  std::vector<std::string> opened;
  // The recorder catches each shell call and reports it as opened, so no error appears. Every call
  // must use the verb "open".
  sys::SetShellExecuteRecorder([&](const sys::SHELLEXECUTECALL& c) {
    EXPECT_EQ(c.cVerb, "open");
    opened.push_back(c.cFile);
    return sys::SE_OPENED;
  });
  const std::vector<PUSHBUTTON*> buttons = {f.form->OCCBUTONLINEINFO, f.form->OCCBUTICON, f.form->OCCBUTDOWNLOAD,
                                            f.form->OCCBUTMERCATOR, f.form->OCCBUTGAUSS, f.form->OCCBUTHELMERT};
  for (const char* code : {"eng", "ger"}) {
    // The language is read at click time; no SPRACHE call is needed for the page to change.
    GCSPRACHE = code;
    opened.clear();
    for (PUSHBUTTON* b : buttons) user::UserClick(b->HANDLE(), 5, 5);
    ASSERT_EQ(opened.size(), buttons.size());
    // Each page address must hold the language's part of the path.
    const std::string part = std::string(code) == "ger" ? "/de/" : "/en/";
    for (const std::string& url : opened) {
      EXPECT_EQ(url.rfind("https://tesselmar.example.org/", 0), 0u) << url;
      EXPECT_NE(url.find(part), std::string::npos) << url;
    }
    // six different pages
    std::vector<std::string> sorted = opened;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
  }
  GCSPRACHE = "eng";
  // The recorder is cleared, so the Help click goes through the normal shell path.
  sys::SetShellExecuteRecorder({});
  // The help file is copied into the user folder, where the Help button looks for it.
  fs::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/tesselmar_e.chm", GCPFADUSER + "tesselmar_e.chm");
  user::UserClick(f.form->OCCBUTHILFE->HANDLE(), 5, 5);
  user::PumpEvents();
  // The click creates the help display, which must show a topic containing "a_tesselmar".
  ASSERT_NE(f.window.shell->HELPDISPLAYOBJECT(), nullptr);
  EXPECT_NE(f.window.shell->HELPDISPLAYOBJECT()->TOPIC().find("a_tesselmar"), std::string::npos);
}

// ---- the bound edits, typed as the user types

class BoundEditTest : public FormTest {
 protected:
  // Empties the edit, gives it the focus and types the keys one by one; "\b" is Backspace.
  void type(SINGLELINEEDIT* e, const std::string& keys) {
    // The focus comes first, so the key events reach this edit and its filter runs on them.
    user::SetFocus(e->HANDLE());
    e->SETTEXTVALUE("");
    for (char k : keys) {
      if (k == '\b') {
        // Backspace is sent as key down and key up, not as a character.
        user::UserKeyDown(e->HANDLE(), user::VK_BACK);
        user::UserKeyUp(e->HANDLE(), user::VK_BACK);
      } else {
        const char s[2] = {k, 0};
        user::UserTypeText(e->HANDLE(), s);
      }
    }
  }
  // Leaves the edit for a push button.
  void leave() {
    // Losing the focus is what triggers the normal form of a bound edit.
    user::SetFocus(f.form->OCCBUTHILFE->HANDLE());
    user::PumpEvents();
  }
};

TEST_F(BoundEditTest, TypedKeysAreFilteredByTheirPlace) {
  struct Case {
    const char* keys;
    const char* text;
    int caret;
  };
  // Signs count only at the start and a comma becomes a point. A second point is dropped, and so
  // is a leading comma, while a leading point stays. With "1,2\b3", "1.2" becomes "1." and then
  // "1.3". Each caret ends at the text's length.
  const Case cases[] = {
      {"-12,5", "-12.5", 5},  {"+7", "+7", 2},     {".5", ".5", 2},    {",5", "5", 1},     {"1-2+3", "123", 3},
      {"a1 b2", "12", 2},     {"1.2.3", "1.23", 4}, {"1.2,3", "1.23", 4}, {"12,", "12.", 3}, {"x", "", 0},
      {"1,2\b3", "1.3", 3},   {"Ab", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // Every case uses the west edit, which type() empties first.
    SINGLELINEEDIT* e = f.form->ODCSLEEXTRACTWEST;
    type(e, c.keys);
    EXPECT_EQ(e->TEXTVALUE(), c.text);
    EXPECT_EQ(e->SELECTION().START, c.caret);
  }
  // a "." in front of an existing point stays: only the text before the caret is searched
  SINGLELINEEDIT* e = f.form->ODCSLEEXTRACTEAST;
  type(e, "1.5");
  // With the caret at 0 nothing stands before it, so the new point passes the filter.
  e->SETSELECTION({0, 0});
  user::UserTypeText(e->HANDLE(), ".");
  EXPECT_EQ(e->TEXTVALUE(), ".1.5");
  leave();
  // The normal form reads only up to the second point: ".1" becomes 0.1.
  EXPECT_EQ(e->TEXTVALUE(), "0.1");
  // other edits are never filtered
  f.form->ODCSLEEXPORTGITTER->SETTEXTVALUE("");
  user::SetFocus(f.form->ODCSLEEXPORTGITTER->HANDLE());
  user::UserTypeText(f.form->ODCSLEEXPORTGITTER->HANDLE(), "12");
  EXPECT_EQ(f.form->ODCSLEEXPORTGITTER->TEXTVALUE(), "12");
}

TEST_F(BoundEditTest, LeavingAnEditWritesItsNumberInNormalForm) {
  struct Case {
    const char* text;
    const char* normal;
  };
  // The caption shown in an empty edit counts as a number and becomes 0.0.
  const std::string caption = controlText("eng", "SLEEXTRACTSOUTH_C");
  // A number always gets a point and at least one decimal, and trailing zeros go: "-180.250"
  // becomes "-180.25". Empty and blank texts are left as they are.
  const Case cases[] = {{"5", "5.0"},        {"+12", "12.0"}, {".5", "0.5"}, {"-180.250", "-180.25"}, {"7,25", "7.25"},
                        {"-", "0.0"},        {"0", "0.0"},    {"1.5.3", "1.5"}, {"", ""},               {"   ", "   "},
                        {caption.c_str(), "0.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SINGLELINEEDIT* e = f.form->ODCSLEEXTRACTSOUTH;
    user::SetFocus(e->HANDLE());
    e->SETTEXTVALUE(c.text);  // as pasted: the filter judges only the character before the caret
    leave();
    EXPECT_EQ(e->TEXTVALUE(), c.normal);
  }
  // a number too long for the field keeps its text
  f.form->ODCSLEEXTRACTSOUTH->SETTEXTVALUE("12345678901234567890");
  user::SetFocus(f.form->ODCSLEEXTRACTSOUTH->HANDLE());
  leave();
  EXPECT_EQ(f.form->ODCSLEEXTRACTSOUTH->TEXTVALUE(), "12345678901234567890");
  // path and grid edits are left as they are
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("007");
  user::SetFocus(f.form->ODCSLEIMPORTGITTER->HANDLE());
  leave();
  // The grid edit keeps its leading zeros; only the launcher reads its number.
  EXPECT_EQ(f.form->ODCSLEIMPORTGITTER->TEXTVALUE(), "007");
}

TEST_F(BoundEditTest, TheExtractionStartReadsTheNormalisedTextOfTheEditItTookTheFocusFrom) {
  tsmtest::STANDINS standIns;
  f.form->ODCSLEEXTRACTAKTDATEI->SETTEXTVALUE("/data/a.gsb");
  f.form->ODCSLEEXTRACTNEWDATEI->SETTEXTVALUE("/data/b.gsb");
  f.form->ODCSLEEXTRACTWEST->SETTEXTVALUE("1");
  f.form->ODCSLEEXTRACTEAST->SETTEXTVALUE("2");
  f.form->ODCSLEEXTRACTNORTH->SETTEXTVALUE("50");
  // Typing leaves "49.5" with the focus still in the south edit.
  type(f.form->ODCSLEEXTRACTSOUTH, "49,5");
  // The click takes the focus from the south edit, so its normal form is written before the start
  // reads the bounds.
  user::UserClick(f.form->OCCBUTEXTRACTSTART->HANDLE(), 5, 5);
  user::PumpEvents();
  EXPECT_EQ(f.form->ODCSLEEXTRACTSOUTH->TEXTVALUE(), "49.5");
  tsmtest::STANDIN* w = tsmtest::STANDINS::open("EXTRACT");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->received.size(), 1u);
  // The arguments are the two files and then west, east, north, south, so index 5 is south.
  EXPECT_DOUBLE_EQ(w->received[0][5].asFloat(), 49.5);
}

}  // namespace
