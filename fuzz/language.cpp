// libFuzzer entry of the language-file lookup.
#include "app/shell/language_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  languagefuzz::languageFiles(data, size);
  return 0;
}
