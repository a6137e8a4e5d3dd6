// libFuzzer entry of the binary NTv2 reader.
#include "terrix/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ntv2fuzz::binaryReader(data, size);
  return 0;
}
