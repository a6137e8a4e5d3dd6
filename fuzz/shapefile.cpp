// libFuzzer entry of the shapefile reader.
#include "graphics/shapefile/shapefile_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  shapefuzz::shapefile(data, size);
  return 0;
}
