#pragma once
// Serial ports over termios, with the calls and records of the platform's communications API.
//
// A port is named "COMn" (or "\\.\COMn"); the section "HKEY_LOCAL_MACHINE\Hardware\Serial Ports"
// of the registry may map a name to a device path (value "COM7" = "/dev/ttyUSB0"); without an
// entry COMn is /dev/ttyS(n-1). A port is opened exclusively (TIOCEXCL for other users, a
// lock for everyone), in raw mode and never as the controlling terminal.
//
// Handles are numbers from a table of open ports: a closed or made-up handle makes every call fail
// with ERROR_INVALID_HANDLE instead of reaching a descriptor that may belong to something else by
// now. Failures record the reason as the thread's last error (sys::GetLastError).
//
// Reads and writes are synchronous: the calling thread waits at most as long as the port's
// time-outs allow. One other thread may wait for port events (WaitCommEvent) meanwhile.
#include <cstdint>
#include <string>

namespace sys {

using HANDLE = intptr_t;
inline constexpr HANDLE INVALID_HANDLE_VALUE = -1;

inline constexpr uint32_t MAXDWORD = 0xFFFFFFFFu;

// The device-control block: the line settings of a port (the published 28-byte record).
struct DCB {
  uint32_t DCBlength = sizeof(DCB);
  uint32_t BaudRate = 0;
  uint32_t fFlags = 1;  // bit 0 fBinary; the other flow-control bits are not used here
  uint16_t wReserved = 0;
  uint16_t XonLim = 0;
  uint16_t XoffLim = 0;
  uint8_t ByteSize = 8;
  uint8_t Parity = 0;    // NOPARITY .. SPACEPARITY
  uint8_t StopBits = 0;  // ONESTOPBIT, ONE5STOPBITS, TWOSTOPBITS
  char XonChar = 0x11;
  char XoffChar = 0x13;
  char ErrorChar = 0;
  char EofChar = 0;
  char EvtChar = 0;
  uint16_t wReserved1 = 0;
};
static_assert(sizeof(DCB) == 28);

inline constexpr uint8_t NOPARITY = 0, ODDPARITY = 1, EVENPARITY = 2, MARKPARITY = 3,
                         SPACEPARITY = 4;
inline constexpr uint8_t ONESTOPBIT = 0, ONE5STOPBITS = 1, TWOSTOPBITS = 2;

// Time-outs of a port in milliseconds. A read waits at most
// ReadTotalTimeoutMultiplier x length + ReadTotalTimeoutConstant (both 0: no total limit), and
// at most ReadIntervalTimeout between two bytes once one has come (0: no limit). An interval of
// MAXDWORD with both totals 0 returns at once with what is there; with the multiplier MAXDWORD too
// and a constant between, a read returns with the first bytes or after the constant.
struct COMMTIMEOUTS {
  uint32_t ReadIntervalTimeout = 0;
  uint32_t ReadTotalTimeoutMultiplier = 0;
  uint32_t ReadTotalTimeoutConstant = 0;
  uint32_t WriteTotalTimeoutMultiplier = 0;
  uint32_t WriteTotalTimeoutConstant = 0;
};

struct COMSTAT {
  uint32_t fFlags = 0;
  uint32_t cbInQue = 0;   // bytes received and not yet read
  uint32_t cbOutQue = 0;  // bytes written and not yet sent
};

struct COMMPROP {
  uint32_t dwCurrentTxQueue = 0;  // the queue sizes last given to SetupComm
  uint32_t dwCurrentRxQueue = 0;
};

inline constexpr uint32_t PURGE_TXABORT = 0x1, PURGE_RXABORT = 0x2, PURGE_TXCLEAR = 0x4,
                          PURGE_RXCLEAR = 0x8;

// Port events (the mask of SetCommMask, the result of WaitCommEvent). This platform reports
// EV_RXCHAR and EV_TXEMPTY; the others are accepted in a mask and never occur.
inline constexpr uint32_t EV_RXCHAR = 0x1, EV_RXFLAG = 0x2, EV_TXEMPTY = 0x4, EV_CTS = 0x8,
                          EV_DSR = 0x10, EV_RLSD = 0x20, EV_BREAK = 0x40, EV_ERR = 0x80,
                          EV_RING = 0x100, EV_PERR = 0x200, EV_RX80FULL = 0x400,
                          EV_EVENT1 = 0x800, EV_EVENT2 = 0x1000;
inline constexpr uint32_t EV_ALL = 0x1FFF;

// Last-error values of these calls, as the platform numbers them.
inline constexpr uint32_t ERROR_COMM_FILE_NOT_FOUND = 2, ERROR_COMM_ACCESS_DENIED = 5,
                          ERROR_COMM_INVALID_HANDLE = 6, ERROR_COMM_INVALID_PARAMETER = 87,
                          ERROR_COMM_OPERATION_ABORTED = 995;

// The device path a port name stands for ("COM3" -> "/dev/ttyS2" or its registry entry); "" when
// the name is no port name (after an optional "\\.\": "COM" and a number from 1 without leading
// zeros).
std::string CommDevicePath(const std::string& portName);

// Opens a port for reading and writing, exclusively. INVALID_HANDLE_VALUE on failure: the name is
// no port (ERROR_COMM_FILE_NOT_FOUND), the device is missing, no terminal, or in use
// (ERROR_COMM_ACCESS_DENIED).
HANDLE OpenCommPort(const std::string& portName);
// Closes the port; a thread waiting in WaitCommEvent returns FALSE.
bool CloseHandle(HANDLE h);

// Linux has no driver queues whose size could be set: the sizes are kept and reported by
// GetCommProperties, and the driver's own buffers serve.
bool SetupComm(HANDLE h, uint32_t inQueue, uint32_t outQueue);
bool GetCommProperties(HANDLE h, COMMPROP* prop);
// Empties the queues (the *CLEAR flags); reads and writes never run on their own here, so there is
// nothing to abort.
bool PurgeComm(HANDLE h, uint32_t flags);
bool SetCommTimeouts(HANDLE h, const COMMTIMEOUTS* timeouts);
bool GetCommTimeouts(HANDLE h, COMMTIMEOUTS* timeouts);
// The line settings as the driver has them / applies them. Baud rates are the termios ones
// (50 .. 4000000); data bits 5-8; parity none, odd, even, mark, space; one or two stop bits
// (one and a half fails). Members other than these four are kept as given. SetCommState fails
// (ERROR_COMM_INVALID_PARAMETER) when the driver did not take all four: a pseudo-terminal, for
// one, always has 8 data bits and no parity.
bool GetCommState(HANDLE h, DCB* dcb);
bool SetCommState(HANDLE h, const DCB* dcb);
// The queue counts (and clears the error state, of which termios keeps none).
bool ClearCommError(HANDLE h, uint32_t* errors, COMSTAT* stat);

// Reads up to `length` bytes within the port's read time-outs; *read gets the count. FALSE only
// when reading fails (the line hung up before any byte came counts as 0 bytes, TRUE).
bool ReadComm(HANDLE h, void* buffer, uint32_t length, uint32_t* read);
// Writes all bytes within the port's write time-out and at most `limitMs`. What is not written
// when the time is up is cancelled and dropped from the output queue; *written gets the count
// taken by the driver. FALSE when writing fails.
bool WriteComm(HANDLE h, const void* data, uint32_t length, uint32_t* written, uint32_t limitMs);

// The events WaitCommEvent reports (0 stops reporting). Setting the mask makes a waiting
// WaitCommEvent return TRUE with no events. Unknown bits fail (ERROR_COMM_INVALID_PARAMETER).
bool SetCommMask(HANDLE h, uint32_t mask);
// Blocks until an event of the mask occurs (characters received since the last report, or
// waiting unread when the mask was set; the output queue emptied after a write), or the mask is
// set again (TRUE, *events 0). FALSE at once when the mask is 0, and when the port is closed
// meanwhile. Characters that stay unread are reported once, not again and again.
bool WaitCommEvent(HANDLE h, uint32_t* events);

}  // namespace sys
