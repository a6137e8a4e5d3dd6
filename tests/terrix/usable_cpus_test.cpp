// The conversions plan their threads by the CPUs the process may use: its affinity mask, no more
// than the cgroup v2 CPU quota of its cgroup and the cgroups above it, at most kMaxThreads. The
// tests set the mask of a thread of their own and feed quota files of their own, so the
// expectations follow from what they set, not from the machine.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "support/ntv2_fixture.h"
#include "terrix/block_ring.h"
#include "terrix/usable_cpus.h"

namespace {

using namespace ntv2test;

// The CPUs the calling thread may run on, in order.
std::vector<int> allowedCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cpus.push_back(c);
  return cpus;
}

// Runs `body` on a thread of its own that may run only on `cpus`; the test's thread keeps its mask.
void onlyOn(const std::vector<int>& cpus, const std::function<void()>& body) {
  std::thread pinned([&] {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c : cpus) CPU_SET(c, &set);
    ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
    body();
  });
  pinned.join();
}

// The masks a test can set on any machine: one CPU, and two where the process has them.
std::vector<std::vector<int>> masks() {
  const std::vector<int> all = allowedCpus();
  std::vector<std::vector<int>> m;
  if (!all.empty()) m.push_back({all.front()});
  if (all.size() >= 2) m.push_back({all[0], all[1]});
  return m;
}

TEST(UsableCpus, AQuotaAllowsItsPeriodsRoundedUpAndNothingElseLimits) {
  TempDir dir;
  const struct {
    const char* content;  // nullptr: no file
    std::optional<unsigned> cpus;
  } cases[] = {
      {"max 100000\n", std::nullopt},
      {"150000 100000\n", 2u},
      {"100000 100000\n", 1u},
      {"200000 100000", 2u},
      {"50000 100000\n", 1u},  // less than one CPU's time still needs a thread
      {"1 1000000\n", 1u},
      {"1600000 100000\n", 16u},
      {"garbage\n", std::nullopt},
      {"", std::nullopt},
      {"150000\n", std::nullopt},
      {"150000 0\n", std::nullopt},
      {"-150000 100000\n", std::nullopt},
      {"150000 100000 7\n", std::nullopt},
      {"99999999999999999999999 100000\n", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content ? c.content : "(no file)");
    const std::string file = dir.file("cpu.max");
    std::filesystem::remove(file);
    if (c.content) writeFile(file, c.content);
    EXPECT_EQ(terrix::quotaCpus(file), c.cpus);
  }
}

TEST(UsableCpus, TheAffinityMaskAndTheTightestQuotaAboveTheProcessDecide) {
  TempDir dir;
  const std::string root = dir.path, self = dir.file("self-cgroup");
  std::filesystem::create_directories(root + "/work/job");
  // The process's cgroup is /work/job; a cgroup v1 line before the v2 one says nothing.
  writeFile(self, "4:memory:/elsewhere\n0::/work/job\n");
  const struct {
    const char* what;
    const char* job;   // cpu.max of /work/job (nullptr: none)
    const char* work;  // cpu.max of /work
    std::optional<unsigned> quota;
  } cases[] = {
      {"no quota", nullptr, nullptr, std::nullopt},
      {"no limit set", "max 100000", "max 100000", std::nullopt},
      {"a quota on the process's cgroup", "150000 100000", "max 100000", 2u},
      {"a quota on the cgroup above", "max 100000", "100000 100000", 1u},
      {"the tighter of two", "300000 100000", "50000 100000", 1u},
      {"a garbled quota above", "100000 100000", "x y", 1u},
  };
  const auto allMasks = masks();
  ASSERT_FALSE(allMasks.empty());
  for (const auto& c : cases) {
    for (const char* at : {"/work/job/cpu.max", "/work/cpu.max"}) std::filesystem::remove(root + at);
    if (c.job) writeFile(root + "/work/job/cpu.max", c.job);
    if (c.work) writeFile(root + "/work/cpu.max", c.work);
    for (const auto& mask : allMasks) {
      SCOPED_TRACE(testing::Message() << c.what << ", " << mask.size() << " CPU(s) in the mask");
      const unsigned expected = std::min<unsigned>(static_cast<unsigned>(mask.size()), c.quota.value_or(~0u));
      onlyOn(mask, [&] {
        EXPECT_EQ(terrix::affinityCpus(), mask.size());
        EXPECT_EQ(terrix::usableCpus(root, self), expected);
      });
    }
  }
  // Without a cgroup v2 line, or with one outside the namespace, only the mask counts.
  for (const char* lines : {"4:memory:/work/job\n", "0::/../work/job\n"}) {
    writeFile(self, lines);
    writeFile(root + "/work/job/cpu.max", "100000 100000");
    onlyOn(allMasks.back(), [&] { EXPECT_EQ(terrix::usableCpus(root, self), allMasks.back().size()) << lines; });
  }
}

TEST(UsableCpus, TheConversionsPlanOneThreadPerUsableCpu) {
  terrix::setParallelOptions({});
  for (const auto& mask : masks()) {
    onlyOn(mask, [&] {
      // A quota can only lower the count, never below one.
      const unsigned planned = terrix::parallelOptions().threads;
      EXPECT_EQ(planned, std::min(terrix::usableCpus(), terrix::kMaxThreads));
      EXPECT_GE(planned, 1u);
      EXPECT_LE(planned, mask.size());
    });
  }
}

}  // namespace
