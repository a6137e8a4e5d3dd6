// The engine from several threads at once: eight threads transform through one selected file and
// get the results of one thread bit for bit, with the shifts in memory and read from the file;
// each thread reads its own last failure and its own texts; the selection may change meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>

#include "support/ntv2_fixture.h"
#include "terrix/api_state.h"
#include "terrix/grid_file.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

constexpr int kThreads = 8;

struct Result {
  int32_t ok = 0;
  double lon = 0, lat = 0;
  bool operator==(const Result& o) const {
    // bit for bit: the doubles' bytes, not their values
    return ok == o.ok && std::memcmp(&lon, &o.lon, sizeof lon) == 0 && std::memcmp(&lat, &o.lat, sizeof lat) == 0;
  }
};

// Points over the nested grid's envelope and a margin around it, so that children, parents, the
// gap between them and the outside all come up.
std::vector<std::array<double, 2>> points(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> lon(4.0, 23.0), lat(46.0, 56.0);
  std::vector<std::array<double, 2>> p(n);
  for (auto& q : p) q = {lon(rng), lat(rng)};
  return p;
}

Result transformed(const std::array<double, 2>& p) {
  Result r;
  r.ok = coordtrans4(p[0], p[1], 6, 208, &r.lon, &r.lat, 6, 209, 0);
  return r;
}

// Runs body(thread number) on kThreads threads that start together.
template <typename Body>
void together(Body body) {
  std::atomic<int> ready{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      body(t);
    });
  for (auto& th : threads) th.join();
}

class Threads : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    path = dir.file("nested.gsb");
    // Big-endian, so that reads from the file also turn every value round.
    writeFile(path, toBinary(nestedGrid(), true));
    // From the file: no sub-grid fits into a budget of nothing, every lookup reads its nodes.
    terrix::api::setSelectionMemoryBudget(fromFile() ? 0 : terrix::GridFile::kDefaultMemoryBudget);
  }
  void TearDown() override {
    setntvbinaryfile(nullptr);
    terrix::api::setSelectionMemoryBudget(terrix::GridFile::kDefaultMemoryBudget);
  }
  bool fromFile() const { return GetParam(); }

  TempDir dir;
  std::string path;
};

TEST_P(Threads, EightThreadsGiveTheResultsOfOneBitForBit) {
  ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
  const auto p = points(20000, 7);
  std::vector<Result> one(p.size());
  for (size_t i = 0; i < p.size(); ++i) one[i] = transformed(p[i]);
  // About two fifths of the area is covered by sub-grids.
  const auto inside = std::count_if(one.begin(), one.end(), [](const Result& r) { return r.ok; });
  ASSERT_GT(inside, 5000);
  ASSERT_GT(static_cast<long>(p.size()) - inside, 5000);
  // Every thread transforms every point, each starting at another place, so that the threads
  // read different nodes at the same moment.
  std::vector<std::vector<Result>> many(kThreads, std::vector<Result>(p.size()));
  together([&](int t) {
    for (size_t k = 0; k < p.size(); ++k) {
      const size_t i = (k + static_cast<size_t>(t) * p.size() / kThreads) % p.size();
      many[static_cast<size_t>(t)][i] = transformed(p[i]);
    }
  });
  for (int t = 0; t < kThreads; ++t) {
    size_t wrong = 0;
    for (size_t i = 0; i < p.size(); ++i) wrong += !(many[static_cast<size_t>(t)][i] == one[i]);
    EXPECT_EQ(wrong, 0u) << "thread " << t;
  }
}

TEST_P(Threads, OneGridFileServesEightThreads) {
  terrix::GridFile grid(path, fromFile() ? 0 : terrix::GridFile::kDefaultMemoryBudget);
  ASSERT_EQ(grid.inMemory(0), !fromFile());
  const auto p = points(20000, 8);
  std::vector<Result> one(p.size());
  for (size_t i = 0; i < p.size(); ++i) one[i].ok = grid.shiftAt(p[i][0], p[i][1], one[i].lon, one[i].lat);
  std::atomic<size_t> wrong{0};
  together([&](int t) {
    for (size_t k = 0; k < p.size(); ++k) {
      const size_t i = (k + static_cast<size_t>(t) * 977) % p.size();
      Result r;
      r.ok = grid.shiftAt(p[i][0], p[i][1], r.lon, r.lat);
      if (!(r == one[i])) wrong.fetch_add(1);
    }
  });
  EXPECT_EQ(wrong.load(), 0u);
}

TEST_P(Threads, EachThreadReadsItsOwnFailureAndItsOwnTexts) {
  ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
  // Thread t has a file of t + 1 sub-grids and a point outside the grid of its own.
  std::vector<std::string> files(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    TestGrid g;
    for (int k = 0; k <= t; ++k)
      g.subGrids.push_back(makeSubGrid("G" + std::to_string(k), "NONE", 30 + 2 * k, 31 + 2 * k, 10, 11, 900, 900,
                                       smoothShift));
    files[static_cast<size_t>(t)] = dir.file("file" + std::to_string(t) + ".gsb");
    writeFile(files[static_cast<size_t>(t)], toBinary(g));
  }
  std::atomic<int> mixedUp{0};
  together([&](int t) {
    const double lon = 100.0 + t;
    const std::string outside =
        "The point (longitude " + std::to_string(100 + t) + ", latitude 50) lies outside every sub-grid of the grid file.";
    const std::string& file = files[static_cast<size_t>(t)];
    char* header = nullptr;
    for (int round = 0; round < 300; ++round) {
      double x = 0, y = 0;
      if (coordtrans4(lon, 50.0, 6, 208, &x, &y, 6, 209, 0) != 0 || lastError() != outside) mixedUp.fetch_add(1);
      // A success in the meantime leaves the failure as it was.
      if (coordtrans4(9.0, 50.0, 6, 208, &x, &y, 6, 209, 0) == 0 || lastError() != outside) mixedUp.fetch_add(1);
      if (getntvheader(file.c_str(), 0, &header) == 0 ||
          std::string(header).find("NUM_FILE  number of sub-grids: " + std::to_string(t + 1) + "\r\n") ==
              std::string::npos)
        mixedUp.fetch_add(1);
    }
  });
  EXPECT_EQ(mixedUp.load(), 0);
}

TEST_P(Threads, TheSelectionMayChangeWhileOthersTransform) {
  // Two copies of one grid: whichever is selected, a transformation gives the same result or,
  // while none is, fails because no file is selected.
  const std::string copy = dir.file("copy.gsb");
  writeFile(copy, readFile(path));
  ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
  const auto p = points(2000, 9);
  std::vector<Result> one(p.size());
  for (size_t i = 0; i < p.size(); ++i) one[i] = transformed(p[i]);
  std::atomic<bool> done{false};
  std::atomic<int> wrong{0}, released{0};
  std::thread chooser([&] {
    for (int k = 0; k < 60; ++k) {
      if (!setntvbinaryfile(k % 3 == 2 ? nullptr : (k % 3 ? copy : path).c_str())) wrong.fetch_add(1);
    }
    setntvbinaryfile(path.c_str());
    done = true;
  });
  const std::string none = "No binary grid file is selected for the transformation.";
  together([&](int) {
    for (size_t round = 0; !done || round < 2; ++round) {
      for (size_t i = 0; i < p.size(); i += 7) {
        Result r = transformed(p[i]);
        if (r == one[i]) continue;
        if (!r.ok && lastError() == none) released.fetch_add(1);
        else wrong.fetch_add(1);
      }
    }
  });
  chooser.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST_P(Threads, ASelectionLeavesOthersWithoutAFileOnlyWhenItFails) {
  // One thread selects the same file again, another file and a missing one, over and over, while
  // four threads transform. Each transformation gives the result of one of the two files; one
  // fails for want of a file only while the missing file is selected, as it would on one thread.
  TestGrid shifted = nestedGrid();
  for (TestSubGrid& s : shifted.subGrids)
    for (Node& n : s.nodes) n[0] += 1.0f;
  const std::string other = dir.file("other.gsb"), missing = dir.file("missing.gsb");
  writeFile(other, toBinary(shifted));
  const auto p = points(1000, 10);
  std::vector<Result> first(p.size()), second(p.size());
  ASSERT_TRUE(setntvbinaryfile(other.c_str())) << lastError();
  for (size_t i = 0; i < p.size(); ++i) second[i] = transformed(p[i]);
  ASSERT_TRUE(setntvbinaryfile(path.c_str())) << lastError();
  for (size_t i = 0; i < p.size(); ++i) first[i] = transformed(p[i]);
  ASSERT_GT(std::count_if(first.begin(), first.end(), [](const Result& r) { return r.ok; }), 200);

  const std::string none = "No binary grid file is selected for the transformation.";
  constexpr int kTransformers = 4;
  // Odd from just before the missing file is selected until a good one is selected again.
  std::atomic<uint64_t> emptying{0};
  std::atomic<int> running{0}, selectorWrong{0};
  std::atomic<bool> done{false};
  std::thread selector([&] {
    while (running.load() < kTransformers) std::this_thread::yield();
    const std::string* files[] = {&path, &path, &other, &other, &path};
    for (int round = 0; round < 40; ++round) {
      for (const std::string* file : files)
        if (!setntvbinaryfile(file->c_str())) selectorWrong.fetch_add(1);
      emptying.fetch_add(1);
      // A file that cannot be opened leaves no file selected and its own failure.
      if (setntvbinaryfile(missing.c_str()) || lastError() != "The file does not exist.")
        selectorWrong.fetch_add(1);
      double x = 0, y = 0;
      if (coordtrans4(9.0, 50.0, 6, 208, &x, &y, 6, 209, 0) || lastError() != none) selectorWrong.fetch_add(1);
      if (!setntvbinaryfile(path.c_str())) selectorWrong.fetch_add(1);
      emptying.fetch_add(1);
    }
    done = true;
  });
  std::atomic<long> calls{0}, wrong{0};
  std::vector<std::thread> transformers;
  for (int t = 0; t < kTransformers; ++t)
    transformers.emplace_back([&, t] {
      running.fetch_add(1);
      size_t k = 0;
      for (; !done.load(); ++k) {
        const size_t i = (k * 7 + static_cast<size_t>(t) * 131) % p.size();
        const uint64_t before = emptying.load();
        const Result r = transformed(p[i]);
        if (r == first[i] || r == second[i]) continue;
        const bool mayBeEmpty = before % 2 == 1 || emptying.load() != before;
        if (r.ok || !mayBeEmpty || lastError() != none) wrong.fetch_add(1);
      }
      calls.fetch_add(static_cast<long>(k));
    });
  selector.join();
  for (auto& th : transformers) th.join();
  EXPECT_EQ(selectorWrong.load(), 0);
  EXPECT_EQ(wrong.load(), 0) << "in " << calls.load() << " transformations";
}

INSTANTIATE_TEST_SUITE_P(InMemoryAndFromTheFile, Threads, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "FromTheFile" : "InMemory";
                         });

}  // namespace
