// libFuzzer entry of the compiled help file reader.
#include "tests/platform/help/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  helpfuzz::chmReader(data, size);
  return 0;
}
