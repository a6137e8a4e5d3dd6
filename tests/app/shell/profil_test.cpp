// The profile: the section "Config" read into the globals (every value checked and defaulted) and
// written back, and the window-position string every window stores its place in.
#include "app/shell/profil.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "helpers/ini_file.h"
#include "platform/gui/app_window.h"
#include "platform/gui/brush.h"
#include "platform/gui/color.h"
#include "platform/user/user.h"
#include "shell_fixture.h"

namespace {

using Values = std::map<std::string, std::string>;

// Index n here pairs with index n of folderGlobal; both hold 16 entries in the same order.
const char* const kFolderKeys[] = {"PfadAnalyse",     "PfadGitter",      "PfadPoly",        "PfadShift",
                                   "PfadAsciiAsc",    "PfadAsciiBin",    "PfadBinaryBin",   "PfadBinaryAsc",
                                   "PfadExtractAkt",  "PfadExtractNew",  "PfadExportQuell", "PfadExportZiel",
                                   "PfadImportQuell", "PfadImportZiel",  "PfadAusgabe",     "PfadProto"};

std::string* folderGlobal(std::size_t n) {
  std::string* const globals[] = {&GCPFADANALYSE,     &GCPFADGITTER,      &GCPFADPOLY,        &GCPFADSHIFT,
                                  &GCPFADASCIIASC,    &GCPFADASCIIBIN,    &GCPFADBINARYBIN,   &GCPFADBINARYASC,
                                  &GCPFADEXTRACTAKT,  &GCPFADEXTRACTNEW,  &GCPFADEXPORTQUELL, &GCPFADEXPORTZIEL,
                                  &GCPFADIMPORTQUELL, &GCPFADIMPORTZIEL,  &GCPFADAUSGABE,     &GCPFADPROTO};
  return globals[n];
}

using Rgb = std::array<int, 3>;
// Colours 1 to 5 in order, expected both in GAFARBENSTANDARD and in GAFARBEN when Farben yields no
// colours.
const std::array<Rgb, 5> kDefaults = {{{220, 250, 235}, {255, 225, 225}, {240, 225, 255}, {153, 204, 153}, {222, 240, 222}}};

// The INI form of five colours: three digits per component.
std::string farbenText(const std::array<Rgb, 5>& colours) {
  std::string text;
  char buffer[4];
  for (const Rgb& c : colours)
    for (int v : c) {
      std::snprintf(buffer, sizeof buffer, "%03d", v);
      text += buffer;
    }
  return text;
}

// Expected outcome of one case: what differs from a first run.
struct Case {
  const char* name;
  Values input;                                  // keys of "Config" before the run
  std::optional<std::array<Rgb, 5>> colours;     // user colours when not the defaults
  std::function<void()> check;                   // further checks of the globals after loading
  Values output;                                 // keys of "Config" after saving, beyond a first run's
  bool minimised = false;                        // the window is minimised when the profile is saved
};

class ProfilTest : public ::testing::Test {
 protected:
  // The values a first run writes.
  Values firstRun() const {
    // Ansicht holds four five-character fields: x 50, y 50, width 796 and height 678. The last two
    // match the DIMENSION given to PROFILLADEN.
    Values v{{"Farben", ""},     {"Gradient", "015"},    {"GradDir", "007"},      {"Ansicht", "00050000500079600678"},
             {"Sprache", "eng"}, {"Tooltip", "T"},       {"Begruessung", "T"},    {"EndeNachfrage", "T"}};
    for (const char* key : kFolderKeys) v[key] = shell.userFolder() + "UserData/";
    return v;
  }

  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    // Removing the INI first means each case starts from its own input keys only.
    std::filesystem::remove(shell.ini());
    for (const auto& [key, value] : c.input) WRITEINISTRING("Config", key, value, shell.ini());
    TOPAPPWINDOW window;
    PROFILLADEN(window, DIMENSION(796, 678));

    // colours: the defaults are the very objects of GAFARBENSTANDARD
    for (std::size_t n = 0; n < 5; ++n) {
      ASSERT_TRUE(GAFARBENSTANDARD[n]);
      EXPECT_EQ(*GAFARBENSTANDARD[n], COLOR(kDefaults[n][0], kDefaults[n][1], kDefaults[n][2]));
      const Rgb want = c.colours ? (*c.colours)[n] : kDefaults[n];
      ASSERT_TRUE(GAFARBEN[n]);
      EXPECT_EQ(*GAFARBEN[n], COLOR(want[0], want[1], want[2])) << "colour " << n + 1;
      // Without user colours, each GAFARBEN entry is the very object of GAFARBENSTANDARD; with
      // user colours, it is a separate one.
      EXPECT_EQ(GAFARBEN[n] == GAFARBENSTANDARD[n], !c.colours) << "colour " << n + 1;
      ASSERT_TRUE(GABRUSHES[n]);
      EXPECT_EQ(GABRUSHES[n]->COLORVALUE, *GAFARBEN[n]);
    }
    if (c.check) c.check();

    // The window is minimised before saving so that the stored place, not the minimised one, is
    // checked on write-back.
    if (c.minimised) {
      user::ShowWindow(window.HANDLE(), user::SW_MINIMIZE);
      ASSERT_TRUE(window.ISICONIC());
    }
    PROFILSICHERN(window);
    Values want = firstRun();
    // c.output overrides only the keys that differ, but every first-run key is still checked.
    for (const auto& [key, value] : c.output) want[key] = value;
    for (const auto& [key, value] : want)
      EXPECT_EQ(GETINISTRING("Config", key, shell.ini()), value) << key;
    window.DESTROY();
  }

  tsmtest::ShellSurroundings shell;
};

TEST_F(ProfilTest, EveryKeyOfConfigIsCheckedDefaultedAndWrittenBack) {
  const std::string other = shell.dir().file("other");
  std::filesystem::create_directories(other);
  const std::string gone = shell.dir().file("gone") + "/";
  const std::array<Rgb, 5> own = {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}}};
  const std::string own45 = farbenText(own);

  const Case cases[] = {
      {"a first run",
       {},
       std::nullopt,
       [&] {
         EXPECT_EQ(GNGRADIENT, 15);
         EXPECT_EQ(GNGRADDIR, 7);
         EXPECT_TRUE(GLTOOLTIP && GLBEGRUESSUNG && GLENDENACHFRAGE);
         EXPECT_EQ(GCSPRACHE, "eng");
         EXPECT_EQ(GCFARBEN, "");
         for (std::size_t n = 0; n < 16; ++n) EXPECT_EQ(*folderGlobal(n), shell.userFolder() + "UserData/") << n;
       },
       {}},
      {"44 characters of colours are too few",
       {{"Farben", own45.substr(0, 44)}},
       std::nullopt,
       [&] { EXPECT_EQ(GCFARBEN, own45.substr(0, 44)); },
       {{"Farben", own45.substr(0, 44)}}},
      {"46 characters: the first 45 are read, all 46 written back",
       {{"Farben", own45 + "7"}},
       own,
       nullptr,
       {{"Farben", own45 + "7"}}},
      {"components beyond a byte are held to it",
       {{"Farben", "300-12255" + own45.substr(9)}},
       std::array<Rgb, 5>{{{255, 0, 255}, own[1], own[2], own[3], own[4]}},
       nullptr,
       {{"Farben", "300-12255" + own45.substr(9)}}},
      {"gradient values get their leading zeros",
       {{"Gradient", "25"}, {"GradDir", "9"}},
       std::nullopt,
       [] {
         EXPECT_EQ(GNGRADIENT, 25);
         EXPECT_EQ(GNGRADDIR, 9);
       },
       {{"Gradient", "025"}, {"GradDir", "009"}}},
      {"switches: F and anything but T are off, empty is on",
       {{"Tooltip", "F"}, {"Begruessung", "X"}, {"EndeNachfrage", ""}},
       std::nullopt,
       [] {
         EXPECT_FALSE(GLTOOLTIP);
         EXPECT_FALSE(GLBEGRUESSUNG);
         EXPECT_TRUE(GLENDENACHFRAGE);
       },
       {{"Tooltip", "F"}, {"Begruessung", "F"}, {"EndeNachfrage", "T"}}},
      {"a language without a file falls back to the user's",
       {{"Sprache", "fra"}},
       std::nullopt,
       [] { EXPECT_EQ(GCSPRACHE, "eng"); },
       {}},
      {"a language with a file is kept",
       {{"Sprache", "ger"}},
       std::nullopt,
       [] { EXPECT_EQ(GCSPRACHE, "ger"); },
       {{"Sprache", "ger"}}},
      {"a deleted folder becomes UserData/, existing ones stay as stored",
       {{"PfadAnalyse", gone}, {"PfadGitter", other + "/"}, {"PfadProto", other}},
       std::nullopt,
       [&] {
         EXPECT_EQ(GCPFADANALYSE, shell.userFolder() + "UserData/");
         EXPECT_EQ(GCPFADGITTER, other + "/");
         EXPECT_EQ(GCPFADPROTO, other);
       },
       {{"PfadGitter", other + "/"}, {"PfadProto", other}}},
      {"a short place: x 10, y 0 and the smallest size",
       {{"Ansicht", "00010"}},
       std::nullopt,
       nullptr,
       {{"Ansicht", "00010000000010000100"}}},
      {"a negative x is moved onto the screen",
       {{"Ansicht", "-0010000200040000300"}},
       std::nullopt,
       nullptr,
       {{"Ansicht", "00000000200040000300"}}},
      {"a place off the screen is pulled back",
       {{"Ansicht", "05000000500080000600"}},
       std::nullopt,
       nullptr,
       {{"Ansicht", "00480000500080000600"}}},
      {"a place on the screen is written back as it was",
       {{"Ansicht", "00120000840090000700"}},
       std::nullopt,
       nullptr,
       {{"Ansicht", "00120000840090000700"}}},
      {"closing minimised keeps the stored place",
       {{"Ansicht", "00120000840090000700"}, {"Tooltip", "F"}},
       std::nullopt,
       nullptr,
       {{"Ansicht", "00120000840090000700"}, {"Tooltip", "F"}},
       true},
  };
  for (const Case& c : cases) run(c);
}

TEST_F(ProfilTest, TheMainWindowStandsWhereItsPlaceSays) {
  // The fields are x 120, y 84, width 800 and height 600.
  WRITEINISTRING("Config", "Ansicht", "00120000840080000600", shell.ini());
  TOPAPPWINDOW window;
  PROFILLADEN(window, DIMENSION(796, 678));
  EXPECT_EQ(window.ORIGIN(), POINT(120, 84));
  EXPECT_EQ(window.SIZE(), DIMENSION(800, 600));
  // y counts upward from the screen's lower edge: the top edge stands 1024 - 84 - 600 from the top
  user::RECT r{};
  user::GetWindowRect(window.HANDLE(), &r);
  EXPECT_EQ(r.left, 120);
  // 1024 - 84 - 600 gives 340, while ORIGIN above reports y unchanged as 84.
  EXPECT_EQ(r.top, 1024 - 84 - 600);
  window.DESTROY();
}

TEST(WindowPositionString, FieldsOfFiveCharactersEitherWay) {
  struct Row {
    FENSTERANSICHT place;
    const char* text;
  } const rows[] = {
      {{120, 84, 796, 678}, "00120000840079600678"},
      {{0, 0, 100, 100}, "00000000000010000100"},
      {{-10, -9999, 99999, 5}, "-0010-99999999900005"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(ANSICHTTEXT(r.place), r.text);
    FENSTERANSICHT back;
    ASSERT_TRUE(ANSICHTLESEN(r.text, back));
    EXPECT_EQ(back.X, r.place.X);
    EXPECT_EQ(back.Y, r.place.Y);
    EXPECT_EQ(back.HOEHE, r.place.HOEHE);
    // a five-digit width beyond a 16-bit number is held to the largest one
    EXPECT_EQ(back.BREITE, std::min(r.place.BREITE, 32767));
  }
  // values beyond the five characters are held, so the string keeps its length
  EXPECT_EQ(ANSICHTTEXT({-123456, 123456, 0, 0}), "-9999999990000000000");
  // fields without a number count 0; an empty string leaves the place alone
  FENSTERANSICHT place{1, 2, 3, 4};
  // The field "0001x" reads 1, so a field's leading digits count. "abcde" reads 0, and the two
  // absent fields also become 0, yet the call returns true.
  EXPECT_TRUE(ANSICHTLESEN("0001xabcde", place));
  EXPECT_EQ(place.X, 1);
  EXPECT_EQ(place.Y, 0);
  EXPECT_EQ(place.BREITE, 0);
  EXPECT_EQ(place.HOEHE, 0);
  FENSTERANSICHT kept{1, 2, 3, 4};
  EXPECT_FALSE(ANSICHTLESEN("", kept));
  EXPECT_EQ(kept.X, 1);
  EXPECT_EQ(kept.HOEHE, 4);
}

}  // namespace
