// The colour dialog: it works on copies, shows colours 4 and 5 with the gradient as its own
// background, and only "apply" hands the new settings to the program and to every window that
// paints with them.
#include "app/shell/dlg_farben.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/profil.h"
#include "app/shell/win_shell_fenster.h"
#include "dialog_fixture.h"
#include "helpers/ini_file.h"
#include "platform/gdi/gdi.h"
#include "platform/gui/app_window.h"
#include "platform/gui/standard_dialog.h"
#include "platform/gui/late_bind.h"
#include "platform/help/help_display.h"
#include "platform/user/desktop.h"
#include "platform/user/paint.h"
#include "platform/user/user.h"

namespace {

using Rgb = std::array<int, 3>;
// The colours the test expects as the program's defaults, in INI order; farbenText(kDefaults)
// gives an INI value equal to them without being the default objects.
const std::array<Rgb, 5> kDefaults = {{{220, 250, 235}, {255, 225, 225}, {240, 225, 255}, {153, 204, 153}, {222, 240, 222}}};

// The INI form of five colours, by the rule: three digits for each of red, green and blue.
std::string farbenText(const std::array<Rgb, 5>& colours) {
  // Five colours times three components times three digits make 45 characters; {5, 6, 7} as colour
  // two becomes "005006007" at offset 9.
  std::string text;
  for (const Rgb& c : colours)
    for (int v : c) {
      char digits[8];
      std::snprintf(digits, sizeof digits, "%03d", v);
      text += digits;
    }
  return text;
}

// A window that paints with the user colours, standing in for the tool form and the tool windows:
// it counts the FARBENNEU it is sent, in a shared log.
class COLOURLISTENER : public CHILDAPPWINDOW {
 public:
  // The log is held by reference; every test declares it before its listeners, so it outlives
  // them.
  COLOURLISTENER(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
  // Records the call first, then destroys closes when it is set, so the broadcast meets a window
  // that vanished in the middle of it.
  void FARBENNEU() {
    _log.push_back(_name);
    if (closes != nullptr) closes->DESTROY();
  }
  // A window this one closes while it repaints (as a callee that pumps events may let one close).
  GUIWINDOW* closes = nullptr;

 private:
  std::vector<std::string>& _log;
  std::string _name;
};
// Registers FARBENNEU by name, so a message sent by that name reaches this class; the flag only
// forces the registration at static initialisation.
const bool registered = DEFINEMETHODS<COLOURLISTENER>({{"FARBENNEU", &COLOURLISTENER::FARBENNEU}});

class DlgFarbenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, {});
    // WININIT here pairs with WINEXIT in TearDown; loops that load a new profile per case pair
    // them again between cases.
    WININIT();
  }
  void TearDown() override {
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, {});
    WINEXIT();
    GOCALCTOOLS = nullptr;
  }
  // The profile of an INI file with the given "Config" values, into the globals.
  void load(const std::vector<std::pair<std::string, std::string>>& config = {}) {
    // The INI file is removed so only the given keys exist; PROFILLADEN then fills the globals
    // from it, and with no "Farben" key GCFARBEN stays empty.
    std::filesystem::remove(shell.ini());
    for (const auto& [key, value] : config) WRITEINISTRING("Config", key, value, shell.ini());
    PROFILLADEN(main, DIMENSION(796, 678));
  }
  // Opens the dialog, lets the user act in it, and returns after the dialog ended.
  void run(const std::function<void(DLGFARBEN&)>& act) {
    // The dialog is declared before the simulated user, so the user's timer is killed before the
    // dialog goes; SHOW returns after the modal loop ends.
    DLGFARBEN dlg(&main);
    tsmtest::WHENSHOWN<DLGFARBEN> person(act);
    dlg.SHOW();
    EXPECT_TRUE(person.ran());
  }
  // The user clicks the colour field n and picks the colour in the standard dialog.
  static void pick(DLGFARBEN& dlg, std::size_t n, const Rgb& c) {
    // The observer answers the standard colour dialog with c; the click at 10,5 lands inside field
    // n, up to 5000 ms are allowed for the dialog to appear, and 50 ms more let the choice reach
    // the field.
    bool asked = false;
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, [c, &asked](DIALOGUSER& u) {
      asked = true;
      u.CHOOSE(uint32_t(gdi::RGB(c[0], c[1], c[2])));
      u.KEY(user::VK_RETURN);
    });
    user::UserClick(dlg.FARBFELD(n)->HANDLE(), 10, 5);
    EXPECT_TRUE(user::RunEventsUntil([&] { return asked; }, 5000)) << "field " << n;
    user::RunEventsFor(50);
    SETDIALOGOBSERVER(DIALOGKIND::COLOR, {});
  }
  static void press(DLGFARBEN& dlg, const char* button) { SEND(&dlg, button); }

  tsmtest::ShellSurroundings shell;
  TOPAPPWINDOW main;
};

// Field 2 holds colour index 1, so picking {5, 6, 7} there must change only GAFARBEN[1], its
// brush, and digits 9 to 17 of GCFARBEN.
TEST_F(DlgFarbenTest, ApplyingANewColourTwoWritesItsDigitsAndTellsEveryWindow) {
  load();
  std::vector<std::string> log;
  COLOURLISTENER first(log, "first"), second(log, "second");
  REGISTERCHILD(&first, "ANALYSE", 1, "tsm_Analyse", 1);
  REGISTERCHILD(&second, "GITTER", 1, "tsm_Grids", 2);
  const auto oldSecond = GAFARBEN[1];
  run([&](DLGFARBEN& dlg) {
    pick(dlg, 2, {5, 6, 7});
    EXPECT_TRUE(dlg._LGEAENDERT);
    // the globals wait for "apply"
    EXPECT_EQ(GAFARBEN[1], oldSecond);
    EXPECT_EQ(GCFARBEN, "");
    press(dlg, "FARBWEITER");
  });
  std::array<Rgb, 5> want = kDefaults;
  want[1] = {5, 6, 7};
  EXPECT_EQ(GCFARBEN, farbenText(want));
  EXPECT_EQ(GCFARBEN.substr(9, 9), "005006007");
  EXPECT_EQ(*GAFARBEN[1], COLOR(5, 6, 7));
  EXPECT_EQ(GABRUSHES[1]->COLORVALUE, COLOR(5, 6, 7));
  for (std::size_t n : {0u, 2u, 3u, 4u}) EXPECT_EQ(GAFARBEN[n], GAFARBENSTANDARD[n]) << n;
  // Both listeners are told, in the order they were registered.
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  // the INI file changes only when the main window closes
  EXPECT_EQ(GETINISTRING("Config", "Farben", shell.ini()), "");
}

TEST_F(DlgFarbenTest, AWindowThatClosesWhileAnotherRepaintsIsSkipped) {
  load();
  std::vector<std::string> log;
  COLOURLISTENER first(log, "first"), second(log, "second"), third(log, "third");
  // First destroys second while it handles the broadcast; the log shows that second is skipped and
  // third is still reached.
  first.closes = &second;
  REGISTERCHILD(&first, "ANALYSE", 1, "tsm_Analyse", 1);
  REGISTERCHILD(&second, "ASCII", 1, "tsm_Ascii", 1);
  REGISTERCHILD(&third, "GITTER", 1, "tsm_Grids", 2);
  run([&](DLGFARBEN& dlg) {
    // One direction press makes a change, so apply broadcasts.
    press(dlg, "FARBRICHTUNG");
    press(dlg, "FARBWEITER");
  });
  EXPECT_EQ(log, (std::vector<std::string>{"first", "third"}));
}

TEST_F(DlgFarbenTest, TheWorkingValuesChangeAsTheUserActsAndMarkTheDialogChanged) {
  struct CASE {
    const char* what;
    std::vector<std::pair<std::string, std::string>> config;
    std::function<void(DLGFARBEN&)> act;
    bool changed;
    int intensity;
    int direction;
  };
  // These INI colours equal the defaults in value, yet the table expects "defaults" on them to
  // mark a change, while the same press on the default objects themselves does not.
  const std::string defaultsFromIni = farbenText(kDefaults);
  const CASE cases[] = {
      {"direction eight times", {}, [](DLGFARBEN& d) { for (int i = 0; i < 8; ++i) press(d, "FARBRICHTUNG"); },
       true, 15, 7},
      {"direction once", {}, [](DLGFARBEN& d) { press(d, "FARBRICHTUNG"); }, true, 15, 0},
      {"direction from 3", {{"GradDir", "003"}}, [](DLGFARBEN& d) { press(d, "FARBRICHTUNG"); }, true, 15, 7},
      {"direction outside 0-7 stays", {{"GradDir", "009"}}, [](DLGFARBEN& d) { press(d, "FARBRICHTUNG"); },
       true, 15, 9},
      {"defaults on the very default objects", {}, [](DLGFARBEN& d) { press(d, "FARBSTANDARD"); }, false, 15, 7},
      {"defaults on equal values from the INI file", {{"Farben", defaultsFromIni}},
       [](DLGFARBEN& d) { press(d, "FARBSTANDARD"); }, true, 15, 7},
      {"defaults on another gradient", {{"Gradient", "004"}, {"GradDir", "002"}},
       [](DLGFARBEN& d) { press(d, "FARBSTANDARD"); }, true, 15, 7},
      {"slider one step", {}, [](DLGFARBEN& d) {
         // One step right moves the intensity from 15 to 16; at 0, a step left stays at 0 and
         // marks nothing.
         user::UserKeyDown(d.SLIDER()->HANDLE(), user::VK_RIGHT);
       }, true, 16, 7},
      {"slider to its own value", {{"Gradient", "000"}}, [](DLGFARBEN& d) {
         user::UserKeyDown(d.SLIDER()->HANDLE(), user::VK_LEFT);
       }, false, 0, 7},
      {"the same colour picked again", {}, [](DLGFARBEN& d) { pick(d, 3, kDefaults[2]); }, false, 15, 7},
  };
  for (const CASE& c : cases) {
    load(c.config);
    std::vector<std::string> log;
    COLOURLISTENER window(log, "window");
    REGISTERCHILD(&window, "ANALYSE", 1, "tsm_Analyse", 1);
    const FARBENLISTE before = GAFARBEN;
    run([&](DLGFARBEN& dlg) {
      c.act(dlg);
      EXPECT_EQ(dlg._LGEAENDERT, c.changed) << c.what;
      EXPECT_EQ(dlg._NVERLAUF, c.intensity) << c.what;
      EXPECT_EQ(dlg._NRICHTUNG, c.direction) << c.what;
      EXPECT_EQ(dlg.SLIDER()->THUMBPOSITION(), c.intensity) << c.what;
      press(dlg, "FARBWEITER");
    });
    // "apply" hands over what changed, even values equal to the old ones, and tells the windows
    EXPECT_EQ(log.size(), c.changed ? 1u : 0u) << c.what;
    EXPECT_EQ(GNGRADIENT, c.intensity) << c.what;
    EXPECT_EQ(GNGRADDIR, c.direction) << c.what;
    // The rfind call at position 0 tests whether the case name starts with "defaults".
    if (std::string(c.what).rfind("defaults", 0) == 0)
      for (std::size_t n = 0; n < FARBENANZAHL; ++n) EXPECT_EQ(GAFARBEN[n], GAFARBENSTANDARD[n]) << c.what;
    else
      for (std::size_t n = 0; n < FARBENANZAHL; ++n) EXPECT_EQ(GAFARBEN[n], before[n]) << c.what;
    // Each case loads its own profile, so the window state is reset between cases.
    WINEXIT();
    WININIT();
  }
}

TEST_F(DlgFarbenTest, CancelAndTheCloseBoxLeaveEverythingAsItWas) {
  for (const char* how : {"FARBABBRECHEN", "close box"}) {
    // The INI file gives colours (1,2,3) through (13,14,15) and intensity 10, so cancelling must
    // keep these, with the direction at 7.
    load({{"Farben", "001002003004005006007008009010011012013014015"}, {"Gradient", "010"}});
    std::vector<std::string> log;
    COLOURLISTENER window(log, "window");
    REGISTERCHILD(&window, "ANALYSE", 1, "tsm_Analyse", 1);
    // The snapshots are taken before the dialog opens and compared after it ends.
    const FARBENLISTE colours = GAFARBEN;
    const auto brushes = GABRUSHES;
    const std::string text = GCFARBEN;
    run([&](DLGFARBEN& dlg) {
      pick(dlg, 4, {1, 1, 1});
      press(dlg, "FARBRICHTUNG");
      press(dlg, "FARBSTANDARD");
      if (std::string(how) == "close box") user::UserCloseWindow(dlg.HANDLE());
      else press(dlg, how);
    });
    EXPECT_EQ(GAFARBEN, colours) << how;
    EXPECT_EQ(GABRUSHES, brushes) << how;
    EXPECT_EQ(GCFARBEN, text) << how;
    EXPECT_EQ(GNGRADIENT, 10) << how;
    EXPECT_EQ(GNGRADDIR, 7) << how;
    EXPECT_TRUE(log.empty()) << how;
    WINEXIT();
    WININIT();
  }
}

TEST_F(DlgFarbenTest, ABrushReplacedByApplyingStaysWithTheControlThatPaintsWithIt) {
  load();
  TOPAPPWINDOW holder;
  SINGLELINEEDIT field(&holder, 1, POINT(0, 0), DIMENSION(80, 20));
  // The field receives the current brush for colour one, and the weak pointer shows when the
  // program lets go of that brush.
  field.SETBACKGROUND(*GABRUSHES[0]);
  std::weak_ptr<BRUSH> old = GABRUSHES[0];
  run([&](DLGFARBEN& dlg) {
    pick(dlg, 1, {200, 10, 10});
    press(dlg, "FARBWEITER");
  });
  // the program no longer holds the old brush; the control still paints with its colour
  EXPECT_TRUE(old.expired());
  ASSERT_NE(field.BACKGROUND(), nullptr);
  EXPECT_EQ(field.BACKGROUND()->COLORVALUE, COLOR(220, 250, 235));
  gdi::LOGBRUSH lb{};
  // GetObjectA returns non-zero only for a live GDI object, so the control's brush handle is still
  // valid after the program dropped its own.
  EXPECT_NE(gdi::GetObjectA(field.BACKGROUND()->HANDLE(), sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbColor, gdi::RGB(220, 250, 235));
  holder.DESTROY();
}

TEST_F(DlgFarbenTest, ThePreviewIsColourFourWhereNoControlStands) {
  // Colour four is (12,34,56) and the intensity is 0; every pixel not under a control must then
  // show exactly that colour.
  load({{"Farben", "220250235255225225240225255012034056222240222"}, {"Gradient", "000"}});
  run([&](DLGFARBEN& dlg) {
    user::RunEventsFor(200);
    const user::HWND h = dlg.HANDLE();
    user::RECT client{};
    user::GetClientRect(h, &client);
    EXPECT_EQ(client.right, 350);
    EXPECT_EQ(client.bottom, 340);
    // the controls' rectangles in the client area; a frame is only its edge
    struct AREA {
      user::RECT r;
      bool frame;
    };
    std::vector<AREA> controls;
    // Children are walked in z-order, and each rectangle is mapped from screen into client
    // coordinates; a group box counts as covered only along its border.
    for (user::HWND c = user::GetWindow(h, user::GW_CHILD); c; c = user::GetWindow(c, user::GW_HWNDNEXT)) {
      user::RECT r{};
      user::GetWindowRect(c, &r);
      user::MapWindowPoints(nullptr, h, reinterpret_cast<user::POINT*>(&r), 2);
      const bool frame = user::GetClassName(c) == "BUTTON" &&
                         (user::GetWindowLongA(c, user::GWL_STYLE) & user::BS_TYPEMASK) == user::BS_GROUPBOX;
      controls.push_back({r, frame});
    }
    auto covered = [&](int x, int y) {
      for (const AREA& a : controls) {
        const user::RECT& r = a.r;
        // The range reaches one pixel left of and above each rectangle and includes its right and
        // bottom edges, so pixels next to the controls' borders count as covered.
        const bool inside = x >= r.left - 1 && x <= r.right && y >= r.top - 1 && y <= r.bottom;
        if (!inside) continue;
        if (!a.frame) return true;
        constexpr int edge = 10;  // the frame's line and the room above it
        if (x < r.left + edge || x >= r.right - edge || y < r.top + edge || y >= r.bottom - edge) return true;
      }
      return false;
    };
    user::SaveWindowScreenshot(h, (std::string(TSM_TEST_OUTPUT_DIR) + "/colour_settings_preview.png").c_str());
    gdi::HBITMAP shot = user::CaptureWindow(h);
    gdi::HDC dc = gdi::CreateCompatibleDC(nullptr);
    gdi::HBITMAP old = gdi::SelectObject(dc, shot);
    // At most five wrong pixels are reported, so a broken preview does not flood the output.
    int checked = 0, wrong = 0;
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x) {
        if (covered(x, y)) continue;
        ++checked;
        const bool bad = gdi::GetPixel(dc, x, y) != gdi::RGB(12, 34, 56);
        if (bad && wrong < 5) ADD_FAILURE() << x << "," << y << " " << std::hex << gdi::GetPixel(dc, x, y);
        wrong += bad;
      }
    // The old bitmap is selected back before the DC is deleted, then the capture is freed.
    gdi::SelectObject(dc, old);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(shot);
    // More than 2000 checked pixels show the covered test did not mask the whole client area.
    EXPECT_GT(checked, 2000);
    EXPECT_EQ(wrong, 0);
    press(dlg, "FARBABBRECHEN");
  });
}

TEST_F(DlgFarbenTest, TheFormIsBuiltFromItsTemplateAndLabelledInTheCurrentLanguage) {
  struct CASE {
    const char* language;
    const char* caption;
    const char* field2;
    const char* apply;
  };
  const CASE cases[] = {{"eng", "Colours", "Colour 2: result fields", "Apply"},
                        {"ger", "Farben", "Farbe 2: Ergebnisfelder", "Übernehmen"}};
  for (const CASE& c : cases) {
    load();
    GCSPRACHE = c.language;
    run([&](DLGFARBEN& dlg) {
      EXPECT_EQ(dlg.CAPTION(), c.caption);
      EXPECT_EQ(dlg.FARBFELD(2)->TEXTVALUE(), c.field2);
      EXPECT_EQ(user::GetWindowText(user::GetDlgItem(dlg.HANDLE(), 109)), c.apply);
      // the slider: 0 to 20, one tick at the default intensity, the thumb at the intensity
      EXPECT_EQ(dlg.SLIDER()->RANGEMIN(), 0);
      EXPECT_EQ(dlg.SLIDER()->RANGEMAX(), 20);
      EXPECT_EQ(dlg.SLIDER()->BLOCKSIZE(), 1);
      // The slider has a single tick, at 15, the default intensity the thumb also starts at.
      EXPECT_EQ(dlg.SLIDER()->TICKPOSITIONS(), std::vector<int>{15});
      EXPECT_EQ(dlg.SLIDER()->THUMBPOSITION(), 15);
      user::RunEventsFor(150);
      EXPECT_TRUE(user::SaveWindowScreenshot(
          dlg.HANDLE(), (std::string(TSM_TEST_OUTPUT_DIR) + "/colour_settings_" + c.language + ".png").c_str()));
      press(dlg, "FARBABBRECHEN");
    });
  }
  GCSPRACHE = "eng";
}

TEST(DlgFarbenHelp, TheHelpButtonShowsItsTopicInTheMainWindowsHelpDisplay) {
  tsmtest::ShellWindow main;
  for (const char* file : {"tesselmar_e.chm", "tesselmar_d.chm"})
    std::filesystem::copy_file(std::string(TSM_BIN_DIR) + "/ProgData/" + file, GCPFADUSER + file);
  main.shell->SPRACHE();
  ASSERT_NE(main.shell->HELPDISPLAYOBJECT(), nullptr);
  // The topic is read from the main window's help display right after the help button's message,
  // while the dialog is still open.
  tsmtest::WHENSHOWN<DLGFARBEN> person([](DLGFARBEN& dlg) {
    SEND(&dlg, "FARBHILFE");
    const std::string topic = GOSHELL->HELPDISPLAYOBJECT()->TOPIC();
    EXPECT_NE(topic.find("a_farbeinstellung"), std::string::npos) << topic;
    SEND(&dlg, "FARBABBRECHEN");
  });
  main.shell->PROFARBENEINSTELLEN();
  EXPECT_TRUE(person.ran());
}

}  // namespace
