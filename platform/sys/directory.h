#pragma once
// Folders of the run-time library and the platform: searching with wildcards, listing, creating
// folders, and the kind of drive a path lies on.
//
// Wildcards ("*" any run of characters, "?" one character; "*.*" matches every name) stand in the
// last part of a path and match names without regard to letter case, as the program's patterns
// expect.
#include <cstdint>
#include <string>

#include "platform/sys/usual.h"

namespace sys {

inline constexpr uint32_t FA_NORMAL = 0x00;     // plain files only
inline constexpr uint32_t FA_DIRECTORY = 0x10;  // folders as well as plain files

// Whether an entry matches the pattern, with folders counted only with FA_DIRECTORY.
bool FindFirst(const std::string& pattern, uint32_t attributes);

// The path without its trailing "/"s; the root "/" stays as it is.
std::string WithoutTrailingSlash(std::string path);

// Whether `name` matches the wildcard pattern `mask` (the name part alone, no folders).
bool MatchesMask(const std::string& name, const std::string& mask);

// Columns of a row of Directory().
inline constexpr std::size_t F_NAME = 1;  // the name without folder
inline constexpr std::size_t F_SIZE = 2;  // size in bytes
inline constexpr std::size_t F_DATE = 3;  // date of the last change (DATE)
inline constexpr std::size_t F_TIME = 4;  // its time as "hh:mm:ss"
inline constexpr std::size_t F_ATTR = 5;  // attribute letters: "D" folder, "R" read-only, "H" hidden, "A" file
// One row per entry matching the mask, sorted by name.
ARRAY Directory(const std::string& mask, uint32_t attributes = FA_NORMAL);

// The date of the last change of a plain file, as a Directory() row gives it; the null date when
// there is no such file.
DATE FileDate(const std::string& path);

// Creates one folder; 0 on success, otherwise the error code (the parent must exist).
int DirMake(const std::string& path);

// Drive types.
inline constexpr uint32_t DRIVE_UNKNOWN = 0;
inline constexpr uint32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr uint32_t DRIVE_REMOVABLE = 2;
inline constexpr uint32_t DRIVE_FIXED = 3;
inline constexpr uint32_t DRIVE_REMOTE = 4;
inline constexpr uint32_t DRIVE_CDROM = 5;
inline constexpr uint32_t DRIVE_RAMDISK = 6;
// The kind of file system the path lies on, found with statfs on the path or, when it does not
// exist yet, on its nearest existing parent: network file systems are remote, ISO 9660 and UDF
// CD-ROM, tmpfs and ramfs RAM disks, file systems on removable block devices removable, others
// fixed. An empty path has no root.
uint32_t GetDriveType(const std::string& path);

}  // namespace sys
