// libFuzzer entry of the binary-to-ASCII round trip: a file the binary reader accepts converts to
// ASCII and reads back as the same grid, or the conversion refuses it.
#include <cstdio>
#include <cstdlib>

#include "terrix/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = ntv2fuzz::roundTrip(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "round trip changed the grid: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
