// Reading the ASCII form: one record per line (name, blanks, value), blank lines anywhere, one line
// of four numbers per node. Any blanks or tabs separate fields; lines end in LF or CR LF.
#pragma once

#include <cstddef>

#include "terrix/byte_source.h"
#include "terrix/line_reader.h"
#include "terrix/ntv2_format.h"

namespace terrix {

class AsciiReader {
 public:
  explicit AsciiReader(ByteSource& source) : source_(source), lines_(source) {}

  // The overview header, checked. A binary file fails here: its first line holds binary bytes;
  // a damaged or cut one with the binary reader's reason (refuseDamagedBinary).
  OverviewHeader readOverview();
  // The next sub-grid header (number counts from 1), checked; false when END (or the end of the
  // file) comes instead, after which only blank lines may follow. A sub-grid beyond the count of
  // NUM_FILE fails at once, so that a file of countless sub-grids is not read to its end.
  bool readSubGridHeader(SubGridHeader& header, NodeGrid& nodes, int number);
  // The next `count` nodes, four floats each.
  void readNodes(float* out, size_t count);

 private:
  bool nextContent(std::string_view& line);
  // Splits a record line; throws unless its name is the expected one (or, for SYSTEM_F/SYSTEM_T,
  // the older DATUM_F/DATUM_T).
  std::string_view record(std::string_view line, std::string_view expected, bool* datumLabel = nullptr);
  std::string_view expect(std::string_view expected, bool* datumLabel = nullptr);
  template <typename T>
  T numberValue(std::string_view expected);
  int32_t intValue(std::string_view expected);
  double doubleValue(std::string_view expected);
  Text8 textValue(std::string_view expected, bool* datumLabel = nullptr);
  void checkRestIsBlank();

  ByteSource& source_;
  LineReader lines_;
  int32_t numFile_ = 0;
};

// Reads a whole ASCII file, nodes included, and returns its structure.
GridStructure readAsciiStructure(ByteSource& source);

}  // namespace terrix
