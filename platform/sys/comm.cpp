#include "platform/sys/comm.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/sys/file.h"
#include "platform/sys/registry.h"

namespace sys {

namespace {

using Clock = std::chrono::steady_clock;

struct Port {
  int fd = -1;
  int epfd = -1;  // the port (edge-triggered: one report per arrival) and the wake-up counter
  int wake = -1;  // an eventfd: setting the mask, a write and closing wake an event waiter
  bool exclusive = false;  // ours to undo: another program may have made the tty exclusive
  bool restore = false;
  termios original{};  // put back on close: the device may be a console that others use too

  std::mutex lock;  // the settings below
  COMMTIMEOUTS timeouts;
  uint32_t inQueue = 0;
  uint32_t outQueue = 0;
  uint32_t mask = 0;
  uint64_t generation = 0;  // counts SetCommMask calls, so a waiter sees that the mask was set

  std::atomic<bool> txPending{false};  // written since the last EV_TXEMPTY

  // The driver wakes a waiter more than once per arrival, so EV_RXCHAR is decided by counting:
  // every byte received is either still queued or was taken by a read or a purge. A report is
  // due when that total has grown since the last one (or beyond what was taken when the mask was
  // set).
  std::mutex inputLock;
  uint64_t taken = 0;
  uint64_t reported = 0;

  uint64_t receivedLocked() const {
    int queued = 0;
    ioctl(fd, FIONREAD, &queued);
    return taken + static_cast<uint64_t>(std::max(queued, 0));
  }
  std::atomic<bool> closed{false};

  ~Port() {
    if (fd >= 0) {
      if (restore) tcsetattr(fd, TCSANOW, &original);
      // the tty may outlive us (a pty's other side): leave it openable
      if (exclusive) ioctl(fd, TIOCNXCL);
      ::close(fd);
    }
    if (epfd >= 0) ::close(epfd);
    if (wake >= 0) ::close(wake);
  }

  void signal() const {
    const uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake, &one, sizeof one);
  }
};

std::mutex portTableLock;
std::map<HANDLE, std::shared_ptr<Port>> ports;
HANDLE nextPortHandle = 0x4000;  // handles are never reused

std::shared_ptr<Port> findPort(HANDLE h) {
  std::lock_guard<std::mutex> guard(portTableLock);
  auto it = ports.find(h);
  if (it == ports.end()) {
    SetLastError(ERROR_COMM_INVALID_HANDLE);
    return nullptr;
  }
  return it->second;
}

bool failComm(uint32_t code) {
  SetLastError(code);
  return false;
}

uint32_t errnoCode(int err) {
  switch (err) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case ENOTDIR:
      return ERROR_COMM_FILE_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EBUSY:
    case EWOULDBLOCK:
      return ERROR_COMM_ACCESS_DENIED;
    default:
      return static_cast<uint32_t>(err);
  }
}

struct Speed {
  uint32_t baud;
  speed_t code;
};
constexpr Speed SPEEDS[] = {
    {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
    {576000, B576000}, {921600, B921600}, {1000000, B1000000}, {1152000, B1152000},
    {1500000, B1500000}, {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000},
    {3500000, B3500000}, {4000000, B4000000},
};

int64_t msUntil(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t - Clock::now()).count();
}

// poll's time-out: -1 waits without limit; a wait rounds up so a deadline is not missed by one
// millisecond's truncation and then waited for again in a spin.
int pollWait(int64_t ms) { return ms < 0 ? -1 : static_cast<int>(std::min<int64_t>(ms + 1, INT_MAX)); }

}  // namespace

std::string CommDevicePath(const std::string& portName) {
  std::string name = portName;
  if (name.rfind("\\\\.\\", 0) == 0) name = name.substr(4);
  if (name.size() < 4 || name.size() > 13) return "";
  for (int i = 0; i < 3; ++i)
    if (std::toupper(static_cast<unsigned char>(name[i])) != "COM"[i]) return "";
  if (name[3] < '1' || name[3] > '9') return "";
  uint64_t number = 0;
  for (std::size_t i = 3; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return "";
    number = number * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  const std::string key = "COM" + std::to_string(number);
  HKEY map = 0;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Hardware\\Serial Ports", KEY_QUERY_VALUE, &map) ==
      ERROR_SUCCESS) {
    std::vector<uint8_t> path(4096);
    uint32_t type = 0;
    uint32_t size = static_cast<uint32_t>(path.size());
    const long r = RegQueryValueEx(map, key, &type, path.data(), &size);
    RegCloseKey(map);
    if (r == ERROR_SUCCESS && type == REG_SZ && size > 1)
      return std::string(reinterpret_cast<const char*>(path.data()));
  }
  return "/dev/ttyS" + std::to_string(number - 1);
}

HANDLE OpenCommPort(const std::string& portName) {
  const std::string path = CommDevicePath(portName);
  if (path.empty()) return failComm(ERROR_COMM_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  auto port = std::make_shared<Port>();
  // Without O_NONBLOCK the open of a modem line would wait for its carrier.
  port->fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (port->fd < 0) return failComm(errnoCode(errno)), INVALID_HANDLE_VALUE;
  termios tio{};
  if (tcgetattr(port->fd, &tio) != 0) return failComm(ERROR_COMM_FILE_NOT_FOUND), INVALID_HANDLE_VALUE;
  // TIOCEXCL keeps other users out, but not root: the lock keeps out every program that asks.
  if (flock(port->fd, LOCK_EX | LOCK_NB) != 0)
    return failComm(ERROR_COMM_ACCESS_DENIED), INVALID_HANDLE_VALUE;
  port->exclusive = ioctl(port->fd, TIOCEXCL) == 0;
  port->original = tio;
  port->restore = true;
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  // With VMIN 0 a read without data would return 0 bytes instead of "try again", and 0 could not
  // be told from a hang-up.
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (tcsetattr(port->fd, TCSANOW, &tio) != 0) return failComm(errnoCode(errno)), INVALID_HANDLE_VALUE;
  port->wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  port->epfd = epoll_create1(EPOLL_CLOEXEC);
  if (port->wake < 0 || port->epfd < 0) return failComm(errnoCode(errno)), INVALID_HANDLE_VALUE;
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLET;
  ev.data.fd = port->fd;
  if (epoll_ctl(port->epfd, EPOLL_CTL_ADD, port->fd, &ev) != 0)
    return failComm(errnoCode(errno)), INVALID_HANDLE_VALUE;
  ev.events = EPOLLIN;
  ev.data.fd = port->wake;
  if (epoll_ctl(port->epfd, EPOLL_CTL_ADD, port->wake, &ev) != 0)
    return failComm(errnoCode(errno)), INVALID_HANDLE_VALUE;
  std::lock_guard<std::mutex> guard(portTableLock);
  const HANDLE h = nextPortHandle++;
  ports[h] = std::move(port);
  return h;
}

bool CloseHandle(HANDLE h) {
  std::shared_ptr<Port> port;
  {
    std::lock_guard<std::mutex> guard(portTableLock);
    auto it = ports.find(h);
    if (it == ports.end()) return failComm(ERROR_COMM_INVALID_HANDLE);
    port = std::move(it->second);
    ports.erase(it);
  }
  // A waiting WaitCommEvent holds the port until it has seen this; the descriptor closes with
  // the last holder.
  port->closed = true;
  port->signal();
  return true;
}

bool SetupComm(HANDLE h, uint32_t inQueue, uint32_t outQueue) {
  auto port = findPort(h);
  if (!port) return false;
  std::lock_guard<std::mutex> guard(port->lock);
  port->inQueue = inQueue;
  port->outQueue = outQueue;
  return true;
}

bool GetCommProperties(HANDLE h, COMMPROP* prop) {
  auto port = findPort(h);
  if (!port) return false;
  if (!prop) return failComm(ERROR_COMM_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(port->lock);
  prop->dwCurrentRxQueue = port->inQueue;
  prop->dwCurrentTxQueue = port->outQueue;
  return true;
}

bool PurgeComm(HANDLE h, uint32_t flags) {
  auto port = findPort(h);
  if (!port) return false;
  if (flags & ~(PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR))
    return failComm(ERROR_COMM_INVALID_PARAMETER);
  const bool in = flags & PURGE_RXCLEAR;
  const bool out = flags & PURGE_TXCLEAR;
  std::lock_guard<std::mutex> input(port->inputLock);
  int queued = 0;
  if (in) ioctl(port->fd, FIONREAD, &queued);
  if ((in || out) && tcflush(port->fd, in && out ? TCIOFLUSH : in ? TCIFLUSH : TCOFLUSH) != 0)
    return failComm(errnoCode(errno));
  port->taken += static_cast<uint64_t>(std::max(queued, 0));
  return true;
}

bool SetCommTimeouts(HANDLE h, const COMMTIMEOUTS* timeouts) {
  auto port = findPort(h);
  if (!port) return false;
  if (!timeouts) return failComm(ERROR_COMM_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(port->lock);
  port->timeouts = *timeouts;
  return true;
}

bool GetCommTimeouts(HANDLE h, COMMTIMEOUTS* timeouts) {
  auto port = findPort(h);
  if (!port) return false;
  if (!timeouts) return failComm(ERROR_COMM_INVALID_PARAMETER);
  std::lock_guard<std::mutex> guard(port->lock);
  *timeouts = port->timeouts;
  return true;
}

bool GetCommState(HANDLE h, DCB* dcb) {
  auto port = findPort(h);
  if (!port) return false;
  if (!dcb) return failComm(ERROR_COMM_INVALID_PARAMETER);
  termios tio{};
  if (tcgetattr(port->fd, &tio) != 0) return failComm(errnoCode(errno));
  const speed_t code = cfgetospeed(&tio);
  dcb->BaudRate = 0;
  for (const Speed& s : SPEEDS)
    if (s.code == code) dcb->BaudRate = s.baud;
  switch (tio.c_cflag & CSIZE) {
    case CS5: dcb->ByteSize = 5; break;
    case CS6: dcb->ByteSize = 6; break;
    case CS7: dcb->ByteSize = 7; break;
    default: dcb->ByteSize = 8; break;
  }
  if (!(tio.c_cflag & PARENB)) dcb->Parity = NOPARITY;
  else if (tio.c_cflag & CMSPAR) dcb->Parity = (tio.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
  else dcb->Parity = (tio.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
  dcb->StopBits = (tio.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
  return true;
}

bool SetCommState(HANDLE h, const DCB* dcb) {
  auto port = findPort(h);
  if (!port) return false;
  if (!dcb) return failComm(ERROR_COMM_INVALID_PARAMETER);
  const Speed* speed = nullptr;
  for (const Speed& s : SPEEDS)
    if (s.baud == dcb->BaudRate) speed = &s;
  if (!speed || dcb->ByteSize < 5 || dcb->ByteSize > 8 || dcb->Parity > SPACEPARITY ||
      (dcb->StopBits != ONESTOPBIT && dcb->StopBits != TWOSTOPBITS))
    return failComm(ERROR_COMM_INVALID_PARAMETER);
  termios tio{};
  if (tcgetattr(port->fd, &tio) != 0) return failComm(errnoCode(errno));
  const termios before = tio;
  static constexpr tcflag_t SIZES[] = {CS5, CS6, CS7, CS8};
  tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
  tio.c_cflag |= SIZES[dcb->ByteSize - 5];
  switch (dcb->Parity) {
    case ODDPARITY: tio.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: tio.c_cflag |= PARENB; break;
    case MARKPARITY: tio.c_cflag |= PARENB | CMSPAR | PARODD; break;
    case SPACEPARITY: tio.c_cflag |= PARENB | CMSPAR; break;
    default: break;
  }
  if (dcb->StopBits == TWOSTOPBITS) tio.c_cflag |= CSTOPB;
  cfsetispeed(&tio, speed->code);
  cfsetospeed(&tio, speed->code);
  if (tcsetattr(port->fd, TCSANOW, &tio) != 0) return failComm(errnoCode(errno));
  // tcsetattr succeeds when the driver took any part of the settings; a driver that cannot do the
  // rest (a pseudo-terminal is always 8 bits without parity) leaves it out silently. Settings the
  // line does not have must not be reported as set.
  constexpr tcflag_t LINE = CSIZE | PARENB | PARODD | CMSPAR | CSTOPB;
  termios now{};
  if (tcgetattr(port->fd, &now) != 0) return failComm(errnoCode(errno));
  if ((now.c_cflag & LINE) != (tio.c_cflag & LINE) || cfgetospeed(&now) != speed->code) {
    tcsetattr(port->fd, TCSANOW, &before);  // no half-changed line either
    return failComm(ERROR_COMM_INVALID_PARAMETER);
  }
  return true;
}

bool ClearCommError(HANDLE h, uint32_t* errors, COMSTAT* stat) {
  auto port = findPort(h);
  if (!port) return false;
  if (errors) *errors = 0;
  if (stat) {
    int in = 0;
    int out = 0;
    if (ioctl(port->fd, FIONREAD, &in) != 0 || ioctl(port->fd, TIOCOUTQ, &out) != 0)
      return failComm(errnoCode(errno));
    *stat = COMSTAT{};
    stat->cbInQue = static_cast<uint32_t>(std::max(in, 0));
    stat->cbOutQue = static_cast<uint32_t>(std::max(out, 0));
  }
  return true;
}

bool ReadComm(HANDLE h, void* buffer, uint32_t length, uint32_t* read) {
  if (read) *read = 0;
  auto port = findPort(h);
  if (!port) return false;
  if (length > 0 && !buffer) return failComm(ERROR_COMM_INVALID_PARAMETER);
  COMMTIMEOUTS t;
  {
    std::lock_guard<std::mutex> guard(port->lock);
    t = port->timeouts;
  }
  const bool immediate = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                         t.ReadTotalTimeoutConstant == 0;
  const bool firstBytes = t.ReadIntervalTimeout == MAXDWORD &&
                          t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                          t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD;
  // 64 bits: the multiplier times a long read would overflow the platform's 32.
  int64_t total = -1;
  if (firstBytes) total = t.ReadTotalTimeoutConstant;
  else if (t.ReadTotalTimeoutMultiplier || t.ReadTotalTimeoutConstant)
    total = int64_t(t.ReadTotalTimeoutMultiplier) * length + t.ReadTotalTimeoutConstant;
  const bool useInterval = t.ReadIntervalTimeout > 0 && t.ReadIntervalTimeout != MAXDWORD;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline = start + std::chrono::milliseconds(std::max<int64_t>(total, 0));
  Clock::time_point lastByte = start;
  auto* bytes = static_cast<uint8_t*>(buffer);
  uint32_t got = 0;
  while (got < length) {
    ssize_t n;
    {
      std::lock_guard<std::mutex> input(port->inputLock);
      n = ::read(port->fd, bytes + got, length - got);
      if (n > 0) port->taken += static_cast<uint64_t>(n);
    }
    if (n > 0) {
      got += static_cast<uint32_t>(n);
      lastByte = Clock::now();
      if (firstBytes) break;
      continue;
    }
    if (n == 0) break;  // the line hung up: what came is all there is
    if (errno == EINTR) continue;
    if (errno != EAGAIN) {
      if (read) *read = got;
      return failComm(errnoCode(errno));
    }
    if (immediate) break;
    int64_t wait = total < 0 ? -1 : msUntil(deadline);
    if (useInterval && got > 0) {
      const int64_t gap = msUntil(lastByte + std::chrono::milliseconds(t.ReadIntervalTimeout));
      wait = wait < 0 ? gap : std::min(wait, gap);
    }
    if (total >= 0 || (useInterval && got > 0)) {
      if (wait <= 0) break;
    }
    pollfd p{port->fd, POLLIN, 0};
    if (::poll(&p, 1, pollWait(wait)) < 0 && errno != EINTR) return failComm(errnoCode(errno));
  }
  if (read) *read = got;
  return true;
}

bool WriteComm(HANDLE h, const void* data, uint32_t length, uint32_t* written, uint32_t limitMs) {
  if (written) *written = 0;
  auto port = findPort(h);
  if (!port) return false;
  if (length > 0 && !data) return failComm(ERROR_COMM_INVALID_PARAMETER);
  int64_t limit = limitMs;
  {
    std::lock_guard<std::mutex> guard(port->lock);
    const COMMTIMEOUTS& t = port->timeouts;
    if (t.WriteTotalTimeoutMultiplier || t.WriteTotalTimeoutConstant)
      limit = std::min<int64_t>(limit, int64_t(t.WriteTotalTimeoutMultiplier) * length +
                                           t.WriteTotalTimeoutConstant);
  }
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limit);
  const auto* bytes = static_cast<const uint8_t*>(data);
  uint32_t done = 0;
  bool ok = true;
  bool late = false;
  while (done < length) {
    const ssize_t n = ::write(port->fd, bytes + done, length - done);
    if (n > 0) {
      done += static_cast<uint32_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN) {
      ok = failComm(errnoCode(errno));
      break;
    }
    const int64_t wait = msUntil(deadline);
    if (wait <= 0) {
      late = true;
      break;
    }
    pollfd p{port->fd, POLLOUT, 0};
    if (::poll(&p, 1, pollWait(wait)) < 0 && errno != EINTR) {
      ok = failComm(errnoCode(errno));
      break;
    }
  }
  // A write that did not finish in time is cancelled: nothing of it stays queued to go out later,
  // when the caller has already been told it failed.
  if (late) tcflush(port->fd, TCOFLUSH);
  if (done > 0) {
    port->txPending = true;
    port->signal();
  }
  if (written) *written = done;
  return ok;
}

bool SetCommMask(HANDLE h, uint32_t mask) {
  auto port = findPort(h);
  if (!port) return false;
  if (mask & ~EV_ALL) return failComm(ERROR_COMM_INVALID_PARAMETER);
  {
    std::lock_guard<std::mutex> guard(port->lock);
    port->mask = mask;
    ++port->generation;
  }
  {
    std::lock_guard<std::mutex> input(port->inputLock);
    // Bytes still waiting when the mask is set are reported once: whoever set it may have been
    // too late for their arrival (a watch thread starts a moment after it was asked to).
    port->reported = port->taken;
  }
  port->signal();
  return true;
}

bool WaitCommEvent(HANDLE h, uint32_t* events) {
  if (events) *events = 0;
  auto port = findPort(h);
  if (!port) return false;
  uint32_t mask;
  uint64_t generation;
  {
    std::lock_guard<std::mutex> guard(port->lock);
    mask = port->mask;
    generation = port->generation;
  }
  if (mask == 0) return failComm(ERROR_COMM_INVALID_PARAMETER);
  uint32_t found = 0;
  for (;;) {
    if (port->closed) return failComm(ERROR_COMM_OPERATION_ABORTED);
    const bool watchDrain = (mask & EV_TXEMPTY) && port->txPending;
    if (watchDrain) {
      int out = 0;
      if (ioctl(port->fd, TIOCOUTQ, &out) == 0 && out == 0) {
        port->txPending = false;
        found |= EV_TXEMPTY;
      }
    }
    if (mask & EV_RXCHAR) {
      std::lock_guard<std::mutex> input(port->inputLock);
      const uint64_t received = port->receivedLocked();
      if (received > port->reported) {
        port->reported = received;
        found |= EV_RXCHAR;
      }
    }
    if (found) break;
    // The driver tells when its output queue has room, not when it is empty: while a write is
    // going out, look at the queue every few milliseconds.
    epoll_event ev[2];
    const int n = epoll_wait(port->epfd, ev, 2, watchDrain ? 2 : -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failComm(errnoCode(errno));
    }
    for (int i = 0; i < n; ++i) {
      if (ev[i].data.fd == port->wake) {
        uint64_t count;
        [[maybe_unused]] ssize_t r = ::read(port->wake, &count, sizeof count);
      }  // an arrival on the port is counted at the top of the loop
    }
    {
      std::lock_guard<std::mutex> guard(port->lock);
      if (port->generation != generation) return true;  // the mask was set: no events
    }
  }
  if (events) *events = found;
  return true;
}

}  // namespace sys
