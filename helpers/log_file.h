#pragma once
// A plain text log file: each WRITE appends a piece of text to the end of the file, optionally
// after the date and the time and followed by CR LF. The file can be read back line by line. The
// file is opened when the object is made and stays open until CLOSE.
#include <cstdint>
#include <string>

#include "platform/sys/file.h"

class GCSLOGFILE {
 public:
  // Opens the file for appending when it exists and lAppend is TRUE, otherwise creates it anew
  // (emptied).
  explicit GCSLOGFILE(std::string cFileName = "Test.log", bool lCRLF = true, bool lDate = false,
                      bool lTime = false, bool lAppend = true, uint32_t dwLineLen = 256);
  // A log still open when the object goes is closed, so its pending text is not lost.
  ~GCSLOGFILE();
  GCSLOGFILE(const GCSLOGFILE&) = delete;
  GCSLOGFILE& operator=(const GCSLOGFILE&) = delete;

  std::string BUFFER() const { return _CBUFFER; }  // text composed but not yet in the file
  // Writes pending text, flushes and closes; FALSE when the file was not open or closing failed.
  bool CLOSE();
  // The next line from the current position (at most the line length in bytes, never cut inside
  // a character), without its line end.
  std::string READLINE();
  void GOTOP();
  void GOBOTTOM();
  // Moves the position by nOffset from nOrigin (0 start, 1 current position, 2 end of file);
  // TRUE when the new position is not the end of the file.
  bool SEEK(int64_t nOffset, int nOrigin = 1);
  // Appends the date (yyyymmdd) and the time (hh:mm:ss) as set up, the text and CR LF as set up.
  // What a failed write did not get into the file stays pending and goes out with the next WRITE
  // or CLOSE, after what did get in, so nothing is lost and nothing written twice.
  bool WRITE(const std::string& cText = "");
  // Appends the text and CR LF, without prefixes and without the pending text.
  bool WRITELINE(const std::string& cText = "");
  bool ISOPEN() const { return _LOPEN; }
  uint32_t LASTERROR() const { return _DWLASTERROR; }
  // The number of lines from the current position to the end; the position is then the end.
  uint32_t LINECOUNT();
  // Whether the position is at the end of the file. (EOF itself is a macro of the C library.)
  bool EOF_();
  std::string FILENAME() const { return _CFILENAME; }
  // The size of the file in bytes; the position is then the end.
  int64_t SIZE();

 private:
  sys::HFILE _PHANDLE = sys::F_ERROR;
  std::string _CBUFFER;
  bool _LCRLF = true;
  bool _LDATE = false;
  bool _LTIME = false;
  bool _LOPEN = false;
  uint32_t _DWLASTERROR = 0;
  std::string _CFILENAME;
  uint32_t _DWLINELEN = 256;
};
