// The built program started where it has no display to show its windows on: none at all (over
// ssh without X forwarding, from a cron job), or one that DISPLAY names but that is not there (a
// stale variable, a profile that sets it on a machine reached without X forwarding, a host that
// refuses). It must say so, name the display it tried and how to get one, and end with status 1:
// not run on unseen with no window to click, and not abort.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "support/command.h"
#include "support/temp_dir.h"

namespace {

// Whether anything answers a connection to the address.
bool answers(int family, const sockaddr* address, socklen_t length) {
  const int s = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return false;
  const bool connected = ::connect(s, address, length) == 0;
  ::close(s);
  return connected;
}

// Whether an X server could be behind display n here: its lock file, its socket in the file
// system or the abstract namespace, or its TCP port on the loopback address.
bool displayTaken(int n) {
  const std::string socketPath = "/tmp/.X11-unix/X" + std::to_string(n);
  if (std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") || std::filesystem::exists(socketPath))
    return true;
  sockaddr_un local{};
  local.sun_family = AF_UNIX;
  local.sun_path[0] = '\0';  // the abstract name, which X servers on Linux listen on as well
  std::memcpy(local.sun_path + 1, socketPath.data(), socketPath.size());
  if (answers(AF_UNIX, reinterpret_cast<sockaddr*>(&local),
              socklen_t(offsetof(sockaddr_un, sun_path) + 1 + socketPath.size())))
    return true;
  sockaddr_in tcp{};
  tcp.sin_family = AF_INET;
  tcp.sin_port = htons(uint16_t(6000 + n));
  tcp.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return answers(AF_INET, reinterpret_cast<sockaddr*>(&tcp), sizeof tcp);
}

// A display number that no X server serves here (nullopt when every one looked at is taken).
std::optional<int> unusedDisplay() {
  // far above the numbers a virtual display takes first (Xvfb -displayfd counts from 0)
  for (int n = 537; n < 637; ++n)
    if (!displayTaken(n)) return n;
  return std::nullopt;
}

struct RUN {
  int status = -1;
  std::string said;  // on standard error
  bool startedAnyway = false;
};

// Runs the program as a fresh user with the environment settings given ("-u NAME" removes a
// variable, "NAME=value" sets it).
RUN runProgram(const std::string& settings) {
  const std::string program = std::string(TSM_BIN_DIR) + "/tesselmar";
  RUN r;
  if (!std::filesystem::exists(program)) {
    ADD_FAILURE() << program << " is not built";
    return r;
  }
  tsmtest::TempDir home;
  const std::string errors = home.file("stderr.txt");
  // The timeout only turns a program that runs on for ever into a failure instead of a hanging
  // test.
  const std::string command =
      "cd " + tsmtest::shellQuoted(home.path().string()) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " +
      settings + " HOME=" + tsmtest::shellQuoted(home.path().string()) + " APPDATA=" +
      tsmtest::shellQuoted(home.file("appdata")) + " XDG_RUNTIME_DIR= timeout -s KILL 120 " +
      tsmtest::shellQuoted(program) + " >/dev/null 2>" + tsmtest::shellQuoted(errors) + "; echo $?";
  const std::string status = tsmtest::commandLine(command);
  if (!status.empty()) r.status = std::stoi(status);
  r.said = tsmtest::readFile(errors);
  // nothing of the program ran: no user folder was made
  r.startedAnyway = std::filesystem::exists(home.file("appdata"));
  return r;
}

TEST(NoDisplay, TheProgramSaysWhichDisplayIsMissingAndHowToGetOneAndEndsWithStatus1) {
  const std::optional<int> unused = unusedDisplay();
  ASSERT_TRUE(unused.has_value()) << "every display number looked at is served here";
  const std::string local = ":" + std::to_string(*unused);
  const std::string refusing = "127.0.0.1:" + std::to_string(*unused);
  struct CASE {
    std::string what;
    std::string settings;
    std::string tried;  // what the message names
  } const cases[] = {
      {"no display at all", "", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      {"the X platform asked for, no display", "QT_QPA_PLATFORM=xcb", "DISPLAY is not set"},
      {"a display nobody serves", "DISPLAY=" + local, "\"" + local + "\""},
      {"the same with the X platform asked for", "DISPLAY=" + local + " QT_QPA_PLATFORM=xcb", "\"" + local + "\""},
      {"a display whose host refuses", "DISPLAY=" + refusing, "\"" + refusing + "\""},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    const RUN r = runProgram(c.settings);
    EXPECT_NE(r.status, 137) << "still running when killed: the program ran on without a display";
    EXPECT_NE(r.status, 134) << "aborted: " << r.said;
    EXPECT_EQ(r.status, 1) << r.said;
    EXPECT_NE(r.said.find("no display"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find(c.tried), std::string::npos) << r.said;
    // and how to get one
    EXPECT_NE(r.said.find("ssh -X"), std::string::npos) << r.said;
    EXPECT_NE(r.said.find("xvfb-run"), std::string::npos) << r.said;
    // Qt's own last words are not what a user is told
    EXPECT_EQ(r.said.find("Reinstalling"), std::string::npos) << r.said;
    EXPECT_FALSE(r.startedAnyway) << "the program started without a display";
  }
}

}  // namespace
