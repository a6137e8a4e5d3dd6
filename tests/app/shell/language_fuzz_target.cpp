/*
 * Turns one fuzz input into two language files in a scratch folder, builds the language table from
 * them, and then runs every lookup for each offered language code and for one code that no row
 * offers. A check that fails aborts with its reason. Window classes come from section names ending
 * in _STRING, _CONTROL or _MENUE, plus WINSHELL. Item names come from keys ending in _C or _D. The
 * program-data folder, the current language and the table are swapped in for the run and restored
 * only when no check aborts.
 */
#include "app/shell/language_fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/shell/globals.h"
#include "app/shell/sprache.h"
#include "app/shell/win_shell_basis.h"
#include "platform/sys/profile.h"
#include "platform/sys/usual.h"

namespace languagefuzz {

namespace {

// Aborting rather than throwing turns any broken shape into a crash the fuzzer records, with the
// reason printed on standard error.
[[noreturn]] void broken(const std::string& what) {
  std::fprintf(stderr, "language lookup: %s\n", what.c_str());
  std::abort();
}

// Lookups pick their sections by class name, so this object lets any section prefix found in the
// files act as a window class.
class NAMED : public OBJECT {
 public:
  explicit NAMED(std::string name) : name_(std::move(name)) {}
  const char* CLASSNAME() const override { return name_.c_str(); }

 private:
  std::string name_;
};

// A private program-data folder of this process that lives as long as it.
const std::string& scratchFolder() {
  // A function-local static is made on the first call only, so every run in the process reuses one
  // folder and the same two file names.
  static const std::string folder = [] {
    // Memory-backed where there is such a folder: every write syncs, and syncs on a disk would
    // make the runs a hundred times slower.
    const char* base = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    // When /dev/shm is not writable and TMPDIR is unset or empty, /tmp is used.
    if (!base || !*base) base = "/tmp";
    std::string pattern = std::string(base) + "/tsm-lngfuzz-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable NUL-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) broken("no scratch folder");
    // It is static so that the capture-less atexit lambda can reach it. Only the two names put()
    // writes are unlinked before the rmdir.
    static std::string toRemove = name.data();
    std::atexit([] {
      ::unlink((toRemove + "/tsm_ger.lng").c_str());
      ::unlink((toRemove + "/tsm_eng.lng").c_str());
      ::rmdir(toRemove.c_str());
    });
    // The trailing slash is there because callers append file names directly.
    return std::string(name.data()) + "/";
  }();
  return folder;
}

void put(const std::string& path, const std::string& content) {
  // Binary mode keeps every byte, CR LF included. Truncation keeps a shorter input from leaving
  // the tail of an earlier, longer file.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out) broken("cannot write " + path);
}

// Reads the profile's answer as NUL-separated names up to the n characters it reports. For
// example, "A\0BC\0" with n 5 gives "A" from position 0 and "BC" from position 2. The call with a
// null section serves as the list of section names.
std::vector<std::string> list(const char* section, const std::string& file) {
  std::vector<char> buf(1 << 16);
  uint32_t n = sys::GetPrivateProfileString(section, nullptr, "", buf.data(), static_cast<uint32_t>(buf.size()), file);
  std::vector<std::string> out;
  for (std::size_t pos = 0; pos < n;) {
    std::string name(buf.data() + pos);
    pos += name.size() + 1;
    out.push_back(std::move(name));
  }
  return out;
}

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The names of the keys of `section` in either file without the suffix _C or _D.
std::vector<std::string> itemNames(const std::string& section, const std::vector<std::string>& files) {
  // A set, so a name that appears in both files, or with both _C and _D, is listed once and in
  // sorted order. For example, OK_C, OK_D and X_C give "OK", "X" and then "".
  std::set<std::string> names;
  for (const std::string& f : files)
    for (const std::string& key : list(section.c_str(), f))
      if (endsWith(key, "_C") || endsWith(key, "_D")) names.insert(key.substr(0, key.size() - 2));
  std::vector<std::string> out(names.begin(), names.end());
  out.push_back("");  // a child without a label
  return out;
}

void lookUpEverything(const std::vector<std::string>& files) {
  // WINSHELL is always looked up, even when neither file names a section for it.
  std::set<std::string> classes = {"WINSHELL"};
  for (const std::string& f : files)
    for (const std::string& section : list(nullptr, f))
      for (const char* suffix : {"_STRING", "_CONTROL", "_MENUE"})
        if (endsWith(section, suffix)) classes.insert(section.substr(0, section.size() - std::string(suffix).size()));
  for (const std::string& cls : classes) {
    NAMED window(cls);
    TEXTTABLE texts = GETSPRACHFILETEXT(window);
    // The checks demand that texts 1 to COUNT are non-empty and free of <LF>, and that once a text
    // is "-" every later one is "-" as well. For example, "a","b","-","-" passes, while
    // "a","-","c" aborts.
    bool gap = false;
    for (std::size_t n = 1; n <= TEXTTABLE::COUNT; ++n) {
      if (texts[n].empty()) broken("an empty numbered text");
      if (gap && texts[n] != "-") broken("a numbered text after the first gap");
      if (texts[n].find("<LF>") != std::string::npos) broken("<LF> left in a numbered text");
      gap = gap || texts[n] == "-";
    }
    std::vector<std::string> controls = itemNames(cls + "_CONTROL", files);
    ARRAY rows = GETSPRACHFILECONTROL(window, controls);
    // One row per requested control, the empty name included, each with two elements.
    if (rows.size() != controls.size()) broken("control rows not parallel to the controls");
    for (std::size_t i = 1; i <= rows.size(); ++i)
      if (rows[i].asArray().size() != 2) broken("a control row without two elements");
    ARRAY table;
    int n = 0;
    // Rows are numbered from 1, and a final row of {-1} with no event shows the lookup a row it
    // cannot match by name.
    for (const std::string& event : itemNames(cls + "_MENUE", files)) table.add(ARRAY{++n, SYMBOL(event)});
    table.add(ARRAY{-1});  // a row without an event
    ARRAY menu = GETSPRACHFILEMENUE(window, table);
    if (menu.size() != table.size()) broken("menu texts not parallel to the menu table");
    for (std::size_t i = 1; i <= menu.size(); ++i) {
      std::size_t len = menu[i].asArray().size();
      if (len != 1 && len != 2) broken("a menu row of neither one nor two elements");
    }
  }
}

}  // namespace

void languageFiles(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Without a NUL, substr(0, npos) takes the whole input as the German file, and the English file
  // is a fixed small one.
  const std::size_t nul = input.find('\0');
  const std::string german = input.substr(0, nul);
  const std::string english = nul == std::string::npos
                                  ? std::string("[LANGUAGE]\r\nLANG_ISO=eng\r\nLANG_TEXT=English\r\n"
                                                "LANG_CODEPAGE_FILE=1252\r\n\r\n[WINSHELL_STRING]\r\n"
                                                "STRING_001=One<LF>line<#>\r\n")
                                  : input.substr(nul + 1);
  const std::string savedFolder = GCPFADPROGDATA, savedLanguage = GCSPRACHE;
  const std::vector<LANGUAGEROW> savedTable = GASPRACHEN;
  GCPFADPROGDATA = scratchFolder();
  const std::vector<std::string> files = {GCPFADPROGDATA + "tsm_ger.lng", GCPFADPROGDATA + "tsm_eng.lng"};
  put(files[0], german);
  put(files[1], english);

  WINSHELL::SPRACHENLADEN();
  // Both files exist even when empty, so the table is expected to have at least one row.
  if (GASPRACHEN.empty()) broken("an empty language table");
  if (ISSPRACHE("")) broken("the empty code is a language");
  std::vector<std::string> codes;
  for (const LANGUAGEROW& row : GASPRACHEN) codes.push_back(row.cCode);
  // Checks that ISSPRACHE and GETSPRACHPFAD agree for a code outside the table, and that every
  // lookup runs without a crash for it.
  codes.push_back("xyz");  // a language the table does not offer
  for (const std::string& code : codes) {
    // ISSPRACHE must be true exactly when GETSPRACHPFAD gives a non-empty path.
    if (ISSPRACHE(code) != !GETSPRACHPFAD(code).empty()) broken("a language without its file");
    // The result is unused; the call only has to run without a crash or a sanitizer report.
    GETSPRACHCODEPAGE(code);
    // The lookups read the current language from GCSPRACHE, so it must be set before
    // lookUpEverything.
    GCSPRACHE = code;
    lookUpEverything(files);
  }
  GCPFADPROGDATA = savedFolder;
  GCSPRACHE = savedLanguage;
  GASPRACHEN = savedTable;
}

}  // namespace languagefuzz
