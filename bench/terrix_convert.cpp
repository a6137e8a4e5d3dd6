// Throughput and peak memory of the NTv2 conversions on a large synthetic grid, on one thread and
// on several.
//
// Usage: bench_terrix_convert [ASCII size in MB, default 1100] [folder, default the temp folder]
//                             [thread counts, default "1,4"] [runs, default 3]
// Writes a binary grid whose ASCII form has about the given size, then, in each run and for each
// thread count in turn, converts it to ASCII and back and reads the ASCII form whole; checks that
// every thread count wrote the same bytes and that the round trip gave the same file, and prints
// the seconds, MB/s and peak resident memory of each step, then the minimum and median of the
// runs and the speed-up of each thread count against the first. The files are removed at the end.
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <charconv>
#include <functional>
#include <thread>
#include <map>
#include <sstream>
#include <random>
#include <string>
#include <vector>

#include "terrix/binary_writer.h"
#include "terrix/block_ring.h"
#include "terrix/ntv2_format.h"
#include "terrix/target_file.h"
#include "terrix/terrix.h"

namespace fs = std::filesystem;

namespace {

// Peak resident memory (VmHWM) since the last reset, in MB; Linux resets it on "5" to clear_refs.
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double peakMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return NAN;
}

// Processor seconds (user and system, every thread) of the last step timed by seconds().
double gCpu = 0;

double processorSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  auto s = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return s(u.ru_utime) + s(u.ru_stime);
}

double seconds(const std::function<bool()>& step) {
  const double cpu = processorSeconds();
  auto start = std::chrono::steady_clock::now();
  if (!step()) {
    char* text = nullptr;
    geterrorcode(&text);
    std::fprintf(stderr, "failed: %s\n", text);
    std::exit(1);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  gCpu = processorSeconds() - cpu;
  return wall;
}

double mb(const std::string& path) { return static_cast<double>(fs::file_size(path)) / 1e6; }

// A parent of rows × cols nodes at 30" over central Europe and one child, with shifts of a few
// arc seconds written with the digits real grids have.
void writeGrid(const std::string& path, int64_t rows, int64_t cols) {
  using namespace terrix;
  TargetFile out(path);
  BinaryWriter w(out, ByteOrder::Little);
  OverviewHeader o;
  o.numFile = 2;
  o.gsType = Text8::from("SECONDS");
  o.version = Text8::from("NTv2.0");
  o.systemF = Text8::from("DHDN90");
  o.systemT = Text8::from("ETRS89");
  o.majorF = 6377397.155;
  o.minorF = 6356078.963;
  o.majorT = 6378137.0;
  o.minorT = 6356752.314;
  w.overview(o);
  auto header = [](const char* name, const char* parent, double s, double e, double inc, int64_t r, int64_t c) {
    SubGridHeader h;
    h.name = Text8::from(name);
    h.parent = Text8::from(parent);
    h.created = Text8::from("01-01-25");
    h.updated = Text8::from("01-01-25");
    h.sLat = s;
    h.nLat = s + static_cast<double>(r - 1) * inc;
    h.eLong = e;
    h.wLong = e + static_cast<double>(c - 1) * inc;
    h.latInc = inc;
    h.longInc = inc;
    h.gsCount = static_cast<int32_t>(r * c);
    return h;
  };
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> noise(-0.0005f, 0.0005f);
  std::vector<float> row;
  auto nodes = [&](int64_t r, int64_t c) {
    row.resize(static_cast<size_t>(c) * 4);
    for (int64_t i = 0; i < r; ++i) {
      for (int64_t j = 0; j < c; ++j) {
        float* n = &row[static_cast<size_t>(j) * 4];
        n[0] = std::round((0.1f + 0.00011f * i - 0.00007f * j + noise(rng)) * 1e6f) / 1e6f;
        n[1] = std::round((-3.2f + 0.00013f * j + noise(rng)) * 1e6f) / 1e6f;
        n[2] = 0.0123f;
        n[3] = 0.0321f;
      }
      w.nodes(row.data(), static_cast<size_t>(c));
    }
  };
  w.subGridHeader(header("PARENT", "NONE", 162000, -54000, 30, rows, cols));
  nodes(rows, cols);
  w.subGridHeader(header("CHILD", "PARENT", 180000, -36000, 10, 301, 301));
  nodes(301, 301);
  w.end();
  out.commit();
}

bool sameFiles(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  std::vector<char> ba(1 << 20), bb(1 << 20);
  while (fa && fb) {
    fa.read(ba.data(), static_cast<std::streamsize>(ba.size()));
    fb.read(bb.data(), static_cast<std::streamsize>(bb.size()));
    if (fa.gcount() != fb.gcount() || !std::equal(ba.begin(), ba.begin() + fa.gcount(), bb.begin())) return false;
  }
  return fa.eof() && fb.eof();
}

// What the machine gives right now: the speed-up of `threads` threads over one on work that
// divides perfectly (numbers parsed from memory). On a machine shared with other work this is the
// ceiling of any speed-up the conversions can show in the same minute.
double machineSpeedUp(unsigned threads) {
  // One megabyte of node lines, parsed 80 times over; a static buffer, so that the measurement
  // leaves the process's memory as it found it.
  static char text[1 << 20];
  static const size_t size = [] {
    const char line[] = "    0.123456   -3.141592    0.012300    0.032100\r\n";
    size_t n = 0;
    while (n + sizeof line - 1 <= sizeof text) {
      std::memcpy(text + n, line, sizeof line - 1);
      n += sizeof line - 1;
    }
    return n;
  }();
  auto parse = [](size_t from, size_t to) {
    const char* p = text + from;
    const char* e = text + to;
    float v = 0, sum = 0;
    while (p < e) {
      auto r = std::from_chars(p, e, v);
      if (r.ptr == p) ++p;
      else sum += v, p = r.ptr;
    }
    return sum;
  };
  auto timed = [&](unsigned n) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> team;
    for (unsigned k = 0; k < n; ++k)
      team.emplace_back([&, k] {
        for (int repeat = 0; repeat < 80; ++repeat) parse(size * k / n, size * (k + 1) / n);
      });
    for (std::thread& t : team) t.join();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  return timed(1) / timed(threads);
}

double minimum(std::vector<double> v) { return *std::min_element(v.begin(), v.end()); }
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  double asciiMb = argc > 1 ? std::atof(argv[1]) : 1100;
  fs::path folder = (argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path()) /
                    ("terrix-bench-" + std::to_string(std::random_device{}()));
  std::vector<unsigned> threadCounts;
  {
    std::stringstream list(argc > 3 ? argv[3] : "1,4");
    std::string item;
    while (std::getline(list, item, ',')) threadCounts.push_back(static_cast<unsigned>(std::atoi(item.c_str())));
  }
  const int runs = std::max(1, argc > 4 ? std::atoi(argv[4]) : 3);
  fs::create_directories(folder);
  setdllinit();
  setlanguage(2);

  // One ASCII node line takes 54 bytes.
  const auto nodes = static_cast<int64_t>(asciiMb * 1e6 / 54);
  const int64_t cols = 4001;
  const int64_t rows = std::max<int64_t>(2, nodes / cols);
  const std::string binary = (folder / "big.gsb").string();
  const std::string ascii = (folder / "big.gsa").string();
  const std::string reference = (folder / "reference.gsa").string();
  const std::string back = (folder / "back.gsb").string();

  std::printf("grid: %lld x %lld nodes plus a child of 301 x 301, folder %s\n", static_cast<long long>(rows),
              static_cast<long long>(cols), folder.string().c_str());
  double t = seconds([&] {
    writeGrid(binary, rows, cols);
    return true;
  });
  std::printf("generate binary         %8.1f MB in %6.2f s\n", mb(binary), t);

  std::map<unsigned, std::vector<double>> toAscii, toBinary, parse;
  bool same = true;
  std::vector<double> ceiling;
  for (int run = 1; run <= runs; ++run) {
    if (threadCounts.size() > 1) {
      ceiling.push_back(machineSpeedUp(threadCounts.back()));
      std::printf("run %d: the machine runs %u threads of plain parsing %.2fx as fast as one\n", run,
                  threadCounts.back(), ceiling.back());
    }
    for (unsigned threads : threadCounts) {
      terrix::ParallelOptions options;
      options.threads = threads;
      terrix::setParallelOptions(options);
      std::printf("run %d, %u thread%s\n", run, threads, threads == 1 ? "" : "s");

      resetPeak();
      t = seconds([&] { return convntvbin2ascii(binary.c_str(), ascii.c_str()) != 0; });
      toAscii[threads].push_back(t);
      std::printf("  binary -> ASCII       %8.1f MB written in %6.2f s: %7.1f MB/s ASCII, %7.1f MB/s binary; peak RSS %.1f MB; %.2f CPU s\n",
                  mb(ascii), t, mb(ascii) / t, mb(binary) / t, peakMb(), gCpu);
      if (!fs::exists(reference)) fs::rename(ascii, reference);
      else if (!sameFiles(ascii, reference)) {
        std::printf("  ASCII output DIFFERS from the first run's\n");
        same = false;
      }
      const std::string& text = fs::exists(ascii) ? ascii : reference;

      resetPeak();
      uint16_t count = 0;
      t = seconds([&] { return getntvgridcount(text.c_str(), 1, &count) != 0; });
      parse[threads].push_back(t);
      std::printf("  ASCII check (parse)   %8.1f MB read    in %6.2f s: %7.1f MB/s; peak RSS %.1f MB; %.2f CPU s\n",
                  mb(text), t, mb(text) / t, peakMb(), gCpu);

      resetPeak();
      t = seconds([&] { return convntvascii2bin(text.c_str(), back.c_str()) != 0; });
      toBinary[threads].push_back(t);
      std::printf("  ASCII -> binary       %8.1f MB read    in %6.2f s: %7.1f MB/s ASCII, %7.1f MB/s binary; peak RSS %.1f MB; %.2f CPU s\n",
                  mb(text), t, mb(text) / t, mb(back) / t, peakMb(), gCpu);
      if (!sameFiles(binary, back)) {
        std::printf("  round trip binary -> ASCII -> binary DIFFERS\n");
        same = false;
      }
      fs::remove(back);
      fs::remove(ascii);
    }
  }

  resetPeak();
  double lo = 0, hi = 0;
  t = seconds([&] { return getntvminmaxshift(binary.c_str(), 0, 0, &lo, &hi) != 0; });
  std::printf("shift range             %8.1f MB read    in %6.2f s: %7.1f MB/s (%.4f .. %.4f\"); peak RSS %.1f MB\n",
              mb(binary), t, mb(binary) / t, lo, hi, peakMb());

  const unsigned base = threadCounts.front();
  std::printf("\nsummary over %d runs (seconds; speed-up against %u thread%s)\n", runs, base, base == 1 ? "" : "s");
  for (unsigned threads : threadCounts) {
    auto line = [&](const char* step, std::map<unsigned, std::vector<double>>& times) {
      std::printf("  %2u threads  %-16s min %6.2f  median %6.2f   speed-up min %.2fx  median %.2fx\n", threads, step,
                  minimum(times[threads]), median(times[threads]), minimum(times[base]) / minimum(times[threads]),
                  median(times[base]) / median(times[threads]));
    };
    line("binary -> ASCII", toAscii);
    line("ASCII parse", parse);
    line("ASCII -> binary", toBinary);
  }
  if (!ceiling.empty())
    std::printf("  the machine's own speed-up of %u threads on plain parsing: min %.2fx median %.2fx\n",
                threadCounts.back(), minimum(ceiling), median(ceiling));
  std::printf("outputs of every thread count and the round trip: %s\n", same ? "identical" : "DIFFERENT");
  fs::remove_all(folder);
  return same ? 0 : 1;
}
