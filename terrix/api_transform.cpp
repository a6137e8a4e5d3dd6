// Transformation of coordinates through the selected binary grid file.
#include <cmath>

#include "terrix/api_state.h"
#include "terrix/number_text.h"
#include "terrix/terrix.h"

using namespace terrix;
using namespace terrix::api;

namespace {

// Geographic coordinates in degrees, and the two references of a grid file: the system it shifts
// from (SYSTEM_F) and the one it shifts to (SYSTEM_T).
constexpr uint16_t kGeographicDegrees = 6;
constexpr uint16_t kGridSource = 208;
constexpr uint16_t kGridTarget = 209;

}  // namespace

extern "C" {

int32_t setntvbinaryfile(const char* path) {
  return run([&] {
    // The new file is opened while the old one still serves the other threads, and takes its place
    // in one step: a transformation meanwhile goes through the one or the other, never through none.
    // A file that cannot be used must not leave the previous one selected: later transformations
    // would silently go through the wrong grid.
    std::unique_ptr<const GridFile> grid;
    try {
      if (path) {
        requirePath(path);
        grid = std::make_unique<const GridFile>(path, selectionMemoryBudget());
      }
    } catch (...) {
      selectGrid(nullptr);
      throw;
    }
    selectGrid(std::move(grid));
    return true;
  });
}

// Outside every sub-grid no shift is known, so such a point fails whether the switch is on or off;
// with the switch on the failure is the expected answer of a validity test.
int32_t setntvpolyvalid(int32_t on) {
  return run([on] {
    state().polyValid = on != 0;
    return true;
  });
}

int32_t coordtrans4(double lon, double lat, uint16_t sysin, uint16_t refin, double* lonout, double* latout,
                    uint16_t sysout, uint16_t refout, uint16_t zero) {
  return run([&] {
    if (sysin != kGeographicDegrees || refin != kGridSource || sysout != kGeographicDegrees ||
        refout != kGridTarget || zero != 0)
      throw Error(Msg::UnsupportedTransform, {formatInteger(sysin), formatInteger(refin), formatInteger(sysout),
                                              formatInteger(refout), formatInteger(zero)});
    requireResult(lonout, "lonout");
    requireResult(latout, "latout");
    const GridFile* grid = selectedGrid();
    if (!grid) throw Error(Msg::NoGridSelected);
    double dLon = 0, dLat = 0;
    if (!grid->shiftAt(lon, lat, dLon, dLat)) {
      recordError(Error(Msg::OutsideGrid, lon, lat));
      return false;
    }
    *lonout = lon + dLon;
    *latout = lat + dLat;
    return true;
  });
}

}  // extern "C"
