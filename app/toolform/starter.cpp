// The nine Start buttons and the two Stop buttons: a Start opens or raises its tool window, tests
// the task's inputs and hands them to the window; a Stop asks a running map drawing to end.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_fenster.h"
#include "app/toolform/dta_calc_tools.h"
#include "app/toolform/tool_windows.h"
#include "app/operations/dlg_operation.h"
#include "app/views/caw_view.h"
#include "platform/gui/window.h"
#include "platform/sys/numbers.h"

namespace {

std::map<std::string, TOOLWINDOWCLASS>& toolWindowClasses() {
  static std::map<std::string, TOOLWINDOWCLASS> table = [] {
    std::map<std::string, TOOLWINDOWCLASS> t;
    OPERATIONWINDOWCLASSES([&t](const std::string& cKey, TOOLWINDOWCLASS oClass) { t[cKey] = std::move(oClass); });
    MAPVIEWCLASSES([&t](const std::string& cKey, std::function<GUIWINDOW*()> fMake) {
      t[cKey] = {std::move(fMake), [](GUIWINDOW& w, const std::vector<USUAL>& a) {
                   if (auto* v = dynamic_cast<CAWVIEW*>(&w); v != nullptr && !a.empty() && a[0].isString())
                     v->AKTUALISIEREN(a[0].asString());
                 }};
    });
    return t;
  }();
  return table;
}

// The leading decimal number of a text ("." as the point; a sign may lead); 0 without one.
double fuehrendeZahl(const std::string& cText) {
  std::size_t i = 0;
  while (i < cText.size() && cText[i] == ' ') ++i;
  std::size_t j = i;
  if (j < cText.size() && (cText[j] == '+' || cText[j] == '-')) ++j;
  bool lZiffer = false, lPunkt = false;
  for (; j < cText.size(); ++j) {
    const char c = cText[j];
    if (c >= '0' && c <= '9') lZiffer = true;
    else if (c == '.' && !lPunkt) lPunkt = true;
    else break;
  }
  if (!lZiffer) return 0.0;
  return std::strtod(cText.substr(i, j - i).c_str(), nullptr);
}

// Whether two paths name one file: the same normal absolute path, or, when both exist, the same
// device and inode (links count).
bool dieselbeDatei(const std::string& a, const std::string& b) {
  std::error_code ec;
  const auto na = std::filesystem::absolute(a, ec).lexically_normal();
  const auto nb = std::filesystem::absolute(b, ec).lexically_normal();
  if (na == nb) return true;
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

}  // namespace

void SETTOOLWINDOWCLASS(const std::string& cKey, TOOLWINDOWCLASS oClass) {
  if (!oClass.MAKE && !oClass.AKTUALISIEREN) toolWindowClasses().erase(cKey);
  else toolWindowClasses()[cKey] = std::move(oClass);
}

const TOOLWINDOWCLASS* TOOLWINDOWCLASSOF(const std::string& cKey) {
  const auto it = toolWindowClasses().find(cKey);
  return it == toolWindowClasses().end() ? nullptr : &it->second;
}

double GRENZWERT(const std::string& cText) {
  std::string t = cText;
  if (const std::size_t p = t.find(','); p != std::string::npos) t[p] = '.';
  return fuehrendeZahl(t);
}

// One launcher: its key, its file edits in argument order, the hint of an empty one, and the
// test before the file test (a grid number, the bounds, or none).
struct DTACALCTOOLS::START {
  const char* cKey;
  std::vector<SINGLELINEEDIT* DTACALCTOOLS_VO::*> aDateien;
  std::size_t nHinweis;
  char cTest;  // 0 none, 'g' the grid number, 'b' the bounds
  SINGLELINEEDIT* DTACALCTOOLS_VO::*pGitter = nullptr;
};

void DTACALCTOOLS::STARTEN(const START& oStart) {
  GUIWINDOW* oFenster = nullptr;
  if (!WINGET(oStart.cKey, oFenster)) {
    const TOOLWINDOWCLASS* oKlasse = TOOLWINDOWCLASSOF(oStart.cKey);
    if (oKlasse != nullptr && oKlasse->MAKE) {
      if (GUIWINDOW* oNeu = oKlasse->MAKE()) oNeu->SHOW();
    }
  } else if (auto* w = dynamic_cast<WINDOW*>(oFenster); w != nullptr && w->ISICONIC()) {
    w->SHOW();
  } else if (w != nullptr) {
    w->TOTOP();
  }

  std::vector<USUAL> aArgumente;
  if (oStart.cTest == 'g') {
    // the leading digits of the text; 0 is refused, and so is a number no 16-bit value holds
    const double v = GRENZWERT((this->*oStart.pGitter)->TEXTVALUE());
    const double n = v < 1.0 || !std::isfinite(v) ? 0.0 : std::floor(v);
    if (n < 1.0 || n > 65535.0) {
      GOMSG->MELDUNGFEHLER(_ASPR[26]);
      return;
    }
    aArgumente.emplace_back(static_cast<long long>(n));
  }
  if (oStart.cTest == 'b') {
    // a bound that is no number (a normalisation that overflowed into "*") is out of range
    std::vector<double> g;
    bool lLesbar = true;
    for (SINGLELINEEDIT* e : {ODCSLEEXTRACTWEST, ODCSLEEXTRACTEAST, ODCSLEEXTRACTNORTH, ODCSLEEXTRACTSOUTH}) {
      const std::string t = e->TEXTVALUE();
      if (t.find('*') != std::string::npos) lLesbar = false;
      g.push_back(GRENZWERT(t));
    }
    const double w = g[0], o = g[1], n = g[2], s = g[3];
    if (!lLesbar || w < -180 || w > 180 || o < -180 || o > 180 || n < -90 || n > 90 || s < -90 || s > 90 || w > o ||
        s > n) {
      GOMSG->MELDUNGFEHLER(_ASPR[21]);
      return;
    }
    // an extent of 0.1 as typed passes, whatever the binary rounding of the two bounds
    constexpr double kMindestens = 0.1 - 1e-9;
    if (o - w < kMindestens || n - s < kMindestens) {
      GOMSG->MELDUNGFEHLER(ERSETZEERSTES(_ASPR[22], "0.1"));
      return;
    }
    for (double v : g) aArgumente.emplace_back(v);
  }

  std::vector<USUAL> aPfade;
  for (auto pEdit : oStart.aDateien) {
    const std::string t = (this->*pEdit)->TEXTVALUE();
    if (t.empty()) {
      GOMSG->MELDUNGHINWEIS(_ASPR[oStart.nHinweis]);
      return;
    }
    aPfade.emplace_back(t);
  }
  // a source is never its own target
  if (aPfade.size() == 2 && dieselbeDatei(aPfade[0].asString(), aPfade[1].asString())) {
    GOMSG->MELDUNGFEHLER(ERSETZEERSTES(_ASPR[23], aPfade[1].asString()));
    return;
  }
  aPfade.insert(aPfade.end(), aArgumente.begin(), aArgumente.end());

  if (!WINGET(oStart.cKey, oFenster)) return;
  if (const TOOLWINDOWCLASS* oKlasse = TOOLWINDOWCLASSOF(oStart.cKey); oKlasse != nullptr && oKlasse->AKTUALISIEREN)
    oKlasse->AKTUALISIEREN(*oFenster, aPfade);
}

void DTACALCTOOLS::BUTANALYSESTART() { STARTEN({"ANALYSE", {&DTACALCTOOLS_VO::ODCSLEANALYSEDATEI}, 11, 0}); }
void DTACALCTOOLS::BUTGITTERSTART() { STARTEN({"GITTER", {&DTACALCTOOLS_VO::ODCSLEGITTERDATEI}, 11, 0}); }
void DTACALCTOOLS::BUTPOLYSTART() { STARTEN({"POLY", {&DTACALCTOOLS_VO::ODCSLEPOLYDATEI}, 11, 0}); }
void DTACALCTOOLS::BUTSHIFTSTART() { STARTEN({"SHIFT", {&DTACALCTOOLS_VO::ODCSLESHIFTDATEI}, 11, 0}); }
void DTACALCTOOLS::BUTASCIISTART() {
  STARTEN({"ASCII", {&DTACALCTOOLS_VO::ODCSLEASCIIASCDATEI, &DTACALCTOOLS_VO::ODCSLEASCIIBINDATEI}, 10, 0});
}
void DTACALCTOOLS::BUTBINARYSTART() {
  STARTEN({"BINARY", {&DTACALCTOOLS_VO::ODCSLEBINARYBINDATEI, &DTACALCTOOLS_VO::ODCSLEBINARYASCDATEI}, 10, 0});
}
void DTACALCTOOLS::BUTEXPORTSTART() {
  STARTEN({"EXPORT", {&DTACALCTOOLS_VO::ODCSLEEXPORTQUELLDATEI, &DTACALCTOOLS_VO::ODCSLEEXPORTZIELDATEI}, 10, 'g',
           &DTACALCTOOLS_VO::ODCSLEEXPORTGITTER});
}
void DTACALCTOOLS::BUTIMPORTSTART() {
  STARTEN({"IMPORT", {&DTACALCTOOLS_VO::ODCSLEIMPORTQUELLDATEI, &DTACALCTOOLS_VO::ODCSLEIMPORTZIELDATEI}, 10, 'g',
           &DTACALCTOOLS_VO::ODCSLEIMPORTGITTER});
}
void DTACALCTOOLS::BUTEXTRACTSTART() {
  STARTEN({"EXTRACT", {&DTACALCTOOLS_VO::ODCSLEEXTRACTAKTDATEI, &DTACALCTOOLS_VO::ODCSLEEXTRACTNEWDATEI}, 10, 'b'});
}

void DTACALCTOOLS::STOPPEN(const std::string& cKey) {
  GUIWINDOW* oFenster = nullptr;
  if (GLBUSY && WINGET(cKey, oFenster)) GLABBRUCH = true;
}

void DTACALCTOOLS::BUTPOLYSTOP() { STOPPEN("POLY"); }
void DTACALCTOOLS::BUTSHIFTSTOP() { STOPPEN("SHIFT"); }
