// How many CPUs this process may keep busy: those its affinity mask lets it run on (taskset,
// a container's cpuset), no more than the CPU quota of its cgroup allows (a container's CPU
// limit). The machine's core count says neither.
#pragma once

#include <optional>
#include <string>

namespace terrix {

// The CPUs in the calling thread's affinity mask, which the threads it starts inherit; at least 1.
unsigned affinityCpus();

// The CPUs a cgroup v2 `cpu.max` file ("<quota> <period>", or "max <period>" for no limit) allows:
// the quota over the period, rounded up, at least 1. None when the file is missing, sets no limit
// or holds anything else.
std::optional<unsigned> quotaCpus(const std::string& cpuMaxFile);

// The CPUs this process may keep busy: its affinity mask, no more than the tightest quota of its
// cgroup and of the cgroups above it. The process's cgroup is the "0::" line of `selfCgroupFile`
// (cgroup v2), found under `cgroupRoot`; a machine without cgroup v2 has no quota.
unsigned usableCpus(const std::string& cgroupRoot = "/sys/fs/cgroup",
                    const std::string& selfCgroupFile = "/proc/self/cgroup");

}  // namespace terrix
