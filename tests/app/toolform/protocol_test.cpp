// The protocol file of a run: records of the caller's bytes each followed by CR LF, the file made
// by the first record and made again when it has gone or the protocol folder changed; and its
// viewer, started as a program with the file as its one argument, never through a shell.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "helpers/ini_file.h"
#include "platform/sys/shell_execute.h"
#include "platform/user/user.h"
#include "support/scoped_env.h"
#include "toolform_fixture.h"

namespace fs = std::filesystem;

namespace {

class ProtocolTest : public ::testing::Test {
 protected:
  std::string file() const { return DTACALCTOOLS::PROTOKOLLDATEI(); }
  tsmtest::ToolForm f;
  tsmtest::TempDir dir;
};

TEST_F(ProtocolTest, RecordsAreTheTextsBytesEachFollowedByCrLf) {
  EXPECT_FALSE(fs::exists(file()));
  f.form->SCHREIBEPROTO("Datei gewählt: /Grids/Beta2007.GSB\r\n\r\n");
  f.form->SCHREIBEPROTO("");
  f.form->SCHREIBEPROTO("second\r\nline");
  EXPECT_EQ(tsmtest::readFile(file()), "Datei gewählt: /Grids/Beta2007.GSB\r\n\r\n\r\n\r\nsecond\r\nline\r\n");
}

TEST_F(ProtocolTest, AFileDeletedDuringTheRunIsMadeAgainByTheNextRecord) {
  f.form->SCHREIBEPROTO("one");
  fs::remove(file());
  f.form->SCHREIBEPROTO("two");
  f.form->SCHREIBEPROTO("three");
  EXPECT_EQ(tsmtest::readFile(file()), "two\r\nthree\r\n");
}

TEST_F(ProtocolTest, AChangedProtocolFolderGetsAFileOfItsOwn) {
  const std::string first = file();
  f.form->SCHREIBEPROTO("one");
  const std::string other = dir.path().string() + "/Other Protocols/";
  fs::create_directories(other);
  std::ofstream(other + "protocol.log") << "left from before\r\n";
  GCPFADPROTO = other;
  f.form->SCHREIBEPROTO("two");
  f.form->SCHREIBEPROTO("three");
  EXPECT_EQ(tsmtest::readFile(other + "protocol.log"), "two\r\nthree\r\n");
  EXPECT_EQ(tsmtest::readFile(first), "one\r\n");
  // a missing folder loses the record, and the next one in a writable folder is kept
  GCPFADPROTO = dir.path().string() + "/missing/";
  f.form->SCHREIBEPROTO("lost");
  GCPFADPROTO = other;
  f.form->SCHREIBEPROTO("four");
  EXPECT_EQ(tsmtest::readFile(other + "protocol.log"), "two\r\nthree\r\nfour\r\n");
}

TEST_F(ProtocolTest, WithStandardInputClosedTheFileStillWorks) {
  const int saved = ::dup(0);
  ASSERT_GE(saved, 0);
  ::close(0);
  f.form->SCHREIBEPROTO("one");
  f.form->SCHREIBEPROTO("two");
  const std::string content = tsmtest::readFile(file());
  ::dup2(saved, 0);
  ::close(saved);
  EXPECT_EQ(content, "one\r\ntwo\r\n");
}

class ViewerTest : public ProtocolTest {
 protected:
  void SetUp() override {
    // no desktop opener and no default text editor: only what the test sets up starts
    env.set("PATH", dir.path().string() + "/bin");
    fs::create_directories(dir.path() / "bin");
    sys::SetShellExecuteRecorder([this](const sys::SHELLEXECUTECALL& c) {
      opened.push_back(c.cVerb + " " + c.cFile);
      return openerAnswer;
    });
    GOMSG->HIDEFEHLER();
  }
  void TearDown() override { sys::SetShellExecuteRecorder({}); }
  // A viewer that writes the number of its arguments and each on a line of its own.
  std::string recordingViewer(const std::string& out) {
    const std::string script = dir.path().string() + "/viewer.sh";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
  void setViewer(const std::string& viewer) {
    WRITEINISTRING("Config", "TextEditor", viewer, GCPFADUSER + "tesselmar.ini");
  }
  bool errorShown() const { return GOMSG->FEHLERBOX()->ISVISIBLE() && GOMSG->GETFEHLER() == tsmtest::formText(19); }

  tsmtest::ScopedEnv env;
  std::vector<std::string> opened;
  intptr_t openerAnswer = sys::SE_OPENED;
};

TEST_F(ViewerTest, TheSetViewerGetsTheFullPathAsItsOneArgument) {
  const std::string folder = dir.path().string() + "/My Protocols/";
  fs::create_directories(folder);
  GCPFADPROTO = folder;
  f.form->SCHREIBEPROTO("a record");
  const std::string out = dir.path().string() + "/args.txt";
  setViewer(recordingViewer(out));
  user::UserClick(f.form->OCCBUTEDITPROTODATEI->HANDLE(), 5, 5);
  user::RunEventsUntil([&] { return fs::exists(out) && !tsmtest::readFile(out).empty(); }, 5000);
  EXPECT_EQ(tsmtest::readFile(out), "1\n" + folder + "protocol.log\n");
  EXPECT_TRUE(opened.empty());
  EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
}

TEST_F(ViewerTest, ASettingThatNamesNoProgramFallsThroughToTheDesktopsOpener) {
  f.form->SCHREIBEPROTO("a record");
  for (const std::string& setting : {std::string("no-such-viewer"), std::string(), dir.path().string()}) {
    SCOPED_TRACE(setting);
    setViewer(setting);
    opened.clear();
    f.form->BUTEDITPROTODATEI();
    EXPECT_EQ(opened, std::vector<std::string>{"open " + file()});
    EXPECT_FALSE(GOMSG->FEHLERBOX()->ISVISIBLE());
  }
  // nothing starts: text 19
  openerAnswer = sys::SE_ERR_NOASSOC;
  f.form->BUTEDITPROTODATEI();
  EXPECT_TRUE(errorShown());
}

TEST_F(ViewerTest, WithoutAProtocolFileNothingStartsAndText19Shows) {
  ASSERT_FALSE(fs::exists(file()));
  f.form->BUTEDITPROTODATEI();
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(errorShown());
}

}  // namespace
