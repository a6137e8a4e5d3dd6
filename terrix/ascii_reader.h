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
  // With an `output`, the reader converts: passNodes() sends the node values there, and so does
  // every write to output(), in the order of the text (see LineReader). `threads` > 1 lets workers
  // parse ahead.
  explicit AsciiReader(ByteSource& source, ByteSink* output = nullptr, unsigned threads = 1)
      : source_(source), lines_(source, output, threads) {}

  // The overview header, checked. A binary file fails here: its first line holds binary bytes;
  // a damaged or cut one with the binary reader's reason (refuseDamagedBinary).
  OverviewHeader readOverview();
  // The next sub-grid header (number counts from 1), checked; false when END (or the end of the
  // file) comes instead, after which only blank lines may follow. A sub-grid beyond the count of
  // NUM_FILE fails at once, so that a file of countless sub-grids is not read to its end.
  bool readSubGridHeader(SubGridHeader& header, NodeGrid& nodes, int number);
  // The next `count` nodes, four floats each.
  void readNodes(float* out, size_t count);
  // The next `count` nodes, checked, their values sent to the output as little-endian float32.
  void passNodes(int64_t count);
  ByteSink& output() { return lines_.output(); }
  // Waits until every converted byte is written; throws what failed.
  void finish() { lines_.finish(); }
  // After a fault: writes what was converted before it and throws a failure of writing, if any.
  void rethrowEarlierWriteFailure() { lines_.rethrowEarlierWriteFailure(); }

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
  Text8 text(std::string_view name, std::string_view value);
  void nodeLine(float values[4]);
  void checkRestIsBlank();

  ByteSource& source_;
  LineReader lines_;
  int32_t numFile_ = 0;
};

// Reads a whole ASCII file, nodes included, and returns its structure.
GridStructure readAsciiStructure(ByteSource& source);

// Reads the overview header of an ASCII file only, checked: what the file's header text shows.
// The sub-grids and their nodes are checked by the calls that read them.
GridStructure readAsciiHeader(ByteSource& source);

}  // namespace terrix
