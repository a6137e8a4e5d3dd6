#include "terrix/grid_transfer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "terrix/binary_reader.h"
#include "terrix/binary_writer.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"
#include "terrix/target_file.h"

namespace terrix {
namespace {

const SubGrid& subGridNumber(const GridStructure& grid, int number) {
  if (number < 1 || static_cast<size_t>(number) > grid.subGrids.size())
    throw Error(Msg::GridNumber, {formatInteger(number), formatInteger(static_cast<int64_t>(grid.subGrids.size()))});
  return grid.subGrids[static_cast<size_t>(number - 1)];
}

void requireSame(const char* what, const Text8& source, const Text8& target) {
  if (!(source == target))
    throw Error(Msg::ImportMismatch, {what, displayText(source.trimmed()), displayText(target.trimmed())});
}

void requireSame(const char* what, double source, double target) {
  if (source != target) throw Error(Msg::ImportMismatch, {what, formatNumber(source), formatNumber(target)});
}

std::string nameOf(const SubGridHeader& h) { return displayText(h.name.trimmed()); }

// Borders are compared to a millionth of the finer increment, so that the same border written
// through another unit or by another program still meets; the lattice test allows a thousandth of
// the parent's cell, as increments such as 0.00833333 degrees are written with few digits.
constexpr double kBorderTolerance = 1e-6;
constexpr double kLatticeTolerance = 1e-3;

double tolerance(const SubGridHeader& a, const SubGridHeader& b) {
  return std::min({a.latInc, a.longInc, b.latInc, b.longInc}) * kBorderTolerance;
}

// Sharing area, not only a border.
bool overlaps(const SubGridHeader& a, const SubGridHeader& b) {
  const double t = tolerance(a, b);
  return std::max(a.sLat, b.sLat) < std::min(a.nLat, b.nLat) - t &&
         std::max(a.eLong, b.eLong) < std::min(a.wLong, b.wLong) - t;
}

bool inside(const SubGridHeader& inner, const SubGridHeader& outer) {
  const double t = tolerance(inner, outer);
  return inner.sLat >= outer.sLat - t && inner.nLat <= outer.nLat + t && inner.eLong >= outer.eLong - t &&
         inner.wLong <= outer.wLong + t;
}

// NTv2 children have their borders on lattice lines of their parent, so that each of their nodes
// can stand where a node of the parent is interpolated.
void requireOnLattice(const SubGridHeader& s, const SubGridHeader& p, const GridStructure& to) {
  const struct {
    const char* label;
    double value, origin, step;
  } borders[] = {{"S_LAT", s.sLat, p.sLat, p.latInc},
                 {"N_LAT", s.nLat, p.sLat, p.latInc},
                 {"E_LONG", s.eLong, p.eLong, p.longInc},
                 {"W_LONG", s.wLong, p.eLong, p.longInc}};
  for (const auto& b : borders) {
    const double cells = (b.value - b.origin) / b.step;
    if (std::fabs(cells - std::round(cells)) > kLatticeTolerance)
      throw Error(Msg::ImportOffLattice, {nameOf(s), nameOf(p), b.label, formatNumber(b.value), formatNumber(b.step),
                                          formatNumber(b.origin), displayText(to.overview.gsType.trimmed())});
  }
}

}  // namespace

int importedParent(const GridStructure& to, const SubGridHeader& imported) {
  // Level by level, from the top: among the sub-grids of one level the imported one lies wholly
  // inside one, which becomes its parent for now, or clear of all. Any other overlap would make a
  // file in which the sub-grid serving a point depends on the reader.
  std::vector<int> level;
  for (size_t i = 0; i < to.subGrids.size(); ++i)
    if (to.subGrids[i].parent < 0) level.push_back(static_cast<int>(i));
  int parent = -1;
  for (;;) {
    int holder = -1;
    for (int c : level) {
      const SubGridHeader& h = to.subGrids[static_cast<size_t>(c)].header;
      if (!overlaps(imported, h)) continue;
      if (!inside(imported, h)) {
        if (parent < 0) throw Error(Msg::ImportOverlap, {nameOf(imported), nameOf(h)});
        throw Error(Msg::ImportOverlapChild,
                    {nameOf(imported), nameOf(h), nameOf(to.subGrids[static_cast<size_t>(parent)].header)});
      }
      if (holder >= 0)
        throw Error(Msg::ImportInTwo,
                    {nameOf(imported), nameOf(to.subGrids[static_cast<size_t>(holder)].header), nameOf(h)});
      holder = c;
    }
    if (holder < 0) break;
    parent = holder;
    level = to.subGrids[static_cast<size_t>(parent)].children;
  }
  if (parent >= 0) requireOnLattice(imported, to.subGrids[static_cast<size_t>(parent)].header, to);
  return parent;
}

void exportSubGrid(const std::string& sourcePath, const std::string& targetPath, int number) {
  refuseSameFile(sourcePath, targetPath);
  FileSource source(sourcePath);
  GridStructure grid = readBinaryStructure(source);
  const SubGrid& s = subGridNumber(grid, number);
  TargetFile target(targetPath);
  target.fill([&] {
    BinaryWriter writer(target, grid.byteOrder);
    OverviewHeader overview = grid.overview;
    overview.numFile = 1;
    writer.overview(overview);
    SubGridHeader header = s.header;
    header.parent = Text8::from("NONE");
    writer.subGridHeader(header);
    PumpTicker ticker;
    writer.copyNodes(source, s.dataOffset, s.nodes.count(), grid.byteOrder, ticker);
    writer.end();
    source.requireUnchanged();
  });
  target.commit();
}

int importSubGrid(const std::string& sourcePath, const std::string& targetPath, int number) {
  refuseSameFile(sourcePath, targetPath);
  FileSource source(sourcePath);
  GridStructure from = readBinaryStructure(source);
  const SubGrid& s = subGridNumber(from, number);
  // The caller names the source when an import fails, so a fault of the target says whose it is.
  std::unique_ptr<FileSource> existing;
  GridStructure to;
  try {
    existing = std::make_unique<FileSource>(targetPath);
    to = readBinaryStructure(*existing);
  } catch (Error& e) {
    e.lead(Msg::InImportTarget, {targetPath});
    throw;
  }

  const OverviewHeader& a = from.overview;
  const OverviewHeader& b = to.overview;
  requireSame("GS_TYPE", a.gsType, b.gsType);
  requireSame("SYSTEM_F", a.systemF, b.systemF);
  requireSame("SYSTEM_T", a.systemT, b.systemT);
  requireSame("MAJOR_F", a.majorF, b.majorF);
  requireSame("MINOR_F", a.minorF, b.minorF);
  requireSame("MAJOR_T", a.majorT, b.majorT);
  requireSame("MINOR_T", a.minorT, b.minorT);
  for (const SubGrid& t : to.subGrids)
    if (t.header.name == s.header.name) throw Error(Msg::ImportNameExists, {nameOf(s.header)});
  const int parent = importedParent(to, s.header);
  const size_t newNumber = to.subGrids.size() + 1;
  if (newNumber > 65535) throw Error(Msg::TooManySubGrids, {formatInteger(static_cast<int64_t>(newNumber))});

  TargetFile target(targetPath);
  target.fill([&] {
    BinaryWriter writer(target, to.byteOrder);
    OverviewHeader overview = b;
    overview.numFile = static_cast<int32_t>(newNumber);
    writer.overview(overview);
    // The target's sub-grids, headers and nodes, stand in one stretch after its overview header;
    // they are copied as they are.
    const SubGrid& lastOld = to.subGrids.back();
    uint64_t oldEnd = lastOld.dataOffset + static_cast<uint64_t>(lastOld.nodes.count()) * kNodeBytes;
    PumpTicker ticker;
    writer.copyRecords(*existing, kOverviewBytes, static_cast<int64_t>((oldEnd - kOverviewBytes) / kRecordSize),
                       ticker);
    SubGridHeader header = s.header;
    header.parent = parent < 0 ? Text8::from("NONE") : to.subGrids[static_cast<size_t>(parent)].header.name;
    writer.subGridHeader(header);
    writer.copyNodes(source, s.dataOffset, s.nodes.count(), from.byteOrder, ticker);
    writer.end();
    source.requireUnchanged();
    existing->requireUnchanged();
  });
  target.commit();
  return static_cast<int>(newNumber);
}

}  // namespace terrix
