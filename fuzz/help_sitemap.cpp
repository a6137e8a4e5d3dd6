// libFuzzer entry of the sitemap, ALink and character reference readers.
#include "tests/platform/help/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  helpfuzz::sitemapReader(data, size);
  return 0;
}
