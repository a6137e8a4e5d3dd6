#include "terrix/binary_reader.h"

#include <cctype>

#include "terrix/binary_records.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"

namespace terrix {
namespace {

std::string_view recordName(const unsigned char* record) {
  std::string_view name(reinterpret_cast<const char*>(record), 8);
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
  return name;
}

Text8 recordText(const unsigned char* record) {
  Text8 t;
  std::memcpy(t.bytes.data(), record + 8, 8);
  return t;
}

// The byte order shows in NUM_OREC, whose count is 11 in every NTv2 file.
ByteOrder detectByteOrder(const unsigned char* first) {
  int32_t little = loadValue<int32_t>(first + 8, ByteOrder::Little);
  int32_t big = loadValue<int32_t>(first + 8, ByteOrder::Big);
  if (little == kOverviewRecords) return ByteOrder::Little;
  if (big == kOverviewRecords) return ByteOrder::Big;
  bool text = true;
  for (int i = 8; i < 16; ++i) {
    unsigned char c = first[i];
    if (!(std::isprint(c) || c == '\r' || c == '\n' || c == '\t')) text = false;
  }
  if (text) throw Error(Msg::BinaryLooksAscii);
  // Not 11 either way: report the count in the order that gives the smaller, more plausible value.
  bool littleLikely = static_cast<uint32_t>(little) <= static_cast<uint32_t>(big);
  throw Error(Msg::NumOrecInvalid, {formatInteger(littleLikely ? little : big)});
}

void readOverview(const unsigned char* buf, ByteOrder order, OverviewHeader& o) {
  for (int i = 0; i < kOverviewRecords; ++i) {
    std::string_view name = recordName(buf + i * kRecordSize);
    bool datum = false;
    if (!isOverviewName(i, name, &datum))
      throw Error(Msg::OverviewRecordName, {formatInteger(i + 1), displayText(name), std::string(kOverviewNames[i])});
    if (datum) o.datumLabels = true;
  }
  auto value = [&](int i) { return buf + i * kRecordSize + 8; };
  o.numOrec = loadValue<int32_t>(value(0), order);
  o.numSrec = loadValue<int32_t>(value(1), order);
  o.numFile = loadValue<int32_t>(value(2), order);
  o.gsType = recordText(buf + 3 * kRecordSize);
  o.version = recordText(buf + 4 * kRecordSize);
  o.systemF = recordText(buf + 5 * kRecordSize);
  o.systemT = recordText(buf + 6 * kRecordSize);
  o.majorF = loadValue<double>(value(7), order);
  o.minorF = loadValue<double>(value(8), order);
  o.majorT = loadValue<double>(value(9), order);
  o.minorT = loadValue<double>(value(10), order);
  if (o.numSrec != kSubGridRecords) throw Error(Msg::NumSrecInvalid, {formatInteger(o.numSrec)});
  if (o.numFile < 1) throw Error(Msg::NumFileInvalid, {formatInteger(o.numFile)});
}

SubGridHeader readSubGridHeader(const unsigned char* buf, ByteOrder order, int number) {
  for (int i = 0; i < kSubGridRecords; ++i) {
    std::string_view name = recordName(buf + i * kRecordSize);
    if (name != kSubGridNames[i])
      throw Error(Msg::SubGridRecordName,
                  {formatInteger(i + 1), formatInteger(number), displayText(name), std::string(kSubGridNames[i])});
  }
  auto value = [&](int i) { return buf + i * kRecordSize + 8; };
  SubGridHeader h;
  h.name = recordText(buf);
  h.parent = recordText(buf + kRecordSize);
  h.created = recordText(buf + 2 * kRecordSize);
  h.updated = recordText(buf + 3 * kRecordSize);
  h.sLat = loadValue<double>(value(4), order);
  h.nLat = loadValue<double>(value(5), order);
  h.eLong = loadValue<double>(value(6), order);
  h.wLong = loadValue<double>(value(7), order);
  h.latInc = loadValue<double>(value(8), order);
  h.longInc = loadValue<double>(value(9), order);
  h.gsCount = loadValue<int32_t>(value(10), order);
  return h;
}

std::string bytes(uint64_t n) { return formatInteger(static_cast<int64_t>(n)); }

}  // namespace

GridStructure readBinaryStructure(ByteSource& source) {
  GridStructure g;
  g.form = Form::Binary;
  g.fileSize = source.size();
  if (g.fileSize == 0) throw Error(Msg::FileEmpty);
  unsigned char buf[kSubGridHeaderBytes];
  size_t got = source.readSome(0, buf, kOverviewBytes);
  if (got < kRecordSize || recordName(buf) != "NUM_OREC") throw Error(Msg::NotNtv2);
  g.byteOrder = detectByteOrder(buf);
  if (got < kOverviewBytes) throw Error(Msg::TruncatedOverview, {bytes(kOverviewBytes), bytes(g.fileSize)});
  readOverview(buf, g.byteOrder, g.overview);
  g.unitsPerDegree = unitsPerDegree(g.overview.gsType);

  const auto numFile = static_cast<uint64_t>(g.overview.numFile);
  // Every sub-grid needs at least its header; a count the size cannot hold is refused before any
  // memory is reserved for it.
  if ((g.fileSize - kOverviewBytes) / kSubGridHeaderBytes < numFile)
    throw Error(Msg::TruncatedSubGridHeader,
                {bytes(numFile), bytes(kOverviewBytes + numFile * kSubGridHeaderBytes), bytes(g.fileSize)});
  g.subGrids.reserve(numFile);
  PumpTicker ticker;
  uint64_t offset = kOverviewBytes;
  for (uint64_t k = 1; k <= numFile; ++k) {
    ticker.tick();
    if (g.fileSize - offset < kSubGridHeaderBytes) {
      if (g.fileSize - offset >= kRecordSize) {
        unsigned char rec[kRecordSize];
        source.readAt(offset, rec, kRecordSize);
        if (recordName(rec) == "END") throw Error(Msg::FewerSubGrids, {bytes(numFile), bytes(k - 1)});
      }
      throw Error(Msg::TruncatedSubGridHeader, {bytes(k), bytes(offset + kSubGridHeaderBytes), bytes(g.fileSize)});
    }
    source.readAt(offset, buf, kSubGridHeaderBytes);
    if (recordName(buf) == "END") throw Error(Msg::FewerSubGrids, {bytes(numFile), bytes(k - 1)});
    SubGrid s;
    s.header = readSubGridHeader(buf, g.byteOrder, static_cast<int>(k));
    s.nodes = checkSubGridHeader(s.header, static_cast<int>(k));
    s.dataOffset = offset + kSubGridHeaderBytes;
    uint64_t dataBytes = static_cast<uint64_t>(s.nodes.count()) * kNodeBytes;
    if (g.fileSize - s.dataOffset < dataBytes)
      throw Error(Msg::TruncatedNodes, {formatInteger(s.nodes.count()), bytes(k), displayText(s.header.name.trimmed()),
                                        bytes(s.dataOffset + dataBytes), bytes(g.fileSize)});
    offset = s.dataOffset + dataBytes;
    g.subGrids.push_back(std::move(s));
  }

  // The END record closes the file. A file that stops right after its last node is still whole;
  // anything else after the sub-grids means the counts of the header are wrong.
  uint64_t rest = g.fileSize - offset;
  if (rest > 0) {
    unsigned char rec[kRecordSize] = {};
    source.readAt(offset, rec, static_cast<size_t>(std::min<uint64_t>(rest, kRecordSize)));
    if (recordName(rec) != "END") throw Error(Msg::EndMissing, {bytes(offset)});
    if (rest > kRecordSize) throw Error(Msg::DataAfterEnd, {bytes(g.fileSize), bytes(rest - kRecordSize)});
  }
  linkSubGrids(g.subGrids);
  return g;
}

void readNodes(ByteSource& source, const GridStructure& grid, const SubGrid& subGrid, int64_t first, int64_t count,
               float* out) {
  auto bytesToRead = static_cast<size_t>(count) * kNodeBytes;
  auto* raw = reinterpret_cast<unsigned char*>(out);
  source.readAt(subGrid.dataOffset + static_cast<uint64_t>(first) * kNodeBytes, raw, bytesToRead);
  if (grid.byteOrder != kNativeOrder) swapWords(raw, bytesToRead);
}

}  // namespace terrix
