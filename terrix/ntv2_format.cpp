/*
 * Implements the rules both file forms share. It holds the fixed tables of record names, accepts
 * the DATUM_F/DATUM_T labels used by older files, and handles 8-byte text fields padded with
 * blanks or NULs. It also converts GS_TYPE units and checks each sub-grid header.
 * checkSubGridHeader validates one header's numbers and derives its node rows and columns.
 * linkSubGrids then resolves every PARENT name against the whole list, so it runs once all headers
 * are known. Extents convert the file's west-positive bounds in GS_TYPE units into east-positive
 * degrees, using the structure's unitsPerDegree. Each broken rule throws an Error carrying a Msg
 * and its text arguments.
 */
#include "terrix/ntv2_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "terrix/error.h"
#include "terrix/number_text.h"

namespace terrix {

const std::array<std::string_view, kOverviewRecords> kOverviewNames = {
    "NUM_OREC", "NUM_SREC", "NUM_FILE", "GS_TYPE", "VERSION", "SYSTEM_F",
    "SYSTEM_T", "MAJOR_F",  "MINOR_F",  "MAJOR_T", "MINOR_T"};

const std::array<std::string_view, kSubGridRecords> kSubGridNames = {
    "SUB_NAME", "PARENT", "CREATED", "UPDATED", "S_LAT", "N_LAT",
    "E_LONG",   "W_LONG", "LAT_INC", "LONG_INC", "GS_COUNT"};

// index counts from 0 in the order of kOverviewNames. Indices 5 and 6 also accept DATUM_F and
// DATUM_T, and *datumLabel tells the caller which label was met so that a writer can keep it.
bool isOverviewName(int index, std::string_view name, bool* datumLabel) {
  if (datumLabel) *datumLabel = false;
  if (name == kOverviewNames[index]) return true;
  if ((index == 5 && name == "DATUM_F") || (index == 6 && name == "DATUM_T")) {
    if (datumLabel) *datumLabel = true;
    return true;
  }
  return false;
}

// The inverse of isOverviewName: with datumLabels set, indices 5 and 6 give the DATUM_ labels, and
// every other index gives its usual name.
std::string_view overviewName(int index, bool datumLabels) {
  if (datumLabels && index == 5) return "DATUM_F";
  if (datumLabels && index == 6) return "DATUM_T";
  return kOverviewNames[index];
}

Text8 Text8::from(std::string_view text) {
  Text8 t;
  // A longer text is cut to its first 8 bytes. A shorter one keeps the blank padding of the
  // default array, so "NONE" becomes "NONE" followed by four blanks.
  std::copy_n(text.begin(), std::min<size_t>(text.size(), 8), t.bytes.begin());
  return t;
}

std::string_view Text8::trimmed() const {
  size_t n = bytes.size();
  while (n > 0 && (bytes[n - 1] == ' ' || bytes[n - 1] == '\0')) --n;
  return std::string_view(bytes.data(), n);
}

bool isNoneParent(const Text8& parent) {
  auto p = parent.trimmed();
  // A field made entirely of padding and the name "NONE" both mark a top-level sub-grid.
  return p.empty() || p == "NONE";
}

double unitsPerDegree(const Text8& gsType) {
  std::string t(gsType.trimmed());
  // Case is ignored, so "seconds" and "SECONDS" both give 3600; unsigned char keeps toupper
  // defined for every byte.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::toupper(c); });
  if (t == "SECONDS") return 3600;
  if (t == "MINUTES") return 60;
  if (t == "DEGREES") return 1;
  throw Error(Msg::UnsupportedGsType, {displayText(gsType.trimmed())});
}

Extent GridStructure::extent(int index) const {
  const SubGridHeader& h = subGrids[static_cast<size_t>(index)].header;
  // Division (not multiplication by a reciprocal) keeps whole-second borders exact in degrees.
  auto deg = [this](double v) { return v / unitsPerDegree + 0.0; };
  // Negation turns west-positive file longitudes into east-positive degrees. With SECONDS, an
  // E_LONG of -36000 gives east = 10 and a W_LONG of 36000 gives west = -10.
  return Extent{deg(h.sLat), deg(h.nLat), deg(-h.eLong), deg(-h.wLong)};
}

// The smallest box around all sub-grids; with no sub-grids it is an Extent of zeros.
Extent GridStructure::envelope() const {
  Extent env;
  for (size_t i = 0; i < subGrids.size(); ++i) {
    Extent e = extent(static_cast<int>(i));
    if (i == 0) {
      env = e;
      continue;
    }
    env.south = std::min(env.south, e.south);
    env.north = std::max(env.north, e.north);
    env.east = std::max(env.east, e.east);
    env.west = std::min(env.west, e.west);
  }
  return env;
}

namespace {

// Node steps along one axis; the span must be a whole positive multiple of the increment, to a
// hundredth of a cell so that increments written with few digits (0.00833333 degrees) still pass.
int64_t steps(double span, double increment, int number, const SubGridHeader& h, const char* axis) {
  // Example: a span of 1 degree with LAT_INC 0.00833333 gives 120.000048 cells. That rounds to
  // 120, and since it is within 0.01 of a whole number, it passes as 120 steps.
  double cells = span / increment;
  double whole = std::round(cells);
  // Written as !(whole >= 1) so that a NaN quotient fails too. The int32 cap keeps rows times
  // columns comparable with the int32 GS_COUNT.
  if (!(whole >= 1) || std::fabs(cells - whole) > 0.01 || whole > std::numeric_limits<int32_t>::max())
    throw Error(Msg::SpanNotMultiple, {formatInteger(number), displayText(h.name.trimmed()), axis,
                                       formatNumber(span), formatNumber(increment)});
  return static_cast<int64_t>(whole);
}

}  // namespace

// The checks run in a fixed order and the first failure is thrown. Finiteness comes first, so a
// NaN bound is reported as not finite rather than as a wrong order.
NodeGrid checkSubGridHeader(const SubGridHeader& h, int number) {
  std::string num = formatInteger(number);
  std::string name = displayText(h.name.trimmed());
  const std::pair<const char*, double> values[] = {{"S_LAT", h.sLat},     {"N_LAT", h.nLat},
                                                   {"E_LONG", h.eLong},   {"W_LONG", h.wLong},
                                                   {"LAT_INC", h.latInc}, {"LONG_INC", h.longInc}};
  for (const auto& [label, v] : values)
    if (!std::isfinite(v)) throw Error(Msg::NotFinite, {num, name, label});
  if (!(h.sLat < h.nLat)) throw Error(Msg::LatOrder, {num, name, formatNumber(h.sLat), formatNumber(h.nLat)});
  if (!(h.eLong < h.wLong))
    throw Error(Msg::LongOrder, {num, name, formatNumber(h.eLong), formatNumber(h.wLong)});
  if (!(h.latInc > 0)) throw Error(Msg::IncrementNotPositive, {num, name, "LAT_INC", formatNumber(h.latInc)});
  if (!(h.longInc > 0))
    throw Error(Msg::IncrementNotPositive, {num, name, "LONG_INC", formatNumber(h.longInc)});
  NodeGrid grid;
  // One more node than steps, because nodes lie on both borders. For example, 120 steps give 121
  // rows.
  grid.rows = steps(h.nLat - h.sLat, h.latInc, number, h, "S_LAT/N_LAT") + 1;
  grid.cols = steps(h.wLong - h.eLong, h.longInc, number, h, "E_LONG/W_LONG") + 1;
  if (grid.count() != h.gsCount)
    throw Error(Msg::GsCountMismatch, {num, name, formatInteger(h.gsCount), formatInteger(grid.count()),
                                       formatInteger(grid.rows), formatInteger(grid.cols)});
  return grid;
}

void linkSubGrids(std::vector<SubGrid>& subGrids) {
  // A name may in principle occur twice; a PARENT then means the first sub-grid of that name.
  std::unordered_map<std::string_view, int> byName;
  // try_emplace keeps the first index for a repeated name. The keys are views into the headers of
  // subGrids, so they are valid only during this call.
  for (size_t i = 0; i < subGrids.size(); ++i) byName.try_emplace(subGrids[i].header.name.trimmed(), static_cast<int>(i));
  for (auto& s : subGrids) {
    s.parent = -1;
    s.children.clear();
  }
  for (size_t i = 0; i < subGrids.size(); ++i) {
    SubGrid& s = subGrids[i];
    if (isNoneParent(s.header.parent)) continue;
    auto it = byName.find(s.header.parent.trimmed());
    if (it == byName.end())
      throw Error(Msg::ParentMissing, {formatInteger(static_cast<int64_t>(i) + 1), displayText(s.header.name.trimmed()),
                                       displayText(s.header.parent.trimmed())});
    s.parent = it->second;
  }
  // Walk each chain once: a sub-grid met again while its own chain is being walked closes a loop.
  enum : char { Unseen, OnPath, Done };
  std::vector<char> state(subGrids.size(), Unseen);
  for (size_t i = 0; i < subGrids.size(); ++i) {
    int p = static_cast<int>(i);
    // Marks each sub-grid on the current chain as OnPath until the walk reaches a top-level
    // sub-grid or one already seen.
    while (p >= 0 && state[static_cast<size_t>(p)] == Unseen) {
      state[static_cast<size_t>(p)] = OnPath;
      p = subGrids[static_cast<size_t>(p)].parent;
    }
    // Reaching an OnPath sub-grid again means a loop. With A's parent B and B's parent A, the walk
    // from A marks A and B and then returns to A, so the loop is reported at A. A walk ending at a
    // Done sub-grid joins a chain already checked, and is not a loop.
    if (p >= 0 && state[static_cast<size_t>(p)] == OnPath)
      throw Error(Msg::ParentLoop, {formatInteger(static_cast<int64_t>(p) + 1),
                                    displayText(subGrids[static_cast<size_t>(p)].header.name.trimmed())});
    // Marks the chain just walked as Done, so each sub-grid is walked once at most and later
    // chains stop at it.
    for (int q = static_cast<int>(i); q >= 0 && state[static_cast<size_t>(q)] == OnPath;
         q = subGrids[static_cast<size_t>(q)].parent)
      state[static_cast<size_t>(q)] = Done;
  }
  // Children are filled in only after no loop was found, each parent's list in index order.
  for (size_t i = 0; i < subGrids.size(); ++i)
    if (subGrids[i].parent >= 0) subGrids[static_cast<size_t>(subGrids[i].parent)].children.push_back(static_cast<int>(i));
}

}  // namespace terrix
