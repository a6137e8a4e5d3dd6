// A brief fuzzing run of the INI engine inside the test suite: mutations of the seed files of
// fuzz/seeds/ini, each read and written through the fuzz target, which aborts on a broken promise.
// The libFuzzer build in fuzz/ runs the same target for as long as one likes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "platform/sys/profile_fuzz_target.h"
#include "support/temp_dir.h"
#include "support/text_mutator.h"

namespace {

// The writes the target found refused.
int run(const std::string& input) {
  return profilefuzz::profile(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(ProfileFuzz, SeedsAndTheirMutantsKeepEveryPromise) {
  std::vector<std::string> corpus;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/ini")) {
    corpus.push_back(tsmtest::readFile(e.path().string()));
    // every write to a seed file succeeds; only mutants may refuse some
    EXPECT_EQ(run(corpus.back()), 0) << "writes refused in " << e.path().filename();
  }
  ASSERT_GE(corpus.size(), 3u);
  EXPECT_EQ(run(""), 0) << "writes refused in an empty file";
  std::mt19937 rng(20261212);
  for (int i = 0; i < 300; ++i) {
    std::string input = tsmtest::mutateText(corpus[static_cast<std::size_t>(i) % corpus.size()], rng);
    // Every value is read anew for each check, so the cost grows with the square of the size:
    // small files keep the run brief (the libFuzzer build takes larger ones).
    input.resize(std::min<std::size_t>(input.size(), 512));
    run(input);
    if (i % 17 == 0 && corpus.size() < 30) corpus.push_back(input);
  }
}

}  // namespace
