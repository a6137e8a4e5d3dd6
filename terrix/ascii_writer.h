// Writing the ASCII form: "NAME" padded to 8 characters, a blank and the value; one line of four
// numbers per node, each the shortest text that reads back to the same float32; CR LF line ends
// (the form's files travel between Windows and other systems, and every reader takes CR LF).
#pragma once

#include <cstddef>
#include <string>

#include "terrix/block_ring.h"
#include "terrix/ntv2_format.h"

namespace terrix {

// The records of the headers and END, appended to a buffer; the node lines, which take nearly all
// the time, are formatted by nodes() in blocks, on any thread.
class AsciiWriter {
 public:
  explicit AsciiWriter(ByteBuffer& out) : out_(out) {}

  void overview(const OverviewHeader& header);
  void subGridHeader(const SubGridHeader& header);
  void end();  // writes END

  // The lines of `count` nodes (four floats each), appended to `out`.
  static void nodes(const float* values, size_t count, ByteBuffer& out);
  // Room for one number: a fixed-notation float32 takes at most 49 characters.
  static constexpr size_t kMaxNumber = 64;
  // The most bytes nodes() writes for one node.
  static constexpr size_t kMaxNodeLine = 4 * (1 + kMaxNumber) + 2;

 private:
  void append(std::string_view text) { out_.append(text.data(), text.size()); }
  void line(std::string_view name, std::string_view value);
  // A text record; throws, naming the field, for a value the reader would not give back as it is.
  void textLine(std::string_view name, const Text8& value);

  ByteBuffer& out_;
  int64_t subGrids_ = 0;  // written so far, to name the one a refused value belongs to
  std::string subGridName_;
};

}  // namespace terrix
