// A brief fuzzing run of the shapefile reader inside the test suite: files of every kind from the
// test writer, the small real files when they were fetched, and their mutants (flipped bits,
// counts and lengths overwritten with hostile values, cuts and doublings), each through the fuzz
// target, which aborts on a broken promise. The libFuzzer build in fuzz/ runs the same target for
// as long as one likes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "shapefile_fuzz_target.h"
#include "shp_writer.h"
#include "support/temp_dir.h"

using namespace shptest;

namespace {

std::string readAll(const std::string& path) { return tsmtest::readFile(path); }

// Values that make lengths, counts and offsets hostile.
std::string mutate(std::string s, std::mt19937& rng) {
  auto pick = [&](std::size_t n) {
    return n ? std::uniform_int_distribution<std::size_t>(0, n - 1)(rng) : 0;
  };
  static const uint32_t hostile[] = {0,          1,          2,          0x7FFFFFFF, 0x80000000,
                                     0xFFFFFFFF, 0xFFFFFFFE, 0x10000000, 50,         0x00010000};
  const int steps = 1 + int(pick(3));
  for (int i = 0; i < steps && s.size() > 5; ++i) {
    switch (pick(5)) {
      case 0: s[5 + pick(s.size() - 5)] ^= char(1 << pick(8)); break;
      case 1: {
        const uint32_t v = hostile[pick(std::size(hostile))];
        const std::size_t at = 5 + pick(s.size() - 5);
        for (int b = 0; b < 4 && at + std::size_t(b) < s.size(); ++b)
          s[at + std::size_t(b)] = char(pick(2) ? v >> (8 * b) : v >> (24 - 8 * b));
        break;
      }
      case 2: s.resize(5 + pick(s.size() - 5)); break;
      case 3: {
        const std::size_t at = 5 + pick(s.size() - 5), n = std::min<std::size_t>(pick(64), s.size() - at);
        s.insert(at, s.substr(at, n));
        break;
      }
      case 4: s[0] = char(pick(64)); break;
    }
  }
  return s;
}

TEST(ShapefileFuzz, SeedsAndTheirMutantsKeepEveryPromise) {
  tsmtest::TempDir dir;
  std::vector<std::string> corpus;
  auto add = [&](const File& f) {
    const std::string path = dir.file("seed.shp");
    write(path, f);
    const std::string shp = readAll(path), shx = f.shx ? readAll(dir.file("seed.shx")) : "";
    for (uint8_t flags : {0x01, 0x00, 0x23, 0x1B, 0x05})
      corpus.push_back(shapefuzz::pack(flags, shp, shx));
  };
  File kinds;
  kinds.records = {{point(1, 2, 11)},
                   {multipoint({{0, 0}, {3, 1}})},
                   {poly(23, {0, 2}, {{0, 0}, {1, 1}, {2, 0}, {3, 3}})},
                   {poly(5, {0}, {{0, 0}, {0, 4}, {4, 4}, {0, 0}})},
                   {poly(31, {0, 4}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {5, 5}, {6, 5}, {6, 6}}, {0, 1})},
                   {nullShape()},
                   {std::string()}};
  add(kinds);
  File one;
  one.records = {{point(5, 5)}};
  add(one);
  File empty;
  empty.box = Box{0, 0, 1, 1};
  add(empty);
  const std::filesystem::path real = std::filesystem::path(TSM_BINARY_DIR) / "shapefiles";
  for (const char* name : {"baltim", "columbus", "eire"}) {
    const std::string shp = readAll((real / (std::string(name) + ".shp")).string());
    if (!shp.empty() && shp.size() < 70000)
      corpus.push_back(shapefuzz::pack(0x03, shp, readAll((real / (std::string(name) + ".shx")).string())));
  }
  for (const std::string& seed : corpus)
    shapefuzz::shapefile(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  std::mt19937 rng(20261212);
  const std::size_t seeds = corpus.size();
  for (int i = 0; i < 300; ++i) {
    const std::string input = mutate(corpus[std::size_t(i) % seeds], rng);
    shapefuzz::shapefile(reinterpret_cast<const uint8_t*>(input.data()), input.size());
  }
}

}  // namespace
