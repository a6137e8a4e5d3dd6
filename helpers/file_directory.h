#pragma once
// Files and folders: the kind of drive a path lies on, existence tests, creating folder paths and
// listing several masks together. Paths use "/"; a trailing "/" is allowed on folder paths.
#include <cstdint>
#include <string>

#include "platform/sys/usual.h"

// The drive type of a path (0 unknown, 1 no root, 2 removable, 3 fixed, 4 network, 5 CD-ROM,
// 6 RAM disk).
uint32_t GETDRIVETYPDATEI(const std::string& cPath);

// Whether a plain file of that name exists; with "*" or "?" in the name, whether any plain file
// matches (folders never count).
bool FFILE(const std::string& cFile);

// Whether a folder of that name exists. A plain file of the name is no folder.
bool ISDIR(const std::string& cPath);

// Creates one folder (its parent must exist); TRUE when the folder exists afterwards.
bool DIRMAKEEX(const std::string& cPath);

// Creates every missing folder of the path, outermost first; TRUE when the whole path exists
// afterwards. Folders made before a failure stay.
bool DIRMAKEPATH(const std::string& cPath);

// The rows of every mask's listing (name, size, date, time, attributes), mask after mask; a file
// that two masks match is listed twice.
ARRAY DIRECTORYA(const ARRAY& aMasks);
