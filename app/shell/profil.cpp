/*
 * Reads and writes the section Config of the user's tesselmar.ini through the profile's globals,
 * and encodes window places as fixed-width strings. PROFILLADEN places the main window first, then
 * sets the language, builds the default and current colours with their brushes, and reads the
 * gradient, the three switches and the sixteen folders; PROFILSICHERN writes the same keys back.
 * Every number read goes through field, which gives an empty text past the string's end, and
 * wholeValue, which clamps instead of overflowing.
 */
#include "app/shell/profil.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "app/shell/win_shell_basis.h"
#include "helpers/file_directory.h"
#include "helpers/ini_file.h"
#include "helpers/window.h"
#include "platform/gui/brush.h"
#include "platform/gui/color.h"
#include "platform/gui/window.h"
#include "platform/sys/numbers.h"

namespace {

constexpr const char* kConfig = "Config";
// Each of the four fields of a window-position string is five characters wide.
constexpr std::size_t kFeldBreite = 5;
// Farben holds five colours of three three-digit components, 5 x 9 = 45 characters; a shorter
// value makes every colour its default.
constexpr std::size_t kFarbenLaenge = 45;

// The number a text begins with as a whole number, truncated toward zero and held to the range
// [lo, hi]; a hand-edited value of any size never overflows.
int32_t wholeValue(std::string_view text, double lo, double hi) {
  // Only the whole part counts: "-12.7" gives -12.
  const double v = std::trunc(sys::Val(text));
  // A NaN compares unequal to itself; it becomes 0 here, since clamping leaves it NaN and casting
  // it to an integer is undefined.
  if (!(v == v)) return 0;
  // Clamping in double before the cast keeps a value such as 1e12 from overflowing int32_t.
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

std::string field(const std::string& text, std::size_t from, std::size_t length) {
  // A start past the end gives "" rather than the exception substr throws there; a field cut by
  // the end comes back shorter.
  return from < text.size() ? text.substr(from, length) : std::string();
}

std::string threeDigits(int32_t value) {
  char buffer[16];
  // Pads to three digits: 7 becomes "007"; a longer value is kept whole, and sixteen bytes hold
  // any int32_t.
  std::snprintf(buffer, sizeof buffer, "%03d", value);
  return buffer;
}

bool switchValue(const std::string& key) {
  const std::string value = GETINISTRING(kConfig, key, PROFILDATEI());
  // A missing key counts as on; any value other than "T", lower-case "t" included, is off.
  return value.empty() || value == "T";
}

// Binds one key of the section to the global that holds its folder, so loading and saving walk the
// same list.
struct ORDNER {
  const char* key;
  std::string* global;
};

// The folder keys in the order of the section.
const ORDNER kOrdner[] = {
    {"PfadAnalyse", &GCPFADANALYSE},         {"PfadGitter", &GCPFADGITTER},
    {"PfadPoly", &GCPFADPOLY},               {"PfadShift", &GCPFADSHIFT},
    {"PfadAsciiAsc", &GCPFADASCIIASC},       {"PfadAsciiBin", &GCPFADASCIIBIN},
    {"PfadBinaryBin", &GCPFADBINARYBIN},     {"PfadBinaryAsc", &GCPFADBINARYASC},
    {"PfadExtractAkt", &GCPFADEXTRACTAKT},   {"PfadExtractNew", &GCPFADEXTRACTNEW},
    {"PfadExportQuell", &GCPFADEXPORTQUELL}, {"PfadExportZiel", &GCPFADEXPORTZIEL},
    {"PfadImportQuell", &GCPFADIMPORTQUELL}, {"PfadImportZiel", &GCPFADIMPORTZIEL},
    {"PfadAusgabe", &GCPFADAUSGABE},         {"PfadProto", &GCPFADPROTO},
};

}  // namespace

std::string PROFILDATEI() { return GCPFADUSER + "tesselmar.ini"; }

std::string ANSICHTTEXT(const FENSTERANSICHT& oAnsicht) {
  std::string text;
  for (int32_t value : {oAnsicht.X, oAnsicht.Y, oAnsicht.BREITE, oAnsicht.HOEHE}) {
    // Holding each value to five characters keeps the fields aligned: 123456 is written as 99999.
    value = std::clamp(value, -9999, 99999);
    // Eight bytes hold the five characters and the terminator.
    char buffer[8];
    // "%05d" gives a negative value its sign inside the five characters: -10 is "-0010"
    std::snprintf(buffer, sizeof buffer, "%05d", value);
    text += buffer;
  }
  return text;
}

bool ANSICHTLESEN(const std::string& cText, FENSTERANSICHT& oAnsicht) {
  if (cText.empty()) return false;
  int32_t* values[] = {&oAnsicht.X, &oAnsicht.Y, &oAnsicht.BREITE, &oAnsicht.HOEHE};
  // Field n starts at 5n: "00050-0010..." gives X 50 and Y -10; a field without a leading number
  // gives 0.
  for (std::size_t n = 0; n < 4; ++n)
    *values[n] = wholeValue(field(cText, n * kFeldBreite, kFeldBreite),
                            std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
  return true;
}

void ANSICHTLADEN(GUIWINDOW& oFenster, const std::string& cSection, const FENSTERANSICHT& oStandard) {
  // Starting from the default keeps it when the key is empty, since ANSICHTLESEN then leaves the
  // place untouched; any non-empty key replaces all four values.
  FENSTERANSICHT place = oStandard;
  ANSICHTLESEN(GETINISTRING(cSection, "Ansicht", PROFILDATEI()), place);
  FENAUFFENPOSITIONIEREN(&oFenster, place.X, place.Y, place.BREITE, place.HOEHE);
}

void ANSICHTSICHERN(const WINDOW& oFenster, const std::string& cSection) {
  if (oFenster.ISICONIC()) return;
  const POINT origin = oFenster.ORIGIN();
  const DIMENSION size = oFenster.SIZE();
  WRITEINISTRING(cSection, "Ansicht", ANSICHTTEXT({origin.X, origin.Y, size.WIDTH, size.HEIGHT}),
                 PROFILDATEI());
}

void PROFILLADEN(GUIWINDOW& oHauptfenster, DIMENSION oStandardGroesse) {
  const std::string file = PROFILDATEI();
  ANSICHTLADEN(oHauptfenster, kConfig, {50, 50, oStandardGroesse.WIDTH, oStandardGroesse.HEIGHT});

  const std::string sprache = GETINISTRING(kConfig, "Sprache", file);
  // A stored code the language table does not offer falls back to WINSHELL::SPRACHEZUWEISEN, which
  // is why the table must be built first.
  GCSPRACHE = (!sprache.empty() && ISSPRACHE(sprache)) ? sprache : WINSHELL::SPRACHEZUWEISEN();

  static constexpr int kStandard[FARBENANZAHL][3] = {
      {220, 250, 235}, {255, 225, 225}, {240, 225, 255}, {153, 204, 153}, {222, 240, 222}};
  // Fresh default objects are made on every load; a colour that falls back below shares the
  // default object itself.
  for (std::size_t n = 0; n < FARBENANZAHL; ++n)
    GAFARBENSTANDARD[n] = std::make_shared<COLOR>(kStandard[n][0], kStandard[n][1], kStandard[n][2]);

  const std::string farben = GETINISTRING(kConfig, "Farben", file);
  for (std::size_t n = 0; n < FARBENANZAHL; ++n) {
    if (farben.size() < kFarbenLaenge) {
      GAFARBEN[n] = GAFARBENSTANDARD[n];
    } else {
      // a hand-edited component outside a byte is held to it rather than wrapped around
      auto component = [&](std::size_t offset) { return wholeValue(field(farben, 9 * n + offset, 3), 0, 255); };
      GAFARBEN[n] = std::make_shared<COLOR>(component(0), component(3), component(6));
    }
    // Every colour, default or read, gets a brush made anew.
    GABRUSHES[n] = std::make_shared<BRUSH>(*GAFARBEN[n]);
  }
  // Kept exactly as read, even when too short to be used, so saving writes it back unchanged.
  GCFARBEN = farben;

  // The gradient values are held only to the int32_t range, which keeps the cast from overflowing.
  constexpr double kLo = std::numeric_limits<int32_t>::min(), kHi = std::numeric_limits<int32_t>::max();
  const std::string gradient = GETINISTRING(kConfig, "Gradient", file);
  // A missing key gives the default; a present key without a number gives 0.
  GNGRADIENT = gradient.empty() ? 15 : wholeValue(gradient, kLo, kHi);
  const std::string richtung = GETINISTRING(kConfig, "GradDir", file);
  GNGRADDIR = richtung.empty() ? 7 : wholeValue(richtung, kLo, kHi);

  GLTOOLTIP = switchValue("Tooltip");
  GLBEGRUESSUNG = switchValue("Begruessung");
  GLENDENACHFRAGE = switchValue("EndeNachfrage");

  for (const ORDNER& ordner : kOrdner) {
    const std::string value = GETINISTRING(kConfig, ordner.key, file);
    *ordner.global = (!value.empty() && ISDIR(value)) ? value : GCPFADUSER + "UserData/";
  }
}

void PROFILSICHERN(const WINDOW& oHauptfenster) {
  const std::string file = PROFILDATEI();
  // The colours are written from the held text, not rebuilt from GAFARBEN.
  WRITEINISTRING(kConfig, "Farben", GCFARBEN, file);
  // Three digits, as 7 written as "007", read back through wholeValue as 7.
  WRITEINISTRING(kConfig, "Gradient", threeDigits(GNGRADIENT), file);
  WRITEINISTRING(kConfig, "GradDir", threeDigits(GNGRADDIR), file);
  // The main window's place goes under Config's key Ansicht, next to the profile's other keys.
  ANSICHTSICHERN(oHauptfenster, kConfig);
  WRITEINISTRING(kConfig, "Sprache", GCSPRACHE, file);
  WRITEINISTRING(kConfig, "Tooltip", GLTOOLTIP ? "T" : "F", file);
  WRITEINISTRING(kConfig, "Begruessung", GLBEGRUESSUNG ? "T" : "F", file);
  WRITEINISTRING(kConfig, "EndeNachfrage", GLENDENACHFRAGE ? "T" : "F", file);
  for (const ORDNER& ordner : kOrdner) WRITEINISTRING(kConfig, ordner.key, *ordner.global, file);
}
