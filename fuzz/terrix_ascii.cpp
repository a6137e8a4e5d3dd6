// libFuzzer entry of the ASCII NTv2 reader.
#include "terrix/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ntv2fuzz::asciiReader(data, size);
  return 0;
}
