// Writing the ASCII form: "NAME" padded to 8 characters, a blank and the value; one line of four
// numbers per node, each the shortest text that reads back to the same float32; CR LF line ends
// (the form's files travel between Windows and other systems, and every reader takes CR LF).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "terrix/ntv2_format.h"
#include "terrix/byte_source.h"

namespace terrix {

class AsciiWriter {
 public:
  explicit AsciiWriter(ByteSink& out) : out_(out), buffer_(kBufferSize) {}

  void overview(const OverviewHeader& header);
  void subGridHeader(const SubGridHeader& header);
  void nodes(const float* values, size_t count);
  void end();  // writes END and flushes

 private:
  static constexpr size_t kBufferSize = 1 << 20;
  void append(std::string_view text);
  void line(std::string_view name, std::string_view value);
  // A text record; throws, naming the field, for a value the reader would not give back as it is.
  void textLine(std::string_view name, const Text8& value);
  void reserve(size_t bytes);  // flushes when fewer than `bytes` are free
  void flush();

  ByteSink& out_;
  std::vector<char> buffer_;
  size_t used_ = 0;
  int64_t subGrids_ = 0;  // written so far, to name the one a refused value belongs to
  std::string subGridName_;
};

}  // namespace terrix
