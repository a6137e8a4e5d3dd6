// The end of the suite: no process a test started may run on after it. Every test carries the
// suite's mark in its environment (TSM_SUITE_MARK=<build folder>), and so does every process it
// starts, at any depth. This program runs after all the tests and looks for processes with the
// mark: one that is still on its way out (the child of a test program that has just ended) is
// waited for until it has gone; one that stays is named, ended, and fails the check.
//
//   tsm_leftover_processes <mark>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// How long a process on its way out may take to go: a safety net far beyond what a loaded
// machine needs, not a time anything waits for.
constexpr std::chrono::seconds kExitLimit{60};

std::string readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a NUL-separated list (a process's environment or command line) holds the entry.
bool holds(const std::string& list, const std::string& entry) {
  std::size_t at = 0;
  while (at < list.size()) {
    const std::size_t end = std::min(list.find('\0', at), list.size());
    if (list.compare(at, end - at, entry) == 0) return true;
    at = end + 1;
  }
  return false;
}

// The processes whose environment holds the entry (this program's own left out).
std::vector<pid_t> marked(const std::string& entry) {
  std::vector<pid_t> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = e.path().filename().string();
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const pid_t pid = pid_t(std::stol(name));
    if (pid == ::getpid()) continue;
    if (holds(readAll("/proc/" + name + "/environ"), entry)) out.push_back(pid);
  }
  return out;
}

std::string commandLine(pid_t pid) {
  std::string s = readAll("/proc/" + std::to_string(pid) + "/cmdline");
  std::replace(s.begin(), s.end(), '\0', ' ');
  return s;
}

// Waits until the process has ended (a zombie has ended too); false when it still runs at the
// deadline.
bool waitGone(pid_t pid, std::chrono::steady_clock::time_point deadline) {
  const int fd = int(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  pollfd p{fd, POLLIN, 0};
  int ready = 0;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    ready = ::poll(&p, 1, int(std::max<long long>(0, left.count())));
    if (ready >= 0 || errno != EINTR) break;
  }
  ::close(fd);
  return ready > 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: %s <the suite's mark>\n", argv[0]);
    return 2;
  }
  const std::string entry = std::string("TSM_SUITE_MARK=") + argv[1];
  const auto deadline = std::chrono::steady_clock::now() + kExitLimit;
  std::vector<pid_t> left;
  for (const pid_t pid : marked(entry)) {
    const std::string command = commandLine(pid);
    if (waitGone(pid, deadline)) continue;
    std::printf("still running after the tests: process %d: %s\n", int(pid), command.c_str());
    left.push_back(pid);
  }
  // the next run of the suite starts without them
  for (const pid_t pid : left) ::kill(pid, SIGKILL);
  if (!left.empty()) {
    std::printf("%zu process(es) of the tests ran on after them\n", left.size());
    return 1;
  }
  std::printf("no process of the tests runs on\n");
  return 0;
}
