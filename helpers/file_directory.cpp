#include "helpers/file_directory.h"

#include <vector>

#include "platform/sys/directory.h"
#include "platform/sys/file.h"

uint32_t GETDRIVETYPDATEI(const std::string& cPath) { return sys::GetDriveType(cPath); }

bool FFILE(const std::string& cFile) {
  if (cFile.find_first_of("*?") != std::string::npos) return sys::FindFirst(cFile, sys::FA_NORMAL);
  return sys::IsRegularFile(cFile);
}

bool ISDIR(const std::string& cPath) {
  // Only a folder counts: a file of the same name must not make the folder creation below report
  // a folder that is not there.
  return sys::IsDirectory(sys::WithoutTrailingSlash(cPath));
}

bool DIRMAKEEX(const std::string& cPath) {
  std::string path = sys::WithoutTrailingSlash(cPath);
  if (ISDIR(path)) return true;
  if (sys::DirMake(path) != 0) return false;
  return ISDIR(path);
}

bool DIRMAKEPATH(const std::string& cPath) {
  std::string path = sys::WithoutTrailingSlash(cPath);
  if (path.empty()) return false;
  if (ISDIR(path)) return true;
  // Every level from the outermost to the path itself: the prefixes before each "/" (the root
  // and runs of slashes are no levels), then the whole path.
  std::vector<std::string> levels;
  for (std::string::size_type slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    if (path[slash - 1] != '/') levels.push_back(path.substr(0, slash));
  levels.push_back(path);
  for (const std::string& level : levels)
    if (!ISDIR(level) && !DIRMAKEEX(level)) return false;
  return ISDIR(path);
}

ARRAY DIRECTORYA(const ARRAY& aMasks) {
  ARRAY result;
  for (const USUAL& mask : aMasks.items()) {
    if (!mask.isString()) continue;
    ARRAY rows = sys::Directory(mask.asString());
    for (const USUAL& row : rows.items()) result.add(row);
  }
  return result;
}
