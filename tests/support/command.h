#pragma once
// Running another program from a test (an independent reader such as pdfinfo, chmls or id) and
// reading what it prints.
#include <cstdio>
#include <string>

namespace tsmtest {

// The standard output of a shell command; its exit status in *status when asked for.
inline std::string commandOutput(const std::string& command, int* status = nullptr) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int rc = ::pclose(p);
    if (status) *status = rc;
  }
  return out;
}

// The first line a command prints, without its line end.
inline std::string commandLine(const std::string& command) {
  std::string out = commandOutput(command);
  out = out.substr(0, out.find('\n'));
  while (!out.empty() && out.back() == '\r') out.pop_back();
  return out;
}

// A path or word quoted for the shell.
inline std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Whether a program of that name can be run (it is on the PATH): a test that needs it as its
// independent reader skips with a reason where it cannot.
inline bool onPath(const std::string& program) {
  return !commandLine("command -v " + shellQuoted(program) + " 2>/dev/null").empty();
}

}  // namespace tsmtest
