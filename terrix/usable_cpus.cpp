#include "terrix/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <thread>

namespace terrix {
namespace {

// A whole decimal number that fills `text`, greater than zero.
std::optional<uint64_t> positive(const std::string& text) {
  uint64_t v = 0;
  const char* end = text.data() + text.size();
  auto [at, fault] = std::from_chars(text.data(), end, v);
  if (fault != std::errc() || at != end || v == 0) return std::nullopt;
  return v;
}

// The cgroup v2 path of this process ("/a/b"), from the line "0::/a/b".
std::optional<std::string> ownCgroup(const std::string& selfCgroupFile) {
  std::ifstream in(selfCgroupFile);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("0::", 0) != 0) continue;
    std::string path = line.substr(3);
    // A cgroup outside this one's namespace shows as "/../..": nothing of it is under the root.
    if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos) return std::nullopt;
    return path;
  }
  return std::nullopt;
}

}  // namespace

unsigned affinityCpus() {
  // The mask grows with the machine: a set too small for the kernel's CPUs fails with EINVAL.
  for (size_t cpus = 1024; cpus <= (size_t(1) << 20); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (!set) break;
    const size_t bytes = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(bytes, set);
    const int got = sched_getaffinity(0, bytes, set);
    const int error = errno;
    const int count = got == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    if (got == 0) return std::max(count, 1);
    if (error != EINVAL) break;
  }
  return std::max(std::thread::hardware_concurrency(), 1u);
}

std::optional<unsigned> quotaCpus(const std::string& cpuMaxFile) {
  std::ifstream in(cpuMaxFile);
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  std::istringstream fields(line);
  std::string quotaText, periodText, rest;
  if (!(fields >> quotaText >> periodText) || fields >> rest) return std::nullopt;
  const auto quota = positive(quotaText), period = positive(periodText);
  if (!quota || !period) return std::nullopt;
  // A quota of 1.5 periods keeps two threads busy part of the time: both are worth having.
  const uint64_t cpus = *quota / *period + (*quota % *period != 0);
  return static_cast<unsigned>(std::min<uint64_t>(cpus, UINT32_MAX));
}

unsigned usableCpus(const std::string& cgroupRoot, const std::string& selfCgroupFile) {
  unsigned cpus = affinityCpus();
  auto path = ownCgroup(selfCgroupFile);
  if (!path) return cpus;
  // A limit on a cgroup holds for every cgroup below it; the root has none.
  for (;;) {
    if (auto quota = quotaCpus(cgroupRoot + *path + (path->back() == '/' ? "" : "/") + "cpu.max"))
      cpus = std::min(cpus, *quota);
    if (*path == "/") break;
    path->resize(std::max<size_t>(path->rfind('/'), 1));
  }
  return cpus;
}

}  // namespace terrix
