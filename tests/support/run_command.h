#pragma once
// Runs a command line of an independent reader (pdfinfo, pdfimages, ...) and returns what it
// wrote to its standard output; a path goes into the line quoted.
#include <cstdio>
#include <string>

namespace tsmtest {

inline std::string runCommand(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

inline std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace tsmtest
