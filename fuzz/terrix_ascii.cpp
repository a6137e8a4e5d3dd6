// libFuzzer entry of the ASCII NTv2 reader: it survives any bytes, and what it accepts converts
// to binary and back unchanged.
#include <cstdio>
#include <cstdlib>

#include "terrix/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ntv2fuzz::asciiReader(data, size);
  std::string fault = ntv2fuzz::asciiRoundTrip(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "ASCII round trip failed: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
