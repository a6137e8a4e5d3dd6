// Conversions, area extraction and the export and import of sub-grids.
#include "terrix/api_state.h"
#include "terrix/conversion.h"
#include "terrix/terrix.h"

using namespace terrix;
using namespace terrix::api;

extern "C" {

int32_t convntvascii2bin(const char* ascii, const char* binary) {
  return run([&] {
    requirePath(ascii);
    requirePath(binary);
    convertAsciiToBinary(ascii, binary);
    return true;
  });
}

int32_t convntvbin2ascii(const char* binary, const char* ascii) {
  return run([&] {
    requirePath(binary);
    requirePath(ascii);
    convertBinaryToAscii(binary, ascii);
    return true;
  });
}

}  // extern "C"
