// The layers of the source tree, as the build keeps them: every #include of the program's own
// folders is read and checked against the layer it lies in.
//   app/ -> graphics/ -> helpers/ -> platform/   (graphics and helpers both stand on platform;
//                                                 app reaches terrix/ through terrix/terrix.h)
//   terrix/      the standard library (with the system's POSIX headers for its files) and its
//                own headers only
//   platform/gdi nothing of platform/user or platform/gui
//   Qt           only inside platform/
// Tests and benchmarks may include what they measure and are not read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to the source root
  int line = 0;
  std::string name;  // what is included
  bool angled = false;
};

std::vector<Include> includesBelow(const fs::path& root, const std::string& folder) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<Include> found;
  const fs::path dir = root / folder;
  if (!fs::is_directory(dir)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
    std::ifstream in(entry.path());
    std::string text;
    int number = 0;
    std::smatch m;
    while (std::getline(in, text)) {
      ++number;
      if (std::regex_search(text, m, include))
        found.push_back({fs::relative(entry.path(), root).generic_string(), number, m[2].str(), m[1] == "<"});
    }
  }
  return found;
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The project folder an include of ours names ("platform/gdi/dc.h" -> "platform"), "" for others.
std::string projectFolder(const Include& inc) {
  if (inc.angled) return {};
  for (const char* f : {"app/", "graphics/", "helpers/", "platform/", "terrix/"})
    if (startsWith(inc.name, f)) return std::string(f, std::char_traits<char>::length(f) - 1);
  return {};
}

// Qt's headers: <QString>, <QtCore/QString>, and the lower-case forms <qstring.h>, <qglobal.h>.
bool isQt(const Include& inc) {
  static const std::regex qt("(Q[A-Za-z0-9_]*(/.*)?)|(q[a-z0-9_]*\\.h)");
  return inc.angled && std::regex_match(inc.name, qt);
}

// The headers of the C++ standard library and of the C library it contains.
bool isStandard(const std::string& name) {
  static const std::set<std::string> headers = {
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "cctype",
      "cerrno", "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "climits", "clocale",
      "cmath", "codecvt", "compare", "complex", "concepts", "condition_variable", "coroutine",
      "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring",
      "ctime", "cuchar", "cwchar", "cwctype", "deque", "exception", "execution", "expected",
      "filesystem", "format", "forward_list", "fstream", "functional", "future",
      "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator",
      "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
      "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio",
      "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location",
      "span", "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string",
      "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits",
      "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray",
      "variant", "vector", "version",
      "assert.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "limits.h",
      "locale.h", "math.h", "setjmp.h", "signal.h", "stdarg.h", "stddef.h", "stdint.h",
      "stdio.h", "stdlib.h", "string.h", "time.h", "uchar.h", "wchar.h", "wctype.h",
      // the system's POSIX headers, for the engine's own file handling and the CPUs it may use
      "dirent.h", "fcntl.h", "sched.h", "unistd.h", "sys/stat.h", "sys/types.h"};
  return headers.count(name) != 0;
}

// What each layer may include of the project's folders.
const std::vector<std::pair<std::string, std::set<std::string>>>& layers() {
  static const std::vector<std::pair<std::string, std::set<std::string>>> l = {
      {"app", {"app", "graphics", "helpers", "platform", "terrix"}},
      {"graphics", {"graphics", "helpers", "platform"}},
      {"helpers", {"helpers", "platform"}},
      {"platform", {"platform"}},
      {"terrix", {"terrix"}},
  };
  return l;
}

// The breaches of the layering among the given includes of one layer.
std::vector<std::string> breaches(const std::string& layer, const std::vector<Include>& includes) {
  std::set<std::string> allowed;
  for (const auto& [name, may] : layers())
    if (name == layer) allowed = may;
  std::vector<std::string> out;
  auto report = [&](const Include& inc, const std::string& why) {
    out.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + inc.name + " (" + why + ")");
  };
  for (const Include& inc : includes) {
    const std::string folder = projectFolder(inc);
    if (!folder.empty() && allowed.count(folder) == 0) report(inc, layer + " may not include " + folder);
    if (layer == "app" && folder == "terrix" && inc.name != "terrix/terrix.h")
      report(inc, "the application calls the engine through terrix/terrix.h only");
    if (layer != "platform" && isQt(inc)) report(inc, "Qt only inside platform/");
    if (layer == "terrix" && inc.angled && !isStandard(inc.name))
      report(inc, "the engine uses the standard library only");
    if (startsWith(inc.file, "platform/gdi/") &&
        (startsWith(inc.name, "platform/user/") || startsWith(inc.name, "platform/gui/")))
      report(inc, "device contexts know nothing of windows");
  }
  return out;
}

TEST(Layering, EveryIncludeOfTheTreeKeepsToItsLayer) {
  const fs::path root = TSM_SOURCE_DIR;
  std::size_t read = 0;
  for (const auto& [layer, may] : layers()) {
    const std::vector<Include> includes = includesBelow(root, layer);
    read += includes.size();
    for (const std::string& b : breaches(layer, includes)) ADD_FAILURE() << b;
  }
  EXPECT_GT(read, 500u) << "the source tree was not found below " << root;
}

// The rules themselves, on includes made up for the purpose: each breach is seen, each allowed
// include passes.
TEST(Layering, TheRulesTellBreachesFromAllowedIncludes) {
  struct Case {
    std::string layer, file, name;
    bool angled;
    bool breach;
  };
  const Case cases[] = {
      {"helpers", "helpers/ini_file.cpp", "QString", true, true},
      {"helpers", "helpers/ini_file.cpp", "QtCore/QString", true, true},
      {"graphics", "graphics/canvas/graphics.cpp", "qglobal.h", true, true},
      {"platform", "platform/gui/window.cpp", "QWidget", true, false},
      {"helpers", "helpers/wait_box.cpp", "graphics/canvas/graphics.h", false, true},
      {"graphics", "graphics/canvas/graphics.cpp", "app/shell/globals.h", false, true},
      {"platform", "platform/gui/window.cpp", "helpers/ini_file.h", false, true},
      {"graphics", "graphics/canvas/graphics.cpp", "terrix/terrix.h", false, true},
      {"app", "app/shell/start.cpp", "terrix/terrix.h", false, false},
      {"app", "app/shell/start.cpp", "terrix/grid_file.h", false, true},
      {"app", "app/shell/start.cpp", "graphics/canvas/graphics.h", false, false},
      {"graphics", "graphics/windows/g_memory.cpp", "platform/gdi/dc.h", false, false},
      {"terrix", "terrix/grid_file.cpp", "vector", true, false},
      {"terrix", "terrix/terrix.h", "stdint.h", true, false},
      {"terrix", "terrix/grid_file.cpp", "unistd.h", true, false},
      {"terrix", "terrix/grid_file.cpp", "curl/curl.h", true, true},
      {"terrix", "terrix/grid_file.cpp", "QFile", true, true},
      {"app", "app/shell/start.cpp", "queue", true, false},
      {"terrix", "terrix/grid_file.cpp", "platform/sys/file.h", false, true},
      {"platform", "platform/gdi/dc.cpp", "platform/user/window.h", false, true},
      {"platform", "platform/gdi/dc.cpp", "platform/gui/bitmap.h", false, true},
      {"platform", "platform/gdi/dc.cpp", "platform/sys/text.h", false, false},
      {"platform", "platform/user/window.cpp", "platform/gdi/dc.h", false, false},
  };
  for (const Case& c : cases) {
    const auto found = breaches(c.layer, {Include{c.file, 1, c.name, c.angled}});
    EXPECT_EQ(!found.empty(), c.breach) << c.file << " includes " << c.name;
  }
}

}  // namespace
