// Times the shapefile maps: the first scan without drawing (MB/s, from the page cache), the first
// painting and a redraw from the index on a 1000 x 1000 memory canvas (seconds, vertices per
// second), for a synthetic file of about 10 million points (polylines of random walks) and for
// nc.shp of the real files the tests fetch (build/shapefiles, or the folder given as argument).
// Then the scan alone of a file of small records, as a land register's parcels make one: 590,000
// polygons of 1 to 3 rings of 4 to 16 corners (about 185 MB), with its .shx and without, min and
// median of several runs (alone with the argument "parcels").
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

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

// The 100-byte main header of a .shp or .shx of `bytes` bytes and a shape type, whose box is the
// square [0, 1000000]^2.
std::string mainHeader(uint64_t bytes, uint32_t type) {
  std::string h;
  be32(h, 9994);
  for (int i = 0; i < 5; ++i) be32(h, 0);
  be32(h, uint32_t(bytes / 2));
  le32(h, 1000), le32(h, type);
  le64(h, 0), le64(h, 0), le64(h, 1e6), le64(h, 1e6);
  for (int i = 0; i < 4; ++i) le64(h, 0);
  return h;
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
  out.seekp(0);
  out.write(mainHeader(length, 3).data(), 100);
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

// 590,000 parcels (polygons of 1-3 rings of 4-16 corners) and their .shx.
void writeParcels(const std::string& path, int records) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<int> ringDraw(0, 19), cornerDraw(4, 16);
  std::uniform_real_distribution<double> where(0, 1000000), size(5, 60);
  std::ofstream out(path, std::ios::binary);
  std::string shx(100, '\0');
  std::string block(100, '\0');
  uint64_t length = 100;
  for (int r = 0; r < records; ++r) {
    const int draw = ringDraw(rng);
    const int rings = draw < 13 ? 1 : draw < 18 ? 2 : 3;
    const double cx = where(rng), cy = where(rng);
    std::string starts, pts;
    int n = 0;
    double xmin = 1e300, ymin = 1e300, xmax = -1e300, ymax = -1e300;
    for (int k = 0; k < rings; ++k) {
      le32(starts, uint32_t(n));
      const int corners = cornerDraw(rng);
      const double radius = size(rng) / double(k + 1);
      for (int i = 0; i <= corners; ++i) {
        const double a = 6.283185307179586 * double(i % corners) / double(corners);
        const double x = cx + radius * std::cos(a), y = cy + radius * std::sin(a);
        xmin = std::min(xmin, x), xmax = std::max(xmax, x), ymin = std::min(ymin, y), ymax = std::max(ymax, y);
        le64(pts, x), le64(pts, y);
        ++n;
      }
    }
    std::string content;
    le32(content, 5);
    le64(content, xmin), le64(content, ymin), le64(content, xmax), le64(content, ymax);
    le32(content, uint32_t(rings)), le32(content, uint32_t(n));
    content += starts;
    content += pts;
    be32(shx, uint32_t(length / 2));
    be32(shx, uint32_t(content.size() / 2));
    be32(block, uint32_t(r + 1));
    be32(block, uint32_t(content.size() / 2));
    block += content;
    length += 8 + content.size();
    if (block.size() > (1u << 20)) {
      out.write(block.data(), std::streamsize(block.size()));
      block.clear();
    }
  }
  out.write(block.data(), std::streamsize(block.size()));
  out.seekp(0);
  out.write(mainHeader(length, 5).data(), 100);
  const std::string h = mainHeader(shx.size(), 5);
  shx.replace(0, h.size(), h);
  std::ofstream(path.substr(0, path.size() - 4) + ".shx", std::ios::binary)
      .write(shx.data(), std::streamsize(shx.size()));
}

// The process's peak resident memory so far, in MB.
double peakResidentMB() {
  rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1e3;
}

// The opening and first scan alone, min and median of `runs` runs after one that warms the page
// cache (its time is shown too: the file was just written, so it is the first scan of a process,
// whose memory comes fresh from the system); then the bytes of the record index kept and the
// process's peak resident memory so far.
void measureScan(const char* label, const std::string& path, int runs) {
  const double mb = double(std::filesystem::file_size(path)) / 1e6;
  std::vector<double> times;
  double first = 0;
  uint32_t records = 0;
  bool indexUsed = false;
  std::size_t indexBytes = 0;
  for (int r = 0; r <= runs; ++r) {
    SHAPEFILE f;
    const auto t = Clock::now();
    f.INIT("BENCH", nullptr, nullptr, path);
    if (!f.READFILEHEADER() || !f.RUNSHAPEFIRST(false)) {
      std::printf("%s: scan failed\n", label);
      return;
    }
    if (r > 0) times.push_back(since(t));
    else first = since(t);
    records = f._NRECORDS;
    indexUsed = f._LINDEXUSED;
    indexBytes = f._PINDEX.size() * sizeof(SHAPEINDEXENTRY);
  }
  std::sort(times.begin(), times.end());
  const double min = times.front(), median = times[times.size() / 2];
  std::printf("%-22s %8.1f MB %7u records%s | scan min %7.4f s %7.1f MB/s | median %7.4f s %7.1f MB/s"
              " (%d runs) | first %7.4f s %7.1f MB/s | index %.1f MB, peak resident %.1f MB\n",
              label, mb, records, indexUsed ? " (.shx)" : "       ", min, mb / min, median,
              mb / median, runs, first, mb / first, double(indexBytes) / 1e6, peakResidentMB());
}

}  // namespace

int main(int argc, char** argv) {
  // "parcels" as the argument: only the scans of the parcels.
  const bool parcelsOnly = argc > 1 && std::string(argv[1]) == "parcels";
  const std::string real = argc > 1 && !parcelsOnly ? argv[1] : std::string("build/shapefiles");
  const std::string synthetic =
      (std::filesystem::temp_directory_path() / ("tsm-bench-" + std::to_string(::getpid()) + ".shp"))
          .string();
  if (!parcelsOnly) {
    writeSynthetic(synthetic, 200000, 50);  // 10 million points
    measure("synthetic", synthetic);
    std::filesystem::remove(synthetic);
    const std::string nc = real + "/nc.shp";
    if (std::filesystem::exists(nc)) measure("nc.shp", nc);
    else std::printf("nc.shp: not found in %s (scripts/fetch_shapefiles.sh fetches it)\n", real.c_str());
  }

  const std::string parcels =
      (std::filesystem::temp_directory_path() / ("tsm-bench-parcels-" + std::to_string(::getpid()) + ".shp"))
          .string();
  const std::string parcelsIndex = parcels.substr(0, parcels.size() - 4) + ".shx";
  writeParcels(parcels, 590000);
  measureScan("parcels with .shx", parcels, 7);
  const std::string aside = parcelsIndex + ".aside";
  std::filesystem::rename(parcelsIndex, aside);
  measureScan("parcels without .shx", parcels, 7);
  std::filesystem::remove(aside);
  std::filesystem::remove(parcels);
  return 0;
}
