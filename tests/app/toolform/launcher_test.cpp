// The nine Start buttons and the two Stop buttons, clicked as the user clicks them, with stand-ins
// for the tool windows: the window opened or raised first, then the tests of the inputs in their
// order (grid number, bounds, file edits, one file for source and target), each refusal with its
// one message, and the exact arguments the window receives.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "helpers/men_extra.h"
#include "platform/gui/text_box.h"
#include "platform/user/user.h"
#include "stand_in.h"
#include "toolform_fixture.h"

namespace fs = std::filesystem;

namespace {

struct Launcher {
  const char* key;
  PUSHBUTTON* DTACALCTOOLS_VO::*button;
  std::vector<SINGLELINEEDIT* DTACALCTOOLS_VO::*> files;
  int hint;
};

// The order counts: the tests reach EXPORT, IMPORT and EXTRACT as indices 6, 7 and 8. One-file
// tools show hint 11, two-file tools hint 10.
const std::vector<Launcher> kLaunchers = {
    {"ANALYSE", &DTACALCTOOLS_VO::OCCBUTANALYSESTART, {&DTACALCTOOLS_VO::ODCSLEANALYSEDATEI}, 11},
    {"GITTER", &DTACALCTOOLS_VO::OCCBUTGITTERSTART, {&DTACALCTOOLS_VO::ODCSLEGITTERDATEI}, 11},
    {"POLY", &DTACALCTOOLS_VO::OCCBUTPOLYSTART, {&DTACALCTOOLS_VO::ODCSLEPOLYDATEI}, 11},
    {"SHIFT", &DTACALCTOOLS_VO::OCCBUTSHIFTSTART, {&DTACALCTOOLS_VO::ODCSLESHIFTDATEI}, 11},
    {"ASCII", &DTACALCTOOLS_VO::OCCBUTASCIISTART,
     {&DTACALCTOOLS_VO::ODCSLEASCIIASCDATEI, &DTACALCTOOLS_VO::ODCSLEASCIIBINDATEI}, 10},
    {"BINARY", &DTACALCTOOLS_VO::OCCBUTBINARYSTART,
     {&DTACALCTOOLS_VO::ODCSLEBINARYBINDATEI, &DTACALCTOOLS_VO::ODCSLEBINARYASCDATEI}, 10},
    {"EXPORT", &DTACALCTOOLS_VO::OCCBUTEXPORTSTART,
     {&DTACALCTOOLS_VO::ODCSLEEXPORTQUELLDATEI, &DTACALCTOOLS_VO::ODCSLEEXPORTZIELDATEI}, 10},
    {"IMPORT", &DTACALCTOOLS_VO::OCCBUTIMPORTSTART,
     {&DTACALCTOOLS_VO::ODCSLEIMPORTQUELLDATEI, &DTACALCTOOLS_VO::ODCSLEIMPORTZIELDATEI}, 10},
    {"EXTRACT", &DTACALCTOOLS_VO::OCCBUTEXTRACTSTART,
     {&DTACALCTOOLS_VO::ODCSLEEXTRACTAKTDATEI, &DTACALCTOOLS_VO::ODCSLEEXTRACTNEWDATEI}, 10},
};

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Valid bounds, so that a test of other inputs is never refused by the bounds.
    bounds("10", "11", "51", "50");  // west, east, north, south: a valid area
  }
  void click(PUSHBUTTON* b) {
    // Both boxes are hidden first, so any box visible afterwards comes from this click.
    GOMSG->HIDEFEHLER();
    GOMSG->HIDEHINWEIS();
    user::UserClick(b->HANDLE(), 5, 5);
    user::PumpEvents();
  }
  // ->* picks the button of this launcher out of the form.
  void click(const Launcher& l) { click(f.form.get()->*l.button); }
  void bounds(const char* w, const char* e, const char* n, const char* s) {
    f.form->ODCSLEEXTRACTWEST->SETTEXTVALUE(w);
    f.form->ODCSLEEXTRACTEAST->SETTEXTVALUE(e);
    f.form->ODCSLEEXTRACTNORTH->SETTEXTVALUE(n);
    f.form->ODCSLEEXTRACTSOUTH->SETTEXTVALUE(s);
  }
  // Exactly the one message of that kind with that text; none of the other kind.
  void expectError(const std::string& text) {
    EXPECT_TRUE(GOMSG->FEHLERBOX()->ISVISIBLE());
    EXPECT_FALSE(GOMSG->HINWEISBOX()->ISVISIBLE());
    EXPECT_EQ(GOMSG->GETFEHLER(), text);
  }
  void expectHint(const std::string& text) {
    EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
    EXPECT_TRUE(GOMSG->HINWEISBOX()->ISVISIBLE());
    EXPECT_EQ(GOMSG->GETHINWEIS(), text);
  }
  void expectNoMessage() {
    EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
    EXPECT_FALSE(GOMSG->HINWEISBOX()->ISVISIBLE());
  }
  // Only the first '#' is replaced: "a # b #" with "0.1" gives "a 0.1 b #". A text without '#'
  // comes back unchanged.
  static std::string withFirstHash(std::string text, const std::string& value) {
    const auto p = text.find('#');
    if (p != std::string::npos) text.replace(p, 1, value);
    return text;
  }

  tsmtest::ToolForm f;
  tsmtest::STANDINS standIns;
  tsmtest::TempDir dir;
};

TEST_F(LauncherTest, AnEmptyFileEditOpensTheWindowAndShowsItsHintSendingNothing) {
  for (const Launcher& l : kLaunchers) {
    SCOPED_TRACE(l.key);
    click(l);
    tsmtest::STANDIN* w = tsmtest::STANDINS::open(l.key);
    ASSERT_NE(w, nullptr);
    // The first press only shows the new window.
    EXPECT_EQ(w->calls, std::vector<std::string>{"SHOW"});
    expectHint(tsmtest::formText(l.hint));
    // a second press raises the open window and tests again
    click(l);
    // A second press of an open window asks ISICONIC and raises it with TOTOP. With empty files
    // nothing is sent.
    EXPECT_EQ(w->calls, (std::vector<std::string>{"SHOW", "ISICONIC", "TOTOP"}));
    EXPECT_TRUE(w->received.empty());
  }
  EXPECT_EQ(standIns.made.size(), kLaunchers.size());
}

TEST_F(LauncherTest, FilledEditsReachTheWindowVerbatimWithNumberAndBounds) {
  // The space and the upper-case extension must reach the window unchanged.
  const std::string a = dir.path().string() + "/Grids/Source File.GSB";
  const std::string b = dir.path().string() + "/Grids/target.gsa";
  for (const Launcher& l : kLaunchers) {
    for (std::size_t i = 0; i < l.files.size(); ++i) (f.form.get()->*l.files[i])->SETTEXTVALUE(i == 0 ? a : b);
  }
  // "007" must arrive as the number 7.
  f.form->ODCSLEEXPORTGITTER->SETTEXTVALUE("007");
  f.form->ODCSLEIMPORTGITTER->SETTEXTVALUE("12");
  bounds("-7.5", "3.25", "51", "42.125");
  for (const Launcher& l : kLaunchers) {
    SCOPED_TRACE(l.key);
    click(l);
    expectNoMessage();
    tsmtest::STANDIN* w = tsmtest::STANDINS::open(l.key);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->received.size(), 1u);
    const std::vector<USUAL>& args = w->received[0];
    std::vector<USUAL> expected{a};
    if (l.files.size() == 2) expected.emplace_back(b);
    // The grid number follows the two files at index 2.
    if (std::string(l.key) == "EXPORT") expected.emplace_back(7);
    if (std::string(l.key) == "IMPORT") expected.emplace_back(12);
    if (std::string(l.key) == "EXTRACT")
      for (double v : {-7.5, 3.25, 51.0, 42.125}) expected.emplace_back(v);
    ASSERT_EQ(args.size(), expected.size());
    // Strings are compared as text, FLOAT values as doubles, and everything else must arrive as
    // LONG.
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (expected[i].isString()) EXPECT_EQ(args[i].asString(), expected[i].asString()) << i;
      else if (expected[i].type() == USUAL::TYPE::FLOAT) {
        EXPECT_EQ(args[i].type(), USUAL::TYPE::FLOAT) << i;
        EXPECT_DOUBLE_EQ(args[i].asFloat(), expected[i].asFloat()) << i;
      } else {
        EXPECT_EQ(args[i].type(), USUAL::TYPE::LONG) << i;
        EXPECT_EQ(args[i].asLong(), expected[i].asLong()) << i;
      }
    }
  }
}

TEST_F(LauncherTest, TheGridNumberIsTestedBeforeTheFilesAndReadsItsLeadingDigits) {
  struct Case {
    const char* text;
    long long number;  // 0: refused with text 26
  };
  // Only the leading digits count: "2.7" is 2. Zero, a sign or a letter first is refused.
  const Case cases[] = {{"", 0}, {"0", 0}, {"000", 0}, {"007", 7}, {"999", 999}, {"2.7", 2}, {"-3", 0}, {"x1", 0}};
  for (const char* key : {"EXPORT", "IMPORT"}) {
    const bool exporting = std::string(key) == "EXPORT";
    SINGLELINEEDIT* grid = exporting ? f.form->ODCSLEEXPORTGITTER : f.form->ODCSLEIMPORTGITTER;
    const Launcher& l = exporting ? kLaunchers[6] : kLaunchers[7];
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(key) + " " + c.text);
      // with empty file edits a refused number is the only message
      for (auto e : l.files) (f.form.get()->*e)->SETTEXTVALUE("");
      grid->SETTEXTVALUE(c.text);
      click(l);
      if (c.number == 0) {
        expectError(tsmtest::formText(26));
        continue;
      }
      // An accepted number with empty files reaches the files' hint 10.
      expectHint(tsmtest::formText(10));
      (f.form.get()->*l.files[0])->SETTEXTVALUE("/data/a.gsb");
      (f.form.get()->*l.files[1])->SETTEXTVALUE("/data/b.gsb");
      click(l);
      tsmtest::STANDIN* w = tsmtest::STANDINS::open(key);
      ASSERT_NE(w, nullptr);
      ASSERT_FALSE(w->received.empty());
      // The grid number is argument 2, after the two files.
      EXPECT_EQ(w->received.back()[2].asLong(), c.number);
    }
  }
}

TEST_F(LauncherTest, BoundsAreTestedForRangeOrderAndExtentBeforeTheFiles) {
  struct Case {
    const char* w;
    const char* e;
    const char* n;
    const char* s;
    int text;  // 0 accepted, 21 range or order, 22 extent
  };
  const std::string west = tsmtest::languageText(tsmtest::langFile("eng"), "DTACALCTOOLS_CONTROL", "SLEEXTRACTWEST_C");
  // Extent 22 means less than 0.1 between the bounds, e.g. west 10, east 10.05. Words read as 0 on
  // every side, so the extent is empty. "7,25" and "1.5.3" are read as 7.25 and 1.5.
  const Case cases[] = {
      {"-180", "180", "90", "-90", 0},    {"10", "10.1", "40.1", "40", 0},   {"180.5", "181", "50", "40", 21},
      {"-180.5", "0", "50", "40", 21},    {"10", "5", "50", "40", 21},       {"10", "20", "40", "50", 21},
      {"10", "20", "90.5", "40", 21},     {"10", "20", "50", "-90.5", 21},   {"10", "10.05", "41", "40", 22},
      {"10", "10", "41", "40", 22},       {"10", "20", "40", "40", 22},      {"Westen", "Osten", "Norden", "Süden", 22},
      {"7,25", "8", "41", "40", 0},       {"1.5.3", "2", "41", "40", 0},     {"***", "20", "41", "40", 21},
  };
  (void)west;
  const Launcher& l = kLaunchers[8];
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.w) + " " + c.e + " " + c.n + " " + c.s);
    for (auto e : l.files) (f.form.get()->*e)->SETTEXTVALUE("");
    bounds(c.w, c.e, c.n, c.s);
    click(l);
    // Message 22 carries the smallest extent, 0.1, in place of its first '#'.
    if (c.text == 21) expectError(tsmtest::formText(21));
    else if (c.text == 22) expectError(withFirstHash(tsmtest::formText(22), "0.1"));
    else expectHint(tsmtest::formText(10));
  }
  // a bound pasted with a comma is read as the normal form reads it
  (f.form.get()->*l.files[0])->SETTEXTVALUE("/data/a.gsb");
  (f.form.get()->*l.files[1])->SETTEXTVALUE("/data/b.gsb");
  bounds("7,25", "8", "41", "40");
  click(l);
  tsmtest::STANDIN* w = tsmtest::STANDINS::open("EXTRACT");
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->received.size(), 1u);
  // Argument 2 is the west bound.
  EXPECT_DOUBLE_EQ(w->received[0][2].asFloat(), 7.25);
}

TEST_F(LauncherTest, SourceAndTargetAsOneFileAreRefusedAndNothingIsSent) {
  const std::string file = dir.file("grid.gsb");
  std::ofstream(file) << "x";
  const std::string link = dir.file("link.gsb");
  // The hard link makes a second name for the same file; it is refused like the same path and the
  // path with "/./".
  ASSERT_EQ(::link(file.c_str(), link.c_str()), 0);
  for (const Launcher& l : kLaunchers) {
    // Only the tools with a source and a target can compare two files.
    if (l.files.size() != 2) continue;
    SCOPED_TRACE(l.key);
    for (const std::string& target : {file, dir.path().string() + "/./grid.gsb", link}) {
      (f.form.get()->*l.files[0])->SETTEXTVALUE(file);
      (f.form.get()->*l.files[1])->SETTEXTVALUE(target);
      click(l);
      // Each refusal names the target as typed, in place of the first '#'.
      expectError(withFirstHash(tsmtest::formText(23), target));
      tsmtest::STANDIN* w = tsmtest::STANDINS::open(l.key);
      ASSERT_NE(w, nullptr);
      EXPECT_TRUE(w->received.empty());
    }
  }
}

TEST_F(LauncherTest, TheWindowsMenuOpensThroughTheLauncherAndClosesAnOpenWindow) {
  // a pasted "10,25" without a focus change is read as the launcher reads every bound
  bounds("10,25", "11", "51", "50");
  const std::string a = dir.path().string() + "/Grids/Source File.GSB";
  const std::string b = dir.path().string() + "/Grids/target.gsa";
  for (const Launcher& l : kLaunchers)
    for (std::size_t i = 0; i < l.files.size(); ++i) (f.form.get()->*l.files[i])->SETTEXTVALUE(i == 0 ? a : b);
  MENUEXTRA* menu = f.window.shell->MENUE();
  ASSERT_NE(menu, nullptr);
  // the user chooses the entry whose event is PRO<key>START
  auto choose = [&](const std::string& key) {
    USUAL rowKey;
    for (const USUAL& row : f.window.shell->MENUEITEMS().items()) {
      const ARRAY r = row.asArray();
      // Column 2 of a menu row is its event symbol and column 1 its key.
      if (r.size() >= 2 && r[2].isSymbol() && r[2].asSymbol().name == "PRO" + key + "START") rowKey = r[1];
    }
    // SUCHEITEM gives the entry's command id; a value of 0 or less means it was not found.
    const int id = menu->SUCHEITEM(rowKey);
    ASSERT_GT(id, 0) << key;
    // The id goes in the low word of wParam, as a real menu click sends it.
    user::PostMessageA(f.window.shell->HANDLE(), user::WM_COMMAND, user::MAKEWPARAM(id, 0), 0);
    user::PumpEvents();
  };
  for (const Launcher& l : kLaunchers) {
    SCOPED_TRACE(l.key);
    choose(l.key);
    tsmtest::STANDIN* w = tsmtest::STANDINS::open(l.key);
    ASSERT_NE(w, nullptr) << "the entry opens the window through the form's launcher";
    ASSERT_EQ(w->received.size(), 1u);
    EXPECT_EQ(w->received[0][0].asString(), a);
    // The west bound follows the files, at index 2, and must be read as 10.25.
    if (std::string(l.key) == "EXTRACT") { EXPECT_DOUBLE_EQ(w->received[0][l.files.size()].asFloat(), 10.25); }
    choose(l.key);
    EXPECT_EQ(w->calls.back(), "BUTBEENDEN") << "the entry of an open window closes it";
    EXPECT_EQ(tsmtest::STANDINS::open(l.key), nullptr);
  }
}

TEST_F(LauncherTest, AMinimisedWindowIsRestoredAnOpenOneRaisedKeepingItsPlace) {
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE("/data/a.gsb");
  click(f.form->OCCBUTANALYSESTART);
  tsmtest::STANDIN* w = tsmtest::STANDINS::open("ANALYSE");
  ASSERT_NE(w, nullptr);
  // A place and size are set so the test can check that raising the window does not move it.
  w->SETORIGIN(POINT(40, 60));
  w->SETSIZE(DIMENSION(420, 310));
  const POINT place = w->ORIGIN();
  const DIMENSION size = w->SIZE();
  w->calls.clear();
  click(f.form->OCCBUTANALYSESTART);
  // With a filled file an open window is raised and then told AKTUALISIEREN.
  EXPECT_EQ(w->calls, (std::vector<std::string>{"ISICONIC", "TOTOP", "AKTUALISIEREN"}));
  EXPECT_EQ(w->ORIGIN().X, place.X);
  EXPECT_EQ(w->ORIGIN().Y, place.Y);
  EXPECT_EQ(w->SIZE().WIDTH, size.WIDTH);
  EXPECT_EQ(w->SIZE().HEIGHT, size.HEIGHT);
  user::UserMinimizeWindow(w->HANDLE());
  user::PumpEvents();
  ASSERT_TRUE(user::IsIconic(w->HANDLE()));
  w->calls.clear();
  click(f.form->OCCBUTANALYSESTART);
  // A minimised window is shown again instead of raised, then updated.
  EXPECT_EQ(w->calls, (std::vector<std::string>{"ISICONIC", "SHOW", "AKTUALISIEREN"}));
  EXPECT_FALSE(user::IsIconic(w->HANDLE()));
}

TEST_F(LauncherTest, WithoutAToolWindowAStartOnlyTestsItsInputs) {
  // With no class for ANALYSE, a start cannot open a window.
  SETTOOLWINDOWCLASS("ANALYSE", {});
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE("/data/a.gsb");
  click(f.form->OCCBUTANALYSESTART);
  expectNoMessage();
  EXPECT_EQ(tsmtest::STANDINS::open("ANALYSE"), nullptr);
  f.form->ODCSLEANALYSEDATEI->SETTEXTVALUE("");
  click(f.form->OCCBUTANALYSESTART);
  expectHint(tsmtest::formText(11));
}

TEST_F(LauncherTest, StopAsksForTheEndOnlyWhileBusyAndItsMapIsOpen) {
  struct Case {
    bool busy, open;
  };
  // Both Stop buttons go through the same four cases.
  for (auto [button, key] : {std::pair{&DTACALCTOOLS_VO::OCCBUTPOLYSTOP, "POLY"},
                             std::pair{&DTACALCTOOLS_VO::OCCBUTSHIFTSTOP, "SHIFT"}}) {
    for (Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
      SCOPED_TRACE(std::string(key) + (c.busy ? " busy" : "") + (c.open ? " open" : ""));
      if (c.open && tsmtest::STANDINS::open(key) == nullptr) {
        standIns.made.push_back(std::make_unique<tsmtest::STANDIN>(key));
      }
      if (!c.open)
        if (tsmtest::STANDIN* w = tsmtest::STANDINS::open(key)) w->BUTBEENDEN();
      // Both flags are set before each click, so a case never sees the result of the one before.
      GLABBRUCH = false;
      GLBUSY = c.busy;
      // the user's click on a Stop button while busy: the map enables it for its run
      (f.form.get()->*button)->ENABLE();
      click(f.form.get()->*button);
      // GLBUSY is reset at once, so later clicks and tests do not see a busy run.
      GLBUSY = false;
      // The stop is set only when busy with the map open; no box appears in any of the four cases.
      EXPECT_EQ(GLABBRUCH, c.busy && c.open);
      expectNoMessage();
    }
  }
  // GLABBRUCH is global and is cleared for the tests that follow.
  GLABBRUCH = false;
}

}  // namespace
