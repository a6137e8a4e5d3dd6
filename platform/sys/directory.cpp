/*
 * Lists and tests files for wildcard patterns and classifies the storage a path lives on, using
 * POSIX directory and stat calls. findEntries serves FindFirst and Directory: a pattern without
 * '*' or '?' is a single stat, otherwise the folder is scanned with MatchesMask, which case-folds
 * both sides for matchChars. GetDriveType judges by filesystem type, then by the block device's
 * removable flag.
 */
#include "platform/sys/directory.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <vector>

#include "platform/sys/code_page.h"
#include "platform/sys/file.h"
#include "platform/sys/text.h"

namespace sys {

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

namespace {

struct DirectoryEntry {
  std::string name;
  struct stat st;
};

bool hasWildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Splits a pattern into its folder ("" for the current one) and its last part.
void splitPath(const std::string& pattern, std::string& folder, std::string& name) {
  std::string::size_type slash = pattern.rfind('/');
  if (slash == std::string::npos) {
    folder = ".";
    name = pattern;
  } else {
    folder = slash == 0 ? "/" : pattern.substr(0, slash);
    name = pattern.substr(slash + 1);
  }
}

// A star first matches nothing; on a mismatch the scan resumes one character further past the last
// star. For "a*c" against "abxc" the star takes "", then "b", then "bx", and c matches.
bool matchChars(const std::u32string& n, std::size_t i, const std::u32string& m, std::size_t j) {
  // Iterative matching with back-tracking to the last star.
  std::size_t starJ = std::u32string::npos, starI = 0;
  while (i < n.size()) {
    if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
      ++i;
      ++j;
    } else if (j < m.size() && m[j] == U'*') {
      starJ = j++;
      starI = i;
    } else if (starJ != std::u32string::npos) {
      j = starJ + 1;
      i = ++starI;
    } else {
      return false;
    }
  }
  while (j < m.size() && m[j] == U'*') ++j;
  return j == m.size();
}

// The entries of `pattern` that pass the attribute filter, sorted by name.
std::vector<DirectoryEntry> findEntries(const std::string& pattern, uint32_t attributes) {
  std::vector<DirectoryEntry> found;
  auto accept = [&](const struct stat& st) {
    // Directories count only with FA_DIRECTORY, and other non-regular entries such as devices
    // never count; stat follows links, so a link counts as its target.
    if (S_ISDIR(st.st_mode)) return (attributes & FA_DIRECTORY) != 0;
    return S_ISREG(st.st_mode);
  };
  std::string folder, name;
  splitPath(pattern, folder, name);
  if (name.empty()) return found;
  if (!hasWildcard(name)) {
    struct stat st {};
    // Without a wildcard the path itself is stat'ed and the folder is not read.
    if (::stat(pattern.c_str(), &st) == 0 && accept(st)) found.push_back({name, st});
    return found;
  }
  DIR* d = ::opendir(folder.c_str());
  if (!d) return found;
  while (dirent* e = ::readdir(d)) {
    std::string entry = e->d_name;
    // Names starting with '.' are listed like any other when they match.
    if (entry == "." || entry == ".." || !MatchesMask(entry, name)) continue;
    struct stat st {};
    std::string full = (folder == "/" ? "" : folder) + "/" + entry;
    if (::stat(full.c_str(), &st) == 0 && accept(st)) found.push_back({entry, st});
  }
  ::closedir(d);
  // readdir order is arbitrary; sorting by bytes gives a stable, case-sensitive order.
  std::sort(found.begin(), found.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) { return a.name < b.name; });
  return found;
}

bool flagIsSet(const std::string& path, bool& known) {
  std::ifstream in(path);
  int flag = 0;
  // known is false when the file is missing or does not start with a number.
  known = static_cast<bool>(in >> flag);
  return known && flag == 1;
}

// Block devices tell whether they are removable; a partition's disk is one folder up.
bool isRemovableDevice(dev_t dev) {
  std::string base = "/sys/dev/block/" + std::to_string(::major(dev)) + ":" + std::to_string(::minor(dev));
  bool known = false;
  bool removable = flagIsSet(base + "/removable", known);
  // When neither file can be read the result is false, which GetDriveType reports as DRIVE_FIXED.
  return known ? removable : flagIsSet(base + "/../removable", known);
}

}  // namespace

bool MatchesMask(const std::string& name, const std::string& mask) {
  // "*.*" also matches names without a dot, which matchChars alone would reject.
  if (mask == "*.*" || mask == "*") return true;
  // Both sides are case-folded and converted to characters, so '?' stands for one character rather
  // than one byte.
  return matchChars(AnsiToChars(FoldCase(name)), 0, AnsiToChars(FoldCase(mask)), 0);
}

bool FindFirst(const std::string& pattern, uint32_t attributes) {
  return !findEntries(pattern, attributes).empty();
}

ARRAY Directory(const std::string& mask, uint32_t attributes) {
  ARRAY rows;
  for (const DirectoryEntry& e : findEntries(mask, attributes)) {
    std::time_t t = e.st.st_mtime;
    std::tm tm {};
    localtime_r(&t, &tm);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    std::string attr;
    if (S_ISDIR(e.st.st_mode)) attr += "D";
    // Attribute letters: D for a directory, R when the owner lacks write permission, H for a
    // leading dot, A for every regular file.
    if (!(e.st.st_mode & S_IWUSR)) attr += "R";
    if (!e.name.empty() && e.name[0] == '.') attr += "H";
    if (S_ISREG(e.st.st_mode)) attr += "A";
    rows.add(ARRAY{e.name, static_cast<double>(e.st.st_size), DATE::FROMTIME(e.st.st_mtime),
                   std::string(time), attr});
  }
  return rows;
}

DATE FileDate(const std::string& path) {
  struct stat st {};
  // Missing paths and directories both give an empty DATE.
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  return DATE::FROMTIME(st.st_mtime);
}

int DirMake(const std::string& path) {
  // An empty path returns ENOENT without setting the last error; mkdir's mode is still reduced by
  // the umask.
  if (path.empty()) return ENOENT;
  if (::mkdir(path.c_str(), 0777) != 0) {
    SetLastError(static_cast<uint32_t>(errno));
    return errno;
  }
  return 0;
}

uint32_t GetDriveType(const std::string& path) {
  if (path.empty()) return DRIVE_NO_ROOT_DIR;
  std::string p = path;
  if (p[0] != '/') {
    char cwd[4096];
    if (!::getcwd(cwd, sizeof cwd)) return DRIVE_UNKNOWN;
    p = std::string(cwd) + "/" + p;
  }
  struct stat st {};
  // Climbs to the nearest existing ancestor: "/media/usb/new/x" is tried as "/media/usb/new" and
  // then "/media/usb"; failing even at "/" gives DRIVE_NO_ROOT_DIR.
  while (::stat(p.c_str(), &st) != 0) {
    std::string::size_type slash = p.find_last_of('/');
    p = (slash == 0 || slash == std::string::npos) ? "/" : p.substr(0, slash);
    if (p == "/" && ::stat(p.c_str(), &st) != 0) return DRIVE_NO_ROOT_DIR;
  }
  struct statfs fs {};
  if (::statfs(p.c_str(), &fs) != 0) return DRIVE_UNKNOWN;
  switch (static_cast<uint32_t>(fs.f_type)) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x73757245:  // Coda
    case 0x5346414F:  // AFS
    case 0x564C:      // NCP
    case 0x00C36400:  // Ceph
      return DRIVE_REMOTE;
    case 0x9660:      // ISO 9660
    case 0x15013346:  // UDF
      return DRIVE_CDROM;
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
      return DRIVE_RAMDISK;
    default:
      break;
  }
  // Filesystems of other types are judged by the device that holds the nearest existing path.
  return isRemovableDevice(st.st_dev) ? DRIVE_REMOVABLE : DRIVE_FIXED;
}

}  // namespace sys
