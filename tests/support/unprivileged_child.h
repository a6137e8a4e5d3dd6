#pragma once
// Runs a piece of a test in a child process with the file rights of a normal user, also when the
// tests run as root: the child of root gives up every capability, so that read-only files and
// folders refuse it as they refuse anyone else. Returns the child's wait status; the body's result
// is its exit code. Core dumps are off in the child, so a child killed on purpose leaves none.
#include <linux/capability.h>
#include <sys/prctl.h>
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

// Gives up, for this process and every program it starts from now on, the rights by which root
// passes file permissions, so that a program started afterwards meets read-only files and folders
// as any user does, also when the tests run as root. For a child process just before it starts
// the program (a program started by root would get back what only the process gave up). False
// when the rights could not be given up.
inline bool giveUpFileRightsForGood() {
  if (::geteuid() != 0) return true;
  const int rights[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};
  for (int r : rights)
    if (::prctl(PR_CAPBSET_DROP, r, 0, 0, 0) != 0) return false;
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct caps[2]{};
  if (::syscall(SYS_capget, &header, caps) != 0) return false;
  for (int r : rights) {
    const unsigned bit = 1u << (r % 32);
    caps[r / 32].effective &= ~bit;
    caps[r / 32].permitted &= ~bit;
    caps[r / 32].inheritable &= ~bit;
  }
  return ::syscall(SYS_capset, &header, caps) == 0;
}

inline std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exited with " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "status " + std::to_string(status);
}

}  // namespace tsmtest
