// A brief fuzzing run of the help file readers inside the test suite: mutations of the help files
// the build compiles and of their contents, index and topic sources, each fed through the fuzz
// targets. The libFuzzer build in fuzz/ runs the same targets for as long as one likes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tests/platform/help/fuzz_targets.h"

namespace {

std::string slurpInput(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Mutations that break readers of containers and markup: flipped bits, boundary values over
// 32-bit fields, cut and doubled stretches, inserted and deleted bytes, markup characters.
std::string mutate(std::string s, std::mt19937& rng) {
  auto pick = [&](size_t n) { return n ? std::uniform_int_distribution<size_t>(0, n - 1)(rng) : 0; };
  const int steps = 1 + int(pick(4));
  for (int i = 0; i < steps && !s.empty(); ++i) {
    switch (pick(7)) {
      case 0: s[pick(s.size())] ^= char(1 << pick(8)); break;
      case 1: {
        const uint32_t values[] = {0, 1, 0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x1000, 0xFFFF};
        const size_t at = pick(s.size() / 4) * 4;
        if (at + 4 <= s.size()) std::memcpy(&s[at], &values[pick(7)], 4);
        break;
      }
      case 2: s.resize(pick(s.size())); break;
      case 3: {
        const size_t at = pick(s.size()), n = std::min<size_t>(pick(512), s.size() - at);
        s.insert(pick(s.size()), s.substr(at, n));
        break;
      }
      case 4: s.insert(pick(s.size()), 1 + pick(8), char(pick(256))); break;
      case 5: {
        const size_t at = pick(s.size());
        s.erase(at, std::min<size_t>(1 + pick(64), s.size() - at));
        break;
      }
      case 6: {
        const char chars[] = "<>/=\"'&;#ULIOBJECTparm ";
        s[pick(s.size())] = chars[pick(sizeof chars - 1)];
        break;
      }
    }
  }
  return s;
}

template <class Target>
auto feed(const std::string& s, Target target) {
  return target(reinterpret_cast<const uint8_t*>(s.data()), s.size());
}

TEST(HelpFuzz, MutatedHelpFilesAreReadOrRefusedSafely) {
  const std::string chm = slurpInput(std::string(TSM_BIN_DIR) + "/ProgData/tesselmar_e.chm");
  ASSERT_FALSE(chm.empty());
  std::mt19937 rng(20261212);
  // the help file the build made opens; only its mutants may be refused
  ASSERT_TRUE(feed(chm, helpfuzz::chmReader)) << "the unmutated help file was refused";
  for (int i = 0; i < 400; ++i) feed(mutate(chm, rng), helpfuzz::chmReader);
}

TEST(HelpFuzz, FilesTheFuzzerFoundAreReadQuickly) {
  // each once made the reader hang or run out of memory
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/help")) {
    SCOPED_TRACE(e.path().filename().string());
    feed(slurpInput(e.path()), helpfuzz::chmReader);
    ++files;
  }
  ASSERT_GE(files, 4) << "the files the fuzzer found are missing from fuzz/seeds/help";
}

TEST(HelpFuzz, MutatedSitemapsAndTopicsAreReadOrRefusedSafely) {
  const std::string src = std::string(TSM_SOURCE_DIR) + "/resources/help/en/";
  std::mt19937 rng(4711);
  for (const char* name : {"toc.hhc", "index.hhk", "a_ntv2gitter.htm"}) {
    const std::string text = slurpInput(src + name);
    ASSERT_FALSE(text.empty()) << name;
    feed(text, helpfuzz::sitemapReader);
    for (int i = 0; i < 1500; ++i) feed(mutate(text, rng), helpfuzz::sitemapReader);
  }
  // deep nesting and unclosed constructs
  feed(std::string(100000, '<') + "UL>", helpfuzz::sitemapReader);
  std::string deep;
  for (int i = 0; i < 5000; ++i) deep += "<UL>";
  feed(deep, helpfuzz::sitemapReader);
  feed("<OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"&#99999999999;&#x;&", helpfuzz::sitemapReader);
}

}  // namespace
