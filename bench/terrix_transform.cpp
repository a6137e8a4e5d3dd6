// Points per second of coordtrans4 on real and synthetic grids.
//
// Usage: bench_terrix_transform [--threads N,N,...] [--runs R] [--multithreading 0|1]
// Transforms random points inside each grid through the C interface (the way the map views call
// it) and through the engine's lookup directly, and prints millions of points per second; then
// the same through the C interface for points in an area twice as wide and high, of which three
// quarters lie outside the grid and fail, as in the validity map of a grid that covers part of
// the view. Then coordtrans4 in each given number of threads at once (default 1 and 8) through
// the one selected file, and the engine's lookup reading every node from the file: all threads'
// points together per second, the best and the median of R runs (default 5). --multithreading
// hands its value to setmultithreading first, as a program that switches it does.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "terrix/binary_writer.h"
#include "terrix/grid_file.h"
#include "terrix/target_file.h"
#include "terrix/terrix.h"

namespace fs = std::filesystem;

namespace {

struct Points {
  std::vector<double> lon, lat;
};

Points randomPoints(const double extent[4], size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0, 1);
  Points p;
  for (size_t i = 0; i < n; ++i) {
    p.lon.push_back(extent[3] + (extent[2] - extent[3]) * u(rng));
    p.lat.push_back(extent[0] + (extent[1] - extent[0]) * u(rng));
  }
  return p;
}

template <typename F>
double millionsPerSecond(size_t n, int rounds, F&& f) {
  auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < rounds; ++r) f();
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return static_cast<double>(n) * rounds / s / 1e6;
}

// Three sub-grids, one nested, as a file with several levels to descend.
std::string nestedFile(const fs::path& folder) {
  using namespace terrix;
  std::string path = (folder / "nested.gsb").string();
  TargetFile out(path);
  BinaryWriter w(out, ByteOrder::Big);
  OverviewHeader o;
  o.numFile = 3;
  o.gsType = Text8::from("SECONDS");
  w.overview(o);
  auto sub = [&](const char* name, const char* parent, double s, double e, double inc, int64_t n) {
    SubGridHeader h;
    h.name = Text8::from(name);
    h.parent = Text8::from(parent);
    h.sLat = s;
    h.nLat = s + static_cast<double>(n - 1) * inc;
    h.eLong = e;
    h.wLong = e + static_cast<double>(n - 1) * inc;
    h.latInc = h.longInc = inc;
    h.gsCount = static_cast<int32_t>(n * n);
    w.subGridHeader(h);
    std::vector<float> nodes(static_cast<size_t>(n * n) * 4);
    for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = static_cast<float>(i % 977) * 0.001f;
    w.nodes(nodes.data(), static_cast<size_t>(n * n));
  };
  sub("A", "NONE", 169200, -54000, 600, 181);   // 47..77 N, 15 E..15 W
  sub("B", "A", 180000, -36000, 60, 601);       // 50..60 N, 10 E..0 E
  sub("C", "NONE", 169200, -90000, 600, 61);    // disjoint, further east
  w.end();
  out.commit();
  return path;
}

struct Options {
  std::vector<int> threads{1, 8};
  int runs = 5;
  int multithreading = 0;
};

// Millions of points per second of `threads` threads that each call perPoint for every point,
// started together; the best and the median of `runs` runs.
template <typename F>
std::pair<double, double> inThreads(int threads, int runs, size_t count, F&& perPoint) {
  std::vector<double> rates;
  for (int r = 0; r < runs; ++r) {
    std::atomic<int> ready{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
      pool.emplace_back([&, t] {
        ready.fetch_add(1);
        while (!go.load()) std::this_thread::yield();
        for (size_t i = 0; i < count; ++i) perPoint((i + static_cast<size_t>(t) * 7919) % count);
      });
    while (ready.load() < threads) std::this_thread::yield();
    auto start = std::chrono::steady_clock::now();
    go = true;
    for (auto& th : pool) th.join();
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rates.push_back(static_cast<double>(count) * threads / s / 1e6);
  }
  std::sort(rates.begin(), rates.end());
  return {rates.back(), rates[rates.size() / 2]};
}

void runThreads(const std::string& name, const std::string& path, const Options& options) {
  double records[6], extent[4];
  uint16_t n = 0;
  if (!getntvgridarray(path.c_str(), 0, 0, records, extent, 0, 1, &n) || !setntvbinaryfile(path.c_str())) return;
  const size_t count = 1 << 20;
  Points p = randomPoints(extent, count, 5);
  std::atomic<double> sink{0};
  for (int threads : options.threads) {
    auto [best, median] = inThreads(threads, options.runs, count, [&](size_t i) {
      double lon, lat;
      if (coordtrans4(p.lon[i], p.lat[i], 6, 208, &lon, &lat, 6, 209, 0) && lon == 12345) sink = lon;
    });
    std::printf("%-22s coordtrans4 in %2d threads %7.1f M points/s best, %7.1f median (%d runs)\n", name.c_str(),
                threads, best, median, options.runs);
  }
  setntvbinaryfile(nullptr);
  terrix::GridFile onDemand(path, 0);
  const size_t fewer = count / 16;
  for (int threads : options.threads) {
    auto [best, median] = inThreads(threads, options.runs, fewer, [&](size_t i) {
      double dLon, dLat;
      if (onDemand.shiftAt(p.lon[i], p.lat[i], dLon, dLat) && dLon == 12345) sink = dLon;
    });
    std::printf("%-22s read from file in %2d threads %5.2f M points/s best, %5.2f median (%d runs)\n", name.c_str(),
                threads, best, median, options.runs);
  }
}

void run(const std::string& name, const std::string& path) {
  double records[6], extent[4];
  uint16_t n = 0;
  if (!getntvgridarray(path.c_str(), 0, 0, records, extent, 0, 1, &n) || !setntvbinaryfile(path.c_str())) {
    char* text = nullptr;
    geterrorcode(&text);
    std::printf("%-22s cannot be read: %s\n", name.c_str(), text);
    return;
  }
  const size_t count = 1 << 20;
  Points p = randomPoints(extent, count, 5);
  double sink = 0;
  // Through the C interface, counting the points inside.
  auto throughApi = [&](const Points& points, size_t& valid) {
    return millionsPerSecond(count, 10, [&] {
      for (size_t i = 0; i < count; ++i) {
        double lon, lat;
        if (coordtrans4(points.lon[i], points.lat[i], 6, 208, &lon, &lat, 6, 209, 0)) {
          sink += lon + lat;
          ++valid;
        }
      }
    });
  };
  size_t valid = 0, validWide = 0;
  double api = throughApi(p, valid);
  const double wide[4] = {extent[0] - (extent[1] - extent[0]) / 2, extent[1] + (extent[1] - extent[0]) / 2,
                          extent[2] + (extent[2] - extent[3]) / 2, extent[3] - (extent[2] - extent[3]) / 2};
  double apiWide = throughApi(randomPoints(wide, count, 6), validWide);
  setntvbinaryfile(nullptr);
  terrix::GridFile grid(path);
  double engine = millionsPerSecond(count, 10, [&] {
    for (size_t i = 0; i < count; ++i) {
      double dLon, dLat;
      if (grid.shiftAt(p.lon[i], p.lat[i], dLon, dLat)) sink += dLon + dLat;
    }
  });
  terrix::GridFile onDemand(path, 0);
  double fromFile = millionsPerSecond(count / 16, 1, [&] {
    for (size_t i = 0; i < count / 16; ++i) {
      double dLon, dLat;
      if (onDemand.shiftAt(p.lon[i], p.lat[i], dLon, dLat)) sink += dLon + dLat;
    }
  });
  std::printf("%-22s coordtrans4 %6.1f M points/s (%4.1f %% inside), engine lookup %6.1f M/s, read from file %5.2f M/s%s\n",
              name.c_str(), api, 100.0 * static_cast<double>(valid) / (count * 10.0), engine, fromFile,
              sink == 12345 ? " " : "");
  std::printf("%-22s coordtrans4 %6.1f M points/s (%4.1f %% inside) in an area twice as wide and high\n", "",
              apiWide, 100.0 * static_cast<double>(validWide) / (count * 10.0));
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--runs") == 0) {
      options.runs = std::max(1, std::atoi(argv[i + 1]));
    } else if (std::strcmp(argv[i], "--multithreading") == 0) {
      options.multithreading = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--threads") == 0) {
      options.threads.clear();
      for (const char* t = argv[i + 1]; *t;) {
        options.threads.push_back(std::max(1, std::atoi(t)));
        while (*t && *t != ',') ++t;
        if (*t == ',') ++t;
      }
    } else {
      std::fprintf(stderr, "usage: %s [--threads N,N,...] [--runs R] [--multithreading 0|1]\n", argv[0]);
      return 2;
    }
  }
  setdllinit();
  setmultithreading(options.multithreading);
  setntvpolyvalid(1);
  fs::path folder = fs::temp_directory_path() / ("terrix-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(folder);
  std::vector<std::pair<std::string, std::string>> grids;
  for (const char* grid : {"BETA2007.gsb", "CHENYX06.gsb", "ntf_r93.gsb", "nzgd2kgrid0005.gsb"}) {
    std::string path = std::string("/usr/share/proj/") + grid;
    if (fs::exists(path)) grids.emplace_back(grid, path);
  }
  grids.emplace_back("synthetic nested", nestedFile(folder));
  for (const auto& [name, path] : grids) run(name, path);
  for (const auto& [name, path] : grids) runThreads(name, path, options);
  fs::remove_all(folder);
}
