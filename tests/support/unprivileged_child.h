#pragma once
// Runs a piece of a test in a child process with the file rights of a normal user, also when the
// tests run as root: the child of root gives up every capability, so that read-only files and
// folders refuse it as they refuse anyone else. Returns the child's wait status; the body's result
// is its exit code. Core dumps are off in the child, so a child killed on purpose leaves none.
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace tsmtest {

inline constexpr int kChildSetUpFailed = 125;

inline int runUnprivileged(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (::geteuid() == 0 && ::syscall(SYS_capset, &header, caps) != 0) ::_exit(kChildSetUpFailed);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return status;
}

inline std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace tsmtest
