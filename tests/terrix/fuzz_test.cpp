// A brief fuzzing run of both readers inside the test suite: a few thousand mutations of good
// files, each fed through the fuzz targets. The libFuzzer builds in fuzz/ run the same targets
// for as long as one likes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "terrix/binary_reader.h"
#include "terrix/byte_source.h"
#include "terrix/conversion.h"
#include "terrix/error.h"
#include "terrix/fuzz_targets.h"
#include "support/ntv2_fixture.h"

namespace {

using namespace ntv2test;

// Mutations of the kinds that break parsers: flipped bits, boundary values written over counts
// and doubles, cut or doubled stretches, inserted and deleted bytes, and, for text, swapped digits,
// signs and line ends.
std::string mutate(std::string s, std::mt19937& rng, bool text) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  int steps = 1 + static_cast<int>(pick(4));
  for (int i = 0; i < steps && !s.empty(); ++i) {
    switch (pick(text ? 8 : 7)) {
      case 0:
        s[pick(s.size())] ^= static_cast<char>(1 << pick(8));
        break;
      case 1: {  // a boundary value over a record's value field
        const int32_t ints[] = {0, -1, 1, 11, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
        const double doubles[] = {0, -1, 1e308, std::numeric_limits<double>::quiet_NaN(),
                                  std::numeric_limits<double>::infinity(), 5e-324};
        size_t at = pick(s.size() / 16) * 16 + 8;
        if (at + 8 > s.size()) break;
        if (pick(2)) std::memcpy(&s[at], &ints[pick(6)], 4);
        else std::memcpy(&s[at], &doubles[pick(6)], 8);
        break;
      }
      case 2:
        s.resize(pick(s.size()));
        break;
      case 3: {
        size_t at = pick(s.size()), n = std::min<size_t>(pick(512), s.size() - at);
        s.insert(pick(s.size()), s.substr(at, n));
        break;
      }
      case 4:
        s.insert(pick(s.size()), 1 + pick(8), static_cast<char>(pick(256)));
        break;
      case 5: {
        size_t at = pick(s.size());
        s.erase(at, std::min<size_t>(1 + pick(64), s.size() - at));
        break;
      }
      case 6:
        s[pick(s.size())] = static_cast<char>(pick(256));
        break;
      case 7: {  // text: a digit, sign, blank or line end somewhere
        const char chars[] = "0123456789-+.eE \t\r\nx";
        s[pick(s.size())] = chars[pick(sizeof chars - 1)];
        break;
      }
    }
  }
  return s;
}

TestGrid smallGrid() {
  TestGrid small;
  small.subGrids.push_back(makeSubGrid("A", "NONE", 5, 6, 47, 48, 900, 900, smoothShift));
  small.subGrids.push_back(makeSubGrid("B", "A", 5.25, 5.5, 47.25, 47.5, 450, 450, smoothShift));
  return small;
}

std::vector<std::string> seeds(bool text) {
  const TestGrid small = smallGrid();
  if (text) return {toAscii(small), toAscii(small, "\n"), toAscii(nestedGrid())};
  return {toBinary(small), toBinary(small, true), toBinary(nestedGrid())};
}

void fuzz(bool text, void (*target)(const uint8_t*, size_t), int runs) {
  std::mt19937 rng(text ? 20240601 : 20240602);
  auto corpus = seeds(text);
  for (const std::string& seed : corpus) target(reinterpret_cast<const uint8_t*>(seed.data()), seed.size());
  for (int i = 0; i < runs; ++i) {
    std::string input = mutate(corpus[static_cast<size_t>(i) % corpus.size()], rng, text);
    target(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    // Keep some mutants as seeds, so that mutations pile up on each other.
    if (i % 97 == 0 && corpus.size() < 40) corpus.push_back(input);
  }
}

TEST(Fuzz, BinaryReaderSurvivesMutatedFiles) { fuzz(false, ntv2fuzz::binaryReader, 4000); }

TEST(Fuzz, AsciiReaderSurvivesMutatedFiles) { fuzz(true, ntv2fuzz::asciiReader, 3000); }

std::string roundTrip(const std::string& bytes) {
  return ntv2fuzz::roundTrip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// A binary file converted to ASCII and back; empty when the reader or the conversion refuses it.
std::string toAsciiAndBack(const std::string& bytes) {
  try {
    terrix::MemorySource binary(bytes.data(), bytes.size());
    terrix::readBinaryStructure(binary);
    terrix::MemorySink ascii, back;
    terrix::binaryToAscii(binary, ascii);
    terrix::MemorySource text(ascii.bytes.data(), ascii.bytes.size());
    terrix::asciiToBinary(text, back);
    return back.bytes;
  } catch (const terrix::Error&) {
    return {};
  }
}

TEST(Fuzz, BinaryFilesConvertToAsciiAndBackUnchangedOrAreRefused) {
  // The seeds of the libFuzzer target as they are: each converts to ASCII and back to the bytes of
  // its little-endian form, except the files that once broke the rule by holding text the ASCII
  // form cannot keep, which the conversion refuses.
  const TestGrid small = smallGrid();
  const std::string folder = TSM_SOURCE_DIR "/fuzz/seeds/binary/";
  struct Seed {
    std::string name, bytes, back;  // back empty: the conversion refuses it
  };
  const std::vector<Seed> table = {
      {"small", toBinary(small), toBinary(small)},
      {"small, big-endian", toBinary(small, true), toBinary(small)},
      {"nested", toBinary(nestedGrid()), toBinary(nestedGrid())},
      {"small.gsb", readFile(folder + "small.gsb"), readFile(folder + "small.gsb")},
      {"small-big-endian.gsb", readFile(folder + "small-big-endian.gsb"), readFile(folder + "small.gsb")},
      {"control-char-name.gsb", readFile(folder + "control-char-name.gsb"), ""},
      {"del-byte-in-system_t.gsb", readFile(folder + "del-byte-in-system_t.gsb"), ""},
      {"leading-blank-name.gsb", readFile(folder + "leading-blank-name.gsb"), ""},
  };
  std::vector<std::string> corpus;
  for (const Seed& seed : table) {
    SCOPED_TRACE(seed.name);
    ASSERT_FALSE(seed.bytes.empty()) << "a seed file is missing from " << folder;
    EXPECT_NO_THROW({
      terrix::MemorySource binary(seed.bytes.data(), seed.bytes.size());
      terrix::readBinaryStructure(binary);
    }) << "the reader refuses a seed";
    EXPECT_TRUE(toAsciiAndBack(seed.bytes) == seed.back) << (seed.back.empty() ? "converted" : "not converted back unchanged");
    EXPECT_EQ(roundTrip(seed.bytes), "");
    corpus.push_back(seed.bytes);
  }
  // every seed file is in the table
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) files += e.path().extension() == ".gsb";
  EXPECT_EQ(files, 5);
  // Mutations, which often land in a text field: converted unchanged or refused.
  std::mt19937 rng(20240603);
  for (int i = 0; i < 800; ++i) {
    std::string input = mutate(corpus[static_cast<size_t>(i) % corpus.size()], rng, false);
    ASSERT_EQ(roundTrip(input), "") << "mutant " << i;
  }
}

TEST(Fuzz, AsciiFilesConvertToBinaryAndBackUnchangedOrAreRefused) {
  // The seeds of the libFuzzer target, the files that once broke the rule among them, then
  // mutations, which put tabs, blanks and line ends into text fields.
  std::vector<std::string> corpus = seeds(true);
  for (const auto& e : std::filesystem::directory_iterator(TSM_SOURCE_DIR "/fuzz/seeds/ascii"))
    corpus.push_back(readFile(e.path().string()));
  ASSERT_GE(corpus.size(), 6u);
  auto roundTrip = [](const std::string& bytes) {
    return ntv2fuzz::asciiRoundTrip(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  };
  for (const std::string& seed : corpus) EXPECT_EQ(roundTrip(seed), "");
  std::mt19937 rng(20240604);
  for (int i = 0; i < 800; ++i) {
    std::string input = mutate(corpus[static_cast<size_t>(i) % corpus.size()], rng, true);
    ASSERT_EQ(roundTrip(input), "") << "mutant " << i;
  }
}

}  // namespace
