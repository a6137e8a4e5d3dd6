// libFuzzer entry of the metafile player.
#include "platform/gdi/metafile_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  gdifuzz::playMetafile(data, size);
  return 0;
}
