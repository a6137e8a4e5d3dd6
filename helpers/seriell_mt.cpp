/*
 * Drives one serial port through the platform's comm calls, and records each failure as a code and
 * a text that stay until GETERROR reads them. OPEN checks the port name and line settings, opens
 * the port, sizes its queues, purges it, sets time-outs and writes the line settings into the DCB
 * it has just read. SETPROTOKOL, SETTIMEOUT and SETBUFFERSIZE repeat single steps of that sequence
 * on the handle. ENABLEEVENTS starts a thread in COMMWATCHPROC that shares COMMWATCHDATA with this
 * object and posts WM_COMMNOTIFY to the owner window; DISABLEEVENTS and DESTROY stop that thread
 * through the record and join it. Codes group by operation: 2 open, 3 read, 4 write, 5 flush, 6
 * close, 8 events, 9 line, 10 time-outs, 11 queues.
 */
#include "helpers/seriell_mt.h"

#include <cstdio>
#include <new>
#include <system_error>

#include "platform/gui/text_box.h"
#include "platform/sys/main_thread.h"
#include "platform/user/message.h"

namespace {

// These flags abort pending transfers and empty both queues.
constexpr uint32_t PURGE_ALL =
    sys::PURGE_TXABORT | sys::PURGE_RXABORT | sys::PURGE_TXCLEAR | sys::PURGE_RXCLEAR;

// The platform takes numbers as unsigned 32-bit values (so -1 reaches it as MAXDWORD).
uint32_t dword(const USUAL& v) { return static_cast<uint32_t>(v.asLong()); }

// NIL means "use the default"; any other value passes through unchanged, whatever its type.
USUAL orDefault(const USUAL& v, USUAL fallback) { return v.isNil() ? fallback : v; }

// This uses USUAL equality, so 9600 matches the baud list and 14400 does not.
bool contains(const ARRAY& list, const USUAL& v) {
  for (const USUAL& item : list.items())
    if (item == v) return true;
  return false;
}

// A queue size of 0 or more is at least 16 bytes; a negative one means the usual 1,024.
uint32_t queueSize(const USUAL& v) {
  // Examples: -1 gives 1024, 5 gives 16, and 4096 stays 4096.
  const int64_t n = v.asLong();
  if (n < 0) return 1024;
  return static_cast<uint32_t>(n < 16 ? 16 : n);
}

// "COMn" for a name of at most six characters after trimming and upper-casing, with n 1 to 256;
// "" otherwise. The length is checked before anything is cut: "COM12345" must not open COM123.
std::string portName(const USUAL& v) {
  std::string name = v.asString();
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  if (name.size() > 6) return "";
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (name.rfind("COM", 0) != 0) return "";
  // Digits are read after "COM": " com07 " gives "COM7"; "COM" alone gives 0 and therefore "";
  // "COM12345" already failed the length check.
  int number = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return "";
    number = number * 10 + (name[i] - '0');
  }
  if (number < 1 || number > 256) return "";
  return "COM" + std::to_string(number);
}

}  // namespace

void COMMWATCHPROC(COMMWATCHDATA* pData) {
  // If the mask cannot be set, the thread never waits and goes straight to marking itself ended.
  if (!sys::SetCommMask(pData->hPort, pData->dwEventMask)) {
    // A box is a window: it belongs on the GUI thread, never on this one.
    const bool posted = sys::PostToMainThread([] {
      TEXTBOX(nullptr, "CommWatchProc Error", "SetCommMask failed!", BOXOK).SHOW();
    });
    if (!posted) std::fputs("CommWatchProc Error: SetCommMask failed!\n", stderr);
  } else {
    while (pData->dwStop == 0) {
      uint32_t events = 0;
      if (!sys::WaitCommEvent(pData->hPort, &events)) break;
      // Received characters take precedence: when one wait reports both events, only wParam 1 is
      // posted.
      if (events & sys::EV_RXCHAR) user::PostMessageA(pData->hwndOwner, WM_COMMNOTIFY, 1, 0);
      else if (events & sys::EV_TXEMPTY) user::PostMessageA(pData->hwndOwner, WM_COMMNOTIFY, 4, 0);
    }
  }
  // dwEnded is set on every exit, whether by stop request, failed wait or failed mask.
  pData->dwEnded = 1;
}

// The lists hold the only values that OPEN and SETPROTOKOL accept; applyLine writes parity and
// stop-bit values into the DCB unchanged.
SERIALMT::SERIALMT(user::HWND hOwner)
    : _PWATCHDATA(std::make_unique<COMMWATCHDATA>()),
      _PDCB(std::make_unique<sys::DCB>()),
      _PTIMEOUTS(std::make_unique<sys::COMMTIMEOUTS>()),
      _HWNDOWNER(hOwner),
      _ABAUDRATES{19200, 9600, 4800, 2400, 1200, 300},
      _ABYTESIZES{8, 7},
      _APARITIES{0, 1, 2, 3, 4},
      _ASTOPBITS{0, 2} {}

SERIALMT::~SERIALMT() { DESTROY(); }

void SERIALMT::setError(uint16_t code, const char* text) {
  _WERRORCODE = code;
  _CERRORDESC = text;
}

void SERIALMT::clearError() {
  _WERRORCODE = 0;
  _CERRORDESC.clear();
}

// Returns the index of the first setting missing from its list (0 baud, 1 byte size, 2 parity, 3
// stop bits), which selects the error text, or -1 when all four are allowed.
int SERIALMT::checkLine(const USUAL& baud, const USUAL& bytes, const USUAL& parity,
                        const USUAL& stop) const {
  if (!contains(_ABAUDRATES, baud)) return 0;
  if (!contains(_ABYTESIZES, bytes)) return 1;
  if (!contains(_APARITIES, parity)) return 2;
  if (!contains(_ASTOPBITS, stop)) return 3;
  return -1;
}

// Only these four fields are written; the rest of the DCB keeps what GetCommState read.
void SERIALMT::applyLine(const USUAL& baud, const USUAL& bytes, const USUAL& parity,
                         const USUAL& stop) {
  _PDCB->BaudRate = dword(baud);
  _PDCB->ByteSize = static_cast<uint8_t>(bytes.asLong());
  _PDCB->Parity = static_cast<uint8_t>(parity.asLong());
  _PDCB->StopBits = static_cast<uint8_t>(stop.asLong());
}

bool SERIALMT::OPEN(const USUAL& cPort, const USUAL& nBaudRate, const USUAL& nByteSize,
                    const USUAL& nParity, const USUAL& nStopBits, const USUAL& nReadInterval,
                    const USUAL& nReadMultiplier, const USUAL& nReadConstant,
                    const USUAL& nWriteMultiplier, const USUAL& nWriteConstant,
                    const USUAL& nInQueue, const USUAL& nOutQueue) {
  // An open port is closed first, so calling OPEN again on the same object switches ports.
  if (_LOPEN) CLOSE();
  const USUAL baud = orDefault(nBaudRate, 9600);
  const USUAL bytes = orDefault(nByteSize, 8);
  const USUAL parity = orDefault(nParity, 0);
  const USUAL stop = orDefault(nStopBits, 0);
  clearError();

  std::string name = portName(orDefault(cPort, "COM1"));
  if (name.empty()) return setError(2, "Open Port"), false;
  static const char* const LINE_TEXTS[] = {"Open Baudrate", "Open ByteSize", "Open Parity",
                                           "Open StopBits"};
  if (int bad = checkLine(baud, bytes, parity, stop); bad >= 0)
    return setError(2, LINE_TEXTS[bad]), false;
  const uint32_t inQueue = queueSize(orDefault(nInQueue, 1024));
  const uint32_t outQueue = queueSize(orDefault(nOutQueue, 1024));
  // Names longer than four characters get the device-namespace prefix: "COM10" becomes
  // "\\.\COM10", while "COM9" stays as it is.
  if (name.size() > 4) name = "\\\\.\\" + name;

  // After this point, a failing step returns with the handle kept and _LOPEN still true, so a
  // later CLOSE or DESTROY releases the port.
  _LOPEN = true;
  _HPORT = sys::OpenCommPort(name);
  if (_HPORT == sys::INVALID_HANDLE_VALUE) {
    _LOPEN = false;
    return setError(2, "Open CreateFile"), false;
  }
  if (!sys::SetupComm(_HPORT, inQueue, outQueue)) return setError(2, "Open SetupComm"), false;
  if (!sys::PurgeComm(_HPORT, PURGE_ALL)) return setError(2, "Open PurgeComm"), false;
  _PTIMEOUTS->ReadIntervalTimeout = dword(orDefault(nReadInterval, 0));
  _PTIMEOUTS->ReadTotalTimeoutMultiplier = dword(orDefault(nReadMultiplier, 5));
  _PTIMEOUTS->ReadTotalTimeoutConstant = dword(orDefault(nReadConstant, 100));
  _PTIMEOUTS->WriteTotalTimeoutMultiplier = dword(orDefault(nWriteMultiplier, 5));
  _PTIMEOUTS->WriteTotalTimeoutConstant = dword(orDefault(nWriteConstant, 100));
  if (!sys::SetCommTimeouts(_HPORT, _PTIMEOUTS.get()))
    return setError(2, "Open SetCommTimeouts"), false;
  if (!sys::GetCommState(_HPORT, _PDCB.get())) return setError(2, "Open GetCommState"), false;
  applyLine(baud, bytes, parity, stop);
  if (!sys::SetCommState(_HPORT, _PDCB.get())) return setError(2, "Open SetCommState"), false;
  return true;
}

bool SERIALMT::CLOSE() {
  if (!_LOPEN) return true;
  if (_LEVENTS) DISABLEEVENTS();
  if (!sys::PurgeComm(_HPORT, PURGE_ALL)) return setError(6, "PurgeComm"), false;
  if (!sys::CloseHandle(_HPORT)) return setError(6, "CloseHandle"), false;
  // The handle goes with the port: a later call must fail on it, not reach whatever the number
  // stands for next.
  _HPORT = 0;
  _LOPEN = false;
  return true;
}

bool SERIALMT::READ(std::string& cBuffer, const USUAL& nLength) {
  // The default length is one byte.
  const uint32_t length = dword(orDefault(nLength, 1));
  clearError();
  // Not zero-filled: a large request costs only what really arrives.
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[length == 0 ? 1 : length]);
  if (!buffer) return setError(3, "Read MemAlloc"), false;
  // A zero length still allocates one byte so the allocation check runs, then succeeds without
  // reading.
  if (length == 0) return true;
  uint32_t count = 0;
  if (!sys::ReadComm(_HPORT, buffer.get(), length, &count)) {
    uint32_t errors = 0;
    // The port's error flags are cleared before the failure is reported.
    sys::ClearCommError(_HPORT, &errors, nullptr);
    return setError(3, "Read ReadFile"), false;
  }
  // A time-out that passes with nothing received is no failure: the variable keeps its value, and
  // the caller tells the silent line from data by that. A short read fails and delivers its bytes.
  if (count == 0) return true;
  cBuffer.assign(buffer.get(), count);
  // Example: a request for 10 bytes that receives 4 puts those 4 bytes into cBuffer and returns
  // false with code 3.
  if (count < length) return setError(3, "Read Mem2String"), false;
  return true;
}

bool SERIALMT::WRITE(const std::string& cData) {
  // _LWRITING is true only while this call runs.
  _LWRITING = true;
  clearError();
  bool result = true;
  uint32_t written = 0;
  if (!sys::WriteComm(_HPORT, cData.data(), static_cast<uint32_t>(cData.size()), &written, 1000)) {
    setError(4, "Write WriteFile");
    result = false;
  } else if (written != cData.size()) {
    setError(4, "Write incomplete");
    result = false;
  }
  _LWRITING = false;
  return result;
}

// Unlike the other operations, this neither checks _LOPEN nor clears an earlier error.
bool SERIALMT::FLUSH() {
  if (sys::PurgeComm(_HPORT, PURGE_ALL)) return true;
  setError(5, "PurgeComm");
  return false;
}

bool SERIALMT::SETPROTOKOL(const USUAL& nBaudRate, const USUAL& nByteSize, const USUAL& nParity,
                           const USUAL& nStopBits) {
  const USUAL baud = orDefault(nBaudRate, 9600);
  const USUAL bytes = orDefault(nByteSize, 8);
  const USUAL parity = orDefault(nParity, 0);
  const USUAL stop = orDefault(nStopBits, 0);
  clearError();
  static const char* const LINE_TEXTS[] = {"SetProtokol Baudrate", "SetProtokol ByteSize",
                                           "SetProtokol Parity", "SetProtokol StopBits"};
  if (int bad = checkLine(baud, bytes, parity, stop); bad >= 0)
    return setError(9, LINE_TEXTS[bad]), false;
  // The settings are checked before the handle, so invalid values are reported even when no port
  // is open.
  if (_HPORT == sys::INVALID_HANDLE_VALUE) return setError(9, "SetProtokol Port not open"), false;
  if (!sys::GetCommState(_HPORT, _PDCB.get())) return setError(9, "SetProtokol GetCommState"), false;
  applyLine(baud, bytes, parity, stop);
  if (!sys::SetCommState(_HPORT, _PDCB.get())) return setError(9, "SetProtokol SetCommState"), false;
  return true;
}

bool SERIALMT::SETTIMEOUT(const USUAL& nReadInterval, const USUAL& nReadMultiplier,
                          const USUAL& nReadConstant, const USUAL& nWriteMultiplier,
                          const USUAL& nWriteConstant) {
  clearError();
  if (_HPORT == sys::INVALID_HANDLE_VALUE) return setError(10, "SetTimeOut Port not open"), false;
  _PTIMEOUTS->ReadIntervalTimeout = dword(orDefault(nReadInterval, 0));
  // These defaults differ from OPEN's: 100 and 1000 for reading instead of 5 and 100, and 0 and
  // 1000 for writing.
  _PTIMEOUTS->ReadTotalTimeoutMultiplier = dword(orDefault(nReadMultiplier, 100));
  _PTIMEOUTS->ReadTotalTimeoutConstant = dword(orDefault(nReadConstant, 1000));
  _PTIMEOUTS->WriteTotalTimeoutMultiplier = dword(orDefault(nWriteMultiplier, 0));
  _PTIMEOUTS->WriteTotalTimeoutConstant = dword(orDefault(nWriteConstant, 1000));
  if (!sys::SetCommTimeouts(_HPORT, _PTIMEOUTS.get()))
    return setError(10, "SetTimeOut SetCommTimeouts"), false;
  return true;
}

bool SERIALMT::SETBUFFERSIZE(const USUAL& nInQueue, const USUAL& nOutQueue) {
  const uint32_t inQueue = queueSize(orDefault(nInQueue, 1024));
  const uint32_t outQueue = queueSize(orDefault(nOutQueue, 1024));
  clearError();
  if (_HPORT == sys::INVALID_HANDLE_VALUE) return setError(11, "setBufferSize Port not open"), false;
  if (!sys::SetupComm(_HPORT, inQueue, outQueue)) return setError(11, "setBufferSize SetupComm"), false;
  return true;
}

bool SERIALMT::ENABLEEVENTS(const USUAL& nEventMask) {
  // A second call while events are running returns false without recording an error.
  if (_LEVENTS) return false;
  // Joining here also keeps an assignment to a still-joinable std::thread from terminating the
  // program.
  joinWatch();  // a thread that ended by itself before is collected
  _PWATCHDATA->hPort = _HPORT;
  _PWATCHDATA->hwndOwner = _HWNDOWNER;
  _PWATCHDATA->dwEventMask = dword(nEventMask);
  _PWATCHDATA->dwStop = 0;
  _PWATCHDATA->dwEnded = 0;
  // The message layer takes posts from other threads once its queue exists on the GUI thread:
  // make sure it does before the first notification.
  user::PostMessageA(nullptr, 0, 0, 0);
  try {
    // If the thread cannot start, std::thread throws; this becomes error 8, and _LEVENTS stays
    // false.
    _oWatch = std::thread(COMMWATCHPROC, _PWATCHDATA.get());
  } catch (const std::system_error&) {
    setError(8, "CreateThread");
    return false;
  }
  _LEVENTS = true;
  return _LEVENTS;
}

void SERIALMT::joinWatch() {
  if (_oWatch.joinable()) _oWatch.join();
}

bool SERIALMT::DISABLEEVENTS() {
  if (!_LEVENTS) return true;
  _PWATCHDATA->dwStop = 1;
  // Clearing the mask wakes the thread's wait; it then sees the stop request and ends.
  if (!sys::SetCommMask(_PWATCHDATA->hPort, 0)) return setError(8, "SetCommMask"), false;
  // The join waits for COMMWATCHPROC to return, so the record is no longer in use once _LEVENTS is
  // false.
  joinWatch();
  _LEVENTS = false;
  return true;
}

ARRAY SERIALMT::FINDALLPORTS() {
  ARRAY found;
  // Each name is tried with OPEN's defaults, and any port that got as far as opening is closed
  // again. This also closes a port that was open on this object before, and the error of the last
  // try remains for GETERROR.
  for (int n = 1; n <= 256; ++n) {
    const std::string name = "COM" + std::to_string(n);
    if (OPEN(name)) found.add(name);
    if (_LOPEN) CLOSE();
  }
  return found;
}

// Reading the error resets it, so a second call gives 0 and an empty text.
uint32_t SERIALMT::GETERROR(std::string& cDesc) {
  cDesc = _CERRORDESC;
  const uint32_t code = _WERRORCODE;
  clearError();
  return code;
}

uint32_t SERIALMT::PENDING() {
  // The result is also 0 when the query fails, so 0 does not distinguish an empty queue from an
  // error.
  if (!_LOPEN) return 0;
  uint32_t errors = 0;
  sys::COMSTAT stat;
  if (!sys::ClearCommError(_HPORT, &errors, &stat)) return 0;
  return stat.cbInQue;
}

SERIALMT& SERIALMT::DESTROY() {
  // This runs only once; the destructor calls it as well, so after an explicit DESTROY the
  // destructor does nothing.
  if (_lDestroyed) return *this;
  _lDestroyed = true;
  if (_LOPEN) CLOSE();
  // Events may still run without an open port (started on a closed one) or after a failed stop:
  // the thread must be gone before its record is.
  if (_oWatch.joinable()) {
    _PWATCHDATA->dwStop = 1;
    sys::SetCommMask(_PWATCHDATA->hPort, 0);
    joinWatch();
  }
  _LEVENTS = false;
  _PWATCHDATA.reset();
  _PDCB.reset();
  _PTIMEOUTS.reset();
  _ABAUDRATES = ARRAY();
  _ABYTESIZES = ARRAY();
  _APARITIES = ARRAY();
  _ASTOPBITS = ARRAY();
  return *this;
}
