/*
 * Keeps one file handle open from construction to CLOSE and composes each log entry in _CBUFFER
 * before appending it at the end of the file. Every write seeks to the end first, so READLINE,
 * GOTOP and SEEK may move the position freely in between. Failures store the platform's last error
 * in _DWLASTERROR for LASTERROR.
 */
#include "helpers/log_file.h"

#include <cstdio>
#include <ctime>

GCSLOGFILE::GCSLOGFILE(std::string cFileName, bool lCRLF, bool lDate, bool lTime, bool lAppend,
                       uint32_t dwLineLen)
    : _LCRLF(lCRLF), _LDATE(lDate), _LTIME(lTime), _CFILENAME(std::move(cFileName)),
      _DWLINELEN(dwLineLen) {
  _DWLASTERROR = sys::GetLastError();
  bool exists = sys::IsRegularFile(_CFILENAME);
  // A missing file is created even when appending was asked for.
  _PHANDLE = exists && lAppend ? sys::FOpen(_CFILENAME) : sys::FCreate(_CFILENAME);
  if (_PHANDLE == sys::F_ERROR) {
    _DWLASTERROR = sys::GetLastError();
    _LOPEN = false;
  } else {
    _LOPEN = true;
  }
}

GCSLOGFILE::~GCSLOGFILE() {
  if (_LOPEN) CLOSE();
}

bool GCSLOGFILE::CLOSE() {
  if (!_LOPEN) return false;
  if (!_CBUFFER.empty()) {
    // Text left over from failed writes is appended before the handle is flushed and closed.
    sys::FSeek(_PHANDLE, 0, sys::FS_END);
    sys::FWrite(_PHANDLE, _CBUFFER);
  }
  sys::FCommit(_PHANDLE);
  bool closed = sys::FClose(_PHANDLE);
  // The descriptor is released even when close reports an error: it must never be closed again,
  // as it may already belong to another file.
  _PHANDLE = sys::F_ERROR;
  if (!closed) {
    _DWLASTERROR = sys::GetLastError();
    return false;
  }
  _LOPEN = false;
  return true;
}

std::string GCSLOGFILE::READLINE() {
  std::string line = sys::FReadLine(_PHANDLE, _DWLINELEN);
  _DWLASTERROR = sys::GetLastError();
  return line;
}

void GCSLOGFILE::GOTOP() { sys::FSeek(_PHANDLE, 0, sys::FS_SET); }

void GCSLOGFILE::GOBOTTOM() { sys::FSeek(_PHANDLE, 0, sys::FS_END); }

bool GCSLOGFILE::SEEK(int64_t nOffset, int nOrigin) {
  int64_t position = sys::FSeek(_PHANDLE, nOffset, nOrigin);
  // A failed seek gives FALSE, and so does a move that lands exactly on the end of the file.
  return position >= 0 && position != sys::FSize(_PHANDLE);
}

bool GCSLOGFILE::WRITE(const std::string& cText) {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  char stamp[32];
  if (_LDATE) {
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    _CBUFFER += stamp;
  }
  if (_LTIME) {
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d ", tm.tm_hour, tm.tm_min, tm.tm_sec);
    _CBUFFER += stamp;
  }
  _CBUFFER += cText;
  if (_LCRLF) _CBUFFER += "\r\n";
  sys::FSeek(_PHANDLE, 0, sys::FS_END);
  // The whole buffer goes out in one call, earlier pending text first, so entries keep their order
  // after a failed write.
  std::size_t written = sys::FWrite(_PHANDLE, _CBUFFER);
  if (written == _CBUFFER.size()) {
    _CBUFFER.clear();
    return true;
  }
  _DWLASTERROR = sys::GetLastError();
  _CBUFFER.erase(0, written);  // the part that reached the file is not pending any more
  return false;
}

bool GCSLOGFILE::WRITELINE(const std::string& cText) {
  sys::FSeek(_PHANDLE, 0, sys::FS_END);
  std::string line = cText + "\r\n";
  if (sys::FWrite(_PHANDLE, line) == line.size()) return true;
  _DWLASTERROR = sys::GetLastError();
  return false;
}

// A CR LF pair, a lone CR and a lone LF each end one line, and text after the last line end counts
// as one more line: a, CR, LF, b gives 2. afterCr carries over between the 64 KiB blocks, so a CR
// LF pair split across two reads still counts once.
uint32_t GCSLOGFILE::LINECOUNT() {
  uint32_t lines = 0;
  bool pendingLine = false, afterCr = false;
  for (;;) {
    std::string block = sys::FRead(_PHANDLE, 65536);
    if (block.empty()) break;
    for (char c : block) {
      if (c == '\n') {
        if (!afterCr) ++lines;
        pendingLine = false;
        afterCr = false;
      } else if (c == '\r') {
        ++lines;
        pendingLine = false;
        afterCr = true;
      } else {
        pendingLine = true;
        afterCr = false;
      }
    }
  }
  return lines + (pendingLine ? 1 : 0);
}

bool GCSLOGFILE::EOF_() {
  int64_t position = sys::FTell(_PHANDLE);
  // A failed position query counts as the end of the file.
  return position < 0 || position >= sys::FSize(_PHANDLE);
}

int64_t GCSLOGFILE::SIZE() {
  // The end offset reached by the seek is the size; a failed seek gives 0.
  sys::FSeek(_PHANDLE, 0, sys::FS_SET);
  int64_t end = sys::FSeek(_PHANDLE, 0, sys::FS_END);
  return end < 0 ? 0 : end;
}
