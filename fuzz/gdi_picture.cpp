// libFuzzer entry of picture loading.
#include "platform/gdi/picture_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gdifuzz::loadPicture(data, size);
  return 0;
}
