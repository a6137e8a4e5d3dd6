// The run frame seen from inside a run (probed from the engine's pump), the reading of border
// values out of sub-grid header texts, and the windows' profile and layout.
#include <cmath>

#include "app/shell/dlg_urheber.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/ini_file.h"
#include "operations_fixture.h"
#include "platform/help/help_display.h"
#include "support/ntv2_fixture.h"
#include "terrix/event_pump.h"

namespace tsmtest {
namespace {

using DTA = DTACALCTOOLS_VO;

// Holds the one check a test wants made from inside a run; a function-local static, so the probing
// pump and the test body share it without a fixture member.
std::function<void()>& probe() {
  static std::function<void()> f;
  return f;
}
// Pumps events as the installed pump would, then takes the probe out of its slot with
// std::exchange before calling it, so each probe set by a test runs at most once, and any pump
// call reached while it runs finds the slot empty.
void probingPump() {
  user::PumpEvents();
  if (auto f = std::exchange(probe(), nullptr)) f();
}

class RunFrameTest : public OperationsTest {
 protected:
  // The tests below set the pump interval to 0; it goes back to 50 ms here so the next test starts
  // with it, before the base class takes the pump away.
  void TearDown() override {
    terrix::setPumpInterval(std::chrono::milliseconds(50));
    OperationsTest::TearDown();
  }
};

TEST_F(RunFrameTest, DuringAConversionEverythingThatCouldCloseOrRestartIsRefusedAndTheIconBlinks) {
  withHelpFiles();
  const std::string src = choose(&DTA::OCCBUTBINARYOPEN, &DTA::ODCSLEBINARYBINDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  const std::string asc = choose(&DTA::OCCBUTBINARYCREATE, &DTA::ODCSLEBINARYASCDATEI, grids + "beta.gsa");
  // the window is open before the run, so the probe can find it
  f.form->BUTBINARYSTART();
  auto* w = window<DLGBINARY>("BINARY");
  ASSERT_NE(w, nullptr);
  // The target is removed after the first run made it, so its existence after the probed run shows
  // that this run wrote it.
  std::filesystem::remove(asc);
  f.form->ODCSLEBINARYASCDATEI->SETTEXTVALUE(asc);
  w->AKTUALISIEREN("XXX", "XXX");  // makes the next Start no repeat
  user::PumpEvents();

  struct Seen {
    bool ran = false, busy = false, formLocked = false, closeDisabled = false, sysMenuOff = false;
    bool stillOpen = false, shellStays = false, startIgnored = false, helpShown = false;
    int toggles = 0;
    std::string protoDuring;
  } seen;
  // With the probing pump installed and no interval, the engine's pump calls reach the probe
  // during the conversion itself.
  terrix_set_event_pump(&probingPump);
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  // Everything seen inside the run goes into `seen` and is checked only after start() returns,
  // once the engine has finished.
  probe() = [&] {
    seen.ran = true;
    seen.busy = GLBUSY;
    seen.formLocked = !f.form->OCCBUTANALYSESTART->ISENABLED() && !f.form->OCCBUTBINARYOPEN->ISENABLED();
    seen.closeDisabled = !w->BEENDENKNOPF()->ISENABLED();
    seen.sysMenuOff = (user::GetWindowLongA(w->HANDLE(), user::GWL_STYLE) & user::WS_SYSMENU) == 0;
    seen.protoDuring = w->OERGEBNIS()->TEXTVALUE();
    // close box, Escape, the Close method and the main window's close: all refused
    user::UserCloseWindow(w->HANDLE());
    user::UserKeyDown(w->HANDLE(), user::VK_ESCAPE);
    user::UserKeyUp(w->HANDLE(), user::VK_ESCAPE);
    w->BUTBEENDEN();
    SEND(GOSHELL, "FENFENSTERSCHLIESSEN");
    f.window.shell->ENDWINDOW();
    user::PumpEvents();
    // Open means the registry still gives the same window under "BINARY" and its handle still
    // lives, after the close box, Escape, BUTBEENDEN and both shell closes were tried.
    seen.stillOpen = window<DLGBINARY>("BINARY") == w && w->HANDLE() != nullptr;
    seen.shellStays = f.window.shell->HANDLE() != nullptr;
    // a second Start does nothing
    const std::string before = w->OERGEBNIS()->TEXTVALUE();
    f.form->BUTBINARYSTART();
    // Ignored needs both: the protocol did not change and the run is still busy.
    seen.startIgnored = w->OERGEBNIS()->TEXTVALUE() == before && GLBUSY;
    // Help works during the run
    user::UserClick(w->HILFEKNOPF()->HANDLE(), 3, 3);
    user::PumpEvents();
    auto* help = GOSHELL->HELPDISPLAYOBJECT();
    seen.helpShown = help != nullptr && help->TOPIC().find("a_ntv2binaryconv") != std::string::npos;
    // the busy icon blinks with the run's timer
    bool last = ownVisible(f.form->OCCBUTICON);
    // Polls for up to 3000 ms, counting every change of the icon's own visibility; two changes are
    // one blink off and back on.
    user::RunEventsUntil(
        [&] {
          const bool now = ownVisible(f.form->OCCBUTICON);
          if (now != last) ++seen.toggles;
          last = now;
          return seen.toggles >= 2;
        },
        3000);
  };
  // The whole conversion, probe included, happens inside this click.
  start(&DTA::OCCBUTBINARYSTART);
  EXPECT_TRUE(seen.ran);
  EXPECT_TRUE(seen.busy);
  EXPECT_TRUE(seen.formLocked);
  EXPECT_TRUE(seen.closeDisabled);
  EXPECT_TRUE(seen.sysMenuOff);
  EXPECT_TRUE(seen.stillOpen);
  EXPECT_TRUE(seen.shellStays);
  EXPECT_TRUE(seen.startIgnored);
  EXPECT_TRUE(seen.helpShown);
  EXPECT_GE(seen.toggles, 2);
  // rfind(..., 0) == 0 is a prefix test: the protocol seen mid-run starts with text 2 and an empty
  // line.
  EXPECT_EQ(seen.protoDuring.rfind(windowText("DLGBINARY", 2) + CRLF + CRLF, 0), 0u);
  // the run finished as if nothing had been tried
  EXPECT_TRUE(std::filesystem::exists(asc));
  // The ASCII file's header (form 1), read by the test from the written file, is part of the final
  // protocol.
  EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE().find(engineHeader(asc, 1)) != std::string::npos, true);
  expectUnlocked(w);
  // The system menu taken away during the run is back.
  EXPECT_TRUE(user::GetWindowLongA(w->HANDLE(), user::GWL_STYLE) & user::WS_SYSMENU);
  // after the run the window closes again
  w->BUTBEENDEN();
  user::PumpEvents();
  EXPECT_EQ(window<DLGBINARY>("BINARY"), nullptr);
}

TEST_F(RunFrameTest, TheAboutDialogOpenedDuringARunLeavesTheRunningProtocolIntact) {
  const std::string src = choose(&DTA::OCCBUTANALYSEOPEN, &DTA::ODCSLEANALYSEDATEI, copy(sample("BETA2007.gsb"), "beta.gsb"));
  bool infoEnabled = false, aboutShown = false;
  terrix_set_event_pump(&probingPump);
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  probe() = [&] {
    infoEnabled = f.form->OCCBUTINFO->ISENABLED();
    // The watcher flags the About dialog once it shows; the click comes from inside the running
    // analysis.
    WHENSHOWN<DLGURHEBER> person([&](DLGURHEBER&) { aboutShown = true; });
    user::UserClick(f.form->OCCBUTINFO->HANDLE(), 5, 5);
    user::PumpEvents();
  };
  start(&DTA::OCCBUTANALYSESTART);
  auto* w = window<DLGANALYSE>("ANALYSE");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(infoEnabled);
  EXPECT_TRUE(aboutShown);
  const std::string c = "DLGANALYSE";
  // The protocol equals the one a plain binary analysis (form 0) gives, so the About dialog wrote
  // nothing into it.
  EXPECT_EQ(w->OERGEBNIS()->TEXTVALUE(), windowText(c, 2) + CRLF + CRLF + windowText(c, 3) + CRLF + CRLF +
                                             windowText(c, 5) + ": " + src + CRLF + CRLF + engineHeader(src, 0) + CRLF +
                                             windowText(c, 6) + CRLF + engineGridHeader(src, 0, 0));

  expectUnlocked(w);
}

TEST_F(RunFrameTest, AClosedWindowItsOwnerDeletesFirstIsNotDeletedAgain) {
  // a closed window goes at the next turn of the event loop, unless its owner has deleted it
  // before (under the address sanitizer a second delete fails the test)
  auto owned = std::make_unique<DLGANALYSE>(f.window.shell.get());
  owned->SHOW();
  owned->ENDWINDOW();
  // The owner deletes the closed window before the event loop has turned.
  owned.reset();
  auto* loose = new DLGANALYSE(f.window.shell.get());
  loose->SHOW();
  loose->ENDWINDOW();
  // Letting the loop turn is when the loose window deletes itself and the owned one must be left
  // alone.
  user::RunEventsFor(30);
  GUIWINDOW* w = nullptr;
  // Neither window is still registered under "ANALYSE".
  EXPECT_FALSE(WINGET("ANALYSE", w));
}

TEST(Text2Gitter, ReadsBordersAndTheEnvelopeByTheRuleInBothLanguages) {
  using Row = std::vector<std::optional<double>>;
  // An empty optional: a cell with no value.
  const std::optional<double> _;
  // Each table starts with the envelope row (smallest south, largest north, largest east, smallest
  // west over all sub-grids), then one row per sub-grid; in the first case 46.25, 50.5, 12 and 5
  // come from B, A, B and A. A value that is unreadable ("x") reads as 0.0, while a label that is
  // missing leaves the cell empty; full mode adds three columns to the sub-grid rows only.
  const struct {
    const char* name;
    std::string text;
    bool full;
    const char* lang;
    std::vector<Row> table;
  } cases[] = {
      {"two sub-grids, # in a name, a value after a line break",
       "name: A#1\r\nsouthern border [degree]: 47\r\nnorthern border [degree]: 50.5\r\neastern border [degree]: 9\r\n"
       "western border [degree]: 5\r\nname: B##\r\nsouthern border [degree]:\r\n46.25\r\nnorthern border [degree]: 48\r\n"
       "eastern border [degree]: 12 (x)\r\nwestern border [degree]: 6.5",
       false, "eng", {{46.25, 50.5, 12.0, 5.0}, {47.0, 50.5, 9.0, 5.0}, {46.25, 48.0, 12.0, 6.5}}},
      {"missing values stay empty and keep out of the envelope",
       "southern border [degree]: 1\r\nnorthern border [degree]: 2\r\neastern border [degree]: 3\r\n"
       "western border [degree]: -4\r\nsouthern border [degree]: 0.5\r\nnorthern border [degree]: x",
       false, "eng", {{0.5, 2.0, 3.0, -4.0}, {1.0, 2.0, 3.0, -4.0}, {0.5, 0.0, _, _}}},
      {"German labels, full mode with seven columns",
       "südliche Begrenzung [Grad]: 47\r\nnördliche Begrenzung [Grad]: 55\r\nöstliche Begrenzung [Grad]: 15\r\n"
       "westliche Begrenzung [Grad]: 5.5\r\nMaschenweite in Breite [Grad]: 0.1\r\nMaschenweite in Länge [Grad]: 0.25\r\n"
       "Anzahl der Gitterwerte: 5208",
       true, "ger", {{47.0, 55.0, 15.0, 5.5}, {47.0, 55.0, 15.0, 5.5, 0.1, 0.25, 5208.0}}},
      {"English labels do not count in German", "southern border [degree]: 47", false, "ger", {{_, _, _, _}}},
      {"no text", "", true, "eng", {{_, _, _, _}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TEXT2GITTER(c.text, c.full, c.lang), c.table);
  }
}

TEST(Text2Gitter, AgreesWithTheEngineTestsReaderOnRealHeaderTexts) {
  ntv2test::TempDir dir;
  ntv2test::writeFile(dir.file("nested.gsb"), ntv2test::toBinary(ntv2test::nestedGrid()));
  // Each tuple pairs the engine's language number with the code TEXT2GITTER takes and the flag the
  // reference reader takes.
  for (const auto& [lang, code, german] : {std::tuple{2, "eng", false}, std::tuple{1, "ger", true}}) {
    setlanguage(uint16_t(lang));
    for (const std::string& path : {dir.file("nested.gsb"), std::string(TSM_BIN_DIR) + "/UserData/BETA2007.gsb"}) {
      for (bool full : {false, true}) {
        const std::string text = engineGridHeader(path, 0, 0);
        const auto ours = TEXT2GITTER(text, full, code);
        const auto theirs = ntv2test::borderTable(text, full, german);
        ASSERT_EQ(ours.size(), theirs.size()) << path;
        for (std::size_t r = 0; r < ours.size(); ++r)
          for (std::size_t k = 0; k < theirs[r].size(); ++k) EXPECT_EQ(ours[r][k], theirs[r][k]) << path << r << k;
      }
    }
  }
  // Language 2, paired with "eng" above, is set back for the tests that follow.
  setlanguage(2);
}

TEST_F(RunFrameTest, EachWindowCarriesTheHyperLabelOfItsFormClass) {
  // Runs before the lookups below, which find each window class by its key.
  DLGOPERATION::KLASSENEINTRAGEN();
  const std::pair<const char*, const char*> windows[] = {
      {"ANALYSE", "DLGANALYSE_VO"}, {"ASCII", "DLGASCII_VO"},   {"BINARY", "DLGBINARY_VO"},
      {"EXTRACT", "DLGEXTRACT_VO"}, {"EXPORT", "DLGEXPORT_VO"}, {"IMPORT", "DLGIMPORT_VO"},
  };
  for (const auto& [key, form] : windows) {
    SCOPED_TRACE(key);
    const TOOLWINDOWCLASS* made = TOOLWINDOWCLASSOF(key);
    ASSERT_NE(made, nullptr);
    auto* w = dynamic_cast<DLGOPERATION*>(made->MAKE());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->HYPERLABEL().NAME, SYMBOL(form));
    EXPECT_EQ(w->HYPERLABEL().CAPTION, "");
    EXPECT_EQ(w->HYPERLABEL().DESCRIPTION, "");
    EXPECT_EQ(w->HYPERLABEL().HELPCONTEXT, "");
    // Each window is closed and pumped away, so the registry holds nothing under its key before
    // the next class is made.
    w->BUTBEENDEN();
    user::PumpEvents();
    EXPECT_EQ(window<DLGOPERATION>(key), nullptr);
  }
}

class ProfileTest : public OperationsTest {
 protected:
  std::string ini() const { return GCPFADUSER + "tesselmar.ini"; }
  DLGANALYSE* open() {
    // Calls the form's Start method directly, not through a click, and pumps so the window is
    // shown before the registry lookup.
    f.form->BUTANALYSESTART();
    user::PumpEvents();
    return window<DLGANALYSE>("ANALYSE");
  }
  void close(DLGOPERATION* w) {
    w->BUTBEENDEN();
    user::PumpEvents();
  }
};

TEST_F(ProfileTest, FirstOpeningStoredValuesMinimumsAndTheLayout) {
  // first opening: template size at (50, 50) from the desktop's lower-left
  DLGANALYSE* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->ORIGIN().X, 50);
  EXPECT_EQ(w->ORIGIN().Y, 50);
  EXPECT_EQ(w->CANVASAREA().WIDTH(), 387);
  EXPECT_EQ(w->CANVASAREA().HEIGHT(), 468);
  const DIMENSION outer = w->SIZE();
  close(w);
  char expected[32];
  // The stored value is four zero-padded five-digit fields: x, y, width and height of the outer
  // window.
  std::snprintf(expected, sizeof expected, "%05d%05d%05d%05d", 50, 50, outer.WIDTH, outer.HEIGHT);
  EXPECT_EQ(GETINISTRING("Analyse", "Ansicht", ini()), expected);

  // a stored value below the minimums: 360 wide, and 300 high by the window's own minimum
  WRITEINISTRING("Analyse", "Ansicht", "00100002000010000050", ini());
  w = open();
  EXPECT_EQ(w->ORIGIN().X, 100);
  EXPECT_EQ(w->ORIGIN().Y, 200);
  EXPECT_EQ(w->SIZE().WIDTH, 360);
  EXPECT_EQ(w->SIZE().HEIGHT, 300);

  // height 250 grows to 300; any other size lays the controls out 3 px from the edges
  user::UserResizeWindow(w->HANDLE(), 500, 250);
  user::PumpEvents();
  EXPECT_EQ(w->SIZE().HEIGHT, 300);
  user::UserResizeWindow(w->HANDLE(), 520, 420);
  user::PumpEvents();
  const BOUNDINGBOX k = w->CANVASAREA();
  const DIMENSION b = w->BEENDENKNOPF()->SIZE(), h = w->HILFEKNOPF()->SIZE();
  // The Close button sits 3 px in from the right and top edges of the canvas, and Help 5 px to its
  // left.
  EXPECT_EQ(w->BEENDENKNOPF()->ORIGIN().X, k.WIDTH() - b.WIDTH - 3);
  EXPECT_EQ(w->BEENDENKNOPF()->ORIGIN().Y, 3);
  EXPECT_EQ(w->HILFEKNOPF()->ORIGIN().X, k.WIDTH() - b.WIDTH - 3 - h.WIDTH - 5);
  EXPECT_EQ(w->OERGEBNIS()->ORIGIN().X, 3);
  // The result edit starts 3 px below the buttons (3 + button height + 3) and keeps 3 px to each
  // edge, so its height is the canvas height less the button height and 9 px.
  EXPECT_EQ(w->OERGEBNIS()->ORIGIN().Y, b.HEIGHT + 6);
  EXPECT_EQ(w->OERGEBNIS()->SIZE().WIDTH, k.WIDTH() - 6);
  EXPECT_EQ(w->OERGEBNIS()->SIZE().HEIGHT, k.HEIGHT() - b.HEIGHT - 9);

  // closing while minimised keeps the stored value
  const DIMENSION now = w->SIZE();
  const ::POINT at = w->ORIGIN();
  close(w);
  std::snprintf(expected, sizeof expected, "%05d%05d%05d%05d", at.X, at.Y, now.WIDTH, now.HEIGHT);
  EXPECT_EQ(GETINISTRING("Analyse", "Ansicht", ini()), expected);
  w = open();
  user::UserMinimizeWindow(w->HANDLE());
  user::PumpEvents();
  close(w);
  // The minimised window's size is not written: the value is still the one stored at the previous
  // normal close.
  EXPECT_EQ(GETINISTRING("Analyse", "Ansicht", ini()), expected);
}

}  // namespace
}  // namespace tsmtest
