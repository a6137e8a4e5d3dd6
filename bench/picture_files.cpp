// Times the saving of a 1000 x 1000 memory picture as a GIF file (SETGIFCANVASTOFILE) and as a
// BMP file (GETMEMORYFILE), for a map-like picture (bands of few colours with grid lines) and
// for noise (every pixel different, the GIF coder's worst case). Prints milliseconds, best of 5,
// and the file sizes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "graphics/windows/g_memory.h"
#include "platform/gdi/gdi.h"

namespace {

constexpr int SIZE = 1000;
constexpr int REPEAT = 5;

double bestOf(const std::function<bool()>& save) {
  double best = 1e300;
  for (int i = 0; i < REPEAT; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    if (!save()) std::fprintf(stderr, "save failed\n");
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
  }
  return best;
}

void fill(GMEMORY& m, const std::function<uint32_t(int, int)>& colour) {
  auto b = gdi::Lookup<gdi::Bitmap>(gdi::GetCurrentObject(m.GETMEMORYDC(), gdi::OBJ_BITMAP));
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) b->pixels[std::size_t(y) * SIZE + x] = colour(x, y) & 0xFFFFFF;
}

}  // namespace

int main() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tsm_bench_pictures_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string gif = (folder / "picture.gif").string(), bmp = (folder / "picture.bmp").string();
  std::mt19937 rng(4711);
  const struct {
    const char* name;
    std::function<uint32_t(int, int)> colour;
  } pictures[] = {
      {"map-like", [](int x, int y) -> uint32_t {
         if (x % 100 == 0 || y % 100 == 0) return 0x000000;
         const uint32_t bands[] = {0x99CC99, 0xDCFAEB, 0xFFE1E1, 0x3366CC, 0xF0E1FF};
         return bands[((x + 2 * y) / 137) % 5];
       }},
      {"noise", [&](int, int) -> uint32_t { return rng(); }},
  };
  std::printf("Saving a %d x %d memory picture (best of %d)\n", SIZE, SIZE, REPEAT);
  for (const auto& p : pictures) {
    GMEMORY m(2, SIZE, SIZE, false);
    fill(m, p.colour);
    const double tg = bestOf([&] { return m._OGRAPHICS->SETGIFCANVASTOFILE(gif)._LFILESAVED; });
    const double tb = bestOf([&] { return m.GETMEMORYFILE(bmp); });
    std::printf("  %-9s GIF %8.1f ms (%9ju bytes)   BMP %8.1f ms (%9ju bytes)\n", p.name, tg,
                std::uintmax_t(std::filesystem::file_size(gif)), tb,
                std::uintmax_t(std::filesystem::file_size(bmp)));
  }
  std::filesystem::remove_all(folder);
  return 0;
}
