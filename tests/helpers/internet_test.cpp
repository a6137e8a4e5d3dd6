// HTTP requests against a server the test runs on 127.0.0.1, and the network queries.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netdb.h>
#include <sched.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "helpers/internet.h"
#include "platform/sys/registry.h"
#include "support/command.h"
#include "support/http_server.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

using namespace std::chrono;
using tsmtest::HttpServer;

namespace {

const std::string FORM = "application/x-www-form-urlencoded";

void setInternet(const std::string& name, uint32_t type, const std::string& text, uint32_t value) {
  sys::HKEY key = 0;
  ASSERT_EQ(sys::RegCreateKeyEx(sys::HKEY_CURRENT_USER, "Software\\Tesselmar\\Internet",
                                sys::KEY_SET_VALUE, &key, nullptr),
            sys::ERROR_SUCCESS);
  if (type == sys::REG_DWORD)
    sys::RegSetValueEx(key, name, type, reinterpret_cast<const uint8_t*>(&value), 4);
  else
    sys::RegSetValueEx(key, name, type, reinterpret_cast<const uint8_t*>(text.c_str()),
                       uint32_t(text.size() + 1));
  sys::RegCloseKey(key);
}

class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    env.set("XDG_CONFIG_HOME", dir.path().string());
    // whatever the machine's proxy settings, these requests go straight to the loopback server
    env.set("no_proxy", "*");
    env.set("NO_PROXY", "*");
  }
  tsmtest::TempDir dir;
  tsmtest::ScopedEnv env;
};

TEST_F(Http, RequestsCarryTheDefaultOrTheGivenHeaders) {
  struct Case {
    const char* verb;
    const char* headers;
    const char* data;
    const char* accept;       // "" = must not come
    const char* contentType;  // "" = must not come
  };
  const Case cases[] = {
      {"GET", "", "", "*/*", ""},
      {"GET", "   ", "", "*/*", ""},  // blanks count as empty
      {"POST", "", "a=1&b=2", "*/*", "application/x-www-form-urlencoded"},
      {"post", "", "a=1", "*/*", ""},  // only "POST" in capitals gets the form type
      {"PUT", "", "body", "*/*", ""},
      {"GET", "X-Probe: 7\r\n", "", "", ""},
      {"POST", "Content-Type: text/plain\r\nX-Probe: 7\r\n", "text", "", "text/plain"},
  };
  HttpServer server;
  ASSERT_TRUE(server.ok());
  CHTTP http;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.verb) + " [" + c.headers + "]");
    const std::size_t before = server.requests().size();
    ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/doc/page.html", c.data, c.headers,
                                            c.verb, 2000, server.port()))
        << http.POSTERRORMSG();
    EXPECT_EQ(http.POSTERRORMSG(), "");
    const auto seen = server.requests();
    ASSERT_EQ(seen.size(), before + 1);
    const auto& r = seen.back();
    EXPECT_EQ(r.verb, c.verb);
    EXPECT_EQ(r.path, "/doc/page.html");
    EXPECT_EQ(r.body, c.data);
    EXPECT_EQ(r.has("Accept"), *c.accept != 0);
    EXPECT_EQ(r.header("Accept"), c.accept);
    EXPECT_EQ(r.has("Content-Type"), *c.contentType != 0);
    EXPECT_EQ(r.header("Content-Type"), c.contentType);
    EXPECT_FALSE(r.has("Expect"));
    if (std::string(c.headers).find("X-Probe") != std::string::npos) {
      EXPECT_EQ(r.header("X-Probe"), "7");
    }
  }
}

TEST_F(Http, AnyAnswerCountsAsSuccessAndAnEmptyPathIsTheRoot) {
  for (int status : {200, 204, 301, 404, 500}) {
    HttpServer server(status);
    CHTTP http;
    http.POSTERRORMSG(USUAL("left over"));
    EXPECT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", NIL, NIL, NIL, NIL, 2000, server.port()))
        << status;
    EXPECT_EQ(http.POSTERRORMSG(), "") << status;
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/");
  }
}

TEST_F(Http, AConnectionServesOneSchemeHostAndPort) {
  HttpServer a;
  HttpServer b;
  CHTTP http;
  ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/1", NIL, NIL, NIL, 2000, a.port()));
  const sys::HINTERNET first = http.HCONNECT();
  EXPECT_NE(first, 0);
  EXPECT_EQ(http.HREQUEST(), 0);  // the request is closed after each call
  ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/2", NIL, NIL, NIL, 2000, a.port()));
  EXPECT_EQ(http.HCONNECT(), first);
  EXPECT_EQ(http.REMOTEHOST, "127.0.0.1");

  // the same host on another port: a new connection, and the request reaches that port
  ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/3", NIL, NIL, NIL, 2000, b.port()));
  EXPECT_NE(http.HCONNECT(), first);
  ASSERT_EQ(b.requests().size(), 1u);
  EXPECT_EQ(b.requests()[0].path, "/3");
  ASSERT_EQ(a.requests().size(), 2u);

  // another host name replaces the connection
  const sys::HINTERNET second = http.HCONNECT();
  ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("localhost", "/4", NIL, NIL, NIL, 2000, b.port()))
      << http.POSTERRORMSG();
  EXPECT_NE(http.HCONNECT(), second);
  EXPECT_EQ(http.REMOTEHOST, "localhost");
  EXPECT_EQ(b.requests().back().path, "/4");
  // the session's port is used when none is given
  http.PORT = uint16_t(a.port());
  ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/5"));
  EXPECT_EQ(a.requests().back().path, "/5");
}

TEST_F(Http, EachStageThatFailsLeavesItsText) {
  HttpServer server;
  // a port with nobody behind it: the connection is refused
  int refused = 0;
  {
    HttpServer gone;
    refused = gone.port();
  }
  struct Case {
    const char* host;
    const char* path;
    const char* headers;
    const char* verb;
    int port;
    const char* text;
  };
  const Case cases[] = {
      {"", "/", "", "GET", server.port(), "Fehler beim Herstellen der html-Verbindung"},
      {"127.0.0.1/x", "/", "", "GET", server.port(), "Fehler beim Herstellen der html-Verbindung"},
      {"127.0.0.1", "/", "", "GE T", server.port(), "Fehler beim Zugriff auf das html-Dokument"},
      {"127.0.0.1", "/a\r\nX-Evil: 1", "", "GET", server.port(),
       "Fehler beim Zugriff auf das html-Dokument"},
      {"127.0.0.1", "/", "no colon here\r\n", "GET", server.port(),
       "Fehler beim Senden der Header-Informationen"},
      {"127.0.0.1", "/", "X-A: 1\r\nX-B: 2\r\nBroken\r\n", "GET", server.port(),
       "Fehler beim Senden der Header-Informationen"},
      {"127.0.0.1", "/", "", "GET", refused, "Fehler beim Senden der Daten"},
  };
  CHTTP http;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST(c.host, c.path, "", c.headers, c.verb, 1000, c.port));
    EXPECT_EQ(http.POSTERRORMSG(), c.text);
    EXPECT_EQ(http.HREQUEST(), 0);
  }
  EXPECT_EQ(server.requests().size(), 0u);
  // the next success empties the text
  EXPECT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/", "", "", "GET", 1000, server.port()));
  EXPECT_EQ(http.POSTERRORMSG(), "");
}

TEST_F(Http, AServerThatNeverAnswersTimesOut) {
  HttpServer silent(200, HttpServer::Mode::SILENT);
  CHTTP http;
  const int timeout = 400;
  const auto start = steady_clock::now();
  EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/wait", NIL, NIL, NIL, timeout,
                                           silent.port()));
  const auto took = duration_cast<milliseconds>(steady_clock::now() - start).count();
  EXPECT_EQ(http.POSTERRORMSG(), "Fehler beim Senden der Daten");
  EXPECT_EQ(silent.requests().size(), 1u);  // it was sent, and no answer came
  EXPECT_GE(took, timeout);
  // connecting is immediate here: the wait for the answer is the one stage that runs out
  EXPECT_LT(took, timeout + 300);
}

TEST_F(Http, ThePropertyTakesOnlyStrings) {
  CHTTP http;
  EXPECT_EQ(http.POSTERRORMSG(USUAL("Text")), "Text");
  EXPECT_EQ(http.POSTERRORMSG(USUAL(42)), "Text");
  EXPECT_EQ(http.POSTERRORMSG(NIL), "Text");
  EXPECT_EQ(http.POSTERRORMSG(), "Text");
}

// HTTPS always goes to port 443: these cases need that port on 127.0.0.1, and run in one test so
// no two of them want it at once.
TEST_F(Http, SecureRequestsGoToPort443AndCheckTheCertificate) {
  tsmtest::TestCa ca;
  {
    HttpServer probe(200, HttpServer::Mode::ANSWER, 443);
    if (!probe.ok()) GTEST_SKIP() << "port 443 of 127.0.0.1 cannot be bound here";
  }
  const std::string caFile = dir.file("ca.pem");
  ASSERT_TRUE(ca.writePem(caFile));
  const uint32_t SECURE = sys::INTERNET_FLAG_SECURE;

  {  // a certificate that signs itself is refused, and the text says why
    HttpServer server(200, HttpServer::Mode::ANSWER, 443,
                      tsmtest::TestCa::selfSigned("DNS:localhost,IP:127.0.0.1"));
    ASSERT_TRUE(server.ok());
    CHTTP http;
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/", NIL, NIL, NIL, 2000, 80, SECURE));
    EXPECT_EQ(http.PORT, 443);
    const std::string text = http.POSTERRORMSG();
    EXPECT_EQ(text.rfind("Fehler beim Senden der Daten\r\n\r\n", 0), 0u) << text;
    EXPECT_GT(text.size(), std::string("Fehler beim Senden der Daten\r\n\r\n").size());
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_GE(server.connections(), 1);  // it did reach the server on 443
  }
  {  // signed by the test's authority: refused until the platform trusts it
    HttpServer server(200, HttpServer::Mode::ANSWER, 443, ca.issue("DNS:localhost,IP:127.0.0.1"));
    ASSERT_TRUE(server.ok());
    CHTTP http;
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("localhost", "/a", NIL, NIL, NIL, 2000, 80, SECURE));
    EXPECT_EQ(http.POSTERRORMSG().rfind("Fehler beim Senden der Daten\r\n\r\n", 0), 0u);
    setInternet("CertificateAuthorities", sys::REG_SZ, caFile, 0);
    EXPECT_TRUE(http.GETDOCUMENTBYGETORPOST("localhost", "/b", "x=1", NIL, "POST", 2000, 80, SECURE))
        << http.POSTERRORMSG();
    EXPECT_EQ(http.PORT, 443);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/b");
    EXPECT_EQ(server.requests()[0].body, "x=1");
    EXPECT_EQ(server.requests()[0].header("Content-Type"), FORM);
    // later calls without the flag keep the session's port 443 (and go there in plain HTTP)
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("localhost", "/c"));
    EXPECT_EQ(server.requests().size(), 1u);
  }
  {  // a trusted authority, but the certificate names another host
    HttpServer server(200, HttpServer::Mode::ANSWER, 443, ca.issue("DNS:elsewhere.test"));
    ASSERT_TRUE(server.ok());
    CHTTP http;
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/", NIL, NIL, NIL, 2000, 443, SECURE));
    EXPECT_EQ(http.POSTERRORMSG().rfind("Fehler beim Senden der Daten\r\n\r\n", 0), 0u);
    EXPECT_EQ(server.requests().size(), 0u);
  }
  {  // a plain connection to 443 is not used for a secure request to the same host and port
    HttpServer plain(200, HttpServer::Mode::ANSWER, 443);
    ASSERT_TRUE(plain.ok());
    CHTTP http;
    ASSERT_TRUE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/plain", NIL, NIL, NIL, 2000, 443));
    const sys::HINTERNET before = http.HCONNECT();
    // (the plain server never answers a handshake: the connect stage's time-out ends it)
    EXPECT_FALSE(http.GETDOCUMENTBYGETORPOST("127.0.0.1", "/secret", NIL, NIL, NIL, 300, 443, SECURE));
    EXPECT_NE(http.HCONNECT(), before);
    ASSERT_EQ(plain.requests().size(), 1u);  // "/secret" never went out in plain text
    EXPECT_EQ(plain.requests()[0].path, "/plain");
  }
}

// Whether the machine has a connection of its own, read independently of the code under test from
// the kernel's lists as `ip` prints them: a network interface other than the loopback that is up
// and has an address (IPv4 or IPv6). Empty when `ip` cannot be run.
std::optional<bool> connectedByTheInterfaces() {
  if (!tsmtest::onPath("ip")) return std::nullopt;
  std::set<std::string> loopbacks;
  std::istringstream links(tsmtest::commandOutput("ip -o link show 2>/dev/null"));
  std::smatch m;
  for (std::string line; std::getline(links, line);)
    if (std::regex_search(line, m, std::regex(R"(^\d+: ([^:@ ]+)[^<]*<([^>]*)>)")) &&
        ("," + m[2].str() + ",").find(",LOOPBACK,") != std::string::npos)
      loopbacks.insert(m[1]);
  if (loopbacks.empty()) return std::nullopt;  // not the listing this reading expects
  std::istringstream addresses(tsmtest::commandOutput("ip -o addr show up 2>/dev/null"));
  for (std::string line; std::getline(addresses, line);)
    if (std::regex_search(line, m, std::regex(R"(^\d+: ([^ ]+) +inet6? )")) && !loopbacks.count(m[1])) return true;
  return false;
}

// Runs the body in a child process inside a network of its own (a new network namespace, which
// begins with nothing but a loopback that is down); the body's result is the child's exit code.
constexpr int kNoNetworkOfItsOwn = 77;
int inANetworkOfItsOwn(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(::unshare(CLONE_NEWNET) == 0 ? body() : kNoNetworkOfItsOwn);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(Http, InternetAccessFollowsTheInterfacesAndIsNeverReportedInOfflineMode) {
  // the machine as it is, against an independent look at its interfaces
  const std::optional<bool> machine = connectedByTheInterfaces();
  if (!machine) GTEST_SKIP() << "ip (Debian package iproute2) cannot list the interfaces";
  EXPECT_EQ(ISINTERNETACCESS(), *machine);
  setInternet("Offline", sys::REG_DWORD, "", 1);
  EXPECT_FALSE(ISINTERNETACCESS());
  setInternet("Offline", sys::REG_DWORD, "", 0);
  EXPECT_EQ(ISINTERNETACCESS(), *machine);
  // A network the test makes: a loopback only (down, then up) has no connection; a pair of
  // virtual interfaces with an address has one once the interface is up, but not in offline mode.
  const int result = inANetworkOfItsOwn([] {
    if (ISINTERNETACCESS()) return 1;
    if (std::system("ip link set lo up") != 0) return 10;
    if (ISINTERNETACCESS()) return 2;
    if (std::system("ip link add tsm0 type veth peer name tsm1 && ip addr add 10.99.0.1/24 dev tsm0") != 0)
      return 11;
    if (ISINTERNETACCESS()) return 3;  // its interface is still down
    if (std::system("ip link set tsm0 up && ip link set tsm1 up") != 0) return 12;
    if (!ISINTERNETACCESS()) return 4;
    setInternet("Offline", sys::REG_DWORD, "", 1);
    if (ISINTERNETACCESS()) return 5;
    setInternet("Offline", sys::REG_DWORD, "", 0);
    return 0;
  });
  if (result == kNoNetworkOfItsOwn || result >= 10) {
    if (!*machine)
      GTEST_SKIP() << "the machine has no network interface but its loopback, and the test cannot make "
                      "a network of its own (a network namespace with virtual interfaces, which needs "
                      "root): a connection was never there to report";
    return;  // the machine's own connection was reported; no second network to try
  }
  EXPECT_EQ(result, 0) << "answer wrong at step " << result << " in the test's own network";
}

TEST(LocalHostInfo, NamesTheHostAndItsAddress) {
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  // The lookup must not leave the machine: only where the name is in the hosts file.
  std::ifstream hostsFile("/etc/hosts");
  std::string line;
  std::set<std::string> listedAddresses;
  const std::regex word("(^|\\s)" + std::regex_replace(std::string(u.nodename),
                                                       std::regex("[.]"), "\\.") + "(\\s|$)");
  while (std::getline(hostsFile, line))
    if (line.find('#') != 0 && std::regex_search(line, word))
      listedAddresses.insert(line.substr(0, line.find_first_of(" \t")));
  if (listedAddresses.empty()) GTEST_SKIP() << "the host name is not in /etc/hosts";
  // what the system's resolver answers for the name: its canonical name and first IPv4 address
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_flags = AI_CANONNAME;
  addrinfo* found = nullptr;
  ASSERT_EQ(getaddrinfo(u.nodename, nullptr, &hints, &found), 0) << u.nodename;
  ASSERT_NE(found, nullptr);
  char dotted[INET_ADDRSTRLEN] = {};
  ASSERT_NE(inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, dotted, sizeof dotted),
            nullptr);
  const std::string canonical = found->ai_canonname ? found->ai_canonname : "";
  freeaddrinfo(found);
  std::string name = "x", official = "x", address = "x";
  EXPECT_TRUE(GETLOCALHOSTINFO(name, official, address));
  EXPECT_EQ(name, std::string(u.nodename).substr(0, 63));
  EXPECT_EQ(official, canonical);
  EXPECT_EQ(address, dotted);
  EXPECT_TRUE(listedAddresses.count(address)) << address << " is not an address of the name in /etc/hosts";
}

}  // namespace
