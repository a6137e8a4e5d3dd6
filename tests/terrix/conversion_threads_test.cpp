// The conversions on several threads give the bytes and the failures they give on one: grids of
// several sub-grids in both byte orders, cut into blocks of sizes that do not divide their node
// counts, faults in the first, a middle and the last block; and the event pump runs on the
// calling thread only, also across the hand-over between calls and while the disk syncs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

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

TEST(ConversionThreads, AFaultAnywhereIsReportedAsOnOneThreadFirstFaultFirst) {
  const std::string good = toAscii(severalSubGrids(), "\n");
  // Node lines in the first block, in the middle and in the last block of the file.
  const size_t firstNode = good.find('\n', good.find("GS_COUNT")) + 1;
  const size_t middleNode = good.find('\n', good.size() / 2) + 1;
  const size_t lastNode = good.rfind('\n', good.rfind("\n\nEND") - 1) + 1;
  auto replaceLine = [&](std::string text, size_t at, const std::string& with) {
    return text.replace(at, text.find('\n', at) - at, with);
  };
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

// A binary file whose reads stop short at `limit`, as when another program cuts it meanwhile.
class CutSource : public terrix::MemorySource {
 public:
  CutSource(const std::string& bytes, uint64_t limit) : MemorySource(bytes.data(), bytes.size()), limit_(limit) {}
  size_t readSome(uint64_t offset, void* dst, size_t n) override {
    if (offset >= limit_) return 0;
    return MemorySource::readSome(offset, dst, static_cast<size_t>(std::min<uint64_t>(n, limit_ - offset)));
  }

 private:
  uint64_t limit_;
};

// A target that takes `room` bytes and then fails as a full disk does.
class FullSink : public terrix::ByteSink {
 public:
  explicit FullSink(size_t room) : room_(room) {}
  void write(const void*, size_t size) override {
    if (size > room_) throw terrix::Error(terrix::Msg::TargetWriteFailed, {"target", "No space left on device"});
    room_ -= size;
  }

 private:
  size_t room_;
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

std::atomic<int> gPumps{0};
std::atomic<bool> gPumpElsewhere{false};
std::thread::id gCaller;
void recordingPump() {
  ++gPumps;
  if (std::this_thread::get_id() != gCaller) gPumpElsewhere = true;
}

class Pump : public ::testing::Test {
 protected:
  void SetUp() override {
    gPumps = 0;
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
  const int afterFormatting = gPumps;
  EXPECT_EQ(asciiToBinary(ascii), toBinary(grid));
  EXPECT_GE(afterFormatting, 1);
  EXPECT_GT(gPumps, afterFormatting);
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
  EXPECT_EQ(gPumps, 1);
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
    gPumps = 0;
    std::thread fresh([] {
      gCaller = std::this_thread::get_id();
      terrix::PumpTicker ticker;
      ticker.tick();
      ticker.tick();
    });
    fresh.join();
    EXPECT_EQ(gPumps, interval.count() == 0 ? 2 : 1);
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
    while (gPumps < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
    return gPumps >= 3 ? 7 : -1;
  });
  EXPECT_EQ(result, 7);
  EXPECT_FALSE(gPumpElsewhere);
  // Without the event loop the work runs right here.
  seteventloop(0);
  std::thread::id where;
  terrix::whilePumping([&] { where = std::this_thread::get_id(); });
  EXPECT_EQ(where, std::this_thread::get_id());
}

}  // namespace
