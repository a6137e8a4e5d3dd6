#pragma once
// A serial port with its line settings, time-outs and queue sizes, read and written by the calling
// thread, and on request one event-watch thread per port that posts WM_COMMNOTIFY to an owner
// window when characters arrive (wParam 1) or the output queue runs empty (wParam 4). Every
// operation reports success as a logical value and leaves an error code and text in the object.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/sys/comm.h"
#include "platform/sys/usual.h"
#include "platform/user/types.h"

inline constexpr user::UINT WM_COMMNOTIFY = 0x0044;

// Shared between the object and its watch thread. The handle, owner and mask are written before
// the thread starts; the stop request is written by the caller's thread only and the ended flag
// by the watch thread only.
struct COMMWATCHDATA {
  sys::HANDLE hPort = 0;
  user::HWND hwndOwner = nullptr;
  uint32_t dwEventMask = 0;
  std::atomic<uint32_t> dwStop{0};
  std::atomic<uint32_t> dwEnded{0};
};

// The watch thread: sets the port's event mask, then posts one notification per port event until
// it is asked to stop. When the mask cannot be set it shows an error box, on the GUI thread.
void COMMWATCHPROC(COMMWATCHDATA* pData);

class SERIALMT : public OBJECT {
 public:
  // INIT: hOwner receives the notifications.
  explicit SERIALMT(user::HWND hOwner = nullptr);
  // AXIT: an object that was not destroyed explicitly is destroyed when it goes.
  ~SERIALMT() override;
  SERIALMT(const SERIALMT&) = delete;
  SERIALMT& operator=(const SERIALMT&) = delete;
  const char* CLASSNAME() const override { return "SERIALMT"; }

  // Port name, baud rate, data bits, parity, stop bits, the five time-outs (read interval, read
  // multiplier, read constant, write multiplier, write constant, in ms), input and output queue
  // sizes; missing arguments take the defaults COM1, 9600, 8, 0, 0, 0, 5, 100, 5, 100, 1024, 1024.
  // A port left open by an earlier OPEN is closed first, so its handle is never lost.
  bool OPEN(const USUAL& cPort = NIL, const USUAL& nBaudRate = NIL, const USUAL& nByteSize = NIL,
            const USUAL& nParity = NIL, const USUAL& nStopBits = NIL,
            const USUAL& nReadInterval = NIL, const USUAL& nReadMultiplier = NIL,
            const USUAL& nReadConstant = NIL, const USUAL& nWriteMultiplier = NIL,
            const USUAL& nWriteConstant = NIL, const USUAL& nInQueue = NIL,
            const USUAL& nOutQueue = NIL);
  bool CLOSE();
  // Reads nLength bytes (default 1) into cBuffer, waiting as the time-outs allow. Some but fewer
  // bytes than asked is a failure ("Read Mem2String") that delivers the bytes that came; none at
  // all is a time-out, no failure, and the variable keeps its value.
  bool READ(std::string& cBuffer, const USUAL& nLength = NIL);
  // Writes all bytes of the text; what has not gone to the driver after 1,000 ms is cancelled.
  bool WRITE(const std::string& cData);
  bool FLUSH();
  bool SETPROTOKOL(const USUAL& nBaudRate = NIL, const USUAL& nByteSize = NIL,
                   const USUAL& nParity = NIL, const USUAL& nStopBits = NIL);
  bool SETTIMEOUT(const USUAL& nReadInterval = NIL, const USUAL& nReadMultiplier = NIL,
                  const USUAL& nReadConstant = NIL, const USUAL& nWriteMultiplier = NIL,
                  const USUAL& nWriteConstant = NIL);
  bool SETBUFFERSIZE(const USUAL& nInQueue = NIL, const USUAL& nOutQueue = NIL);
  bool ENABLEEVENTS(const USUAL& nEventMask = NIL);
  // Stops the watch thread: it is woken and joined, so this returns as soon as it has ended.
  bool DISABLEEVENTS();
  // The names of the ports 1 to 256 that can be opened, in ascending order; leaves the port closed.
  ARRAY FINDALLPORTS();
  // The error text into cDesc; returns the error code; clears both.
  uint32_t GETERROR(std::string& cDesc);

  bool ISOPEN() const { return _LOPEN; }
  std::string ERRORCODE() const { return std::to_string(_WERRORCODE); }
  std::string ERRORDESC() const { return _CERRORDESC; }
  uint32_t PENDING();
  bool ISWRITING() const { return _LWRITING; }

  // Closes the port if it is open (stopping the watch thread first) and releases the records.
  SERIALMT& DESTROY();

 protected:
  std::unique_ptr<COMMWATCHDATA> _PWATCHDATA;
  std::unique_ptr<sys::DCB> _PDCB;
  std::unique_ptr<sys::COMMTIMEOUTS> _PTIMEOUTS;
  sys::HANDLE _HPORT = 0;
  user::HWND _HWNDOWNER = nullptr;
  bool _LEVENTS = false;
  bool _LOPEN = false;
  std::atomic<bool> _LWRITING{false};
  uint16_t _WERRORCODE = 0;
  std::string _CERRORDESC;
  ARRAY _ABAUDRATES;
  ARRAY _ABYTESIZES;
  ARRAY _APARITIES;
  ARRAY _ASTOPBITS;

 private:
  void setError(uint16_t code, const char* text);
  void clearError();
  // The four line values against the lists, in order; the failing list's index 0-3, or -1.
  int checkLine(const USUAL& baud, const USUAL& bytes, const USUAL& parity, const USUAL& stop) const;
  void applyLine(const USUAL& baud, const USUAL& bytes, const USUAL& parity, const USUAL& stop);
  void joinWatch();

  std::thread _oWatch;
  bool _lDestroyed = false;
};
