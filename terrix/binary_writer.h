// Writing the binary form in a chosen byte order.
#pragma once

#include <cstddef>
#include <vector>

#include "terrix/byte_source.h"
#include "terrix/event_pump.h"
#include "terrix/ntv2_format.h"
#include "terrix/byte_source.h"

namespace terrix {

class BinaryWriter {
 public:
  BinaryWriter(ByteSink& out, ByteOrder order) : out_(out), order_(order) {}

  void overview(const OverviewHeader& header);
  void subGridHeader(const SubGridHeader& header);
  // Nodes as native floats, four per node.
  void nodes(const float* values, size_t count);
  // Nodes as they stand in a file of the given byte order; the buffer may be swapped in place.
  void fileNodes(unsigned char* bytes, size_t count, ByteOrder order);
  // Copies `count` nodes that stand at `offset` of a binary file of the given byte order, in
  // bounded steps.
  void copyNodes(ByteSource& source, uint64_t offset, int64_t count, ByteOrder order, PumpTicker& ticker);
  // Copies `count` whole records (headers or nodes) of a file in the writer's own byte order as they are.
  void copyRecords(ByteSource& source, uint64_t offset, int64_t count, PumpTicker& ticker) {
    copyNodes(source, offset, count, order_, ticker);
  }
  void end();

 private:
  void record(std::string_view name, const unsigned char* value);
  void intRecord(std::string_view name, int32_t value);
  void doubleRecord(std::string_view name, double value);
  void textRecord(std::string_view name, const Text8& value);

  ByteSink& out_;
  ByteOrder order_;
  std::vector<unsigned char> scratch_;
};

}  // namespace terrix
