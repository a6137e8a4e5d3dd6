// Conversions, area extraction and the export and import of sub-grids.
#include "terrix/api_state.h"
#include "terrix/area_extraction.h"
#include "terrix/conversion.h"
#include "terrix/grid_transfer.h"
#include "terrix/number_text.h"
#include "terrix/terrix.h"

using namespace terrix;
using namespace terrix::api;

extern "C" {

// A null or empty path makes requirePath throw; run turns that into FALSE and records the reason
// as the calling thread's last failure. Both paths are checked before any conversion starts.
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

int32_t convntvbin2area(const char* source, const char* target, double west, double east, double south, double north) {
  return run([&] {
    requirePath(source);
    requirePath(target);
    extractArea(source, target, Area{west, east, south, north});
    return true;
  });
}

int32_t convntvbin2gridexport(const char* source, const char* target, uint16_t grid) {
  return run([&] {
    requirePath(source);
    requirePath(target);
    exportSubGrid(source, target, grid);
    return true;
  });
}

// Both paths and newnumber are checked first, then the mode: any value of one other than 1 is
// refused before either file is touched.
int32_t convntvbin2gridimport(const char* source, const char* target, uint16_t grid, uint16_t* newnumber,
                              int32_t one) {
  return run([&] {
    requirePath(source);
    requirePath(target);
    requireResult(newnumber, "newnumber");
    if (one != 1) throw Error(Msg::ImportMode, {formatInteger(one)});
    *newnumber = static_cast<uint16_t>(importSubGrid(source, target, grid));
    return true;
  });
}

}  // extern "C"
