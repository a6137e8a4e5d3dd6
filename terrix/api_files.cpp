// Headers, sub-grid lists and the shift range of a file.
#include "terrix/api_state.h"
#include "terrix/byte_source.h"
#include "terrix/grid_source.h"
#include "terrix/header_text.h"
#include "terrix/number_text.h"
#include "terrix/shift_range.h"
#include "terrix/terrix.h"
#include "terrix/binary_reader.h"

using namespace terrix;
using namespace terrix::api;

namespace {

// handOut keeps each function's text in its own per-thread slot, so a pointer handed out stays
// readable until that same function is called again in the same thread.
thread_local std::string gHeaderSlot;
thread_local std::string gGridHeaderSlot;
thread_local std::string gGridParentSlot;

// The interface counts sub-grids in 16 bits.
void requireCountable(const GridStructure& g) {
  // getntvgridcount and getntvgridarray narrow the count to uint16_t; above 65535 that cast would
  // wrap, so such a file is refused instead.
  if (g.subGrids.size() > 65535) throw Error(Msg::TooManySubGrids, {formatInteger(static_cast<int64_t>(g.subGrids.size()))});
}

}  // namespace

extern "C" {

int32_t getntvheader(const char* path, int32_t form, char** text) {
  return run([&] {
    requirePath(path);
    requireResult(text, "text");
    // Only the overview is needed here, so readHeader is used instead of readStructure.
    GridStructure g = readHeader(path, formFromNumber(form));
    return handOut(text, gHeaderSlot, headerText(g, language())) != 0;
  });
}

int32_t getntvgridheader(const char* path, int32_t form, uint16_t grid, char** text) {
  return run([&] {
    requirePath(path);
    requireResult(text, "text");
    GridStructure g = readStructure(path, formFromNumber(form));
    return handOut(text, gGridHeaderSlot, subGridHeaderText(g, grid, language())) != 0;
  });
}

int32_t getntvgridparent(const char* path, int32_t form, uint16_t grid, char** name) {
  return run([&] {
    requirePath(path);
    requireResult(name, "name");
    GridStructure g = readStructure(path, formFromNumber(form));
    const auto count = static_cast<int64_t>(g.subGrids.size());
    // Grid numbers are 1-based: with 3 sub-grids, 1 to 3 are accepted and 0 is refused. Since grid
    // is unsigned, grid < 1 catches only 0.
    if (grid < 1 || grid > count) throw Error(Msg::GridNumber, {formatInteger(grid), formatInteger(count)});
    const int parent = g.subGrids[grid - 1u].parent;
    // A negative parent marks a top-level sub-grid; it hands out an empty name as a success, not a
    // failure.
    return handOut(name, gGridParentSlot,
                   parent < 0 ? std::string() : displayText(g.subGrids[static_cast<size_t>(parent)].header.name.trimmed())) != 0;
  });
}

int32_t getntvgridcount(const char* path, int32_t form, uint16_t* count) {
  return run([&] {
    requirePath(path);
    requireResult(count, "count");
    GridStructure g = readStructure(path, formFromNumber(form));
    requireCountable(g);
    *count = static_cast<uint16_t>(g.subGrids.size());
    return true;
  });
}

int32_t getntvgridarray(const char* path, int32_t form, uint16_t zero, double* records, double* extent, int32_t zero2,
                        uint16_t capacity, uint16_t* delivered) {
  return run([&] {
    // delivered is cleared before any check, so a call that fails on a later argument still leaves
    // a count of 0.
    if (delivered) *delivered = 0;
    requirePath(path);
    // The names are the argument positions, quoted in the error text: zero is the 3rd argument and
    // zero2 the 6th.
    requireZero(zero, "3");
    requireZero(zero2, "6");
    requireResult(extent, "extent");
    requireResult(delivered, "delivered");
    // With capacity 0, records may be null; only the overall extent is written and delivered
    // becomes 0.
    if (capacity > 0) requireResult(records, "records");
    GridStructure g = readStructure(path, formFromNumber(form));
    requireCountable(g);
    Extent env = g.envelope();
    extent[0] = env.south;
    extent[1] = env.north;
    extent[2] = env.east;
    extent[3] = env.west;
    // Each sub-grid fills 6 doubles, so records must hold 6 × capacity values. For example,
    // capacity 2 with 5 sub-grids writes 12 doubles and sets delivered to 2.
    size_t n = std::min<size_t>(capacity, g.subGrids.size());
    for (size_t i = 0; i < n; ++i) {
      Extent e = g.extent(static_cast<int>(i));
      const SubGridHeader& h = g.subGrids[i].header;
      double* r = records + i * 6;
      r[0] = e.south;
      r[1] = e.north;
      r[2] = e.east;
      r[3] = e.west;
      // Increments are stored in file units; dividing by unitsPerDegree turns them into degrees.
      r[4] = h.latInc / g.unitsPerDegree;
      r[5] = h.longInc / g.unitsPerDegree;
    }
    *delivered = static_cast<uint16_t>(n);
    return true;
  });
}

int32_t getntvminmaxshift(const char* path, int32_t zero, uint16_t zero2, double* minshift, double* maxshift) {
  return run([&] {
    requirePath(path);
    requireZero(zero, "2");
    requireZero(zero2, "3");
    requireResult(minshift, "minshift");
    requireResult(maxshift, "maxshift");
    // Only the binary form is read. Structure and shifts come from one FileSource, and
    // requireUnchanged runs before the results are stored, so a failing check leaves minshift and
    // maxshift untouched.
    FileSource source(path);
    GridStructure g = readBinaryStructure(source);
    ShiftRange range = shiftRange(source, g);
    source.requireUnchanged();
    *minshift = range.smallest;
    *maxshift = range.largest;
    return true;
  });
}

}  // extern "C"
