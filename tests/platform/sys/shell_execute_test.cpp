#include "platform/sys/shell_execute.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/process.h"
#include "platform/user/message.h"
#include "platform/user/qt_widgets.h"
#include "support/desktop_opener.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;

// An opener that writes its process id and every argument it got (NUL-separated) to the file
// named by its first argument, then runs on until the file "<out>.release" exists (or its folder
// is gone).
class RecordingOpener {
 public:
  explicit RecordingOpener(const TempDir& dir) : out_(dir.file("args")) {
    const std::string script = dir.file("opener.sh");
    writeFile(script,
              "out=$1; shift\n"
              "printf '%s\\0' \"$$\" \"$@\" > \"$out.part\"; mv \"$out.part\" \"$out\"\n"
              "while [ ! -e \"$out.release\" ] && [ -e \"$out\" ]; do sleep 0.02; done\n"
              ": > \"$out.done\"\n");
    sys::SetShellOpener({"/bin/sh", script, out_});
  }
  // An opener that has started is released and has done its work before its folder goes.
  ~RecordingOpener() {
    release();
    sys::SetShellOpener({});
    if (fs::exists(out_)) {
      EXPECT_TRUE(waitFor(out_ + ".done")) << "the opener did not end";
    }
  }
  void release() const { writeFile(out_ + ".release", ""); }
  const std::string& out() const { return out_; }

  // The process id and the arguments of the opener once it has written them; empty when it never
  // started.
  std::vector<std::string> arguments() const {
    if (!waitFor(out_)) return {};
    std::vector<std::string> fields;
    std::string all = readFile(out_), field;
    for (char c : all) {
      if (c == '\0') {
        fields.push_back(field);
        field.clear();
      } else {
        field += c;
      }
    }
    return fields;
  }

  // Waits for the file to appear (a generous limit: the opener is a shell started on a machine
  // that may be busy).
  static bool waitFor(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(path) && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return fs::exists(path);
  }

 private:
  std::string out_;
};

TEST(ShellExecute, HandsEachTargetToTheOpenerAsOneArgumentWithoutAShell) {
  TempDir dir;
  writeFile(dir.file("protocol.log"), "x");
  writeFile(dir.file("-n"), "x");
  const std::string pwned = dir.file("pwned");
  struct Case {
    std::string verb, file, directory;
    intptr_t result;
    std::string argument;  // what the opener gets; empty: the opener is not started
  };
  const std::string risky = "https://tesselmar.example.org/?a=1&b=$(touch " + pwned + ");`touch " + pwned +
                            "` 'x' \"y\" | > " + pwned;
  const std::vector<Case> cases = {
      {"open", "https://tesselmar.example.org/en/tesselmar.html", "", sys::SE_OPENED,
       "https://tesselmar.example.org/en/tesselmar.html"},
      {"open", risky, "", sys::SE_OPENED, risky},
      {"", "mailto:info@tesselmar.example.org", "", sys::SE_OPENED, "mailto:info@tesselmar.example.org"},
      {"Open", dir.file("protocol.log"), "", sys::SE_OPENED, dir.file("protocol.log")},
      {"open", "protocol.log", dir.path().string(), sys::SE_OPENED, dir.file("protocol.log")},
      {"open", "protocol.log", dir.path().string() + "/", sys::SE_OPENED, dir.file("protocol.log")},
      {"open", "-n", dir.path().string(), sys::SE_OPENED, dir.file("-n")},
      {"open", dir.file("missing.log"), "", sys::SE_ERR_FILENOTFOUND, ""},
      {"open", "missing.log", dir.path().string(), sys::SE_ERR_FILENOTFOUND, ""},
      {"print", dir.file("protocol.log"), "", sys::SE_ERR_NOASSOC, ""},
      {"open", "", "", sys::SE_ERR_NOASSOC, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.verb + " " + c.file);
    TempDir run;
    RecordingOpener opener(run);
    opener.release();
    EXPECT_EQ(sys::ShellExecute(nullptr, c.verb, c.file, "", c.directory, 1), c.result);
    if (c.argument.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      EXPECT_FALSE(fs::exists(opener.out()));
      continue;
    }
    const std::vector<std::string> args = opener.arguments();
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[1], c.argument);
    EXPECT_TRUE(RecordingOpener::waitFor(opener.out() + ".done"));
  }
  EXPECT_FALSE(fs::exists(pwned));
}

TEST(ShellExecute, ARelativeDocumentBeginningWithADashIsNoOptionOfTheOpener) {
  TempDir dir;
  writeFile(dir.file("-n"), "x");
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  TempDir run;
  RecordingOpener opener(run);
  opener.release();
  EXPECT_EQ(sys::ShellExecute(nullptr, "open", "-n", "", "", 1), sys::SE_OPENED);
  fs::current_path(before);
  const std::vector<std::string> args = opener.arguments();
  ASSERT_EQ(args.size(), 2u);
  EXPECT_EQ(args[1], "./-n");
}

TEST(RunProgram, ADocumentBeginningWithADashIsNoOptionOfTheProgram) {
  // a viewer started with the protocol file; a program that writes the arguments it got
  TempDir dir;
  const std::string viewer = dir.file("viewer");
  writeFile(viewer, "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\"; mv \"$0.part\" \"$0.args\"\n");
  fs::permissions(viewer, fs::perms::owner_all);
  struct Case {
    std::string document, argument;
  };
  const std::vector<Case> cases = {
      {"-n", "./-n"},
      {"--help", "./--help"},
      {"-", "./-"},
      {"protocol.log", "protocol.log"},
      {dir.file("-protocol.log"), dir.file("-protocol.log")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    fs::remove(viewer + ".args");
    EXPECT_GT(sys::RunProgram(viewer, {c.document}), 32);
    ASSERT_TRUE(RecordingOpener::waitFor(viewer + ".args"));
    EXPECT_EQ(readFile(viewer + ".args"), c.argument + std::string(1, '\0'));
  }
}

TEST(ShellExecute, ReturnsWhileTheOpenerRunsAndLeavesNoZombie) {
  TempDir run;
  RecordingOpener opener(run);
  EXPECT_EQ(sys::ShellExecute(nullptr, "open", "https://tesselmar.example.org/", "", "", 1), sys::SE_OPENED);
  const std::vector<std::string> args = opener.arguments();
  ASSERT_EQ(args.size(), 2u);
  // the opener is still waiting for its release: the call did not wait for it
  EXPECT_FALSE(fs::exists(opener.out() + ".done"));
  const std::string proc = "/proc/" + args[0];
  EXPECT_TRUE(fs::exists(proc));
  opener.release();
  ASSERT_TRUE(RecordingOpener::waitFor(opener.out() + ".done"));
  // once it has ended it is reaped: no entry of it stays behind, zombie or not
  for (int i = 0; i < 250 && fs::exists(proc); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(fs::exists(proc));
}

TEST(ShellExecute, WithoutAnOpenerNothingIsStarted) {
  TempDir dir;
  tsmtest::ScopedEnv env;
  env.set("PATH", dir.path().string());
  EXPECT_EQ(sys::ShellExecute(nullptr, "open", "https://tesselmar.example.org/", "", "", 1), sys::SE_ERR_NOASSOC);
}

TEST(ShellExecute, TheRecorderAnswersInPlaceOfTheOpener) {
  TempDir run;
  RecordingOpener opener(run);
  opener.release();
  std::vector<sys::SHELLEXECUTECALL> calls;
  sys::SetShellExecuteRecorder([&calls](const sys::SHELLEXECUTECALL& call) {
    calls.push_back(call);
    return calls.size() == 1 ? sys::SE_OPENED : sys::SE_ERR_NOASSOC;
  });
  int owner = 0;
  EXPECT_EQ(sys::ShellExecute(&owner, "open", "mailto:info@tesselmar.example.org", "p", "d", 1), sys::SE_OPENED);
  EXPECT_EQ(sys::ShellExecute(nullptr, "print", "x", "", "", 0), sys::SE_ERR_NOASSOC);
  sys::SetShellExecuteRecorder({});
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].hOwner, &owner);
  EXPECT_EQ(calls[0].cVerb, "open");
  EXPECT_EQ(calls[0].cFile, "mailto:info@tesselmar.example.org");
  EXPECT_EQ(calls[0].cParameters, "p");
  EXPECT_EQ(calls[0].cDirectory, "d");
  EXPECT_EQ(calls[0].nShow, 1);
  EXPECT_EQ(calls[1].cVerb, "print");
  EXPECT_EQ(calls[1].nShow, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(opener.out()));
}

TEST(ShellExecute, AnOpenerThatFailsAfterItStartedIsReportedOnTheMainThread) {
  user::EnsureWidgetApplication();
  struct REPORT {
    std::string target;
    int status;
    bool mainThread;
  };
  std::vector<REPORT> reports;
  const sys::SHELLOPENFAILED heard = [&reports](const std::string& target, int status) {
    reports.push_back({target, status, user::IsGuiThread()});
  };

  // an opener that does its work and ends well is no failure
  {
    TempDir run;
    RecordingOpener opener(run);
    EXPECT_EQ(sys::ShellExecute(nullptr, "open", "https://tesselmar.example.org/good", "", "", 1, heard),
              sys::SE_OPENED);
    const std::vector<std::string> args = opener.arguments();
    ASSERT_EQ(args.size(), 2u);
    opener.release();
    const std::string proc = "/proc/" + args[0];
    ASSERT_TRUE(user::RunEventsUntil([&] { return !fs::exists(proc); }, 30000));
  }

  // the real xdg-open on PATH, which finds nothing to open the address with
  tsmtest::FailingOpener failing;
  tsmtest::ScopedEnv env;
  env.set("PATH", failing.failingPath());
  EXPECT_EQ(sys::ShellExecute(nullptr, "open", "https://tesselmar.example.org/bad", "", "", 1, heard),
            sys::SE_OPENED);
  ASSERT_TRUE(user::RunEventsUntil([&] { return !reports.empty(); }, 30000));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].target, "https://tesselmar.example.org/bad");
  EXPECT_EQ(reports[0].status, tsmtest::FailingOpener::STATUS);
  EXPECT_TRUE(reports[0].mainThread);

  // no opener at all is a failure the call itself answers
  env.set("PATH", failing.missingPath());
  EXPECT_EQ(sys::ShellExecute(nullptr, "open", "https://tesselmar.example.org/none", "", "", 1, heard),
            sys::SE_ERR_NOASSOC);
}

}  // namespace
