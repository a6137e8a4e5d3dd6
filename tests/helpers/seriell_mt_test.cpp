// The serial port class on pseudo-terminal pairs: the test holds the master side and maps port
// names to the slave's device path in the registry file, so the class opens a real tty.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "helpers/seriell_mt.h"
#include "platform/gui/text_box.h"
#include "platform/sys/registry.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace std::chrono;

namespace {

// Opens up what the class keeps to itself, so the tests can ask the platform about its port.
struct Peek : SERIALMT {
  using SERIALMT::SERIALMT;
  sys::HANDLE port() const { return _HPORT; }
  const COMMWATCHDATA* watch() const { return _PWATCHDATA.get(); }
};

struct Pty {
  int master = -1;
  int slave = -1;  // kept open: the test reads the line settings through it
  std::string path;
  Pty() {
    char name[256] = {};
    EXPECT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    path = name;
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  void send(const std::string& bytes) const {
    ASSERT_EQ(::write(master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  // What the port wrote, gathered until `count` bytes came or the time is up.
  std::string receive(std::size_t count, int ms = 1000) const {
    std::string got;
    const auto end = steady_clock::now() + milliseconds(ms);
    while (got.size() < count && steady_clock::now() < end) {
      pollfd p{master, POLLIN, 0};
      ::poll(&p, 1, 10);
      char buf[4096];
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n > 0) got.append(buf, std::size_t(n));
    }
    return got;
  }
  termios line() const {
    termios t{};
    tcgetattr(slave, &t);
    return t;
  }
  // Waits until the slave's input queue holds n bytes (the pty hands them over asynchronously).
  bool queued(int n) const {
    const auto end = steady_clock::now() + milliseconds(1000);
    int have = 0;
    while (steady_clock::now() < end) {
      ioctl(slave, FIONREAD, &have);
      if (have >= n) return true;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
  }
};

void mapPort(const std::string& name, const std::string& device) {
  sys::HKEY key = 0;
  ASSERT_EQ(sys::RegCreateKeyEx(sys::HKEY_LOCAL_MACHINE, "Hardware\\Serial Ports",
                                sys::KEY_SET_VALUE, &key, nullptr),
            sys::ERROR_SUCCESS);
  ASSERT_EQ(sys::RegSetValueEx(key, name, sys::REG_SZ,
                               reinterpret_cast<const uint8_t*>(device.c_str()),
                               uint32_t(device.size() + 1)),
            sys::ERROR_SUCCESS);
  sys::RegCloseKey(key);
}

class SerialPort : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_CONFIG_HOME", dir.path().string());
    mapPort("COM7", pty.path);
  }
  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
  Pty pty;
};

TEST_F(SerialPort, OpenWithoutArgumentsUsesTheDefaults) {
  mapPort("COM1", pty.path);
  const termios before = pty.line();
  Peek port;
  ASSERT_TRUE(port.OPEN()) << port.ERRORDESC();
  EXPECT_TRUE(port.ISOPEN());
  const termios t = pty.line();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
  EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB), 0u);
  // raw: no echo, no line editing, no translation of the bytes
  EXPECT_EQ(t.c_lflag & (ECHO | ICANON | ISIG), 0u);
  EXPECT_EQ(t.c_oflag & OPOST, 0u);
  sys::COMMTIMEOUTS to;
  ASSERT_TRUE(sys::GetCommTimeouts(port.port(), &to));
  EXPECT_EQ(std::vector<uint32_t>({to.ReadIntervalTimeout, to.ReadTotalTimeoutMultiplier,
                                   to.ReadTotalTimeoutConstant, to.WriteTotalTimeoutMultiplier,
                                   to.WriteTotalTimeoutConstant}),
            std::vector<uint32_t>({0, 5, 100, 5, 100}));
  sys::COMMPROP prop;
  ASSERT_TRUE(sys::GetCommProperties(port.port(), &prop));
  EXPECT_EQ(prop.dwCurrentRxQueue, 1024u);
  EXPECT_EQ(prop.dwCurrentTxQueue, 1024u);
  EXPECT_TRUE(port.CLOSE());
  EXPECT_FALSE(port.ISOPEN());
  // the device is left as it was found (it may be a console that others use too)
  const termios after = pty.line();
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_cflag, before.c_cflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
}

TEST_F(SerialPort, PortNamesAreNormalisedBeforeTheyAreChecked) {
  mapPort("COM10", pty.path);
  mapPort("COM256", pty.path);
  for (const char* name : {"  com7  ", "COM007", "Com7", "COM10", "com256"}) {
    SERIALMT port;
    EXPECT_TRUE(port.OPEN(name)) << name << ": " << port.ERRORDESC();
    EXPECT_TRUE(port.CLOSE());
  }
  // COM123 exists, but "COM12345" must not be cut down to it; neither may "COM0007" become
  // "COM000".
  mapPort("COM123", pty.path);
  mapPort("COM12", pty.path);
  for (const char* name : {"COM0", "COM257", "COM999", "LPT1", "COMX", "COM7A", "COM", "", "   ",
                           "COM12345", "COM0007", "COM 7", "XCOM7"}) {
    SERIALMT port;
    EXPECT_FALSE(port.OPEN(name)) << name;
    EXPECT_FALSE(port.ISOPEN()) << name;
    EXPECT_EQ(port.ERRORCODE(), "2") << name;
    EXPECT_EQ(port.ERRORDESC(), "Open Port") << name;
  }
}

TEST_F(SerialPort, LineValuesAreCheckedAgainstTheListsInOrder) {
  struct Case {
    USUAL baud, bytes, parity, stop;
    const char* open;
    const char* protokol;
  };
  const Case cases[] = {
      {600, 8, 0, 0, "Open Baudrate", "SetProtokol Baudrate"},
      {115200, 8, 0, 0, "Open Baudrate", "SetProtokol Baudrate"},
      {"9600", 8, 0, 0, "Open Baudrate", "SetProtokol Baudrate"},
      {9600, 5, 0, 0, "Open ByteSize", "SetProtokol ByteSize"},
      {9600, 8, 5, 0, "Open Parity", "SetProtokol Parity"},
      {9600, 8, 0, 1, "Open StopBits", "SetProtokol StopBits"},
      // the first failing list decides
      {600, 5, 5, 1, "Open Baudrate", "SetProtokol Baudrate"},
      {9600, 5, 9, 1, "Open ByteSize", "SetProtokol ByteSize"},
      {9600, 8, -1, 1, "Open Parity", "SetProtokol Parity"},
  };
  Peek open;
  ASSERT_TRUE(open.OPEN("COM7"));
  for (const Case& c : cases) {
    SERIALMT port;
    EXPECT_FALSE(port.OPEN("COM7", c.baud, c.bytes, c.parity, c.stop));
    EXPECT_EQ(port.ERRORCODE(), "2");
    EXPECT_EQ(port.ERRORDESC(), c.open);
    EXPECT_FALSE(port.ISOPEN());
    EXPECT_FALSE(open.SETPROTOKOL(c.baud, c.bytes, c.parity, c.stop));
    EXPECT_EQ(open.ERRORCODE(), "9");
    EXPECT_EQ(open.ERRORDESC(), c.protokol);
  }
  // a whole number given as a floating value is the same number
  EXPECT_TRUE(open.SETPROTOKOL(4800.0, 8.0, 0.0, 2.0)) << open.ERRORDESC();
}

TEST_F(SerialPort, LineSettingsReachTheTerminal) {
  struct Case {
    int baud, bytes, parity, stop;
    speed_t speed;
    tcflag_t stopBit;
  };
  const Case cases[] = {
      {19200, 8, 0, 2, B19200, CSTOPB},
      {300, 8, 0, 0, B300, 0},
      {4800, 8, 0, 2, B4800, CSTOPB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    Peek port;
    ASSERT_TRUE(port.OPEN("COM7", c.baud, c.bytes, c.parity, c.stop)) << port.ERRORDESC();
    termios t = pty.line();
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB), CS8 | c.stopBit);
    // the same settings through SETPROTOKOL on a port opened with others
    ASSERT_TRUE(port.SETPROTOKOL(1200, 8, 0, 0));
    EXPECT_EQ(cfgetospeed(&(t = pty.line())), speed_t(B1200));
    ASSERT_TRUE(port.SETPROTOKOL(c.baud, c.bytes, c.parity, c.stop)) << port.ERRORDESC();
    t = pty.line();
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | CSTOPB), CS8 | c.stopBit);
    sys::DCB dcb;
    ASSERT_TRUE(sys::GetCommState(port.port(), &dcb));
    EXPECT_EQ(dcb.BaudRate, uint32_t(c.baud));
    EXPECT_EQ(dcb.ByteSize, c.bytes);
    EXPECT_EQ(dcb.Parity, c.parity);
    EXPECT_EQ(dcb.StopBits, c.stop);
  }
}

TEST_F(SerialPort, SettingsTheLineCannotTakeAreNotReportedAsSet) {
  // A pseudo-terminal always has 8 data bits and no parity, whatever it is told.
  struct Case {
    int bytes, parity;
  };
  for (const Case& c : {Case{7, 0}, Case{8, 1}, Case{8, 2}, Case{8, 3}, Case{8, 4}, Case{7, 2}}) {
    SCOPED_TRACE(std::to_string(c.bytes) + "/" + std::to_string(c.parity));
    SERIALMT port;
    EXPECT_FALSE(port.OPEN("COM7", 2400, c.bytes, c.parity));
    EXPECT_EQ(port.ERRORCODE(), "2");
    EXPECT_EQ(port.ERRORDESC(), "Open SetCommState");
    EXPECT_TRUE(port.ISOPEN());  // the caller closes a port whose setup failed
    ASSERT_TRUE(port.CLOSE());

    ASSERT_TRUE(port.OPEN("COM7", 4800));
    EXPECT_FALSE(port.SETPROTOKOL(19200, c.bytes, c.parity, 2));
    EXPECT_EQ(port.ERRORCODE(), "9");
    EXPECT_EQ(port.ERRORDESC(), "SetProtokol SetCommState");
    // and the line is left as it was, not half changed
    const termios t = pty.line();
    EXPECT_EQ(cfgetospeed(&t), speed_t(B4800));
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), tcflag_t(CS8));
  }
}

TEST_F(SerialPort, QueueSizesAreAtLeastSixteenAndNegativeMeansTheUsualSize) {
  struct Case {
    int in, out;
    uint32_t rx, tx;
  };
  for (const Case& c : {Case{5, -1, 16, 1024}, Case{0, 4096, 16, 4096}, Case{-7, 16, 1024, 16}}) {
    Peek port;
    ASSERT_TRUE(port.OPEN("COM7", NIL, NIL, NIL, NIL, NIL, NIL, NIL, NIL, NIL, c.in, c.out));
    sys::COMMPROP prop;
    ASSERT_TRUE(sys::GetCommProperties(port.port(), &prop));
    EXPECT_EQ(prop.dwCurrentRxQueue, c.rx);
    EXPECT_EQ(prop.dwCurrentTxQueue, c.tx);
    ASSERT_TRUE(port.SETBUFFERSIZE(c.out, c.in));
    ASSERT_TRUE(sys::GetCommProperties(port.port(), &prop));
    EXPECT_EQ(prop.dwCurrentRxQueue, c.tx);
    EXPECT_EQ(prop.dwCurrentTxQueue, c.rx);
  }
}

TEST_F(SerialPort, ReadsDeliverWhatCameWithinTheTimeOut) {
  SERIALMT port;
  ASSERT_TRUE(port.OPEN("COM7"));
  std::string buffer = "old";

  // 4 of 10 bytes: delivered, but the read failed
  pty.send("abcd");
  ASSERT_TRUE(pty.queued(4));
  EXPECT_FALSE(port.READ(buffer, 10));
  EXPECT_EQ(buffer, "abcd");
  EXPECT_EQ(port.ERRORCODE(), "3");
  EXPECT_EQ(port.ERRORDESC(), "Read Mem2String");

  // nothing within 5 x 10 + 100 ms: the time-out passed, which is no failure, and the variable
  // keeps its value
  const auto start = steady_clock::now();
  EXPECT_TRUE(port.READ(buffer, 10)) << port.ERRORDESC();
  const auto waited = duration_cast<milliseconds>(steady_clock::now() - start).count();
  EXPECT_EQ(buffer, "abcd");
  EXPECT_EQ(port.ERRORCODE(), "0");
  EXPECT_EQ(port.ERRORDESC(), "");
  EXPECT_GE(waited, 150);
  EXPECT_LT(waited, 1000);

  // a full read, bytes unchanged (raw: no CR/LF translation, NUL and 0xFF pass)
  const std::string bytes("\r\n\0\xff" "z", 5);
  pty.send(bytes);
  ASSERT_TRUE(pty.queued(5));
  EXPECT_TRUE(port.READ(buffer, 5)) << port.ERRORDESC();
  EXPECT_EQ(buffer, bytes);
  EXPECT_EQ(port.ERRORCODE(), "0");

  // the default length is 1; a length of 0 reads nothing and succeeds
  pty.send("q");
  ASSERT_TRUE(pty.queued(1));
  EXPECT_TRUE(port.READ(buffer));
  EXPECT_EQ(buffer, "q");
  EXPECT_TRUE(port.READ(buffer, 0));
  EXPECT_EQ(buffer, "q");

  // bytes that arrive while the read waits are taken
  std::thread late([&] {
    std::this_thread::sleep_for(milliseconds(30));
    pty.send("xy");
  });
  EXPECT_TRUE(port.READ(buffer, 2)) << port.ERRORDESC();
  late.join();
  EXPECT_EQ(buffer, "xy");
}

TEST_F(SerialPort, PendingCountsTheBytesWaiting) {
  SERIALMT port;
  EXPECT_EQ(port.PENDING(), 0u);
  ASSERT_TRUE(port.OPEN("COM7"));
  EXPECT_EQ(port.PENDING(), 0u);
  pty.send("12345");
  ASSERT_TRUE(pty.queued(5));
  EXPECT_EQ(port.PENDING(), 5u);
  std::string two;
  ASSERT_TRUE(port.READ(two, 2));
  EXPECT_EQ(port.PENDING(), 3u);
  EXPECT_TRUE(port.FLUSH());
  EXPECT_EQ(port.PENDING(), 0u);
  ASSERT_TRUE(port.CLOSE());
  EXPECT_EQ(port.PENDING(), 0u);
}

TEST_F(SerialPort, WritesGoOutWholeAndAStuckWriteIsCancelled) {
  SERIALMT port;
  ASSERT_TRUE(port.OPEN("COM7"));
  EXPECT_FALSE(port.ISWRITING());
  const std::string text("hello\r\n\0\xfe", 9);
  EXPECT_TRUE(port.WRITE(text));
  EXPECT_EQ(pty.receive(text.size()), text);
  EXPECT_TRUE(port.WRITE(""));

  // Nobody reads the other side: the pty's buffer fills and the write cannot finish.
  const std::string big(4 << 20, 'w');
  std::atomic<bool> sawWriting{false};
  std::atomic<bool> done{false};
  std::thread watcher([&] {
    while (!done) {
      if (port.ISWRITING()) sawWriting = true;
      std::this_thread::sleep_for(milliseconds(5));
    }
  });
  const auto start = steady_clock::now();
  EXPECT_FALSE(port.WRITE(big));
  const auto took = duration_cast<milliseconds>(steady_clock::now() - start).count();
  done = true;
  watcher.join();
  EXPECT_TRUE(sawWriting);
  EXPECT_FALSE(port.ISWRITING());
  EXPECT_EQ(port.ERRORCODE(), "4");
  EXPECT_EQ(port.ERRORDESC(), "Write incomplete");
  EXPECT_GE(took, 1000);
  EXPECT_LT(took, 3000);
  // what was not taken in time never goes out later; and the port still works afterwards
  EXPECT_LT(pty.receive(big.size(), 200).size(), big.size());
  EXPECT_TRUE(port.WRITE("ok"));
  EXPECT_NE(pty.receive(2, 1000).find("ok"), std::string::npos);
}

TEST_F(SerialPort, ErrorsStayUntilReadAndOnlySomeOperationsClearThem) {
  SERIALMT port;
  EXPECT_FALSE(port.OPEN("COM0"));
  EXPECT_EQ(port.ERRORCODE(), "2");
  std::string text = "x";
  EXPECT_EQ(port.GETERROR(text), 2u);
  EXPECT_EQ(text, "Open Port");
  EXPECT_EQ(port.ERRORCODE(), "0");
  EXPECT_EQ(port.ERRORDESC(), "");
  EXPECT_EQ(port.GETERROR(text), 0u);
  EXPECT_EQ(text, "");

  ASSERT_TRUE(port.OPEN("COM7"));
  std::string buffer;
  pty.send("a");
  ASSERT_TRUE(pty.queued(1));
  EXPECT_FALSE(port.READ(buffer, 3));
  // successes of FLUSH, ENABLEEVENTS, DISABLEEVENTS and CLOSE leave the earlier error visible
  EXPECT_TRUE(port.FLUSH());
  EXPECT_TRUE(port.ENABLEEVENTS(sys::EV_RXCHAR));
  EXPECT_TRUE(port.DISABLEEVENTS());
  EXPECT_TRUE(port.CLOSE());
  EXPECT_EQ(port.ERRORDESC(), "Read Mem2String");
  EXPECT_TRUE(port.CLOSE());  // closing a closed port succeeds
}

TEST_F(SerialPort, SettingsOnAPortThatIsNotOpen) {
  // An open whose device does not exist leaves the invalid handle: "Port not open".
  mapPort("COM9", dir.file("no-such-device"));
  Peek failed;
  EXPECT_FALSE(failed.OPEN("COM9"));
  EXPECT_EQ(failed.ERRORDESC(), "Open CreateFile");
  EXPECT_EQ(failed.port(), sys::INVALID_HANDLE_VALUE);
  EXPECT_FALSE(failed.ISOPEN());
  EXPECT_FALSE(failed.SETPROTOKOL());
  EXPECT_EQ(failed.ERRORDESC(), "SetProtokol Port not open");
  EXPECT_FALSE(failed.SETTIMEOUT());
  EXPECT_EQ(failed.ERRORDESC(), "SetTimeOut Port not open");
  EXPECT_EQ(failed.ERRORCODE(), "10");
  EXPECT_FALSE(failed.SETBUFFERSIZE());
  EXPECT_EQ(failed.ERRORDESC(), "setBufferSize Port not open");
  EXPECT_EQ(failed.ERRORCODE(), "11");

  // A closed port has no handle any more: the platform call fails and says so.
  Peek closed;
  ASSERT_TRUE(closed.OPEN("COM7"));
  ASSERT_TRUE(closed.CLOSE());
  EXPECT_EQ(closed.port(), 0);
  SERIALMT other;  // the port open again, by someone else
  ASSERT_TRUE(other.OPEN("COM7"));
  struct Case {
    std::function<bool()> call;
    const char* text;
  };
  const Case cases[] = {
      {[&] { return closed.SETPROTOKOL(); }, "SetProtokol GetCommState"},
      {[&] { return closed.SETTIMEOUT(); }, "SetTimeOut SetCommTimeouts"},
      {[&] { return closed.SETBUFFERSIZE(); }, "setBufferSize SetupComm"},
      {[&] { std::string b; return closed.READ(b, 1); }, "Read ReadFile"},
      {[&] { return closed.WRITE("x"); }, "Write WriteFile"},
      {[&] { return closed.FLUSH(); }, "PurgeComm"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.call());
    EXPECT_EQ(closed.ERRORDESC(), c.text);
  }
  // nothing of it reached the other object's port
  EXPECT_EQ(pty.receive(1, 50), "");
  termios t = pty.line();
  EXPECT_EQ(cfgetospeed(&t), speed_t(B9600));
}

TEST_F(SerialPort, SetTimeoutWithoutArgumentsSetsItsOwnDefaults) {
  Peek port;
  ASSERT_TRUE(port.OPEN("COM7", NIL, NIL, NIL, NIL, 1, 2, 3, 4, 5));
  sys::COMMTIMEOUTS to;
  ASSERT_TRUE(sys::GetCommTimeouts(port.port(), &to));
  EXPECT_EQ(to.ReadTotalTimeoutConstant, 3u);
  ASSERT_TRUE(port.SETTIMEOUT());
  ASSERT_TRUE(sys::GetCommTimeouts(port.port(), &to));
  EXPECT_EQ(std::vector<uint32_t>({to.ReadIntervalTimeout, to.ReadTotalTimeoutMultiplier,
                                   to.ReadTotalTimeoutConstant, to.WriteTotalTimeoutMultiplier,
                                   to.WriteTotalTimeoutConstant}),
            std::vector<uint32_t>({0, 100, 1000, 0, 1000}));
  // -1 reaches the platform as its largest value: "return at once with what is there"
  ASSERT_TRUE(port.SETTIMEOUT(-1, 0, 0));
  std::string buffer = "kept";
  const auto start = steady_clock::now();
  EXPECT_TRUE(port.READ(buffer, 100)) << "nothing there is a time-out, no failure";
  EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 100);
  EXPECT_EQ(buffer, "kept");
}

TEST_F(SerialPort, APortIsOpenedByOneObjectAtATime) {
  SERIALMT first;
  ASSERT_TRUE(first.OPEN("COM7"));
  SERIALMT second;
  EXPECT_FALSE(second.OPEN("COM7"));
  EXPECT_EQ(second.ERRORDESC(), "Open CreateFile");
  // opening again on the same object closes its port first instead of losing the handle
  EXPECT_TRUE(first.OPEN("COM7")) << first.ERRORDESC();
  ASSERT_TRUE(first.CLOSE());
  EXPECT_TRUE(second.OPEN("COM7"));
}

TEST_F(SerialPort, FindAllPortsListsTheMappedPortsAndLeavesTheObjectClosed) {
  Pty other;
  mapPort("COM3", other.path);
  mapPort("COM200", pty.path);
  mapPort("COM201", dir.file("gone"));
  SERIALMT port;
  const ARRAY found = port.FINDALLPORTS();
  std::vector<int> numbers;
  for (const USUAL& name : found.items()) numbers.push_back(std::stoi(name.asString().substr(3)));
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
  for (int wanted : {3, 7, 200})
    EXPECT_NE(std::find(numbers.begin(), numbers.end(), wanted), numbers.end()) << wanted;
  EXPECT_EQ(std::find(numbers.begin(), numbers.end(), 201), numbers.end());
  EXPECT_FALSE(port.ISOPEN());
  // every port it tried is free again
  SERIALMT again;
  EXPECT_TRUE(again.OPEN("COM3"));
}

// A window of the message layer that records the notifications it gets.
std::vector<std::pair<user::WPARAM, bool>>* notes = nullptr;

user::LRESULT notifyProc(user::HWND h, user::UINT msg, user::WPARAM wp, user::LPARAM lp) {
  if (msg == WM_COMMNOTIFY && notes) notes->push_back({wp, user::IsGuiThread()});
  return user::DefWindowProcA(h, msg, wp, lp);
}

class SerialEvents : public SerialPort {
 protected:
  void SetUp() override {
    SerialPort::SetUp();
    static bool registered = false;
    if (!registered) {
      user::WNDCLASSA c;
      c.lpfnWndProc = notifyProc;
      c.lpszClassName = "TsmCommOwner";
      ASSERT_TRUE(user::RegisterClassA(&c));
      registered = true;
    }
    owner = user::CreateWindowExA(0, "TsmCommOwner", "owner", 0, 0, 0, 50, 50, nullptr, 0);
    ASSERT_NE(owner, nullptr);
    notes = &got;
  }
  void TearDown() override {
    notes = nullptr;
    user::DestroyWindow(owner);
  }
  int count(user::WPARAM wp) const {
    int n = 0;
    for (auto& g : got) n += g.first == wp;
    return n;
  }
  bool waitFor(user::WPARAM wp, int n) {
    return user::RunEventsUntil([&] { return count(wp) >= n; }, 2000);
  }
  user::HWND owner = nullptr;
  std::vector<std::pair<user::WPARAM, bool>> got;
};

TEST_F(SerialEvents, ReceivedBytesAndAnEmptiedOutputPostToTheOwner) {
  Peek port(owner);
  ASSERT_TRUE(port.OPEN("COM7"));
  ASSERT_TRUE(port.ENABLEEVENTS(sys::EV_RXCHAR | sys::EV_TXEMPTY));
  EXPECT_FALSE(port.ENABLEEVENTS(sys::EV_RXCHAR));  // one thread per port

  pty.send("a");
  ASSERT_TRUE(waitFor(1, 1));
  // unread bytes do not repeat the notification; the next arrival does
  user::RunEventsFor(50);
  EXPECT_EQ(count(1), 1);
  pty.send("b");
  ASSERT_TRUE(waitFor(1, 2));
  std::string two;
  EXPECT_TRUE(port.READ(two, 2));
  EXPECT_EQ(two, "ab");

  ASSERT_TRUE(port.WRITE("out"));
  ASSERT_TRUE(waitFor(4, 1));
  EXPECT_EQ(pty.receive(3), "out");
  for (auto& g : got) EXPECT_TRUE(g.second) << "delivered on the GUI thread";

  const auto start = steady_clock::now();
  EXPECT_TRUE(port.DISABLEEVENTS());
  EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 100);
  EXPECT_EQ(port.watch()->dwEnded.load(), 1u);
  EXPECT_TRUE(port.DISABLEEVENTS());
  const std::size_t before = got.size();
  pty.send("c");
  user::RunEventsFor(50);
  EXPECT_EQ(got.size(), before);
  // events can run again after a stop; "c", which came meanwhile and waits unread, is reported
  // once when they start
  EXPECT_TRUE(port.ENABLEEVENTS(sys::EV_RXCHAR));
  ASSERT_TRUE(waitFor(1, 3));
  user::RunEventsFor(50);
  EXPECT_EQ(count(1), 3);
  pty.send("d");
  EXPECT_TRUE(waitFor(1, 4));
}

TEST_F(SerialEvents, OnlyTheEventsOfTheMaskPost) {
  SERIALMT port(owner);
  ASSERT_TRUE(port.OPEN("COM7"));
  pty.send("early");
  ASSERT_TRUE(pty.queued(5));
  ASSERT_TRUE(port.ENABLEEVENTS(sys::EV_TXEMPTY));
  user::RunEventsFor(50);
  pty.send("x");
  ASSERT_TRUE(port.WRITE("y"));
  ASSERT_TRUE(waitFor(4, 1));
  user::RunEventsFor(50);
  EXPECT_EQ(count(1), 0);
  EXPECT_EQ(count(4), 1);
  EXPECT_TRUE(port.CLOSE());
}

TEST_F(SerialEvents, CloseAndDestroyStopTheThreadFirst) {
  {
    Peek port(owner);
    ASSERT_TRUE(port.OPEN("COM7"));
    ASSERT_TRUE(port.ENABLEEVENTS(sys::EV_RXCHAR));
    user::RunEventsFor(20);
    const auto start = steady_clock::now();
    EXPECT_TRUE(port.CLOSE());
    EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 100);
    EXPECT_EQ(port.watch()->dwEnded.load(), 1u);
    EXPECT_FALSE(port.ISOPEN());
  }
  {
    auto port = std::make_unique<SERIALMT>(owner);
    ASSERT_TRUE(port->OPEN("COM7"));
    ASSERT_TRUE(port->ENABLEEVENTS(sys::EV_RXCHAR));
    port->DESTROY();
    port.reset();
  }
  {
    // destroyed without DESTROY while events run: the object's end does it
    auto port = std::make_unique<SERIALMT>(owner);
    ASSERT_TRUE(port->OPEN("COM7"));
    ASSERT_TRUE(port->ENABLEEVENTS(sys::EV_RXCHAR));
    port.reset();
  }
  pty.send("z");
  user::RunEventsFor(50);
  EXPECT_EQ(count(1), 0);
  SERIALMT again;
  EXPECT_TRUE(again.OPEN("COM7"));  // released
}

TEST_F(SerialEvents, AMaskThatCannotBeSetShowsItsBoxOnTheGuiThread) {
  std::vector<std::pair<std::string, std::string>> boxes;
  bool onGui = false;
  SETBOXOBSERVER([&](const TEXTBOX& box) {
    boxes.push_back({box.CAPTION(), box.TEXT()});
    onGui = user::IsGuiThread();
    return BOXREPLYOK;
  });
  SERIALMT port(owner);
  ASSERT_TRUE(port.OPEN("COM7"));
  ASSERT_TRUE(port.ENABLEEVENTS(0x100000));  // no event of the platform
  EXPECT_TRUE(user::RunEventsUntil([&] { return !boxes.empty(); }, 2000));
  SETBOXOBSERVER(nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, "CommWatchProc Error");
  EXPECT_EQ(boxes[0].second, "SetCommMask failed!");
  EXPECT_TRUE(onGui);
  EXPECT_TRUE(port.DISABLEEVENTS());
  EXPECT_TRUE(port.CLOSE());
}

}  // namespace
