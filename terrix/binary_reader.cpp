#include "terrix/binary_reader.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <optional>

#include "terrix/binary_records.h"
#include "terrix/error.h"
#include "terrix/event_pump.h"
#include "terrix/number_text.h"

namespace terrix {
namespace {

// The name and the count of the first record: enough to tell a binary file from any other.
constexpr size_t kFormBytes = 12;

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
std::optional<ByteOrder> countOrder(const unsigned char* first) {
  if (loadValue<int32_t>(first + 8, ByteOrder::Little) == kOverviewRecords) return ByteOrder::Little;
  if (loadValue<int32_t>(first + 8, ByteOrder::Big) == kOverviewRecords) return ByteOrder::Big;
  return std::nullopt;
}

// Whether the bytes of NUM_OREC's count that a file cut inside it holds, the first `present` bytes
// of the record, agree with a count of 11 in either byte order.
bool countBegins(const unsigned char* first, size_t present) {
  for (ByteOrder order : {ByteOrder::Little, ByteOrder::Big}) {
    unsigned char eleven[4];
    storeValue<int32_t>(eleven, kOverviewRecords, order);
    if (std::equal(first + 8, first + present, eleven)) return true;
  }
  return false;
}

ByteOrder detectByteOrder(const unsigned char* first) {
  if (auto order = countOrder(first)) return *order;
  int32_t little = loadValue<int32_t>(first + 8, ByteOrder::Little);
  int32_t big = loadValue<int32_t>(first + 8, ByteOrder::Big);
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

// Whether the name of a record, of which only `present` bytes are there, agrees with `expected`
// as far as it goes (names are padded with blanks or NULs).
bool namePrefixMatches(const unsigned char* record, size_t present, std::string_view expected) {
  for (size_t i = 0; i < std::min<size_t>(present, 8); ++i) {
    const char c = static_cast<char>(record[i]);
    const bool padding = c == ' ' || c == '\0';
    if (i < expected.size() ? c != expected[i] : !padding) return false;
  }
  return true;
}

// The name of a record cut inside its name, for an error text: the bytes that are there.
std::string_view partialName(const unsigned char* record, size_t present) {
  std::string_view name(reinterpret_cast<const char*>(record), std::min<size_t>(present, 8));
  while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) name.remove_suffix(1);
  return name;
}

// Checks the names of the overview records that the first `present` bytes hold, whole or cut,
// and NUM_SREC and NUM_FILE where their values are there.
void checkOverviewStart(const unsigned char* buf, size_t present, ByteOrder order) {
  for (int i = 0; i < kOverviewRecords && static_cast<uint64_t>(i) * kRecordSize < present; ++i) {
    const unsigned char* record = buf + i * kRecordSize;
    const size_t here = std::min<size_t>(present - static_cast<size_t>(i) * kRecordSize, kRecordSize);
    std::string_view name = here >= 8 ? recordName(record) : partialName(record, here);
    bool datum = false;
    bool named = here >= 8 ? isOverviewName(i, name, &datum)
                           : namePrefixMatches(record, here, kOverviewNames[i]) ||
                                 namePrefixMatches(record, here, overviewName(i, true));
    if (!named)
      throw Error(Msg::OverviewRecordName, {formatInteger(i + 1), displayText(name), std::string(kOverviewNames[i])});
  }
  auto count = [&](int i, Msg fault, auto valid) {
    if (present < static_cast<size_t>(i) * kRecordSize + 12) return;
    int32_t v = loadValue<int32_t>(buf + i * kRecordSize + 8, order);
    if (!valid(v)) throw Error(fault, {formatInteger(v)});
  };
  count(1, Msg::NumSrecInvalid, [](int32_t v) { return v == kSubGridRecords; });
  count(2, Msg::NumFileInvalid, [](int32_t v) { return v >= 1; });
}

void readOverview(const unsigned char* buf, ByteOrder order, OverviewHeader& o) {
  checkOverviewStart(buf, kOverviewBytes, order);
  for (int i = 0; i < kOverviewRecords; ++i) {
    bool datum = false;
    isOverviewName(i, recordName(buf + i * kRecordSize), &datum);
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
}

// Checks the names of the sub-grid header records that the first `present` bytes hold, whole or
// cut.
void checkSubGridNames(const unsigned char* buf, size_t present, int number) {
  for (int i = 0; i < kSubGridRecords && static_cast<uint64_t>(i) * kRecordSize < present; ++i) {
    const unsigned char* record = buf + i * kRecordSize;
    const size_t here = std::min<size_t>(present - static_cast<size_t>(i) * kRecordSize, kRecordSize);
    bool named = here >= 8 ? recordName(record) == kSubGridNames[i] : namePrefixMatches(record, here, kSubGridNames[i]);
    if (!named)
      throw Error(Msg::SubGridRecordName,
                  {formatInteger(i + 1), formatInteger(number),
                   displayText(here >= 8 ? recordName(record) : partialName(record, here)),
                   std::string(kSubGridNames[i])});
  }
}

SubGridHeader readSubGridHeader(const unsigned char* buf, ByteOrder order, int number) {
  checkSubGridNames(buf, kSubGridHeaderBytes, number);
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
  unsigned char buf[kSubGridHeaderBytes] = {};
  const size_t got = source.readSome(0, buf, kOverviewBytes);
  if (got < 8 || recordName(buf) != "NUM_OREC") throw Error(Msg::NotNtv2);
  if (got < kFormBytes) {
    // Cut inside the count: the bytes that are there must still begin a count of 11.
    if (!countBegins(buf, got)) throw Error(Msg::NotNtv2);
    throw Error(Msg::TruncatedOverview, {"1", std::string(kOverviewNames[0]), bytes(kOverviewBytes), bytes(g.fileSize)});
  }
  if (got < kRecordSize) {
    // The count is there, the padding after it is not: only a count of 11 tells the form.
    auto order = countOrder(buf);
    if (!order) throw Error(Msg::NotNtv2);
    g.byteOrder = *order;
  } else {
    g.byteOrder = detectByteOrder(buf);
  }
  if (got < kOverviewBytes) {
    // A file that ends inside its overview header is a cut binary file when what is there reads
    // as the header's beginning; a misnamed record is the fault to report, not the cut.
    checkOverviewStart(buf, got, g.byteOrder);
    const size_t record = got / kRecordSize;
    throw Error(Msg::TruncatedOverview, {formatInteger(static_cast<int64_t>(record) + 1),
                                         std::string(kOverviewNames[record]), bytes(kOverviewBytes), bytes(g.fileSize)});
  }
  readOverview(buf, g.byteOrder, g.overview);
  g.unitsPerDegree = unitsPerDegree(g.overview.gsType);

  const auto numFile = static_cast<uint64_t>(g.overview.numFile);
  // Every sub-grid needs at least its header, so no more is reserved than the size can hold.
  g.subGrids.reserve(std::min<uint64_t>(numFile, (g.fileSize - kOverviewBytes) / kSubGridHeaderBytes));
  PumpTicker ticker;
  uint64_t offset = kOverviewBytes;
  for (uint64_t k = 1; k <= numFile; ++k) {
    ticker.tick();
    if (const uint64_t rest = g.fileSize - offset; rest < kSubGridHeaderBytes) {
      const auto present = static_cast<size_t>(rest);
      std::fill(std::begin(buf), std::end(buf), 0);
      source.readAt(offset, buf, present);
      if (present >= 8 && recordName(buf) == "END") throw Error(Msg::FewerSubGrids, {bytes(numFile), bytes(k - 1)});
      checkSubGridNames(buf, present, static_cast<int>(k));
      const size_t record = present / kRecordSize;
      throw Error(Msg::TruncatedSubGridHeader,
                  {bytes(k), bytes(offset + kSubGridHeaderBytes), bytes(g.fileSize),
                   formatInteger(static_cast<int64_t>(record) + 1), std::string(kSubGridNames[record])});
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
                                        bytes(s.dataOffset + dataBytes), bytes(g.fileSize),
                                        bytes((g.fileSize - s.dataOffset) / kNodeBytes)});
    offset = s.dataOffset + dataBytes;
    g.subGrids.push_back(std::move(s));
  }

  // The END record closes the file. A file that stops right after its last node is still whole:
  // older files were written so, and other readers take them. A file that ends inside END was cut;
  // anything else after the sub-grids means the counts of the header are wrong.
  uint64_t rest = g.fileSize - offset;
  if (rest > 0) {
    unsigned char rec[kRecordSize] = {};
    const auto present = static_cast<size_t>(std::min<uint64_t>(rest, kRecordSize));
    source.readAt(offset, rec, present);
    if (!namePrefixMatches(rec, present, "END")) throw Error(Msg::EndMissing, {bytes(offset)});
    if (rest < kRecordSize) throw Error(Msg::TruncatedEnd, {bytes(offset + kRecordSize), bytes(g.fileSize)});
    if (rest > kRecordSize) throw Error(Msg::DataAfterEnd, {bytes(g.fileSize), bytes(rest - kRecordSize)});
  }
  linkSubGrids(g.subGrids);
  return g;
}

void refuseDamagedBinary(ByteSource& source) {
  unsigned char first[kFormBytes] = {};
  const size_t got = source.readSome(0, first, kFormBytes);
  if (got < 8 || recordName(first) != "NUM_OREC") return;
  // A file cut inside the count shows its form by the bytes of it that are there; the name alone
  // could still begin a text.
  const bool binary = got == kFormBytes ? countOrder(first).has_value() : got > 8 && countBegins(first, got);
  if (binary) readBinaryStructure(source);
}

void readNodes(ByteSource& source, const GridStructure& grid, const SubGrid& subGrid, int64_t first, int64_t count,
               float* out) {
  auto bytesToRead = static_cast<size_t>(count) * kNodeBytes;
  auto* raw = reinterpret_cast<unsigned char*>(out);
  source.readAt(subGrid.dataOffset + static_cast<uint64_t>(first) * kNodeBytes, raw, bytesToRead);
  if (grid.byteOrder != kNativeOrder) swapWords(raw, bytesToRead);
}

}  // namespace terrix
