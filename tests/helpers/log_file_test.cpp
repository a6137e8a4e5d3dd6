/*
 * Exercises GCSLOGFILE on files in a temporary directory. A default object opens Test.log in the
 * working directory for appending. Other cases cover date and time prefixes, emptying on open,
 * reading back line by line with a byte limit, moving the position, a file that cannot be opened,
 * closing by the destructor, and a write cut short by a file-size limit. The fifth constructor
 * argument chooses between appending (true) and emptying the file (false).
 */
#include "helpers/log_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>

#include "support/temp_dir.h"

namespace {

using tsmtest::readFile;
using tsmtest::TempDir;
using tsmtest::writeFile;
namespace fs = std::filesystem;

// Gives the local date as eight digits, year, month and day, which is the form of the date part in
// a stamped line.
std::string today() {
  std::time_t now = std::time(nullptr);
  std::tm tm {};
  localtime_r(&now, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
  return buf;
}

TEST(LogFile, DefaultObjectAppendsToTestLog) {
  TempDir dir;
  fs::path old = fs::current_path();
  // The working directory is changed because the default object opens "Test.log" relative to it.
  fs::current_path(dir.path());
  {
    GCSLOGFILE log;
    EXPECT_TRUE(log.ISOPEN());
    EXPECT_EQ(log.FILENAME(), "Test.log");
    EXPECT_TRUE(log.WRITE("abc"));
    EXPECT_TRUE(log.CLOSE());
    EXPECT_FALSE(log.CLOSE());  // the second time there is nothing to close
  }
  {
    GCSLOGFILE log;  // opened for appending
    // WRITE with no text writes just a line end, so the second object appends "\r\n" after the
    // first object's "abc\r\n".
    EXPECT_TRUE(log.WRITE());
    EXPECT_TRUE(log.CLOSE());
  }
  // The old directory is restored before the temporary one is removed at the end of the test.
  fs::current_path(old);
  EXPECT_EQ(readFile(dir.file("Test.log")), "abc\r\n\r\n");
}

TEST(LogFile, PrefixesDateAndTime) {
  TempDir dir;
  std::string f = dir.file("stamp.log");
  std::string before = today();
  // With the third and fourth arguments true, each entry is stamped with the date and the time.
  GCSLOGFILE log(f, false, true, true);
  ASSERT_TRUE(log.WRITE("x"));
  ASSERT_TRUE(log.WRITE("y"));
  std::string after = today();
  ASSERT_TRUE(log.CLOSE());
  std::string text = readFile(f);
  std::smatch m;
  // The pattern matches the whole file. With this object, each entry follows the last one
  // directly, with no line end between them.
  ASSERT_TRUE(std::regex_match(text, m, std::regex(R"((\d{8}) (\d\d):(\d\d):(\d\d) x\d{8} \d\d:\d\d:\d\d y)"))) << text;
  // The date was taken before and after the writes, so a run that crosses midnight still matches
  // one of the two.
  EXPECT_TRUE(m[1] == before || m[1] == after);
  EXPECT_LT(std::stoi(m[2]), 24);
  EXPECT_LT(std::stoi(m[3]), 60);
}

TEST(LogFile, WriteLineIgnoresPrefixesAndAppendFalseEmpties) {
  TempDir dir;
  std::string f = dir.file("lines.log");
  writeFile(f, "old content\r\n");
  // Emptying happens at construction, before anything is written.
  GCSLOGFILE log(f, false, true, true, false);
  EXPECT_EQ(readFile(f), "");
  EXPECT_TRUE(log.WRITELINE("plain"));
  EXPECT_TRUE(log.WRITELINE());
  EXPECT_TRUE(log.CLOSE());
  // WRITELINE adds no stamp although the object stamps WRITE entries, and each line ends in CRLF.
  EXPECT_EQ(readFile(f), "plain\r\n\r\n");
}

TEST(LogFile, ReadsBackLineByLine) {
  TempDir dir;
  std::string f = dir.file("read.log");
  // The lines end in CRLF, LF and CR, and the last one has no line end. The last line is 13 bytes:
  // 7 for "fourth " and 2 for each of three ä.
  writeFile(f, "first\r\nsecond\nthird\rfourth \xC3\xA4\xC3\xA4\xC3\xA4");
  GCSLOGFILE log(f, true, false, false, true, 10);
  EXPECT_TRUE(log.EOF_() == false);
  // LINECOUNT counts from the current position and leaves the position at the end, so GOTOP is
  // needed before reading.
  EXPECT_EQ(log.LINECOUNT(), 4u);
  EXPECT_TRUE(log.EOF_());
  log.GOTOP();
  EXPECT_EQ(log.READLINE(), "first");
  EXPECT_EQ(log.READLINE(), "second");
  EXPECT_EQ(log.READLINE(), "third");
  // With the limit of 10 bytes, the cut falls at 9 bytes (7 + 2), because adding the next ä would
  // make 11.
  EXPECT_EQ(log.READLINE(), "fourth \xC3\xA4");  // 10 bytes would split the second ä
  EXPECT_EQ(log.READLINE(), "\xC3\xA4\xC3\xA4");
  // At the end of the file READLINE yields an empty string.
  EXPECT_EQ(log.READLINE(), "");
  EXPECT_TRUE(log.EOF_());
  EXPECT_EQ(log.SIZE(), static_cast<int64_t>(readFile(f).size()));
  EXPECT_TRUE(log.CLOSE());
}

TEST(LogFile, PositionAndLineCount) {
  TempDir dir;
  std::string f = dir.file("pos.log");
  GCSLOGFILE log(f);
  ASSERT_TRUE(log.WRITE("one"));
  ASSERT_TRUE(log.WRITE("two"));
  EXPECT_EQ(log.LINECOUNT(), 0u);  // right after a write the position is the end
  log.GOTOP();
  EXPECT_EQ(log.LINECOUNT(), 2u);
  EXPECT_FALSE(log.SEEK(0, 2));
  EXPECT_TRUE(log.SEEK(0, 0));
  // "one\r\n" is 5 bytes, so moving 5 bytes from the start (mode 1) lands on "two".
  EXPECT_TRUE(log.SEEK(5, 1));
  EXPECT_EQ(log.READLINE(), "two");
  log.GOBOTTOM();
  EXPECT_TRUE(log.EOF_());
  // The size is two lines of 3 bytes each, plus 2 bytes of CRLF per line: 10.
  EXPECT_EQ(log.SIZE(), 10);
  EXPECT_TRUE(log.CLOSE());
}

TEST(LogFile, AFileThatCannotBeOpenedKeepsItsText) {
  TempDir dir;
  GCSLOGFILE log(dir.file("missing/folder/x.log"));
  EXPECT_FALSE(log.ISOPEN());
  // LASTERROR holds the errno of the failed open.
  EXPECT_EQ(log.LASTERROR(), static_cast<uint32_t>(ENOENT));
  EXPECT_FALSE(log.WRITE("kept"));
  // The failed WRITE keeps its text, with its line end, in BUFFER for a later attempt.
  EXPECT_EQ(log.BUFFER(), "kept\r\n");
  EXPECT_FALSE(log.WRITELINE("lost"));
  EXPECT_EQ(log.READLINE(), "");
  EXPECT_EQ(log.LINECOUNT(), 0u);
  // There is nothing open, so CLOSE reports false.
  EXPECT_FALSE(log.CLOSE());
}

TEST(LogFile, PendingTextGoesOutOnClose) {
  TempDir dir;
  std::string f = dir.file("dtor.log");
  {
    GCSLOGFILE log(f);
    EXPECT_TRUE(log.WRITE("a"));
  }  // not closed by the caller: the object closes it
  // The destructor writes the pending text and closes the file.
  EXPECT_EQ(readFile(f), "a\r\n");
}

// In a child process: a file-size limit cuts a write short; the part that got in is not written
// again by the next WRITE.
void partialWriteIsNotRepeated(const std::string& f) {
  // With SIGXFSZ ignored, going over the limit makes the write return short instead of ending the
  // process.
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit old {};
  getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit tight = old;
  tight.rlim_cur = 10;
  // Exit code 2 stands apart from 0 and 1, so a limit that cannot be set fails the test
  // distinctly.
  if (setrlimit(RLIMIT_FSIZE, &tight) != 0) std::exit(2);
  GCSLOGFILE log(f);
  bool first = log.WRITE("0123456789ABCDEF");
  // Of the 18 bytes (16 characters plus CRLF), 10 got in, so the 8 that remain, "ABCDEF\r\n", are
  // expected to be pending.
  std::string pending = log.BUFFER();
  setrlimit(RLIMIT_FSIZE, &old);
  // The next WRITE first sends the pending bytes, then "next", so the file holds each byte exactly
  // once.
  bool second = log.WRITE("next");
  log.CLOSE();
  std::string text = readFile(f);
  if (first || pending != "ABCDEF\r\n" || !second || text != "0123456789ABCDEF\r\nnext\r\n") {
    std::fprintf(stderr, "first=%d pending=[%s] second=%d text=[%s]\n", first, pending.c_str(), second,
                 text.c_str());
    std::exit(1);
  }
  std::exit(0);
}

TEST(LogFileDeathTest, PartialWriteIsNotWrittenTwice) {
  TempDir dir;
  std::string f = dir.file("partial.log");
  // EXPECT_EXIT runs the body in a child process, so the lowered limit and the ignored signal stay
  // out of the test runner. The empty pattern accepts any text on stderr.
  EXPECT_EXIT(partialWriteIsNotRepeated(f), ::testing::ExitedWithCode(0), "");
}

}  // namespace
