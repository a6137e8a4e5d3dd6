// Figures of the operation windows inside the real main window and tool form (offscreen):
//  1. the time from AKTUALISIEREN to the shown protocol of an analysis of a synthetic file with
//     1,000 sub-grids (target: under 0.5 s);
//  2. the ASCII -> binary window on a large ASCII grid against the engine's own conversion of the
//     same file (target: the window within 1.2 times the engine's time), and the longest gap
//     between two runs of the event pump during the window's run (target: under 100 ms);
//  3. the same for the binary -> ASCII window.
// Each of 2 and 3 runs several times, engine and window in turn; the minimum and the median of
// the runs are printed.
//
// Usage: bench_operation_windows [ASCII size in MB, default 1000] [folder, default the temp folder]
//                                [runs, default 3]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/operations/operation_windows.h"
#include "app/shell/dlg_msg.h"
#include "app/shell/globals.h"
#include "app/shell/win_shell_basis.h"
#include "app/shell/win_shell_fenster.h"
#include "app/toolform/dta_calc_tools.h"
#include "platform/gui/app.h"
#include "platform/gui/text_box.h"
#include "platform/user/message.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

Clock::time_point lastPump;
double longestGapMs = 0;
long pumpCalls = 0;

void timedPump() {
  const auto now = Clock::now();
  if (pumpCalls++ > 0) longestGapMs = std::max(longestGapMs, std::chrono::duration<double, std::milli>(now - lastPump).count());
  user::PumpEvents();
  lastPump = Clock::now();
}

double ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

double minimum(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

template <class T>
T* window(const std::string& key) {
  GUIWINDOW* w = nullptr;
  return WINGET(key, w) ? dynamic_cast<T*>(w) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  const double sizeMb = argc > 1 ? std::atof(argv[1]) : 1000.0;
  const fs::path folder = fs::path(argc > 2 ? argv[2] : fs::temp_directory_path().string()) /
                          ("tsm_bench_operations_" + std::to_string(::getpid()));
  const int runs = std::max(1, argc > 3 ? std::atoi(argv[3]) : 3);
  fs::create_directories(folder / "UserData");
  APP app(argc, argv);
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "bin";
  GCPFADPROGDATA = (bin / "ProgData").string() + "/";
  GCPFADUSER = folder.string() + "/";
  GCPFADPROTO = GCPFADUSER + "UserData/";
  WINSHELL::SPRACHENLADEN();
  GCSPRACHE = "eng";
  GLENDENACHFRAGE = false;
  setdllinit();
  terrix_set_event_pump(&timedPump);
  // no question waits for a user
  SETBOXOBSERVER([](const TEXTBOX& box) {
    std::fprintf(stderr, "question answered No: %s\n", box.TEXT().c_str());
    return BOXREPLYNO;
  });
  auto shell = std::make_unique<WINSHELL>(nullptr);
  GLENDENACHFRAGE = false;  // the profile may ask for a question at the end
  auto form = std::make_unique<DTACALCTOOLS>(shell.get());
  form->SHOW();
  user::PumpEvents();

  // 1. 1,000 small disjoint sub-grids
  ntv2test::TestGrid many;
  for (int i = 0; i < 1000; ++i) {
    const double w = -180 + (i % 100) * 3.0, s = -80 + (i / 100) * 3.0;
    many.subGrids.push_back(
        ntv2test::makeSubGrid("G" + std::to_string(i), "NONE", w, w + 1, s, s + 1, 1800, 1800, ntv2test::smoothShift));
  }
  const std::string manyPath = (folder / "many.gsb").string();
  ntv2test::writeFile(manyPath, ntv2test::toBinary(many));
  // an empty slot opens the window without a run; then the run is timed
  form->BUTANALYSESTART();
  form->ODCSLEANALYSEDATEI->SETTEXTVALUE(manyPath);
  const auto t0 = Clock::now();
  form->BUTANALYSESTART();
  const auto t1 = Clock::now();
  auto* a = window<DLGANALYSE>("ANALYSE");
  std::printf("analysis of 1000 sub-grids: %.1f ms to the shown protocol (%zu characters; target < 500 ms)\n",
              ms(t0, t1), a->OERGEBNIS()->TEXTVALUE().size());

  // 2. a large ASCII grid: one sub-grid whose ASCII form has about the given size
  const double nodes = sizeMb * 1e6 / 48.0;
  const int side = int(std::sqrt(nodes));
  ntv2test::TestGrid large;
  large.subGrids.push_back(ntv2test::makeSubGrid("LARGE", "NONE", 0, side * 10.0 / 3600, 0, side * 10.0 / 3600, 10, 10,
                                                 ntv2test::smoothShift));
  const std::string bin1 = (folder / "large.gsb").string(), asc = (folder / "large.gsa").string();
  ntv2test::writeFile(bin1, ntv2test::toBinary(large));
  large = {};
  if (convntvbin2ascii(bin1.c_str(), asc.c_str()) == 0) {
    std::fprintf(stderr, "could not write the ASCII grid\n");
    return 1;
  }
  // The engine alone (no event loop) and the window, in turn; each run writes a new target, so
  // the window never asks whether to repeat.
  struct Direction {
    const char* name;
    std::string source;
    int32_t (*engine)(const char*, const char*);
    void (DTACALCTOOLS::*start)();
    SINGLELINEEDIT* DTACALCTOOLS_VO::*sourceEdit;
    SINGLELINEEDIT* DTACALCTOOLS_VO::*targetEdit;
    const char* extension;
  };
  const Direction directions[] = {
      {"ASCII -> binary", asc, &convntvascii2bin, &DTACALCTOOLS::BUTASCIISTART, &DTACALCTOOLS_VO::ODCSLEASCIIASCDATEI,
       &DTACALCTOOLS_VO::ODCSLEASCIIBINDATEI, ".gsb"},
      {"binary -> ASCII", bin1, &convntvbin2ascii, &DTACALCTOOLS::BUTBINARYSTART, &DTACALCTOOLS_VO::ODCSLEBINARYBINDATEI,
       &DTACALCTOOLS_VO::ODCSLEBINARYASCDATEI, ".gsa"}};
  for (const Direction& d : directions) {
    (form.get()->*d.start)();  // opens the window
    std::vector<double> engine, windowed, gaps;
    for (int run = 0; run < runs; ++run) {
      const std::string target = (folder / ("out" + std::to_string(run) + d.extension)).string();
      const std::string engineTarget = (folder / ("engine" + std::to_string(run) + d.extension)).string();
      bool engineDone = false;
      auto viaEngine = [&] {
        const auto e0 = Clock::now();
        engineDone = d.engine(d.source.c_str(), engineTarget.c_str()) != 0;
        engine.push_back(ms(e0, Clock::now()) / 1000);
      };
      auto viaWindow = [&] {
        (form.get()->*d.sourceEdit)->SETTEXTVALUE(d.source);
        (form.get()->*d.targetEdit)->SETTEXTVALUE(target);
        pumpCalls = 0;
        longestGapMs = 0;
        const auto w0 = Clock::now();
        (form.get()->*d.start)();
        windowed.push_back(ms(w0, Clock::now()) / 1000);
        gaps.push_back(longestGapMs);
      };
      // Which goes first alternates, so that neither always meets the disk busy with the other's
      // file.
      if (run % 2 == 0) {
        viaEngine();
        viaWindow();
      } else {
        viaWindow();
        viaEngine();
      }
      std::printf("%s run %d: engine %.2f s, window %.2f s (%.2fx), %ld pump runs, longest gap %.1f ms%s\n", d.name,
                  run + 1, engine.back(), windowed.back(), windowed.back() / engine.back(), pumpCalls, longestGapMs,
                  engineDone && fs::exists(target) ? "" : " -- FAILED");
      fs::remove(target);
      fs::remove(engineTarget);
    }
    std::printf("%s of %.0f MB ASCII, %d runs: engine min %.2f s median %.2f s; window min %.2f s median %.2f s; "
                "window/engine min %.2fx median %.2fx (target <= 1.2x); longest gap median %.1f ms max %.1f ms "
                "(target < 100 ms)\n",
                d.name, double(fs::file_size(asc)) / 1e6, runs, minimum(engine), median(engine), minimum(windowed),
                median(windowed), minimum(windowed) / minimum(engine), median(windowed) / median(engine), median(gaps),
                *std::max_element(gaps.begin(), gaps.end()));
  }

  GOSHELL->FENFENSTERSCHLIESSEN();
  user::PumpEvents();
  form->ENDWINDOW();
  form.reset();
  shell->ENDWINDOW();
  shell.reset();
  terrix_set_event_pump(nullptr);
  fs::remove_all(folder);
  return 0;
}
