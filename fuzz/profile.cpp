// libFuzzer entry of the INI engine.
#include "platform/sys/profile_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  profilefuzz::profile(data, size);
  return 0;
}
