/*
 * Writes the binary form's 16-byte records and node data in the byte order fixed at construction.
 * Each header field goes through record(), which puts the blank-padded name in the first 8 bytes
 * and an 8-byte value after it; integers, doubles and texts each have their own helper. Nodes
 * arrive in three ways: native floats, bytes already in a file's order, or chunks copied from a
 * source. scratch_ is shared by nodes() and copyNodes() and keeps its storage from one call to the
 * next.
 */
#include "terrix/binary_writer.h"

#include <algorithm>
#include <cstring>

#include "terrix/binary_reader.h"
#include "terrix/binary_records.h"

namespace terrix {

void BinaryWriter::record(std::string_view name, const unsigned char* value) {
  unsigned char rec[kRecordSize];
  std::memset(rec, ' ', 8);
  // A name longer than 8 is cut to 8, and a shorter one keeps the blank padding set above.
  std::memcpy(rec, name.data(), std::min<size_t>(name.size(), 8));
  std::memcpy(rec + 8, value, 8);
  out_.write(rec, kRecordSize);
}

void BinaryWriter::intRecord(std::string_view name, int32_t value) {
  unsigned char v[8] = {};  // the count fills the first four bytes, the rest stays zero
  storeValue(v, value, order_);
  record(name, v);
}

void BinaryWriter::doubleRecord(std::string_view name, double value) {
  unsigned char v[8];
  // storeValue copies sizeof(double) bytes, so all 8 value bytes are filled here.
  storeValue(v, value, order_);
  record(name, v);
}

void BinaryWriter::textRecord(std::string_view name, const Text8& value) {
  record(name, reinterpret_cast<const unsigned char*>(value.bytes.data()));
}

void BinaryWriter::overview(const OverviewHeader& h) {
  intRecord(kOverviewNames[0], h.numOrec);
  intRecord(kOverviewNames[1], h.numSrec);
  intRecord(kOverviewNames[2], h.numFile);
  textRecord(kOverviewNames[3], h.gsType);
  textRecord(kOverviewNames[4], h.version);
  textRecord(overviewName(5, h.datumLabels), h.systemF);
  textRecord(overviewName(6, h.datumLabels), h.systemT);
  doubleRecord(kOverviewNames[7], h.majorF);
  doubleRecord(kOverviewNames[8], h.minorF);
  doubleRecord(kOverviewNames[9], h.majorT);
  doubleRecord(kOverviewNames[10], h.minorT);
}

void BinaryWriter::subGridHeader(const SubGridHeader& h) {
  textRecord(kSubGridNames[0], h.name);
  textRecord(kSubGridNames[1], h.parent);
  textRecord(kSubGridNames[2], h.created);
  textRecord(kSubGridNames[3], h.updated);
  doubleRecord(kSubGridNames[4], h.sLat);
  doubleRecord(kSubGridNames[5], h.nLat);
  doubleRecord(kSubGridNames[6], h.eLong);
  doubleRecord(kSubGridNames[7], h.wLong);
  doubleRecord(kSubGridNames[8], h.latInc);
  doubleRecord(kSubGridNames[9], h.longInc);
  intRecord(kSubGridNames[10], h.gsCount);
}

void BinaryWriter::nodes(const float* values, size_t count) {
  size_t bytes = count * kNodeBytes;
  // In native order the caller's floats go to the sink as they stand. Otherwise they are copied
  // first, so swapping leaves the caller's values unchanged.
  if (order_ == kNativeOrder) {
    out_.write(values, bytes);
    return;
  }
  scratch_.resize(bytes);
  std::memcpy(scratch_.data(), values, bytes);
  swapWords(scratch_.data(), bytes);
  out_.write(scratch_.data(), bytes);
}

void BinaryWriter::fileNodes(unsigned char* bytes, size_t count, ByteOrder order) {
  // The words are swapped in place only when the data's order differs from the writer's, so the
  // caller's buffer may be changed.
  if (order != order_) swapWords(bytes, count * kNodeBytes);
  out_.write(bytes, count * kNodeBytes);
}

void BinaryWriter::copyNodes(ByteSource& source, uint64_t offset, int64_t count, ByteOrder order, PumpTicker& ticker) {
  // scratch_ is sized once for the largest chunk, at most kChunkNodes nodes, so memory stays
  // bounded whatever the count. Because the chunk is scratch, fileNodes() may swap it in place.
  scratch_.resize(static_cast<size_t>(std::min(count, kChunkNodes)) * kNodeBytes);
  forEachChunk(count, ticker, [&](int64_t first, int64_t n) {
    const size_t bytes = static_cast<size_t>(n) * kNodeBytes;
    source.readAt(offset + static_cast<uint64_t>(first) * kNodeBytes, scratch_.data(), bytes);
    fileNodes(scratch_.data(), static_cast<size_t>(n), order);
  });
}

void BinaryWriter::end() {
  unsigned char zero[8] = {};
  // END carries no value; its 8 value bytes are written as zero.
  record("END", zero);
}

}  // namespace terrix
