// The fuzz target of the language-file lookup: arbitrary bytes as language files (up to the first
// NUL the German file, after it the English one; without a NUL a small English file of our own),
// from which the language table is built and every lookup runs for every class whose sections the
// files name: numbered texts, control texts and menu texts, in each offered language, with the
// code-page conversion the files ask for. Besides crashes and sanitizer reports it checks the
// shapes the lookups promise. The same entry point serves the libFuzzer build in fuzz/.
#pragma once

#include <cstddef>
#include <cstdint>

namespace languagefuzz {

void languageFiles(const uint8_t* data, size_t size);

}  // namespace languagefuzz
