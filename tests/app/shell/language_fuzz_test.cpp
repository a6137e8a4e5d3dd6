// A brief fuzzing run of the language-file lookup inside the test suite: mutations of the seed
// files of fuzz/seeds/lng, each looked up through the fuzz target. The libFuzzer build in fuzz/
// runs the same target for as long as one likes.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "app/shell/language_fuzz_target.h"
#include "support/temp_dir.h"
#include "support/text_mutator.h"

namespace {

void run(const std::string& input) {
  languagefuzz::languageFiles(reinterpret_cast<const uint8_t*>(input.data()), input.size());
}

TEST(LanguageFuzz, SeedsAndTheirMutantsKeepEveryPromise) {
  std::vector<std::string> corpus;
  for (const auto& e : std::filesystem::directory_iterator(std::string(TSM_SOURCE_DIR) + "/fuzz/seeds/lng"))
    corpus.push_back(tsmtest::readFile(e.path().string()));
  ASSERT_GE(corpus.size(), 2u);
  for (const std::string& seed : corpus) run(seed);
  run("");
  std::mt19937 rng(20261213);
  for (int i = 0; i < 250; ++i) {
    std::string input = tsmtest::mutateText(corpus[static_cast<std::size_t>(i) % corpus.size()], rng);
    run(input);
    if (i % 23 == 0 && corpus.size() < 30) corpus.push_back(input);
  }
}

}  // namespace
