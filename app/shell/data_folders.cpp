#include "app/shell/data_folders.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <tuple>

#include "app/shell/globals.h"
#include "helpers/computer_info.h"
#include "helpers/file_directory.h"
#include "helpers/ini_file.h"
#include "platform/gui/text_box.h"
#include "platform/sys/directory.h"
#include "platform/sys/file.h"

namespace {

constexpr const char* kIniName = "tesselmar.ini";
constexpr const char* kCopyrightHolder = "The Tesselmar authors";

// Makes the folder with every missing level; the folder with a trailing "/", or "" on failure.
std::string madeFolder(const std::string& path) {
  return DIRMAKEPATH(path) ? sys::WithoutTrailingSlash(path) + "/" : std::string();
}

// A user name is used as one folder name: a name that would lead elsewhere is no name.
bool usableAsFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::string chooseUserFolder(const PFADSYSTEM& system, bool network) {
  if (const char* appData = std::getenv("APPDATA"); appData && *appData)
    if (std::string folder = madeFolder(sys::WithoutTrailingSlash(appData) + "/tesselmar"); !folder.empty())
      return folder;
  if (network)
    if (std::string name = system.fUserName(); usableAsFolderName(name))
      if (std::string folder = madeFolder(system.cProgrammPfad + "user/" + name); !folder.empty())
        return folder;
  // The user's configuration folder. Only this one is tried: when it cannot be made, the start
  // fails rather than scatter the user's files somewhere else.
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') base = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) base = sys::WithoutTrailingSlash(home) + "/.config";
  if (base.empty()) return {};
  return madeFolder(sys::WithoutTrailingSlash(base) + "/tesselmar");
}

bool dayLater(const DATE& a, const DATE& b) {
  return std::tie(a.year, a.month, a.day) > std::tie(b.year, b.month, b.day);
}

// Copies each master file listed from `masterFolder` into `targetFolder` when the target has no
// file of the name or an older one; only the day counts, not the time of day. Returns whether
// the first listed file is in the target folder afterwards (FALSE for an empty list).
bool copyByDate(const ARRAY& masters, const std::string& masterFolder, const std::string& targetFolder) {
  for (const USUAL& entry : masters.items()) {
    ARRAY row = entry.asArray();
    const std::string name = row[sys::F_NAME].asString();
    const std::string target = targetFolder + name;
    DATE copyDate = sys::FileDate(target);
    // A single copy's result is not looked at: only the first file decides below.
    if (copyDate.isNull() || dayLater(row[sys::F_DATE].asDate(), copyDate))
      sys::CopyFile(masterFolder + name, target);
  }
  return masters.size() > 0 &&
         sys::IsRegularFile(targetFolder + masters[1].asArray()[sys::F_NAME].asString());
}

// The number of a version text: the token after the last blank, a plain decimal number ("3.00",
// "12.5"). An empty text counts as 0; a token that is no plain decimal number gives nothing.
std::optional<double> versionNumber(const std::string& text) {
  if (text.empty()) return 0.0;
  std::string token = text.substr(text.find_last_of(" \t") + 1);
  bool digit = false;
  int points = 0;
  for (char c : token) {
    if (c >= '0' && c <= '9') digit = true;
    else if (c == '.') ++points;
    else return std::nullopt;
  }
  if (!digit || points > 1) return std::nullopt;
  double value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc() || end != token.data() + token.size()) return std::nullopt;
  return value;
}

std::string versionText() { return GCTITEL + " " + GCVERSION; }

void writeCopyright(const std::string& iniFile) {
  WRITEINISTRING("Copyright", "Copyright", kCopyrightHolder, iniFile);
  WRITEINISTRING("Copyright", "Version", versionText(), iniFile);
}

bool holdsThisVersion(const std::string& iniFile) {
  return GETINISTRING("Copyright", "Version", iniFile) == versionText();
}

// Brings the INI files up to the program's version. A new major version resets every setting
// (the files are deleted and written anew); a newer minor version only rewrites the version; a
// file of the same or a newer version is left alone, and so is one whose version cannot be read.
void upgradeIni(const PFADSYSTEM& system, bool developer) {
  const std::string iniFile = GCPFADINI + kIniName;
  const std::string userIni = GCPFADUSER + kIniName;
  const bool shared = GCPFADINI != GCPFADUSER;
  if (!sys::IsRegularFile(iniFile)) return;
  std::optional<double> stored = versionNumber(GETINISTRING("Copyright", "Version", iniFile));
  std::optional<double> program = versionNumber(GCVERSION);
  if (!stored || !program) return;
  if (!developer && std::trunc(*program) > std::trunc(*stored)) {
    if (!system.fDeleteFile(iniFile)) return;
    if (!shared) return;
    // The users' own files follow the shared one: they are reset only once the shared file really
    // holds the new version. A share that cannot be written (the old file stays) must not cost
    // the user the settings at every start.
    writeCopyright(iniFile);
    if (holdsThisVersion(iniFile)) system.fDeleteFile(userIni);
  } else if (*program > *stored) {
    WRITEINISTRING("Copyright", "Version", versionText(), iniFile);
    if (shared) WRITEINISTRING("Copyright", "Version", versionText(), userIni);
  }
}

std::string setUp(const PFADSYSTEM& system) {
  GLNETZWERK = false;
  const std::string& program = system.cProgrammPfad;
  const uint32_t driveType = system.fDriveType(program);
  bool developer = false;
  if (driveType == 0 || driveType == 1) return "Error on access to directory\n" + program;
  if (driveType == 4) {
    GLNETZWERK = true;
    GCPFADPROGDATA = GCPFADINI = program + "ProgData/";
    GCPFADUSER.clear();
  } else if (sys::IsRegularFile(program + "tesselmar.aef")) {
    developer = true;
    GCPFADPROGDATA = GCPFADINI = GCPFADUSER = program;
  } else {
    GCPFADPROGDATA = program + "ProgData/";
    GCPFADINI.clear();
    GCPFADUSER.clear();
  }

  if (!developer) {
    GCPFADUSER = chooseUserFolder(system, GLNETZWERK);
    if (GCPFADUSER.empty()) return "Error on create the programs data directory";
    if (!GLNETZWERK) GCPFADINI = GCPFADUSER;

    ARRAY help = DIRECTORYA(ARRAY{GCPFADPROGDATA + "tesselmar_?.chm"});
    if (!copyByDate(help, GCPFADPROGDATA, GCPFADUSER)) return "Error on copy files to\n" + GCPFADUSER;

    const std::string userData = GCPFADUSER + "UserData/";
    if (!ISDIR(userData)) DIRMAKEEX(userData);
    const std::string masterData = program + "UserData/";
    ARRAY samples = DIRECTORYA(ARRAY{masterData + "*.gsa", masterData + "*.gsb"});
    if (!copyByDate(samples, masterData, userData) || !ISDIR(userData))
      return "Error on copy files to\n" + userData;

    // Compiled help refuses to open from a network folder unless the help zone allows it.
    if (GLNETZWERK && system.fDriveType(GCPFADUSER) == 4) SETREGCHMHELP();
  }

  upgradeIni(system, developer);
  const std::string iniFile = GCPFADINI + kIniName;
  const std::string userIni = GCPFADUSER + kIniName;
  if (!sys::IsRegularFile(iniFile)) writeCopyright(iniFile);
  if (GCPFADUSER != GCPFADINI && !sys::IsRegularFile(userIni)) writeCopyright(userIni);
  if (!sys::IsRegularFile(iniFile)) return "Error on create INI-file\n" + iniFile;
  if (GCPFADUSER != GCPFADINI && !sys::IsRegularFile(userIni))
    return "Error on create INI-file\n" + userIni;
  return {};
}

}  // namespace

PFADSYSTEM::PFADSYSTEM()
    : cProgrammPfad(GETPROGRAMMPFAD()),
      fDriveType(GETDRIVETYPDATEI),
      fUserName(GETNETUSERNAME),
      fDeleteFile(sys::DeleteFile),
      fMeldung([](const std::string& text) { INFOBOX(nullptr, GCTITEL, text).SHOW(); }) {}

std::string GETPROGRAMMPFAD() {
  std::string file = sys::ModuleFileName();
  std::string::size_type slash = file.rfind('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

bool GETPFADE() { return GETPFADE(PFADSYSTEM()); }

bool GETPFADE(const PFADSYSTEM& oSystem) {
  std::string message = setUp(oSystem);
  if (!message.empty()) oSystem.fMeldung(message);
  return message.empty();
}
