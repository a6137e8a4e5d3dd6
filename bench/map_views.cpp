// Times the three map views on real grids (CHENYX06, BETA2007 from /usr/share/proj, or the files
// given as arguments): each map drawn into a 1000 x 1000 memory picture (the view's PAINT with the
// picture's canvas) and on a view whose canvas is 1000 x 1000 pixels, the shortest and the median
// of several runs of each and the window's time as a multiple of the picture's, with the cells per
// second; and the engine's coordtrans4 calls of the same cells alone, the limit of what drawing can
// reach.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/views/caw_views.h"
#include "bench/best_of.h"
#include "graphics/windows/g_memory.h"
#include "platform/gui/color.h"
#include "platform/user/user.h"
#include "terrix/terrix.h"

namespace {

constexpr int REPEAT = 3;  // best of, for the engine alone
constexpr int RUNS = 7;    // runs of each drawing, for the shortest and the median

double best(const std::function<void()>& f) { return bench::best(f, REPEAT); }

// The cells the view walks: every cell centre of every sub-grid.
double transformsAlone(const CAWVIEW& v, long long& cells) {
  return best([&] {
    cells = 0;
    setntvbinaryfile(v._CFILE.c_str());
    setntvpolyvalid(1);
    for (std::size_t k = 1; k < v._AGRIDLIST.size(); ++k) {
      const GRIDROW& r = v._AGRIDLIST[k];
      const long long nLon = (long long)(std::fabs(r.fEast - r.fWest) / r.fDLon + 0.5);
      const long long nLat = (long long)(std::fabs(r.fNorth - r.fSouth) / r.fDLat + 0.5);
      for (long long j = 1; j <= nLon; ++j)
        for (long long i = 1; i <= nLat; ++i) {
          double lo = 0, la = 0;
          cells += coordtrans4(r.fWest + j * r.fDLon - 0.5 * r.fDLon, r.fSouth + i * r.fDLat - 0.5 * r.fDLat, 6, 208,
                               &lo, &la, 6, 209, 0) != 0;
        }
    }
    setntvbinaryfile(nullptr);
  });
}

template <class VIEW>
void measure(const char* what, const std::string& path) {
  VIEW v(nullptr);
  v.SHOW();
  const DIMENSION s = v.SIZE();
  const BOUNDINGBOX c = v.CANVASAREA();
  v.SETSIZE(DIMENSION(1000 + s.WIDTH - c.WIDTH(), 1000 + s.HEIGHT - c.HEIGHT()));
  user::PumpEvents();
  v.AKTUALISIEREN(path);
  if (!v.ISPAINTED()) {
    std::printf("  %-14s cannot read %s\n", what, path.c_str());
    return;
  }
  GMEMORY m(2, 1000, 1000, false);
  const bench::SPREAD tMemory = bench::spread([&] { v.PAINT(m._OGRAPHICS); }, RUNS);
  const bench::SPREAD tWindow = bench::spread([&] { v.PAINTNEW(); }, RUNS);
  const long long drawn = v._ACONTROLS.size() >= 5 ? std::atoll(v._ACONTROLS[4].oControl->TEXTVALUE().c_str()) : 0;
  std::printf("  %-14s memory picture min %7.4f s  median %7.4f s", what, tMemory.min, tMemory.median);
  if (drawn > 0) std::printf("   %lld cells, %.0f cells/s", drawn, drawn / tMemory.min);
  std::printf("\n  %-14s window         min %7.4f s  median %7.4f s   window / picture %.2f min  %.2f median\n", "",
              tWindow.min, tWindow.median, tWindow.min / tMemory.min, tWindow.median / tMemory.median);
  if (drawn > 0 && std::string(what) == "validity map") {
    long long cells = 0;
    const double t = transformsAlone(v, cells);
    std::printf("  %-14s coordtrans4 alone %8.3f s   %lld valid of the cells, %.0f calls/s\n", "engine", t, cells,
                cells / t);
  }
  v.ENDWINDOW();
}

}  // namespace

int main(int argc, char** argv) {
  user::InitApplication(argc, argv);
  // the views keep their place in an INI file of the temporary folder, not the working folder
  GCPFADUSER = std::filesystem::temp_directory_path().string() + "/";
  for (std::size_t n = 0; n < GAFARBEN.size(); ++n)
    if (!GAFARBEN[n]) GAFARBEN[n] = std::make_shared<COLOR>(200, 210, 230);
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) files.push_back(argv[i]);
  if (files.empty()) files = {"/usr/share/proj/CHENYX06.gsb", "/usr/share/proj/BETA2007.gsb"};
  for (const std::string& f : files) {
    std::printf("%s\n", f.c_str());
    measure<CAWGITTER>("grid map", f);
    measure<CAWPOLY>("validity map", f);
    measure<CAWSHIFT>("shift map", f);
  }
  return 0;
}
