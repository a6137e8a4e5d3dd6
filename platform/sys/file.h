#pragma once
// Files of the run-time library: whole-file reads and safe rewrites, handle-based files (create,
// open, read a block or a line, write, seek, flush, close) and the thread's last error code.
//
// Handles are POSIX descriptors. Every failing call records errno as the last error
// (GetLastError), which stays until the next failure or SetLastError.
#include <fcntl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

using HFILE = intptr_t;
inline constexpr HFILE F_ERROR = -1;  // the invalid handle: every operation on it fails (EBADF)

uint32_t GetLastError();
void SetLastError(uint32_t code);

// Opens an existing file without ever waiting on it: a FIFO under the name would block the open
// (without a writer for ever), a device or socket every read. The file is opened without blocking,
// refused unless it is a regular file (EISDIR for a folder, ENXIO for anything else), and only
// then switched back to blocking reads. `flags`: the access and creation flags of open(2).
// Returns the descriptor (close-on-exec), or -1 with the last error set. Every reader of a file
// a user names opens it through here.
int OpenRegularFile(const std::string& path, int flags = O_RDONLY);

// The whole content of a regular file; nullopt when it cannot be read (missing, a folder, a FIFO
// or device, no rights, more than the memory holds).
std::optional<std::string> ReadWholeFile(const std::string& path);

// Replaces the content of a file with `data`, or creates it. An existing file is replaced through a
// temporary file in the same folder and a rename, so a crash never leaves it half written; its mode
// is kept and a symbolic link keeps pointing at the rewritten file (a link that points at nothing
// is refused and kept, ENOENT: what it names may be meant to appear there). Where the folder lets no file
// be created beside it, the file is rewritten in place without ever being shortened before the new
// content is on disk; a failure there (a full disk, the file-size limit) puts the old bytes back.
// Fails (false) when the folder does not exist, the file is read-only or the path names a folder,
// and whenever the new content could not be written whole.
bool WriteWholeFile(const std::string& path, std::string_view data);
// The same without ever writing in place, for files whose writer must not report or leave a
// half-written file (saved pictures): new or old, the content goes to a temporary file beside the
// target that replaces it only once every byte is written and flushed. Fails (false), leaving the
// target as it was, also when the folder lets no file be created in it.
bool ReplaceWholeFile(const std::string& path, std::string_view data);

// Handle-based files, opened for reading and writing; only regular files (see OpenRegularFile).
// Linux has no share modes: other processes may always open the same file.
HFILE FCreate(const std::string& path);  // creates or empties
HFILE FOpen(const std::string& path);    // an existing file; fails when it does not exist
// Opens for writing at the end of the file, creating a missing file (truncate: an existing file
// is cut to length 0 first). The descriptor does not block on a FIFO or device.
HFILE FOpenAppend(const std::string& path, bool truncate);
bool FClose(HFILE h);
bool FCommit(HFILE h);                   // flushes the file's data to disk

// Writes all of `data`; returns the count actually written (less on a failure, such as a full disk
// or the file-size limit, with the last error set).
std::size_t FWrite(HFILE h, std::string_view data);
// Reads up to `n` bytes at the current position.
std::string FRead(HFILE h, std::size_t n);
// Reads the next line: at most `maxBytes` bytes (never splitting a UTF-8 character), without its
// line end (LF, CR LF or a lone CR). A line longer than `maxBytes` is returned in pieces. At the
// end of the file (or on an invalid handle) returns "" and sets `*atEnd` when given.
std::string FReadLine(HFILE h, std::size_t maxBytes, bool* atEnd = nullptr);

enum FSEEKORIGIN { FS_SET = 0, FS_RELATIVE = 1, FS_END = 2 };
// Moves the position; returns the new position or -1 on failure.
int64_t FSeek(HFILE h, int64_t offset, int origin);
int64_t FTell(HFILE h);
int64_t FSize(HFILE h);  // the size of the open file, -1 on failure

// Copies a regular file over `to` (created or replaced), keeping the source's time of last change,
// as a copy of the platform does. The copy is written beside the target and renamed over it only
// when complete, so a failed copy leaves an existing target as it was. A link as the target is
// written through, a link that points at nothing refused and kept, as the whole-file writes do.
bool CopyFile(const std::string& from, const std::string& to);

// Removes a file (not a folder); false when it could not be removed or did not exist.
bool DeleteFile(const std::string& path);

// The full path of the running program file; "" when the system does not tell it.
std::string ModuleFileName();

// Existence tests.
bool IsRegularFile(const std::string& path);  // follows links
// Whether an existing file may be written over: empty when it may (or when nothing exists under
// the path), else the system's text for the reason. The file is opened for writing exclusively
// without blocking, creating or truncating, and closed at once; anything but a regular file is
// refused.
std::string WriteTestText(const std::string& path);
// The system's text for an error code (errno).
std::string SystemErrorText(uint32_t code);
bool IsDirectory(const std::string& path);    // follows links

}  // namespace sys
