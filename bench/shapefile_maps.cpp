// Times the shapefile maps: the first scan without drawing (MB/s, from the page cache), the first
// painting and a redraw from the index on a 1000 x 1000 memory canvas (seconds, vertices per
// second), for a synthetic file of about 10 million points (polylines of random walks) and for
// nc.shp of the real files the tests fetch (build/shapefiles, or the folder given as argument).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "graphics/shapefile/shape_handle.h"
#include "graphics/windows/g_memory.h"

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

void be32(std::string& s, uint32_t v) {
  for (int i = 3; i >= 0; --i) s += char(v >> (8 * i));
}
void le32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s += char(v >> (8 * i));
}
void le64(std::string& s, double d) {
  uint64_t u;
  std::memcpy(&u, &d, 8);
  for (int i = 0; i < 8; ++i) s += char(u >> (8 * i));
}

// records x points random walks inside [0, 1000000]^2, written as a polyline .shp (no .shx).
void writeSynthetic(const std::string& path, int records, int points) {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> start(0, 1000000), step(-500, 500);
  std::ofstream out(path, std::ios::binary);
  std::string header(100, '\0');
  out.write(header.data(), 100);
  uint64_t length = 100;
  std::string rec;
  for (int r = 0; r < records; ++r) {
    rec.clear();
    double x = start(rng), y = start(rng);
    std::string pts;
    double xmin = x, xmax = x, ymin = y, ymax = y;
    for (int i = 0; i < points; ++i) {
      x = std::min(1e6, std::max(0.0, x + step(rng)));
      y = std::min(1e6, std::max(0.0, y + step(rng)));
      xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
      le64(pts, x), le64(pts, y);
    }
    std::string content;
    le32(content, 3);
    le64(content, xmin), le64(content, ymin), le64(content, xmax), le64(content, ymax);
    le32(content, 1), le32(content, uint32_t(points)), le32(content, 0);
    content += pts;
    be32(rec, uint32_t(r + 1));
    be32(rec, uint32_t(content.size() / 2));
    rec += content;
    out.write(rec.data(), std::streamsize(rec.size()));
    length += rec.size();
  }
  std::string h;
  be32(h, 9994);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, uint32_t(length / 2));
  le32(h, 1000), le32(h, 3);
  le64(h, 0), le64(h, 0), le64(h, 1e6), le64(h, 1e6);
  out.seekp(0);
  out.write(h.data(), std::streamsize(h.size()));
}

void measure(const char* label, const std::string& path) {
  const double mb = double(std::filesystem::file_size(path)) / 1e6;
  double scan = 1e300;
  uint64_t vertices = 0;
  for (int r = 0; r < 3; ++r) {  // the first run warms the page cache
    SHAPEFILE f;
    f.INIT("BENCH", nullptr, nullptr, path);
    if (!f.READFILEHEADER()) {
      std::printf("%s: header refused\n", label);
      return;
    }
    const auto t = Clock::now();
    if (!f.RUNSHAPEFIRST(false)) {
      std::printf("%s: scan failed\n", label);
      return;
    }
    scan = std::min(scan, since(t));
    vertices = 0;
    for (const SHAPEINDEXENTRY& e : f._PINDEX)
      vertices += e.type == 1 ? 1 : e.length > 8 ? (e.length - 8 - 4 * e.parts) / 16 : 0;
  }
  GMEMORY memory(2, 1000, 1000);
  GRAPHICS& g = *memory._OGRAPHICS;
  g.SETSHAPEFILEOBJECT("bench", path);
  g.SETSHAPECOLORRANDOM("bench");
  auto t = Clock::now();
  g.PAINTSHAPEFIGURES("bench");
  const double first = since(t);
  t = Clock::now();
  g.PAINTSHAPEFIGURES("bench");
  const double redraw = since(t);
  std::printf("%-10s %8.1f MB %11llu vertices | scan %8.4f s %8.1f MB/s | first painting %7.3f s"
              " %6.2f M vertices/s | redraw %7.3f s %6.2f M vertices/s%s\n",
              label, mb, static_cast<unsigned long long>(vertices), scan, mb / scan, first,
              double(vertices) / first / 1e6, redraw, double(vertices) / redraw / 1e6,
              g._LSHAPEPAINTED ? "" : " (painting failed)");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string real = argc > 1 ? argv[1] : std::string("build/shapefiles");
  const std::string synthetic =
      (std::filesystem::temp_directory_path() / ("tsm-bench-" + std::to_string(::getpid()) + ".shp"))
          .string();
  writeSynthetic(synthetic, 200000, 50);  // 10 million points
  measure("synthetic", synthetic);
  std::filesystem::remove(synthetic);
  const std::string nc = real + "/nc.shp";
  if (std::filesystem::exists(nc)) measure("nc.shp", nc);
  else std::printf("nc.shp: not found in %s (scripts/fetch_shapefiles.sh fetches it)\n", real.c_str());
  return 0;
}
