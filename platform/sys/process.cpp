/*
 * Finds executables by walking PATH and starts them with posix_spawn from argument vectors, never
 * through a shell. StartDetached points the child's three standard streams at /dev/null and reaps
 * it on a detached thread. RunProgram resolves a name or path, guards document arguments and maps
 * the outcome to the platform's numbers. outputOf runs a program with its standard output on a
 * pipe, reads to end of file and waits. DefaultApplicationProgram uses it to ask xdg-mime for a
 * desktop entry, then searches the XDG data folders for that entry's Exec line.
 */
#include "platform/sys/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

#include "platform/sys/file.h"

extern char** environ;

namespace sys {

std::string FindProgram(const std::string& name) {
  // A name holding a slash is a path, not something to look up, so it gets an empty result, as an
  // empty name does.
  if (name.empty() || name.find('/') != std::string::npos) return {};
  const char* path = std::getenv("PATH");
  // Without PATH the search falls back to /usr/bin, then /bin.
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The <= bound lets a trailing colon yield one last empty entry, and an empty entry means the
  // current folder: "/bin:" tries /bin/name, then ./name.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::string full = (dir.empty() ? "." : dir) + "/" + name;
    // Both the execute permission and IsRegularFile must hold; the first match in PATH order wins.
    if (::access(full.c_str(), X_OK) == 0 && IsRegularFile(full)) return full;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return {};
}

namespace {
// The argument vector posix_spawn takes: the strings' characters and a closing null.
std::vector<char*> argvPointers(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  // The pointers point into argv's strings, so argv must outlive every use of the result;
  // posix_spawn takes non-const char pointers, hence the cast.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}
}  // namespace

bool StartDetached(const std::vector<std::string>& argv) {
  if (argv.empty()) return false;
  std::vector<char*> args = argvPointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  // posix_spawn does no PATH lookup, so args[0] must already be a full path.
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  // Waiting on a detached thread reaps the child without blocking the caller; waitpid is retried
  // when a signal interrupts it.
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

intptr_t RunProgram(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty()) return 2;
  std::string full = program.find('/') != std::string::npos ? program : FindProgram(program);
  // 2 covers an empty program as well as one that is not found, not executable or not a regular
  // file.
  if (full.empty() || ::access(full.c_str(), X_OK) != 0 || !IsRegularFile(full)) return 2;
  std::vector<std::string> argv{full};
  for (const std::string& document : arguments)
    argv.push_back(!document.empty() && document.front() == '-' ? "./" + document : document);
  // 42 lies above 32, the platform's range for started; 8 means the spawn itself failed.
  return StartDetached(argv) ? 42 : 8;
}

namespace {

// The standard output of a program (at most 64 KiB), run without a shell and waited for.
std::string outputOf(const std::vector<std::string>& argv) {
  if (argv.empty()) return {};
  int fds[2];
  // O_CLOEXEC keeps both pipe ends out of the child except the dup2 copy on its standard output,
  // since dup2 clears the flag on the copy.
  if (::pipe2(fds, O_CLOEXEC) != 0) return {};
  std::vector<char*> args = argvPointers(argv);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  std::string out;
  if (rc == 0) {
    char buf[4096];
    // End of file arrives once the child exits, because the parent has already closed its own
    // write end.
    for (;;) {
      const ssize_t n = ::read(fds[0], buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      // Reading goes on past 64 KiB so the child never blocks on a full pipe, but later chunks are
      // dropped; a chunk is appended whole, so the text can exceed 65536 bytes by less than 4096.
      if (out.size() < 65536) out.append(buf, std::size_t(n));
    }
    int status = 0;
    // Waiting after the pipe closed reaps the child; its exit status is not used.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::close(fds[0]);
  return out;
}

std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

}  // namespace

std::string DefaultApplicationProgram(const std::string& mimeType) {
  const std::string query = FindProgram("xdg-mime");
  if (query.empty()) return {};
  const std::string entry = trimmed(outputOf({query, "query", "default", mimeType}));
  // A name with a slash is refused, so the entry stays a file name inside the applications
  // folders.
  if (entry.empty() || entry.find('/') != std::string::npos) return {};
  std::vector<std::string> dirs;
  const char* home = std::getenv("XDG_DATA_HOME");
  const char* user = std::getenv("HOME");
  // XDG_DATA_HOME, or else HOME/.local/share, is searched before the system folders.
  if (home && *home) dirs.push_back(home);
  else if (user && *user) dirs.push_back(std::string(user) + "/.local/share");
  const char* data = std::getenv("XDG_DATA_DIRS");
  std::string list = data && *data ? data : "/usr/local/share:/usr/share";
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t end = list.find(':', start);
    dirs.push_back(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (const std::string& dir : dirs) {
    // The first folder whose entry exists and has an Exec line decides; the rest are skipped.
    const auto text = ReadWholeFile(dir + "/applications/" + entry);
    if (!text) continue;
    std::size_t p = text->find("\nExec=");
    if (p == std::string::npos) continue;
    // Steps past the six characters of "\nExec="; the command ends at the first blank or newline,
    // so "Exec=gedit %U" gives "gedit".
    p += 6;
    const std::size_t e = text->find_first_of(" \n", p);
    return text->substr(p, e == std::string::npos ? std::string::npos : e - p);
  }
  return {};
}

}  // namespace sys
