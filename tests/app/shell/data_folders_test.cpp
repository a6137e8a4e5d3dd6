/*
 * Tests GETPFADE, which takes a PFADSYSTEM of program folder and callbacks for drive type, user
 * name, file deletion and messages. From it, GETPFADE sets GCPFADUSER, GCPFADINI, GCPFADPROGDATA
 * and GLNETZWERK, copies the help files and sample grids into the user folder, and writes or
 * upgrades the INI file. Installation builds a program folder with ProgData and UserData masters
 * and a home folder in a temporary directory. It reports a drive type by whether a path lies under
 * the program folder and puts the globals back when destroyed. The cases cover installation modes,
 * failure messages, copying by day, case-blind grid masks, the registry help zone and INI upgrade
 * rules. A run against the built program, GETPROGRAMMPFAD and the form of GCVERSION are checked
 * too.
 */
#include "app/shell/data_folders.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cctype>
#include <filesystem>
#include <optional>

#include "app/shell/globals.h"
#include "helpers/ini_file.h"
#include "platform/sys/registry.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tsmtest::readFile;
using tsmtest::ScopedEnv;
using tsmtest::TempDir;
using tsmtest::writeFile;

// The local time stamp of a day and hour, as a file's time of last change.
time_t localTime(int year, int month, int day, int hour) {
  // The struct is zeroed so minutes and seconds are 0. tm_isdst -1 lets mktime decide daylight
  // saving, so the hour stays right on either side of a change.
  struct tm tm {};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_isdst = -1;
  return mktime(&tm);
}

void setFileTime(const std::string& path, time_t t) {
  // Sets both access and modification time to t, with zero nanoseconds.
  struct timespec times[2] = {{t, 0}, {t, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

time_t fileTime(const std::string& path) {
  struct stat st {};
  // A missing file gives 0, so a comparison with an expected time fails instead of throwing.
  return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// A program folder with its master folders, a home folder, and the system GETPFADE sees. The
// globals and the environment are put back at the end.
class Installation {
 public:
  // The four strings are saved in a fixed order, and the destructor restores them by the same
  // indexes.
  Installation() {
    saved_ = {GCPFADPROGDATA, GCPFADINI, GCPFADUSER, GCVERSION};
    savedNetwork_ = GLNETZWERK;
    // program ends in '/', home does not. The tests' expand therefore adds a slash only after
    // home.
    program = dir_.path().string() + "/opt/tesselmar/";
    home = dir_.path().string() + "/home/surveyor";
    fs::create_directories(program + "ProgData");
    fs::create_directories(program + "UserData");
    fs::create_directories(home);
    writeFile(program + "ProgData/tesselmar_d.chm", "help d");
    writeFile(program + "ProgData/tesselmar_e.chm", "help e");
    writeFile(program + "UserData/grid.gsa", "ascii grid");
    writeFile(program + "UserData/BETA2007.gsb", "binary grid 1");
    writeFile(program + "UserData/ntf_r93.gsb", "binary grid 2");
    // APPDATA and XDG_CONFIG_HOME are unset, so by default the user folder falls back to .config
    // below HOME.
    env.set("HOME", home);
    env.set("APPDATA", std::nullopt);
    env.set("XDG_CONFIG_HOME", std::nullopt);
    system.cProgrammPfad = program;
    // Any path under the program folder gets programDrive, every other path gets otherDrive. Per
    // the case names below, 3 is an installed drive, 4 a network drive, 2 removable and 6 a RAM
    // disk; 0 and 1 make the run fail.
    system.fDriveType = [this](const std::string& path) {
      return path.rfind(program, 0) == 0 ? programDrive : otherDrive;
    };
    system.fUserName = [this] { return userName; };
    // With readOnlyShare set, deletions under the program folder return false without touching the
    // file, as a share that cannot be changed would.
    system.fDeleteFile = [this](const std::string& path) {
      return !readOnlyShare || path.rfind(program, 0) != 0 ? fs::remove(path) : false;
    };
    // Collects every message GETPFADE reports; the failure tests expect exactly one.
    system.fMeldung = [this](const std::string& text) { messages.push_back(text); };
    // The user INI's Version key then ends in 3.00 unless a test sets GCVERSION itself.
    GCVERSION = "3.00";
  }
  ~Installation() {
    GCPFADPROGDATA = saved_[0];
    GCPFADINI = saved_[1];
    GCPFADUSER = saved_[2];
    GCVERSION = saved_[3];
    GLNETZWERK = savedNetwork_;
  }
  std::string path(const std::string& relative) const { return dir_.path().string() + "/" + relative; }
  bool run() { return GETPFADE(system); }
  // The user folder expected when neither APPDATA nor XDG_CONFIG_HOME applies.
  std::string configFolder() const { return home + "/.config/tesselmar/"; }

  std::string program, home;
  // Both default to 3, so a plain Installation runs as an installed program on one drive.
  uint32_t programDrive = 3, otherDrive = 3;
  std::string userName = "surveyor";
  bool readOnlyShare = false;
  std::vector<std::string> messages;
  PFADSYSTEM system;
  ScopedEnv env;

 private:
  TempDir dir_;
  std::vector<std::string> saved_;
  bool savedNetwork_;
};

TEST(GetPfade, InstallationModesAndUserFolders) {
  // Paths: "P" stands for the program folder, "H" for the home folder, "R" for the test's root.
  const struct {
    const char* name;
    uint32_t programDrive;
    bool marker;
    std::optional<std::string> appData, xdg;
    std::string userName;
    std::string user, ini, progData;
    bool network;
  } cases[] = {
      {"installed, APPDATA", 3, false, "R/appdata", std::nullopt, "surveyor", "R/appdata/tesselmar/",
       "R/appdata/tesselmar/", "P/ProgData/", false},
      {"installed, APPDATA with slash", 3, false, "R/appdata/", std::nullopt, "surveyor",
       "R/appdata/tesselmar/", "R/appdata/tesselmar/", "P/ProgData/", false},
      {"installed, XDG", 3, false, "", "R/xdg", "surveyor", "R/xdg/tesselmar/", "R/xdg/tesselmar/",
       "P/ProgData/", false},
      {"installed, home", 3, false, std::nullopt, std::nullopt, "surveyor", "H/.config/tesselmar/",
       "H/.config/tesselmar/", "P/ProgData/", false},
      {"installed, relative XDG ignored", 3, false, std::nullopt, "xdg", "surveyor",
       "H/.config/tesselmar/", "H/.config/tesselmar/", "P/ProgData/", false},
      {"removable drive", 2, false, std::nullopt, std::nullopt, "surveyor", "H/.config/tesselmar/",
       "H/.config/tesselmar/", "P/ProgData/", false},
      {"RAM disk", 6, false, std::nullopt, std::nullopt, "surveyor", "H/.config/tesselmar/",
       "H/.config/tesselmar/", "P/ProgData/", false},
      {"network, APPDATA", 4, false, "R/appdata", std::nullopt, "surveyor", "R/appdata/tesselmar/",
       "P/ProgData/", "P/ProgData/", true},
      {"network, user name", 4, false, std::nullopt, "R/xdg", "surveyor", "P/user/surveyor/",
       "P/ProgData/", "P/ProgData/", true},
      {"network, no user name", 4, false, std::nullopt, "R/xdg", "", "R/xdg/tesselmar/", "P/ProgData/",
       "P/ProgData/", true},
      {"network, user name leading elsewhere", 4, false, std::nullopt, std::nullopt, "..",
       "H/.config/tesselmar/", "P/ProgData/", "P/ProgData/", true},
      {"network wins over the marker", 4, true, std::nullopt, std::nullopt, "surveyor",
       "P/user/surveyor/", "P/ProgData/", "P/ProgData/", true},
      {"developer tree", 3, true, "R/appdata", std::nullopt, "surveyor", "P/", "P/", "P/", false},
  };
  // Each case starts from a fresh Installation, so files and environment from an earlier case
  // cannot leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    // Expands the letter prefixes. For example, "P/ProgData/" becomes program + "ProgData/", and
    // "H/.config/tesselmar/" becomes home + "/.config/tesselmar/".
    auto expand = [&](std::string p) {
      if (p.rfind("P/", 0) == 0) return inst.program + p.substr(2);
      if (p.rfind("H/", 0) == 0) return inst.home + "/" + p.substr(2);
      if (p.rfind("R/", 0) == 0) return inst.path(p.substr(2));
      return p;
    };
    inst.programDrive = c.programDrive;
    inst.userName = c.userName;
    if (c.marker) writeFile(inst.program + "tesselmar.aef", "");
    // An empty appData sets the variable to "" rather than unsetting it. The XDG case expects an
    // empty APPDATA to be passed over.
    if (c.appData) inst.env.set("APPDATA", c.appData->empty() ? "" : expand(*c.appData));
    if (c.xdg) inst.env.set("XDG_CONFIG_HOME", expand(*c.xdg));
    // On failure the first reported message is printed with the assertion.
    ASSERT_TRUE(inst.run()) << (inst.messages.empty() ? "" : inst.messages[0]);
    EXPECT_TRUE(inst.messages.empty());
    EXPECT_EQ(GCPFADUSER, expand(c.user));
    EXPECT_EQ(GCPFADINI, expand(c.ini));
    EXPECT_EQ(GCPFADPROGDATA, expand(c.progData));
    EXPECT_EQ(GLNETZWERK, c.network);
    EXPECT_TRUE(fs::is_regular_file(GCPFADINI + "tesselmar.ini"));
    EXPECT_TRUE(fs::is_regular_file(GCPFADUSER + "tesselmar.ini"));
    EXPECT_EQ(GETINISTRING("Copyright", "Version", GCPFADUSER + "tesselmar.ini"), "Tesselmar 3.00");
    EXPECT_FALSE(GETINISTRING("Copyright", "Copyright", GCPFADUSER + "tesselmar.ini").empty());
    // Copies are expected unless the marker makes a developer tree. On a network drive the marker
    // loses, and copies are made anyway.
    bool copies = !c.marker || c.programDrive == 4;
    EXPECT_EQ(fs::exists(GCPFADUSER + "tesselmar_d.chm"), copies);
    if (copies) {
      EXPECT_TRUE(fs::exists(GCPFADUSER + "UserData/ntf_r93.gsb"));
    }
  }
}

TEST(GetPfade, FailureMessages) {
  struct Case {
    const char* name;
    std::function<void(Installation&)> arrange;
    std::function<std::string(Installation&)> message;
  };
  // Each case sets up one obstacle on a fresh Installation; the run must fail with exactly this
  // message.
  const Case cases[] = {
      {"drive type unknown", [](Installation& i) { i.programDrive = 0; },
       [](Installation& i) { return "Error on access to directory\n" + i.program; }},
      {"no root", [](Installation& i) { i.programDrive = 1; },
       [](Installation& i) { return "Error on access to directory\n" + i.program; }},
      {"no user folder at all",
       [](Installation& i) { i.env.set("HOME", std::nullopt); },
       [](Installation&) { return std::string("Error on create the programs data directory"); }},
      {"the configuration folder cannot be made, no other is tried",
       [](Installation& i) {
         // A regular file where the XDG folder's parent should be makes it impossible to create.
         // The expected message shows that HOME is not tried as a fallback.
         writeFile(i.path("file"), "");
         i.env.set("XDG_CONFIG_HOME", i.path("file/xdg"));
       },
       [](Installation&) { return std::string("Error on create the programs data directory"); }},
      {"no master help file",
       [](Installation& i) {
         fs::remove(i.program + "ProgData/tesselmar_d.chm");
         fs::remove(i.program + "ProgData/tesselmar_e.chm");
       },
       [](Installation& i) { return "Error on copy files to\n" + i.configFolder(); }},
      {"first help file not copied",
       [](Installation& i) { fs::create_directories(i.configFolder() + "tesselmar_d.chm"); },
       [](Installation& i) { return "Error on copy files to\n" + i.configFolder(); }},
      {"no master sample grid",
       [](Installation& i) {
         // Only readme.txt is left, so no file matches the sample grid masks.
         for (const char* f : {"grid.gsa", "BETA2007.gsb", "ntf_r93.gsb"}) fs::remove(i.program + "UserData/" + f);
         writeFile(i.program + "UserData/readme.txt", "");
       },
       [](Installation& i) { return "Error on copy files to\n" + i.configFolder() + "UserData/"; }},
      {"no user sample folder",
       [](Installation& i) {
         fs::create_directories(i.configFolder());
         // A regular file named UserData stands where the user's sample folder must go.
         writeFile(i.configFolder() + "UserData", "a file in the way");
       },
       [](Installation& i) { return "Error on copy files to\n" + i.configFolder() + "UserData/"; }},
      {"INI file cannot be made",
       [](Installation& i) { fs::create_directories(i.configFolder() + "tesselmar.ini"); },
       [](Installation& i) { return "Error on create INI-file\n" + i.configFolder() + "tesselmar.ini"; }},
      {"user's INI file on a network installation cannot be made",
       [](Installation& i) {
         i.programDrive = 4;
         // A folder in place of the user's INI on the network share stops the INI from being
         // written.
         fs::create_directories(i.program + "user/surveyor/tesselmar.ini");
       },
       [](Installation& i) { return "Error on create INI-file\n" + i.program + "user/surveyor/tesselmar.ini"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    c.arrange(inst);
    EXPECT_FALSE(inst.run());
    // The size is asserted before messages[0] is read, so an empty list cannot be indexed.
    ASSERT_EQ(inst.messages.size(), 1u);
    EXPECT_EQ(inst.messages[0], c.message(inst));
  }
}

TEST(GetPfade, CopiesByDayNotByHour) {
  const std::string masterName = "tesselmar_d.chm";
  const struct {
    const char* name;
    time_t master, copy;
    bool replaced;
  } cases[] = {
      {"master a day newer", localTime(2024, 3, 11, 1), localTime(2024, 3, 10, 23), true},
      {"same day, master at a later hour", localTime(2024, 3, 10, 18), localTime(2024, 3, 10, 8), false},
      {"copy newer than the master", localTime(2024, 3, 10, 8), localTime(2024, 5, 1, 8), false},
      {"same time", localTime(2024, 3, 10, 8), localTime(2024, 3, 10, 8), false},
  };
  // A copy is replaced only when the master's day is later. A master at 01:00 one day beats a copy
  // from 23:00 the day before, though only two hours apart. A master ten hours newer on the same
  // day leaves the copy alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    const std::string master = inst.program + "ProgData/" + masterName;
    const std::string copy = inst.configFolder() + masterName;
    const std::string masterGrid = inst.program + "UserData/grid.gsa";
    const std::string copyGrid = inst.configFolder() + "UserData/grid.gsa";
    // The user folder and its UserData exist beforehand, so only the date rule decides whether the
    // copies change.
    fs::create_directories(inst.configFolder() + "UserData");
    writeFile(copy, "user's copy");
    writeFile(copyGrid, "user's grid");
    setFileTime(master, c.master);
    setFileTime(copy, c.copy);
    // The grid pair gets the same times as the help pair, so the rule is checked for sample grids
    // as well as help files.
    setFileTime(masterGrid, c.master);
    setFileTime(copyGrid, c.copy);
    ASSERT_TRUE(inst.run());
    EXPECT_EQ(readFile(copy), c.replaced ? "help d" : "user's copy");
    EXPECT_EQ(readFile(copyGrid), c.replaced ? "ascii grid" : "user's grid");
    // A copy keeps the master's time, so that a later update of the master is recognised.
    EXPECT_EQ(fileTime(copy), c.replaced ? c.master : c.copy);
    // Missing copies are made whatever the dates.
    EXPECT_EQ(readFile(inst.configFolder() + "tesselmar_e.chm"), "help e");
    EXPECT_EQ(readFile(inst.configFolder() + "UserData/BETA2007.gsb"), "binary grid 1");
  }
}

TEST(GetPfade, SampleGridMasksMatchAnyCase) {
  Installation inst;
  // With the three lower-case samples removed, only the upper-case NZGD.GSB can match the masks.
  fs::remove(inst.program + "UserData/grid.gsa");
  fs::remove(inst.program + "UserData/BETA2007.gsb");
  fs::remove(inst.program + "UserData/ntf_r93.gsb");
  writeFile(inst.program + "UserData/NZGD.GSB", "upper case");
  ASSERT_TRUE(inst.run()) << inst.messages[0];
  EXPECT_EQ(readFile(inst.configFolder() + "UserData/NZGD.GSB"), "upper case");
}

TEST(GetPfade, HelpZoneOnlyForUserFoldersOnNetworkDrives) {
  const struct {
    uint32_t programDrive, otherDrive;
    bool written;
  } cases[] = {{4, 4, true}, {4, 3, false}, {3, 4, false}};
  for (const auto& c : cases) {
    Installation inst;
    inst.programDrive = c.programDrive;
    inst.otherDrive = c.otherDrive;
    inst.userName = "";  // the user folder below $HOME, on the "other" drive
    ASSERT_TRUE(inst.run());
    // Searches the registry file for the key name.
    std::string registry = readFile(sys::RegistryFile());
    EXPECT_EQ(registry.find("MaxAllowedZone") != std::string::npos, c.written)
        << c.programDrive << "/" << c.otherDrive;
  }
}

// INI upgrade rules: `stored` is the Version text before the start ("" for no key), `program`
// the program's version.
struct UpgradeCase {
  const char* name;
  std::string stored, program;
  bool reset;        // the settings are gone
  std::string after;  // the Version text afterwards
};

void writeIni(const std::string& file, const std::string& version) {
  fs::create_directories(fs::path(file).parent_path());
  writeFile(file, "[Copyright]\r\nCopyright=someone\r\n" +
                      (version.empty() ? std::string() : "Version=" + version + "\r\n") +
                      "\r\n[Config]\r\nSprache=ger\r\n");
}

TEST(GetPfade, IniUpgradeInstalled) {
  // Settings are reset only when the stored major number is lower, compared as numbers: 2.5 is
  // older than 3.00, 12.00 is not. Minor upgrades keep the settings and update the text. Newer,
  // equal-valued (3.5 against 3.50), non-numeric and comma texts stay as written.
  const UpgradeCase cases[] = {
      {"older major version", "Tesselmar 2.50", "3.00", true, "Tesselmar 3.00"},
      {"no version", "", "3.00", true, "Tesselmar 3.00"},
      {"older minor version", "Tesselmar 3.00", "3.10", false, "Tesselmar 3.10"},
      {"same version", "Tesselmar 3.00", "3.00", false, "Tesselmar 3.00"},
      {"stored newer than the program", "Tesselmar 3.10", "3.00", false, "Tesselmar 3.10"},
      {"stored newer major", "Tesselmar 4.00", "3.00", false, "Tesselmar 4.00"},
      {"shorter version text", "Tesselmar 3.5", "3.50", false, "Tesselmar 3.5"},
      {"longer version text", "Tesselmar 12.00", "3.00", false, "Tesselmar 12.00"},
      {"longer text, older major", "Tesselmar 2.5", "3.00", true, "Tesselmar 3.00"},
      {"two-digit major upgrade", "Tesselmar 9.90", "10.00", true, "Tesselmar 10.00"},
      {"version that is no number", "Tesselmar beta", "3.00", false, "Tesselmar beta"},
      {"comma decimal", "Tesselmar 2,50", "3.00", false, "Tesselmar 2,50"},
  };
  for (const UpgradeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    // Set after Installation, which writes 3.00; the destructor restores the saved value.
    GCVERSION = c.program;
    const std::string ini = inst.configFolder() + "tesselmar.ini";
    writeIni(ini, c.stored);
    ASSERT_TRUE(inst.run());
    EXPECT_EQ(GETINISTRING("Config", "Sprache", ini), c.reset ? "" : "ger");
    EXPECT_EQ(GETINISTRING("Copyright", "Version", ini), c.after);
  }
}

TEST(GetPfade, IniUpgradeDeveloperTreeKeepsSettings) {
  Installation inst;
  // The marker makes the program folder the user folder. Its INI keeps the settings across an
  // older major version but gets the new Version text.
  writeFile(inst.program + "tesselmar.aef", "");
  writeIni(inst.program + "tesselmar.ini", "Tesselmar 2.50");
  ASSERT_TRUE(inst.run());
  EXPECT_EQ(GETINISTRING("Config", "Sprache", inst.program + "tesselmar.ini"), "ger");
  EXPECT_EQ(GETINISTRING("Copyright", "Version", inst.program + "tesselmar.ini"), "Tesselmar 3.00");
}

TEST(GetPfade, IniUpgradeNetworkFollowsTheSharedFile) {
  const struct {
    const char* name;
    std::string shared, user, program;
    bool readOnlyShare;
    bool sharedReset, userReset;
    std::string sharedAfter, userAfter;
  } cases[] = {
      {"both outdated", "Tesselmar 2.50", "Tesselmar 2.50", "3.00", false, true, true, "Tesselmar 3.00",
       "Tesselmar 3.00"},
      {"shared already upgraded", "Tesselmar 3.00", "Tesselmar 2.50", "3.00", false, false, false,
       "Tesselmar 3.00", "Tesselmar 2.50"},
      {"read-only share", "Tesselmar 2.50", "Tesselmar 2.50", "3.00", true, false, false,
       "Tesselmar 2.50", "Tesselmar 2.50"},
      {"minor upgrade", "Tesselmar 2.90", "Tesselmar 2.90", "2.95", false, false, false,
       "Tesselmar 2.95", "Tesselmar 2.95"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installation inst;
    GCVERSION = c.program;
    const std::string& expectSharedAfter = c.sharedAfter;
    const std::string& expectUserAfter = c.userAfter;
    inst.programDrive = 4;
    inst.readOnlyShare = c.readOnlyShare;
    const std::string shared = inst.program + "ProgData/tesselmar.ini";
    const std::string user = inst.program + "user/surveyor/tesselmar.ini";
    writeIni(shared, c.shared);
    writeIni(user, c.user);
    // Twice: a second start must not change anything more.
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      ASSERT_TRUE(inst.run()) << inst.messages[0];
      EXPECT_EQ(GETINISTRING("Config", "Sprache", shared), c.sharedReset ? "" : "ger");
      EXPECT_EQ(GETINISTRING("Config", "Sprache", user), c.userReset ? "" : "ger");
      EXPECT_EQ(GETINISTRING("Copyright", "Version", shared), expectSharedAfter);
      EXPECT_EQ(GETINISTRING("Copyright", "Version", user), expectUserAfter);
    }
  }
}

TEST(GetPfade, FirstRunOfTheBuiltProgramOnAnEmptyHome) {
  Installation inst;
  // Installation is still needed here for HOME and for putting the globals back afterwards.
  PFADSYSTEM real;  // the real system, with the program folder of the build
  real.cProgrammPfad = std::string(TSM_BIN_DIR) + "/";
  std::vector<std::string> messages;
  real.fMeldung = [&](const std::string& text) { messages.push_back(text); };
  // The marker would make the build folder a developer tree, and no copies would be made.
  ASSERT_FALSE(fs::exists(real.cProgrammPfad + "tesselmar.aef"));
  ASSERT_TRUE(GETPFADE(real)) << messages.at(0);
  const std::string user = inst.configFolder();
  EXPECT_EQ(GCPFADUSER, user);
  EXPECT_TRUE(fs::is_regular_file(user + "tesselmar.ini"));
  for (const char* help : {"tesselmar_d.chm", "tesselmar_e.chm"})
    EXPECT_EQ(readFile(user + help), readFile(real.cProgrammPfad + "ProgData/" + help)) << help;
  // Every sample grid, among them the three national grids and one in the ASCII form.
  std::size_t grids = 0, ascii = 0;
  // Every file in the build's UserData must reach the user folder byte for byte.
  for (const auto& e : fs::directory_iterator(real.cProgrammPfad + "UserData")) {
    std::string name = e.path().filename().string();
    EXPECT_EQ(readFile(user + "UserData/" + name), readFile(e.path().string())) << name;
    ++grids;
    if (e.path().extension() == ".gsa") ++ascii;
  }
  EXPECT_GE(ascii, 1u);
  EXPECT_GE(grids, 3u);
  for (const char* grid : {"BETA2007.gsb", "ntf_r93.gsb", "nzgd2kgrid0005.gsb"})
    EXPECT_TRUE(fs::is_regular_file(user + "UserData/" + grid)) << grid;
}

TEST(GetPfade, ProgramFolderIsTheFolderOfTheRunningProgram) {
  // The folder must end in '/' and be the parent of the test output folder.
  std::string folder = GETPROGRAMMPFAD();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_TRUE(fs::equivalent(folder, TSM_TEST_OUTPUT_DIR "/.."));
}

TEST(GetPfade, ProgramVersionHasTheFormDigitPointTwoDigits) {
  // Checks the form the INI upgrade rules compare, one digit, a point and two digits, as in 3.00.
  ASSERT_EQ(GCVERSION.size(), 4u) << GCVERSION;
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(GCVERSION[0])));
  EXPECT_EQ(GCVERSION[1], '.');
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(GCVERSION[2])));
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(GCVERSION[3])));
}

}  // namespace
