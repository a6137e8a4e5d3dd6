// The C interface's contract: options, languages, failures and their texts, one text slot per
// function, and the event pump.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "terrix/binary_reader.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "support/ntv2_fixture.h"
#include "terrix/terrix.h"

namespace {

using namespace ntv2test;

// Each test gets a fresh temporary folder holding the three sub-grid fixture as a little-endian
// binary file, with the library set up and set to English (language 2; 1 is German).
class Api : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(setdllinit());
    ASSERT_TRUE(setlanguage(2));
    grid = dir.file("nested.gsb");
    writeFile(grid, toBinary(nestedGrid()));
  }
  // Puts back what tests may change, so that a pump or an active event loop never reaches the next
  // test and the language returns to German.
  void TearDown() override {
    seteventloop(0);
    terrix_set_event_pump(nullptr);
    setlanguage(1);
  }
  TempDir dir;
  std::string grid;
};

TEST_F(Api, StartUpCallsSucceed) {
  EXPECT_TRUE(setmultithreading(0));
  EXPECT_TRUE(setstaticuse(1));
  EXPECT_TRUE(setstringallocate(1));
  char* text = nullptr;
  ASSERT_TRUE(getdllversion(&text));
  EXPECT_STREQ(text, "1.0.0");
}

// The disclaimer must be exactly three parts, "title\r\nname\r\nparagraph": the name sits between
// the first two CR LF and the paragraph after them holds no further line break.
TEST_F(Api, DisclaimerHasTitleNameAndParagraphInEachLanguage) {
  for (uint16_t language : {1, 2}) {
    ASSERT_TRUE(setlanguage(language));
    char* text = nullptr;
    ASSERT_TRUE(getdisclaimer(&text));
    std::string t = text;
    auto first = t.find("\r\n");
    auto second = t.find("\r\n", first + 2);
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(t.substr(first + 2, second - first - 2), language == 1 ? "Terrix NTv2-Bibliothek 1.0.0"
                                                                         : "Terrix NTv2 library 1.0.0");
    // A third CR LF would split the paragraph, so its absence is checked from just past the second
    // one.
    EXPECT_EQ(t.find("\r\n", second + 2), std::string::npos);
    EXPECT_NE(t.find("Terrix", second), std::string::npos);
  }
}

// The stored failure is reworded when the language changes, not frozen in the language it happened
// in.
TEST_F(Api, FailuresAreWordedInTheCurrentLanguage) {
  char* text = nullptr;
  std::string missing = dir.file("missing.gsb");
  EXPECT_FALSE(getntvheader(missing.c_str(), 0, &text));
  EXPECT_EQ(lastError(), "The file does not exist.");
  ASSERT_TRUE(setlanguage(1));
  EXPECT_EQ(lastError(), "Die Datei existiert nicht.");
  // The refused language becomes the new last failure, worded in German because language 1 stayed
  // in force.
  EXPECT_FALSE(setlanguage(3));
  EXPECT_EQ(lastError(), "Unbekannte Sprache 3 (1 Deutsch, 2 Englisch).");
}

// Every case must fail and leave exactly its own text as the last failure; the case name tags any
// mismatch.
TEST_F(Api, BadArgumentsAreRefusedWithAReason) {
  char* text = nullptr;
  uint16_t count = 0;
  struct Case {
    const char* what;
    std::function<int32_t()> call;
    const char* error;
  };
  double extent[4];
  // Starts non-zero so the final check shows that a refused grid-array call resets the delivered
  // count.
  uint16_t delivered = 7;
  double lo, hi;
  const Case cases[] = {
      {"no path", [&] { return getntvheader(nullptr, 0, &text); }, "No file name given."},
      {"empty path", [&] { return getntvgridcount("", 0, &count); }, "No file name given."},
      {"unknown form", [&] { return getntvheader(grid.c_str(), 2, &text); }, "Unknown file form 2 (0 binary, 1 ASCII)."},
      {"no text pointer", [&] { return getntvheader(grid.c_str(), 0, nullptr); },
       "The result argument text is missing (null pointer)."},
      {"a folder", [&] { return getntvheader(dir.path.c_str(), 0, &text); },
       "The path names a folder or a device, not a file."},
      {"no count pointer", [&] { return getntvgridcount(grid.c_str(), 0, nullptr); },
       "The result argument count is missing (null pointer)."},
      {"grid array with a non-zero argument",
       [&] { return getntvgridarray(grid.c_str(), 0, 1, nullptr, extent, 0, 0, &delivered); },
       "The argument 3 must be 0, but is 1."},
      {"grid array without a buffer",
       [&] { return getntvgridarray(grid.c_str(), 0, 0, nullptr, extent, 0, 3, &delivered); },
       "The result argument records is missing (null pointer)."},
      {"shift range of an ASCII file",
       [&] {
         // The ASCII file is written inside the call, so it exists only for this case.
         std::string ascii = dir.file("n.gsa");
         writeFile(ascii, toAscii(nestedGrid()));
         return getntvminmaxshift(ascii.c_str(), 0, 0, &lo, &hi);
       },
       "The file is not a binary NTv2 file: the record NUM_OREC holds text, the file is probably an ASCII NTv2 "
       "file."},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(lastError(), c.error) << c.what;
  }
  EXPECT_EQ(delivered, 0);
}

// A record is six doubles (south, north, east, west, latitude and longitude increment, in degrees
// east-positive), and the buffer here holds two.
TEST_F(Api, GridArrayDeliversAtMostItsCapacityAndTheWholeExtent) {
  double records[6 * 2];
  double extent[4];
  uint16_t delivered = 0;
  ASSERT_TRUE(getntvgridarray(grid.c_str(), 0, 0, records, extent, 0, 2, &delivered));
  EXPECT_EQ(delivered, 2);
  // The capacity of 2 keeps ISLAND out of the records, yet the extent still reaches its east
  // border of 22 while PARENT gives 47, 55 and 5.
  EXPECT_EQ((std::vector<double>(extent, extent + 4)), (std::vector<double>{47, 55, 22, 5}));
  EXPECT_EQ((std::vector<double>(records, records + 12)),
            (std::vector<double>{47, 55, 15, 5, 0.5, 0.5, 49, 51, 10, 8, 0.1, 0.1}));
}

// The expected range is worked out from the fixture's own nodes as the smallest and largest length
// of the (dLat, dLon) vector in seconds, across all sub-grids.
TEST_F(Api, ShiftRangeIsTheSmallestAndLargestNodeMagnitude) {
  TestGrid g = nestedGrid();
  double lo = INFINITY, hi = 0;
  for (const auto& s : g.subGrids)
    for (const auto& n : s.nodes) {
      double m = std::hypot(double(n[0]), double(n[1]));
      lo = std::min(lo, m);
      hi = std::max(hi, m);
    }
  double smallest = 0, largest = 0;
  ASSERT_TRUE(getntvminmaxshift(grid.c_str(), 0, 0, &smallest, &largest));
  EXPECT_DOUBLE_EQ(smallest, lo);
  EXPECT_DOUBLE_EQ(largest, hi);
  // The same grid in minutes gives the same range in arc seconds.
  for (auto& s : g.subGrids) {
    // Borders, increments and node values, accuracies included, go from seconds to minutes; a 0.5°
    // increment of 1800 s becomes 30.
    for (double* v : {&s.sLat, &s.nLat, &s.eLong, &s.wLong, &s.latInc, &s.longInc}) *v /= 60;
    for (auto& n : s.nodes)
      for (float& v : n) v /= 60;
  }
  g.gsType = "MINUTES";
  std::string minutes = dir.file("minutes.gsb");
  // Written big-endian, so the reader's handling of that byte order is covered as well.
  writeFile(minutes, toBinary(g, true));
  ASSERT_TRUE(getntvminmaxshift(minutes.c_str(), 0, 0, &smallest, &largest));
  // A tolerance rather than exact equality, because the node values were divided in float32 and
  // multiplied back by the reader.
  EXPECT_NEAR(smallest, lo, 1e-5);
  EXPECT_NEAR(largest, hi, 1e-5);
}

// Pointers handed out by different functions must stay readable, each slot refilled only by its
// own function's next success.
TEST_F(Api, EachFunctionKeepsItsOwnTextSlot) {
  char* header = nullptr;
  ASSERT_TRUE(getntvheader(grid.c_str(), 0, &header));
  std::string headerCopy = header;
  char* gridHeader = nullptr;
  ASSERT_TRUE(getntvgridheader(grid.c_str(), 0, 0, &gridHeader));
  std::string gridHeaderCopy = gridHeader;
  char* version = nullptr;
  ASSERT_TRUE(getdllversion(&version));
  char* disclaimer = nullptr;
  ASSERT_TRUE(getdisclaimer(&disclaimer));
  char* other = nullptr;
  EXPECT_FALSE(getntvheader("/nonexistent/x.gsb", 0, &other));
  EXPECT_EQ(std::string(gridHeader), gridHeaderCopy);
  EXPECT_STREQ(version, "1.0.0");
  // The failed call above left the header slot alone; only a successful call refills it.
  EXPECT_EQ(std::string(header), headerCopy);
}

// A getter or a successful call must neither clear the last failure nor rewrite the text already
// handed out for it.
TEST_F(Api, LastFailureSurvivesGettersAndSuccessfulCalls) {
  char* text = nullptr;
  EXPECT_FALSE(getntvgridheader(grid.c_str(), 0, 9, &text));
  char* errorText = nullptr;
  geterrorcode(&errorText);
  const std::string error = errorText;
  EXPECT_EQ(error, "The file has no sub-grid number 9; it has 3 sub-grids.");
  getdllversion(&text);
  getdisclaimer(&text);
  ASSERT_TRUE(getntvheader(grid.c_str(), 0, &text));
  EXPECT_EQ(std::string(errorText), error);  // the pointer handed out earlier still reads the same
  EXPECT_EQ(lastError(), error);
}

// A source that takes a while for every read, so that a short file makes a long call.
class SlowSource : public terrix::MemorySource {
 public:
  using MemorySource::MemorySource;
  // The fixed 4 ms per read stretches the structure read of a small in-memory file into a call
  // that lasts long enough for the pump to come due.
  size_t readSome(uint64_t offset, void* dst, size_t n) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(4));
    return MemorySource::readSome(offset, dst, n);
  }
};

// Set by the pump so the test can see how often and on which thread it ran, and what a nested call
// answered.
int gPumps = 0;
std::thread::id gPumpThread;
std::string gNestedVersion;
void countingPump() {
  ++gPumps;
  gPumpThread = std::this_thread::get_id();
  // What an about dialog opened during the run would do.
  char* text = nullptr;
  // Calls back into the library from inside the pump, as a dialog would, to show that nested calls
  // work mid-read.
  getdllversion(&text);
  gNestedVersion = text;
  geterrorcode(&text);
}

// With the pump installed but the event loop off it must never run; once on, it runs on the
// calling thread, at least once, and no more often than about once per 50 ms.
TEST_F(Api, PumpRunsOnTheCallingThreadOnlyWhileTheEventLoopIsOn) {
  TestGrid g;
  // Sixty 1° by 1° sub-grids at 1800 s (0.5°) spacing, 3 by 3 nodes each, so that many small reads
  // add up.
  for (int i = 0; i < 60; ++i)
    g.subGrids.push_back(makeSubGrid("G" + std::to_string(i), "NONE", 5 + i, 6 + i, 47, 48, 1800, 1800, smoothShift));
  std::string bytes = toBinary(g);
  terrix_set_event_pump(countingPump);
  gPumps = 0;
  SlowSource quiet(bytes.data(), bytes.size());
  terrix::readBinaryStructure(quiet);  // about 250 ms
  EXPECT_EQ(gPumps, 0);
  ASSERT_TRUE(seteventloop(1));
  SlowSource busy(bytes.data(), bytes.size());
  auto start = std::chrono::steady_clock::now();
  terrix::readBinaryStructure(busy);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(gPumps, 1);
  // Bounds the pump rate: a 250 ms run allows at most 6 calls.
  EXPECT_LE(gPumps, ms / 50 + 1);
  EXPECT_EQ(gPumpThread, std::this_thread::get_id());
  EXPECT_EQ(gNestedVersion, "1.0.0");
}

// Each failure has a wording of its own in each language, and both wordings name the same values.
TEST(Messages, EveryFailureHasItsOwnWordingInBothLanguages) {
  // Distinct placeholders let each argument be traced into both wordings.
  const std::vector<std::string> args = {"<1>", "<2>", "<3>", "<4>", "<5>", "<6>", "<7>", "<8>", "<9>"};
  std::set<std::string> german, english;
  for (int i = 0; i < static_cast<int>(terrix::Msg::Count_); ++i) {
    auto id = static_cast<terrix::Msg>(i);
    std::string de = terrix::messageText(id, args, terrix::Language::German);
    std::string en = terrix::messageText(id, args, terrix::Language::English);
    EXPECT_TRUE(german.insert(de).second) << "German text used twice: " << de;
    EXPECT_TRUE(english.insert(en).second) << "English text used twice: " << en;
    EXPECT_NE(de, en);
    // A placeholder present in one language and absent in the other would mean the two texts
    // report different values.
    for (const std::string& a : args) EXPECT_EQ(de.find(a) == std::string::npos, en.find(a) == std::string::npos) << de << " / " << en;
  }
}

}  // namespace
