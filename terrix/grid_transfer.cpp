#include "terrix/grid_transfer.h"

#include <algorithm>
#include <memory>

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

bool overlaps(const SubGridHeader& a, const SubGridHeader& b) {
  return std::max(a.sLat, b.sLat) < std::min(a.nLat, b.nLat) && std::max(a.eLong, b.eLong) < std::min(a.wLong, b.wLong);
}

bool inside(const SubGridHeader& inner, const SubGridHeader& outer) {
  return inner.sLat >= outer.sLat && inner.nLat <= outer.nLat && inner.eLong >= outer.eLong &&
         inner.wLong <= outer.wLong;
}

// A sub-grid may share area with a top-level sub-grid of the target only as one of its
// descendants lying inside it; any other overlap makes a file that NTv2 validators refuse and in
// which the sub-grid serving a point depends on the reader.
void refuseParentOverlap(const GridStructure& to, const SubGridHeader& imported, int parent) {
  int top = parent;
  while (top >= 0 && to.subGrids[static_cast<size_t>(top)].parent >= 0)
    top = to.subGrids[static_cast<size_t>(top)].parent;
  for (size_t i = 0; i < to.subGrids.size(); ++i) {
    const SubGrid& t = to.subGrids[i];
    if (t.parent >= 0 || !overlaps(imported, t.header)) continue;
    if (static_cast<int>(i) == top && inside(imported, t.header)) continue;
    throw Error(Msg::ImportOverlap, {displayText(imported.name.trimmed()), displayText(t.header.name.trimmed())});
  }
}

}  // namespace

void exportSubGrid(const std::string& sourcePath, const std::string& targetPath, int number) {
  refuseSameFile(sourcePath, targetPath);
  FileSource source(sourcePath);
  GridStructure grid = readBinaryStructure(source);
  const SubGrid& s = subGridNumber(grid, number);
  TargetFile target(targetPath);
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
  int parentThere = -1;
  for (size_t i = 0; i < to.subGrids.size(); ++i) {
    const SubGrid& t = to.subGrids[i];
    if (t.header.name == s.header.name) throw Error(Msg::ImportNameExists, {displayText(s.header.name.trimmed())});
    if (parentThere < 0 && !isNoneParent(s.header.parent) && t.header.name == s.header.parent)
      parentThere = static_cast<int>(i);
  }
  refuseParentOverlap(to, s.header, parentThere);
  const size_t newNumber = to.subGrids.size() + 1;
  if (newNumber > 65535) throw Error(Msg::TooManySubGrids, {formatInteger(static_cast<int64_t>(newNumber))});

  TargetFile target(targetPath);
  BinaryWriter writer(target, to.byteOrder);
  OverviewHeader overview = b;
  overview.numFile = static_cast<int32_t>(newNumber);
  writer.overview(overview);
  // The target's sub-grids, headers and nodes, stand in one stretch after its overview header;
  // they are copied as they are.
  const SubGrid& lastOld = to.subGrids.back();
  uint64_t oldEnd = lastOld.dataOffset + static_cast<uint64_t>(lastOld.nodes.count()) * kNodeBytes;
  PumpTicker ticker;
  writer.copyRecords(*existing, kOverviewBytes, static_cast<int64_t>((oldEnd - kOverviewBytes) / kRecordSize), ticker);
  SubGridHeader header = s.header;
  if (parentThere < 0) header.parent = Text8::from("NONE");
  writer.subGridHeader(header);
  writer.copyNodes(source, s.dataOffset, s.nodes.count(), from.byteOrder, ticker);
  writer.end();
  source.requireUnchanged();
  existing->requireUnchanged();
  target.commit();
  return static_cast<int>(newNumber);
}

}  // namespace terrix
