// The conversions on several threads give the bytes and the failures they give on one: grids of
// several sub-grids in both byte orders, cut into blocks of sizes that do not divide their node
// counts, faults in the first, a middle and the last block; and the event pump runs on the
// calling thread only, also across the hand-over between calls and while the disk syncs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "support/file_size_limit.h"
#include "support/ntv2_fixture.h"
#include "terrix/ascii_reader.h"
#include "terrix/binary_reader.h"
#include "terrix/block_ring.h"
#include "terrix/conversion.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

// The thread count and block sizes for the length of a test.
struct Blocks {
  Blocks(unsigned threads, size_t textBytes, int64_t nodes) {
    terrix::ParallelOptions o;
    o.threads = threads;
    o.textBlockBytes = textBytes;
    o.nodeBlockNodes = nodes;
    terrix::setParallelOptions(o);
  }
  ~Blocks() { terrix::setParallelOptions({}); }
};

// The smallest text block: a little more than twice the longest line.
constexpr size_t kSmallText = 2 * (4096 + 1);

// The nested grid and, between its sub-grids, a larger one of 91 × 61 nodes, some of whose values
// take many more characters than the others.
TestGrid severalSubGrids() {
  TestGrid g = nestedGrid();
  TestSubGrid large = makeSubGrid("LARGE", "NONE", 30, 31.5, 60, 61, 60, 60, smoothShift);
  const float odd[] = {1e-30f, -std::numeric_limits<float>::denorm_min(), -3.4e38f, 0.1f, -0.0f, 16777217.0f};
  for (size_t i = 0; i < large.nodes.size(); i += 37) large.nodes[i][i % 4] = odd[i % std::size(odd)];
  g.subGrids.insert(g.subGrids.begin() + 1, large);
  return g;
}

std::string binaryToAscii(const std::string& binary) {
  terrix::MemorySource source(binary.data(), binary.size());
  terrix::MemorySink sink;
  terrix::binaryToAscii(source, sink);
  return sink.bytes;
}

std::string asciiToBinary(const std::string& ascii) {
  terrix::MemorySource source(ascii.data(), ascii.size());
  terrix::MemorySink sink;
  terrix::asciiToBinary(source, sink);
  return sink.bytes;
}

// The English text of the failure of `step`, or nothing.
std::optional<std::string> failure(const std::function<void()>& step) {
  try {
    step();
  } catch (const terrix::Error& e) {
    return terrix::messageText(e, terrix::Language::English);
  }
  return std::nullopt;
}

TEST(ConversionThreads, BinaryToAsciiWritesTheSameBytesOnAnyThreadsAndBlocks) {
  const TestGrid grid = severalSubGrids();
  for (bool big : {false, true}) {
    SCOPED_TRACE(big ? "big-endian" : "little-endian");
    const std::string binary = toBinary(grid, big);
    std::string reference;
    {
      Blocks one(1, kSmallText, 100000);
      reference = binaryToAscii(binary);
    }
    // The text is right: it converts back to the generator's own binary.
    EXPECT_EQ(asciiToBinary(reference), toBinary(grid));
    // Blocks of 1 and 7 nodes and of one sub-grid's count (441), on one thread and on several.
    for (unsigned threads : {1u, 2u, 3u, 8u}) {
      for (int64_t nodes : {1, 7, 441, 4096}) {
        Blocks b(threads, kSmallText, nodes);
        EXPECT_EQ(binaryToAscii(binary), reference) << threads << " threads, blocks of " << nodes;
      }
    }
  }
}

TEST(ConversionThreads, AsciiToBinaryWritesTheSameBytesOnAnyThreadsAndBlocks) {
  TestGrid grid = severalSubGrids();
  const std::string binary = toBinary(grid);
  // Blank lines, tabs and trailing blanks among the nodes, and a file that ends in its last node
  // line without END and without a line end.
  auto spaced = [](std::string text, const std::string& eol) {
    size_t n = 0;
    for (size_t at = text.find(eol, 2000); at + 2000 < text.size(); at = text.find(eol, at + 3000), ++n)
      text.insert(at + eol.size(), n % 2 ? eol + "\t " + eol : " \t");
    return text;
  };
  TestGrid open = grid;
  open.withEnd = false;
  std::string unterminated = toAscii(open, "\n");
  while (unterminated.back() == '\n') unterminated.pop_back();
  const struct {
    const char* what;
    std::string text;
  } files[] = {{"CR LF", toAscii(grid)},
               {"LF", toAscii(grid, "\n")},
               {"blank lines and tabs", spaced(toAscii(grid), "\r\n")},
               {"no END, no last line end", unterminated}};
  for (const auto& f : files) {
    for (unsigned threads : {1u, 2u, 4u, 8u}) {
      for (size_t textBytes : {kSmallText, kSmallText + 1237, size_t(65536)}) {
        Blocks b(threads, textBytes, 7);
        EXPECT_EQ(asciiToBinary(f.text), binary) << f.what << ", " << threads << " threads, blocks of " << textBytes;
        terrix::MemorySource source(f.text.data(), f.text.size());
        EXPECT_EQ(terrix::readAsciiStructure(source).subGrids.size(), 4u) << f.what;
      }
    }
  }
}

// The line that starts at byte `at`, counted from 1.
int64_t lineAt(const std::string& text, size_t at) { return std::count(text.begin(), text.begin() + at, '\n') + 1; }

// The text with the line that starts at byte `at` replaced, its line end kept.
std::string replaceLine(std::string text, size_t at, const std::string& with) {
  size_t end = text.find('\n', at);
  if (end == std::string::npos) end = text.size();
  if (end > at && text[end - 1] == '\r') --end;
  return text.replace(at, end - at, with);
}

// Where the line of node `j` (from 0) of the sub-grid `name` begins in a text written by toAscii;
// j = the node count gives the line after its last node.
size_t nodeLine(const std::string& text, const std::string& name, size_t j) {
  size_t at = text.find('\n', text.find("GS_COUNT", text.find("SUB_NAME " + name))) + 1;
  for (; j > 0; --j) at = text.find('\n', at) + 1;
  return at;
}

// One sub-grid of 101 × 81 nodes. Its binary form holds the two headers' 2 × 11 records of
// 16 bytes and then 16 bytes per node, in the order of the node lines.
TestGrid oneSubGrid() {
  TestGrid g;
  g.subGrids.push_back(makeSubGrid("ONE", "NONE", 5, 15, 47, 55, 360, 360, smoothShift));
  return g;
}
constexpr size_t kHeaderBytes = 2 * 11 * 16;

TEST(ConversionThreads, AFaultAnywhereIsReportedAsOnOneThreadFirstFaultFirst) {
  const std::string good = toAscii(severalSubGrids(), "\n");
  // Node lines in the first block, in the middle and in the last block of the file.
  const size_t firstNode = good.find('\n', good.find("GS_COUNT")) + 1;
  const size_t middleNode = good.find('\n', good.size() / 2) + 1;
  const size_t lastNode = good.rfind('\n', good.rfind("\n\nEND") - 1) + 1;
  const std::string overLong(5000, '7');
  struct Case {
    const char* what;
    std::string text;
    std::string expected;  // the start of the English text
  };
  const Case cases[] = {
      {"three numbers in the first block", replaceLine(good, firstNode, "1 2 3"),
       "Line " + std::to_string(lineAt(good, firstNode)) + ": four numbers are expected"},
      {"a word in the middle", replaceLine(good, middleNode, "1 2 3 x"),
       "Line " + std::to_string(lineAt(good, middleNode)) + ": four numbers are expected"},
      {"a NUL in the last block", replaceLine(good, lastNode, std::string("1 2\0 3 4", 8)),
       "Line " + std::to_string(lineAt(good, lastNode)) + ": four numbers are expected"},
      {"a line too long in the middle", replaceLine(good, middleNode, overLong),
       "Line " + std::to_string(lineAt(good, middleNode)) + " is longer than 4096 characters"},
      {"binary data in a long line", replaceLine(good, middleNode, std::string(1, '\0') + overLong),
       "The file is not an ASCII NTv2 file: line " + std::to_string(lineAt(good, middleNode))},
      {"a header among the nodes", replaceLine(good, middleNode, "SUB_NAME EXTRA"),
       "Line " + std::to_string(lineAt(good, middleNode)) + ": four numbers are expected"},
      {"two faults: the earlier counts", replaceLine(replaceLine(good, lastNode, "x"), middleNode, "y"),
       "Line " + std::to_string(lineAt(good, middleNode)) + ": four numbers are expected"},
      {"the file ends in the middle", good.substr(0, middleNode),
       "The file ends after line " + std::to_string(lineAt(good, middleNode) - 1) + ", still expected is GS_COUNT"},
      {"data after END", good + "1 2 3 4\n",
       "Line " + std::to_string(lineAt(good, good.size())) + ": more data follow the record END"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<std::string> single;
    {
      Blocks one(1, kSmallText, 7);
      single = failure([&] { asciiToBinary(c.text); });
      ASSERT_TRUE(single.has_value());
      EXPECT_EQ(single->rfind(c.expected, 0), 0u) << *single;
    }
    for (unsigned threads : {2u, 4u, 8u}) {
      for (size_t textBytes : {kSmallText, kSmallText + 977}) {
        Blocks b(threads, textBytes, 7);
        EXPECT_EQ(failure([&] { asciiToBinary(c.text); }), single) << threads << " threads";
        EXPECT_EQ(failure([&] {
                    terrix::MemorySource source(c.text.data(), c.text.size());
                    terrix::readAsciiStructure(source);
                  }),
                  single)
            << threads << " threads, structure";
      }
    }
  }
}

TEST(ConversionThreads, ALineOfUpTo4096CharactersIsTakenWhateverItsLineEnd) {
  const TestGrid grid = oneSubGrid();
  const std::string binary = toBinary(grid);
  TestGrid open = grid;
  open.withEnd = false;
  auto named = [](const std::string& ending) {
    return ending.empty() ? std::string("nothing") : ending == "\r" ? "CR" : ending == "\n" ? "LF" : "CR LF";
  };
  auto padded = [](std::string line, size_t length) {
    line.resize(length, ' ');  // trailing blanks are part of the line and change no value
    return line;
  };
  for (const std::string eol : {"\n", "\r\n"}) {
    const std::string good = toAscii(grid, eol);
    // A node line beyond the smallest block; the first block is cut at each byte around the line
    // and its line end.
    const size_t at = nodeLine(good, "ONE", 200);
    ASSERT_GT(at, kSmallText);
    // The file's last line, ending in its line end, in nothing, or in the CR of a cut CR LF.
    const std::string openText = toAscii(open, eol);
    const size_t last = openText.rfind('\n', openText.size() - 2) + 1;
    const std::string lastLine = openText.substr(last, openText.size() - last - eol.size());
    for (size_t length : {4095, 4096, 4097}) {
      struct Case {
        std::string what, text;
        size_t at, blockBytes;
      };
      std::vector<Case> cases;
      const std::string line = good.substr(at, good.find(eol, at) - at);
      const std::string inside = replaceLine(good, at, padded(line, length));
      ASSERT_EQ(inside.substr(at + length, eol.size()), eol);
      for (size_t edge : {size_t(0), size_t(1), length - 1, length, length + 1, length + eol.size(), length + eol.size() + 1})
        cases.push_back({"first block ends " + std::to_string(edge) + " bytes into the line", inside, at, at + edge});
      for (const std::string& ending : {eol, std::string(), std::string("\r")})
        cases.push_back({"last line, ending in " + named(ending), openText.substr(0, last) + padded(lastLine, length) + ending,
                         last, kSmallText});
      for (const Case& c : cases) {
        SCOPED_TRACE(c.what + ", " + std::to_string(length) + " characters, lines ending in " + named(eol));
        const std::string tooLong =
            "Line " + std::to_string(lineAt(c.text, c.at)) + " is longer than 4096 characters";
        for (unsigned threads : {1u, 2u, 8u}) {
          Blocks b(threads, c.blockBytes, 7);
          std::string result;
          const std::optional<std::string> fault = failure([&] { result = asciiToBinary(c.text); });
          if (length <= 4096) {
            EXPECT_EQ(fault, std::nullopt) << threads << " threads";
            EXPECT_TRUE(result == binary) << threads << " threads";
          } else {
            ASSERT_TRUE(fault.has_value()) << threads << " threads";
            EXPECT_EQ(fault->rfind(tooLong, 0), 0u) << threads << " threads: " << *fault;
          }
        }
      }
    }
  }
}

// The thread counts and block sizes the threaded reader is tried with: blocks of the smallest
// size, of a size that divides nothing in the file, and of a size that holds hundreds of lines.
constexpr unsigned kThreadCounts[] = {1, 2, 3, 8};
constexpr size_t kTextBlocks[] = {kSmallText, kSmallText + 1237, 65536};

// Every thread count and block size gives the failure `expected` begins with.
void expectFailureEverywhere(const std::string& text, const std::string& expected) {
  for (unsigned threads : kThreadCounts) {
    for (size_t textBytes : kTextBlocks) {
      Blocks b(threads, textBytes, 7);
      for (bool convert : {true, false}) {
        const std::optional<std::string> fault = failure([&] {
          if (convert) {
            asciiToBinary(text);
          } else {
            terrix::MemorySource source(text.data(), text.size());
            terrix::readAsciiStructure(source);
          }
        });
        ASSERT_TRUE(fault.has_value()) << threads << " threads, blocks of " << textBytes;
        EXPECT_EQ(fault->rfind(expected, 0), 0u)
            << threads << " threads, blocks of " << textBytes << (convert ? ", converting: " : ", reading: ") << *fault;
      }
    }
  }
}

TEST(ConversionThreads, BlankLinesAmongTheNodesCountTowardsTheLineOfALaterFault) {
  const TestGrid grid = oneSubGrid();
  const std::string good = toAscii(grid, "\n");
  const size_t nodes = grid.subGrids[0].nodes.size();
  // After every 5th node line an empty line, after every 7th one of blanks and tabs: blocks of
  // nodes hold more lines than nodes. The fault is several blocks in, or in the last node line.
  for (size_t bad : {size_t(2000), nodes - 1}) {
    SCOPED_TRACE("fault at node " + std::to_string(bad));
    std::string text = good.substr(0, nodeLine(good, "ONE", 0));
    size_t faultAt = 0;
    for (size_t j = 0; j < nodes; ++j) {
      const size_t line = nodeLine(good, "ONE", j);
      if (j == bad) faultAt = text.size();
      text += j == bad ? "1 2 3 x\n" : good.substr(line, good.find('\n', line) + 1 - line);
      if (j % 5 == 4) text += "\n";
      if (j % 7 == 6) text += " \t  \t\n";
    }
    text += good.substr(nodeLine(good, "ONE", nodes));
    expectFailureEverywhere(text, "Line " + std::to_string(lineAt(text, faultAt)) + ": four numbers are expected");
  }
}

TEST(ConversionThreads, SurplusNodeLinesAreNamedFromTheFirstOneAcrossBlocks) {
  const TestGrid grid = severalSubGrids();
  const std::string good = toAscii(grid, "\n");
  std::string surplus;
  for (int i = 0; i < 600; ++i) surplus += std::to_string(i) + " 0.25 0.01 0.02\n";
  // 600 node lines more than the sub-grid holds, after the large sub-grid in the middle of the
  // file and after the last sub-grid.
  for (const TestSubGrid& s : {grid.subGrids[1], grid.subGrids.back()}) {
    SCOPED_TRACE("after " + s.name);
    const size_t after = nodeLine(good, s.name, s.nodes.size());
    const std::string text = good.substr(0, after) + surplus + good.substr(after);
    expectFailureEverywhere(text, "Line " + std::to_string(lineAt(text, after)) + ": the record SUB_NAME is expected");
  }
}

// A binary file whose reads stop short at `limit`, as when another program cuts it meanwhile; with
// `resume`, reads from there on give bytes again, so only what lies between cannot be read.
class CutSource : public terrix::MemorySource {
 public:
  CutSource(const std::string& bytes, uint64_t limit, uint64_t resume = std::numeric_limits<uint64_t>::max())
      : MemorySource(bytes.data(), bytes.size()), limit_(limit), resume_(resume) {}
  size_t readSome(uint64_t offset, void* dst, size_t n) override {
    if (offset >= resume_) return MemorySource::readSome(offset, dst, n);
    if (offset >= limit_) return 0;
    return MemorySource::readSome(offset, dst, static_cast<size_t>(std::min<uint64_t>(n, limit_ - offset)));
  }

 private:
  uint64_t limit_, resume_;
};

// Whether the calling thread has run the event pump while it handled a fault of its own.
std::mutex gFaultMutex;
std::condition_variable gFaultChanged;
bool gCallerInFault = false;
void faultWatchingPump() {
  if (!std::current_exception()) return;
  std::lock_guard<std::mutex> lock(gFaultMutex);
  gCallerInFault = true;
  gFaultChanged.notify_all();
}

// A target that takes `room` bytes and then fails as a full disk does. A held one, written to by
// another thread than the caller's, fails only once the caller handles a fault of its own (see
// faultWatchingPump): a disk slow to answer lets a later fault be found first, here every time.
class FullSink : public terrix::ByteSink {
 public:
  explicit FullSink(size_t room, bool held = false)
      : room_(room), held_(held), caller_(std::this_thread::get_id()) {}
  void write(const void*, size_t size) override {
    if (size <= room_) {
      room_ -= size;
      return;
    }
    if (held_ && std::this_thread::get_id() != caller_) {
      std::unique_lock<std::mutex> lock(gFaultMutex);
      // The limit only ends the wait of a conversion that never waits for its writer; one that does
      // ends the hold through its pump.
      gFaultChanged.wait_for(lock, std::chrono::seconds(10), [] { return gCallerInFault; });
    }
    throw terrix::Error(terrix::Msg::TargetWriteFailed, {"target", "No space left on device"});
  }

 private:
  size_t room_;
  bool held_;
  std::thread::id caller_;
};

TEST(ConversionThreads, ConversionsFailAsOnOneThreadWhenTheSourceOrTheTargetGivesOut) {
  const std::string binary = toBinary(severalSubGrids(), true);
  const std::string ascii = toAscii(severalSubGrids());
  const std::string full =
      "The target file target could not be written completely (No space left on device); it was left unchanged.";
  for (uint64_t cut : {binary.size() / 3, binary.size() - 100}) {
    // The first read of nodes that passes the cut fails, naming where it began.
    auto convert = [&] {
      CutSource source(binary, cut);
      terrix::MemorySink sink;
      terrix::binaryToAscii(source, sink);
    };
    std::optional<std::string> single;
    {
      Blocks one(1, kSmallText, 7);
      single = failure(convert);
    }
    ASSERT_TRUE(single.has_value());
    EXPECT_EQ(single->rfind("The file ends unexpectedly at byte ", 0), 0u) << *single;
    for (unsigned threads : {2u, 8u}) {
      Blocks b(threads, kSmallText, 7);
      EXPECT_EQ(failure(convert), single) << threads << " threads, cut at " << cut;
    }
  }
  for (unsigned threads : {1u, 2u, 8u}) {
    Blocks b(threads, kSmallText, 7);
    for (size_t room : {size_t(1000), size_t(100000)}) {
      terrix::MemorySource source(binary.data(), binary.size());
      FullSink full1(room);
      EXPECT_EQ(failure([&] { terrix::binaryToAscii(source, full1); }), full) << threads << " threads, room " << room;
      terrix::MemorySource text(ascii.data(), ascii.size());
      FullSink full2(room);
      EXPECT_EQ(failure([&] { terrix::asciiToBinary(text, full2); }), full) << threads << " threads, room " << room;
    }
  }
}

TEST(ConversionThreads, TheHeaderTextBeforeNodesThatCannotBeReadIsWrittenFirst) {
  // The nested grid's binary form cannot be read from 5 bytes into the first node of CHILD to the
  // end of CHILD's nodes: CHILD's header comes before the cut, in the same block of text as its
  // first nodes. The target takes the text through that header, or one byte less.
  const TestGrid grid = nestedGrid();
  const std::string binary = toBinary(grid);
  const size_t childNodes = 11 * 16 + (11 * 16 + 16 * grid.subGrids[0].nodes.size()) + 11 * 16;
  const size_t childEnd = childNodes + 16 * grid.subGrids[1].nodes.size();
  std::string text;
  {
    Blocks one(1, kSmallText, 7);
    text = binaryToAscii(binary);
  }
  const size_t header = nodeLine(text, "CHILD", 0);
  const std::string full =
      "The target file target could not be written completely (No space left on device); it was left unchanged.";
  for (const size_t room : {header - 1, header}) {
    const std::string expected = room < header ? full : "The file ends unexpectedly at byte ";
    for (unsigned threads : kThreadCounts) {
      Blocks b(threads, kSmallText, 7);
      CutSource source(binary, childNodes + 5, childEnd);
      FullSink sink(room);
      const std::optional<std::string> fault = failure([&] { terrix::binaryToAscii(source, sink); });
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(fault->rfind(expected, 0), 0u) << "room " << room << ", " << threads << " threads: " << *fault;
    }
  }
}

std::atomic<int> gRecordedPumps{0};
std::atomic<bool> gPumpElsewhere{false};
std::thread::id gCaller;
void recordingPump() {
  ++gRecordedPumps;
  if (std::this_thread::get_id() != gCaller) gPumpElsewhere = true;
}

class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    gRecordedPumps = 0;
    gPumpElsewhere = false;
    gCaller = std::this_thread::get_id();
    terrix_set_event_pump(recordingPump);
    seteventloop(1);
  }
  void TearDown() override {
    seteventloop(0);
    terrix_set_event_pump(nullptr);
    terrix::setPumpInterval(std::chrono::milliseconds(50));
  }
};

TEST_F(Pump, RunsOnTheCallingThreadOnlyWhileOtherThreadsConvert) {
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  Blocks b(4, kSmallText, 7);
  const TestGrid grid = severalSubGrids();
  const std::string ascii = binaryToAscii(toBinary(grid));
  const int afterFormatting = gRecordedPumps;
  EXPECT_EQ(asciiToBinary(ascii), toBinary(grid));
  EXPECT_GE(afterFormatting, 1);
  EXPECT_GT(gRecordedPumps, afterFormatting);
  EXPECT_FALSE(gPumpElsewhere);
}

TEST_F(Pump, KeepsItsTimeAcrossCallsOfOneThread) {
  // An interval longer than any test: a pump that is due runs once, then not again. Each call
  // timed its own interval once, so neither call pumped at all.
  terrix::setPumpInterval(std::chrono::hours(1));
  const std::string binary = toBinary(severalSubGrids());
  std::thread fresh([&] {
    gCaller = std::this_thread::get_id();
    for (int call = 0; call < 3; ++call) {
      terrix::MemorySource source(binary.data(), binary.size());
      terrix::readBinaryStructure(source);
    }
  });
  fresh.join();
  EXPECT_EQ(gRecordedPumps, 1);
  EXPECT_FALSE(gPumpElsewhere);
}

TEST_F(Pump, AThreadThatNeverPumpedPumpsAtItsFirstTickWhateverTheClockReads) {
  // The steady clock counts from the machine's start on Linux: less than an hour just after a
  // boot or in a time namespace whose clocks start near zero, never a century. A thread's first
  // tick is due all the same; its second, right after, only when the interval is zero.
  using Years = std::chrono::duration<int64_t, std::ratio<31556952>>;
  const std::chrono::milliseconds intervals[] = {std::chrono::milliseconds(0), std::chrono::hours(1), Years(100)};
  for (const auto interval : intervals) {
    SCOPED_TRACE(testing::Message() << "interval " << interval.count() << " ms");
    terrix::setPumpInterval(interval);
    gRecordedPumps = 0;
    std::thread fresh([] {
      gCaller = std::this_thread::get_id();
      terrix::PumpTicker ticker;
      ticker.tick();
      ticker.tick();
    });
    fresh.join();
    EXPECT_EQ(gRecordedPumps, interval.count() == 0 ? 2 : 1);
    EXPECT_FALSE(gPumpElsewhere);
  }
}

// What the pump saw of the target's folder: the largest hidden temporary while the target itself
// was still missing.
std::string gWatched, gTarget;
std::atomic<uintmax_t> gLargestTemporary{0};
void watchingPump() {
  recordingPump();
  if (std::filesystem::exists(gTarget)) return;
  for (const auto& e : std::filesystem::directory_iterator(gWatched))
    if (e.path().filename().string().front() == '.')
      gLargestTemporary = std::max<uintmax_t>(gLargestTemporary, e.file_size());
}

TEST_F(Pump, RunsAfterTheLastByteIsWrittenAndBeforeTheTargetAppears) {
  // The time between the two is the sync to disk: seconds on a large file, during which the
  // interface has to go on.
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(watchingPump);
  TempDir dir;
  gWatched = dir.path;
  const std::string binary = dir.file("in.gsb"), ascii = dir.file("in.gsa");
  writeFile(binary, toBinary(severalSubGrids()));
  writeFile(ascii, toAscii(severalSubGrids()));
  const struct {
    const char* what;
    std::function<bool(const std::string&)> convert;
  } conversions[] = {
      {"binary -> ASCII", [&](const std::string& t) { return convntvbin2ascii(binary.c_str(), t.c_str()) != 0; }},
      {"ASCII -> binary", [&](const std::string& t) { return convntvascii2bin(ascii.c_str(), t.c_str()) != 0; }},
  };
  for (unsigned threads : {1u, 4u}) {
    Blocks b(threads, kSmallText, 7);
    for (const auto& c : conversions) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(threads) + " threads");
      gTarget = dir.file("out");
      std::filesystem::remove(gTarget);
      gLargestTemporary = 0;
      ASSERT_TRUE(c.convert(gTarget)) << lastError();
      EXPECT_EQ(gLargestTemporary, std::filesystem::file_size(gTarget));
    }
  }
  EXPECT_FALSE(gPumpElsewhere);
}

TEST_F(Pump, RunsWhileBlockingWorkWaits) {
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  // The work waits for the pump: it could not end if the pump did not run meanwhile.
  const int result = terrix::whilePumping([] {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (gRecordedPumps < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    return gRecordedPumps >= 3 ? 7 : -1;
  });
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(gPumpElsewhere);
  // Without the event loop the work runs right here.
  seteventloop(0);
  std::thread::id where;
  terrix::whilePumping([&] { where = std::this_thread::get_id(); });
  EXPECT_EQ(where, std::this_thread::get_id());
}

TEST_F(Pump, AFullDiskIsReportedBeforeALaterBadLineWhateverTheThreadsTiming) {
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(faultWatchingPump);
  const TestGrid grid = oneSubGrid();
  const std::string good = toAscii(grid, "\n");
  // The target is full at byte K, in the middle of node k's 16 bytes.
  const size_t k = 3000;
  const size_t room = kHeaderBytes + 16 * k + 8;
  const std::string full =
      "The target file target could not be written completely (No space left on device); it was left unchanged.";
  const struct {
    const char* what;
    size_t node;  // the node whose line is bad
    bool held;
  } cases[] = {
      {"a bad line long before K", k - 1500, false},
      {"a bad line for the node of K", k, true},
      {"a bad line just after K", k + 1, true},
      {"a bad line two blocks after K", k + 200, true},
      {"a bad line far after K", grid.subGrids[0].nodes.size() - 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t at = nodeLine(good, "ONE", c.node);
    const std::string text = replaceLine(good, at, "1 2 3");
    // The first fault in the file: the disk, when the bytes of the lines before the bad one do not
    // fit; else the bad line.
    const bool diskFirst = kHeaderBytes + 16 * c.node > room;
    const std::string expected =
        diskFirst ? full : "Line " + std::to_string(lineAt(good, at)) + ": four numbers are expected";
    for (unsigned threads : {1u, 2u, 8u}) {
      for (size_t textBytes : {kSmallText, kSmallText + 977}) {
        Blocks b(threads, textBytes, 7);
        gCallerInFault = false;
        terrix::MemorySource source(text.data(), text.size());
        FullSink sink(room, c.held);
        const std::optional<std::string> fault = failure([&] { terrix::asciiToBinary(source, sink); });
        ASSERT_TRUE(fault.has_value());
        EXPECT_EQ(fault->rfind(expected, 0), 0u) << threads << " threads, blocks of " << textBytes << ": " << *fault;
      }
    }
  }
}

TEST_F(Pump, AFullDiskIsReportedBeforeALaterCutOfTheBinarySourceWhateverTheThreadsTiming) {
  terrix::setPumpInterval(std::chrono::milliseconds(0));
  terrix_set_event_pump(faultWatchingPump);
  const std::string binary = toBinary(oneSubGrid());
  const std::string full =
      "The target file target could not be written completely (No space left on device); it was left unchanged.";
  // Blocks of 7 nodes; the source cannot be read from 5 bytes into node 3000 up to its END record,
  // so the read of that node's block fails; the target takes the text of the blocks before it, or
  // one byte less, or ten blocks less.
  constexpr size_t kBlock = 7;
  const size_t cutNode = 3000;
  const size_t faultBlockStart = cutNode / kBlock * kBlock;
  std::string text;
  {
    Blocks one(1, kSmallText, kBlock);
    text = binaryToAscii(binary);
  }
  const size_t before = nodeLine(text, "ONE", faultBlockStart);
  const struct {
    const char* what;
    size_t room;
    bool held;
  } cases[] = {
      {"the text before the cut fits", before, false},
      {"one byte of it does not", before - 1, true},
      {"ten blocks of it do not", nodeLine(text, "ONE", faultBlockStart - 10 * kBlock), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = c.room < before ? full : "The file ends unexpectedly at byte ";
    for (unsigned threads : {1u, 2u, 8u}) {
      Blocks b(threads, kSmallText, kBlock);
      gCallerInFault = false;
      CutSource source(binary, kHeaderBytes + 16 * cutNode + 5, binary.size() - 16);
      FullSink sink(c.room, c.held);
      const std::optional<std::string> fault = failure([&] { terrix::binaryToAscii(source, sink); });
      ASSERT_TRUE(fault.has_value());
      EXPECT_EQ(fault->rfind(expected, 0), 0u) << threads << " threads: " << *fault;
    }
  }
}

// The target file hands its bytes to the system in pieces of this size: a fault of the input may
// come at any place in a piece, or where one ends.
constexpr size_t kTargetPiece = size_t(1) << 20;

TEST(ConversionThreads, AFullTargetFileIsReportedBeforeALaterFaultWhereverItFallsInAPiece) {
  // One sub-grid of 400 x 400 nodes, a little more than two pieces in binary.
  TestGrid grid;
  grid.subGrids.push_back(makeSubGrid("BIG", "NONE", 5, 5 + 399 / 60.0, 47, 47 + 399 / 60.0, 60, 60, smoothShift));
  const size_t nodes = grid.subGrids[0].nodes.size();
  // For binary -> ASCII, a second sub-grid whose CREATED the ASCII form cannot carry, after the
  // text of BIG; the same grid with a value it can carry shows where that text ends.
  TestGrid unwritable = grid;
  unwritable.subGrids.push_back(makeSubGrid("SMALL", "NONE", 20, 22, 47, 48, 900, 900, smoothShift));
  unwritable.subGrids[1].created = "X Y";
  const std::string plainText = binaryToAscii(toBinary(unwritable));
  unwritable.subGrids[1].created = "X\tY";

  TempDir dir;
  const std::string ascii = dir.file("big.gsa"), binary = dir.file("unwritable.gsb"), target = dir.file("target");
  const std::string good = toAscii(grid, "\n");
  writeFile(binary, toBinary(unwritable));
  struct Case {
    std::string what;
    std::string text;  // of the ASCII source; none: binary -> ASCII of `binary`
    uint64_t before;   // bytes of the result that precede the fault: a smaller limit cannot take them
    uint64_t room;     // a limit that takes every byte before the fault
    std::string fault;
  };
  std::vector<Case> cases;
  // The bad node line follows `before` bytes of the binary result: the two headers, then 16 per node.
  const struct {
    const char* what;
    uint64_t before;
  } lines[] = {
      {"the first node line, early in the first piece", kHeaderBytes},
      {"a bad line early in a piece", kTargetPiece + 3 * 16},
      {"a bad line in the middle of a piece", kTargetPiece + kTargetPiece / 2},
      {"a bad line for the last node of a piece", 2 * kTargetPiece - 16},
      {"a bad line whose node would begin a piece", 2 * kTargetPiece},
      {"a bad line just across a piece boundary", 2 * kTargetPiece + 16},
  };
  for (const auto& l : lines) {
    const size_t node = (l.before - kHeaderBytes) / 16;
    ASSERT_LT(node, nodes) << l.what;
    const size_t at = nodeLine(good, "BIG", node);
    cases.push_back({l.what, replaceLine(good, at, "x"), l.before, l.before,
                     "Line " + std::to_string(lineAt(good, at)) + ": four numbers are expected"});
  }
  const size_t textOfBig = plainText.find("\r\nSUB_NAME SMALL");
  const size_t badLine = plainText.find("CREATED  X Y");
  ASSERT_NE(textOfBig, std::string::npos);
  ASSERT_NE(badLine, std::string::npos);
  ASSERT_GT(textOfBig, 2 * kTargetPiece);
  cases.push_back({"binary -> ASCII, a value it cannot write after " + std::to_string(textOfBig) + " bytes of text", "",
                   textOfBig, badLine, "the value of CREATED (\"X Y\") cannot be written unchanged"});

  const std::string full =
      "The target file " + target + " could not be written completely (File too large); it was left unchanged.";
  const terrix::ParallelOptions defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.text.empty()) writeFile(ascii, c.text);
    writeFile(target, "precious");
    const auto entries = folderEntries(dir.path);
    for (const uint64_t limit : {c.before - 1, c.room}) {
      for (unsigned threads : kThreadCounts) {
        Blocks b(threads, defaults.textBlockBytes, defaults.nodeBlockNodes);
        std::optional<std::string> fault;
        {
          tsmtest::FileSizeLimit fileSize(limit);
          fault = failure([&] {
            if (c.text.empty()) terrix::convertBinaryToAscii(binary, target);
            else terrix::convertAsciiToBinary(ascii, target);
          });
        }
        const std::string where = "limit " + std::to_string(limit) + ", " + std::to_string(threads) + " threads";
        ASSERT_TRUE(fault.has_value()) << where;
        if (limit < c.before) EXPECT_EQ(*fault, full) << where;
        else EXPECT_NE(fault->find(c.fault), std::string::npos) << where << ": " << *fault;
        EXPECT_EQ(readFile(target), "precious") << where;
        EXPECT_EQ(folderEntries(dir.path), entries) << where;
      }
    }
  }
}

}  // namespace
